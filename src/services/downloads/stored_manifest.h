#pragma once

#include "utils/json.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <exception>
#include <optional>

class PreferenceStore;

// The start-up read of a downloaded content kind's manifest (commentaries, hymnals,
// confessions, ...), shared by their storages: the stored list, its paths moved onto the
// current documents folder, then its entries decoded. A manifest that does not decode
// fails the storage's start-up step and stays stored as it is; its text is copied once
// under "<key>_damaged_v<n>" before any later save replaces it.

struct StoredManifestList
{
    Json list;
    // Paths were moved onto the documents folder: the caller saves the manifest.
    bool rebased = false;
};

// The list stored under `key`, rebased onto the documents folder below "/<marker>/", or
// none when nothing is stored. Text that is not a JSON list is kept aside (logged with
// `tag`) and its error thrown.
Task<std::optional<StoredManifestList>> readStoredManifestList(PreferenceStore *prefs, QString key, QString marker, QString tag);

// Keeps the stored text of `key` aside after `error`, once, logged with `tag`.
void keepDamagedManifest(PreferenceStore &prefs, const QString &key, const QString &tag, const std::exception &error);

// Every entry of a list read by readStoredManifestList through `Entry::fromJson`; the
// first that fails keeps the text aside, as above, and its error is thrown.
template<typename Entry>
QList<Entry> decodeStoredManifestEntries(PreferenceStore &prefs, const QString &key, const QString &tag, const Json &list)
{
    QList<Entry> entries;
    try {
        for (const Json &element : list) {
            entries.append(Entry::fromJson(element));
        }
    } catch (const std::exception &error) {
        keepDamagedManifest(prefs, key, tag, error);
        throw;
    }
    return entries;
}
