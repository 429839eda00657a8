#pragma once

#include "features/commentary_summary/application/chapter_summary_cache.h"
#include "models/chapter_summary_records.h"

#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class AiGenerationClient;
class PreferenceStore;
class Scheduler;
class SupabaseClient;

// The summary shown while it is being written: none until the first partial reply.
// `changed` fires only when the value differs.
class ChapterSummaryPreviewNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<ChapterSummary> &value() const { return m_value; }
    void setValue(std::optional<ChapterSummary> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<ChapterSummary> m_value;
};

// How far the writing of a summary has come: none until the first status event.
// `changed` fires only when the value differs.
class ChapterSummaryStatusNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<ChapterSummaryStatus> &value() const { return m_value; }
    void setValue(std::optional<ChapterSummaryStatus> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<ChapterSummaryStatus> m_value;
};

// One summary being written, shared by every view that follows it. It is never
// cancelled by leaving it: the summary is kept when it arrives.
class ChapterSummaryRun
{
public:
    ChapterSummaryRun(QString key, SharedFuture<ChapterSummary> result)
        : m_key(std::move(key))
        , m_result(std::move(result))
    { }
    ChapterSummaryRun(const ChapterSummaryRun &) = delete;
    ChapterSummaryRun &operator=(const ChapterSummaryRun &) = delete;

    // The summary key (ChapterSummaryCache::summaryKey).
    const QString &key() const { return m_key; }
    ChapterSummaryPreviewNotifier &preview() { return m_preview; }
    ChapterSummaryStatusNotifier &status() { return m_status; }
    SharedFuture<ChapterSummary> result() const { return m_result; }

private:
    QString m_key;
    ChapterSummaryPreviewNotifier m_preview;
    ChapterSummaryStatusNotifier m_status;
    SharedFuture<ChapterSummary> m_result;
};

struct ChapterSummaryServiceDeps
{
    // Default: the process's store; given, the service keeps its own cache over it.
    PreferenceStore *prefs = nullptr;
    // Default: the process's AI generation client.
    AiGenerationClient *ai = nullptr;
    // The client of the standing's raw request. Default: the process's.
    SupabaseClient *backend = nullptr;
    // Times the standing's limit. Default: the system's.
    Scheduler *scheduler = nullptr;
};

// The one place that asks the backend's AI function for chapter summaries (streamed, one
// run per summary in this process), for the standing of summaries per commentator and
// chapter, and for comparisons of commentators on a chapter. Usable results are kept on
// the device (ChapterSummaryCache); every failure reaches the caller as a thrown error.
class ChapterSummaryService
{
public:
    static inline const QString kSummaryKind = QStringLiteral("commentary_chapter_summary");
    static inline const QString kCompareKind = QStringLiteral("commentary_chapter_compare");
    static inline const QString kSignedOutMessage = QStringLiteral("Sign in to summarize a chapter.");
    static inline const QString kSummaryFailedMessage = QStringLiteral("Couldn't write this summary — try again.");
    static inline const QString kSummaryEmptyMessage = QStringLiteral("The summary came back empty — try again.");
    static inline const QString kQuoteFailedMessage = QStringLiteral("Couldn't size this chapter — try again.");
    static inline const QString kCompareFailedMessage = QStringLiteral("Couldn't compare these commentators — try again.");
    static inline const QString kCompareEmptyMessage = QStringLiteral("The comparison came back empty — try again.");
    static constexpr std::chrono::seconds kQuoteLimit{25};

    static ChapterSummaryService &instance();
    ChapterSummaryService();
    explicit ChapterSummaryService(ChapterSummaryServiceDeps deps);
    ~ChapterSummaryService();
    ChapterSummaryService(const ChapterSummaryService &) = delete;
    ChapterSummaryService &operator=(const ChapterSummaryService &) = delete;

    // The summary's run in progress, or a new one begun at once. A run leaves the table
    // when its generation ends, before its result completes; a failure nobody awaits is
    // no error.
    std::shared_ptr<ChapterSummaryRun> start(const QString &bookId, int chapter, const QString &commentatorId);
    // The unfinished run of that summary; null when none.
    std::shared_ptr<ChapterSummaryRun> runFor(const QString &commentatorId, const QString &bookId, int chapter) const;
    // Which chapters of the book (or only `chapter`) the commentators write on, how much,
    // and whether their summaries are kept. One request, answered within 25 s.
    Task<ChapterQuoteResult> quote(QString bookId, QStringList commentatorIds, std::optional<int> chapter = std::nullopt);
    // The comparison of the commentators (lead first, two or more) on the chapter: kept,
    // or asked for (not joined: two calls ask twice).
    Task<ChapterCompare> compare(QString bookId, int chapter, QStringList commentatorIds);

    // A partial reply as a preview: only movements with a title, without their quotes,
    // and no presses.
    static ChapterSummary previewSummary(const Json &partial);

    ChapterSummaryCache &cache();

    using RunTable = QHash<QString, std::shared_ptr<ChapterSummaryRun>>;

private:
    AiGenerationClient &ai() const;
    SupabaseClient &backend() const;
    Scheduler &scheduler() const;

    ChapterSummaryServiceDeps m_deps;
    // Shared with the generations in flight, which may outlive a service made per use.
    std::shared_ptr<ChapterSummaryCache> m_cache;
    std::shared_ptr<RunTable> m_runs = std::make_shared<RunTable>();
};
