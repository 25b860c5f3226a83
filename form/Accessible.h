#pragma once

// What assistive technology sees of a form: its shown labels, with their text decoded and
// their lines read on as one line, or as one sentence each where the label's lines are
// sentences (TLabel::Options); clickable labels as buttons with the press action, which
// does what a click does, the others as static text. Pictures and hidden labels are not exposed.
//
// A screen reader speaks what takes the keyboard focus or what announces itself, and nothing on
// a form takes the focus. So each screen announces itself: a form's screen is the text of the
// labels it shows, which may change whenever the form is shown or one of its labels is shown,
// hidden or given a new text. The changes one handler makes come together, so they are
// gathered, and when the event loop next runs the screen is announced, once, if it differs from
// the one announced last: the text of the shown labels in creation order, one sentence each.
// A form that is hidden, and assistive technology that stops, forget what was announced.

#include <functional>

class QString;
class QWidget;

namespace Accessible {

// Installs the interfaces for forms and labels; called once, when the application starts.
void Install();

// What the form of this control shows may have changed. Does nothing unless assistive
// technology is active.
void ScreenChanged(QWidget* control);

// Offscreen, Qt has no assistive technology that could become active, and it passes on no
// accessibility events: a test stands in for one, and hears the text of each announcement as
// it is made. It starts as assistive technology starts, so it hears the screen shown first. An
// empty function ends it.
void ListenForTesting(std::function<void(const QString&)> listener);

} // namespace Accessible
