#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame an X11 window manager puts around a top-level window, as it tells it in
// _NET_FRAME_EXTENTS (see FrameExtents.cpp for the desktops that need it). Both wait a tenth of
// a second at most, and give nothing on other platforms or where the manager does not tell.

// Before the window is first mapped (it must be created): the manager is asked for the frame it
// will draw (_NET_REQUEST_FRAME_EXTENTS), where it offers that. An answer of no frame at all
// counts as none, since some managers give it before they know.
std::optional<QMargins> AskFrameExtents(QWidget& window);

// Right after the window has been mapped: the frame the manager has put around it.
std::optional<QMargins> AwaitFrameExtents(QWidget& window);
