#pragma once

#include <chrono>
#include <string_view>

// Which of Qt's platforms the program runs on, where Qt's own choice would give the window a
// title bar that breaks its rules. See Platform.cpp for the desktops that need it and why.

// What the choice depends on in the environment. Qt itself tests WAYLAND_DISPLAY and DISPLAY
// only for being set (an empty one counts as set, and then fails to connect); here an empty
// one counts as unset, so that a display nobody named is never asked, and Qt's own choice
// stands there. An empty QT_QPA_PLATFORM Qt ignores, and so does the choice here.
struct TDisplayEnvironment {
    bool PlatformChosen = false; // QT_QPA_PLATFORM: the user chose, and that always wins
    bool WaylandDisplay = false; // WAYLAND_DISPLAY: the compositor's socket, by name
    bool WaylandSession = false; // XDG_SESSION_TYPE=wayland: Qt tries the default socket then
    bool WaylandSocket = false;  // WAYLAND_SOCKET: a connection handed over, good for one client
    bool XDisplay = false;       // DISPLAY: an X server (on a Wayland desktop, its XWayland)
};

// Who draws the title bars of native Wayland windows, as the compositor says.
enum class TTitleBars {
    Unknown,    // not asked, or the compositor could not be reached
    Compositor, // it offers server-side decorations (zxdg_decoration_manager_v1)
    Program,    // it offers none, so Qt would draw its own
};

// The decision alone: the platforms to tell Qt, in the order it tries them, or an empty view
// to leave Qt's own choice.
// titleBars and xReachable are the answers of the compositor and the X server; they are
// consulted only where NeedsAsking says so.
std::string_view ChoosePlatform(const TDisplayEnvironment& environment, TTitleBars titleBars, bool xReachable);

// Whether the choice needs the compositor's answer at all: Qt would go to Wayland, and
// leaving it would not take a connection that only Qt may use.
bool NeedsAsking(const TDisplayEnvironment& environment);

// Reads the environment, asks the compositor and the X server where the decision needs it, and
// decides. Call it before the QApplication exists.
std::string_view ChoosePlatformForDesktop();

// How long a display that takes the connection but never answers may keep the program waiting.
// A running compositor answers from what it holds. An X server may first have to start:
// weston and sway start their XWayland on the first connection, which took 1.5 s on a busy
// machine here, and Qt would wait for it all the same.
inline constexpr std::chrono::milliseconds kCompositorAnswerWait{2000};
inline constexpr std::chrono::milliseconds kXServerAnswerWait{5000};

// The compositor named by WAYLAND_DISPLAY (or the default socket): who draws the title bars, as
// its list of globals says; Unknown where it cannot be reached or does not answer in time.
TTitleBars AskCompositor();

// Whether the X server named by DISPLAY answers in time and takes the program.
bool CanReachX();
