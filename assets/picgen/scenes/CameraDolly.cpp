// A question picture (pic05.jpg): a film camera on a dolly, on its track in a studio.

#include "Scenes.h"

#include "Drawing.h"

QImage Scenes::CameraDolly(int ratio)
{
    QImage img = Blank(QColor(0, 0, 0), ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, kHeight);
    bg.setStops({{0.0, QColor(26, 56, 62)}, {0.8, QColor(16, 34, 38)}, {1.0, QColor(8, 16, 18)}});
    p.fillRect(img.rect(), bg);
    // Studio lights: a soft box at the upper right and a low fill light on the left.
    Light(p, QPointF(350, 131), 180, 90, QColor(150, 210, 214, 170));
    Light(p, QPointF(30, 250), 130, 70, QColor(90, 150, 160, 120));
    {
        const QRectF box(318, 117, 90, 28);
        p.setPen(QPen(QColor(20, 26, 28), 3.0));
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setStops({{0.0, QColor(250, 255, 255)}, {1.0, QColor(190, 226, 230)}});
        p.setBrush(g);
        p.drawRect(box);
        p.setPen(QPen(QColor(120, 150, 156, 160), 1.0));
        for (double x = box.left() + 15; x < box.right(); x += 15)
            p.drawLine(QPointF(x, box.top() + 2), QPointF(x, box.bottom() - 2));
    }
    // The studio floor.
    QLinearGradient floor(0, 262, 0, kHeight);
    floor.setStops({{0.0, QColor(34, 54, 58)}, {1.0, QColor(14, 22, 24)}});
    p.fillRect(QRectF(0, 262, kWidth, kHeight - 262), floor);

    // Track: sleepers, then two steel rails.
    auto rail = [](double x, double y0, double y1) { return y0 + (y1 - y0) * (x + 10) / (kWidth + 20); };
    p.setPen(Qt::NoPen);
    for (double x = -24; x < kWidth + 24; x += 30) {
        QPolygonF s;
        s << QPointF(x, rail(x, 276, 268)) << QPointF(x + 14, rail(x + 14, 276, 268))
          << QPointF(x + 16, rail(x + 16, 300, 291)) << QPointF(x + 2, rail(x + 2, 300, 291));
        p.setBrush(QColor(70, 50, 34));
        p.drawPolygon(s);
    }
    for (auto [y0, y1] : {std::pair{279.0, 271.0}, std::pair{296.0, 287.0}}) {
        p.setPen(QPen(QColor(20, 24, 26), 4.0));
        p.drawLine(QPointF(-10, y0 + 1.5), QPointF(kWidth + 10, y1 + 1.5));
        p.setPen(QPen(QColor(206, 216, 220), 2.2));
        p.drawLine(QPointF(-10, y0), QPointF(kWidth + 10, y1));
    }

    auto wheel = [&](QPointF c, double r) {
        p.setPen(QPen(QColor(8, 8, 10), 1.0));
        p.setBrush(QColor(30, 30, 34));
        p.drawEllipse(c, r, r);
        QRadialGradient hub(c - QPointF(1, 1), r * 0.55);
        hub.setStops({{0.0, QColor(230, 234, 238)}, {1.0, QColor(90, 94, 100)}});
        p.setBrush(hub);
        p.drawEllipse(c, r * 0.5, r * 0.5);
    };
    auto metal = [](double y0, double y1, QColor top, QColor bottom) {
        QLinearGradient g(0, y0, 0, y1);
        g.setStops({{0.0, Mix(top, QColor(255, 255, 255), 0.35)}, {0.2, top}, {1.0, bottom}});
        return g;
    };
    // Rear wheels, the dolly's deck, front wheels.
    wheel(QPointF(136, rail(136, 279, 271) - 8), 8);
    wheel(QPointF(262, rail(262, 279, 271) - 8), 8);
    p.setPen(QPen(QColor(14, 14, 16), 1.0));
    p.setBrush(metal(246, 266, QColor(120, 128, 136), QColor(36, 38, 44)));
    p.drawRoundedRect(QRectF(104, 246, 184, 20), 3, 3);
    p.setPen(QPen(QColor(230, 190, 60), 2.0));
    p.drawLine(QPointF(108, 262), QPointF(284, 262));
    wheel(QPointF(124, rail(124, 296, 287) - 9), 10);
    wheel(QPointF(272, rail(272, 296, 287) - 9), 10);

    // Push handle, rising at the back of the dolly.
    p.setPen(QPen(QColor(20, 22, 24), 6.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(282, 250), QPointF(328, 180));
    p.setPen(QPen(QColor(190, 200, 206), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(281, 249), QPointF(327, 179));
    p.setPen(QPen(QColor(30, 30, 30), 7.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(322, 180), QPointF(350, 180));
    p.setPen(QPen(QColor(110, 110, 110), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(324, 178), QPointF(348, 178));

    // The column and the head.
    QLinearGradient column(184, 0, 208, 0);
    column.setStops({{0.0, QColor(50, 52, 56)}, {0.4, QColor(200, 206, 212)}, {1.0, QColor(40, 42, 46)}});
    p.setPen(Qt::NoPen);
    p.setBrush(column);
    p.drawRect(QRectF(184, 206, 24, 42));
    p.setBrush(QColor(60, 62, 66));
    p.drawRoundedRect(QRectF(166, 200, 60, 10), 2, 2);

    // The camera: two film reels in the magazine on top, the body, the lens and the matte box.
    DrawReel(p, QPointF(164, 124), 27, QColor(226, 232, 236), QColor(70, 76, 86));
    DrawReel(p, QPointF(230, 122), 25, QColor(226, 232, 236), QColor(70, 76, 86));
    p.setPen(QPen(QColor(10, 10, 12), 1.2));
    p.setBrush(metal(168, 206, QColor(120, 128, 142), QColor(30, 32, 38)));
    p.drawRoundedRect(QRectF(120, 148, 150, 56), 6, 6);
    p.setPen(QPen(QColor(170, 182, 190, 170), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(176, 174, 60, 22), 3, 3);
    p.drawLine(QPointF(130, 186), QPointF(166, 186));
    p.setPen(Qt::NoPen);
    for (double x : {140.0, 154.0}) {
        QRadialGradient knob(QPointF(x - 1, 176), 5);
        knob.setStops({{0.0, QColor(240, 240, 244)}, {1.0, QColor(80, 84, 90)}});
        p.setBrush(knob);
        p.drawEllipse(QPointF(x, 177), 4, 4);
    }
    // The eyepiece at the back, and a small red light that says it is rolling.
    p.setPen(QPen(QColor(10, 10, 12), 1.0));
    p.setBrush(metal(176, 190, QColor(90, 96, 104), QColor(30, 30, 34)));
    p.drawRoundedRect(QRectF(268, 176, 30, 14), 4, 4);
    p.setBrush(QColor(16, 16, 18));
    p.drawEllipse(QPointF(300, 183), 5, 8);
    Bulb(p, QPointF(254, 184), 2.4, QColor(255, 40, 30));
    // Lens barrel with focus rings.
    p.setPen(Qt::NoPen);
    p.setBrush(metal(162, 200, QColor(150, 156, 166), QColor(18, 18, 22)));
    p.drawRect(QRectF(74, 162, 48, 38));
    p.setPen(QPen(QColor(10, 10, 12), 1.0));
    for (double x = 80; x < 120; x += 5)
        p.drawLine(QPointF(x, 163), QPointF(x, 199));
    // Matte box in front of the lens, its glass reflecting the soft light.
    QPolygonF matte;
    matte << QPointF(74, 166) << QPointF(44, 154) << QPointF(44, 208) << QPointF(74, 196);
    p.setBrush(metal(154, 208, QColor(60, 64, 72), QColor(16, 16, 20)));
    p.drawPolygon(matte);
    QLinearGradient glass(0, 166, 0, 196);
    glass.setStops({{0.0, QColor(140, 120, 230)}, {0.5, QColor(50, 180, 210)}, {1.0, QColor(20, 30, 60)}});
    p.setBrush(glass);
    p.drawEllipse(QPointF(72, 181), 4, 15);
    Light(p, QPointF(68, 176), 12, 8, QColor(210, 240, 255, 200));
    // The soft box's light along the camera's top edge.
    Light(p, QPointF(230, 150), 90, 14, QColor(170, 230, 240, 90));
    p.end();
    return FinishQuestion(img, PlateStyle::Panel, QColor(238, 250, 248), QColor(80, 150, 150));
}
