/*
 * Recognises the format from the leading bytes, then checks that format's ending, or its stated
 * length for WebP. The content between the two is not looked at.
 */
#include "utils/whole_image.h"

namespace {

quint32 littleEndian32(const QByteArray &bytes, qsizetype at)
{
    // Through quint8 first, or a byte above 127 would sign-extend where char is signed.
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16
        | quint32(quint8(bytes[at + 3])) << 24;
}

} // namespace

bool isWholeImageFile(const QByteArray &bytes)
{
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The IEND chunk: no data, its type and its fixed checksum.
    static const QByteArray pngEnd("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);
    if (bytes.startsWith(png)) {
        return bytes.size() >= png.size() + pngEnd.size() && bytes.endsWith(pngEnd);
    }
    if (bytes.startsWith(QByteArray("\xff\xd8\xff", 3))) {
        // Some writers pad after the end mark.
        qsizetype end = bytes.size();
        while (end > 0 && bytes[end - 1] == '\0') {
            --end;
        }
        return end >= 4 && bytes[end - 2] == '\xff' && bytes[end - 1] == '\xd9';
    }
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) {
        return bytes.size() > 13 && bytes.endsWith(';');
    }
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") {
        // The RIFF size leaves out the first 8 bytes: a 100-byte file states 92. In 64 bits the
        // sum cannot wrap.
        return qint64(littleEndian32(bytes, 4)) + 8 == bytes.size();
    }
    return false;
}
