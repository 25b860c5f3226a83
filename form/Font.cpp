#include "Font.h"

#include <QFontDatabase>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdlib>

namespace {

// Whether the system has the family, asked once per name. A family it lacks is left out of
// the font: Qt would otherwise search that family's fallbacks (a fontconfig sort) before it
// tries the next one, about a tenth of all the work before the first frame.
bool SystemHasFamily(const QString& family)
{
    static QHash<QString, bool> known;
    const auto it = known.constFind(family);
    if (it != known.constEnd())
        return *it;
    return known[family] = QFontDatabase::hasFamily(family);
}

} // namespace

TFont::TFont(std::string_view name, int height, bool bold, TColor color) : color_(color)
{
    const QString named = QString::fromLatin1(name.data(), qsizetype(name.size()));
    QStringList families;
    if (SystemHasFamily(named))
        families.append(named);
    families.append(QStringLiteral("Liberation Sans"));
    font_.setFamilies(families);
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
