// A question picture (pic07.jpg): pieces of film with tiny landscapes in their frames.

#include "Scenes.h"

#include "Drawing.h"

namespace {

// A tiny landscape inside one film frame; kind picks which one.
void DrawFrameScene(QPainter& p, const QRectF& r, int kind)
{
    // The clip and pen set below last until the restore at the end, so one frame cannot affect the
    // next. The clip is needed because several scenes draw beyond their frame on purpose.
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    const double w = r.width(), h = r.height();
    // Positions are fractions of the frame, so a scene fits a frame of any size. Values outside 0
    // to 1 are allowed: -0.1 lands left of the frame and is clipped.
    auto at = [&](double fx, double fy) { return QPointF(r.left() + fx * w, r.top() + fy * h); };
    // Fills the whole frame, so each scene must call it before drawing anything else.
    auto sky = [&](QColor top, QColor bottom) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setStops({{0.0, top}, {1.0, bottom}});
        p.fillRect(r, g);
    };
    // Callers count kind upwards without a limit, and the remainder wraps it: 6 gives the city, 7
    // the sunset again.
    switch (kind % 7) {
    case 0: // sunset over the sea
        sky(QColor(250, 120, 60), QColor(255, 210, 120));
        p.setBrush(QColor(255, 240, 180));
        p.drawEllipse(at(0.5, 0.62), w * 0.16, w * 0.16);
        // The sea goes on after the sun, so it hides the part of the disc below the horizon.
        p.fillRect(QRectF(at(0, 0.64), at(1, 1)), QColor(60, 40, 110));
        p.fillRect(QRectF(at(0.4, 0.72), at(0.6, 0.76)), QColor(255, 200, 140));
        break;
    case 1: // snowy mountains
        sky(QColor(90, 160, 230), QColor(200, 230, 250));
        {
            QPolygonF m;
            m << at(-0.1, 1) << at(0.3, 0.25) << at(0.62, 1);
            p.setBrush(QColor(70, 90, 130));
            p.drawPolygon(m);
            QPolygonF m2;
            m2 << at(0.35, 1) << at(0.7, 0.4) << at(1.1, 1);
            p.setBrush(QColor(50, 70, 110));
            p.drawPolygon(m2);
            // At height 0.45 the slopes of the first mountain lie at about 0.19 and 0.39, so the
            // snow's lower corners sit close to them.
            QPolygonF cap;
            cap << at(0.3, 0.25) << at(0.39, 0.45) << at(0.21, 0.45);
            p.setBrush(QColor(250, 250, 255));
            p.drawPolygon(cap);
        }
        break;
    case 2: // moon and stars
        sky(QColor(16, 20, 60), QColor(50, 40, 110));
        p.setBrush(QColor(255, 244, 200));
        p.drawEllipse(at(0.62, 0.38), h * 0.2, h * 0.2);
        // A second disc, close to the sky in colour and shifted up and right, bites into the first
        // and leaves a crescent.
        p.setBrush(QColor(24, 26, 70));
        p.drawEllipse(at(0.69, 0.33), h * 0.18, h * 0.18);
        p.setBrush(QColor(255, 255, 255));
        for (auto [fx, fy] : {std::pair{0.2, 0.3}, std::pair{0.35, 0.6}, std::pair{0.15, 0.75}, std::pair{0.85, 0.7}})
            p.drawEllipse(at(fx, fy), 0.9, 0.9);
        break;
    case 3: // a pine forest
        sky(QColor(180, 230, 200), QColor(120, 190, 150));
        for (int i = 0; i < 4; ++i) {
            // Trunks stand at 0.12, 0.38, 0.64 and 0.90. Each tree reaches 0.16 to either side, so
            // neighbours overlap at the foot.
            const double fx = 0.12 + i * 0.26;
            QPolygonF t;
            t << at(fx, 0.15 + 0.1 * (i % 2)) << at(fx + 0.16, 1) << at(fx - 0.16, 1);
            p.setBrush(i % 2 ? QColor(30, 100, 60) : QColor(20, 80, 50));
            p.drawPolygon(t);
        }
        break;
    case 4: // desert dunes under a sun
        sky(QColor(255, 200, 90), QColor(255, 160, 80));
        p.setBrush(QColor(255, 250, 220));
        p.drawEllipse(at(0.3, 0.32), h * 0.14, h * 0.14);
        p.setBrush(QColor(210, 120, 50));
        // The centre lies below the frame, so just the crown of the ellipse shows, starting at
        // 1.05 - 0.45 = 0.6.
        p.drawEllipse(at(0.75, 1.05), w * 0.6, h * 0.45);
        p.setBrush(QColor(180, 90, 40));
        p.drawEllipse(at(0.15, 1.1), w * 0.5, h * 0.38);
        break;
    case 5: // a sailing boat
        sky(QColor(110, 190, 240), QColor(170, 220, 250));
        p.fillRect(QRectF(at(0, 0.7), at(1, 1)), QColor(30, 90, 170));
        {
            QPolygonF sail;
            sail << at(0.5, 0.15) << at(0.5, 0.66) << at(0.76, 0.66);
            p.setBrush(QColor(255, 255, 250));
            p.drawPolygon(sail);
            QPolygonF hull;
            hull << at(0.3, 0.68) << at(0.8, 0.68) << at(0.7, 0.8) << at(0.38, 0.8);
            p.setBrush(QColor(150, 60, 40));
            p.drawPolygon(hull);
        }
        break;
    default: // a city at dusk
        sky(QColor(90, 50, 130), QColor(240, 130, 110));
        for (int i = 0; i < 5; ++i) {
            // The remainder runs 0, 1, 2, 0, 1, giving an uneven skyline with tops at 0.35, 0.47,
            // 0.59, 0.35 and 0.47.
            const double fx = i * 0.21, top = 0.35 + 0.12 * ((i * 7) % 3);
            p.setBrush(QColor(30, 24, 50));
            p.drawRect(QRectF(at(fx, top), at(fx + 0.18, 1)));
            p.setBrush(QColor(255, 210, 120));
            p.drawRect(QRectF(at(fx + 0.05, top + 0.12), at(fx + 0.09, top + 0.2)));
        }
        break;
    }
    // Old film is a little warm and a little faded at the edges.
    QRadialGradient fade(r.center(), std::max(w, h) * 0.75);
    // With frames 1.33 times as wide as high, the corners lie about 0.83 of the way out and get a
    // little over half the tint, while the middles of the top and bottom edges stay clear.
    fade.setStops({{0.6, QColor(0, 0, 0, 0)}, {1.0, QColor(40, 20, 0, 110)}});
    p.fillRect(r, fade);
    p.restore();
}

// A straight piece of film: base, sprocket holes and frames.
void DrawFilmPiece(QPainter& p, QPointF origin, double angle, double length, double height, int firstKind)
{
    // After the move and the turn, (0, 0) is the film's top left corner and x runs along the
    // strip, so everything below can be laid out as if the film were level.
    p.save();
    p.translate(origin);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRect(QRectF(4, 5, length, height));
    p.setBrush(QColor(26, 20, 18));
    p.drawRect(QRectF(0, 0, length, height));
    // All sizes follow from the height. For 62 the bands are 9.92, the frames 40.16 high and about
    // 53.4 wide, and the holes about 5.5. The height must be above zero, since the hole loop steps
    // by a multiple of it.
    const double band = height * 0.16;
    const double frameH = height - 2 * band - 2;
    const double frameW = frameH * 1.33;
    const double hole = band * 0.55;
    p.setBrush(QColor(226, 222, 214));
    // A hole is 1.1 units wide and the step is 2.1, which leaves a gap of one hole height. Both
    // rows share x, so the holes line up across the film.
    for (double x = 3; x < length; x += hole * 2.1) {
        p.drawRoundedRect(QRectF(x, (band - hole) / 2, hole * 1.1, hole), 0.8, 0.8);
        p.drawRoundedRect(QRectF(x, height - band + (band - hole) / 2, hole * 1.1, hole), 0.8, 0.8);
    }
    int kind = firstKind;
    // A frame is drawn if it starts before the end of the film, and kind rises by one each time so
    // that neighbours differ.
    for (double x = 4; x < length; x += frameW + 4)
        DrawFrameScene(p, QRectF(x, band + 1, frameW, frameH), kind++);
    // Laid on last, so the gloss covers base, holes and frames alike, and it turns with the film.
    QLinearGradient sheen(0, 0, 0, height);
    sheen.setStops({{0.0, QColor(255, 255, 255, 30)}, {0.5, QColor(255, 255, 255, 0)}, {1.0, QColor(0, 0, 0, 50)}});
    p.fillRect(QRectF(0, 0, length, height), sheen);
    p.restore();
}

} // namespace

// Works from back to front: backdrop, glow and blurred spots first, then the film over them. Only
// Blank receives the ratio; the positions here are the same for any value of it.
QImage Scenes::FilmStrip(int ratio)
{
    QImage img = Blank(QColor(0, 0, 0), ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, kWidth, kHeight);
    bg.setStops({{0.0, QColor(60, 16, 72)}, {1.0, QColor(18, 10, 46)}});
    p.fillRect(img.rect(), bg);
    Light(p, QPointF(200, 210), 260, 110, QColor(240, 110, 170, 110));
    Rng rng(707);
    for (int i = 0; i < 18; ++i)
        Bokeh(p, QPointF(rng.Range(0, kWidth), rng.Range(110, 300)), rng.Range(5, 14),
              QColor(255, int(rng.Range(120, 200)), 220, int(rng.Range(30, 60))));
    // Angles are in degrees, and a positive one makes the right end sink: 0.7 over a length of 460
    // drops it by about 5.6. The negative x starts each strip outside the picture, and the
    // differing first kinds keep the strips from opening with the same scene.
    DrawFilmPiece(p, QPointF(-20, 118), 0.7, 460, 26, 0);
    DrawFilmPiece(p, QPointF(-30, 179), -0.8, 470, 26, 3);
    DrawFilmPiece(p, QPointF(-20, 232), 2.2, 470, 62, 5);
    p.end();
    return FinishQuestion(img, PlateStyle::Ticket, QColor(250, 236, 250), QColor(150, 80, 160));
}
