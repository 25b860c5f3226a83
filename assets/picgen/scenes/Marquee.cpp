// A question picture (pic06.jpg): a cinema front at night with its marquee of bulbs.

#include "Scenes.h"

#include "Drawing.h"

// Paints the facade and what stands at street level first, then the board and its bulbs, and the
// stars last. Most positions are plain numbers that have to agree with one another, so moving one
// part usually means moving its neighbours.
QImage Scenes::Marquee(int ratio)
{
    QImage img = Blank(QColor(0, 0, 0), ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, kHeight);
    bg.setStops({{0.0, QColor(10, 12, 40)}, {0.35, QColor(34, 20, 40)}, {1.0, QColor(44, 22, 26)}});
    p.fillRect(img.rect(), bg);
    // Brickwork of the facade.
    p.setPen(QPen(QColor(0, 0, 0, 60), 1.0));
    // Odd rows start their upright joints at 12 and even rows at 0, half a brick apart. The added
    // 0.5 centres a line one unit wide on a pixel at a ratio of 1, so it is not smeared over two.
    for (int row = 0; row * 8 < kHeight; ++row) {
        p.drawLine(QPointF(0, row * 8 + 0.5), QPointF(kWidth, row * 8 + 0.5));
        for (int x = (row % 2) * 12; x < kWidth; x += 24)
            p.drawLine(QPointF(x + 0.5, row * 8), QPointF(x + 0.5, row * 8 + 8));
    }

    // The entrance beneath the marquee.
    Light(p, QPointF(200, 300), 190, 90, QColor(255, 170, 90, 150));
    // The doors are 38 wide and 41 apart. The gap of 3 equals the pen width, so the frames of
    // neighbouring doors just touch.
    for (int i = 0; i < 3; ++i) {
        const QRectF door(140 + i * 41, 242, 38, 62);
        QLinearGradient g(door.topLeft(), door.bottomLeft());
        g.setStops({{0.0, QColor(255, 226, 160)}, {1.0, QColor(230, 150, 70)}});
        p.setPen(QPen(QColor(60, 30, 14), 3.0));
        p.setBrush(g);
        p.drawRect(door);
        p.setPen(QPen(QColor(140, 80, 30), 1.5));
        // The middle door has its handle at its centre, the outer two have theirs 12 to the right
        // of it.
        p.drawLine(QPointF(door.center().x() + (i == 1 ? 0 : 12), 266),
                   QPointF(door.center().x() + (i == 1 ? 0 : 12), 280));
        p.setPen(QPen(QColor(255, 255, 255, 90), 2.0));
        p.drawLine(door.topLeft() + QPointF(6, 6), door.topLeft() + QPointF(18, 30));
    }
    // A poster case on the left with a moonlit landscape in it.
    {
        const QRectF frame(30, 238, 62, 62);
        p.setPen(QPen(QColor(210, 170, 80), 3.0));
        p.setBrush(QColor(30, 40, 90));
        p.drawRect(frame);
        QLinearGradient sky(0, 240, 0, 300);
        sky.setStops({{0.0, QColor(40, 60, 140)}, {1.0, QColor(200, 110, 140)}});
        p.setPen(Qt::NoPen);
        p.setBrush(sky);
        p.drawRect(frame.adjusted(3, 3, -3, -3));
        p.setBrush(QColor(255, 240, 200));
        p.drawEllipse(QPointF(70, 256), 7, 7);
        p.setBrush(QColor(20, 24, 50));
        QPainterPath hills;
        // The hills run from 33 to 89, the sides of the panel that is inset by 3 from the case.
        // They do not follow the case if it is moved.
        hills.moveTo(33, 300);
        hills.quadTo(50, 266, 66, 284);
        hills.quadTo(78, 274, 89, 286);
        hills.lineTo(89, 300);
        hills.closeSubpath();
        p.drawPath(hills);
    }
    // The ticket window on the right.
    {
        const QRectF win(292, 236, 76, 26);
        p.setPen(QPen(QColor(210, 170, 80), 2.5));
        QLinearGradient g(win.topLeft(), win.bottomLeft());
        g.setStops({{0.0, QColor(255, 220, 150)}, {1.0, QColor(220, 140, 60)}});
        p.setBrush(g);
        p.drawRoundedRect(win, 10, 10);
        p.setPen(QPen(QColor(120, 80, 30), 1.2));
        // Bars stand at 304, 314 and so on up to 354; the next, at 364, meets the limit and is
        // left out.
        for (double x = win.left() + 12; x < win.right() - 4; x += 10)
            p.drawLine(QPointF(x, win.top() + 2), QPointF(x, win.bottom() - 1));
    }
    // Little lights under the marquee's edge.
    for (double x = 28; x < kWidth - 20; x += 16)
        Bulb(p, QPointF(x, 233), 1.8, QColor(255, 210, 130));

    // The marquee itself: a red and gold board ringed with bulbs.
    const QRectF board(18, 122, 364, 74);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    // The shadow has to come before the board, which then covers all but its lowest 6 units.
    p.drawRect(board.translated(0, 6));
    QLinearGradient frame(board.topLeft(), board.bottomLeft());
    frame.setStops({{0.0, QColor(190, 40, 46)}, {1.0, QColor(110, 14, 22)}});
    p.setBrush(frame);
    p.setPen(QPen(QColor(236, 190, 90), 2.0));
    p.drawRect(board);
    // The inset of 18 leaves a red border whose middle line, 9 in from the edge, carries the
    // bulbs.
    const QRectF face = board.adjusted(18, 18, -18, -18);
    QLinearGradient faceG(face.topLeft(), face.bottomLeft());
    faceG.setStops({{0.0, QColor(255, 246, 220)}, {1.0, QColor(240, 220, 180)}});
    p.setBrush(faceG);
    p.drawRect(face);
    p.setPen(QPen(QColor(200, 170, 120, 140), 1.0));
    for (double y = face.top() + 9; y < face.bottom(); y += 9)
        p.drawLine(QPointF(face.left() + 2, y), QPointF(face.right() - 2, y));
    // Bulbs and stars draw from this one generator in turn, so a change in the number of bulbs
    // also moves the stars.
    Rng rng(606);
    auto marqueeBulb = [&](QPointF c) {
        // A draw of 0.2 or less gives a dimmer bulb, so that the ring looks used.
        const bool bright = rng.Uniform() > 0.2;
        Bulb(p, c, 3.0, bright ? QColor(255, 214, 120) : QColor(190, 120, 60));
    };
    for (double x = board.left() + 9; x <= board.right() - 8; x += 14.5) {
        marqueeBulb(QPointF(x, board.top() + 9));
        marqueeBulb(QPointF(x, board.bottom() - 9));
    }
    // The rows above already hold the bulbs at the left corners. The columns therefore start at
    // 23.5, one spacing of 14.5 below the top row at 9.
    for (double y = board.top() + 23.5; y < board.bottom() - 16; y += 14.5) {
        marqueeBulb(QPointF(board.left() + 9, y));
        marqueeBulb(QPointF(board.right() - 9, y));
    }
    // Stars in the night sky above.
    for (int i = 0; i < 40; ++i)
        Twinkle(p, QPointF(rng.Range(0, kWidth), rng.Range(0, 110)), rng.Range(2, 5), QColor(200, 210, 255));
    // Qt allows one active painter on an image at a time, so this one is closed before the image
    // is passed on.
    p.end();
    return FinishQuestion(img, PlateStyle::Ticket, QColor(255, 244, 208), QColor(200, 140, 60));
}
