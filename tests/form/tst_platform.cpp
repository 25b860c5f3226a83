// The choice of Qt's platform on a Wayland desktop: X11 first exactly where the compositor
// leaves the title bar to the program and an X server takes the program; Qt's own choice
// everywhere else, and the user's above all. The compositors asked are made here, with
// libwayland-server, and so is an X display that takes connections and never answers.

#include "Platform.h"

#include <QTemporaryDir>
#include <QTest>

#include <wayland-server.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <thread>

Q_DECLARE_METATYPE(TTitleBars)

namespace {

// Only the name counts for the question asked: whether the compositor lists it.
constexpr wl_interface kDecorationManager = {"zxdg_decoration_manager_v1", 1, 0, nullptr, 0, nullptr};

void BindNothing(wl_client* client, void* /*data*/, uint32_t version, uint32_t id)
{
    wl_resource_create(client, &kDecorationManager, int(version), id);
}

// A socket that takes connections and reads nothing: a display that hangs.
int ListenSilently(const std::string& path, bool abstract)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(fd, 8) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    return fd;
}

enum class Compositor { Decorating, Undecorated, Silent };

// A compositor in XDG_RUNTIME_DIR under WAYLAND_DISPLAY's name, served on a thread of its own.
class TestCompositor {
public:
    TestCompositor(Compositor kind, const QString& runtimeDir)
    {
        const std::string name = "wayland-deroquiz-test";
        if (kind == Compositor::Silent) {
            silent_ = ListenSilently(runtimeDir.toStdString() + "/" + name, false);
        } else {
            display_ = wl_display_create();
            if (!display_ || wl_display_add_socket(display_, name.c_str()) != 0)
                return;
            if (kind == Compositor::Decorating)
                wl_global_create(display_, &kDecorationManager, 1, nullptr, BindNothing);
            server_ = std::thread([display = display_] { wl_display_run(display); });
        }
        qputenv("WAYLAND_DISPLAY", name.c_str());
    }
    ~TestCompositor()
    {
        if (display_) {
            wl_display_terminate(display_);
            if (server_.joinable())
                server_.join();
            wl_display_destroy(display_);
        }
        if (silent_ >= 0)
            close(silent_);
    }
    bool Serving() const { return silent_ >= 0 || server_.joinable(); }

private:
    wl_display* display_ = nullptr;
    std::thread server_;
    int silent_ = -1;
};

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theCompositorSaysWhoDrawsTitleBars_data();
    void theCompositorSaysWhoDrawsTitleBars();
    void anXServerThatNeverAnswersIsNotReached();
    void theDecisionFollowsTheDesktop_data();
    void theDecisionFollowsTheDesktop();
    void aHandedOverConnectionIsLeftForQt();

private:
    std::unique_ptr<QTemporaryDir> runtime_;
};

void TestPlatform::init()
{
    runtime_ = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime_->isValid());
    qputenv("XDG_RUNTIME_DIR", runtime_->path().toLocal8Bit());
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("WAYLAND_SOCKET");
    qputenv("XDG_SESSION_TYPE", "wayland");
}

void TestPlatform::cleanup()
{
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    runtime_.reset();
}

void TestPlatform::theCompositorSaysWhoDrawsTitleBars_data()
{
    QTest::addColumn<Compositor>("compositor");
    QTest::addColumn<TTitleBars>("titleBars");
    // KWin and sway list the decoration manager; mutter and Weston do not.
    QTest::newRow("decorating") << Compositor::Decorating << TTitleBars::Compositor;
    QTest::newRow("undecorated") << Compositor::Undecorated << TTitleBars::Program;
    // Takes the connection and never answers: asked for a bounded time, then not reached.
    QTest::newRow("never answers") << Compositor::Silent << TTitleBars::Unknown;
}

void TestPlatform::theCompositorSaysWhoDrawsTitleBars()
{
    QFETCH(Compositor, compositor);
    QFETCH(TTitleBars, titleBars);
    const TestCompositor server(compositor, runtime_->path());
    QVERIFY(server.Serving());
    QCOMPARE(AskCompositor(), titleBars);
}

void TestPlatform::anXServerThatNeverAnswersIsNotReached()
{
    // An X display of a number nobody uses, on the abstract socket only, so no file is made.
    const std::string number = std::to_string(40000 + getpid() % 20000);
    const int x = ListenSilently("/tmp/.X11-unix/X" + number, true);
    QVERIFY(x >= 0);
    qputenv("DISPLAY", (":" + number).c_str());
    QVERIFY(!CanReachX());
    // Nor does it hold up the whole choice on a desktop that would send the program there.
    const TestCompositor server(Compositor::Undecorated, runtime_->path());
    QVERIFY(ChoosePlatformForDesktop().empty());
    close(x);
}

void TestPlatform::theDecisionFollowsTheDesktop_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("waylandSession");
    QTest::addColumn<bool>("xDisplay");
    QTest::addColumn<TTitleBars>("titleBars");
    QTest::addColumn<bool>("xReachable");
    QTest::addColumn<QString>("platform");

    using enum TTitleBars;
    // GNOME on Wayland and Weston: X11 first, and Wayland should X11 fail after all.
    QTest::newRow("GNOME on Wayland") << false << true << true << Program << true << "xcb;wayland";
    QTest::newRow("KDE or sway on Wayland") << false << true << true << Compositor << true << "";
    QTest::newRow("compositor not reached") << false << true << true << Unknown << true << "";
    // GNOME's XWayland without XAUTHORITY refuses the program, and so would end it.
    QTest::newRow("X display refuses") << false << true << true << Program << false << "";
    QTest::newRow("no X display") << false << true << false << Program << true << "";
    QTest::newRow("the user chose a platform") << true << true << true << Program << true << "";
    // Qt goes to X11 of itself there.
    QTest::newRow("X11 desktop") << false << false << true << Unknown << true << "";
}

void TestPlatform::theDecisionFollowsTheDesktop()
{
    QFETCH(bool, chosen);
    QFETCH(bool, waylandSession);
    QFETCH(bool, xDisplay);
    QFETCH(TTitleBars, titleBars);
    QFETCH(bool, xReachable);
    QFETCH(QString, platform);

    const TDisplayEnvironment environment = {
        .PlatformChosen = chosen,
        .WaylandDisplay = waylandSession,
        .WaylandSession = waylandSession,
        .WaylandSocket = false,
        .XDisplay = xDisplay,
    };
    const std::string_view chosenPlatform = ChoosePlatform(environment, titleBars, xReachable);
    QCOMPARE(QString::fromLatin1(chosenPlatform.data(), qsizetype(chosenPlatform.size())), platform);
}

void TestPlatform::aHandedOverConnectionIsLeftForQt()
{
    // libwayland takes a connection from WAYLAND_SOCKET, closes it when done and removes the
    // variable, so asking over it would leave Qt nothing to connect with.
    int ends[2];
    QVERIFY(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0);
    const std::string fd = std::to_string(ends[0]);
    qputenv("WAYLAND_SOCKET", fd.c_str());
    qputenv("WAYLAND_DISPLAY", "wayland-deroquiz-test");
    qputenv("DISPLAY", ":deroquiz-test");

    QVERIFY(ChoosePlatformForDesktop().empty());
    QCOMPARE(qgetenv("WAYLAND_SOCKET"), QByteArray(fd.c_str()));
    QVERIFY(fcntl(ends[0], F_GETFD) != -1);

    qunsetenv("WAYLAND_SOCKET");
    close(ends[0]);
    close(ends[1]);
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
