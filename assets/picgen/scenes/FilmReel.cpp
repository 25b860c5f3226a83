// A question picture (pic02.jpg): two metal film reels and a strip of film between them.

#include "Scenes.h"

#include "Drawing.h"

namespace {

// A strip of film laid along a path, frames glowing amber and sprocket holes on both edges.
void DrawFilmRibbon(QPainter& p, const QPainterPath& path, double width)
{
    // Keeps the caller's pen, brush and transform unchanged; the inner save and restore do the
    // same for each frame, so the moves do not add up.
    p.save();
    p.setPen(QPen(QColor(0, 0, 0, 110), width + 6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path.translated(4, 5));
    p.setPen(QPen(QColor(40, 26, 16), width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    const double length = path.length();
    // Frames sit 0.86 of the width apart, 22.36 for a width of 26. A path no longer than 1.1
    // frames gets the bare strip with no pictures.
    const double frame = width * 0.86;
    for (double at = frame * 0.6; at < length - frame * 0.5; at += frame) {
        // Percentages on a curved path are not proportional to distance, so the length is
        // converted first; stepping by percent would space the frames unevenly.
        const double t = path.percentAtLength(at);
        const QPointF c = path.pointAtPercent(t);
        const double angle = path.angleAtPercent(t);
        p.save();
        p.translate(c);
        // The path's angle counts anticlockwise but the painter turns clockwise, hence the minus
        // sign.
        p.rotate(-angle);
        QLinearGradient g(0, -width * 0.3, 0, width * 0.3);
        g.setStops({{0.0, QColor(236, 170, 80)}, {1.0, QColor(180, 100, 40)}});
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(QRectF(-frame * 0.42, -width * 0.3, frame * 0.84, width * 0.6));
        p.setBrush(QColor(255, 230, 170, 80));
        p.drawEllipse(QPointF(-frame * 0.1, -width * 0.05), frame * 0.2, width * 0.14);
        p.setBrush(QColor(214, 222, 226));
        // Two holes per frame on each edge, outside the picture window, which ends at 0.3 of the
        // width from the centre line.
        for (double hx : {-frame * 0.3, frame * 0.05}) {
            p.drawRoundedRect(QRectF(hx, -width * 0.45, frame * 0.2, width * 0.1), 0.6, 0.6);
            p.drawRoundedRect(QRectF(hx, width * 0.35, frame * 0.2, width * 0.1), 0.6, 0.6);
        }
        p.restore();
    }
    p.restore();
}

} // namespace

QImage Scenes::FilmReel(int ratio)
{
    QImage img = Blank(QColor(0, 0, 0), ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 100, 0, kHeight);
    bg.setStops({{0.0, QColor(16, 52, 70)}, {1.0, QColor(6, 22, 32)}});
    p.fillRect(img.rect(), bg);
    Light(p, QPointF(300, 205), 170, 120, QColor(70, 150, 170, 160));
    Rng rng(202);
    for (int i = 0; i < 22; ++i)
        Bokeh(p, QPointF(rng.Range(180, kWidth), rng.Range(110, 270)), rng.Range(4, 12),
              QColor(120, int(rng.Range(190, 230)), 240, int(rng.Range(30, 70))));

    // At each join the control points on both sides lie nearly in line, so the strip bends without
    // a kink.
    QPainterPath ribbon;
    ribbon.moveTo(150, 306);
    ribbon.cubicTo(250, 304, 330, 290, 362, 254);
    ribbon.cubicTo(396, 214, 392, 188, 340, 186);
    ribbon.cubicTo(300, 184, 262, 192, 226, 186);
    DrawFilmRibbon(p, ribbon, 26);
    // A second, empty reel waits at the top right.
    DrawReel(p, QPointF(336, 116), 44, QColor(205, 215, 222), QColor(70, 80, 92));
    // Drawn after the ribbon to cover its end: (226, 186) is about 91 from this reel's centre,
    // within its 94.
    DrawReel(p, QPointF(138, 210), 94, QColor(236, 240, 244), QColor(84, 92, 104));
    Light(p, QPointF(110, 150), 80, 50, QColor(200, 240, 255, 70));
    p.end();
    return FinishQuestion(img, PlateStyle::Panel, QColor(236, 246, 250), QColor(90, 140, 160));
}
