/*
 * Replaces files through a side file: writeSideFile puts the bytes on disk, then commitSideFile
 * renames it over the target. writeValidated checks the bytes and then runs both, while a caller
 * with a finished side file can use commitSideFile alone.
 */
#include "utils/file_writes.h"

#include "utils/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace FileWrites {

void writeValidated(
    const QString &path, const QByteArray &bytes, const std::function<void(const QByteArray &)> &validate, const QString &suffix)
{
    if (validate) {
        validate(bytes);
    }
    commitSideFile(writeSideFile(path, bytes, suffix), path);
}

bool ensurePrivateFolder(const QString &folder)
{
    if (!QDir().mkpath(folder)) {
        return false;
    }
    // Applied to an existing folder too, and a failure here also answers false; parents that
    // mkpath made keep their default permissions.
    return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString writeSideFile(const QString &path, const QByteArray &bytes, const QString &suffix)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString side = path + suffix;
    QFile file(side);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw StateError(QStringLiteral("cannot write %1: %2").arg(side, file.errorString()));
    }
    // A short write counts as failure. flush comes before fsync, which sees only what has left
    // QFile's buffer, and both come before the rename, so that the target's name is not given to
    // bytes still on their way to disk.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    if (!written) {
        QFile::remove(side);
        throw StateError(QStringLiteral("cannot write %1").arg(side));
    }
    return side;
}

void commitSideFile(const QString &sidePath, const QString &path, const std::function<void(const QString &)> &validate)
{
    if (validate) {
        try {
            validate(sidePath);
        } catch (...) {
            // The side file goes first, then the validator's own exception travels on to the
            // caller.
            QFile::remove(sidePath);
            throw;
        }
    }
    // rename(2) replaces the target atomically; QFile::rename refuses an existing target.
    if (::rename(QFile::encodeName(sidePath).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(sidePath);
        throw StateError(QStringLiteral("cannot move %1 into place").arg(path));
    }
}

bool readAll(const QString &path, QByteArray *out)
{
    QFile file(path);
    // On failure *out keeps what it held.
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    *out = file.readAll();
    return true;
}

} // namespace FileWrites
