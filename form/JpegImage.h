#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// A JPEG picture built into the program. It holds the encoded bytes from the moment it is
// loaded and decodes them once, at full size and best quality, the first time it is drawn;
// the decoded image then serves every later showing.
class TJPEGImage {
public:
    // Loads the encoded picture from a resource path (":/..."). A picture that is missing or
    // does not decode is reported once on standard error, under the application's name, and
    // then draws as nothing. A picture drawn with `pixelRatio` pixels per pixel of the screen's
    // layout (2 for a picture at twice its size each way) decodes to an image of that ratio.
    explicit TJPEGImage(const QString& resourcePath, int pixelRatio = 1);

    // The decoded picture, decoding it on the first call.
    const QImage& Decoded();

    bool IsDecoded() const { return decoded_.has_value(); }

    const QString& Path() const { return path_; }

    // How many pictures this process has decoded; a measure for benchmarks and tests.
    static int DecodeCount();

    // The resource path of the same picture at `pixelRatio` times its size each way, named as
    // Qt names its high-resolution images: ":/pictures/fon.jpg" at 2 is ":/pictures/fon@2x.jpg".
    static QString PathAtRatio(const QString& resourcePath, int pixelRatio);

private:
    QString path_;
    int pixelRatio_;
    QByteArray encoded_;
    std::optional<QImage> decoded_;
};
