#pragma once

#include "constants/bible_books.h"
#include "features/lexicon/application/concordance_trail_store.h"
#include "services/word_study/latin_lexicon_service.h"
#include "services/word_study/word_study_models.h"
#include "shared/state/canon_distribution.h"
#include "utils/task.h"
#include "utils/value_stream.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>

// The word-study reads the verses drawer makes. Left out, each goes to the app's
// WordStudyService and LatinLexiconService.
struct WordStudyVersesReads
{
    std::function<Task<QList<WordStudyOccurrence>>(WordStudyResult result, int limit)> loadFirstOccurrences;
    std::function<Task<WordStudyResult>(WordStudyResult result)> ensureFullOccurrences;
    std::function<ValueStream<QHash<QString, int>>(WordStudyResult result)> streamOccurrenceCountsByBook;
    std::function<Task<std::optional<LatinLemmaStats>>(std::optional<QString> lemma)> lookupStats;
    std::function<Task<QList<WordStudyOccurrence>>(QString bookId, QSet<QString> forms, QStringList renderings)> scanVulgateBook;

    // The missing reads filled with the app's services.
    WordStudyVersesReads withDefaults() const;
};

// What the verses drawer of a word study shows: the word's verses in its study source,
// page by page, narrowed by a division and then a book of the canon. A result that
// arrives without its verses is filled in two steps (the first 50, then all) while the
// per-book counts stream alongside; a Latin result scans the Vulgate one book at a time,
// for the book the reader picks. Every answer is applied only while the drawer is shown.
class WordStudyVersesDrawerModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 25;
    static constexpr int kFirstLoad = 50;
    // How close to the list's end a scroll loads the next page.
    static constexpr double kLoadMoreThreshold = 320.0;

    WordStudyVersesDrawerModel(WordStudyResult result, QString translationId, WordStudyVersesReads reads = {}, QObject *parent = nullptr);
    ~WordStudyVersesDrawerModel() override;

    // Starts the loads the result needs; once.
    void start();
    // The drawer went away: later answers are dropped and the count stream is cancelled.
    void close();
    bool isShown() const { return !m_closed; }

    const WordStudyResult &result() const { return m_result; }
    const QString &translationId() const { return m_translationId; }
    bool isHydrating() const { return m_hydrating; }
    bool isLatinLoading() const { return m_latinLoading; }
    // The verses list stands in its loading state.
    bool isLoading() const { return m_hydrating || m_latinLoading; }
    const std::optional<QHash<QString, int>> &counts() const { return m_counts; }
    CanonDistribution distribution() const;
    const std::optional<BibleCanonDivision> &selectedDivision() const { return m_division; }
    const std::optional<QString> &bookFilter() const { return m_bookFilter; }
    // Book id -> name, from the occurrences.
    QHash<QString, QString> bookNames() const;

    // The occurrences that pass the book filter.
    QList<WordStudyOccurrence> filtered() const;
    int filteredCount() const;
    // The cards to build: at most the page size reached.
    QList<WordStudyOccurrence> visible() const;
    int shownCount() const;
    bool moreRemain() const;

    // "Showing 25 of 109 verses in KJV." / "… (filtered to Romans).".
    QString countLine() const;
    // "Showing all 3 matches." once nothing remains; empty otherwise.
    QString closingLine() const;
    static QString emptyText() { return QStringLiteral("No verses match the current filter."); }

    // The list scrolled: within the threshold of its end, the next page.
    void onScroll(double offset, double maxExtent);
    void loadMore();
    void tapDivision(BibleCanonDivision division);
    void tapBook(const QString &bookId);
    void clearFilter();

    // The copy of `result` with only its occurrences replaced.
    static WordStudyResult withOccurrences(const WordStudyResult &result, QList<WordStudyOccurrence> occurrences);

Q_SIGNALS:
    void changed();
    // The filter changed: the list goes back to its top.
    void jumpToTop();

private:
    static Task<> hydrateOccurrences(QPointer<WordStudyVersesDrawerModel> self);
    static Task<> hydrateDistribution(QPointer<WordStudyVersesDrawerModel> self, std::shared_ptr<int> generation);
    static Task<> ensureLatinBookOccurrences(QPointer<WordStudyVersesDrawerModel> self, QString bookId);
    void startDistribution();

    WordStudyResult m_result;
    QString m_translationId;
    WordStudyVersesReads m_reads;
    bool m_started = false;
    bool m_closed = false;
    bool m_hydrating = false;
    bool m_latinLoading = false;
    std::optional<BibleCanonDivision> m_division;
    std::optional<QString> m_bookFilter;
    int m_shown = kPageSize;
    std::optional<QHash<QString, int>> m_counts;
    std::optional<ValueStream<QHash<QString, int>>> m_countStream;
    std::shared_ptr<int> m_countGeneration = std::make_shared<int>(0);
    QSet<QString> m_scannedBooks;
};

// Where a tapped verse of the drawer leads: the trail it starts and the reader location.
struct WordStudyTrailStart
{
    int startIndex = 0;
    ConcordanceTrail trail;
    QList<ConcordanceTrailVerse> verses;
    // None for results with per-book counts (Latin): their list is complete.
    ConcordanceTrailLoader loader;
};

// The reader's word the trail was started from.
struct WordStudyTrailOrigin
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QString translationId;
};

// The trail through the drawer's verses (only the filter book's, when a filter is set)
// starting at `tapped`. The loader, for results without per-book counts, answers each
// page (as many verses as asked for) from one full-occurrences read started on its first
// call. `canonName` names a book no occurrence names.
WordStudyTrailStart wordStudyTrailFor(const std::optional<QString> &bookFilter, const WordStudyResult &result,
    const WordStudyOccurrence &tapped, const std::optional<WordStudyTrailOrigin> &origin,
    std::function<Task<WordStudyResult>(WordStudyResult)> ensureFullOccurrences,
    const std::function<QString(const QString &)> &canonName);

// "/bible?book=…&chapter=…&verse=…&translation=…" for an occurrence, without the flash.
QString wordStudyVerseLocation(const WordStudyOccurrence &occurrence, const QString &translationId);
