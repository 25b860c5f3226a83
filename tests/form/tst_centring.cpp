// The centring of a window whose frame the window manager tells only after it is on the
// screen, on a real X display. The test itself plays that manager: it lists _NET_FRAME_EXTENTS
// among the hints served (and not the request for it, as KWin does), sets the frame on the
// window late, and moves the window as a manager placing it, or a player dragging it, would; the
// player's clicks and keys come through Qt's own input path.

#include "Form.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace {

xcb_connection_t* gManager = nullptr;

xcb_atom_t Atom(std::string_view name)
{
    auto* reply = xcb_intern_atom_reply(gManager, xcb_intern_atom(gManager, 0, uint16_t(name.size()), name.data()),
                                        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void SetFrame(QWidget& window, uint32_t left, uint32_t right, uint32_t top, uint32_t bottom)
{
    const uint32_t extents[4] = {left, right, top, bottom};
    xcb_change_property(gManager, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), Atom("_NET_FRAME_EXTENTS"),
                        XCB_ATOM_CARDINAL, 32, 4, extents);
    xcb_flush(gManager);
}

void Move(QWidget& window, int x, int y)
{
    const uint32_t at[2] = {uint32_t(x), uint32_t(y)};
    xcb_configure_window(gManager, xcb_window_t(window.winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
    xcb_flush(gManager);
}

// Delivers events until Qt has taken in the frame just set, and what that frame leads to.
bool AwaitFrame(QWidget& window, int top)
{
    if (!QTest::qWaitFor([&] { return window.windowHandle()->frameMargins().top() == top; }))
        return false;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

// A window like the quiz's, shown centred, once it is on the screen.
bool ShowCentred(TForm& form)
{
    form.SetClientSize(400, 300);
    form.SetPosition(poScreenCenter);
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

} // namespace

class TestCentring : public QObject {
    Q_OBJECT

private slots:
    void aLateFrameMovesTheWindowOnceIntoTheCentre();
    void aManagerThatPlacesTheWindowBeforeFramingItLeavesItCentred();
    void aWindowThePlayerHasTouchedStaysWhereItIs_data();
    void aWindowThePlayerHasTouchedStaysWhereItIs();
};

void TestCentring::aLateFrameMovesTheWindowOnceIntoTheCentre()
{
    TForm form;
    QVERIFY(ShowCentred(form));
    SetFrame(form, 1, 1, 20, 1);
    // The frame Qt knows of, around the place the window has: centred once both have come.
    QWindow* window = form.windowHandle();
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    QTRY_VERIFY(window->frameMargins().top() == 20 && (window->frameGeometry().center() - centre).manhattanLength() <= 1);
    // Dragged by its title bar, and framed anew, it stays where the player put it.
    Move(form, 30, 40);
    QTRY_COMPARE(window->position(), QPoint(30, 40));
    SetFrame(form, 5, 5, 40, 5);
    QVERIFY(AwaitFrame(form, 40));
    QCOMPARE(window->position(), QPoint(30, 40));
}

void TestCentring::aManagerThatPlacesTheWindowBeforeFramingItLeavesItCentred()
{
    TForm form;
    QVERIFY(ShowCentred(form));
    QWindow* window = form.windowHandle();
    Move(form, 30, 40);
    QTRY_COMPARE(window->position(), QPoint(30, 40));
    SetFrame(form, 1, 1, 20, 1);
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    QTRY_VERIFY(window->frameMargins().top() == 20 && (window->frameGeometry().center() - centre).manhattanLength() <= 1);
}

enum class Touch { Click, Key };

void TestCentring::aWindowThePlayerHasTouchedStaysWhereItIs_data()
{
    QTest::addColumn<Touch>("touch");
    QTest::newRow("clicked") << Touch::Click;
    QTest::newRow("a key pressed") << Touch::Key;
}

void TestCentring::aWindowThePlayerHasTouchedStaysWhereItIs()
{
    QFETCH(Touch, touch);
    TForm form;
    QVERIFY(ShowCentred(form));
    QWindow* window = form.windowHandle();
    switch (touch) {
    case Touch::Click:
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 150));
        break;
    case Touch::Key:
        QTest::keyClick(window, Qt::Key_Space);
        break;
    }
    const QPoint before = window->position();
    SetFrame(form, 1, 1, 20, 1);
    QVERIFY(AwaitFrame(form, 20));
    QCOMPARE(window->position(), before);
}

int main(int argc, char** argv)
{
    // Before Qt connects, the root window lists the frame hint, as a manager's would; Qt reads
    // the list once, as it starts.
    gManager = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(gManager))
        return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(gManager)).data->root;
    const xcb_atom_t served = Atom("_NET_FRAME_EXTENTS");
    xcb_change_property(gManager, XCB_PROP_MODE_REPLACE, root, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 1, &served);
    xcb_flush(gManager);
    QApplication app(argc, argv);
    TestCentring test;
    const int rc = QTest::qExec(&test, argc, argv);
    xcb_disconnect(gManager);
    return rc;
}

#include "tst_centring.moc"
