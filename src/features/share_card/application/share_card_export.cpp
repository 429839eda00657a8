/*
 * Writes a rendered card to a file that can be handed to another program. shareCardTempFile()
 * first obtains the checked folder, then derives the file name from the reference and replaces any
 * earlier file of that name; each failure is logged and returned as an empty result.
 */
#include "features/share_card/application/share_card_export.h"

#include "utils/app_paths.h"
#include "utils/log.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

// "1 John 3:16–18" becomes "1-john-3-16-18". A reference with no ASCII letters or digits becomes
// "verse", so all such references share one file name.
QString shareCardSlug(const QString &reference)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString slug = reference.toLower();
    slug.replace(others, QStringLiteral("-"));
    while (slug.startsWith(QLatin1Char('-'))) {
        slug.remove(0, 1);
    }
    while (slug.endsWith(QLatin1Char('-'))) {
        slug.chop(1);
    }
    return slug.isEmpty() ? QStringLiteral("verse") : slug;
}

QString shareCardShareDirectory()
{
    const QString path = AppPaths::cache() + QStringLiteral("/share-cards");
    QDir().mkpath(path);
    // Refuse a folder somebody else made or a link to elsewhere: the file name is
    // predictable, so the folder is what keeps others from choosing where it lands.
    struct stat info
    { };
    // The result of mkpath() is not needed, because lstat() fails if the folder is absent. lstat()
    // also describes a link itself instead of its target, so a link fails the directory test.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        debugPrint(QStringLiteral("[ShareCard] share folder is not a private folder: ") + path);
        return QString();
    }
    if ((info.st_mode & 0777) != 0700 && ::chmod(QFile::encodeName(path).constData(), 0700) != 0) {
        debugPrint(QStringLiteral("[ShareCard] could not make the share folder private: ") + path);
        return QString();
    }
    return path;
}

std::optional<ShareCardFile> shareCardTempFile(const QByteArray &bytes, const QString &reference)
{
    const QString folder = shareCardShareDirectory();
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    const QString slug = shareCardSlug(reference);
    const QString path = folder + QStringLiteral("/vellumar-") + slug + QStringLiteral(".png");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        debugPrint(QStringLiteral("[ShareCard] could not write ") + path + QStringLiteral(": ") + file.errorString());
        return std::nullopt;
    }
    // Permissions are narrowed before any bytes are written, so the content is not exposed to
    // other users while writing.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The target is replaced only by commit(). A short write returns before it, and QSaveFile then
    // discards its temporary file, leaving an earlier card intact.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        debugPrint(QStringLiteral("[ShareCard] could not write ") + path + QStringLiteral(": ") + file.errorString());
        return std::nullopt;
    }
    return ShareCardFile{path, QStringLiteral("image/png"), slug + QStringLiteral(".png")};
}

std::optional<QString> saveCardToGallery(const QByteArray &, const QString &)
{
    // The value here is a message to show, so a filled optional does not mean success.
    return QStringLiteral("This device can't save to a photo library");
}
