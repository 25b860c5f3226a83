// The choice of Qt's platform on a Wayland desktop: X11 exactly where the compositor leaves
// the title bar to the program and an X server takes the program; Qt's own choice everywhere
// else, and the user's above all.

#include "Platform.h"

#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

Q_DECLARE_METATYPE(TTitleBars)

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void thePlatformFollowsTheDesktopAndTheUserWins_data();
    void thePlatformFollowsTheDesktopAndTheUserWins();
    void aHandedOverConnectionIsLeftForQt();
};

void TestPlatform::thePlatformFollowsTheDesktopAndTheUserWins_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("waylandDisplay");
    QTest::addColumn<bool>("waylandSession");
    QTest::addColumn<bool>("waylandSocket");
    QTest::addColumn<bool>("xDisplay");
    QTest::addColumn<TTitleBars>("titleBars");
    QTest::addColumn<bool>("xReachable");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("platform");

    using enum TTitleBars;
    // GNOME on Wayland (mutter) and Weston: no title bars from the compositor, XWayland there.
    QTest::newRow("undecorated compositor, XWayland") << false << true << true << false << true << Program << true << true << "xcb";
    QTest::newRow("undecorated, no session type") << false << true << false << false << true << Program << true << true << "xcb";
    // Qt tries the default socket when the session type says wayland and nothing names one.
    QTest::newRow("undecorated, default socket") << false << false << true << false << true << Program << true << true << "xcb";
    // KWin and sway draw the title bars: native Wayland stays.
    QTest::newRow("decorating compositor") << false << true << true << false << true << Compositor << true << true << "";
    QTest::newRow("compositor not reached") << false << true << true << false << true << Unknown << true << true << "";
    // An X server that refuses the program (GNOME's XWayland without XAUTHORITY) would end it.
    QTest::newRow("X display refuses") << false << true << true << false << true << Program << false << true << "";
    QTest::newRow("no X display") << false << true << true << false << false << Program << true << false << "";
    QTest::newRow("the user chose a platform") << true << true << true << false << true << Program << true << false << "";
    // A handed-over connection serves one client, and that is Qt.
    QTest::newRow("handed-over connection") << false << true << true << true << true << Program << true << false << "";
    QTest::newRow("handed-over connection alone") << false << false << false << true << true << Program << true << false << "";
    // A plain X11 session: Qt goes to X11 of itself.
    QTest::newRow("X11 desktop") << false << false << false << false << true << Unknown << true << false << "";
}

void TestPlatform::thePlatformFollowsTheDesktopAndTheUserWins()
{
    QFETCH(bool, chosen);
    QFETCH(bool, waylandDisplay);
    QFETCH(bool, waylandSession);
    QFETCH(bool, waylandSocket);
    QFETCH(bool, xDisplay);
    QFETCH(TTitleBars, titleBars);
    QFETCH(bool, xReachable);
    QFETCH(bool, asks);
    QFETCH(QString, platform);

    const TDisplayEnvironment environment = {
        .PlatformChosen = chosen,
        .WaylandDisplay = waylandDisplay,
        .WaylandSession = waylandSession,
        .WaylandSocket = waylandSocket,
        .XDisplay = xDisplay,
    };
    QCOMPARE(NeedsAsking(environment), asks);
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
    qunsetenv("QT_QPA_PLATFORM");
    qputenv("WAYLAND_SOCKET", fd.c_str());
    qputenv("WAYLAND_DISPLAY", "wayland-deroquiz-test");
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("DISPLAY", ":deroquiz-test");

    QVERIFY(ChoosePlatformForDesktop().empty());
    QCOMPARE(qgetenv("WAYLAND_SOCKET"), QByteArray(fd.c_str()));
    QVERIFY(fcntl(ends[0], F_GETFD) != -1);

    qunsetenv("WAYLAND_SOCKET");
    close(ends[0]);
    close(ends[1]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
