/*
 * Keeps the list of chapters one commentator wrote on in a selected book, with the state of
 * loading it. start, select and setInputs choose the book and call load, which marks the model as
 * loading and launches loadBook; its answer is stored and announced by changed. The selected book
 * also serves as the check on late answers. Views then read body, chapters and standingOf, which
 * derive what they return from that state at each call.
 */
#include "features/commentary_summary/application/commentator_chapters_model.h"

#include "features/commentary_summary/application/chapter_summary_cache.h"
#include "features/commentary_summary/application/chapter_summary_service.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>

namespace {

const QString kCommentatorChaptersTag = QStringLiteral("[CommentatorChapters]");

} // namespace

// Only works out the covered books; nothing is selected or asked until start or setInputs.
CommentatorChaptersModel::CommentatorChaptersModel(
    Commentator commentator, QList<CanonBook> books, std::optional<QString> initialBookId, ChapterSummaryService *service, QObject *parent)
    : QObject(parent)
    , m_commentator(std::move(commentator))
    , m_books(std::move(books))
    , m_initialBookId(std::move(initialBookId))
    , m_service(service)
{
    coverBooks();
}

ChapterSummaryService &CommentatorChaptersModel::service() const
{
    return m_service ? *m_service : ChapterSummaryService::instance();
}

// Keeps the order of m_books, so the first covered book is the default selection. Must run again
// whenever the commentator or the books change.
void CommentatorChaptersModel::coverBooks()
{
    m_covered.clear();
    for (const CanonBook &book : m_books) {
        if (m_commentator.covers(book.id)) {
            m_covered.append(book);
        }
    }
}

void CommentatorChaptersModel::start()
{
    // The query's book counts when the commentator wrote on it, even before the canon
    // that names it has arrived.
    if (m_initialBookId && m_commentator.covers(*m_initialBookId)) {
        m_selected = m_initialBookId;
    } else if (!m_covered.isEmpty()) {
        m_selected = m_covered.first().id;
    }
    // With no covered book yet, nothing is asked or signalled. The first load then comes from
    // setInputs, once books arrive.
    if (m_selected) {
        load();
    }
}

void CommentatorChaptersModel::setInputs(Commentator commentator, QList<CanonBook> books)
{
    m_commentator = std::move(commentator);
    m_books = std::move(books);
    coverBooks();
    // Only a missing selection is filled in; one already made stays and is not asked again. load
    // signals the change itself, hence the early return.
    if (!m_selected && !m_covered.isEmpty()) {
        m_selected = m_covered.first().id;
        load();
        return;
    }
    Q_EMIT changed();
}

void CommentatorChaptersModel::select(const QString &bookId)
{
    m_selected = bookId;
    // Without this the old rows would stay up during the load. load alone keeps them, which is
    // what a reload of the same book wants.
    m_result.reset();
    load();
}

void CommentatorChaptersModel::load()
{
    if (!m_selected) {
        return;
    }
    // Set before the coroutine begins: if loadBook ended without suspending, setting these
    // afterwards would overwrite its outcome.
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    fireAndForget(loadBook(*m_selected), kCommentatorChaptersTag);
}

Task<> CommentatorChaptersModel::loadBook(QString bookId)
{
    QPointer<CommentatorChaptersModel> alive(this);
    ChapterSummaryService *summaries = &service();
    // Copied because setInputs may replace the commentator while the answer is awaited.
    const QString commentatorId = m_commentator.id;
    // The outcome is gathered here and applied after the try block, so success and failure pass
    // the same check for a stale book.
    std::optional<ChapterQuoteResult> reply;
    QString failure;
    try {
        auto asking = summaries->quote(bookId, QStringList{commentatorId});
        ChapterQuoteResult standing = co_await asking;
        // The rows' standings must find the summaries kept on the device, which only
        // memory answers for.
        QStringList keys;
        for (const ChapterQuoteItem &item : standing.chaptersOf(commentatorId)) {
            keys.append(ChapterSummaryCache::summaryKey(commentatorId, bookId, item.chapter));
        }
        auto warming = summaries->cache().warm(keys);
        co_await warming;
        // Set only after warming, so an error while warming counts as a failed load even though
        // the standing had arrived.
        reply = std::move(standing);
    } catch (const StateError &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("%1 %2 of %3: %4").arg(kCommentatorChaptersTag, bookId, commentatorId, errorMessage(error)));
        failure = kFailed;
    }
    // If "gen" is asked and "exo" is then selected, the answer for "gen" stops here. The loading
    // flag is left alone, as it now belongs to the load of "exo".
    if (!alive || alive->m_selected != bookId) {
        co_return;
    }
    alive->m_loading = false;
    if (reply) {
        alive->m_result = std::move(reply);
    } else {
        alive->m_error = failure;
    }
    Q_EMIT alive->changed();
}

void CommentatorChaptersModel::open(int chapter, const Opener &opener)
{
    if (!m_selected || !opener) {
        return;
    }
    fireAndForget(openChapter(*m_selected, bookName(), chapter, opener), kCommentatorChaptersTag);
}

Task<> CommentatorChaptersModel::openChapter(QString bookId, QString bookName, int chapter, Opener opener)
{
    QPointer<CommentatorChaptersModel> alive(this);
    // The opener may hold this callback longer than the model lives, hence the guarded pointer.
    // The signal lets views read the standings again without a new request.
    std::function<void()> onStarted = [alive] {
        if (alive) {
            Q_EMIT alive->changed();
        }
    };
    auto opening = opener(std::move(bookId), std::move(bookName), chapter, std::move(onStarted));
    const bool wrote = co_await opening;
    // A chapter opened without writing leaves the list as it is. After writing, the book selected
    // by now is loaded again, which may differ from the one opened.
    if (wrote && alive) {
        alive->load();
    }
}

// The order of tests matters. A load with an older result falls through to rows, so the list stays
// visible; one without shows loading. An error wins over an older result, and load clears it, so a
// retry doesn't show as failed. Before anything is asked, the answer is rows with an empty list.
CommentatorChaptersBody CommentatorChaptersModel::body() const
{
    if (m_covered.isEmpty()) {
        return CommentatorChaptersBody::noCoverage;
    }
    if (m_loading && !m_result) {
        return CommentatorChaptersBody::loading;
    }
    if (m_error) {
        return CommentatorChaptersBody::failed;
    }
    return CommentatorChaptersBody::rows;
}

QList<ChapterQuoteItem> CommentatorChaptersModel::chapters() const
{
    // The reply names its own book; if that isn't the selected one, its chapters are not shown
    // under the wrong heading.
    if (!m_result || !m_selected || m_result->bookId != *m_selected) {
        return {};
    }
    return m_result->chaptersOf(m_commentator.id);
}

std::optional<QString> CommentatorChaptersModel::caption() const
{
    const qsizetype count = chapters().size();
    // No chapters means no caption at all, not a count of zero; twelve give "12 chapters".
    if (count == 0) {
        return std::nullopt;
    }
    return QString::number(count) + QStringLiteral(" chapters");
}

std::optional<QString> CommentatorChaptersModel::hint() const
{
    return m_covered.isEmpty() ? std::nullopt : std::optional<QString>(kHint);
}

QString CommentatorChaptersModel::bookName() const
{
    if (!m_selected) {
        return QString();
    }
    for (const CanonBook &book : m_covered) {
        if (book.id == *m_selected) {
            return book.name;
        }
    }
    // The selected book may be missing from the covered list, since start accepts the initial book
    // before the canon arrives. Its id stands in for the name until then.
    return *m_selected;
}

// True while older rows are being refreshed, as after a summary was written. select drops the
// result first, so a change of book shows the loading body instead.
bool CommentatorChaptersModel::showsReloadBar() const
{
    return m_loading && m_result.has_value() && body() == CommentatorChaptersBody::rows;
}

// Asked afresh on each call with the service at hand, so a row can change its standing after
// changed fires although the stored item is the same.
ChapterSummaryStanding CommentatorChaptersModel::standingOf(const ChapterQuoteItem &item) const
{
    return chapterStanding(service(), m_selected.value_or(QString()), item.chapter, m_commentator.id, item);
}
