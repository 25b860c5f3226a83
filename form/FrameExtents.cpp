#include "FrameExtents.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

// An X11 window manager draws the frame, and Qt learns how wide it is only after the window is
// mapped. A window placed before that by its client area alone sits too high by half its title
// bar (mutter, KWin, xfwm4, openbox). The managers that serve _NET_REQUEST_FRAME_EXTENTS, an
// EWMH request sent to the root window, tell the frame in advance (mutter 43, xfwm4, openbox),
// and the window appears in its place. KWin 5.27 neither lists nor answers the request, and
// mutter 48 (Debian 13) answers it with zeros before mapping: there the frame is read right
// after mapping, before the program has painted anything, and the window is moved once then;
// KWin's compositor shows it first in its final place. A busy manager may frame the window
// only later; the window then moves once, when it does (see TForm::CentreOnceMapped).
//
// Qt reads X events on a thread of its own, so the answer cannot be awaited as an event: the
// property is read again every few milliseconds instead, which needs only replies.

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Hands the 32-bit values of a window's property of the given type to use; false where it is
// not set.
template <class Use>
bool ReadProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                  uint32_t count, Use use)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return false;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    use(values, uint32_t(xcb_get_property_value_length(reply.get())) / 4);
    return true;
}

// What the window manager is asked through: the window's connection, window and root.
struct Manager {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_window_t root = 0;
    xcb_atom_t extents = XCB_ATOM_NONE;
    // The manager counts the screen's pixels, Qt's geometry the program's scaled ones.
    qreal ratio = 1;

    explicit Manager(QWidget& widget) : ratio(widget.devicePixelRatioF())
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            return;
        xcb_connection_t* c = x11->connection();
        const auto id = xcb_window_t(widget.winId());
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
        if (!tree)
            return;
        connection = c;
        window = id;
        root = tree->root;
        extents = Atom(c, "_NET_FRAME_EXTENTS");
    }

    bool Usable() const { return connection && extents != XCB_ATOM_NONE; }

    // Whether the manager lists the hint on the root window among those it serves.
    bool Serves(xcb_atom_t hint) const
    {
        bool served = false;
        ReadProperty(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096,
                     [&](const uint32_t* atoms, uint32_t count) {
                         served = std::find(atoms, atoms + count, hint) != atoms + count;
                     });
        return served;
    }

    // The frame once the manager has set it, read until the deadline; with skipNone, a frame of
    // nothing at all is read on in case a real one follows, and given only at the deadline.
    std::optional<QMargins> Await(bool skipNone, std::chrono::milliseconds wait) const
    {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        std::optional<QMargins> frame;
        for (;;) {
            // The values come as left, right, top, bottom.
            ReadProperty(
                connection, window, extents, XCB_ATOM_CARDINAL, 4, [&](const uint32_t* values, uint32_t count) {
                    const auto scaled = [this](uint32_t value) { return qRound(qreal(value) / ratio); };
                    if (count == 4)
                        frame = QMargins(scaled(values[0]), scaled(values[2]), scaled(values[1]), scaled(values[3]));
                });
            if (frame && !(skipNone && frame->isNull()))
                return frame;
            if (std::chrono::steady_clock::now() >= deadline)
                return frame;
            std::this_thread::sleep_for(2ms);
        }
    }
};

} // namespace

std::optional<QMargins> AskFrameExtents(QWidget& window)
{
    const Manager manager(window);
    if (!manager.Usable())
        return std::nullopt;
    const xcb_atom_t request = Atom(manager.connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || !manager.Serves(request))
        return std::nullopt;

    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = manager.window;
    message.type = request;
    xcb_send_event(manager.connection, 0, manager.root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(manager.connection);

    using namespace std::chrono_literals;
    const std::optional<QMargins> frame = manager.Await(false, 100ms);
    if (frame && frame->isNull())
        return std::nullopt;
    return frame;
}

std::optional<QMargins> AwaitFrameExtents(QWidget& window, std::chrono::milliseconds wait)
{
    const Manager manager(window);
    if (!manager.Usable() || !manager.Serves(manager.extents))
        return std::nullopt;
    const std::optional<QMargins> frame = manager.Await(true, wait);
    if (frame && frame->isNull())
        return std::nullopt;
    return frame;
}

bool FrameExtentsTold(QWidget& window)
{
    const Manager manager(window);
    return manager.Usable() && manager.Serves(manager.extents);
}
