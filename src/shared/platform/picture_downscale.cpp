#include "shared/platform/picture_downscale.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace {

// The kind the signature names, so that the reader asks no image plugin to guess it.
QByteArray pictureFormatOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG")) {
        return QByteArrayLiteral("png");
    }
    if (bytes.startsWith("\xFF\xD8\xFF")) {
        return QByteArrayLiteral("jpeg");
    }
    return {};
}

} // namespace

QByteArray downscaledPng(const QByteArray &bytes, int width)
{
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input, pictureFormatOf(bytes));
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty() && width > 0) {
        // Decoded at the target size, so a large picture is never held whole.
        reader.setScaledSize(QSize(width, std::max(1, int(std::lround(double(width) * size.height() / size.width())))));
    }
    // The first frame: read() answers the image at the reader's current frame, the first.
    const QImage frame = reader.read();
    if (frame.isNull()) {
        return {};
    }
    QByteArray png;
    QBuffer output(&png);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, "PNG");
    if (!writer.write(frame)) {
        return {};
    }
    return png;
}
