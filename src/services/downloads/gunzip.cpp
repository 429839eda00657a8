#include "services/downloads/gunzip.h"

#include "utils/errors.h"

#include <zlib.h>

QByteArray gunzip(const QByteArray &bytes)
{
    z_stream stream{};
    // 16 + MAX_WBITS: accept the gzip wrapper only, not raw zlib data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        throw FormatError(QStringLiteral("gzip: cannot start decoder"));
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    QByteArray out;
    char buffer[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof(buffer);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        out.append(buffer, qsizetype(sizeof(buffer) - stream.avail_out));
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            // Input ended before the stream did.
            status = Z_DATA_ERROR;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw FormatError(QStringLiteral("gzip: invalid or truncated data"));
    }
    return out;
}
