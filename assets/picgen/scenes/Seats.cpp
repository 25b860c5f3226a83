// A question picture (pic04.jpg): rows of red cinema seats lit by the screen.

#include "Scenes.h"

#include "Drawing.h"

// Each seat is built in place from the numbers of its row, so the three rows share one piece of
// code and differ in size, spacing and shift.
QImage Scenes::Seats(int ratio)
{
    QImage img = Blank(QColor(0, 0, 0), ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, kHeight);
    bg.setStops({{0.0, QColor(40, 58, 112)}, {0.6, QColor(14, 18, 40)}, {1.0, QColor(6, 6, 14)}});
    p.fillRect(img.rect(), bg);
    // Light from the screen, which is above and in front of the seats.
    Light(p, QPointF(200, 60), 360, 140, QColor(120, 150, 230, 150));
    // Screen mode lets the rays brighten the backdrop without hiding it.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    for (int i = 0; i < 5; ++i) {
        QPolygonF ray;
        const double x = 40 + i * 80;
        // A ray widens from 16 at the top to 40 at the bottom and leans right, while its gradient
        // fades to nothing.
        ray << QPointF(x - 6, 0) << QPointF(x + 10, 0) << QPointF(x + 70, kHeight) << QPointF(x + 30, kHeight);
        QLinearGradient g(0, 0, 0, kHeight);
        g.setStops({{0.0, QColor(150, 170, 255, 40)}, {1.0, QColor(150, 170, 255, 0)}});
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(ray);
    }
    // Back to normal painting, or the dark upholstery could not cover the backdrop.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The pitch is the distance from one seat to the next and must exceed the width, as the
    // difference is the gap for the armrest: 7, 9 and 12 here. The offset shifts a row sideways so
    // that seats do not line up.
    struct Row {
        double top, height, width, pitch, offset;
    };
    // Must stay in order from far to near. Backs are drawn 20 longer than the height, so those of
    // the second row reach 242 and the third row, starting at 233, has to cover them.
    const Row rows[] = {
        {121, 30, 40, 47, 6},
        {176, 46, 62, 71, -20},
        {233, 86, 98, 110, -36},
    };
    for (const Row& row : rows) {
        // The row's shadow on the one behind.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawRect(QRectF(0, row.top - row.height * 0.12, kWidth, row.height * 0.3));
        // Starts one seat early so that edge pieces are not missing. In the first row the extra
        // seat at -41 is out of sight, but its armrest, centred at 2.5, shows.
        for (double x = row.offset - row.pitch; x < kWidth + row.pitch; x += row.pitch) {
            const QRectF back(x, row.top, row.width, row.height + 20);
            QLinearGradient g(back.topLeft(), back.bottomLeft());
            g.setStops({{0.0, QColor(214, 110, 134)},
                        {0.12, QColor(168, 26, 44)},
                        {0.6, QColor(104, 12, 24)},
                        {1.0, QColor(30, 3, 8)}});
            p.setBrush(g);
            p.setPen(QPen(QColor(40, 4, 10), 1.0));
            p.drawRoundedRect(back, row.width * 0.24, row.width * 0.2);
            // Upholstery seams.
            p.setPen(QPen(QColor(60, 6, 14, 160), std::max(1.0, row.width / 40)));
            // Seams at about a third and two thirds of the width. The pen grows with the seat but
            // is never thinner than 1.
            p.drawLine(QPointF(x + row.width * 0.34, row.top + row.height * 0.2),
                       QPointF(x + row.width * 0.34, row.top + row.height + 20));
            p.drawLine(QPointF(x + row.width * 0.66, row.top + row.height * 0.2),
                       QPointF(x + row.width * 0.66, row.top + row.height + 20));
            // Screen light along the top of the back.
            p.setPen(QPen(QColor(255, 190, 210, 130), std::max(1.0, row.width / 36)));
            // Qt counts arc angles in sixteenths of a degree. This one runs from 30 to 150,
            // centred on the top of the back.
            p.drawArc(QRectF(x + row.width * 0.08, row.top + 1.5, row.width * 0.84, row.width * 0.5), 30 * 16,
                      120 * 16);
            // The armrest between two seats.
            const double ax = x + row.width + (row.pitch - row.width) / 2;
            // The armrest fills 0.7 of the gap, for example 8.4 of 12 in the front row, leaving a
            // sliver on each side.
            const double aw = (row.pitch - row.width) * 0.7;
            QLinearGradient arm(ax - aw / 2, 0, ax + aw / 2, 0);
            arm.setStops({{0.0, QColor(30, 20, 18)}, {0.5, QColor(90, 66, 56)}, {1.0, QColor(24, 16, 14)}});
            p.setPen(Qt::NoPen);
            p.setBrush(arm);
            p.drawRoundedRect(QRectF(ax - aw / 2, row.top + row.height * 0.5, aw, row.height), aw / 2, aw / 2);
        }
    }
    // Little amber aisle lights at the end of each row.
    for (const Row& row : rows)
        Bulb(p, QPointF(10, row.top + std::min(row.height * 0.6, 20.0)), 2.2, QColor(255, 170, 60));
    // Closes the painter so that the image is free for the finishing call.
    p.end();
    return FinishQuestion(img, PlateStyle::Ticket, QColor(255, 232, 236), QColor(180, 70, 100));
}
