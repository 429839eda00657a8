#pragma once

#include "services/backend/bounded_select.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class AssetSource;
class Clock;
class PreferenceStore;

// Ready-made sermon videos a user can start from: a curated backend list cached on the
// device, with a copy built into the application for the first use offline.
//
// Stand-in: the record, its row reader and the loader, which the assistant offers sermons
// from; the journal's sermon views (traditions, kinds, lead sermons) come with the journal.

// One suggested video; every field trimmed and never absent, the title never empty.
struct SuggestedSermon
{
    QString url;
    QString title;
    QString speaker;
    QString source; // the publishing channel
    QString passage; // display text, may be empty
    QString kind;

    // The non-empty speaker and source joined by " · ".
    QString byline() const;
    // All six keys, in the row order.
    Json toRow() const;

    bool operator==(const SuggestedSermon &) const = default;
};

// Rows of "url", "title", "speaker", "source", "passage", "kind": missing and null read as
// "", each trimmed; a row with an empty title or a url that names no video is dropped.
// A value that is neither text nor null throws JsonDecodeError.
QList<SuggestedSermon> parseSuggestedSermonRows(const QList<Json> &rows);
// A JSON object whose "sermons" holds the rows; the object elements of that list are read
// as above (no list: none). Throws FormatError for text that is no JSON object.
QList<SuggestedSermon> parseSuggestedSermons(const QByteArray &json);

struct SuggestedSermonsDeps
{
    // Device-wide; default: PreferenceStore::instance() at each use.
    PreferenceStore *prefs = nullptr;
    // Default: Clock::system().
    const Clock *clock = nullptr;
    // Default: the process's backend.
    BackendReader backend;
    // Default: AssetSource::instance().
    const AssetSource *assets = nullptr;
};

// Loads the pool in this order: the cache ("journal_suggested_sermons_cache_v2", a JSON
// object of "fetched_at", local ISO-8601, and "rows") when under 6 hours old, without a
// request; else the table "journal_suggested_sermons" (newest "sort_order" first, 6 s),
// which then replaces the cache, even when empty; else the stale cache; else the built-in
// copy; else nothing. It never fails.
class SuggestedSermonsLoader
{
public:
    static inline const QString kCacheKey = QStringLiteral("journal_suggested_sermons_cache_v2");
    static inline const QString kTable = QStringLiteral("journal_suggested_sermons");
    static inline const QString kAssetPath = QStringLiteral("assets/journal/suggested_sermons.json");

    explicit SuggestedSermonsLoader(QString assetPath = kAssetPath, SuggestedSermonsDeps deps = {});

    QCoro::Task<QList<SuggestedSermon>> load() const;

private:
    struct CachedPool
    {
        QList<SuggestedSermon> sermons;
        bool stale = false;
    };

    std::optional<CachedPool> loadCached() const;
    QCoro::Task<std::optional<QList<SuggestedSermon>>> loadRemote() const;
    void cache(const QList<SuggestedSermon> &sermons) const;
    QList<SuggestedSermon> loadBuiltIn() const;
    PreferenceStore &prefs() const;

    QString m_assetPath;
    SuggestedSermonsDeps m_deps;
};
