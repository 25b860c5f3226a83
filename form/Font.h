#pragma once

#include "Types.h"

#include <QFont>

#include <functional>
#include <string>
#include <string_view>

// A label's font. Height follows the stored convention: a negative value is the character
// height in pixels (so -11 is an 11-pixel font). Changing the colour tells the owner, which
// repaints; setting the colour it already has changes nothing.
class TFont {
public:
    TFont(std::string_view name, int height, bool bold, TColor color);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    // The Qt font actually drawn with: the named family where the system has it, else
    // Liberation Sans, else any sans-serif face, at the same pixel height.
    const QFont& QtFont() const { return font_; }

    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    QFont font_;
    TColor color_;
    std::function<void()> onChange_;
};
