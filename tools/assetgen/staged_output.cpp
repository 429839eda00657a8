/*
 * Writes a run's files below m_staging, a folder inside the output root, and renames them to their
 * final places in commit(). Calls to add() must come before commit(), which moves what is staged
 * by then. The constructor and the destructor both delete the staging folder.
 */
#include "staged_output.h"

#include "generator_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace {

void moveInto(const QString &from, const QString &to)
{
    // QDir::rename() creates no parent folders and does not replace an existing target, so the
    // parent is made here and commit() clears the target beforehand.
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QDir().rename(from, to)) {
        failGeneration(QStringLiteral("cannot move %1 to %2").arg(from, to));
    }
}

} // namespace

StagedOutput::StagedOutput(QString root, const QString &name)
    : m_root(std::move(root))
    , m_staging(m_root + QStringLiteral("/.staging-") + name)
{
    QDir(m_staging).removeRecursively();
}

StagedOutput::~StagedOutput()
{
    QDir(m_staging).removeRecursively();
}

void StagedOutput::add(const QString &relativePath, const QByteArray &bytes)
{
    const QString path = m_staging + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // write() may just fill a buffer; flush() brings a full disk to light here, before the file
    // counts as staged.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        failGeneration(QStringLiteral("cannot write ") + path);
    }
    m_files.append({relativePath, bytes});
}

QList<StagedOutput::File> StagedOutput::commit(const QStringList &wholeFolders)
{
    for (const QString &folder : wholeFolders) {
        const QString target = m_root + QLatin1Char('/') + folder;
        QDir(target).removeRecursively();
        // A run that made nothing for the folder (its input is absent) leaves it away.
        const QString staged = m_staging + QLatin1Char('/') + folder;
        if (QFileInfo(staged).isDir()) {
            moveInto(staged, target);
        }
    }
    for (const File &file : m_files) {
        // The added slash keeps a folder "seed" from claiming "seeds/x.json".
        const bool inFolder = std::any_of(wholeFolders.cbegin(), wholeFolders.cend(),
            [&](const QString &folder) { return file.path.startsWith(folder + QLatin1Char('/')); });
        // Already moved along with its folder; its staged path is gone, so a second move would
        // fail.
        if (inFolder) {
            continue;
        }
        const QString target = m_root + QLatin1Char('/') + file.path;
        QFile::remove(target);
        moveInto(m_staging + QLatin1Char('/') + file.path, target);
    }
    return m_files;
}
