// picgen: draws the quiz's pictures and icon with QPainter, and checks that text over them stays legible.
//
//   picgen OUTDIR            writes OUTDIR/pictures/fon.jpg, pic01.jpg .. pic11.jpg, the same at twice
//                            the size as fon@2x.jpg, pic01@2x.jpg .. pic11@2x.jpg, and
//                            OUTDIR/icon/deroquiz.png, deroquiz-48.png, deroquiz-64.png, deroquiz-128.png,
//                            and for scaled desktops deroquiz-96.png, deroquiz-192.png, deroquiz-256.png
//   picgen --check DIR       decodes DIR/pictures and DIR/icon, checks their formats, that each
//                            picture was written at the quality the tool writes for its pixel ratio
//                            and that each icon file shows the icon as drawn now, and reports, for every label the
//                            program draws over a picture and every colour the label can take, the
//                            share of the label box's pixels with a WCAG 2 contrast of at least 4.5:1;
//                            exit code 1 if a file is wrong or a share is below 0.95
//   picgen --png DIR OUTDIR  decodes DIR/pictures/*.jpg and writes them as PNG files, for viewing
//
// Run it with QT_QPA_PLATFORM=offscreen where there is no display (it sets that itself when the
// variable is unset). Every picture comes from fixed numbers and fixed seeds, so two runs write the
// same files. The label boxes and the picture file names come from the window's stored description.

#include "Icon.h"
#include "JpegImage.h"
#include "Legibility.h"
#include "Scenes.h"
#include "WindowLayout.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

struct Scene {
    std::string_view Control; // the picture control of the window that shows it
    QImage (*Draw)(int ratio);
};

// Every scene is drawn at one pixel per pixel of the window and at two, for scaled screens.
constexpr int kRatios[] = {1, 2};

// The JPEG quality of a scene's file at a pixel ratio. At twice the density a stored pixel covers
// a quarter of the area on screen, so an error in it shows a quarter the size. At 75 the files at
// twice the size lie about as far from their drawings, per pixel, as the files at 90 do from
// theirs (a mean of 1.17 levels of 255 against 1.24 over the twelve), and they hold a third fewer
// bits: decoding the start picture is the largest cost of a start on a scaled screen.
int QualityAtRatio(int ratio)
{
    return ratio == 1 ? 90 : 75;
}

// The file of a scene at a pixel ratio, under the name the program looks for.
QString FileAtRatio(const QString& file, int ratio)
{
    return ratio == 1 ? file : TJPEGImage::PathAtRatio(file, ratio);
}

constexpr std::string_view kBackground = "FonImage";

const Scene kScenes[] = {
    {kBackground, Scenes::Curtain},     {"Image1", Scenes::Clapperboard},   {"Image2", Scenes::FilmReel},
    {"Image3", Scenes::Stage},          {"Image4", Scenes::Seats},          {"Image5", Scenes::CameraDolly},
    {"Image6", Scenes::Marquee},        {"Image7", Scenes::FilmStrip},      {"Image8", Scenes::RedCarpet},
    {"Image9", Scenes::DirectorsChair}, {"Image10", Scenes::NightPremiere}, {"Image11", Scenes::StarTrophy},
};

struct IconFile {
    const char* File;
    int Size;
    bool Palette;
};

// clang-format off
const IconFile kIcons[] = {
    {"deroquiz.png",      32, true},
    {"deroquiz-48.png",   48, false},
    {"deroquiz-64.png",   64, false},
    {"deroquiz-96.png",   96, false},
    {"deroquiz-128.png", 128, false},
    {"deroquiz-192.png", 192, false},
    {"deroquiz-256.png", 256, false},
};
// clang-format on

// How far a stored icon may lie from the icon as drawn (MeanColourError, 0 to 510): the palette
// icon lies 0.25 from it, a fixed Qt colour cube 24 or more.
constexpr double kIconTolerance = 1.0;

// Pictures are baseline JPEG files with Huffman tables made for each file, which decode faster
// than the standard tables and far faster than a progressive file.
void SetJpegOptions(QImageWriter& writer, int quality)
{
    writer.setQuality(quality);
    writer.setOptimizedWrite(true);
    writer.setProgressiveScanWrite(false);
}

bool Write(const QImage& img, const QString& path, const char* format, int quality = -1)
{
    QImageWriter writer(path, format);
    if (quality >= 0)
        SetJpegOptions(writer, quality);
    if (!writer.write(img)) {
        std::fprintf(stderr, "picgen: cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

int Generate(const QString& outDir)
{
    const QDir dir(outDir);
    if (!dir.mkpath("pictures") || !dir.mkpath("icon")) {
        std::fprintf(stderr, "picgen: cannot create folders under %s\n", qPrintable(outDir));
        return 1;
    }
    bool ok = true;
    for (const Scene& s : kScenes) {
        const QString file = PictureFileOf(s.Control);
        if (file.isEmpty()) {
            std::fprintf(stderr, "picgen: the window has no picture control %s\n", s.Control.data());
            ok = false;
            continue;
        }
        for (int ratio : kRatios) {
            const QString path = dir.filePath("pictures/" + FileAtRatio(file, ratio));
            ok = Write(s.Draw(ratio).convertToFormat(QImage::Format_RGB888), path, "jpg", QualityAtRatio(ratio)) && ok;
        }
    }
    for (const IconFile& icon : kIcons) {
        const QImage img = icon.Palette ? RenderPaletteIcon() : RenderIcon(icon.Size);
        ok = Write(img, dir.filePath(QString("icon/") + icon.File), "png") && ok;
    }
    return ok ? 0 : 1;
}

// Reads the JPEG's markers up to the first scan: it must be JFIF, baseline and have three components.
QString JpegProblem(const QByteArray& data)
{
    const auto* b = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype n = data.size();
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return "not a JPEG file";
    bool jfif = false;
    int sof = -1, components = 0;
    qsizetype i = 2;
    while (i + 4 <= n) {
        if (b[i] != 0xFF)
            return "broken marker sequence";
        const int marker = b[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        const int length = (b[i + 2] << 8) | b[i + 3];
        if (marker == 0xDA)
            break;
        if (marker == 0xE0 && i + 9 <= n && std::memcmp(b + i + 4, "JFIF\0", 5) == 0)
            jfif = true;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            sof = marker;
            if (i + 10 <= n)
                components = b[i + 9];
        }
        i += 2 + length;
    }
    if (!jfif)
        return "no JFIF header";
    if (sof != 0xC0)
        return sof < 0 ? "no frame header" : QString("frame type 0x%1, not baseline").arg(sof, 2, 16, QChar('0'));
    if (components != 3)
        return QString("%1 colour components, not 3").arg(components);
    return {};
}

// The quantisation tables of a JPEG file (its DQT segments up to the first scan), which the
// quality it was written at decides whatever the picture holds.
QByteArray QuantisationTables(const QByteArray& data)
{
    const auto* b = reinterpret_cast<const unsigned char*>(data.constData());
    QByteArray tables;
    for (qsizetype i = 2; i + 4 <= data.size() && b[i] == 0xFF && b[i + 1] != 0xDA;) {
        const int length = (b[i + 2] << 8) | b[i + 3];
        if (b[i + 1] == 0xDB)
            tables += data.mid(i + 4, length - 2);
        i += 2 + length;
    }
    return tables;
}

// The quantisation tables the tool writes at a quality, read from a small picture written to memory.
QByteArray QuantisationTablesAt(int quality)
{
    QImage img(16, 16, QImage::Format_RGB888);
    img.fill(QColor(120, 30, 40));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    SetJpegOptions(writer, quality);
    return writer.write(img) ? QuantisationTables(buffer.data()) : QByteArray();
}

// Reads a PNG's header: returns "WxH depth type" such as "32x32 8 3" (type 3 is a palette).
QString PngHeader(const QByteArray& data)
{
    if (data.size() < 26 || !data.startsWith("\x89PNG\r\n\x1a\n") || data.mid(12, 4) != "IHDR")
        return {};
    const auto* b = reinterpret_cast<const unsigned char*>(data.constData());
    const quint32 w = (quint32(b[16]) << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    const quint32 h = (quint32(b[20]) << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return QString("%1x%2 %3 %4").arg(w).arg(h).arg(b[24]).arg(b[25]);
}

int Check(const QString& assetDir)
{
    const QDir dir(assetDir);
    int problems = 0;
    auto fail = [&](const QString& what) {
        std::printf("FAIL  %s\n", qPrintable(what));
        ++problems;
    };
    auto read = [&](const QString& path) -> std::optional<QByteArray> {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            fail(path + ": missing");
            return std::nullopt;
        }
        return f.readAll();
    };

    // One picture file of a scene at a pixel ratio: its format, its size (the window's client
    // area times the ratio) and every label over it, its box taken at the same ratio.
    auto checkPicture = [&](const Scene& s, const QString& file, int ratio) {
        const QString path = dir.filePath("pictures/" + file);
        const std::optional<QByteArray> contents = read(path);
        if (!contents)
            return;
        const QByteArray& data = *contents;
        if (const QString why = JpegProblem(data); !why.isEmpty())
            fail(path + ": " + why);
        // Written at the tool's quality for its ratio: a file at twice the size written as
        // finely as the stored one takes a scaled screen's start-up longer to decode.
        if (const int quality = QualityAtRatio(ratio); QuantisationTables(data) != QuantisationTablesAt(quality))
            fail(QString("%1: not written at quality %2, the tool's for a pixel ratio of %3")
                     .arg(path)
                     .arg(quality)
                     .arg(ratio));
        const QImage img = QImage::fromData(data, "jpg");
        if (img.isNull()) {
            fail(path + ": cannot decode");
            return;
        }
        // The scenes draw at a fixed size; the window's client area is what they must cover.
        if (const QSize client = ClientSize() * ratio; img.size() != client)
            fail(QString("%1: %2x%3, not the window's %4x%5")
                     .arg(path)
                     .arg(img.width())
                     .arg(img.height())
                     .arg(client.width())
                     .arg(client.height()));
        if (img.isGrayscale())
            fail(path + ": greyscale");
        for (const LabelBox& label : s.Control == kBackground ? BackgroundLabels() : QuestionLabels()) {
            const QString name = QString::fromLatin1(label.Name.data(), qsizetype(label.Name.size()));
            if (label.Box.isEmpty() || label.Colours.empty())
                fail(name + ": no such label in the window");
            const QRect box(label.Box.topLeft() * ratio, label.Box.size() * ratio);
            for (const QColor& colour : label.Colours) {
                const Legibility::Coverage coverage = Legibility::Measure(img, box, colour);
                const bool legible = Legibility::Legible(coverage);
                std::printf("%-14s %-9s %-9s %8.4f %9.2f:1%s\n", qPrintable(file), qPrintable(name),
                            qPrintable(colour.name()), coverage.Share, coverage.Worst,
                            !legible ? "  FAIL" : (coverage.Share < 1.0 ? "  (below 1.00)" : ""));
                problems += legible ? 0 : 1;
            }
        }
    };

    std::printf("%-14s %-9s %-9s %8s %10s\n", "picture", "label", "colour", "share", "worst");
    for (const Scene& s : kScenes) {
        const QString file = PictureFileOf(s.Control);
        if (file.isEmpty()) {
            fail(QString("the window has no picture control %1").arg(s.Control.data()));
            continue;
        }
        for (int ratio : kRatios)
            checkPicture(s, FileAtRatio(file, ratio), ratio);
    }

    for (const IconFile& icon : kIcons) {
        const QString path = dir.filePath(QString("icon/") + icon.File);
        const std::optional<QByteArray> contents = read(path);
        if (!contents)
            continue;
        const QByteArray& data = *contents;
        const QString header = PngHeader(data);
        const QString size = QString("%1x%1 ").arg(icon.Size);
        if (!header.startsWith(size))
            fail(path + ": header '" + header + "', expected " + size);
        if (icon.Palette && header != size + "8 3")
            fail(path + ": not an 8-bit palette PNG ('" + header + "')");
        const QImage img = QImage::fromData(data, "png");
        if (img.isNull()) {
            fail(path + ": cannot decode");
            continue;
        }
        // The file must show the icon as it is drawn now: a stale file, or a palette that loses
        // the colours, lies far from it.
        const double error = MeanColourError(RenderIcon(icon.Size), img);
        std::printf("%-18s %s, %lld colours, mean colour error %.4f\n", icon.File, qPrintable(header),
                    static_cast<long long>(img.colorCount()), error);
        if (error > kIconTolerance)
            fail(QString("%1: mean colour error %2 against the icon as drawn, above %3")
                     .arg(path)
                     .arg(error)
                     .arg(kIconTolerance));
    }
    std::printf("%s\n", problems ? "picgen: some checks failed" : "picgen: all checks passed");
    return problems ? 1 : 0;
}

int ToPng(const QString& assetDir, const QString& outDir)
{
    const QDir in(QDir(assetDir).filePath("pictures"));
    if (!QDir().mkpath(outDir))
        return 1;
    bool ok = true;
    for (const Scene& s : kScenes) {
        for (int ratio : kRatios) {
            const QString file = FileAtRatio(PictureFileOf(s.Control), ratio);
            const QImage img(in.filePath(file));
            ok = !img.isNull() && Write(img, QDir(outDir).filePath(QString(file).replace(".jpg", ".png")), "png") && ok;
        }
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && !args[0].startsWith("--"))
        return Generate(args[0]);
    if (args.size() == 2 && args[0] == "--check")
        return Check(args[1]);
    if (args.size() == 3 && args[0] == "--png")
        return ToPng(args[1], args[2]);
    std::fprintf(stderr, "usage: picgen OUTDIR | picgen --check DIR | picgen --png DIR OUTDIR\n");
    return 2;
}
