#include "Image.h"

#include <QPainter>
#include <QResource>

namespace {

constexpr int kFineRatio = 2;

} // namespace

TImage::TImage(QWidget* parent, std::string_view name, const QString& pictureResource)
    : TControl(parent, name), picture_(pictureResource)
{
    const QString fine = TJPEGImage::PathAtRatio(pictureResource, kFineRatio);
    if (QResource(fine).isValid())
        fine_.emplace(fine, kFineRatio);
}

TJPEGImage& TImage::Shown()
{
    // Read at every paint: Qt repaints the whole window when it moves to a screen of another
    // scale or its screen's scale changes, so each change of ratio picks the picture anew.
    return fine_ && devicePixelRatioF() > 1 ? *fine_ : picture_;
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TJPEGImage& shown = Shown();
    if (&shown == &picture_) {
        painter.drawImage(QPoint(0, 0), picture_.Decoded());
        return;
    }
    // The decoded image carries its ratio of 2, so Qt draws it at the picture's own size: on a
    // screen of ratio 2 pixel for pixel, on any other scaled, and then smoothly, so that no row
    // or column of it is doubled or dropped. Pixel for pixel, smoothing would give the same
    // pixels at half as much cost again.
    const QImage& image = shown.Decoded();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != image.devicePixelRatio());
    painter.drawImage(QPoint(0, 0), image);
}
