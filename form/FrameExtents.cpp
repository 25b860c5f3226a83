#include "FrameExtents.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// An X11 window manager draws the frame, and a window placed by its client area alone sits too
// high by half its title bar (mutter, KWin, xfwm4, openbox). Qt learns the frame from the
// manager's _NET_FRAME_EXTENTS property, and only once the manager has set it, which most do
// when they map the window. So before mapping, the manager is asked for the frame it will draw
// (_NET_REQUEST_FRAME_EXTENTS, an EWMH request), and its answer is awaited once, briefly: mutter
// 43, xfwm4 and openbox answer at once, and the window appears in its place. KWin 5.27 neither
// lists nor answers the request, and mutter 48 (Debian 13) answers it with zeros before mapping;
// there the window is placed for no frame, and moved once when Qt knows the frame, which is
// right after mapping and before the first paint (the expose that starts it is seen first), so
// KWin's compositor shows it first in its final place. A busy manager may frame the window only
// later, even seconds later on a loaded machine; then it moves when the frame comes.
//
// How long the window waits for a late frame is decided by what happens to it, not by a clock:
// KWin under load framed the window well over a second after it was shown, and a window that
// had stopped waiting by then stayed without room for its title bar. The wait ends when the
// frame comes, when the player presses a key or a button on the window (from then on it is in
// use, and a jump would throw off the next click), or when it is hidden. Moves do not end it:
// until the manager has framed the window, the window moves only as the manager reparents and
// places it (KWin under load does so before it sets the frame), and the player has no title bar
// to drag it by; once the frame is there, the window has been centred and is watched no more,
// so it never moves after the player has moved it. A manager that does not list the frame among
// the hints it serves never tells it, so nothing waits. Only a manager that lists it and never
// sets it for this window is met by a clock, and a generous one: past it, a window no one has
// touched stays where it is.
//
// Qt 6.4 reads the property again when it changes (and when the window is configured), but
// sends no event of its own for a change of the frame alone. Its X events pass its native event
// filters on the UI thread, so the change is seen there, as the manager's answer before mapping
// and as the frame that comes late after it; the window's own move, resize and expose events
// are the other moments the frame may have become known.

namespace {

using namespace std::chrono_literals;

// How long the manager is given to answer the request before mapping.
constexpr auto kAnswerWait = 100ms;
// How long after it is first exposed the window may still move to make room for its frame, when
// nothing else has ended the wait: far more than a loaded machine's manager takes to frame it.
constexpr auto kLateFrameCap = 30s;

QPoint CentredClientArea(const QWidget& window, const QMargins& frame)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return window.pos();
    const QRect area = screen->geometry();
    const QSize outer = window.size().grownBy(frame);
    return {area.x() + (area.width() - outer.width()) / 2 + frame.left(),
            area.y() + (area.height() - outer.height()) / 2 + frame.top()};
}

template <class Reply>
using TReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
TReply<Reply> Owned(Reply* reply)
{
    return {reply, &std::free};
}

// The three EWMH names the centring uses, asked of the server in one batch; XCB_ATOM_NONE for any
// it could not name.
struct THints {
    xcb_atom_t Supported = XCB_ATOM_NONE;
    xcb_atom_t FrameExtents = XCB_ATOM_NONE;
    xcb_atom_t RequestFrameExtents = XCB_ATOM_NONE;
};

THints NameHints(xcb_connection_t* connection)
{
    static constexpr std::array<const char*, 3> kNames = {"_NET_SUPPORTED", "_NET_FRAME_EXTENTS",
                                                         "_NET_REQUEST_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies;
    for (size_t i = 0; i < kNames.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(kNames[i])), kNames[i]);
    std::array<xcb_atom_t, kNames.size()> atoms;
    for (size_t i = 0; i < kNames.size(); ++i) {
        const auto reply = Owned(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return {atoms[0], atoms[1], atoms[2]};
}

// Watches one window from before it is mapped until its frame is known, the player has begun to
// use it, or it is hidden.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget& widget, xcb_connection_t* connection)
        : QObject(&widget), widget_(widget), window_(*widget.windowHandle()), connection_(connection),
          id_(xcb_window_t(widget.winId()))
    {
    }
    ~FrameWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    // Asks the manager for the frame and waits for its answer, at most a moment; true where the
    // window could be placed for its real frame.
    bool AskBeforeMapping()
    {
        const xcb_query_tree_cookie_t tree = xcb_query_tree(connection_, id_);
        const THints hints = NameHints(connection_);
        const auto root = Owned(xcb_query_tree_reply(connection_, tree, nullptr));
        if (!root || hints.Supported == XCB_ATOM_NONE || hints.FrameExtents == XCB_ATOM_NONE
            || hints.RequestFrameExtents == XCB_ATOM_NONE)
            return false;
        frameAtom_ = hints.FrameExtents;
        QCoreApplication::instance()->installNativeEventFilter(this);

        const std::vector<xcb_atom_t> served = Served(root->root, hints.Supported);
        const auto serves = [&served](xcb_atom_t hint) {
            return std::find(served.begin(), served.end(), hint) != served.end();
        };
        tells_ = serves(frameAtom_);
        if (!tells_ || !serves(hints.RequestFrameExtents))
            return false;
        RequestFrame(root->root, hints.RequestFrameExtents);
        xcb_flush(connection_);

        QEventLoop loop;
        answer_ = &loop;
        QTimer::singleShot(kAnswerWait, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        answer_ = nullptr;
        return !window_.frameMargins().isNull();
    }

    // Whether the manager says it sets the frame on its windows at all.
    bool Tells() const { return tells_; }

    // From now on, the window moves once when its frame becomes known.
    void WatchAfterMapping()
    {
        waiting_ = true;
        window_.installEventFilter(this);
    }

protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window != id_ || change->atom != frameAtom_)
            return false;
        // Qt takes the new frame in as it handles this event, after the filter.
        told_ = true;
        if (answer_)
            answer_->quit();
        else if (waiting_)
            QMetaObject::invokeMethod(this, &FrameWatch::TryPlacing, Qt::QueuedConnection);
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_) {
            switch (event->type()) {
            case QEvent::Expose:
                if (!shown_ && window_.isExposed()) {
                    shown_ = true;
                    QTimer::singleShot(kLateFrameCap, this, &QObject::deleteLater);
                }
                [[fallthrough]];
            case QEvent::Move:
            case QEvent::Resize:
                TryPlacing();
                break;
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
            case QEvent::TouchBegin:
            case QEvent::Hide:
                // The player has begun to use the window, or it is gone: it stays where it is.
                waiting_ = false;
                deleteLater();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The hints the manager of the screen says it serves (_NET_SUPPORTED on its root window).
    std::vector<xcb_atom_t> Served(xcb_window_t root, xcb_atom_t supported) const
    {
        const auto reply = Owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root, supported, XCB_ATOM_ATOM, 0, UINT32_MAX), nullptr));
        if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
            return {};
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        return {atoms, atoms + xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t))};
    }

    // The EWMH request: a client message about the window, sent to the root window, where the
    // manager listens for it.
    void RequestFrame(xcb_window_t root, xcb_atom_t request) const
    {
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id_;
        message.type = request;
        xcb_send_event(connection_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
    }

    void TryPlacing()
    {
        // Until the manager has set the frame property, Qt guesses the frame from the window's
        // parent, which KWin under load has made but not yet sized (1 by 1): a frame so found
        // puts the window's corner in the middle of the screen.
        if (!waiting_ || !told_)
            return;
        const QMargins frame = window_.frameMargins();
        if (frame.isNull())
            return;
        waiting_ = false;
        if (const QPoint at = CentredClientArea(widget_, frame); window_.position() != at)
            window_.setPosition(at);
        deleteLater();
    }

    QWidget& widget_;
    QWindow& window_;
    xcb_connection_t* connection_;
    xcb_window_t id_;
    xcb_atom_t frameAtom_ = XCB_ATOM_NONE;
    QEventLoop* answer_ = nullptr;
    bool waiting_ = false;
    bool told_ = false;
    bool tells_ = false;
    bool shown_ = false;
};

} // namespace

void CentreOnScreen(QWidget& widget)
{
    widget.winId(); // creates the native window, which the manager is asked about
    QWindow* window = widget.windowHandle();
    if (!window)
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        // Elsewhere the frame Qt knows now is all there is to know.
        window->setPosition(CentredClientArea(widget, window->frameMargins()));
        return;
    }
    auto* watch = new FrameWatch(widget, x11->connection());
    const bool answered = watch->AskBeforeMapping();
    // The client area's own position, which Qt gives the window manager with static gravity:
    // the manager keeps the client area there and puts its frame around it.
    const QPoint at = CentredClientArea(widget, window->frameMargins());
    window->setPosition(at);
    if (answered || !watch->Tells())
        delete watch;
    else
        watch->WatchAfterMapping();
}
