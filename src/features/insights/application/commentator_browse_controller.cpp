/*
 * Runs the browser's two-step load and keeps the selection that views read on `changed`. A chapter
 * load clears the old state, selects the first chapter found and continues with that chapter's
 * entries under the same request number; picking a chapter runs only the second step. Every start
 * raises m_request, and an answer or failure is compared with it before it touches the state.
 * Since the owner may delete the controller during a wait, the coroutines work on copies and reach
 * the object again through a QPointer.
 */
#include "features/insights/application/commentator_browse_controller.h"

#include "utils/async.h"

#include <QPointer>

#include <algorithm>

CommentatorBrowseController::CommentatorBrowseController(
    Commentator commentator, CommentatorBrowse browse, std::optional<QString> initialBook, QObject *parent)
    : QObject(parent)
    , m_commentator(std::move(commentator))
    , m_browse(std::move(browse))
{
    // Asks the member, because the parameter has already been moved from.
    if (initialBook && m_commentator.covers(*initialBook)) {
        m_book = initialBook;
    } else if (!m_commentator.books.isEmpty()) {
        m_book = m_commentator.books.first().first;
    }
}

QList<CommentatorEntry> CommentatorBrowseController::filtered() const
{
    if (!m_verse) {
        return m_entries;
    }
    QList<CommentatorEntry> result;
    std::copy_if(m_entries.cbegin(), m_entries.cend(), std::back_inserter(result),
        [&](const CommentatorEntry &entry) { return entry.verse == *m_verse; });
    return result;
}

QList<int> CommentatorBrowseController::versesWithEntries() const
{
    QList<int> verses;
    for (const CommentatorEntry &entry : m_entries) {
        verses.append(entry.verse);
    }
    // std::unique removes only equal neighbours, so the sort must come first: 3, 1, 3 becomes 1,
    // 3, 3 and then 1, 3.
    std::sort(verses.begin(), verses.end());
    verses.erase(std::unique(verses.begin(), verses.end()), verses.end());
    return verses;
}

int CommentatorBrowseController::pageCount() const
{
    // Rounds up: 7 entries give (7 + 2) / 3 = 3 pages, and no entries give 0.
    return int((filtered().size() + kPageSize - 1) / kPageSize);
}

QList<CommentatorEntry> CommentatorBrowseController::pageEntries() const
{
    // mid stops at the end of the list, so page 2 of 7 entries starts at 6 and holds one entry.
    return filtered().mid(qsizetype(m_page) * kPageSize, kPageSize);
}

namespace {

// What a failed load shows, asked inside its catch: empty for being offline, else the
// failure sentence. Anything but an exception of the standard library goes on up.
QString browseLoadFailure()
{
    try {
        // Rethrows the exception being handled, so calling this outside a catch block would end
        // the program. The offline type derives from std::exception and must therefore be caught
        // first.
        throw;
    } catch (const CommentatorBrowseOffline &) {
        return QString();
    } catch (const std::exception &) {
        return QString::fromUtf8(CommentatorBrowseController::kFailureMessage);
    }
}

} // namespace

QString CommentatorBrowseController::offlineMessage() const
{
    return m_commentator.name
        + QStringLiteral(" isn't downloaded, and you're offline. Download it from the Commentaries catalog to read it offline.");
}

void CommentatorBrowseController::notify()
{
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

void CommentatorBrowseController::loadChapters()
{
    if (m_book) {
        fireAndForget(runChapterLoad(), QStringLiteral("CommentatorBrowseController"));
    }
}

void CommentatorBrowseController::pickBook(const QString &bookId)
{
    if (m_book == bookId) {
        return;
    }
    // The chapter, verse, page and entries of the old book are cleared by runChapterLoad.
    m_book = bookId;
    loadChapters();
}

void CommentatorBrowseController::pickChapter(int chapter)
{
    if (m_chapter == chapter) {
        return;
    }
    m_chapter = chapter;
    m_verse.reset();
    m_page = 0;
    m_entries.clear();
    m_error.reset();
    m_loading = true;
    notify();
    // The number is raised here and not in runEntryLoad, because a chapter load passes its own
    // number on. Raising it also outdates whatever load is still running.
    fireAndForget(runEntryLoad(++m_request), QStringLiteral("CommentatorBrowseController"));
}

void CommentatorBrowseController::pickVerse(std::optional<int> verse)
{
    if (m_verse == verse) {
        return;
    }
    m_verse = verse;
    // The filter changes the number of pages, so the old page might lie past the end.
    m_page = 0;
    notify();
}

void CommentatorBrowseController::nextPage()
{
    // On page 2 of 3, 3 < 3 fails and the page stays; with no entries, 1 < 0 fails as well.
    if (m_page + 1 < pageCount()) {
        ++m_page;
        notify();
    }
}

void CommentatorBrowseController::previousPage()
{
    if (m_page > 0) {
        --m_page;
        notify();
    }
}

void CommentatorBrowseController::dispose()
{
    // Also makes stale() true for every request, so answers still on their way are dropped.
    m_disposed = true;
    disconnect(this, &CommentatorBrowseController::changed, nullptr, nullptr);
}

bool CommentatorBrowseController::answerWanted(
    const QPointer<CommentatorBrowseController> &self, int request, const std::optional<QString> &failure)
{
    // Must be tested before anything else: the object may be gone, which is why this function is
    // static and takes the pointer.
    if (!self) {
        return false;
    }
    if (failure) {
        // An empty failure stands for being offline and gets its wording here, where the
        // commentator's name can be read. fail itself ignores an outdated request.
        self->fail(request, failure->isEmpty() ? self->offlineMessage() : *failure);
        return false;
    }
    return !self->stale(request);
}

void CommentatorBrowseController::fail(int request, const QString &message)
{
    if (stale(request)) {
        return;
    }
    m_loading = false;
    m_error = message;
    notify();
}

Task<> CommentatorBrowseController::runChapterLoad()
{
    const int request = ++m_request;
    m_loading = true;
    m_error.reset();
    m_chapters.clear();
    m_chapter.reset();
    m_verse.reset();
    m_page = 0;
    m_entries.clear();
    notify();

    // The browse is copied into this frame and the controller watched: an answer may come
    // after the owner deleted it.
    const QPointer<CommentatorBrowseController> self(this);
    const CommentatorBrowse browse = m_browse;
    const QString id = m_commentator.id;
    // Needs a book to be set, which loadChapters checks before starting this.
    const QString book = *m_book;
    std::optional<QString> failure;
    CommentatorBrowse::Chapters result;
    try {
        result = co_await browse.chapters(id, book);
    } catch (...) {
        failure = browseLoadFailure();
    }
    // After the wait `this` may no longer exist, so members may be used only once this has
    // returned true.
    if (!answerWanted(self, request, failure)) {
        co_return;
    }
    m_chapters = result.chapters;
    m_source = result.source;
    m_chapter = m_chapters.isEmpty() ? std::nullopt : std::optional<int>(m_chapters.first());
    // Stays true when entries are still to come, so views see one unbroken load; a book without
    // chapters ends it here.
    m_loading = m_chapter.has_value();
    notify();
    if (m_chapter) {
        // If a listener to `changed` has just picked something else, this number is already
        // outdated and the answer will be dropped.
        co_await runEntryLoad(request);
    }
}

Task<> CommentatorBrowseController::runEntryLoad(int request)
{
    if (!m_book || !m_chapter) {
        co_return;
    }
    const QPointer<CommentatorBrowseController> self(this);
    const CommentatorBrowse browse = m_browse;
    const QString id = m_commentator.id;
    const QString book = *m_book;
    // Copied before the wait, as the selection may change while the answer is on its way.
    const int chapter = *m_chapter;
    std::optional<QString> failure;
    CommentatorBrowse::Entries result;
    try {
        result = co_await browse.entries(id, book, chapter);
    } catch (...) {
        failure = browseLoadFailure();
    }
    if (!answerWanted(self, request, failure)) {
        co_return;
    }
    m_entries = result.entries;
    m_source = result.source;
    m_loading = false;
    notify();
}
