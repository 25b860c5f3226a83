// e2etool: the end-to-end tests' helper for reading the real window back.
//
//   e2etool shot WINDOW_ID OUT.png            grab an X window's contents (run on the X display)
//   e2etool render RIGHT OUT.png              the result screen after a run with RIGHT right
//                                             answers, drawn offscreen by the same window code
//   e2etool diff A.png B.png X Y W H          the share of pixels in the box that differ
//   e2etool find SCREEN.png PART.png          where PART appears in SCREEN, pixel for pixel:
//                                             "X Y", or exit code 1 if nowhere
//   e2etool crop IN.png OUT.png X Y W H       the box of IN, saved as OUT
//   e2etool bounds BEFORE.png AFTER.png       the box around every pixel that differs: "X Y W H",
//                                             or exit code 1 if none does
//   e2etool painted IN.png                    exit code 0 if IN shows a painted window, 1 if
//                                             it is flat (one colour, or a frame's few)
//   e2etool detail SHOT.png X Y W H           SHOT is the client area on a scaled screen, in
//                                             device pixels; the box, in the window's own
//                                             400x300 pixels, shows one of the program's
//                                             pictures and no text. Prints "PICTURE FINE
//                                             COARSE": the picture shown there, and the mean
//                                             difference (of 255) between the shot and that
//                                             picture's copy at twice the size (FINE), and
//                                             between the shot and the 400x300 picture
//                                             enlarged, by whichever enlargement comes nearer
//                                             (COARSE)

#include "QuestUnit.h"
#include "QuizControls.h"
#include "Unit1.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace {

int Shot(unsigned long window, const char* out)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen ? screen->grabWindow(WId(window)) : QPixmap();
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(out))) {
        std::fprintf(stderr, "e2etool: cannot grab window 0x%lx\n", window);
        return 1;
    }
    return 0;
}

int Render(int right, const char* out)
{
    CreateForm(MainForm);
    MainForm->StartButClick(MainForm->StartBut);
    for (int n = 1; n <= 40; ++n) {
        const int answer = n <= right ? Questions[n].RightAnswer : QuizControls::WrongAnswer(n);
        MainForm->lAns3Click(QuizControls::Answer(answer));
    }
    const bool saved = MainForm->grab().save(QString::fromLocal8Bit(out));
    delete MainForm;
    return saved ? 0 : 1;
}

int Diff(const char* a, const char* b, QRect box)
{
    const QImage x = QImage(QString::fromLocal8Bit(a)).convertToFormat(QImage::Format_RGB32);
    const QImage y = QImage(QString::fromLocal8Bit(b)).convertToFormat(QImage::Format_RGB32);
    if (x.isNull() || y.isNull() || !x.rect().contains(box) || !y.rect().contains(box)) {
        std::fprintf(stderr, "e2etool: cannot compare %s and %s\n", a, b);
        return 1;
    }
    int differ = 0;
    for (int j = box.top(); j <= box.bottom(); ++j) {
        for (int i = box.left(); i <= box.right(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 96)
                ++differ;
        }
    }
    // Nine decimals keep a single pixel of a whole screen (1 in 1,310,720) apart from none: the
    // callers turn the share back into a count and ask for exactly zero.
    std::printf("%.9f\n", double(differ) / double(box.width() * box.height()));
    return 0;
}

// A compositor that keeps no tree of windows a test can read still shows them: the window is
// found on the screen by its picture. Every pixel must match, so a window that moved or changed
// size is found elsewhere or not at all.
int Find(const char* screenFile, const char* partFile)
{
    const QImage screen = QImage(QString::fromLocal8Bit(screenFile)).convertToFormat(QImage::Format_RGB32);
    const QImage part = QImage(QString::fromLocal8Bit(partFile)).convertToFormat(QImage::Format_RGB32);
    if (screen.isNull() || part.isNull() || part.width() > screen.width() || part.height() > screen.height()) {
        std::fprintf(stderr, "e2etool: cannot look for %s in %s\n", partFile, screenFile);
        return 2;
    }
    const QRgb first = part.pixel(0, 0);
    for (int y = 0; y + part.height() <= screen.height(); ++y) {
        for (int x = 0; x + part.width() <= screen.width(); ++x) {
            if (screen.pixel(x, y) != first)
                continue;
            bool same = true;
            for (int j = 0; same && j < part.height(); ++j) {
                const auto* a = reinterpret_cast<const QRgb*>(screen.constScanLine(y + j)) + x;
                const auto* b = reinterpret_cast<const QRgb*>(part.constScanLine(j));
                same = std::equal(b, b + part.width(), a);
            }
            if (same) {
                std::printf("%d %d\n", x, y);
                return 0;
            }
        }
    }
    return 1;
}

int Crop(const char* in, const char* out, QRect box)
{
    const QImage image(QString::fromLocal8Bit(in));
    if (image.isNull() || !image.rect().contains(box) || !image.copy(box).save(QString::fromLocal8Bit(out))) {
        std::fprintf(stderr, "e2etool: cannot crop %s\n", in);
        return 1;
    }
    return 0;
}

// A window seen only on the screen is what a shot of it differs in from a shot of the desktop
// before it came.
int Bounds(const char* beforeFile, const char* afterFile)
{
    const QImage before = QImage(QString::fromLocal8Bit(beforeFile)).convertToFormat(QImage::Format_RGB32);
    const QImage after = QImage(QString::fromLocal8Bit(afterFile)).convertToFormat(QImage::Format_RGB32);
    if (before.isNull() || before.size() != after.size()) {
        std::fprintf(stderr, "e2etool: cannot compare %s and %s\n", beforeFile, afterFile);
        return 2;
    }
    QRect box;
    for (int y = 0; y < after.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x) {
            if (a[x] != b[x])
                box |= QRect(x, y, 1, 1);
        }
    }
    if (box.isEmpty())
        return 1;
    std::printf("%d %d %d %d\n", box.x(), box.y(), box.width(), box.height());
    return 0;
}

// Every screen of the quiz is a picture of hundreds of colours. A window the program has not
// painted yet shows one flat colour, whatever its frame adds; two shots of it are alike, which
// would pass for a still screen.
int Painted(const char* in)
{
    constexpr std::size_t FewestColours = 64;
    const QImage image = QImage(QString::fromLocal8Bit(in)).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "e2etool: cannot read %s\n", in);
        return 2;
    }
    std::unordered_set<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < FewestColours; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        colours.insert(line, line + image.width());
    }
    return colours.size() >= FewestColours ? 0 : 1;
}

// The mean difference of two same-sized images, over the three channels, of 255.
double MeanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x]))
                   + std::abs(qBlue(p[x]) - qBlue(q[x]));
    }
    return sum / (3.0 * a.width() * a.height());
}

// On a scaled screen the window's pictures must come from their copies at twice the size: the
// shot then holds what only those copies have, and no enlargement of a 400x300 picture, blocky
// or smooth, comes as near to it. The picture shown is the one whose 400x300 copy the shot,
// brought down to that size, is nearest to, so that a question's picture, drawn at random, is
// known too.
int Detail(const char* shotFile, QRect box)
{
    static constexpr std::array kPictures{"fon",   "pic01", "pic02", "pic03", "pic04", "pic05",
                                          "pic06", "pic07", "pic08", "pic09", "pic10", "pic11"};
    const QImage shot = QImage(QString::fromLocal8Bit(shotFile)).convertToFormat(QImage::Format_RGB32);
    const double scale = shot.width() / 400.0;
    const QRect seenBox(int(std::lround(box.x() * scale)), int(std::lround(box.y() * scale)),
                        int(std::lround(box.width() * scale)), int(std::lround(box.height() * scale)));
    if (shot.isNull() || scale <= 1 || std::abs(shot.height() - 300 * scale) > 1 || !QRect(0, 0, 400, 300).contains(box)
        || !shot.rect().contains(seenBox)) {
        std::fprintf(stderr, "e2etool: %s is no client area of a scaled screen holding the box\n", shotFile);
        return 2;
    }
    const QImage seen = shot.copy(seenBox);
    const QImage reduced = seen.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QString name;
    QImage coarse;
    double nearest = 0;
    for (const char* picture : kPictures) {
        const QImage p = QImage(QStringLiteral(":/pictures/%1.jpg").arg(QLatin1String(picture)))
                             .convertToFormat(QImage::Format_RGB32)
                             .copy(box);
        if (p.isNull()) {
            std::fprintf(stderr, "e2etool: the program holds no picture %s\n", picture);
            return 2;
        }
        const double d = MeanDifference(reduced, p);
        if (name.isEmpty() || d < nearest) {
            name = QLatin1String(picture);
            coarse = p;
            nearest = d;
        }
    }
    const QImage fine = QImage(QStringLiteral(":/pictures/%1@2x.jpg").arg(name))
                            .convertToFormat(QImage::Format_RGB32)
                            .copy(QRect(box.topLeft() * 2, box.size() * 2));
    if (fine.isNull()) {
        std::fprintf(stderr, "e2etool: the program holds no copy at twice the size of %s\n", qPrintable(name));
        return 2;
    }
    // At a scale other than 2 the compositor resizes what the program drew, taking the nearest
    // pixel or filtering: each picture is brought to the shot's size both ways, and the nearer
    // counts.
    const auto nearer = [&](const QImage& picture) {
        return std::min(
            MeanDifference(seen, picture.scaled(seenBox.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)),
            MeanDifference(seen, picture.scaled(seenBox.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    };
    std::printf("%s %.2f %.2f\n", qPrintable(name), nearer(fine), nearer(coarse));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "shot" && argc == 4)
        return Shot(std::strtoul(argv[2], nullptr, 0), argv[3]);
    if (verb == "render" && argc == 4)
        return Render(std::atoi(argv[2]), argv[3]);
    if (verb == "diff" && argc == 8)
        return Diff(argv[2], argv[3],
                    QRect(std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])));
    if (verb == "find" && argc == 4)
        return Find(argv[2], argv[3]);
    if (verb == "bounds" && argc == 4)
        return Bounds(argv[2], argv[3]);
    if (verb == "painted" && argc == 3)
        return Painted(argv[2]);
    if (verb == "crop" && argc == 8)
        return Crop(argv[2], argv[3],
                    QRect(std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])));
    if (verb == "detail" && argc == 7)
        return Detail(argv[2], QRect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])));
    std::fprintf(stderr, "usage: e2etool shot WID OUT | render RIGHT OUT | diff A B X Y W H | find SCREEN PART"
                         " | crop IN OUT X Y W H | bounds BEFORE AFTER | painted IN | detail SHOT X Y W H\n");
    return 2;
}
