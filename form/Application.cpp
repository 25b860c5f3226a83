#include "Application.h"

#include "Accessible.h"

#include <QApplication>
#include <QIcon>
#include <QResource>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The program's name, used as argv[0], as the window class and for its messages. The toolkit
// is given this name and nothing else, so no command-line option can change the program.
char gProgramName[] = "deroquiz";
int gArgc = 1;
char* gArgv[] = {gProgramName, nullptr};

// The reverse-DNS id of the program's desktop entry, by which Wayland shells match its window.
const char kDesktopFileName[] = "io.github.deroquiz";

// The program's icon, a resource of its own apart from any window's description.
const char kIconResource[] = ":/application/icon.png";

// While the toolkit starts, its messages are held back: if it cannot reach a display it
// explains that over several lines and then aborts, and the user should see one clear line
// and a clean exit instead. If it starts, the held messages are passed on unchanged.
struct StartupMessages {
    QtMessageHandler previous = nullptr;
    std::vector<std::pair<QtMsgType, QString>> held;
};
StartupMessages gStartup;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open its window: no graphical display could be reached.\n", gProgramName);
        std::fflush(stderr);
        std::_Exit(1);
    }
    (void)context;
    gStartup.held.emplace_back(type, message);
}

} // namespace

TApplication::TApplication() = default;

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    gStartup.previous = qInstallMessageHandler(HoldStartupMessage);
    app_ = std::make_unique<QApplication>(gArgc, gArgv);
    qInstallMessageHandler(gStartup.previous);
    for (const auto& [type, message] : gStartup.held)
        qt_message_output(type, QMessageLogContext(), message);
    gStartup.held.clear();

    Accessible::Install();

    // The window class (WM_CLASS) that a desktop entry matches is made from this name.
    QCoreApplication::setApplicationName(QString::fromLatin1(gProgramName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));

    if (QResource(QString::fromLatin1(kIconResource)).isValid())
        QApplication::setWindowIcon(QIcon(QString::fromLatin1(kIconResource)));
    else
        std::fprintf(stderr, "%s: the program's icon is missing from the program.\n", gProgramName);
}

void TApplication::SetTitle(std::string_view title)
{
    title_ = title;
    ApplyTitle();
}

void TApplication::ApplyTitle()
{
    // On an X11 desktop this is the window's icon name, which task bars and window switchers
    // show; the caption in the title bar stays the window's own.
    if (mainForm_)
        mainForm_->setWindowIconText(DecodeAnsi(title_));
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->show();
    QApplication::exec();
    mainForm_.reset();
    if (forgetMainForm_)
        forgetMainForm_();
}
