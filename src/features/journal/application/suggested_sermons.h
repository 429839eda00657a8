#pragma once

#include "features/journal/domain/journal_entry.h"
#include "services/backend/bounded_select.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class AssetSource;
class Clock;
class PreferenceStore;
class SeededRandom;

// Ready-made sermon videos a user can start from: a curated backend list cached on the
// device, with a copy built into the application for the first use offline, sorted by the
// church tradition of the channel that published each one.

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

// The video ids of the journal's own video entries (read from their links), so that a
// sermon already in the journal is not offered again. Other kinds add nothing.
QSet<QString> ingestedVideoIds(const QList<JournalEntry> &entries);

// A short, varied handful: 10 or fewer come back all, shuffled; from more, the sermons are
// grouped by source (each group and the order of the groups shuffled) and dealt one per
// source per pass until 10 are taken, so no source repeats before every source appeared.
QList<SuggestedSermon> diverseLeadSermons(const QList<SuggestedSermon> &sermons, SeededRandom &random);

// The publishing channels of the curated sermons, by their exact display names, and the
// church tradition of each ("Reformed", "Lutheran", "Anglican", "Evangelical", "Catholic",
// "Orthodox"). The names must equal the "source" texts of the curated rows of the backend
// table and of the built-in copy, seminaries, ministries, churches and preachers' channels
// alike. No curated list ships with this build (the built-in copy is empty and the table
// holds only what the hosted backend curates), so the table is empty and every channel
// reads "Evangelical" until the curated rows and their channels are added here together.
const QHash<QString, QString> &sermonChannelTraditions();

// The tradition of the trimmed channel name by `table`; "Evangelical" for any other name.
QString traditionForSermonChannel(const QString &channel, const QHash<QString, QString> &table = sermonChannelTraditions());

// "Sermon", "Lecture", "Debate", "Q&A", "Interview", "Music", "Doc" for the kind keys
// "sermon", "lecture", "debate", "qa", "interview", "music", "documentary"; "Video" for any
// other.
QString sermonKindLabel(const QString &kind);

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

    Task<QList<SuggestedSermon>> load() const;

private:
    struct CachedPool
    {
        QList<SuggestedSermon> sermons;
        bool stale = false;
    };

    // None when absent or damaged (not JSON, not an object, a bad "fetched_at" or row);
    // stale when older than 6 hours or fetched in the future.
    std::optional<CachedPool> _loadCached() const;
    // None for any failure: no backend, offline, past 6 s, a bad row.
    Task<std::optional<QList<SuggestedSermon>>> _loadRemote() const;
    // A failed write is logged and ignored.
    void _cache(const QList<SuggestedSermon> &sermons) const;
    static QList<SuggestedSermon> _fromRows(const QList<Json> &rows);
    QList<SuggestedSermon> loadBuiltIn() const;
    PreferenceStore &prefs() const;

    QString m_assetPath;
    SuggestedSermonsDeps m_deps;
};
