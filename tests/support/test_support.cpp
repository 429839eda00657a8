/*
 * Small helpers that turn literals, bytes and file paths into the values tests compare, plus the
 * asset roots fixed by the build configuration.
 */
#include "test_support.h"

#include "config/build_config.h"
#include "services/downloads/gunzip.h"

#include <QCryptographicHash>
#include <QFile>

#include <sys/stat.h>

namespace TestSupport {

QByteArray gzipped(const QByteArray &bytes)
{
    return gzip(bytes);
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
    // QSet iterates in no fixed order, so sorting makes the list comparable with a literal one.
    out.sort();
    return out;
}

QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

mode_t modeOf(const QString &path)
{
    // Zeroed because stat's result is ignored: a path that cannot be read yields 0.
    struct stat info
    { };
    ::stat(QFile::encodeName(path).constData(), &info);
    // The mask drops the file type bits, so 0100600 becomes 0600.
    return info.st_mode & 0777;
}

Task<std::optional<QString>> noSidecar(QString)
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
