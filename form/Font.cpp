#include "Font.h"

#include <QString>
#include <QStringList>

#include <cstdlib>

TFont::TFont(std::string_view name, int height, bool bold, TColor color) : color_(color)
{
    font_.setFamilies({QString::fromLatin1(name.data(), qsizetype(name.size())), QStringLiteral("Liberation Sans")});
    font_.setStyleHint(QFont::SansSerif);
    font_.setPixelSize(std::abs(height));
    font_.setBold(bold);
}

void TFont::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    if (onChange_)
        onChange_();
}
