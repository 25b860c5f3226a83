#pragma once

#include "Image.h"
#include "Label.h"
#include "Runtime.h"
#include "Types.h"

#include <QWidget>

#include <string_view>
#include <vector>

class QHideEvent;
class QMouseEvent;

enum class TPosition : std::uint8_t { poDesigned, poScreenCenter };
using enum TPosition;

// A top-level window of fixed size with a title bar, a system menu, a minimise box and a
// close box. It is built from a stored description (see FormDescription.h), owns its
// controls, and delivers the mouse to its labels.
//
// The form takes every mouse event itself and hit-tests its labels, topmost first, over their
// whole rectangles; pictures never take the mouse. The rules:
// - the label under the pointer gets mouse-move events, and mouse-leave when the pointer moves
//   off it (onto another label, onto no label, or out of the window);
// - a press of any button goes to the label under the pointer as mouse-down; a left press
//   also makes that label keep the mouse until the left button is released, so that every
//   movement and every release reaches it wherever the pointer is; while a label keeps the
//   mouse, a press of another button goes to it;
// - a release goes as mouse-up to the label keeping the mouse, else to the label under the
//   pointer; a left release inside the label that kept the mouse is a click, and the click
//   handler runs before the mouse-up handler;
// - the second press of a double click is a press like any other, but it never makes a click;
// - a label keeps the mouse only as long as its release can still come: a new left press, or
//   the window being minimised or hidden, lets go of it. The new press goes to the label under
//   the pointer like a first one. A label let go gets no click and no mouse-up, since no
//   release reached it, but mouse-leave, since the pointer has left it as far as the window
//   can tell; a new press on the same label is not a leave;
// - the window losing the keyboard focus does not let go: the pointer grab of a press outlives
//   a focus change (another program's dialog or a notification taking the focus), so the
//   release still arrives here and, inside the label, is a click.
class TForm : public QWidget, public TObject {
public:
    TForm();

    // The outer size of the window, its frame included.
    int Width() const { return frameGeometry().width(); }
    int Height() const { return frameGeometry().height(); }

    TNotifyEvent OnCreate;

    void SetCaption(std::string_view caption);
    void SetClientSize(int width, int height);
    void SetColor(TColor color);
    void SetPosition(TPosition position) { position_ = position; }

    TLabel* AddLabel(std::string_view name, const TFont& font, TLabel::Options options);
    TImage* AddImage(std::string_view name, const QString& pictureResource);

    // The labels, in creation order.
    const std::vector<TLabel*>& Labels() const { return labels_; }

    // Whether a left press on a label is held: that label keeps the mouse until the release.
    bool KeepsMouse() const { return capture_ != nullptr; }

    // Fires OnCreate, once the form and all its controls exist.
    void DoCreate();

    void setVisible(bool visible) override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TLabel* LabelAt(QPoint at) const;
    void SetHover(TLabel* label);
    void Press(QMouseEvent* event, bool secondOfDouble);
    void LetGo();

    TColor color_ = clBtnFace;
    TPosition position_ = poDesigned;
    bool shownOnce_ = false;

    std::vector<TLabel*> labels_; // in creation order: the last one lies on top
    TLabel* hover_ = nullptr;     // the label the pointer is over
    TLabel* capture_ = nullptr;   // the label keeping the mouse after a left press
    bool clickArmed_ = false;     // the press that captured may still become a click
};
