#include "Application.h"

#include "Accessible.h"
#include "Platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QVersionNumber>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// While the toolkit starts, its messages are held back: if it cannot reach a display it
// explains that over several lines and then aborts, and the user should see one clear line
// and a clean exit instead. If it starts, the held messages are passed on unchanged.
struct StartupMessages {
    const char* programName = "";
    QtMessageHandler previous = nullptr;
    std::vector<std::pair<QtMsgType, QString>> held;
};
StartupMessages gStartup;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open its window: no graphical display could be reached.\n",
                     gStartup.programName);
        std::fflush(stderr);
        std::_Exit(1);
    }
    (void)context;
    gStartup.held.emplace_back(type, message);
}

// Qt's Wayland client before 6.5 takes a window down on the UI thread while its thread for the
// compositor's frame events may be handling that window's last frame; now and then both free the
// same object and libwayland aborts the program ("wl_proxy_unref: Assertion 'proxy->refcount > 0'"),
// which the desktop then reports as a crash. Qt 6.5 guards that object with a lock. The program
// takes its window down once, when the player closes it, and a close ends the program with
// nothing saved; so on such a Qt the close ends the program with the window still up, and the
// compositor removes the window with the connection. No other platform needs this.
bool TeardownMayAbort()
{
    return QGuiApplication::platformName() == QLatin1String("wayland")
        && QVersionNumber::fromString(QLatin1String(qVersion())) < QVersionNumber(6, 5);
}

// Takes the main window's close: the window stays as it is and the event loop ends.
class TCloseEndsLoop : public QObject {
public:
    bool Closed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        // Ignored, so that Qt neither hides nor destroys the window.
        event->ignore();
        Closed = true;
        QCoreApplication::exit(0);
        return true;
    }
};

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The icon is a PNG, which Qt reads itself. Told the format and asked to detect none, the reader
// goes straight to Qt's own PNG reader; a QIcon made from the file's name would first load each
// of Qt's image plugins and ask it whether it reads the file.
QIcon ReadIcon(const QString& resource)
{
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace

TApplication::TApplication() = default;

TApplication::~TApplication() = default;

void TApplication::Initialize(const TProgramIdentity& identity)
{
    // The toolkit is given the program's name and nothing else, so no command-line option can
    // change the program.
    programName_ = identity.Name;
    argv_[0] = programName_.data();
    gStartup.programName = programName_.c_str();
    // Where the desktop would leave the title bar to Qt (see Platform.cpp), Qt is sent to X11
    // first and Wayland second. It is told by an option of the program's own making rather than
    // through QT_QPA_PLATFORM:
    // that variable would be inherited by every process started from here and would read, to
    // them and to any later look at it, as the user's choice. The option reaches Qt alone.
    platform_ = ChoosePlatformForDesktop();
    if (!platform_.empty()) {
        argv_[argc_++] = platformOption_.data();
        argv_[argc_++] = platform_.data();
    }
    gStartup.previous = qInstallMessageHandler(HoldStartupMessage);
    app_ = std::make_unique<QApplication>(argc_, argv_);
    qInstallMessageHandler(gStartup.previous);
    for (const auto& [type, message] : gStartup.held)
        qt_message_output(type, QMessageLogContext(), message);
    gStartup.held.clear();

    Accessible::Install();

    // The window class (WM_CLASS) that a desktop entry matches is made from this name, and
    // every later message of the layer is prefixed with it.
    QCoreApplication::setApplicationName(Latin1(identity.Name));
    QGuiApplication::setDesktopFileName(Latin1(identity.DesktopFileName));

    const QString icon = Latin1(identity.IconResource);
    if (QResource(icon).isValid())
        QApplication::setWindowIcon(ReadIcon(icon));
    else
        std::fprintf(stderr, "%s: the program's icon is missing from the program.\n", programName_.c_str());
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
    TCloseEndsLoop closeEndsLoop;
    if (TeardownMayAbort())
        mainForm_->installEventFilter(&closeEndsLoop);
    mainForm_->show();
    QApplication::exec();
    if (closeEndsLoop.Closed) {
        // Nothing of Qt's is taken down: no window, no connection, no thread.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    mainForm_.reset();
    if (forgetMainForm_)
        forgetMainForm_();
}
