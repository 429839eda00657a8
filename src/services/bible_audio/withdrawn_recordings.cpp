/*
 * Clears withdrawn licensed recordings from disk and returns the manifest entries that survive.
 * For each minimum revision without a marker, the sweep collects the books to keep, clears the
 * rest of the translation's folder, and only then drops the old entries and notes the marker. The
 * markers are stored here in one write after the loop, while saving the returned list is left to
 * the caller.
 */
#include "services/bible_audio/withdrawn_recordings.h"

#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "services/preferences/preference_store.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Deletes what the translation's folder holds apart from the kept books' folders; false
// when something could not be listed or deleted.
bool clearWithdrawnFolder(const QString &folder, const QSet<QString> &keptBooks)
{
    const QFileInfo info(folder);
    // exists() follows links and is false for a broken one, so the link test keeps that case from
    // passing as an absent folder. A folder that was never there counts as cleared.
    if (!info.exists() && !info.isSymLink()) {
        return true;
    }
    if (!info.isDir() || info.isSymLink() || !info.isReadable()) {
        debugPrint(QStringLiteral("[BibleAudioStorageService] cannot list ") + folder);
        return false;
    }
    // System takes in broken links too.
    const QFileInfoList children = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    bool whole = true;
    for (const QFileInfo &child : children) {
        const QString path = child.absoluteFilePath();
        const QString name = child.fileName();
        bool removed = true;
        if (child.isDir() && !child.isSymLink()) {
            if (keptBooks.contains(name)) {
                continue;
            }
            removed = QDir(path).removeRecursively();
        } else {
            // Loose files belong to the translation as a whole, so they stay as long as one book
            // is kept.
            if (!keptBooks.isEmpty()) {
                continue;
            }
            removed = QFile::remove(path);
        }
        if (!removed) {
            debugPrint(QStringLiteral("[BibleAudioStorageService] cannot delete ") + path);
            // One failure does not stop the loop: the other children are still deleted, and the
            // false result brings the row back later.
            whole = false;
        }
    }
    return whole;
}

} // namespace

QList<BibleAudioManifestEntry> removeWithdrawnRecordings(
    const QList<BibleAudioManifestEntry> &entries, const std::function<QString()> &audioRoot, PreferenceStore &preferences)
{
    QStringList markers = preferences.getStringList(kWithdrawnSweptKey).value_or(QStringList());
    bool marked = false;
    QList<BibleAudioManifestEntry> remaining = entries;
    bool droppedAny = false;
    for (const MinimumAudioRevision &minimum : minimumAudioRevisions()) {
        const QString marker = minimum.translationId + QLatin1Char(':') + QString::number(minimum.revision);
        if (markers.contains(marker)) {
            continue;
        }
        QSet<QString> keptBooks;
        for (const BibleAudioManifestEntry &entry : remaining) {
            // With a minimum of 3, a book at version 3 keeps its folder, while one at version 2
            // loses its folder and then its entry.
            if (entry.translation == minimum.translationId && entry.version >= minimum.revision) {
                keptBooks.insert(entry.bookId);
            }
        }
        if (!clearWithdrawnFolder(audioRoot() + QLatin1Char('/') + minimum.translationId, keptBooks)) {
            continue;
        }
        const auto before = remaining.size();
        remaining.removeIf([&](const BibleAudioManifestEntry &entry) {
            return entry.translation == minimum.translationId && entry.version < minimum.revision;
        });
        droppedAny = droppedAny || remaining.size() != before;
        markers.append(marker);
        marked = true;
    }
    if (marked) {
        preferences.setStringList(kWithdrawnSweptKey, markers);
    }
    return droppedAny ? remaining : entries;
}
