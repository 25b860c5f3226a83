// A question picture (pic08.jpg): a red carpet between gold posts, camera flashes on both sides.

#include "Scenes.h"

#include "Drawing.h"

// The carpet and posts share one perspective, set by a far and a near line; the doorway is placed
// by fixed numbers to meet the far line at 134.
QImage Scenes::RedCarpet(int ratio)
{
    QImage img = Blank(QColor(0, 0, 0), ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, kHeight);
    bg.setStops({{0.0, QColor(10, 12, 30)}, {1.0, QColor(20, 16, 30)}});
    p.fillRect(img.rect(), bg);
    // The entrance at the far end of the carpet, glowing.
    Light(p, QPointF(200, 124), 160, 70, QColor(255, 190, 110, 170));
    QLinearGradient door(0, 100, 0, 134);
    door.setStops({{0.0, QColor(255, 236, 190)}, {1.0, QColor(255, 190, 110)}});
    p.setPen(Qt::NoPen);
    p.setBrush(door);
    p.drawRect(QRectF(176, 96, 48, 38));
    p.setBrush(QColor(60, 40, 30));
    p.drawRect(QRectF(170, 96, 6, 38));
    p.drawRect(QRectF(224, 96, 6, 38));
    p.drawRect(QRectF(199, 96, 2, 38));

    // The carpet, widening towards us.
    const double farY = 134, nearY = kHeight;
    // Gives the carpet's border at height y, with side -1 for left and 1 for right. The half width
    // grows evenly from 26 at the far line to 146 at the near one, so the left border runs from
    // 174 to 54.
    auto edge = [&](double y, int side) {
        const double t = (y - farY) / (nearY - farY);
        return 200 + side * (26 + 120 * t);
    };
    QPolygonF carpet;
    carpet << QPointF(edge(farY, -1), farY) << QPointF(edge(farY, 1), farY) << QPointF(edge(nearY, 1), nearY)
           << QPointF(edge(nearY, -1), nearY);
    QLinearGradient red(0, farY, 0, nearY);
    red.setStops({{0.0, QColor(120, 12, 24)}, {0.5, QColor(196, 24, 38)}, {1.0, QColor(150, 14, 28)}});
    p.setBrush(red);
    p.drawPolygon(carpet);
    p.setPen(QPen(QColor(240, 190, 90), 1.6));
    // The gold trim is inset by 2 at the far end and 8 at the near one, in keeping with the
    // perspective.
    p.drawLine(QPointF(edge(farY, -1) + 2, farY), QPointF(edge(nearY, -1) + 8, nearY));
    p.drawLine(QPointF(edge(farY, 1) - 2, farY), QPointF(edge(nearY, 1) - 8, nearY));
    Light(p, QPointF(200, 140), 40, 14, QColor(255, 180, 120, 120));

    // Gold posts with velvet ropes along both sides, from the far end to the near one.
    const double depths[] = {0.06, 0.2, 0.38, 0.6, 0.86};
    // Depths are listed from far to near, so a nearer post is painted over the rope that reaches
    // it.
    for (int side : {-1, 1}) {
        QPointF prevTop;
        // Zero means there is no post yet to hang a rope from. It is set afresh for each side, so
        // no rope crosses the carpet, and five posts get four ropes.
        double prevScale = 0;
        for (double t : depths) {
            const double y = farY + (nearY - farY) * t;
            const double x = edge(y, side) + side * (10 + 24 * t);
            // The scale sizes post and rope together. The farthest post, at 0.06, has 0.313 and is
            // about 18 high; the nearest, at 0.86, has 1.153 and is about 67 high.
            const double s = 0.25 + 1.05 * t;
            const double h = 58 * s, w = 6 * s;
            const QPointF top(x, y - h);
            if (prevScale > 0) {
                QPainterPath rope;
                rope.moveTo(prevTop + QPointF(0, 3 * prevScale));
                // The control point hangs 20 scaled units below the midpoint of the post tops. The
                // curve goes only halfway towards it, so the rope sags by less than 10.
                rope.quadTo((prevTop.x() + top.x()) / 2, (prevTop.y() + top.y()) / 2 + 20 * s, top.x(),
                            top.y() + 3 * s);
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(QColor(90, 6, 16), 4.5 * s, Qt::SolidLine, Qt::RoundCap));
                p.drawPath(rope);
                // The same path again, thinner, lighter and slightly higher, reads as light on the
                // rope.
                p.setPen(QPen(QColor(220, 60, 70), 1.5 * s, Qt::SolidLine, Qt::RoundCap));
                p.drawPath(rope.translated(0, -1.2 * s));
            }
            // The gradient is twice as wide as the post, so that the wider knob and foot also get
            // shading across them.
            QLinearGradient gold(x - w, 0, x + w, 0);
            gold.setStops({{0.0, QColor(120, 80, 20)}, {0.45, QColor(255, 230, 140)}, {1.0, QColor(110, 70, 16)}});
            p.setPen(Qt::NoPen);
            p.setBrush(gold);
            p.drawRect(QRectF(x - w / 2, y - h, w, h));
            p.drawEllipse(QPointF(x, y - 1.5 * s), w * 1.6, w * 0.5);
            p.drawEllipse(QPointF(x, y - h), w * 0.9, w * 0.9);
            prevTop = top;
            prevScale = s;
        }
    }
    // Camera flashes from the crowd on both sides.
    Rng rng(808);
    // Flashes alternate between left and right, seven each, and stay out of the middle from 120 to
    // 280.
    for (int i = 0; i < 14; ++i) {
        const bool left = i % 2 == 0;
        const double x = left ? rng.Range(0, 120) : rng.Range(280, kWidth);
        const double yy = rng.Uniform() < 0.5 ? rng.Range(118, 144) : rng.Range(174, 200);
        Twinkle(p, QPointF(x, yy), rng.Range(7, 16), QColor(220, 230, 255));
    }
    for (int i = 0; i < 20; ++i)
        Bokeh(p, QPointF(rng.Range(0, kWidth), rng.Range(110, 300)), rng.Range(4, 10),
              QColor(255, 200, 160, int(rng.Range(20, 50))));
    // The painter is finished before the image goes on to its last step.
    p.end();
    return FinishQuestion(img, PlateStyle::Plaque, QColor(252, 236, 186), QColor(170, 120, 40));
}
