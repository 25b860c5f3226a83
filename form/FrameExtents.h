#pragma once

#include <QMargins>

#include <chrono>
#include <optional>

class QWidget;

// The frame an X11 window manager puts around a top-level window, as it tells it in
// _NET_FRAME_EXTENTS (see FrameExtents.cpp for the desktops that need it). They give nothing on
// other platforms or where the manager does not tell.

// Before the window is first mapped (it must be created): the manager is asked for the frame it
// will draw (_NET_REQUEST_FRAME_EXTENTS), where it offers that. An answer of no frame at all
// counts as none, since some managers give it before they know. Waits a tenth of a second at most.
std::optional<QMargins> AskFrameExtents(QWidget& window);

// After the window has been mapped: the frame the manager has put around it, read until it
// is there or the wait is over (with no wait, read once). No frame at all counts as none.
std::optional<QMargins> AwaitFrameExtents(QWidget& window, std::chrono::milliseconds wait);

// Whether the window's manager tells the frames it draws at all (X11 and EWMH).
bool FrameExtentsTold(QWidget& window);
