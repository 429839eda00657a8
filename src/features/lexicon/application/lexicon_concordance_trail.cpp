/*
 * Turns the rows on screen into trail verses and starts the reader's trail at the tapped one, with
 * a loader for further pages when the list can grow. Shown rows and later pages go through the
 * same conversion, so both name books alike. The loader passes the store's offset and limit
 * straight to the concordance's load and is kept after the starting call has returned, so it owns
 * copies of its inputs and borrows just the concordance pointer.
 */
#include "features/lexicon/application/lexicon_concordance_trail.h"

#include "features/lexicon/domain/lexicon_source_selection.h"

namespace {

ConcordanceTrailVerse trailVerseOf(const LexemeOccurrence &row, const QHash<QString, QString> &bookNames)
{
    return ConcordanceTrailVerse{row.bookId, bookNames.value(row.bookId, row.bookId), row.chapter, row.verse, row.text};
}

// The query and names are taken by value because the coroutine uses them after it suspends, when a
// caller's references may be gone. The concordance is borrowed and must outlive the load.
Task<QList<ConcordanceTrailVerse>> lexiconTrailPage(
    LexiconConcordance *concordance, LexiconConcordanceQuery query, QHash<QString, QString> bookNames)
{
    auto loading = concordance->load(std::move(query));
    const QList<LexemeOccurrence> rows = co_await loading;
    QList<ConcordanceTrailVerse> verses;
    verses.reserve(rows.size());
    for (const LexemeOccurrence &row : rows) {
        verses.append(trailVerseOf(row, bookNames));
    }
    co_return verses;
}

} // namespace

void startLexiconConcordanceTrail(const std::optional<QString> &bookFilter, const QHash<QString, QString> &bookNames, bool filteredRows,
    const LexemeDossier &dossier, std::optional<int> occurrenceTotal, const QList<LexemeOccurrence> &rows, ConcordanceTrailStore &trail,
    const LexemeOccurrence &tapped, const QString &translationId, LexiconConcordance *concordance)
{
    ConcordanceTrailLoader loader;
    // The corpus id below comes from the statistics, so this check also guards that access.
    // Otherwise the loader stays empty.
    if (!filteredRows && dossier.stats) {
        QStringList books = dossier.attestedBookIds();
        if (bookFilter) {
            // Keeps the order of the remaining books; a filter book the word is not attested in
            // leaves an empty list.
            books.removeIf([&](const QString &bookId) { return bookId != *bookFilter; });
        }
        LexiconConcordance *source = concordance ? concordance : &LexiconConcordance::instance();
        const QString corpus = dossier.stats->corpus.id;
        const QString strong = dossier.strong;
        loader = [source, corpus, strong, books, translationId, bookNames](int offset, int limit) {
            return lexiconTrailPage(source, LexiconConcordanceQuery{corpus, strong, books, translationId, offset, limit, true}, bookNames);
        };
    }
    int start = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const LexemeOccurrence &row = rows.at(i);
        // Only the place is compared, so tokens or text that differ do not prevent a match.
        if (row.bookId == tapped.bookId && row.chapter == tapped.chapter && row.verse == tapped.verse) {
            start = int(i);
            break;
        }
    }
    QList<ConcordanceTrailVerse> verses;
    verses.reserve(rows.size());
    for (const LexemeOccurrence &row : rows) {
        verses.append(trailVerseOf(row, bookNames));
    }
    // Filtered rows give their own count as the total: 7 shown rows give 7, even when
    // occurrenceTotal is 120.
    ConcordanceTrail about{dossier.headword(), LexiconExplorerService::displayStrong(dossier.strong),
        QStringLiteral("/lexicon/") + dossier.strong, QStringLiteral("the Lexicon"),
        filteredRows ? std::optional<int>(int(rows.size())) : occurrenceTotal,
        bookFilter ? std::optional<QString>(bookNames.value(*bookFilter, *bookFilter)) : std::nullopt};
    trail.start(std::move(about), std::move(verses), start, std::move(loader));
}
