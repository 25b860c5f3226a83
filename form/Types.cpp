#include "Types.h"

#include <QColor>
#include <QPalette>

QColor TColor::ToQColor(const QPalette& palette) const
{
    switch (system_) {
    case System::Window:
        return palette.color(QPalette::Active, QPalette::Base);
    case System::WindowText:
        return palette.color(QPalette::Active, QPalette::Text);
    case System::BtnFace:
        return palette.color(QPalette::Active, QPalette::Window);
    case System::None:
        break;
    }
    return QColor(int(bgr_ & 0xFF), int((bgr_ >> 8) & 0xFF), int((bgr_ >> 16) & 0xFF));
}
