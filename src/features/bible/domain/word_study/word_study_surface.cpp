/*
 * Turns the reader's selected words into a decision about which surface to show. The words are
 * sorted first, and the sheet key, same-verse test, whole-verse test and merged phrase all rely on
 * that order. Token details come from a scope lookup and lexical facts from callbacks, so nothing
 * here fetches data or changes the reader. Once a study result exists, a separate step works out
 * which words of the verse to highlight with the studied one.
 */
#include "features/bible/domain/word_study/word_study_surface.h"

#include "constants/bible_books.h"
#include "features/bible/application/word_study/word_study_stop_list.h"
#include "services/word_study/word_study_service.h"

#include <QStringList>

#include <algorithm>
#include <tuple>

namespace {

int canonicalPosition(const QString &bookId)
{
    const BibleBookEntry *entry = bibleBookEntry(bookId);
    // Unlisted books share 1000, which has to stay above every order in the table for them to sort
    // last.
    return entry ? entry->order : 1000;
}

QString verseIdOf(const SelectedWord &word)
{
    return verseInteractionId(word.bookId, word.chapter, word.verse);
}

bool sameVerse(const SelectedWord &a, const SelectedWord &b)
{
    return a.bookId == b.bookId && a.chapter == b.chapter && a.verse == b.verse;
}

// The tokens of a verse from `first` to `last` (clamped to the verse), empty ones
// skipped, trimmed.
QString spanText(const VerseTokenScope &scope, int first, int last)
{
    QString text;
    // A verse without tokens gives an end of -1, so the loop does not run.
    const int end = std::min<int>(last, int(scope.tokens.size()) - 1);
    for (int i = std::max(first, 0); i <= end; ++i) {
        text += scope.tokens.at(i).text;
    }
    return text.trimmed();
}

} // namespace

QString verseInteractionId(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char(':') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

QString wordInteractionId(const QString &bookId, int chapter, int verse, int tokenIndex)
{
    return verseInteractionId(bookId, chapter, verse) + QLatin1Char('|') + QString::number(tokenIndex);
}

QList<SelectedWord> sortedInReadingOrder(QList<SelectedWord> selections)
{
    // The stable sort leaves words at the same position in the order they were selected.
    std::stable_sort(selections.begin(), selections.end(), [](const SelectedWord &a, const SelectedWord &b) {
        const int bookA = canonicalPosition(a.bookId);
        const int bookB = canonicalPosition(b.bookId);
        if (bookA != bookB) {
            return bookA < bookB;
        }
        // Without this tie-break, two unlisted books would be interleaved by chapter and verse
        // instead of staying in separate blocks.
        if (a.bookId != b.bookId) {
            return a.bookId < b.bookId;
        }
        return std::tie(a.chapter, a.verse, a.tokenIndex) < std::tie(b.chapter, b.verse, b.tokenIndex);
    });
    return selections;
}

QString wordStudySheetKey(const QList<SelectedWord> &sorted)
{
    if (sorted.isEmpty()) {
        return QString();
    }
    if (sorted.size() == 1) {
        return sorted.first().id;
    }
    // Only the two ends enter the key, so adding or removing words between them leaves it the
    // same.
    return QStringLiteral("multi|") + sorted.first().id + QLatin1Char('|') + sorted.last().id;
}

bool allSelectionsInSameVerse(const QList<SelectedWord> &sorted)
{
    // first() is read inside the predicate, which does not run for an empty list.
    return std::all_of(sorted.begin(), sorted.end(), [&](const SelectedWord &word) { return sameVerse(word, sorted.first()); });
}

bool selectionCoversWholeVerse(const QList<SelectedWord> &sorted, const VerseScopeLookup &scopes)
{
    if (sorted.isEmpty() || !scopes) {
        return false;
    }
    const VerseTokenScope *scope = scopes(verseIdOf(sorted.first()));
    if (!scope) {
        return false;
    }
    // Tokens that are not words are ignored at both ends: for a quote mark, "In", a space, "him"
    // and a full stop, the bounds are 1 and 3.
    int firstWord = -1;
    int lastWord = -1;
    for (int i = 0; i < scope->tokens.size(); ++i) {
        if (scope->tokens.at(i).isWord) {
            if (firstWord < 0) {
                firstWord = i;
            }
            lastWord = i;
        }
    }
    if (firstWord < 0) {
        return false;
    }
    // Only the ends are compared, so unselected words in between do not matter. The last word's
    // verse is not checked here; the caller tests that all words share a verse first.
    return sorted.first().tokenIndex == firstWord && sorted.last().tokenIndex == lastWord;
}

std::optional<StudyRange> resolveMultiVerseRange(const QList<SelectedWord> &sorted)
{
    // The study range's own rule, over the words' places.
    QList<SelectedWordPlace> places;
    places.reserve(sorted.size());
    for (const SelectedWord &word : sorted) {
        places.append(SelectedWordPlace{word.translationId, word.bookId, word.chapter, word.verse});
    }
    return multiVerseRangeOf(places);
}

SelectedWord buildMergedSelection(const QList<SelectedWord> &sorted, const VerseScopeLookup &scopes)
{
    // The list must not be empty, as first() and last() are read unconditionally.
    const SelectedWord &anchor = sorted.first();
    const SelectedWord &last = sorted.last();
    SelectedWord merged = anchor;
    merged.id = QStringLiteral("merged|") + verseIdOf(anchor) + QLatin1Char('|') + QString::number(anchor.tokenIndex) + QLatin1Char('|')
        + QString::number(last.tokenIndex);

    // One span per verse, in reading order.
    QStringList spans;
    // Each pass takes one run of neighbouring words from the same verse, which is why the list
    // must be sorted. Words in verses 16, 16 and 17 give the runs 0 to 1 and 2 to 2.
    for (qsizetype start = 0; start < sorted.size();) {
        qsizetype end = start;
        while (end + 1 < sorted.size() && sameVerse(sorted.at(end + 1), sorted.at(start))) {
            ++end;
        }
        const VerseTokenScope *scope = scopes ? scopes(verseIdOf(sorted.at(start))) : nullptr;
        QString span;
        if (scope) {
            span = spanText(*scope, sorted.at(start).tokenIndex, sorted.at(end).tokenIndex);
        } else {
            QStringList words;
            for (qsizetype i = start; i <= end; ++i) {
                words.append(sorted.at(i).word);
            }
            span = words.join(QLatin1Char(' ')).trimmed();
        }
        // Blank spans are left out so that the join does not produce doubled spaces.
        if (!span.isEmpty()) {
            spans.append(span);
        }
        start = end + 1;
    }
    merged.word = spans.join(QLatin1Char(' '));
    return merged;
}

bool isLexicalSelection(const SelectedWord &word, const LexicalLookups &lookups)
{
    // Vulgate words are judged by Latin data alone and do not fall through to the Strong's lookup.
    // An unset callback counts as having no data.
    if (WordStudyService::vulgateTranslationIds().contains(word.translationId)) {
        return lookups.latinWordHasData && lookups.latinWordHasData(word.word);
    }
    if (!lookups.strongForWord) {
        return false;
    }
    const std::optional<QString> number = lookups.strongForWord(word);
    // A tagged word whose number is on the stop list still counts as non-lexical and gets the word
    // actions.
    return number && !number->isEmpty() && !isWordStudyStopNumber(*number);
}

WordStudySurfaceDecision decideWordStudySurface(const QList<SelectedWord> &selections, const std::optional<QString> &openSheetKey,
    bool surfaceOpen, const VerseScopeLookup &scopes, const LexicalLookups &lookups)
{
    WordStudySurfaceDecision decision;
    if (selections.isEmpty()) {
        decision.kind = WordStudySurfaceDecision::Kind::close;
        return decision;
    }
    decision.sorted = sortedInReadingOrder(selections);
    decision.sheetKey = wordStudySheetKey(decision.sorted);
    // The key alone is not enough: after the surface closes, selecting the same word must open it
    // again. The sorted words and key are filled in on this path, but the selection stays empty.
    if (surfaceOpen && openSheetKey == decision.sheetKey) {
        decision.kind = WordStudySurfaceDecision::Kind::unchanged;
        return decision;
    }
    const bool several = decision.sorted.size() > 1;
    const bool sameVerseOnly = allSelectionsInSameVerse(decision.sorted);
    // This has to come before the general phrase branch, which would otherwise take whole verses
    // too. A verse of a single word is not "several" and goes on to the lexical test.
    if (several && sameVerseOnly && selectionCoversWholeVerse(decision.sorted, scopes)) {
        decision.kind = WordStudySurfaceDecision::Kind::verseSources;
        decision.selection = decision.sorted.first();
        return decision;
    }
    if (several) {
        decision.kind = WordStudySurfaceDecision::Kind::wordActions;
        decision.selection = buildMergedSelection(decision.sorted, scopes);
        decision.multiVerse = !sameVerseOnly;
        decision.allowToggleBack = false;
        // Words in 3:16 and 3:17 hide the toggle and ask for a range; two words within 3:16 show
        // the toggle and carry no range.
        decision.showToggle = !decision.multiVerse;
        decision.range = decision.multiVerse ? resolveMultiVerseRange(decision.sorted) : std::nullopt;
        return decision;
    }
    decision.selection = decision.sorted.first();
    decision.kind = isLexicalSelection(decision.selection, lookups) ? WordStudySurfaceDecision::Kind::wordStudy
                                                                    : WordStudySurfaceDecision::Kind::wordActions;
    return decision;
}

std::optional<QSet<QString>> alignmentGroupFor(
    const WordStudyResult &result, const SelectedWord &lookedUp, const QList<SelectedWord> &currentSelections, const VerseTokenScope *scope)
{
    if (currentSelections.size() != 1 || currentSelections.first().id != lookedUp.id) {
        return std::nullopt;
    }
    QSet<QString> group{lookedUp.id};
    if (!result.alignment || result.alignment->sourceId != lookedUp.translationId || !scope) {
        return group;
    }
    QSet<QString> forms;
    for (const WordStudyAlignedVerseToken &token : result.alignment->tokens) {
        // The occurrence is part of the key so that a repeated word matches only where it is
        // meant: the second "the" of a verse is "the:1". Both sides must count from the same base
        // and normalise words alike.
        forms.insert(token.normalizedWord + QLatin1Char(':') + QString::number(token.occurrenceIndex));
    }
    QSet<QString> taken;
    for (int i = 0; i < scope->tokens.size(); ++i) {
        const VerseTokenScope::Token &token = scope->tokens.at(i);
        if (!token.isWord) {
            continue;
        }
        const QString normalized = WordStudyService::normalizeWord(token.text);
        if (forms.contains(normalized + QLatin1Char(':') + QString::number(token.occurrence))) {
            // The index counts every token, not just words, as the selection's token index does;
            // counting words only would highlight the wrong ones.
            taken.insert(wordInteractionId(lookedUp.bookId, lookedUp.chapter, lookedUp.verse, i));
        }
    }
    // Matches replace the single-word group, so the looked-up word is included only if the
    // alignment lists it.
    return taken.isEmpty() ? group : taken;
}
