#pragma once

#include "features/letters/domain/letter_collection_card_rules.h"
#include "models/letters/letter_collection_entries.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DownloadedLetterAudioStore;

// What the narration half of "Browse Letters" reads and asks; the screen gives the views
// (the removal question and its outcome message, the snack bar), the rest defaults to
// the app's own.
struct LetterCollectionAudioHalfDeps
{
    std::function<QList<LetterCollectionManifestEntry>()> manifest;
    DownloadedLetterAudioStore *records = nullptr;
    std::function<Task<qint64>(QString dataPath, std::function<void(double)> onProgress)> bundle;
    std::function<Task<>(QString dataPath)> removeAudio;
    // "Remove from this device?" with the item's name and message: true when confirmed.
    std::function<Task<bool>(QString name, QString message)> confirmRemoval;
    // Runs the removal and tells its outcome ("… removed from this device", "Remove failed: …").
    std::function<Task<>(QString label, std::function<Task<>()> removal)> runRemoval;
    std::function<void(QString text)> showSnack;
};

// The narration half of the letter collection catalogue screen, an object the screen
// owns: each installed collection's narration status, the downloads running on the screen
// with their progress and the removals. Every change after an await first asks
// `mounted`, except the first one of a download, which runs from the tap; a change calls
// `rebuild`.
class LetterCollectionAudioHalf
{
public:
    LetterCollectionAudioHalf(LetterCollectionAudioHalfDeps deps, std::function<bool()> mounted, std::function<void()> rebuild);

    const QHash<QString, LetterCollectionAudioStatus> &_audioStatus() const { return m_status; }
    const QHash<QString, double> &_audioProgress() const { return m_progress; }
    const QSet<QString> &_removingAudio() const { return m_removing; }

    // Recounts, for every installed collection whose file is there, its narrated bodies
    // and all its bodies, and replaces the status whole.
    Task<> refreshAudioStatus();
    LibraryPartState audioStateFor(const QString &collectionId, bool installed) const;
    // Fetches the collection's narration with progress; a failure shows "Narration download
    // failed: " and the error. The status is recounted either way.
    Task<> downloadCollectionAudio(QString collectionId);
    // Asks, then deletes the collection's narration; `label` is the author's name.
    Task<> removeCollectionNarration(QString collectionId, QString label);

private:
    std::optional<LetterCollectionManifestEntry> entryFor(const QString &collectionId) const;

    LetterCollectionAudioHalfDeps m_deps;
    std::function<bool()> m_mounted;
    std::function<void()> m_rebuild;
    QHash<QString, LetterCollectionAudioStatus> m_status;
    QHash<QString, double> m_progress;
    QSet<QString> m_removing;
};
