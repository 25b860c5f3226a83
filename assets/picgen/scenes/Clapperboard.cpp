// A question picture (pic01.jpg): a clapperboard on a wooden table under a studio lamp.

#include "Scenes.h"

#include "Drawing.h"

// Layers the picture from back to front: a warm backdrop with blurred lights, the table, the
// board, then a lamp glow over everything. The board is drawn in its own shifted and tilted
// coordinates, with the raised stick in a second frame nested inside them. One generator with a
// constant seed feeds the lights, the wood grain and the chalk dust in turn, so an added or
// removed draw changes the random details after it.
QImage Scenes::Clapperboard(int ratio)
{
    QImage img = Blank(QColor(0, 0, 0), ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QRadialGradient bg(QPointF(215, 200), 300);
    bg.setStops({{0.0, QColor(168, 98, 44)}, {0.4, QColor(84, 44, 22)}, {1.0, QColor(14, 8, 6)}});
    p.fillRect(img.rect(), bg);

    Rng rng(101);
    for (int i = 0; i < 26; ++i) {
        const QPointF c(rng.Range(0, kWidth), rng.Range(112, 260));
        Bokeh(p, c, rng.Range(5, 15), QColor(255, int(rng.Range(150, 210)), 90, int(rng.Range(40, 90))));
    }

    // A dark wooden table top.
    QLinearGradient table(0, 266, 0, kHeight);
    table.setStops({{0.0, QColor(96, 58, 30)}, {1.0, QColor(44, 24, 12)}});
    p.fillRect(QRectF(0, 266, kWidth, 34), table);
    p.setPen(QPen(QColor(60, 34, 16, 120), 1.0));
    for (int i = 0; i < 9; ++i) {
        // The grain lines start 3.4 apart, from 272 to 299.2 before the jitter; the second random
        // offset tilts each one slightly.
        const double y = 272 + i * 3.4 + rng.Range(-1, 1);
        p.drawLine(QPointF(0, y), QPointF(kWidth, y + rng.Range(-2, 2)));
    }
    p.fillRect(QRectF(0, 265, kWidth, 1.5), QColor(140, 90, 50));
    Glow(p, QPointF(212, 291), 125, 9, QColor(0, 0, 0, 200));

    p.save();
    // From here to the matching restore the origin is the board's pivot, so body runs from -104 to
    // 104 across and -46 to 50 down.
    p.translate(208, 244);
    p.rotate(-3);
    // The slate.
    const QRectF body(-104, -46, 208, 96);
    QLinearGradient slate(body.topLeft(), body.bottomRight());
    slate.setStops({{0.0, QColor(58, 60, 66)}, {1.0, QColor(26, 27, 31)}});
    p.setPen(QPen(QColor(14, 14, 16), 1.5));
    p.setBrush(slate);
    p.drawRoundedRect(body, 4, 4);
    p.setPen(QPen(QColor(228, 226, 214), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(7, 7, -7, -7), 2, 2);
    // Rules at -14, 10 and 30 split the inner frame into four rows; the uprights below cut the
    // third into three cells and the last into two.
    p.drawLine(QPointF(body.left() + 7, -14), QPointF(body.right() - 7, -14));
    p.drawLine(QPointF(body.left() + 7, 10), QPointF(body.right() - 7, 10));
    p.drawLine(QPointF(body.left() + 7, 30), QPointF(body.right() - 7, 30));
    p.drawLine(QPointF(-30, 10), QPointF(-30, 30));
    p.drawLine(QPointF(40, 10), QPointF(40, 30));
    p.drawLine(QPointF(0, 30), QPointF(0, body.bottom() - 7));
    // A touch of chalk dust on the slate.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor(220, 220, 210, int(rng.Range(10, 40))));
        p.drawEllipse(QPointF(rng.Range(-95, 95), rng.Range(-40, 44)), rng.Range(0.6, 2.2), rng.Range(0.6, 1.4));
    }
    // The lower stick and the raised upper one, hinged at the left.
    StripedBar(p, QRectF(-104, -66, 208, 19), 17, 10, QColor(240, 240, 236), QColor(20, 20, 22));
    p.save();
    // Puts the origin at the hinge so the stick turns about its left end. The 15 degrees add to
    // the board's 3, and at 208 units along the gap is about 54.
    p.translate(-102, -66);
    p.rotate(-15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(QRectF(2, 3, 208, 19), 2, 2);
    StripedBar(p, QRectF(-2, -19, 210, 19), 17, -10, QColor(240, 240, 236), QColor(20, 20, 22));
    p.restore();
    // Drawn after the inner restore, so the hinge uses the board's coordinates and covers the ends
    // of both sticks.
    QRadialGradient hinge(QPointF(-103, -67), 6);
    hinge.setStops({{0.0, QColor(240, 240, 245)}, {1.0, QColor(90, 90, 100)}});
    p.setBrush(hinge);
    p.drawEllipse(QPointF(-101, -66), 5, 5);
    p.restore();

    // Light from a studio lamp above and to the right.
    Light(p, QPointF(300, 130), 150, 90, QColor(255, 200, 130, 80));
    p.end();
    return FinishQuestion(img, PlateStyle::Ticket, QColor(253, 242, 216), QColor(190, 120, 70));
}
