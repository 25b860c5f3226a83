#pragma once

class QWidget;

// Centres a top-level window, frame included, on the primary screen. Call it once, right
// before the window is first shown: it places the window for the frame known then, and on X11,
// where the window manager draws the frame and may tell it only after mapping, moves the window
// once when the frame becomes known (see FrameExtents.cpp). A Wayland compositor places the
// window itself, so there the call changes nothing that shows.
void CentreOnScreen(QWidget& window);
