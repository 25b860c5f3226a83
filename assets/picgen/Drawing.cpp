#include "Drawing.h"

#include "WindowLayout.h"

#include <algorithm>

double Clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double Smooth(double edge0, double edge1, double x)
{
    const double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    t = Clamp01(t);
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor WithAlpha(QColor c, int alpha)
{
    c.setAlpha(std::clamp(alpha, 0, 255));
    return c;
}

QColor Scaled(const QColor& c, double k)
{
    return QColor(std::clamp(int(std::lround(c.red() * k)), 0, 255),
                  std::clamp(int(std::lround(c.green() * k)), 0, 255),
                  std::clamp(int(std::lround(c.blue() * k)), 0, 255), c.alpha());
}

void Glow(QPainter& p, QPointF centre, double rx, double ry, const QColor& colour)
{
    if (rx <= 0 || ry <= 0)
        return;
    QRadialGradient g(QPointF(0, 0), 1.0);
    g.setStops({{0.0, colour},
                {0.35, WithAlpha(colour, int(colour.alpha() * 0.55))},
                {0.7, WithAlpha(colour, int(colour.alpha() * 0.15))},
                {1.0, WithAlpha(colour, 0)}});
    p.save();
    p.translate(centre);
    p.scale(rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    p.restore();
}

void Light(QPainter& p, QPointF centre, double rx, double ry, const QColor& colour)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    Glow(p, centre, rx, ry, colour);
    p.restore();
}

void Bokeh(QPainter& p, QPointF centre, double r, const QColor& colour)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    QRadialGradient g(centre, r);
    g.setStops({{0.0, WithAlpha(colour, int(colour.alpha() * 0.55))},
                {0.8, WithAlpha(colour, int(colour.alpha() * 0.75))},
                {0.93, colour},
                {1.0, WithAlpha(colour, 0)}});
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
    p.restore();
}

void Bulb(QPainter& p, QPointF c, double r, const QColor& hot)
{
    Light(p, c, r * 3.4, r * 3.4, WithAlpha(hot, 110));
    QRadialGradient g(c - QPointF(r * 0.25, r * 0.25), r * 1.1);
    g.setStops({{0.0, QColor(255, 255, 245)}, {0.45, Mix(hot, QColor(255, 255, 255), 0.5)}, {1.0, Scaled(hot, 0.75)}});
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void Twinkle(QPainter& p, QPointF c, double r, const QColor& colour)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    Glow(p, c, r * 0.9, r * 0.9, WithAlpha(colour, 150));
    QPainterPath star;
    const double w = r * 0.09;
    star.moveTo(c.x(), c.y() - r);
    star.lineTo(c.x() + w, c.y() - w);
    star.lineTo(c.x() + r, c.y());
    star.lineTo(c.x() + w, c.y() + w);
    star.lineTo(c.x(), c.y() + r);
    star.lineTo(c.x() - w, c.y() + w);
    star.lineTo(c.x() - r, c.y());
    star.lineTo(c.x() - w, c.y() - w);
    star.closeSubpath();
    QRadialGradient g(c, r);
    g.setStops({{0.0, QColor(255, 255, 255)}, {0.4, WithAlpha(colour, 220)}, {1.0, WithAlpha(colour, 0)}});
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(star);
    p.restore();
}

QColor Velvet(double phase, double brightness, const QColor& shadow, const QColor& body, const QColor& sheen)
{
    const double f = 0.5 + 0.5 * std::cos(2.0 * kPi * phase);
    QColor c = Mix(shadow, body, std::pow(f, 0.9));
    c = Mix(c, sheen, 0.55 * std::pow(f, 7.0));
    return Scaled(c, brightness);
}

void ForPixels(QImage& img, const QRect& area, const PixelFunction& f)
{
    const double ratio = img.devicePixelRatio();
    const QRectF scaled(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
    const QRect r = scaled.toAlignedRect().intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double v = (y + 0.5) / ratio - 0.5;
        for (int x = r.left(); x <= r.right(); ++x)
            f((x + 0.5) / ratio - 0.5, v, line[x]);
    }
}

void ForPixels(QImage& img, const PixelFunction& f)
{
    ForPixels(img, QRect(0, 0, kWidth, kHeight), f);
}

void StripedBar(QPainter& p, const QRectF& r, double stripe, double slant, const QColor& a, const QColor& b)
{
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(r, 1.5, 1.5);
    p.setClipPath(clip, Qt::IntersectClip);
    p.fillRect(r, b);
    p.setPen(Qt::NoPen);
    p.setBrush(a);
    for (double x = r.left() - slant - stripe; x < r.right() + stripe; x += 2 * stripe) {
        QPolygonF poly;
        poly << QPointF(x + slant, r.top()) << QPointF(x + slant + stripe, r.top()) << QPointF(x + stripe, r.bottom())
             << QPointF(x, r.bottom());
        p.drawPolygon(poly);
    }
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setStops({{0.0, QColor(255, 255, 255, 40)}, {0.5, QColor(255, 255, 255, 0)}, {1.0, QColor(0, 0, 0, 70)}});
    p.fillRect(r, shade);
    p.restore();
}

namespace {

// Where text goes the picture must stay almost black. Inside a zone the scene survives only as a
// faint shadow of itself (no channel above 11, far under what red text can stand), and it comes
// back gradually over `ramp` pixels outside the zone, so the zones read as shade, not as bars.
void DarkenZones(QImage& img, const std::vector<QRect>& zones, int ramp)
{
    const double half = 0.5 / img.devicePixelRatio(); // half an image pixel, in picture pixels
    ForPixels(img, [&](double x, double y, QRgb& px) {
        // How far the pixel lies from the nearest zone, counting the pixel itself: 0 inside a
        // zone, 1 for the picture pixel next to it, 0.5 for the next image pixel at ratio 2.
        const double left = x + 0.5 - half, right = x + 0.5 + half, top = y + 0.5 - half, bottom = y + 0.5 + half;
        double d = 1 << 20;
        for (const QRect& z : zones) {
            const double dx = std::max({z.left() - left, 0.0, right - (z.right() + 1)});
            const double dy = std::max({z.top() - top, 0.0, bottom - (z.bottom() + 1)});
            d = std::min(d, std::max(dx, dy));
        }
        if (d > ramp)
            return;
        const double s = d == 0 ? 0.0 : Smooth(0.0, ramp + 1.0, d);
        auto channel = [s](int v) {
            const double dark = std::min(v * 0.05, 11.0);
            return int(std::lround(dark + (v - dark) * s));
        };
        px = qRgb(channel(qRed(px)), channel(qGreen(px)), channel(qBlue(px)));
    });
}

// Darker corners and sides, so each scene seems lit from its middle.
void Vignette(QImage& img, double strength)
{
    ForPixels(img, [&](double x, double y, QRgb& px) {
        const double nx = (x - kWidth / 2.0) / (kWidth / 2.0);
        const double ny = (y - kHeight * 0.62) / (kHeight / 2.0);
        const double k = std::max(0.0, 1.0 - strength * (0.75 * nx * nx + 0.35 * ny * ny));
        px = qRgb(int(qRed(px) * k), int(qGreen(px) * k), int(qBlue(px) * k));
    });
}

// The rows of the question pictures under the question and the three answers, with a margin of
// shade around each label's box. The 4 rows between the question and the first answer are too
// few to show anything, so one zone covers both.
std::vector<QRect> QuestionZones()
{
    const QRect picture(0, 0, kWidth, kHeight);
    auto rows = [&](int top, int bottom) { return QRect(0, top - 6, kWidth, bottom - top + 12).intersected(picture); };
    const QRect question = LabelBoxOf("QuestLab").Box, first = LabelBoxOf("lAns1").Box;
    const QRect second = LabelBoxOf("lAns2").Box, third = LabelBoxOf("lAns3").Box;
    return {rows(question.top(), first.bottom()), rows(second.top(), second.bottom()),
            rows(third.top(), third.bottom())};
}

// The light plate in the bottom-right corner under the question counter (dark red text ending at
// x 394, y 280..298). Everything under the counter stays light; only the plate's rims, which lie
// at least 10 pixels away, carry darker lines.
void DrawPlate(QImage& img, PlateStyle style, const QColor& face, const QColor& edge)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plate(274, 266, 150, 60); // runs off the picture on the right and at the bottom

    // A soft shadow under the plate lifts it off the scene.
    for (int i = 6; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawRoundedRect(plate.adjusted(-i, -i, 0, 0).translated(-1, 1), 6 + i, 6 + i);
    }

    QPainterPath shape;
    shape.addRoundedRect(plate, 6, 6);
    if (style == PlateStyle::Ticket) {
        // A ticket stub: notches on its left edge and a perforated line.
        QPainterPath notch;
        notch.addEllipse(QPointF(plate.left(), 283), 5.5, 5.5);
        shape = shape.subtracted(notch);
    }

    QLinearGradient g(plate.topLeft(), QPointF(plate.right(), kHeight));
    g.setStops({{0.0, face}, {1.0, Mix(face, QColor(255, 255, 255), 0.4)}});
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);

    switch (style) {
    case PlateStyle::Ticket:
        p.setBrush(edge);
        for (int y = 270; y < kHeight; y += 6) {
            if (std::abs(y - 283) > 6)
                p.drawEllipse(QPointF(plate.left() + 8.5, y), 1.1, 1.1);
        }
        p.setPen(QPen(WithAlpha(edge, 170), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(plate.left() + 13, 270.5), QPointF(kWidth, 270.5));
        break;
    case PlateStyle::Panel:
        // A lit panel: its light spills a little onto the scene around it.
        p.setPen(QPen(WithAlpha(edge, 200), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(plate.adjusted(3, 3, -3, -3), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(WithAlpha(edge, 220));
        p.drawEllipse(QPointF(plate.left() + 8, 271), 1.4, 1.4);
        p.drawEllipse(QPointF(plate.left() + 8, 295), 1.4, 1.4);
        break;
    case PlateStyle::Plaque:
        p.setPen(QPen(WithAlpha(edge, 230), 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(plate.adjusted(4, 4, -4, -4), 3, 3);
        p.setPen(QPen(WithAlpha(QColor(255, 255, 255), 180), 1.0));
        p.drawLine(QPointF(plate.left() + 7, 268.5), QPointF(kWidth, 268.5));
        break;
    }
}

} // namespace

QImage FinishQuestion(QImage img, PlateStyle style, const QColor& face, const QColor& edge)
{
    Vignette(img, 0.55);
    DarkenZones(img, QuestionZones(), 11);
    DrawPlate(img, style, face, edge);
    return img;
}

QImage Blank(const QColor& fill, int ratio)
{
    QImage img(kWidth * ratio, kHeight * ratio, QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(fill);
    return img;
}

void DrawReel(QPainter& p, QPointF c, double r, const QColor& metalLight, const QColor& metalDark)
{
    Glow(p, c + QPointF(10, 12), r * 1.15, r * 1.15, QColor(0, 0, 0, 170));

    QRadialGradient film(c, r * 0.9);
    film.setStops({{0.0, QColor(90, 60, 32)}, {0.6, QColor(62, 38, 20)}, {1.0, QColor(34, 20, 10)}});
    p.setPen(Qt::NoPen);
    p.setBrush(film);
    p.drawEllipse(c, r * 0.9, r * 0.9);
    p.setBrush(Qt::NoBrush);
    for (double k = 0.24; k < 0.9; k += 0.045) {
        p.setPen(QPen(QColor(255, 200, 140, int(18 + 14 * std::sin(k * 40))), 0.8));
        p.drawEllipse(c, r * k, r * k);
    }

    QPainterPath flange;
    flange.addEllipse(c, r, r);
    QPainterPath holes;
    for (int k = 0; k < 6; ++k) {
        const double a = (k * 60 + 15) * kPi / 180.0;
        holes.addEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.56, r * 0.245, r * 0.245);
    }
    holes.addEllipse(c, r * 0.2, r * 0.2);
    flange = flange.subtracted(holes);
    QRadialGradient metal(c + QPointF(-r * 0.35, -r * 0.4), r * 1.7);
    metal.setStops({{0.0, metalLight}, {0.55, Mix(metalLight, metalDark, 0.55)}, {1.0, metalDark}});
    p.setPen(QPen(Scaled(metalDark, 0.6), 1.0));
    p.setBrush(metal);
    p.drawPath(flange);
    // Edges of the holes catch the light.
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 6; ++k) {
        const double a = (k * 60 + 15) * kPi / 180.0;
        const QPointF hc = c + QPointF(std::cos(a), std::sin(a)) * r * 0.56;
        const QRectF hr(hc.x() - r * 0.245, hc.y() - r * 0.245, r * 0.49, r * 0.49);
        p.setPen(QPen(WithAlpha(metalLight, 200), 1.6));
        p.drawArc(hr, 200 * 16, 140 * 16);
        p.setPen(QPen(WithAlpha(Scaled(metalDark, 0.5), 200), 1.6));
        p.drawArc(hr, 20 * 16, 140 * 16);
    }
    p.setPen(QPen(WithAlpha(metalLight, 220), 2.5));
    p.drawEllipse(c, r - 2.5, r - 2.5);
    p.setPen(QPen(WithAlpha(Scaled(metalDark, 0.6), 200), 1.2));
    p.drawEllipse(c, r * 0.88, r * 0.88);
    // The hub.
    QRadialGradient hub(c - QPointF(r * 0.05, r * 0.05), r * 0.2);
    hub.setStops({{0.0, QColor(200, 204, 210)}, {1.0, QColor(70, 72, 80)}});
    p.setPen(QPen(QColor(30, 30, 34), 1.0));
    p.setBrush(hub);
    p.drawEllipse(c, r * 0.15, r * 0.15);
    p.setBrush(QColor(16, 16, 18));
    p.drawRect(QRectF(c.x() - r * 0.045, c.y() - r * 0.045, r * 0.09, r * 0.09));
    // A glint on the rim.
    p.setPen(QPen(QColor(255, 255, 255, 170), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(c.x() - r + 4, c.y() - r + 4, 2 * r - 8, 2 * r - 8), 105 * 16, 50 * 16);
}
