#pragma once

#include "Types.h"

#include <QWidget>

#include <string>
#include <string_view>

// A control of a form: a named child widget that the form's owner shows, hides and places.
// Controls never take the mouse themselves: the form hit-tests its labels (see TForm), so the
// rules of a click live in one place.
class TControl : public QWidget, public TObject {
public:
    TControl(QWidget* parent, std::string_view name);

    const std::string& Name() const { return name_; }

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Whether the control is shown on its form; true for a shown control of a form that is
    // itself not on screen yet.
    bool Visible() const { return !isHidden(); }
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }

    // Places the control, in pixels relative to the form's client area.
    void SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }

private:
    std::string name_;
    int tag_ = 0;
};
