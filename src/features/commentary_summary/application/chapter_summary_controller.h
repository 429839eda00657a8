#pragma once

#include "features/commentary_summary/application/chapter_summary_service.h"

#include "utils/scheduler.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

// Where the summary screen stands for one commentator on one chapter.
enum class ChapterSummaryPhase { loading, needsConfirm, running, waiting, done, failed };

// Drives one summary screen: finds a kept summary, joins or starts the writing, waits
// (asking every 6 s whether it is ready) while another reader's copy is being written,
// and says which phase to show. `changed` fires on every phase change until `dispose`.
class ChapterSummaryController : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kPollInterval{6};
    static inline const QString kFailedMessage = QStringLiteral("Couldn't write this summary — try again.");

    // `service` and `scheduler`: the process's when null.
    ChapterSummaryController(bool startAtOnce, QString bookId, int chapter, QString commentatorId, ChapterSummaryService *service = nullptr,
        Scheduler *scheduler = nullptr, QObject *parent = nullptr);
    ~ChapterSummaryController() override;

    // Once, when the screen is first shown.
    void load();
    // Writes the summary, or joins the writing under way.
    void start();
    // The screen goes: results are ignored and waiting stops.
    void dispose();

    ChapterSummaryPhase phase() const { return m_phase; }
    const std::optional<ChapterSummary> &summary() const { return m_summary; }
    std::shared_ptr<ChapterSummaryRun> run() const { return m_run; }
    const std::optional<QString> &error() const { return m_error; }
    QString key() const;
    bool isDisposed() const { return m_disposed; }

Q_SIGNALS:
    void changed();

private:
    ChapterSummaryService &service() const;
    Scheduler &scheduler() const;
    void setPhase(ChapterSummaryPhase phase);
    void attach(std::shared_ptr<ChapterSummaryRun> run);
    void settle(std::shared_ptr<ChapterSummaryRun> run);
    void beginWaiting();
    void stopPolling();
    void poll();

    bool m_startAtOnce;
    QString m_bookId;
    int m_chapter;
    QString m_commentatorId;
    ChapterSummaryService *m_service;
    Scheduler *m_scheduler;
    ChapterSummaryPhase m_phase = ChapterSummaryPhase::loading;
    std::optional<ChapterSummary> m_summary;
    std::shared_ptr<ChapterSummaryRun> m_run;
    std::optional<QString> m_error;
    Scheduler::TimerId m_poll = 0;
    bool m_disposed = false;
    // Shared with the coroutines in flight, which check it before touching the controller.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
