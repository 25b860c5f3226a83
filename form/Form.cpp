#include "Form.h"

#include "Accessible.h"
#include "FrameExtents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>

#include <optional>
#include <ranges>

namespace {

std::optional<TMouseButton> ToButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

TShiftState ToShift(const QMouseEvent& event)
{
    TShiftState shift = 0;
    const Qt::KeyboardModifiers keys = event.modifiers();
    const Qt::MouseButtons buttons = event.buttons();
    if (keys & Qt::ShiftModifier)
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

QPoint EventPos(const QMouseEvent& event)
{
    return event.position().toPoint();
}

} // namespace

TForm::TForm()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    SetColor(clBtnFace);
}

void TForm::SetCaption(std::string_view caption)
{
    setWindowTitle(DecodeAnsi(caption));
}

void TForm::SetClientSize(int width, int height)
{
    // A fixed size: the window manager is told minimum = maximum, so it offers no resizing.
    setFixedSize(width, height);
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, color_.ToQColor(QGuiApplication::palette()));
    setPalette(p);
}

TLabel* TForm::AddLabel(std::string_view name, const TFont& font, TLabel::Options options)
{
    auto* label = new TLabel(this, name, font, options);
    label->DeferSizing(true); // until the form is created (see DoCreate)
    labels_.push_back(label);
    return label;
}

TImage* TForm::AddImage(std::string_view name, const QString& pictureResource)
{
    return new TImage(this, name, pictureResource);
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
    for (TLabel* label : labels_)
        label->DeferSizing(false);
}

void TForm::setVisible(bool visible)
{
    // The whole window, frame included, is centred on the primary screen when it is first shown.
    if (visible && !shownOnce_ && position_ == poScreenCenter)
        CentreOnScreen(*this);
    if (visible)
        shownOnce_ = true;
    QWidget::setVisible(visible);
    Accessible::ScreenChanged(this);
}

void TForm::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
        // The system colours follow the desktop: when the application palette changes, so do they.
        SetColor(color_);
        break;
    case QEvent::WindowStateChange:
        if (isMinimized())
            LetGo();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TForm::hideEvent(QHideEvent* event)
{
    LetGo();
    QWidget::hideEvent(event);
}

TLabel* TForm::LabelAt(QPoint at) const
{
    for (TLabel* label : labels_ | std::views::reverse) {
        if (!label->isHidden() && label->geometry().contains(at))
            return label;
    }
    return nullptr;
}

void TForm::SetHover(TLabel* label)
{
    if (label == hover_)
        return;
    TLabel* left = hover_;
    hover_ = label;
    if (left)
        left->DoMouseLeave();
}

void TForm::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = EventPos(*event);
    if (capture_) {
        capture_->DoMouseMove(ToShift(*event), at - capture_->pos());
        return;
    }
    TLabel* under = LabelAt(at);
    SetHover(under);
    if (under)
        under->DoMouseMove(ToShift(*event), at - under->pos());
}

void TForm::mousePressEvent(QMouseEvent* event)
{
    Press(event, false);
}

void TForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    Press(event, true);
}

void TForm::Press(QMouseEvent* event, bool secondOfDouble)
{
    const std::optional<TMouseButton> button = ToButton(event->button());
    if (!button)
        return;
    const QPoint at = EventPos(*event);
    if (*button == mbLeft && capture_) {
        // The left button went down again, so the release of the press before was lost: it
        // went to another window, or came while this one was away. That press is over and
        // this one starts afresh; the hover change below tells the old label it was left.
        capture_ = nullptr;
        clickArmed_ = false;
    }
    TLabel* target = capture_;
    if (!target) {
        target = LabelAt(at);
        SetHover(target);
    }
    if (!target)
        return;
    if (*button == mbLeft && !capture_) {
        capture_ = target;
        clickArmed_ = !secondOfDouble;
    }
    target->DoMouseDown(*button, ToShift(*event), at - target->pos());
}

void TForm::mouseReleaseEvent(QMouseEvent* event)
{
    const std::optional<TMouseButton> button = ToButton(event->button());
    if (!button)
        return;
    const QPoint at = EventPos(*event);
    const TShiftState shift = ToShift(*event);
    if (!capture_) {
        TLabel* under = LabelAt(at);
        SetHover(under);
        if (under)
            under->DoMouseUp(*button, shift, at - under->pos());
        return;
    }
    TLabel* keeper = capture_;
    if (*button == mbLeft) {
        const bool click = clickArmed_ && !keeper->isHidden() && keeper->geometry().contains(at);
        capture_ = nullptr;
        clickArmed_ = false;
        if (click)
            keeper->DoClick();
    }
    keeper->DoMouseUp(*button, shift, at - keeper->pos());
    if (!capture_)
        SetHover(LabelAt(at));
}

// The window is minimised or hidden, so the release that would end the press may never come.
// Nothing was released, so the label gets no click and no mouse-up; the pointer has left it as
// far as the window can tell, so it gets mouse-leave, as when the pointer moves off a label.
// While a label keeps the mouse it is also the label under the pointer.
void TForm::LetGo()
{
    if (!capture_)
        return;
    capture_ = nullptr;
    clickArmed_ = false;
    SetHover(nullptr);
}

void TForm::leaveEvent(QEvent* event)
{
    if (!capture_)
        SetHover(nullptr);
    QWidget::leaveEvent(event);
}
