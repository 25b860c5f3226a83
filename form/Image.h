#pragma once

#include "Control.h"
#include "JpegImage.h"

#include <memory>
#include <optional>

// A picture control: draws its picture at the picture's own size from the control's top-left
// corner, neither stretched nor centred. A control larger than its picture leaves the rest
// undrawn, and whatever reaches past the form's client area is clipped by the form.
//
// Where the screen is scaled (a device pixel ratio above 1), it draws the same picture stored at
// twice its size each way, if the program holds one under Qt's "@2x" name, in the same place and
// at the same size: pixel for pixel at a ratio of 2, smoothly scaled at any other. At a ratio of
// 1 or below it draws the picture as stored and never decodes the larger one.
class TImage : public TControl {
public:
    TImage(QWidget* parent, std::string_view name, const QString& pictureResource);

    // The picture as stored, and the same picture at twice its size (none if there is no such
    // resource).
    TJPEGImage& Picture() { return picture_; }
    TJPEGImage* FinePicture() { return fine_ ? &*fine_ : nullptr; }

    // The picture the control draws at its present device pixel ratio.
    TJPEGImage& Shown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TJPEGImage picture_;
    std::optional<TJPEGImage> fine_;
};
