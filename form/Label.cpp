#include "Label.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

const QString kLineBreak = QStringLiteral("\n\r");

} // namespace

TLabel::TLabel(QWidget* parent, std::string_view name, const TFont& font, Options options)
    : TControl(parent, name), font_(font), options_(options)
{
    font_.SetOnChange([this] { update(); });
    lines_.append(QString());
}

void TLabel::SetCaption(std::string_view caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    lines_ = DecodeAnsi(caption_).split(kLineBreak);
    AdjustSize();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QRect TLabel::TextRect() const
{
    const QFontMetrics metrics(font_.QtFont());
    QRect box;
    for (int i = 0; i < lines_.size(); ++i) {
        const int advance = metrics.horizontalAdvance(lines_[i]);
        box |= QRect(LineX(advance), i * metrics.height(), advance, metrics.height());
    }
    return box;
}

int TLabel::LineX(int advance) const
{
    switch (options_.Alignment) {
    case taCenter:
        return (width() - advance) / 2;
    case taRightJustify:
        return width() - advance;
    case taLeftJustify:
        break;
    }
    return 0;
}

void TLabel::AdjustSize()
{
    if (!options_.AutoSize)
        return;
    const QFontMetrics metrics(font_.QtFont());
    int textWidth = 0;
    for (const QString& line : lines_)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const int textHeight = int(lines_.size()) * metrics.height();
    if (options_.Align == alTop) {
        // Aligned to the top edge: the full width of the parent, the height of the text.
        const int fullWidth = parentWidget() ? parentWidget()->width() : width();
        setGeometry(0, 0, fullWidth, textHeight);
    } else if (options_.Alignment == taRightJustify) {
        // Right-justified text grows to the left, keeping its right edge.
        setGeometry(x() + width() - textWidth, y(), textWidth, textHeight);
    } else {
        setGeometry(x(), y(), textWidth, textHeight);
    }
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font_.QtFont());
    painter.setPen(font_.Color().ToQColor(palette()));
    const QFontMetrics metrics = painter.fontMetrics();
    for (int i = 0; i < lines_.size(); ++i) {
        const QString& line = lines_[i];
        if (line.isEmpty())
            continue;
        const int advance = metrics.horizontalAdvance(line);
        painter.drawText(LineX(advance), i * metrics.height() + metrics.ascent(), line);
    }
}

void TLabel::DoClick()
{
    if (OnClick)
        OnClick(this);
}

void TLabel::DoMouseDown(TMouseButton button, TShiftState shift, QPoint at)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, at.x(), at.y());
}

void TLabel::DoMouseMove(TShiftState shift, QPoint at)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, at.x(), at.y());
}

void TLabel::DoMouseUp(TMouseButton button, TShiftState shift, QPoint at)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, at.x(), at.y());
}

void TLabel::DoMouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}
