#pragma once

// The small vocabulary shared by the form layer and the windows built on it: colours, mouse
// buttons, alignments and the shapes of event handlers.

#include <cstdint>
#include <functional>

class QColor;
class QPalette;

// Anything that can send an event.
class TObject {
public:
    virtual ~TObject() = default;
};

// A colour: either a fixed RGB value, written as the number 0x00BBGGRR (so 179 is red 179,
// green 0, blue 0), or one of the desktop's system colours, which follow the application palette.
class TColor {
public:
    enum class System : std::uint8_t { None, Window, WindowText, BtnFace };

    constexpr TColor(std::uint32_t bgr = 0) : bgr_(bgr & 0xFFFFFFu) {}
    static constexpr TColor FromSystem(System system)
    {
        TColor c;
        c.system_ = system;
        return c;
    }

    constexpr bool operator==(const TColor&) const = default;

    QColor ToQColor(const QPalette& palette) const;

private:
    std::uint32_t bgr_ = 0;
    System system_ = System::None;
};

inline constexpr TColor clYellow{0x00FFFFu};
inline constexpr TColor clRed{0x0000FFu};
inline constexpr TColor clMaroon{0x000080u};
inline constexpr TColor clWindow = TColor::FromSystem(TColor::System::Window);
inline constexpr TColor clWindowText = TColor::FromSystem(TColor::System::WindowText);
inline constexpr TColor clBtnFace = TColor::FromSystem(TColor::System::BtnFace);

enum class TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

// Keys and buttons held during a mouse event.
enum TShiftFlag : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = std::uint8_t;

enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;

enum class TAlign : std::uint8_t { alNone, alTop };
using enum TAlign;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
