#include "Label.h"

#include "Accessible.h"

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
    advancesKnown_ = false;
    if (deferSizing_)
        sizePending_ = options_.AutoSize;
    else
        AdjustSize();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    Accessible::ScreenChanged(this);
}

void TLabel::DeferSizing(bool defer)
{
    deferSizing_ = defer;
    if (!defer && sizePending_ && !isHidden()) {
        sizePending_ = false;
        AdjustSize();
    }
}

void TLabel::setVisible(bool visible)
{
    if (visible && sizePending_ && !deferSizing_) {
        sizePending_ = false;
        AdjustSize();
    }
    const bool changes = visible == isHidden();
    TControl::setVisible(visible);
    if (changes)
        Accessible::ScreenChanged(this);
}

const std::vector<int>& TLabel::Advances() const
{
    if (!advancesKnown_) {
        const QFontMetrics metrics(font_.QtFont());
        advances_.clear();
        for (const QString& line : lines_)
            advances_.push_back(metrics.horizontalAdvance(line));
        advancesKnown_ = true;
    }
    return advances_;
}

QRect TLabel::TextRect() const
{
    const QFontMetrics metrics(font_.QtFont());
    const std::vector<int>& advances = Advances();
    QRect box;
    for (int i = 0; i < lines_.size(); ++i)
        box |= QRect(LineX(advances[size_t(i)]), i * metrics.height(), advances[size_t(i)], metrics.height());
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
    sizePending_ = false;
    if (!options_.AutoSize)
        return;
    const QFontMetrics metrics(font_.QtFont());
    int textWidth = 0;
    for (const int advance : Advances())
        textWidth = std::max(textWidth, advance);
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
    // A left-justified line starts at the left edge whatever its width, so it is not measured.
    const bool measured = options_.Alignment != taLeftJustify;
    for (int i = 0; i < lines_.size(); ++i) {
        const QString& line = lines_[i];
        if (line.isEmpty())
            continue;
        const int x = measured ? LineX(Advances()[size_t(i)]) : 0;
        painter.drawText(x, i * metrics.height() + metrics.ascent(), line);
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
