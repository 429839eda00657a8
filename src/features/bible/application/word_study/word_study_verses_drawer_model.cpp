/*
 * Feeds the verses drawer: it loads a word's occurrences and per-book counts, keeps the filter and
 * page state, and turns a tapped verse into a trail. start() launches the first page, then the
 * counts and the full read side by side; picking a book may launch a scan of that book. The loads
 * are static coroutines that hold the model through a QPointer and check it again after waiting,
 * before they write to it. What the view reads is computed on demand from m_result, m_counts, the
 * filters and m_shown, and changed() tells it to read again.
 */
#include "features/bible/application/word_study/word_study_verses_drawer_model.h"

#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/word_study/word_study_service.h"
#include "utils/async.h"
#include "utils/count_label.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <algorithm>

namespace {

// The service instance is looked up when the read runs, not when the defaults are filled in.
Task<QList<WordStudyOccurrence>> serviceFirst(WordStudyResult result, int limit)
{
    co_return co_await WordStudyService::instance().loadFirstOccurrences(std::move(result), limit);
}

Task<WordStudyResult> serviceFull(WordStudyResult result)
{
    co_return co_await WordStudyService::instance().ensureFullOccurrences(std::move(result));
}

Task<std::optional<LatinLemmaStats>> serviceStats(std::optional<QString> lemma)
{
    co_return co_await LatinLexiconService::instance().lookupStats(std::move(lemma));
}

Task<QList<WordStudyOccurrence>> serviceScan(QString bookId, QSet<QString> forms, QStringList renderings)
{
    co_return co_await WordStudyService::instance().scanVulgateBook(std::move(bookId), std::move(forms), std::move(renderings));
}

QString errorText(const std::exception &error)
{
    // Works only because the callers catch by reference, which keeps the exception's real type for
    // the cast.
    if (const auto *known = dynamic_cast<const VellumarError *>(&error)) {
        return known->message();
    }
    return QString::fromUtf8(error.what());
}

// Books outside the 66 (the deuterocanon of a Latin result) come after them.
int canonOrder(const QString &bookId)
{
    const BibleBookEntry *entry = bibleBookEntry(bookId);
    // Unknown books all get 1000, so a sort by this value alone would leave them tied;
    // distribution() breaks the tie by id.
    return entry ? entry->order : 1000;
}

ConcordanceTrailVerse toVerse(const WordStudyOccurrence &occurrence)
{
    return {occurrence.bookId, occurrence.bookName, occurrence.chapter, occurrence.verse, occurrence.text};
}

// Keeps the order of the occurrences, so an index into the result is a position in the trail. With
// no filter every occurrence passes.
QList<ConcordanceTrailVerse> scoped(const QList<WordStudyOccurrence> &occurrences, const std::optional<QString> &bookFilter)
{
    QList<ConcordanceTrailVerse> verses;
    for (const WordStudyOccurrence &occurrence : occurrences) {
        if (!bookFilter || occurrence.bookId == *bookFilter) {
            verses.append(toVerse(occurrence));
        }
    }
    return verses;
}

// The trail's page loader: one full read, started on the first call and shared by later ones.
struct TrailPages
{
    WordStudyResult result;
    std::optional<QString> bookFilter;
    std::function<Task<WordStudyResult>(WordStudyResult)> ensureFull;
    // Empty until the first page is asked for; afterwards every page waits on this one answer.
    std::optional<SharedFuture<WordStudyResult>> full;
};

// Takes the shared state by value, so it outlives the wait even if the loader that started the
// read has been dropped.
Task<QList<ConcordanceTrailVerse>> trailPage(std::shared_ptr<TrailPages> pages, int offset, int limit)
{
    // The future is stored before the wait below, so a second page asked for meanwhile joins the
    // running read and does not start another.
    if (!pages->full) {
        pages->full = share(pages->ensureFull(pages->result));
    }
    const SharedFuture<WordStudyResult> full = *pages->full;
    const WordStudyResult answer = co_await full;
    const QList<ConcordanceTrailVerse> verses = scoped(answer.occurrences, pages->bookFilter);
    // An offset at or past the end gives an empty page. With 30 verses and a limit of 25, offset
    // 25 gives the last 5 and offset 30 gives none.
    if (offset < 0 || offset >= verses.size()) {
        co_return QList<ConcordanceTrailVerse>();
    }
    // mid() takes a negative length as "all the rest", so a negative limit is raised to 0 and
    // gives an empty page.
    co_return verses.mid(offset, std::max(limit, 0));
}

} // namespace

// Fills each missing read on its own, so a caller may replace one read and keep the services for
// the others. The object it is called on stays unchanged.
WordStudyVersesReads WordStudyVersesReads::withDefaults() const
{
    WordStudyVersesReads reads = *this;
    if (!reads.loadFirstOccurrences) {
        reads.loadFirstOccurrences = serviceFirst;
    }
    if (!reads.ensureFullOccurrences) {
        reads.ensureFullOccurrences = serviceFull;
    }
    if (!reads.streamOccurrenceCountsByBook) {
        reads.streamOccurrenceCountsByBook
            = [](WordStudyResult result) { return WordStudyService::instance().streamOccurrenceCountsByBook(std::move(result)); };
    }
    if (!reads.lookupStats) {
        reads.lookupStats = serviceStats;
    }
    if (!reads.scanVulgateBook) {
        reads.scanVulgateBook = serviceScan;
    }
    return reads;
}

// The reads are completed here, so the loads below can call them without testing for an empty
// function.
WordStudyVersesDrawerModel::WordStudyVersesDrawerModel(
    WordStudyResult result, QString translationId, WordStudyVersesReads reads, QObject *parent)
    : QObject(parent)
    , m_result(std::move(result))
    , m_translationId(std::move(translationId))
    , m_reads(reads.withDefaults())
{ }

// A count coroutine may outlive the model; close() moves the shared generation on, which that
// coroutine can still see.
WordStudyVersesDrawerModel::~WordStudyVersesDrawerModel()
{
    close();
}

void WordStudyVersesDrawerModel::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    if (m_result.bookCounts) {
        m_counts = m_result.bookCounts;
    }
    // Verses that came with the result are shown as they are, with no hydration and no count
    // stream.
    if (!m_result.occurrences.isEmpty()) {
        Q_EMIT changed();
        return;
    }
    if (m_result.totalOccurrences > 0 && m_result.hasStrongNumber) {
        // Raised before the launch, because the coroutine is what lowers it; raised afterwards, it
        // would stay on if the reads finished at once.
        m_hydrating = true;
        fireAndForget(hydrateOccurrences(QPointer<WordStudyVersesDrawerModel>(this)), QStringLiteral("[WordStudyVersesDrawer]"));
    }
    Q_EMIT changed();
}

void WordStudyVersesDrawerModel::close()
{
    if (m_closed) {
        return;
    }
    m_closed = true;
    // Makes a waiting count coroutine discard its values, even if the cancelled stream ends like a
    // finished one.
    ++*m_countGeneration;
    if (m_countStream) {
        m_countStream->cancel();
        m_countStream.reset();
    }
}

// Static with a guarded pointer, because the model can be destroyed during either wait; `self`
// then reads as null.
Task<> WordStudyVersesDrawerModel::hydrateOccurrences(QPointer<WordStudyVersesDrawerModel> self)
{
    // The result and both reads are copied while the model is known to exist, so the calls do not
    // depend on its members across a wait.
    WordStudyResult asked = self->m_result;
    auto first = self->m_reads.loadFirstOccurrences;
    auto full = self->m_reads.ensureFullOccurrences;
    QList<WordStudyOccurrence> page;
    try {
        page = co_await first(asked, kFirstLoad);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[WordStudyVersesDrawer] first verses failed: ") + errorText(error));
    }
    if (!self || !self->isShown()) {
        co_return;
    }
    // An empty or failed first page keeps the loading state on; the full read below ends it. A
    // filled page ends it early, so its verses show while the rest load.
    if (!page.isEmpty()) {
        self->m_result = withOccurrences(self->m_result, page);
        self->m_hydrating = false;
        Q_EMIT self->changed();
    }
    // Started only after the first page is stored, since the stream is given m_result as it stands
    // at this point.
    self->startDistribution();
    std::optional<WordStudyResult> answer;
    try {
        answer = co_await full(self->m_result);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[WordStudyVersesDrawer] all verses failed: ") + errorText(error));
    }
    if (!self || !self->isShown()) {
        co_return;
    }
    // Without an answer the first page stays in place as the result.
    if (answer) {
        self->m_result = *answer;
    }
    // A failed read ends the loading state too, so the list does not spin for ever.
    self->m_hydrating = false;
    Q_EMIT self->changed();
}

void WordStudyVersesDrawerModel::startDistribution()
{
    if (m_countStream) {
        m_countStream->cancel();
        m_countStream.reset();
    }
    // Any coroutine still reading an earlier stream now holds an old number and drops out.
    ++*m_countGeneration;
    // Must be set before the launch below, since hydrateDistribution() takes its stream from this
    // member.
    m_countStream = m_reads.streamOccurrenceCountsByBook(m_result);
    fireAndForget(
        hydrateDistribution(QPointer<WordStudyVersesDrawerModel>(this), m_countGeneration), QStringLiteral("[WordStudyVersesDrawer]"));
}

Task<> WordStudyVersesDrawerModel::hydrateDistribution(QPointer<WordStudyVersesDrawerModel> self, std::shared_ptr<int> generation)
{
    // Remembers the number at launch; a later difference means close() or a newer stream has
    // replaced this one. The counter is shared, so the test works even after the model is gone.
    const int mine = *generation;
    // A copy of its own, because close() may reset the member while the loop waits.
    const ValueStream<QHash<QString, int>> stream = *self->m_countStream;
    std::optional<QHash<QString, int>> last;
    try {
        while (std::optional<QHash<QString, int>> value = co_await stream.next()) {
            if (*generation != mine) {
                co_return;
            }
            // Each value replaces the one before, and only the last is shown, once the stream
            // ends.
            last = std::move(*value);
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[WordStudyVersesDrawer] verse counts failed: ") + errorText(error));
        co_return;
    }
    if (*generation != mine || !self || !self->isShown()) {
        co_return;
    }
    // A word counted nowhere ends with no counts: the card then shows nothing rather than
    // its loading state for ever.
    self->m_counts = last.value_or(QHash<QString, int>());
    self->m_countStream.reset();
    Q_EMIT self->changed();
}

// Does nothing for a result without per-book counts, so tapBook() can call it for any word.
Task<> WordStudyVersesDrawerModel::ensureLatinBookOccurrences(QPointer<WordStudyVersesDrawerModel> self, QString bookId)
{
    if (!self->m_result.bookCounts || self->m_scannedBooks.contains(bookId)) {
        co_return;
    }
    // Marked before the first wait, so tapping the book again while its scan runs starts no second
    // one.
    self->m_scannedBooks.insert(bookId);
    std::optional<QString> lemma;
    if (self->m_result.lexiconEntry) {
        lemma = self->m_result.lexiconEntry->lemma;
    }
    auto lookupStats = self->m_reads.lookupStats;
    auto scan = self->m_reads.scanVulgateBook;
    std::optional<LatinLemmaStats> stats;
    try {
        stats = co_await lookupStats(lemma);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[WordStudyVersesDrawer] Latin statistics failed: ") + errorText(error));
    }
    if (!stats || !self || !self->isShown()) {
        co_return;
    }
    QSet<QString> normalized;
    QStringList kept;
    for (const LatinLemmaForm &form : stats->forms) {
        // Forms of a single character are left out: "a" is skipped, "ab" is kept.
        if (form.form.size() >= 2) {
            kept.append(form.form);
            // The set holds normalized spellings and merges forms that normalize alike, while
            // `kept` holds each form as written. The scan gets both.
            normalized.insert(LatinLexiconService::normalizeLatin(form.form));
        }
    }
    // Raised only once there are statistics to scan with, so the early return above leaves no
    // loading state behind.
    self->m_latinLoading = true;
    Q_EMIT self->changed();
    QList<WordStudyOccurrence> found;
    try {
        found = co_await scan(bookId, normalized, kept);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[WordStudyVersesDrawer] Vulgate scan failed: ") + errorText(error));
    }
    if (!self || !self->isShown()) {
        co_return;
    }
    self->m_latinLoading = false;
    // An empty or failed scan leaves the verses already held untouched.
    if (!found.isEmpty()) {
        QList<WordStudyOccurrence> occurrences;
        for (const WordStudyOccurrence &occurrence : self->m_result.occurrences) {
            // The scan replaces the book's earlier verses rather than adding to them, which avoids
            // duplicates. With 2 verses of one book and 1 of the scanned book, a scan finding 4
            // leaves the 2 followed by the 4.
            if (occurrence.bookId != bookId) {
                occurrences.append(occurrence);
            }
        }
        occurrences.append(found);
        self->m_result = withOccurrences(self->m_result, occurrences);
    }
    Q_EMIT self->changed();
}

CanonDistribution WordStudyVersesDrawerModel::distribution() const
{
    QList<std::pair<QString, int>> counts;
    if (m_counts) {
        for (auto it = m_counts->cbegin(); it != m_counts->cend(); ++it) {
            counts.append({it.key(), it.value()});
        }
        // The map's order is arbitrary; books go in canon order so divisions are met in it.
        std::sort(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
            const int ia = canonOrder(a.first);
            const int ib = canonOrder(b.first);
            // The id decides between books of equal order, so the result does not vary with the
            // hash order.
            return ia != ib ? ia < ib : a.first < b.first;
        });
    }
    return CanonDistribution::fromCounts(counts);
}

QHash<QString, QString> WordStudyVersesDrawerModel::bookNames() const
{
    QHash<QString, QString> names;
    for (const WordStudyOccurrence &occurrence : m_result.occurrences) {
        // The first occurrence of a book gives its name; later ones do not overwrite it.
        if (!names.contains(occurrence.bookId)) {
            names.insert(occurrence.bookId, occurrence.bookName);
        }
    }
    return names;
}

QList<WordStudyOccurrence> WordStudyVersesDrawerModel::filtered() const
{
    if (!m_bookFilter) {
        return m_result.occurrences;
    }
    QList<WordStudyOccurrence> list;
    for (const WordStudyOccurrence &occurrence : m_result.occurrences) {
        if (occurrence.bookId == *m_bookFilter) {
            list.append(occurrence);
        }
    }
    return list;
}

// Counts without building the list. The test must stay the same as in filtered(), because
// visible() cuts that list by this count.
int WordStudyVersesDrawerModel::filteredCount() const
{
    if (!m_bookFilter) {
        return int(m_result.occurrences.size());
    }
    return int(std::count_if(m_result.occurrences.cbegin(), m_result.occurrences.cend(),
        [this](const WordStudyOccurrence &occurrence) { return occurrence.bookId == *m_bookFilter; }));
}

QList<WordStudyOccurrence> WordStudyVersesDrawerModel::visible() const
{
    return filtered().mid(0, shownCount());
}

int WordStudyVersesDrawerModel::shownCount() const
{
    // m_shown is a limit, not a count: at 25 with only 3 passing verses, 3 are shown.
    return std::min(m_shown, filteredCount());
}

bool WordStudyVersesDrawerModel::moreRemain() const
{
    return shownCount() < filteredCount();
}

QString WordStudyVersesDrawerModel::countLine() const
{
    const QString translation = m_translationId.toUpper();
    const QString shown = QString::number(shownCount());
    if (m_bookFilter) {
        const QHash<QString, QString> names = bookNames();
        const auto name = names.constFind(*m_bookFilter);
        // A book with no loaded verse has no name here, and the line falls back to the unfiltered
        // wording.
        if (name != names.cend()) {
            return QStringLiteral("Showing ") + shown + QStringLiteral(" of ") + countLabel(filteredCount(), QStringLiteral("verse"))
                + QStringLiteral(" in ") + translation + QStringLiteral(" (filtered to ") + *name + QStringLiteral(").");
        }
    }
    // Uses the word's total, not the number loaded, so with 50 of 109 verses loaded it already
    // says 109.
    return QStringLiteral("Showing ") + shown + QStringLiteral(" of ") + countLabel(m_result.totalOccurrences, QStringLiteral("verse"))
        + QStringLiteral(" in ") + translation + QLatin1Char('.');
}

QString WordStudyVersesDrawerModel::closingLine() const
{
    const int cards = shownCount();
    // With no passing verse moreRemain() is false as well, so the zero test is what keeps the line
    // empty then.
    if (moreRemain() || filteredCount() == 0) {
        return QString();
    }
    return QStringLiteral("Showing all ") + countLabel(cards, QStringLiteral("match"), QStringLiteral("matches")) + QLatin1Char('.');
}

void WordStudyVersesDrawerModel::onScroll(double offset, double maxExtent)
{
    // With an extent of 1000 the next page loads from offset 680 on. For an extent under 320 the
    // limit is negative, so any scroll from the top loads.
    if (offset >= maxExtent - kLoadMoreThreshold) {
        loadMore();
    }
}

void WordStudyVersesDrawerModel::loadMore()
{
    const int passing = filteredCount();
    // Returns without a signal, so repeated scroll events at the end cause no redraws.
    if (m_shown >= passing) {
        return;
    }
    // With 60 passing verses the limit goes 25, 50, 60. If the full read then brings 109, the next
    // step goes on from 60 to 85.
    m_shown = std::min(m_shown + kPageSize, passing);
    Q_EMIT changed();
}

void WordStudyVersesDrawerModel::tapDivision(BibleCanonDivision division)
{
    // A second tap on the same division clears it. The book filter and the page limit stay as they
    // are, so the verses list does not change.
    if (m_division == division) {
        m_division.reset();
    } else {
        m_division = division;
    }
    Q_EMIT changed();
}

void WordStudyVersesDrawerModel::tapBook(const QString &bookId)
{
    if (m_bookFilter == bookId) {
        m_bookFilter.reset();
    } else {
        m_bookFilter = bookId;
    }
    // The old limit belonged to another list, so paging starts again at the first page.
    m_shown = kPageSize;
    if (m_bookFilter) {
        fireAndForget(ensureLatinBookOccurrences(QPointer<WordStudyVersesDrawerModel>(this), *m_bookFilter),
            QStringLiteral("[WordStudyVersesDrawer]"));
    }
    Q_EMIT changed();
    Q_EMIT jumpToTop();
}

void WordStudyVersesDrawerModel::clearFilter()
{
    m_division.reset();
    m_bookFilter.reset();
    m_shown = kPageSize;
    Q_EMIT changed();
    Q_EMIT jumpToTop();
}

// The total and the per-book counts are carried over, so storing a first page of 50 does not turn
// a total of 109 into 50.
WordStudyResult WordStudyVersesDrawerModel::withOccurrences(const WordStudyResult &result, QList<WordStudyOccurrence> occurrences)
{
    WordStudyResult copy = result;
    copy.occurrences = std::move(occurrences);
    return copy;
}

WordStudyTrailStart wordStudyTrailFor(const std::optional<QString> &bookFilter, const WordStudyResult &result,
    const WordStudyOccurrence &tapped, const std::optional<WordStudyTrailOrigin> &origin,
    std::function<Task<WordStudyResult>(WordStudyResult)> ensureFullOccurrences,
    const std::function<QString(const QString &)> &canonName)
{
    WordStudyTrailStart start;
    start.verses = scoped(result.occurrences, bookFilter);
    // Stops at the first verse with the same book, chapter and verse. If none matches, startIndex
    // keeps its default of 0 and the trail starts at the top.
    for (int i = 0; i < start.verses.size(); ++i) {
        const ConcordanceTrailVerse &verse = start.verses[i];
        if (verse.bookId == tapped.bookId && verse.chapter == tapped.chapter && verse.verse == tapped.verse) {
            start.startIndex = i;
            break;
        }
    }
    if (!result.bookCounts) {
        // Shared through the lambda's capture, so copies of the loader use the same single full
        // read.
        auto pages = std::make_shared<TrailPages>();
        pages->result = result;
        pages->bookFilter = bookFilter;
        pages->ensureFull = std::move(ensureFullOccurrences);
        start.loader = [pages](int offset, int limit) { return trailPage(pages, offset, limit); };
    }
    if (origin) {
        QString name;
        for (const WordStudyOccurrence &occurrence : result.occurrences) {
            if (occurrence.bookId == origin->bookId) {
                name = occurrence.bookName;
                break;
            }
        }
        // Falls back from the name in the occurrences to canonName, and to the bare book id when
        // no such function was given.
        if (name.isEmpty()) {
            name = canonName ? canonName(origin->bookId) : origin->bookId;
        }
        start.trail.returnLabel
            = name + QLatin1Char(' ') + QString::number(origin->chapter) + QLatin1Char(':') + QString::number(origin->verse);
        start.trail.returnRoute = QStringLiteral("/bible?book=") + origin->bookId + QStringLiteral("&chapter=")
            + QString::number(origin->chapter) + QStringLiteral("&verse=") + QString::number(origin->verse)
            + QStringLiteral("&translation=") + origin->translationId;
    }
    const QString lemma = result.lexiconEntry ? result.lexiconEntry->lemma.value_or(QString()).trimmed() : QString();
    // A missing entry, a missing lemma and a blank one all end up as an empty string, and the
    // studied word becomes the title.
    start.trail.title = lemma.isEmpty() ? result.word : lemma;
    if (result.strongNumber) {
        start.trail.subtitle = LexiconExplorerService::displayStrong(*result.strongNumber);
    }
    // A filtered trail gets the book's name as its scope and no total, because totalOccurrences
    // counts the whole word and not just that book.
    if (bookFilter) {
        start.trail.scope = tapped.bookName;
    } else {
        start.trail.total = result.totalOccurrences;
    }
    return start;
}

// Has the same path and parameters as returnRoute in wordStudyTrailFor(), so a change to the
// reader's location format has to be made in both.
QString wordStudyVerseLocation(const WordStudyOccurrence &occurrence, const QString &translationId)
{
    return QStringLiteral("/bible?book=") + occurrence.bookId + QStringLiteral("&chapter=") + QString::number(occurrence.chapter)
        + QStringLiteral("&verse=") + QString::number(occurrence.verse) + QStringLiteral("&translation=") + translationId;
}
