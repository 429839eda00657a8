#pragma once

#include "services/downloads/downloaded_records_store.h"
#include "services/hymns/downloaded_hymn.h"
#include "utils/task.h"

#include <QHash>
#include <QList>

#include <optional>

// The hymns saved one by one for offline playback (DownloadedHymn records), by hymn id,
// under the device-wide key "downloaded_hymns_v1": a change of user keeps them, and the
// list loads once. Their files live in "hymn_downloads/<hymn id>/" under the documents
// folder; stored paths are moved onto the current documents folder when the list loads.
// A stored record of a wrong type ends the reading there; the records before it stay.
//
// The records' JSON (`recordFor`, `records`) is what the score loader, the playback
// launcher and the hymn data service read; it is the record's `toJson` for every record
// put through the typed `put`.
class DownloadedHymnsStore : public DownloadedRecordsStore
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("downloaded_hymns_v1");

    static DownloadedHymnsStore &instance();
    explicit DownloadedHymnsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    // Every download, newest first (ties by id).
    QList<DownloadedHymn> all() const;
    std::optional<DownloadedHymn> entryFor(const QString &hymnId) const;
    // Only when the hymn is downloaded at a version below the catalogue's.
    bool hasUpdate(const QString &hymnId, qint64 catalogVersion) const;

    // Stores the record under its id (a replaced one keeps its place), persists, notifies.
    Task<> put(DownloadedHymn hymn);
    // The same for a record's JSON; throws JsonDecodeError, storing nothing, for one that
    // is not a downloaded hymn.
    using DownloadedRecordsStore::put;

    // The stored JSON of a record, as read or put.
    std::optional<Json> recordFor(const QString &hymnId) const { return DownloadedRecordsStore::entryFor(hymnId); }
    // Every record's JSON, newest first.
    QList<Json> records() const { return DownloadedRecordsStore::all(); }

private:
    // Every record read or put, decoded as it was checked on its way in; a change drops the
    // ones no longer stored and the sorted list.
    QHash<QString, DownloadedHymn> m_hymns;
    mutable std::optional<QList<DownloadedHymn>> m_all;
};
