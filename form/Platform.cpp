#include "Platform.h"

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

// The window has a fixed size and no maximise box. A desktop that draws the title bars itself
// honours that: every X11 window manager, and the Wayland compositors that decorate their
// clients (KDE's KWin, sway). A Wayland compositor that draws no title bars (GNOME's mutter,
// Weston) leaves them to the program, and Qt's own title bar offers maximise whatever the
// window says: on Qt 6.4 its button moves the window to a corner, on Qt 6.8 a double click on
// its title fills the screen. On those desktops the program goes to their X server, XWayland,
// so that the desktop draws the title bar it draws for X11 programs, in its own look, and
// honours the fixed size.
//
// Qt 6.4 takes Wayland whenever WAYLAND_DISPLAY is set, whatever XDG_SESSION_TYPE says, and
// tries it first when that says "wayland"; so there the compositor is asked once, before
// Qt starts, whether it decorates its clients. Everything that would make the question moot or
// the answer useless leaves Qt's choice alone: a platform the user chose, a connection handed
// over in WAYLAND_SOCKET (it serves one client, and that must be Qt), no X display, or an X
// display that refuses the program (GNOME's XWayland wants its authority file, XAUTHORITY):
// there a title bar with one button too many is better than no window.

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

void OnGlobal(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface, uint32_t /*version*/)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(data) = true;
}

void OnGlobalRemove(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

// One round trip to the compositor: the globals it lists tell whether it draws title bars.
TTitleBars AskCompositor()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return TTitleBars::Unknown;
    bool decorates = false;
    TTitleBars answer = TTitleBars::Unknown;
    static constexpr wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
    if (wl_registry* registry = wl_display_get_registry(display)) {
        wl_registry_add_listener(registry, &listener, &decorates);
        if (wl_display_roundtrip(display) >= 0)
            answer = decorates ? TTitleBars::Compositor : TTitleBars::Program;
        wl_registry_destroy(registry);
    }
    wl_display_disconnect(display);
    return answer;
}

bool CanReachX()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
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
        return "xcb";
    return {};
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
