#pragma once

#include "models/chapter_summary_records.h"
#include "utils/task.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class PreferenceStore;

struct ChapterSummaryCacheDeps
{
    // Default: the process's store, asked at each use.
    PreferenceStore *prefs = nullptr;
};

// Every usable chapter summary and comparison this device received: in memory for the
// process and device-wide in the preference store ("cs_cache_v1:" + summary key, the
// summary's JSON; "ccc_cache_v1:" + comparison key, the reply as received), so that they
// open at once on later visits, for every account. Nothing expires or is evicted; a value
// that does not read as a usable record is none, and a failed write keeps the entry in
// memory only.
class ChapterSummaryCache
{
public:
    static inline const QString kSummaryPrefix = QStringLiteral("cs_cache_v1:");
    static inline const QString kComparePrefix = QStringLiteral("ccc_cache_v1:");

    static ChapterSummaryCache &instance();
    ChapterSummaryCache();
    explicit ChapterSummaryCache(ChapterSummaryCacheDeps deps);

    // "<commentator>:<book>:<chapter>".
    static QString summaryKey(const QString &commentatorId, const QString &bookId, int chapter);
    // "<book>:<chapter>:<lead>:<others sorted by UTF-16 code units, joined with ",">"; with
    // no ids "<book>:<chapter>:", with the lead alone "<book>:<chapter>:<lead>:".
    static QString compareKey(const QString &bookId, int chapter, const QStringList &ids);

    // From memory, else from the store (then held in memory); none unless usable.
    Task<std::optional<ChapterSummary>> summary(QString key);
    // Into memory at once, then into the store.
    Task<> putSummary(QString key, ChapterSummary summary);
    Task<std::optional<ChapterCompare>> compare(QString key);
    // `reply` is what the store keeps, as the backend sent it.
    Task<> putCompare(QString key, ChapterCompare compare, Json reply);
    // Memory only, never the store: whether the summary opens at once in this session.
    std::optional<ChapterSummary> summaryInSession(const QString &key) const;
    // Loads each key not in memory, one after the other, so that summaryInSession can
    // answer for all of them.
    Task<> warm(QStringList keys);

private:
    PreferenceStore &prefs() const;

    ChapterSummaryCacheDeps m_deps;
    QHash<QString, ChapterSummary> m_summaries;
    QHash<QString, ChapterCompare> m_compares;
};
