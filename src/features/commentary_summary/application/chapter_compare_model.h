#pragma once

#include "models/chapter_summary_records.h"
#include "services/commentary/commentator_directory.h"
#include "services/insights/book_commentary.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ChapterSummaryService;

// What a tap on a voice chip does.
enum class ChapterCompareChipTap { none, toggle, summarize };

// One voice chip as the body draws it.
struct ChapterCompareChip
{
    ChapterQuoteItem item;
    QString name;
    std::optional<QString> portrait;
    bool selected = false;
    // Six are chosen and this voice is not one of them.
    bool full = false;
    ChapterCompareChipTap tap = ChapterCompareChipTap::none;
};

// The state of the compare screen of one chapter: its voices (the lead first), which of
// them have a summary written, the insertion-ordered choice of two to six of them, and the
// comparison of that choice. Every reply after `dispose`, and a comparison answering for a
// choice no longer made, changes nothing on show. `changed` fires after every change.
class ChapterCompareModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPreselected = 4;
    static constexpr int kLimit = 6;
    static inline const QString kLoadFailed = QStringLiteral("Couldn't load the voices.");
    static inline const QString kCompareFailed = QStringLiteral("Couldn't compare these commentators — try again.");
    static inline const QString kTryAgain = QStringLiteral("Try again");
    static inline const QString kPickTwo = QStringLiteral("Pick at least two voices");
    static inline const QString kComparing = QStringLiteral("Reading their summaries…");
    static inline const QString kClosingNote = QStringLiteral(
        "Each voice is quoted from its own edition; the comparison reads their chapter summaries, each written once from their text.");

    // Pushes a route path (the summary page of a voice being summarized).
    using Navigate = std::function<void(const QString &path)>;

    // `service`: the process's when null.
    ChapterCompareModel(
        QString bookId, int chapter, QString lead, QString bookName, ChapterSummaryService *service = nullptr, QObject *parent = nullptr);

    // The chapter's commentators in the index's order (none: an empty or failed index).
    static QStringList chapterCommentators(const BookCommentary &commentary, int chapter);

    // The index has finished loading: the first call fixes the voice ids (the lead, then
    // `commentators`) and answers true, so the caller runs `quote` once after the frame;
    // every later call changes nothing and answers false.
    bool settleVoices(const QStringList &commentators);
    // Asks which voices the backend knows on the chapter and which are written, then adjusts
    // the choice. Nothing without voice ids.
    void quote();
    // A written chip: the lead's id changes nothing; another joins or leaves the choice, and
    // the comparison on show goes so the button returns.
    void toggle(const QString &commentatorId);
    // Compares the lead and the choice; with fewer than two voices nothing happens.
    void compare();
    // An unwritten chip: starts (or joins) that voice's summary, pushes its page, and asks
    // for the voices again once the writing ended, whatever its outcome.
    void summarize(const QString &commentatorId, const Navigate &navigate);
    // The screen goes: later replies change nothing.
    void dispose();

    const QString &bookId() const { return m_bookId; }
    int chapter() const { return m_chapter; }
    const QString &lead() const { return m_lead; }
    const std::optional<QStringList> &voiceIds() const { return m_voiceIds; }
    const QList<ChapterQuoteItem> &items() const { return m_items; }
    // In the order the voices were chosen.
    const QStringList &selection() const { return m_selection; }
    // The voices are being asked for, or not known yet.
    bool loading() const { return m_loadingVoices || !m_voiceIds; }
    bool comparing() const { return m_comparing; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<ChapterCompare> &result() const { return m_result; }
    // The ids a comparison asks for: the lead, then the choice.
    QStringList requestIds() const;

    QString eyebrow() const;
    QString title() const;
    QString countsLine() const;
    QString buttonLabel() const;
    bool buttonEnabled() const;
    // "Try again" is offered under a failure while no voice is listed.
    bool offersRetry() const;
    QList<ChapterCompareChip> chips(const CommentatorDirectory &directory) const;
    // The comparison's name for the voice, else the id.
    QString voiceName(const QString &voiceId) const;
    static QString voiceNameIn(const ChapterCompare &result, const QString &voiceId);
    // One label per range of the comparison ("v. 1", "vv. 2–9", "" for an entry not of two numbers).
    QStringList rangeLabels() const;
    static QStringList rangeLabelsOf(const ChapterCompare &result);
    static QString rangeLabel(const QList<int> &range);
    // "Some of these summaries are not written yet: A, B."
    static QString missingMessage(const QStringList &names);

Q_SIGNALS:
    void changed();

private:
    ChapterSummaryService &service() const;
    void askVoices(bool clearError);
    Task<> fetchVoices(QStringList ids);
    Task<> fetchComparison(QStringList ids);
    Task<> followSummary(QString commentatorId);
    void adjustSelection();

    QString m_bookId;
    int m_chapter;
    QString m_lead;
    QString m_bookName;
    ChapterSummaryService *m_service;
    std::optional<QStringList> m_voiceIds;
    QList<ChapterQuoteItem> m_items;
    QStringList m_selection;
    bool m_loadingVoices = true;
    bool m_comparing = false;
    std::optional<QString> m_error;
    std::optional<ChapterCompare> m_result;
    bool m_disposed = false;
};
