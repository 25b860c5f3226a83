// A question picture (pic03.jpg): a stage in purple velvet, three spotlights and a microphone.

#include "Scenes.h"

#include "Drawing.h"

// Two passes write pixels directly, the backdrop before the painter opens and the curtains after
// it closes. The curtains therefore cover whatever boards and beams reach the sides.
QImage Scenes::Stage(int ratio)
{
    QImage img = Blank(QColor(0, 0, 0), ratio);
    // A purple backdrop of soft velvet.
    ForPixels(img, [](double x, double y, QRgb& px) {
        // The phase grows by one every 21 units across; the small sine of y makes the folds waver
        // instead of hanging dead straight.
        const double phase = x / 21.0 + 0.1 * std::sin(y / 23.0);
        const double lit = 0.22 + 0.3 * Smooth(120, 240, y);
        px = Velvet(phase, lit, QColor(10, 4, 22), QColor(58, 28, 96), QColor(120, 80, 170)).rgb();
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Wooden boards of the stage, in perspective.
    const double back = 240, vanishY = 130;
    QLinearGradient floor(0, back, 0, kHeight);
    floor.setStops({{0.0, QColor(66, 38, 22)}, {1.0, QColor(124, 74, 40)}});
    p.fillRect(QRectF(0, back, kWidth, kHeight - back), floor);
    p.setPen(QPen(QColor(40, 22, 12, 200), 1.0));
    for (int i = -14; i <= 14; ++i) {
        // Both ends of a seam lie on a line through (200, 130). The front ends are 34 apart and
        // the back ends closer by the ratio of their distances to that point.
        const double bx = 200 + i * 34;
        const double tx = 200 + (bx - 200) * (back - vanishY) / (kHeight - vanishY);
        p.drawLine(QPointF(tx, back), QPointF(bx, kHeight));
    }
    p.setPen(QPen(QColor(20, 10, 6), 2.0));
    p.drawLine(QPointF(0, back), QPointF(kWidth, back));

    // Three spotlights from above, their beams meeting the boards in pools of light.
    struct Spot {
        // The lamp's x, the centre of its pool on the boards, and the pool's half width.
        double sx, px, py, rx;
        QColor colour;
    };
    const Spot spots[] = {
        {-50, 128, 268, 40, QColor(255, 214, 160)},
        {196, 204, 262, 36, QColor(255, 244, 220)},
        {450, 282, 270, 40, QColor(200, 214, 255)},
    };
    // In screen mode the beams lighten the velvet and boards and let them show through.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    for (const Spot& s : spots) {
        QPolygonF beam;
        // The beam starts 10 wide above the picture and ends as wide as its pool.
        beam << QPointF(s.sx - 5, -20) << QPointF(s.sx + 5, -20) << QPointF(s.px + s.rx, s.py)
             << QPointF(s.px - s.rx, s.py);
        QLinearGradient g(0, 0, 0, s.py);
        g.setStops({{0.0, WithAlpha(s.colour, 150)}, {1.0, WithAlpha(s.colour, 70)}});
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(beam);
        // Two glows on one centre: a wide one for the soft rim, then a smaller one that brightens
        // the middle.
        Glow(p, QPointF(s.px, s.py), s.rx * 1.5, 22, WithAlpha(s.colour, 255));
        Glow(p, QPointF(s.px, s.py), s.rx * 0.9, 10, WithAlpha(s.colour, 200));
    }
    Rng rng(303);
    for (int i = 0; i < 70; ++i) {
        // Dust is dealt to the lamps in turn; the 3 must match the number of entries in spots.
        const Spot& s = spots[i % 3];
        const double t = rng.Range(0.3, 0.95);
        // Takes the point at fraction t down the beam and strays sideways by up to 0.8 of the
        // pool's half width times t. For the first lamp at 0.5 that is 39, give or take 16.
        const double x = s.sx + (s.px - s.sx) * t + rng.Range(-1, 1) * s.rx * t * 0.8;
        p.setBrush(QColor(255, 240, 220, int(rng.Range(40, 120))));
        p.drawEllipse(QPointF(x, s.py * t), 0.8, 0.8);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // A microphone on its stand in the middle pool.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    // The shadow lies right of the base and is painted after the pools, so it darkens their light.
    p.drawEllipse(QPointF(212, 264), 22, 4);
    p.setBrush(QColor(24, 22, 26));
    p.drawEllipse(QPointF(205, 262), 14, 3.5);
    p.setPen(QPen(QColor(30, 28, 32), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(205, 261), QPointF(205, 196));
    p.setPen(QPen(QColor(140, 136, 140), 1.0));
    p.drawLine(QPointF(204, 258), QPointF(204, 198));
    p.setPen(Qt::NoPen);
    QLinearGradient mic(197, 0, 213, 0);
    mic.setStops({{0.0, QColor(40, 40, 44)}, {0.4, QColor(190, 190, 196)}, {1.0, QColor(30, 30, 34)}});
    p.setBrush(mic);
    // The head is centred on the stand at 205 and reaches down to 198, hiding the stand's top at
    // 196.
    p.drawRoundedRect(QRectF(198.5, 176, 13, 22), 6, 6);
    p.end();

    // Red curtains framing the sides.
    ForPixels(img, [](double x, double y, QRgb& px) {
        // The edges wave by 5 around 44 units from each side. The different wavelengths and the
        // added 1 keep the curtains from mirroring each other.
        const double leftEdge = 44 + 5 * std::sin(y / 37.0);
        const double rightEdge = kWidth - 44 - 5 * std::sin(y / 41.0 + 1);
        // Negative marks a pixel outside both curtains, which is left untouched. Within them the
        // value runs from 0 at the inner edge to 1 at the picture's border.
        double u = -1;
        if (x < leftEdge)
            u = (leftEdge - x) / leftEdge;
        else if (x > rightEdge)
            u = (x - rightEdge) / (kWidth - rightEdge);
        if (u < 0)
            return;
        // Brightest at the inner edge, 0.95, falling to about 0.47 at the border.
        const double lit = 0.45 + 0.5 * std::exp(-u * 3);
        px = Velvet(u * 2.6 + 0.05, lit, QColor(20, 2, 6), QColor(150, 16, 30), QColor(236, 80, 90)).rgb();
    });
    return FinishQuestion(img, PlateStyle::Ticket, QColor(255, 238, 222), QColor(170, 80, 90));
}
