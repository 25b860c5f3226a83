#include "Platform.h"

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

// The window has a fixed size and no maximise box. A desktop that draws the title bars itself
// honours that: every X11 window manager, and the Wayland compositors that decorate their
// clients (KDE's KWin, sway). A Wayland compositor that draws no title bars (GNOME's mutter,
// Weston) leaves them to the program, and Qt's own title bar offers maximise whatever the
// window says: on Qt 6.4 its button moves the window to a corner, on Qt 6.8 a double click on
// its title fills the screen. On those desktops the program goes to their X server, XWayland,
// so that the desktop draws the title bar it draws for X11 programs, in its own look, and
// honours the fixed size.
//
// Qt 6.4 takes Wayland whenever WAYLAND_DISPLAY is set (even empty), whatever XDG_SESSION_TYPE
// says, and tries it first when that says "wayland"; so there the compositor is asked once,
// before Qt starts, whether it decorates its clients. Everything that would make the question
// moot or the answer useless leaves Qt's choice alone: a platform the user chose, a connection
// handed over in WAYLAND_SOCKET (it serves one client, and that must be Qt), no X display, or
// an X display that refuses the program (GNOME's XWayland wants its authority file,
// XAUTHORITY): there a title bar with one button too many is better than no window. Qt is told
// the list "xcb;wayland", which it tries in turn, so that should X11 still fail it goes on to
// Wayland. A display that takes the connection and never answers costs a bounded wait
// (kCompositorAnswerWait, kXServerAnswerWait), and then it counts as not reached.
//
// The Wayland client library is opened only when a compositor is to be asked. Linked in, it
// and the libraries it needs would sit in the search path of every symbol the dynamic linker
// resolves at each start, on X11 desktops too, which never use it: about a percent of the
// start-up. Where it cannot be opened the compositor counts as not reached.

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// The functions of libwayland-client that asking the compositor uses, with their own types. The
// header's inline requests (wl_display_get_registry and the like) call the library directly,
// so their few lines are written out below over these.
struct TWaylandClient {
    decltype(&wl_display_connect) Connect = nullptr;
    decltype(&wl_display_disconnect) Disconnect = nullptr;
    decltype(&wl_display_get_fd) GetFd = nullptr;
    decltype(&wl_display_prepare_read) PrepareRead = nullptr;
    decltype(&wl_display_dispatch_pending) DispatchPending = nullptr;
    decltype(&wl_display_flush) Flush = nullptr;
    decltype(&wl_display_cancel_read) CancelRead = nullptr;
    decltype(&wl_display_read_events) ReadEvents = nullptr;
    decltype(&wl_proxy_marshal_flags) MarshalFlags = nullptr;
    decltype(&wl_proxy_get_version) GetVersion = nullptr;
    decltype(&wl_proxy_add_listener) AddListener = nullptr;
    decltype(&wl_proxy_destroy) Destroy = nullptr;
    const wl_interface* RegistryInterface = nullptr;
    const wl_interface* CallbackInterface = nullptr;
};

template <class T>
bool Resolve(void* library, const char* name, T& to)
{
    to = reinterpret_cast<T>(dlsym(library, name));
    return to != nullptr;
}

// The library and its functions; nothing where it is missing or lacks one of them.
std::optional<TWaylandClient> LoadWaylandClient()
{
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    TWaylandClient c;
    const bool complete = Resolve(library, "wl_display_connect", c.Connect)
                       && Resolve(library, "wl_display_disconnect", c.Disconnect)
                       && Resolve(library, "wl_display_get_fd", c.GetFd)
                       && Resolve(library, "wl_display_prepare_read", c.PrepareRead)
                       && Resolve(library, "wl_display_dispatch_pending", c.DispatchPending)
                       && Resolve(library, "wl_display_flush", c.Flush)
                       && Resolve(library, "wl_display_cancel_read", c.CancelRead)
                       && Resolve(library, "wl_display_read_events", c.ReadEvents)
                       && Resolve(library, "wl_proxy_marshal_flags", c.MarshalFlags)
                       && Resolve(library, "wl_proxy_get_version", c.GetVersion)
                       && Resolve(library, "wl_proxy_add_listener", c.AddListener)
                       && Resolve(library, "wl_proxy_destroy", c.Destroy)
                       && Resolve(library, "wl_registry_interface", c.RegistryInterface)
                       && Resolve(library, "wl_callback_interface", c.CallbackInterface);
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    // Kept open: Qt's Wayland platform, if it starts, opens the same library.
    return c;
}

const TWaylandClient* WaylandClient()
{
    static const std::optional<TWaylandClient> client = LoadWaylandClient();
    return client ? &*client : nullptr;
}

// A new object of the given interface made by one of the display's requests, as the header's
// wl_display_get_registry and wl_display_sync make theirs.
wl_proxy* DisplayRequest(const TWaylandClient& wl, wl_display* display, uint32_t opcode, const wl_interface* made)
{
    auto* proxy = reinterpret_cast<wl_proxy*>(display);
    return wl.MarshalFlags(proxy, opcode, made, wl.GetVersion(proxy), 0, nullptr);
}

void OnGlobal(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface, uint32_t /*version*/)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(data) = true;
}

void OnGlobalRemove(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

using Clock = std::chrono::steady_clock;

// Waits for the socket to have something to read until the deadline.
bool Readable(int fd, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready = {fd, POLLIN, 0};
        const int n = poll(&ready, 1, int(left.count()));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

void OnSynced(void* data, wl_callback* /*callback*/, uint32_t /*serial*/)
{
    *static_cast<bool*>(data) = true;
}

// One round trip to the compositor, bounded: the globals it lists tell whether it draws title
// bars.
TTitleBars AskWayland(const TWaylandClient& wl, wl_display* display)
{
    bool decorates = false;
    bool synced = false;
    static constexpr wl_registry_listener registryListener = {OnGlobal, OnGlobalRemove};
    static constexpr wl_callback_listener syncListener = {OnSynced};
    wl_proxy* registry = DisplayRequest(wl, display, WL_DISPLAY_GET_REGISTRY, wl.RegistryInterface);
    wl_proxy* sync = DisplayRequest(wl, display, WL_DISPLAY_SYNC, wl.CallbackInterface);
    if (!registry || !sync)
        return TTitleBars::Unknown;
    wl.AddListener(registry, reinterpret_cast<void (**)()>(const_cast<wl_registry_listener*>(&registryListener)),
                   &decorates);
    wl.AddListener(sync, reinterpret_cast<void (**)()>(const_cast<wl_callback_listener*>(&syncListener)), &synced);
    const auto deadline = Clock::now() + kCompositorAnswerWait;
    bool failed = false;
    while (!synced && !failed) {
        while (wl.PrepareRead(display) != 0)
            wl.DispatchPending(display);
        if (wl.Flush(display) < 0 && errno != EAGAIN) {
            wl.CancelRead(display);
            failed = true;
        } else if (Readable(wl.GetFd(display), deadline)) {
            failed = wl.ReadEvents(display) < 0 || wl.DispatchPending(display) < 0;
        } else {
            wl.CancelRead(display);
            failed = true;
        }
    }
    wl.Destroy(sync);
    wl.Destroy(registry);
    if (!synced)
        return TTitleBars::Unknown;
    return decorates ? TTitleBars::Compositor : TTitleBars::Program;
}

// The local socket of an X display named like ":1", ":1.0" or "unix:1"; -1 for other names,
// which are left to Qt untested.
int ConnectLocalX(const char* name)
{
    std::string_view display(name ? name : "");
    if (display.starts_with("unix:"))
        display.remove_prefix(4);
    if (!display.starts_with(':'))
        return -1;
    display.remove_prefix(1);
    const std::string number(display.substr(0, display.find('.')));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const std::string path = "/tmp/.X11-unix/X" + number;
    // The X server listens on an abstract socket of the same name as well as on the file.
    for (const bool abstract : {true, false}) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.data(), path.size());
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0)
            return fd;
        close(fd);
    }
    return -1;
}

// Whether the X server answers a connection's first request at all, in time. The request
// carries no authority, so the answer may well be a refusal: that the server answers is what
// counts here, and xcb then connects as Qt will.
bool XServerAnswers(const char* name)
{
    const int fd = ConnectLocalX(name);
    if (fd < 0)
        return false;
    // Byte order "l" (least significant first), protocol 11.0, no authority.
    static constexpr unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const bool answered = send(fd, setup, sizeof setup, MSG_NOSIGNAL) == ssize_t(sizeof setup)
                       && Readable(fd, Clock::now() + kXServerAnswerWait);
    close(fd);
    return answered;
}

} // namespace

bool NeedsAsking(const TDisplayEnvironment& environment)
{
    return !environment.PlatformChosen && (environment.WaylandDisplay || environment.WaylandSession)
        && !environment.WaylandSocket && environment.XDisplay;
}

std::string_view ChoosePlatform(const TDisplayEnvironment& environment, TTitleBars titleBars, bool xReachable)
{
    if (NeedsAsking(environment) && titleBars == TTitleBars::Program && xReachable)
        return "xcb;wayland";
    return {};
}

TTitleBars AskCompositor()
{
    const TWaylandClient* wl = WaylandClient();
    if (!wl)
        return TTitleBars::Unknown;
    wl_display* display = wl->Connect(nullptr);
    if (!display)
        return TTitleBars::Unknown;
    const TTitleBars answer = AskWayland(*wl, display);
    wl->Disconnect(display);
    return answer;
}

bool CanReachX()
{
    if (!XServerAnswers(std::getenv("DISPLAY")))
        return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

std::string_view ChoosePlatformForDesktop()
{
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const TDisplayEnvironment environment = {
        .PlatformChosen = IsSet("QT_QPA_PLATFORM"),
        .WaylandDisplay = IsSet("WAYLAND_DISPLAY"),
        .WaylandSession = session && std::strcmp(session, "wayland") == 0,
        .WaylandSocket = IsSet("WAYLAND_SOCKET"),
        .XDisplay = IsSet("DISPLAY"),
    };
    if (!NeedsAsking(environment))
        return {};
    const TTitleBars titleBars = AskCompositor();
    if (titleBars != TTitleBars::Program)
        return {};
    return ChoosePlatform(environment, titleBars, CanReachX());
}
