#pragma once

#include "models/hymns/hymn_library.h"
#include "services/backend/bounded_select.h"
#include "utils/task.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class Clock;
class DownloadedHymnsStore;
class HymnStorageService;

struct HymnDataDeps
{
    BackendReader backend;
    HymnStorageService *storage = nullptr;
    DownloadedHymnsStore *downloads = nullptr;
};

// The hymn libraries: the installed one, made from the installed hymnals and the hymns
// downloaded one by one (dropped on every change of either, built again on the next
// `load`), and the catalogue one, made from the backend's approved catalogue rows and
// kept for the run. Also which catalogue hymns set a verse or a range of chapters.
class HymnDataService : public QObject
{
    Q_OBJECT

public:
    static inline const QString kDownloadsHymnalId = QStringLiteral("downloads");
    static inline const QString kDownloadsHymnalName = QStringLiteral("Downloaded Hymns");
    static constexpr std::chrono::seconds kReadLimit{30};

    static HymnDataService &instance();
    HymnDataService();
    explicit HymnDataService(HymnDataDeps deps, QObject *parent = nullptr);

    // The installed library: the rows of every installed hymnal (by hymnal name), then a
    // row per downloaded hymn that no hymnal holds, in the hymnal "downloads", with the
    // catalogue's current recordings laid over. Nothing installed: the empty library,
    // without a request. A mistyped row throws and nothing is kept.
    Task<HymnLibrary> load();
    // The approved rows of "hymn_catalog" as a library (no passages, links or overlay);
    // the installed library without a backend or when the read fails.
    Task<HymnLibrary> loadCatalog();
    // Drops the installed library (not the catalogue one).
    void invalidate();

    // The catalogue hymns whose rows of "hymn_scripture_index" cover the verse, in the
    // catalogue library's order; empty without a backend or when the read fails.
    Task<QList<Hymn>> catalogHymnsForVerse(QString bookId, int chapter, int verse);
    // The same for rows overlapping chapters first..last.
    Task<QList<Hymn>> catalogHymnsForChapters(QString bookId, int firstChapter, int lastChapter);

    // The hymn row of a downloaded-hymn record ("downloads" / "Downloaded Hymns", its first
    // tradition or "unknown", its "Piano" file (else its first) and "Organ" file as file
    // URIs). Throws JsonDecodeError for a record that is not one.
    static Json downloadedHymnRow(const Json &record);

private:
    HymnStorageService &storage() const;
    DownloadedHymnsStore &downloads() const;
    Task<HymnLibrary> buildInstalled();
    Task<QList<Hymn>> catalogHymnsIn(QSet<QString> ids);
    // The catalogue's hymns with a scripture-index row of `bookId` (read as `columns`) that
    // `covers` accepts; none when the backend is not set up or the index cannot be read.
    Task<QList<Hymn>> catalogHymnsOfBook(QString bookId, QString columns, std::function<bool(const Json &row)> covers);

    HymnDataDeps m_deps;
    std::optional<HymnLibrary> m_installed;
    std::optional<HymnLibrary> m_catalog;
    int m_generation = 0;
};

// Picks the hymn of the day: the list sorted by id, at the day ordinal of the local date
// (year × 372 + month × 31 + day) modulo its length; so any order of one list gives the
// same hymn on one day. Nothing for an empty list.
class HymnOfTheDayService
{
public:
    static HymnOfTheDayService &instance();
    explicit HymnOfTheDayService(const Clock *clock = nullptr);

    // `now` left out is the clock's time.
    std::optional<Hymn> hymnForDay(QList<Hymn> hymns, std::optional<QDateTime> now = std::nullopt) const;

private:
    const Clock &m_clock;
};
