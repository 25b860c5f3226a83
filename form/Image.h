#pragma once

#include "Control.h"
#include "JpegImage.h"

#include <memory>

// A picture control: draws its picture at the picture's own size from the control's top-left
// corner, neither stretched nor centred. A control larger than its picture leaves the rest
// undrawn, and whatever reaches past the form's client area is clipped by the form.
class TImage : public TControl {
public:
    TImage(QWidget* parent, std::string_view name, const QString& pictureResource);

    TJPEGImage& Picture() { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TJPEGImage picture_;
};
