// A question picture (pic11.jpg): a gold star trophy on a marble pedestal.

#include "Scenes.h"

#include "Drawing.h"

// One centre point places the backdrop's glow, the rays, the star and one sparkle. The pedestal
// and stem use fixed numbers, so moving the centre would part them from the star.
QImage Scenes::StarTrophy(int ratio)
{
    QImage img = Blank(QColor(0, 0, 0), ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(200, 187);
    QRadialGradient bg(c, 260);
    bg.setStops({{0.0, QColor(120, 76, 20)}, {0.45, QColor(44, 26, 8)}, {1.0, QColor(6, 4, 2)}});
    p.fillRect(img.rect(), bg);
    // Rays behind the star.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    for (int k = 0; k < 18; ++k) {
        // Rays start every 20 degrees and are 9 wide: 3 to 12, then 23 to 32, and so on round the
        // circle.
        const double a0 = (k * 20.0 + 3) * kPi / 180.0, a1 = (k * 20.0 + 12.0) * kPi / 180.0;
        QPolygonF ray;
        ray << c << c + QPointF(std::cos(a0), std::sin(a0)) * 320 << c + QPointF(std::cos(a1), std::sin(a1)) * 320;
        // The light is gone at 300, before the rays end at 320, so their cut ends do not show.
        QRadialGradient g(c, 300);
        g.setStops({{0.0, QColor(255, 210, 120, 80)}, {1.0, QColor(255, 210, 120, 0)}});
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(ray);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The pedestal: a black marble block with a gold band, and a gold stem up to the star.
    Glow(p, QPointF(200, 300), 110, 10, QColor(0, 0, 0, 200));
    QLinearGradient marble(0, 272, 0, kHeight);
    marble.setStops({{0.0, QColor(86, 80, 88)}, {0.12, QColor(36, 34, 38)}, {1.0, QColor(14, 14, 16)}});
    p.setPen(QPen(QColor(6, 6, 8), 1.0));
    p.setBrush(marble);
    p.drawRect(QRectF(146, 272, 108, 32));
    // Band, stem and knob share this brush, which runs across the full block. The narrow stem sits
    // around its brightest part.
    QLinearGradient gold(146, 0, 254, 0);
    gold.setStops({{0.0, QColor(150, 100, 30)}, {0.4, QColor(255, 230, 150)}, {1.0, QColor(140, 90, 24)}});
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawRect(QRectF(146, 282, 108, 6));
    QPolygonF stem;
    // The stem's top, at 222, lies above the star's lowest notch at 227, so the star painted later
    // hides the joint.
    stem << QPointF(186, 272) << QPointF(214, 272) << QPointF(205, 222) << QPointF(195, 222);
    p.drawPolygon(stem);
    p.drawEllipse(QPointF(200, 256), 9, 4);

    // The star, each arm bevelled into two faces lit from the upper left.
    const double outer = 100, inner = 40;
    QPointF tips[5], valleys[5];
    double tipAngle[5];
    for (int k = 0; k < 5; ++k) {
        // Starts at the top, since -90 degrees points up when y grows downwards, and goes
        // clockwise. Each valley lies 36 degrees after its tip, halfway to the next.
        tipAngle[k] = (-90 + k * 72) * kPi / 180.0;
        const double b = tipAngle[k] + 36 * kPi / 180.0;
        tips[k] = c + QPointF(std::cos(tipAngle[k]), std::sin(tipAngle[k])) * outer;
        valleys[k] = c + QPointF(std::cos(b), std::sin(b)) * inner;
    }
    QPolygonF outline;
    for (int k = 0; k < 5; ++k)
        outline << tips[k] << valleys[k];
    p.setBrush(QColor(0, 0, 0, 130));
    // Shifted right and down, away from the light, and painted before the star.
    p.drawPolygon(outline.translated(6, 7));
    const double lightAngle = -125 * kPi / 180.0;
    for (int k = 0; k < 5; ++k) {
        for (int side : {-1, 1}) {
            // The valley before tip k has index k - 1; adding 4 and taking the remainder gives
            // that without going negative, so tip 0 uses valley 4.
            const QPointF valley = side < 0 ? valleys[(k + 4) % 5] : valleys[k];
            // Each face is taken to look 45 degrees to its side of the arm. On the top arm the
            // left face is 10 degrees from the light and gets about 0.99, the right one is 80 away
            // and gets about 0.59.
            const double faceAngle = tipAngle[k] + side * 0.5 * kPi / 2.0;
            const double lit = 0.5 + 0.5 * std::cos(faceAngle - lightAngle);
            QLinearGradient g(c, tips[k]);
            g.setStops({{0.0, Mix(QColor(230, 160, 40), QColor(255, 252, 220), lit)},
                        {1.0, Mix(QColor(130, 76, 14), QColor(255, 214, 110), lit)}});
            QPolygonF face;
            face << c << valley << tips[k];
            p.setBrush(g);
            p.drawPolygon(face);
        }
    }
    p.setPen(QPen(QColor(255, 240, 180, 200), 1.2));
    p.setBrush(Qt::NoBrush);
    // Traced once more in pale gold, over the outer edges of the faces.
    p.drawPolygon(outline);
    // Sparkles about it.
    Rng rng(1111);
    // Placed relative to the tips, so these sparkles follow the star if its size changes.
    Twinkle(p, tips[4] + QPointF(10, 6), 18, QColor(255, 240, 200));
    Twinkle(p, c + QPointF(-24, 4), 14, QColor(255, 250, 220));
    Twinkle(p, tips[2] + QPointF(-8, -8), 12, QColor(255, 240, 200));
    for (int i = 0; i < 16; ++i) {
        const double u = rng.Uniform();
        // One draw chooses among three strips, with limits at 0.4 and 0.7, and a second sets the
        // height in it.
        const double yy = u < 0.4 ? rng.Range(118, 144) : (u < 0.7 ? rng.Range(174, 200) : rng.Range(232, 262));
        Twinkle(p, QPointF(rng.Range(20, 380), yy), rng.Range(3, 9), QColor(255, 220, 150));
    }
    p.end();
    return FinishQuestion(img, PlateStyle::Plaque, QColor(252, 238, 196), QColor(180, 130, 40));
}
