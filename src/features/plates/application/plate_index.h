#pragma once

#include "models/plate_entry.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>

class AssetPackDownloader;
class AssetSource;
class Scheduler;

// The plates index file's plate objects in file order; elements that are not objects are
// skipped and a missing or null "plates" gives none. Throws when the text is not JSON or
// its root is not an object. Pure: runs on a worker.
QList<Json> decodePlateIndexRows(const QString &text);
// The captions file's reference → caption pairs, each caption trimmed; values that are not
// text or only spaces are left out. Throws like decodePlateIndexRows.
QHash<QString, QString> decodePlateCaptions(const QString &text);

// The artwork plates of the passages: read once per run from the plates pack (installed,
// else built in, else its public storage), and asked which plates a chapter has (best
// first), which plate marks a verse and what caption a plate's passage has.
//
// A load that finds no plate leaves the index empty and unloaded, and the next
// `ensureLoaded` tries again; after the index file's network fetch failed once, no read of
// the run goes to the network. A loaded index is never loaded again, so installing or
// removing the pack later in the run changes nothing. Nothing is logged and no error
// reaches the caller. UI loop only.
class PlateIndex
{
public:
    static inline const QString kIndexAsset = QStringLiteral("assets/plates/index.json");
    static inline const QString kCaptionsAsset = QStringLiteral("assets/plates/captions.json");
    static constexpr std::chrono::seconds kFetchLimit{15};

    struct Deps
    {
        // The built-in assets; the app's when null.
        const AssetSource *builtIn = nullptr;
        // The pack's public storage; the app's when null.
        const AssetPackDownloader *downloader = nullptr;
        // Times the network fetch; the system's when null.
        Scheduler *scheduler = nullptr;
    };

    // Over the app's assets, downloader and clock.
    PlateIndex();
    explicit PlateIndex(Deps deps);
    virtual ~PlateIndex() = default;
    PlateIndex(const PlateIndex &) = delete;
    PlateIndex &operator=(const PlateIndex &) = delete;

    // The app's index.
    static PlateIndex &instance();

    virtual bool isLoaded() const { return m_loaded; }
    virtual bool isLoading() const { return m_run.isRunning(); }
    bool remoteFailed() const { return m_remoteFailed; }
    // Completes at once when loaded, else with the load in flight (started when none is);
    // never fails.
    virtual Task<> ensureLoaded();

    // The chapter's plates, best first; empty when none or not loaded. Starts no load.
    virtual QList<PlateEntry> forChapter(const QString &bookId, int chapter) const;
    // At most one plate: the chapter's first, best first, anchored at the verse (a plate
    // without a verse counts for verse 1). Starts no load.
    virtual QList<PlateEntry> markersForVerse(const QString &bookId, int chapter, int verse) const;
    // The caption of the plate's exact reference, or none.
    std::optional<QString> captionFor(const PlateEntry &plate) const;

    // "genesis|1".
    static QString keyOf(const QString &bookId, int chapter);
    // Records of the decoded rows by chapter, each chapter best first (a known maker, then
    // the lower year, none counting as 9999, then the title by code units; equal ones in
    // file order); rows without a book or chapter are left out. Throws when a row's text key holds another type.
    static QHash<QString, QList<PlateEntry>> byChapter(const QList<Json> &rows);

private:
    Task<> load();
    Task<QString> read(QString path, bool indexFile);
    Task<> loadCaptions();

    Deps m_deps;
    QHash<QString, QList<PlateEntry>> m_byChapter;
    QHash<QString, QString> m_captions;
    bool m_loaded = false;
    bool m_remoteFailed = false;
    SharedRun m_run;
};
