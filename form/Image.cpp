#include "Image.h"

#include <QPainter>

TImage::TImage(QWidget* parent, std::string_view name, const QString& pictureResource)
    : TControl(parent, name), picture_(pictureResource)
{
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_.Decoded());
}
