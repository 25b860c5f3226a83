#pragma once

#include "Control.h"
#include "Font.h"
#include "Runtime.h"

#include <QStringList>

#include <vector>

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
        // Each line is a sentence of its own, which speech ends with a pause (Accessible.h);
        // otherwise the lines only break one text to fit the box.
        bool LinesAreSentences = false;
    };

    TLabel(QWidget* parent, std::string_view name, const TFont& font, Options options);

    const AnsiString& Caption() const { return caption_; }
    // Setting the caption it already has changes nothing.
    void SetCaption(std::string_view caption);

    // While its form is being created, an auto-size label does not measure its caption: the
    // form's labels are created with stored captions, and most are hidden before anything is
    // drawn, so measuring them would load fonts that the first frame does not use. When the
    // creation ends, a label that is not hidden takes its size at once; a hidden one takes it
    // when it is shown or given a caption.
    void DeferSizing(bool defer);
    void setVisible(bool visible) override;

    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }

    TAlignment Alignment() const { return options_.Alignment; }
    bool LinesAreSentences() const { return options_.LinesAreSentences; }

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
    // The width of each line in the label's font, measured once per caption: measuring shapes
    // the text, and a label is repainted far more often than its caption changes.
    const std::vector<int>& Advances() const;

    AnsiString caption_;
    QStringList lines_;
    mutable std::vector<int> advances_;
    mutable bool advancesKnown_ = false;
    bool deferSizing_ = false;
    bool sizePending_ = false;
    TFont font_;
    Options options_;
};
