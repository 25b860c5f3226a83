#include "JpegImage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QResource>

#include <cstdio>

namespace {

int gDecodeCount = 0;

void Report(const QString& path, const char* what)
{
    // Under the name the program gave the application (see TApplication::Initialize).
    std::fprintf(stderr, "%s: the picture %s %s; it is left blank.\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(path), what);
}

} // namespace

TJPEGImage::TJPEGImage(const QString& resourcePath, int pixelRatio) : path_(resourcePath), pixelRatio_(pixelRatio)
{
    const QResource resource(resourcePath);
    if (!resource.isValid()) {
        Report(path_, "is missing from the program");
        decoded_ = QImage();
        return;
    }
    // Stored uncompressed, the bytes are used where they lie in the binary, without a copy.
    encoded_ = resource.compressionAlgorithm() == QResource::NoCompression
                   ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()))
                   : resource.uncompressedData();
}

const QImage& TJPEGImage::Decoded()
{
    if (!decoded_) {
        ++gDecodeCount;
        QBuffer buffer(&encoded_);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        // The format is known: without this the reader would load every image plugin Qt has,
        // in turn, until one says it reads JPEG.
        reader.setAutoDetectImageFormat(false);
        reader.setQuality(100); // the slow, exact IDCT and smooth chroma upsampling
        QImage image = reader.read();
        if (image.isNull())
            Report(path_, qPrintable(QStringLiteral("cannot be decoded (") + reader.errorString() + QLatin1Char(')')));
        else if (pixelRatio_ != 1)
            image.setDevicePixelRatio(pixelRatio_);
        decoded_ = std::move(image);
    }
    return *decoded_;
}

QString TJPEGImage::PathAtRatio(const QString& resourcePath, int pixelRatio)
{
    const qsizetype slash = resourcePath.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = resourcePath.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        dot = resourcePath.size();
    return QString(resourcePath).insert(dot, QStringLiteral("@%1x").arg(pixelRatio));
}

int TJPEGImage::DecodeCount()
{
    return gDecodeCount;
}
