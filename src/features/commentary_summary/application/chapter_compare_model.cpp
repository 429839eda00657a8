/*
 * Holds the state of a page that compares commentators on one chapter: who can be chosen, who is
 * chosen, and the comparison or error that came back. The voices are settled once, then quote asks
 * the service which of them have a summary, and the reply fills the items and adjusts the
 * selection. From there toggle changes the choice, compare sends it, and summarize starts a
 * missing summary and asks for the voices again when the writing ends. Requests run as coroutines
 * that check the model is still there and not disposed before they store a reply, and changed
 * tells the view to read the state again.
 */
#include "features/commentary_summary/application/chapter_compare_model.h"

#include "features/commentary_summary/application/chapter_summary_service.h"
#include "features/commentary_summary/domain/chapter_summary_text.h"
#include "services/ai/ai_generation_client.h"
#include "services/commentary/commentator_lookup.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>

namespace {

const QString kChapterCompareTag = QStringLiteral("[ChapterCompare]");

} // namespace

ChapterCompareModel::ChapterCompareModel(
    QString bookId, int chapter, QString lead, QString bookName, ChapterSummaryService *service, QObject *parent)
    : QObject(parent)
    , m_bookId(std::move(bookId))
    , m_chapter(chapter)
    , m_lead(std::move(lead))
    , m_bookName(std::move(bookName))
    , m_service(service)
{ }

// A service given to the constructor is used in place of the shared one; it is not owned here and
// has to outlive the model's use of it.
ChapterSummaryService &ChapterCompareModel::service() const
{
    return m_service ? *m_service : ChapterSummaryService::instance();
}

// Copies the verse masks of the asked chapter alone. A chapter with no entry leaves the masks
// empty, and the author ids are passed on all the same.
QStringList ChapterCompareModel::chapterCommentators(const BookCommentary &commentary, int chapter)
{
    QStringList authorIds;
    for (const BookCommentaryAuthor &author : commentary.byAuthor) {
        authorIds.append(author.id);
    }
    QMap<int, QMap<int, quint64>> masks;
    const auto verses = commentary.authorBits.constFind(chapter);
    if (verses != commentary.authorBits.cend()) {
        for (auto verse = verses->cbegin(); verse != verses->cend(); ++verse) {
            masks[chapter][verse.key()] = quint64(verse.value());
        }
    }
    return commentatorsOnChapter(authorIds, masks, chapter);
}

// The first call wins: later ones return false and change nothing, even if the first list was
// empty. It asks for nothing itself; quote does that, and has no effect until this has been
// called.
bool ChapterCompareModel::settleVoices(const QStringList &commentators)
{
    if (m_voiceIds) {
        return false;
    }
    m_voiceIds = leadFirst(m_lead, commentators);
    Q_EMIT changed();
    return true;
}

void ChapterCompareModel::quote()
{
    askVoices(true);
}

// With clearError false a message already set stays visible during the request, as fetchComparison
// needs after naming the missing summaries.
void ChapterCompareModel::askVoices(bool clearError)
{
    if (!m_voiceIds || m_disposed) {
        return;
    }
    m_loadingVoices = true;
    if (clearError) {
        m_error.reset();
    }
    Q_EMIT changed();
    fireAndForget(fetchVoices(*m_voiceIds), kChapterCompareTag);
}

// The ids are a copy held by the coroutine, so the list lasts across the wait.
Task<> ChapterCompareModel::fetchVoices(QStringList ids)
{
    QPointer<ChapterCompareModel> alive(this);
    std::optional<ChapterQuoteResult> reply;
    QString failure;
    try {
        auto asking = service().quote(m_bookId, ids, m_chapter);
        reply = co_await asking;
    } catch (const StateError &error) {
        failure = error.message().isEmpty() ? kLoadFailed : error.message();
    } catch (const std::exception &error) {
        debugPrint(
            QStringLiteral("%1 voices of %2 %3: %4").arg(kChapterCompareTag, m_bookId, QString::number(m_chapter), errorMessage(error)));
        failure = kLoadFailed;
    }
    // The model may have been deleted or disposed during the wait; its state is not written before
    // this check.
    if (!alive || alive->m_disposed) {
        co_return;
    }
    alive->m_loadingVoices = false;
    if (reply) {
        // Items follow the order of the ids asked for, and ids the reply has nothing for are left
        // out. After a failure the earlier items and selection stay as they were.
        QList<ChapterQuoteItem> items;
        for (const QString &id : ids) {
            if (auto item = reply->item(id, alive->m_chapter)) {
                items.append(*item);
            }
        }
        alive->m_items = std::move(items);
        alive->adjustSelection();
    } else {
        alive->m_error = failure;
    }
    Q_EMIT alive->changed();
}

// An empty selection is filled with the first ready voices, up to kPreselected. Otherwise voices
// that are no longer ready are dropped and none are added: with A and B chosen and B no longer
// ready, A is left alone.
void ChapterCompareModel::adjustSelection()
{
    if (m_selection.isEmpty()) {
        for (const ChapterQuoteItem &item : std::as_const(m_items)) {
            if (m_selection.size() >= kPreselected) {
                break;
            }
            if (item.ready && !m_selection.contains(item.commentatorId)) {
                m_selection.append(item.commentatorId);
            }
        }
        return;
    }
    m_selection.removeIf([this](const QString &id) {
        return std::none_of(
            m_items.cbegin(), m_items.cend(), [&](const ChapterQuoteItem &item) { return item.ready && item.commentatorId == id; });
    });
}

// The lead cannot be switched off. Any other change drops the result, which belonged to the
// earlier choice. The limit is applied by chips(), which offers no toggle for a further voice once
// the choice is full.
void ChapterCompareModel::toggle(const QString &commentatorId)
{
    if (commentatorId == m_lead) {
        return;
    }
    if (!m_selection.removeOne(commentatorId)) {
        m_selection.append(commentatorId);
    }
    m_result.reset();
    Q_EMIT changed();
}

QStringList ChapterCompareModel::requestIds() const
{
    return leadFirst(m_lead, m_selection);
}

// The old result and error go before the request starts, so the view does not show them beside the
// progress label. Fewer than two ids is no comparison and returns without a signal.
void ChapterCompareModel::compare()
{
    const QStringList ids = requestIds();
    if (ids.size() < 2 || m_disposed) {
        return;
    }
    m_comparing = true;
    m_error.reset();
    m_result.reset();
    Q_EMIT changed();
    fireAndForget(fetchComparison(ids), kChapterCompareTag);
}

// Ends in one of three ways: a comparison, a list of summaries not yet written, or a failure
// message. The comparing flag is cleared in each case while the model is alive, so the button
// works again even when the answer is dropped.
Task<> ChapterCompareModel::fetchComparison(QStringList ids)
{
    QPointer<ChapterCompareModel> alive(this);
    std::optional<ChapterCompare> reply;
    std::optional<QStringList> missing;
    QString failure;
    try {
        auto comparing = service().compare(m_bookId, m_chapter, ids);
        reply = co_await comparing;
    } catch (const AnalysisMissingSummaries &error) {
        missing = error.missing();
    } catch (const StateError &error) {
        failure = error.message().isEmpty() ? kCompareFailed : error.message();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("%1 comparing %2: %3").arg(kChapterCompareTag, ids.join(u','), errorMessage(error)));
        failure = kCompareFailed;
    }
    if (!alive || alive->m_disposed) {
        co_return;
    }
    alive->m_comparing = false;
    if (reply) {
        // An answer for a choice changed meanwhile would sit under the new choice's title.
        if (alive->requestIds() == ids) {
            alive->m_result = std::move(reply);
        }
    } else if (missing) {
        alive->m_error = missingMessage(*missing);
    } else {
        alive->m_error = failure;
    }
    Q_EMIT alive->changed();
    if (missing) {
        // The chips are asked again to show what is really written, under the message
        // naming what is not.
        alive->askVoices(false);
    }
}

// The run is started before followSummary looks it up; the other way round there might be nothing
// to wait for. Navigation is optional, and the model goes on following the run after it.
void ChapterCompareModel::summarize(const QString &commentatorId, const Navigate &navigate)
{
    if (m_disposed) {
        return;
    }
    service().start(m_bookId, m_chapter, commentatorId);
    if (navigate) {
        navigate(chapterSummaryPath(commentatorId, m_bookId, m_chapter));
    }
    fireAndForget(followSummary(commentatorId), kChapterCompareTag);
}

// Without a run to wait for, the voices are asked again at once. That request clears an earlier
// error, as quote does.
Task<> ChapterCompareModel::followSummary(QString commentatorId)
{
    QPointer<ChapterCompareModel> alive(this);
    if (auto run = service().runFor(commentatorId, m_bookId, m_chapter)) {
        try {
            auto writing = run->result();
            co_await writing;
        } catch (const std::exception &) {
            // A failed writing ends the wait like a written one: the chips are asked again.
        }
    }
    if (alive && !alive->m_disposed) {
        alive->quote();
    }
}

// Requests under way are not cancelled here; they run to their end and then leave the state alone.
void ChapterCompareModel::dispose()
{
    m_disposed = true;
}

QString ChapterCompareModel::eyebrow() const
{
    return QStringLiteral("COMPARE · %1 %2").arg(m_bookName.toUpper()).arg(m_chapter);
}

// The number appears from two voices up: three chosen give "3 voices on Genesis 1", one or none
// "Voices on Genesis 1".
QString ChapterCompareModel::title() const
{
    if (m_selection.size() > 1) {
        return QStringLiteral("%1 voices on %2 %3").arg(m_selection.size()).arg(m_bookName).arg(m_chapter);
    }
    return QStringLiteral("Voices on %1 %2").arg(m_bookName).arg(m_chapter);
}

// Counts the items of the last good reply, not the settled voices, so both numbers are 0 until one
// arrives.
QString ChapterCompareModel::countsLine() const
{
    const auto written = std::count_if(m_items.cbegin(), m_items.cend(), [](const ChapterQuoteItem &item) { return item.ready; });
    return QStringLiteral(
        "%1 commentators on this chapter, %2 with a summary written. Up to six at a time; a voice without one can be summarized first.")
        .arg(m_items.size())
        .arg(written);
}

QString ChapterCompareModel::buttonLabel() const
{
    if (m_comparing) {
        return kComparing;
    }
    if (m_selection.size() > 1) {
        return QStringLiteral("Compare %1 commentators").arg(m_selection.size());
    }
    return kPickTwo;
}

// Two voices are the least, as in compare(), and this is also what keeps a second request from
// starting while one runs.
bool ChapterCompareModel::buttonEnabled() const
{
    return m_selection.size() >= 2 && !m_comparing;
}

// Retry is for a page with no chips to show. Once items exist, an error appears without it.
bool ChapterCompareModel::offersRetry() const
{
    return m_error && m_items.isEmpty() && !loading();
}

// Builds the chips in item order. A voice the directory does not know shows its id as its name and
// has no portrait.
QList<ChapterCompareChip> ChapterCompareModel::chips(const CommentatorDirectory &directory) const
{
    const bool fullChoice = m_selection.size() >= kLimit;
    QList<ChapterCompareChip> chips;
    chips.reserve(m_items.size());
    for (const ChapterQuoteItem &item : m_items) {
        ChapterCompareChip chip;
        chip.item = item;
        const std::optional<Commentator> known = directory[item.commentatorId];
        chip.name = known ? known->name : item.commentatorId;
        chip.portrait = known ? known->portrait : std::nullopt;
        chip.selected = m_selection.contains(item.commentatorId);
        chip.full = fullChoice && !chip.selected;
        // A voice without a summary offers to write one even when the choice is full. A ready
        // voice can be toggled if it is selected or there is room; otherwise the chip keeps its
        // default tap.
        if (!item.ready) {
            chip.tap = ChapterCompareChipTap::summarize;
        } else if (!chip.full) {
            chip.tap = ChapterCompareChipTap::toggle;
        }
        chips.append(std::move(chip));
    }
    return chips;
}

QString ChapterCompareModel::voiceName(const QString &voiceId) const
{
    return m_result ? voiceNameIn(*m_result, voiceId) : voiceId;
}

// An id that is not among the result's voices is returned as it is, so a label is not left blank.
QString ChapterCompareModel::voiceNameIn(const ChapterCompare &result, const QString &voiceId)
{
    for (const CompareVoice &voice : result.voices) {
        if (voice.id == voiceId) {
            return voice.name;
        }
    }
    return voiceId;
}

QStringList ChapterCompareModel::rangeLabels() const
{
    return m_result ? rangeLabelsOf(*m_result) : QStringList();
}

// Gives one label per range, so positions match the result's ranges; a malformed range keeps its
// place as an empty label.
QStringList ChapterCompareModel::rangeLabelsOf(const ChapterCompare &result)
{
    QStringList labels;
    for (const QList<int> &range : result.ranges) {
        labels.append(rangeLabel(range));
    }
    return labels;
}

// 3 and 3 give "v. 3", 3 and 7 give "vv. 3–7". A list that is not a pair gives an empty text.
QString ChapterCompareModel::rangeLabel(const QList<int> &range)
{
    if (range.size() != 2) {
        return QString();
    }
    if (range[0] == range[1]) {
        return QStringLiteral("v. %1").arg(range[0]);
    }
    return QStringLiteral("vv. %1–%2").arg(range[0]).arg(range[1]);
}

QString ChapterCompareModel::missingMessage(const QStringList &names)
{
    return QStringLiteral("Some of these summaries are not written yet: %1.").arg(names.join(QStringLiteral(", ")));
}
