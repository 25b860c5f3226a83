// The background behind the start and result screens (fon.jpg): a theatre curtain with swags,
// a gold braid under the result line, a rope tie-back and footlights.

#include "Scenes.h"

#include "Drawing.h"

namespace {

// Left edge of the gathered right-hand curtain, pulled in where the rope ties it.
double CurtainEdge(double y)
{
    return 259.0 + 52.0 * std::exp(-std::pow((y - 232.0) / 50.0, 2));
}

} // namespace

QImage Scenes::Curtain(int ratio)
{
    QImage img = Blank(QColor(0, 0, 0), ratio);
    const QColor shadow(22, 2, 6), body(138, 14, 26), sheen(232, 70, 82);

    // Pleats of the pelmet behind the swags, and the gathered curtain on the right.
    ForPixels(img, [&](double x, double y, QRgb& px) {
        if (y < 112) {
            const double phase = x / 23.0 + 0.15 * std::sin(y / 17.0);
            px = Velvet(phase, 0.55 + 0.25 * y / 112.0, shadow, body, sheen).rgb();
            return;
        }
        const double left = CurtainEdge(y);
        if (x < left && y >= 140 && y < 282) {
            // A backdrop deep in the dark: only a trace of its folds, no channel above 11.
            px = Velvet(x / 31.0, 0.055, QColor(20, 4, 14), QColor(150, 40, 90), QColor(200, 90, 140)).rgb();
            return;
        }
        if (x >= left) {
            const double u = (x - left) / (kWidth - left);
            const double phase = u * 5.2 + 0.1;
            // Stage light from the left lights the inner edge of the curtain most.
            const double lit = 0.55 + 0.45 * std::exp(-u * 2.2) + 0.12 * std::exp(-std::pow((y - 232) / 30.0, 2));
            QColor c = Velvet(phase, lit, shadow, body, sheen);
            if (x - left < 3)
                c = Scaled(c, 0.55 + 0.15 * (x - left));
            px = c.rgb();
        }
    });

    // Three swags hang over the pelmet; their folds follow the curve of their hem.
    ForPixels(img, QRect(0, 0, kWidth, 112), [&](double x, double y, QRgb& px) {
        const double width = kWidth / 3.0;
        const int k = std::min(2, int(x / width));
        const double u = (x - (k + 0.5) * width) / (width / 2.0);
        const double hem = 26.0 + 70.0 * (1.0 - u * u);
        if (y > hem)
            return;
        const double phase = (hem - y) / 11.0 * (0.75 + 0.25 * (1.0 - u * u));
        const double lit = 0.7 + 0.35 * (y / hem) * (1.0 - 0.5 * u * u);
        px = Velvet(phase + 0.5, lit, shadow, body, sheen).rgb();
    });

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Gold fringe along each swag's hem, with a tassel where two swags meet.
    for (int k = 0; k < 3; ++k) {
        const double width = kWidth / 3.0;
        QPainterPath hem;
        for (int i = 0; i <= 60; ++i) {
            const double u = -1.0 + i / 30.0;
            const QPointF pt((k + 0.5) * width + u * width / 2.0, 26.0 + 70.0 * (1.0 - u * u));
            if (i == 0)
                hem.moveTo(pt);
            else
                hem.lineTo(pt);
        }
        p.setPen(QPen(QColor(0, 0, 0, 90), 5.0));
        p.drawPath(hem.translated(0, 3));
        p.setPen(QPen(QColor(150, 100, 30), 3.6));
        p.drawPath(hem);
        p.setPen(QPen(QColor(246, 206, 110), 1.4));
        p.drawPath(hem.translated(0, -0.6));
        p.setPen(QPen(QColor(214, 160, 60), 1.0));
        for (int i = 1; i < 60; i += 2) {
            const QPointF a = hem.pointAtPercent(i / 60.0);
            if (a.y() < 104)
                p.drawLine(a, a + QPointF(0, 5 + 1.5 * std::sin(i * 1.7)));
        }
    }
    for (double x : {kWidth / 3.0, 2.0 * kWidth / 3.0}) {
        QLinearGradient gold(x - 6, 0, x + 6, 0);
        gold.setStops({{0.0, QColor(140, 90, 25)}, {0.5, QColor(250, 215, 120)}, {1.0, QColor(120, 75, 20)}});
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        p.drawEllipse(QPointF(x, 30), 7, 7);
        QPainterPath tassel;
        tassel.moveTo(x - 2.5, 36);
        tassel.lineTo(x + 2.5, 36);
        tassel.lineTo(x + 7, 76);
        tassel.quadTo(x, 80, x - 7, 76);
        tassel.closeSubpath();
        p.drawPath(tassel);
        p.setPen(QPen(QColor(120, 75, 20, 160), 0.8));
        for (int i = -3; i <= 3; ++i)
            p.drawLine(QPointF(x + i * 0.7, 44), QPointF(x + i * 1.8, 77));
    }

    // The gold braid across the whole stage: under the result line it must stay light.
    QLinearGradient braid(0, 112, 0, 137);
    braid.setStops({{0.0, QColor(252, 236, 176)}, {0.45, QColor(255, 244, 200)}, {1.0, QColor(246, 220, 150)}});
    p.fillRect(QRectF(0, 112, kWidth, 25), braid);
    p.setPen(QPen(QColor(236, 206, 130), 1.2));
    for (double x = -30; x < kWidth + 30; x += 9)
        p.drawLine(QPointF(x, 114.5), QPointF(x + 7, 134.5));
    p.setPen(QPen(QColor(255, 250, 225), 1.0));
    for (double x = -28; x < kWidth + 30; x += 9)
        p.drawLine(QPointF(x, 114.5), QPointF(x + 7, 134.5));
    p.fillRect(QRectF(0, 112, kWidth, 1.5), QColor(200, 150, 60));
    p.fillRect(QRectF(0, 136, kWidth, 1.5), QColor(170, 120, 40));

    // The rope that ties the curtain back, and its tassel.
    QPainterPath rope;
    rope.moveTo(CurtainEdge(224) - 4, 224);
    rope.cubicTo(330, 246, 370, 238, kWidth + 4, 226);
    p.setPen(QPen(QColor(60, 30, 5, 140), 9.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(rope.translated(0, 3));
    p.setPen(QPen(QColor(176, 124, 40), 7.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(rope);
    p.setPen(QPen(QColor(250, 220, 130), 1.6));
    for (int i = 0; i < 40; ++i) {
        const QPointF a = rope.pointAtPercent(i / 40.0);
        p.drawLine(a + QPointF(-2, -2.5), a + QPointF(1.5, 2.5));
    }
    {
        const QPointF top = rope.pointAtPercent(0.18);
        QLinearGradient gold(top.x() - 8, 0, top.x() + 8, 0);
        gold.setStops({{0.0, QColor(130, 80, 20)}, {0.45, QColor(250, 214, 120)}, {1.0, QColor(110, 65, 15)}});
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        p.drawEllipse(top + QPointF(0, 7), 5.5, 6);
        QPainterPath tassel;
        tassel.moveTo(top.x() - 3, top.y() + 12);
        tassel.lineTo(top.x() + 3, top.y() + 12);
        tassel.lineTo(top.x() + 9, top.y() + 48);
        tassel.quadTo(top.x(), top.y() + 53, top.x() - 9, top.y() + 48);
        tassel.closeSubpath();
        p.drawPath(tassel);
        p.setPen(QPen(QColor(110, 65, 15, 170), 0.8));
        for (int i = -4; i <= 4; ++i)
            p.drawLine(QPointF(top.x() + i * 0.8, top.y() + 20), QPointF(top.x() + i * 2.0, top.y() + 50));
    }

    // The stage floor and its footlights, below the last line of text.
    QLinearGradient floor(0, 282, 0, kHeight);
    floor.setStops({{0.0, QColor(30, 16, 9)}, {1.0, QColor(58, 32, 16)}});
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 282, kWidth, 18), floor);
    p.setPen(QPen(QColor(12, 6, 3), 1.0));
    p.drawLine(QPointF(0, 282.5), QPointF(kWidth, 282.5));
    for (double x : {40.0, 110.0, 180.0, 250.0, 330.0}) {
        Light(p, QPointF(x, 300), 34, 13, QColor(255, 190, 110, 170));
        p.setPen(Qt::NoPen);
        QLinearGradient lamp(0, 293, 0, 300);
        lamp.setStops({{0.0, QColor(255, 236, 190)}, {1.0, QColor(220, 150, 70)}});
        p.setBrush(lamp);
        p.drawChord(QRectF(x - 9, 293, 18, 14), 0, 180 * 16);
    }
    p.end();
    return img;
}
