/*
 * Converts between plain bytes and gzip data in memory with zlib. gunzip() grows its result
 * through a fixed buffer because the decoded size is not known beforehand, while gzip() reserves
 * an upper bound and compresses in one call. Both release the zlib state before they judge the
 * outcome, so the throw after a failed run does not leak it.
 */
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
        // Empty input lands here: inflate can make no progress, returns Z_BUF_ERROR, and the call
        // ends in FormatError.
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        out.append(buffer, qsizetype(sizeof(buffer) - stream.avail_out));
        // A full buffer may mean more output is pending, so used-up input counts as truncation
        // only when buffer space was left over.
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

QByteArray gzip(const QByteArray &bytes)
{
    z_stream stream{};
    // 16 + MAX_WBITS: the gzip wrapper, whose header zlib writes with no name and time 0.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw StateError(QStringLiteral("gzip: cannot start encoder"));
    }
    // The bound depends on the stream's settings, so it is asked for after deflateInit2; the
    // unused tail is cut off once total_out is known.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw StateError(QStringLiteral("gzip: could not compress %1 bytes").arg(bytes.size()));
    }
    return out;
}
