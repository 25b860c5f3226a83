// A question picture (pic10.jpg): a premiere at night, searchlights over a lit cinema.

#include "Scenes.h"

#include "Drawing.h"

// Layers run from far to near: sky, stars, searchlights, city, cinema. Each hides part of the one
// before, so the order matters.
QImage Scenes::NightPremiere(int ratio)
{
    QImage img = Blank(QColor(0, 0, 0), ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setStops(
        {{0.0, QColor(6, 8, 28)}, {0.55, QColor(22, 16, 54)}, {0.82, QColor(84, 40, 92)}, {1.0, QColor(40, 22, 50)}});
    p.fillRect(img.rect(), sky);
    Rng rng(1010);
    for (int i = 0; i < 46; ++i) {
        // Stars fall into two strips, 118 to 144 and 174 to 200, and none between them. The first
        // draw picks the strip, the second the height within it.
        const double y = rng.Uniform() < 0.6 ? rng.Range(118, 144) : rng.Range(174, 200);
        Twinkle(p, QPointF(rng.Range(0, kWidth), y), rng.Range(1.5, 4.5), QColor(220, 220, 255));
    }

    // Searchlights sweeping the sky from behind the cinema.
    struct Beam {
        // The angle is in degrees from upright, positive leaning right. The width is half the
        // spread at the far end, so 24 makes a beam 48 across there.
        double x, angle, width;
    };
    const Beam beams[] = {{150, -30, 24}, {250, 28, 24}, {200, -8, 18}, {120, 44, 16}, {286, -46, 16}};
    // Screen mode can lighten what is beneath but not darken it, so crossing beams add up.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    for (const Beam& b : beams) {
        // Saved and restored for each beam; otherwise every move and turn would add to the one
        // before.
        p.save();
        p.translate(b.x, 244);
        p.rotate(b.angle);
        QPolygonF poly;
        poly << QPointF(-3, 0) << QPointF(3, 0) << QPointF(b.width, -360) << QPointF(-b.width, -360);
        // The gradient lies in the beam's own turned space, so it fades along the beam and not
        // straight up the picture.
        QLinearGradient g(0, 0, 0, -360);
        g.setStops(
            {{0.0, QColor(220, 230, 255, 190)}, {0.5, QColor(220, 230, 255, 90)}, {1.0, QColor(220, 230, 255, 0)}});
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(poly);
        p.restore();
    }
    // Without the return to normal mode, the dark buildings would barely show against the sky.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The city around the cinema, with lit windows.
    for (int i = 0; i < 12; ++i) {
        // Six blocks stand on each side. The innermost, at 76 and 302, can reach behind the
        // cinema, which is painted later and covers the overlap.
        const double x = i < 6 ? i * 16 - 4 : 302 + (i - 6) * 17;
        const double top = rng.Range(174, 236);
        const double w = rng.Range(14, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 14, 38));
        p.drawRect(QRectF(x, top, w, kHeight - top));
        for (double wy = top + 5; wy < kHeight; wy += 7)
            for (double wx = x + 3; wx < x + w - 3; wx += 5)
                if (rng.Uniform() < 0.35) {
                    // Only lit windows take this second draw, so the limit of 0.35 also changes
                    // the random values that follow.
                    p.setBrush(QColor(255, 210, 120, int(rng.Range(120, 230))));
                    p.drawRect(QRectF(wx, wy, 2, 3));
                }
    }
    // The cinema: a stepped facade with a lit tower in its middle.
    QLinearGradient facade(0, 238, 0, kHeight);
    facade.setStops({{0.0, QColor(78, 52, 86)}, {1.0, QColor(34, 22, 40)}});
    p.setBrush(facade);
    QPolygonF building;
    // The outline mirrors about x = 200, with shoulders at 248 and the main roof at 238.
    building << QPointF(92, kHeight) << QPointF(92, 248) << QPointF(116, 248) << QPointF(116, 238) << QPointF(284, 238)
             << QPointF(284, 248) << QPointF(308, 248) << QPointF(308, kHeight);
    p.drawPolygon(building);
    p.setPen(QPen(QColor(230, 180, 90), 1.2));
    p.drawLine(QPointF(116, 238.5), QPointF(284, 238.5));
    p.setPen(Qt::NoPen);
    // Bright in the middle and dark at both sides, which makes the flat tower look rounded.
    QLinearGradient tower(184, 0, 216, 0);
    tower.setStops({{0.0, QColor(120, 20, 40)}, {0.5, QColor(226, 64, 74)}, {1.0, QColor(110, 16, 36)}});
    p.setBrush(tower);
    p.drawRect(QRectF(184, 176, 32, 64));
    p.setBrush(QColor(230, 180, 90));
    p.drawRect(QRectF(182, 174, 36, 3));
    for (double y = 182; y < 238; y += 7) {
        Bulb(p, QPointF(190, y), 1.7, QColor(255, 220, 140));
        Bulb(p, QPointF(210, y), 1.7, QColor(255, 220, 140));
    }
    Light(p, QPointF(200, 186), 40, 26, QColor(255, 120, 120, 90));
    // Lit windows in a row, the entrance and the lights along its canopy.
    for (double x = 126; x < 276; x += 18) {
        // Tests the window's centre, x + 5, and leaves out those at 185 and 203, which would crowd
        // the foot of the tower.
        if (std::abs(x + 5 - 200) < 20)
            continue;
        p.setBrush(QColor(255, 204, 124));
        p.drawRoundedRect(QRectF(x, 244, 10, 13), 4, 4);
    }
    Light(p, QPointF(200, 300), 120, 44, QColor(255, 190, 110, 210));
    QLinearGradient entry(0, 270, 0, kHeight);
    entry.setStops({{0.0, QColor(255, 236, 180)}, {1.0, QColor(255, 170, 80)}});
    p.setBrush(entry);
    p.drawRect(QRectF(164, 272, 72, 28));
    p.setBrush(QColor(70, 30, 30));
    // Bars at 180, 198, 216 and 234 split the doorway into four panes of 16, with the last bar
    // closing its right side.
    for (double x = 180; x < 236; x += 18)
        p.drawRect(QRectF(x, 272, 2, 28));
    p.setBrush(QColor(160, 22, 40));
    p.drawRect(QRectF(150, 262, 100, 9));
    for (double x = 154; x < 250; x += 8)
        Bulb(p, QPointF(x, 266.5), 1.5, QColor(255, 220, 150));
    p.end();
    return FinishQuestion(img, PlateStyle::Panel, QColor(246, 238, 255), QColor(130, 100, 180));
}
