#include "test_support.h"

#include "config/build_config.h"

#include <QCryptographicHash>
#include <QFile>

#include <stdexcept>

#include <zlib.h>

#include <sys/stat.h>

namespace TestSupport {

QByteArray gzipped(const QByteArray &bytes)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib could not start a gzip stream");
    }
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("zlib could not compress");
    }
    return out;
}

Json json(const char *text)
{
    return parseJson(QByteArray(text));
}

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList sorted(const QSet<QString> &set)
{
    QStringList out(set.begin(), set.end());
    out.sort();
    return out;
}

QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

mode_t modeOf(const QString &path)
{
    struct stat info
    { };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

QCoro::Task<std::optional<QString>> noSidecar(QString)
{
    co_return std::nullopt;
}

QString sourceRoot()
{
    return QString::fromUtf8(BuildConfigValues::kSourceAssetRoot);
}

QString generatedAssetRoot()
{
    return QString::fromUtf8(BuildConfigValues::kGeneratedAssetRoot);
}

} // namespace TestSupport
