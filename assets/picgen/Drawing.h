#pragma once

// The small drawing toolkit the scenes share: a repeatable random generator, colour arithmetic,
// lights, velvet, and what every question picture does to keep its text places legible.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// Every picture covers the window's client area.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr double kPi = 3.14159265358979323846;

// A tiny deterministic generator, so that scattered lights and stars land in the same place on
// every run and the committed files can be reproduced.
class Rng {
public:
    explicit Rng(quint32 seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
    quint32 Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double Uniform() { return Next() / 4294967296.0; } // 0 <= u < 1
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    quint32 state_;
};

double Clamp01(double v);
// 0 below edge0, 1 above edge1, a smooth step between.
double Smooth(double edge0, double edge1, double x);
QColor Mix(const QColor& a, const QColor& b, double t);
QColor WithAlpha(QColor c, int alpha);
QColor Scaled(const QColor& c, double k);

// A soft elliptic light: full colour in the middle, fading to nothing at the rim.
void Glow(QPainter& p, QPointF centre, double rx, double ry, const QColor& colour);
// The same light, added to what lies below it, as light is.
void Light(QPainter& p, QPointF centre, double rx, double ry, const QColor& colour);
// An out-of-focus light: a disc with a brighter rim, as a lens draws a distant lamp.
void Bokeh(QPainter& p, QPointF centre, double r, const QColor& colour);
// A lamp: a hot core, a coloured glass and a halo around it.
void Bulb(QPainter& p, QPointF c, double r, const QColor& hot);
// A four-pointed twinkle, for flashes and sparkles.
void Twinkle(QPainter& p, QPointF c, double r, const QColor& colour);
// Velvet seen across its folds: deep shadow in the troughs, a soft sheen on the crests.
QColor Velvet(double phase, double brightness, const QColor& shadow, const QColor& body, const QColor& sheen);
// Stripes slanted like those of a clapperboard's sticks.
void StripedBar(QPainter& p, const QRectF& r, double stripe, double slant, const QColor& a, const QColor& b);
// A metal film reel with film showing through the holes of its flange.
void DrawReel(QPainter& p, QPointF c, double r, const QColor& metalLight, const QColor& metalDark);

// Calls f(x, y, pixel) for every pixel of img inside area, or in all of it. Both the area and x, y
// are in picture pixels (400 by 300), whatever the image's pixel ratio. Each pixel samples the
// scene half a picture pixel before its centre: at ratio 1 at its own column and row, as the
// scenes were first drawn, and at ratio 2 its four pixels sample around that same point, so that
// the finer picture shows the same scene and not one shifted by half a pixel.
using PixelFunction = std::function<void(double x, double y, QRgb& pixel)>;
void ForPixels(QImage& img, const QRect& area, const PixelFunction& f);
void ForPixels(QImage& img, const PixelFunction& f);

// A picture of the window's size at a pixel ratio of 1 or 2, filled with one colour. Its
// QPainter coordinates are picture pixels at either ratio.
QImage Blank(const QColor& fill, int ratio);

// The light plate under the question counter comes in three shapes.
enum class PlateStyle { Ticket, Panel, Plaque };

// What every question picture shares: a vignette, the rows under the question and the answers
// darkened, and the light plate under the counter.
QImage FinishQuestion(QImage img, PlateStyle style, const QColor& face, const QColor& edge);
