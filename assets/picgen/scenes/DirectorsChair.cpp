// A question picture (pic09.jpg): a director's chair in a film light, a megaphone beside it.

#include "Scenes.h"

#include "Drawing.h"

// Paints the set from back to front: backdrop and floor, a lamp with its beam, the chair, then the
// megaphone, and passes the image to FinishQuestion. The lamp head and megaphone have their own
// turned coordinates between save and restore, while the chair is placed directly in picture
// coordinates. Each part covers what was drawn before it, so the order of the calls decides what
// is in front.
QImage Scenes::DirectorsChair(int ratio)
{
    QImage img = Blank(QColor(0, 0, 0), ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, kHeight);
    bg.setStops({{0.0, QColor(40, 28, 20)}, {1.0, QColor(20, 14, 10)}});
    p.fillRect(img.rect(), bg);
    Light(p, QPointF(200, 220), 210, 120, QColor(255, 180, 110, 140));
    // The floor, with a pool of light under the chair.
    QLinearGradient floor(0, 258, 0, kHeight);
    floor.setStops({{0.0, QColor(36, 26, 20)}, {1.0, QColor(60, 42, 30)}});
    p.fillRect(QRectF(0, 258, kWidth, kHeight - 258), floor);
    Light(p, QPointF(200, 284), 150, 24, QColor(255, 210, 150, 200));

    // A film light on its stand at the left, turned towards the chair.
    p.setPen(QPen(QColor(20, 20, 22), 2.5));
    // The top of the stand ends inside the lamp head drawn later, which hides it; the three legs
    // spread from one point at height 262.
    p.drawLine(QPointF(40, 194), QPointF(40, 280));
    p.drawLine(QPointF(40, 262), QPointF(22, 296));
    p.drawLine(QPointF(40, 262), QPointF(58, 296));
    p.drawLine(QPointF(40, 262), QPointF(42, 298));
    p.save();
    p.translate(44, 186);
    // A positive angle turns clockwise, so the front of the lamp dips towards the chair. Its glass
    // at (14, 0) lands near (58, 189), which is where the beam starts.
    p.rotate(14);
    QLinearGradient lampG(0, -12, 0, 12);
    lampG.setStops({{0.0, QColor(80, 80, 86)}, {1.0, QColor(24, 24, 28)}});
    p.setPen(QPen(QColor(10, 10, 12), 1.0));
    p.setBrush(lampG);
    p.drawRoundedRect(QRectF(-16, -12, 30, 24), 3, 3);
    p.setBrush(QColor(255, 240, 200));
    p.drawEllipse(QPointF(14, 0), 3.5, 11);
    p.restore();
    // Screen blending can only lighten what is already there, as light would. The mode must go
    // back to SourceOver after the beam, or the dark shadow and outlines that follow would hardly
    // show.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    QPolygonF beam;
    beam << QPointF(58, 178) << QPointF(58, 196) << QPointF(280, 300) << QPointF(170, 300);
    QLinearGradient beamG(58, 186, 220, 290);
    beamG.setStops({{0.0, QColor(255, 230, 180, 110)}, {1.0, QColor(255, 230, 180, 0)}});
    p.setPen(Qt::NoPen);
    p.setBrush(beamG);
    p.drawPolygon(beam);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The chair: wooden frame, canvas back and seat.
    Glow(p, QPointF(204, 296), 80, 6, QColor(0, 0, 0, 200));
    // Strokes a bar three times: a dark outline, the wood, and a thin highlight moved left. For a
    // width of 6 these are 7.5, 6 and 1.8 wide, with a shift of 1.2. The last pen stays set on the
    // painter, so later shapes must choose their own.
    auto wood = [&](QPointF a, QPointF b, double w) {
        p.setPen(QPen(QColor(70, 40, 18), w + 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(QPen(QColor(196, 140, 76), w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(QPen(QColor(240, 200, 140, 170), w * 0.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a - QPointF(w * 0.2, 0), b - QPointF(w * 0.2, 0));
    };
    wood(QPointF(146, 252), QPointF(258, 296), 5);
    wood(QPointF(254, 252), QPointF(142, 296), 5);
    // The posts start at 160 and the canvas at 174, so 14 units stand out above it; the canvas is
    // drawn later and hides the part behind it.
    wood(QPointF(144, 160), QPointF(144, 250), 6);
    wood(QPointF(256, 160), QPointF(256, 250), 6);
    wood(QPointF(130, 296), QPointF(160, 296), 5);
    wood(QPointF(240, 296), QPointF(270, 296), 5);
    wood(QPointF(156, 278), QPointF(244, 278), 3.5);
    // The canvas back.
    const QRectF backRest(136, 174, 128, 27);
    QLinearGradient canvas(backRest.topLeft(), backRest.bottomLeft());
    canvas.setStops({{0.0, QColor(60, 120, 170)}, {1.0, QColor(24, 62, 100)}});
    p.setPen(QPen(QColor(14, 30, 50), 1.0));
    p.setBrush(canvas);
    p.drawRect(backRest);
    p.setPen(QPen(QColor(180, 210, 230, 170), 1.0, Qt::DashLine));
    // Without clearing the brush, the stitching rectangle would be filled with the canvas gradient
    // again.
    p.setBrush(Qt::NoBrush);
    p.drawRect(backRest.adjusted(3, 3, -3, -3));
    // Armrests and the seat.
    wood(QPointF(128, 234), QPointF(272, 234), 6);
    QPainterPath seat;
    seat.moveTo(144, 240);
    seat.lineTo(256, 240);
    seat.lineTo(256, 250);
    // A quadratic curve reaches only halfway to its control point, so the seat sags to 254 in the
    // middle, not 258.
    seat.quadTo(200, 258, 144, 250);
    seat.closeSubpath();
    QLinearGradient seatG(0, 240, 0, 256);
    seatG.setStops({{0.0, QColor(70, 130, 180)}, {1.0, QColor(20, 52, 86)}});
    p.setPen(QPen(QColor(14, 30, 50), 1.0));
    p.setBrush(seatG);
    p.drawPath(seat);

    // A megaphone on the floor beside the chair.
    p.save();
    p.translate(86, 284);
    p.rotate(-8);
    QPainterPath cone;
    cone.moveTo(-30, -4);
    cone.lineTo(22, -13);
    cone.quadTo(28, 0, 22, 13);
    cone.lineTo(-30, 4);
    cone.closeSubpath();
    QLinearGradient coneG(0, -13, 0, 13);
    coneG.setStops({{0.0, QColor(250, 236, 200)}, {0.6, QColor(200, 170, 120)}, {1.0, QColor(110, 86, 56)}});
    p.setPen(QPen(QColor(60, 40, 20), 1.0));
    p.setBrush(coneG);
    p.drawPath(cone);
    p.setBrush(QColor(40, 26, 14));
    // The dark ellipse is as tall as the cone's wide end, 13 each way, so it reads as the open
    // mouth.
    p.drawEllipse(QPointF(23, 0), 4, 13);
    p.setBrush(QColor(50, 50, 54));
    p.drawRoundedRect(QRectF(-38, -5, 10, 10), 2, 2);
    p.drawRect(QRectF(-20, 3, 4, 9));
    p.restore();
    p.end();
    return FinishQuestion(img, PlateStyle::Ticket, QColor(255, 240, 214), QColor(150, 100, 60));
}
