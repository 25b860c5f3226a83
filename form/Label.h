#pragma once

#include "Control.h"
#include "Font.h"
#include "Runtime.h"

#include <QStringList>

// A transparent text label. It keeps the Windows-1251 caption it was given and draws the
// decoded text line by line: a line breaks only at the pair LF CR, never by wrapping, and the
// pair itself is not drawn. Lines start at the top of the label, at its left edge or centred.
// A fixed-size label clips its text to its box; an auto-size label takes the size of its text
// whenever the text or the font changes.
class TLabel : public TControl {
public:
    struct Options {
        TAlignment Alignment = taLeftJustify;
        TAlign Align = alNone;
        bool AutoSize = false;
    };

    TLabel(QWidget* parent, std::string_view name, const TFont& font, Options options);

    const AnsiString& Caption() const { return caption_; }
    // Setting the caption it already has changes nothing.
    void SetCaption(std::string_view caption);

    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }

    TAlignment Alignment() const { return options_.Alignment; }

    // The caption decoded, split into its lines.
    const QStringList& Lines() const { return lines_; }

    // The box the text's lines cover, in the label's own coordinates.
    QRect TextRect() const;

    // Bound by the form's description; the form calls them through the Do... methods.
    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseLeave;

    void DoClick();
    void DoMouseDown(TMouseButton button, TShiftState shift, QPoint at);
    void DoMouseMove(TShiftState shift, QPoint at);
    void DoMouseUp(TMouseButton button, TShiftState shift, QPoint at);
    void DoMouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int LineX(int advance) const;
    void AdjustSize();

    AnsiString caption_;
    QStringList lines_;
    TFont font_;
    Options options_;
};
