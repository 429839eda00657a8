#pragma once

#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class PreferenceStore;

// The common body of the stores of content saved one item at a time for offline use
// (single hymns, single letters, letter and confession narration): each record is a JSON
// object kept by its id in the order it was first stored, and the whole list lives under
// one device-wide key as a JSON array. Downloads belong to the device, so a change of
// signed-in user keeps them and nothing reloads them.
class DownloadedRecordsStore : public QObject
{
    Q_OBJECT

public:
    struct Layout
    {
        // The device-wide preference key, used as it stands.
        QString key;
        // The id a record is kept under; throws JsonDecodeError for an id of the wrong type.
        std::function<QString(const Json &record)> idOf;
        // Records whose id is empty are neither read nor stored.
        bool skipsEmptyIds = false;
        // The record's byte count and download time (milliseconds since the epoch).
        std::string sizeKey;
        std::string downloadedAtKey;
        // A folder of the documents folder ("hymn_downloads"): the records' absolute paths
        // into it are moved onto the current documents folder when the list loads, and a
        // list read whole is saved again when that moved any. Empty: paths stay as stored.
        QString rebaseMarker = {};
    };

    // Left out, `prefs` is the app's store, looked up at each use.
    DownloadedRecordsStore(QString tag, Layout layout, PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    // Loads once; later calls return at once. A list that stops decoding part-way keeps
    // the records read before the fault.
    Task<> initialize();
    bool isLoaded() const { return m_loaded; }

    bool isDownloaded(const QString &id) const { return m_records.contains(id); }
    std::optional<Json> entryFor(const QString &id) const;
    int count() const { return int(m_order.size()); }
    qint64 totalSizeBytes() const;
    // A fresh list, newest download first.
    QList<Json> all() const;

    // Stores the record under its id (a replaced record keeps its place), persists, notifies.
    Task<> put(Json record);
    // Persists and notifies only when a record was there.
    Task<> remove(QString id);
    // Forgets every record and deletes the key (when all content on the device is wiped).
    Task<> clear();

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;
    void store(const QString &id, Json record);
    void persist();
    qint64 intField(const Json &record, const std::string &key) const;

    QString m_tag;
    Layout m_layout;
    PreferenceStore *m_prefs;
    QStringList m_order;
    QHash<QString, Json> m_records;
    bool m_loaded = false;
};
