/*
 * Keeps the word tokens of registered verses and the current selection, and moves the selection's
 * ends by handle step or by screen position. Moving an end flattens the registered verses into one
 * list in reading order, finds both ends in it and replaces the selection with the words between
 * them. Verses must therefore be registered through setVerseScope before a selection can be
 * extended over them. New selections go through assignSelections, which hands the change to the
 * host; the viewport supplies the rectangles for hit testing.
 */
#include "features/bible/application/word_study/word_selection_model.h"

#include <algorithm>
#include <limits>

namespace {

void sortInReadingOrder(QList<WordStudySelection> &selections)
{
    // Stable, so words that compare as equal keep the order in which they came.
    std::stable_sort(selections.begin(), selections.end(),
        [](const WordStudySelection &a, const WordStudySelection &b) { return compareSelectionPosition(a, b) < 0; });
}

bool containsPoint(const QRectF &rect, QPointF point)
{
    // Left and top inclusive, right and bottom exclusive, so neighbouring boxes never
    // both claim a point on their shared edge.
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

// Compares chapter first, then verse: 3:16 comes before 4:2. Books are not compared, so callers
// must have checked that they match.
int chapterVerseCompare(int chapterA, int verseA, int chapterB, int verseB)
{
    if (chapterA != chapterB) {
        return chapterA < chapterB ? -1 : 1;
    }
    if (verseA != verseB) {
        return verseA < verseB ? -1 : 1;
    }
    return 0;
}

} // namespace

WordSelectionModel::WordSelectionModel(WordSelectionHost &host, const WordTokenViewport &viewport)
    : m_host(host)
    , m_viewport(viewport)
{ }

void WordSelectionModel::setVerseScope(VisibleVerseSelectionScope scope)
{
    // A verse without tokens is unregistered, so the stored scopes are never empty.
    if (scope.tokens.isEmpty()) {
        removeVerseScope(scope.verseId);
        return;
    }
    // Copied before the scope is moved into the map below.
    const QString id = scope.verseId;
    // The order list holds each id once, and both containers hold the same ids. Replacing a scope
    // keeps its place in the order; loops over the order rely on finding each id in the map.
    if (!m_scopes.contains(id)) {
        m_scopeOrder.append(id);
    }
    m_scopes.insert(id, std::move(scope));
}

void WordSelectionModel::removeVerseScope(const QString &verseId)
{
    if (m_scopes.remove(verseId) > 0) {
        m_scopeOrder.removeOne(verseId);
    }
}

const VisibleVerseSelectionScope *WordSelectionModel::verseScope(const QString &verseId) const
{
    const auto it = m_scopes.constFind(verseId);
    return it == m_scopes.constEnd() ? nullptr : &it.value();
}

void WordSelectionModel::keepBuiltVerseScopes(const std::function<bool(const QString &verseId)> &built)
{
    const auto selectedIn = [this](const QString &verseId) {
        return std::any_of(m_selections.cbegin(), m_selections.cend(),
            [&verseId](const WordStudySelection &word) { return isWordOfVerse(word.interactionId, verseId); });
    };
    QStringList kept;
    kept.reserve(m_scopeOrder.size());
    for (const QString &verseId : std::as_const(m_scopeOrder)) {
        // A verse with a selected word stays even when it is no longer built. Without its tokens
        // the end of the selection could not be found in the word list, and the handles could no
        // longer move it.
        if (built(verseId) || selectedIn(verseId)) {
            kept.append(verseId);
        } else {
            m_scopes.remove(verseId);
        }
    }
    m_scopeOrder = std::move(kept);
}

// Leaves the selection alone; clearSelections is the counterpart that leaves the scopes alone.
void WordSelectionModel::clearScopes()
{
    m_scopes.clear();
    m_scopeOrder.clear();
}

void WordSelectionModel::clearSelections()
{
    m_selections.clear();
    m_selectionIndex.clear();
    m_selectedVerseId.reset();
}

std::optional<VerseSelectionBounds> WordSelectionModel::currentSelectionBounds() const
{
    if (m_selections.isEmpty()) {
        return std::nullopt;
    }
    // Searches for the extremes, so it does not depend on the stored order. The list must not be
    // empty here, as both iterators are dereferenced. A single word is both first and last.
    const auto [first, last] = std::minmax_element(m_selections.cbegin(), m_selections.cend(),
        [](const WordStudySelection &a, const WordStudySelection &b) { return compareSelectionPosition(a, b) < 0; });
    return VerseSelectionBounds{*first, *last};
}

QList<WordStudySelection> WordSelectionModel::visibleWordSelectionsInOrder() const
{
    QList<WordStudySelection> words;
    for (const QString &verseId : m_scopeOrder) {
        const VisibleVerseSelectionScope &scope = m_scopes.constFind(verseId).value();
        for (int i = 0; i < scope.tokens.size(); ++i) {
            const VerseInteractiveToken &token = scope.tokens[i];
            if (token.interactive) {
                // The index counts all tokens of the verse, not just the interactive ones, so it
                // matches the ids and rectangles used elsewhere.
                words.append(buildWordSelection(
                    scope.bookId, scope.chapter, token, i, scope.translationId, scope.verse, buildWordInteractionId(verseId, i)));
            }
        }
    }
    // Verses may have been registered in another order than they are read, for example after
    // scrolling back.
    sortInReadingOrder(words);
    return words;
}

// Expects the list in reading order. Gives -1 when the word's verse is not registered or has no
// word at or before it, so callers must check before indexing.
int WordSelectionModel::selectionIndexForWord(const QList<WordStudySelection> &sorted, const WordStudySelection &word)
{
    for (int i = 0; i < sorted.size(); ++i) {
        if (sorted[i].interactionId == word.interactionId) {
            return i;
        }
    }
    // The verse was rebuilt and the id no longer names a word: the nearest registered word
    // of the same verse at or before it stands in.
    int found = -1;
    // With words at token indexes 0, 2 and 6 and a lost word at 4, the loop passes 0 and 2, stops
    // at 6 and returns the position of the word at 2.
    for (int i = 0; i < sorted.size(); ++i) {
        const WordStudySelection &item = sorted[i];
        if (item.bookId != word.bookId || item.chapter != word.chapter || item.verse != word.verse) {
            continue;
        }
        if (item.tokenIndex > word.tokenIndex) {
            break;
        }
        found = i;
    }
    return found;
}

bool WordSelectionModel::isVerseWithinSelectionBounds(const QString &verseId) const
{
    const auto reference = parseVerseInteractionId(verseId);
    const auto bounds = currentSelectionBounds();
    if (!reference || !bounds) {
        return false;
    }
    // Chapter and verse numbers are comparable only within one book, so a selection whose ends lie
    // in different books contains no verse here.
    if (reference->bookId != bounds->first.bookId || reference->bookId != bounds->last.bookId) {
        return false;
    }
    // Both ends are inclusive: for a selection from 3:16 to 4:2, verses 3:16, 3:20 and 4:2 are
    // inside and 4:3 is not.
    return chapterVerseCompare(reference->chapter, reference->verse, bounds->first.chapter, bounds->first.verse) >= 0
        && chapterVerseCompare(reference->chapter, reference->verse, bounds->last.chapter, bounds->last.verse) <= 0;
}

// Starts from the verse's first and last interactive tokens, then narrows the side on which the
// selection begins or ends. With interactive tokens 0 to 8, a selection starting at token 4 and
// running into the next verse gives 4 to 8; a verse wholly inside gives 0 to 8; one that starts at
// 2 and ends at 6 here gives 2 to 6.
std::optional<SelectedTokenRange> WordSelectionModel::selectedTokenRangeForVerse(
    const QString &verseId, const QList<VerseInteractiveToken> &tokens) const
{
    const auto reference = parseVerseInteractionId(verseId);
    const auto bounds = currentSelectionBounds();
    if (!reference || !bounds || !isVerseWithinSelectionBounds(verseId)) {
        return std::nullopt;
    }
    int start = -1;
    int end = -1;
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].interactive) {
            if (start < 0) {
                start = i;
            }
            end = i;
        }
    }
    if (start < 0) {
        return std::nullopt;
    }
    if (bounds->first.chapter == reference->chapter && bounds->first.verse == reference->verse) {
        start = bounds->first.tokenIndex;
    }
    if (bounds->last.chapter == reference->chapter && bounds->last.verse == reference->verse) {
        end = bounds->last.tokenIndex;
    }
    // Possible when the verse was rebuilt with fewer tokens: a selection that starts at token 10
    // and runs on, in a verse whose last word is now 8.
    if (end < start) {
        return std::nullopt;
    }
    return SelectedTokenRange{start, end};
}

std::optional<WordSelectionModel::SelectionSpan> WordSelectionModel::selectionSpan() const
{
    const auto bounds = currentSelectionBounds();
    if (!bounds) {
        return std::nullopt;
    }
    SelectionSpan span;
    span.words = visibleWordSelectionsInOrder();
    if (span.words.isEmpty()) {
        return std::nullopt;
    }
    // Either index can be -1 when that end's verse is not registered; the span is still returned
    // and its users check.
    span.first = selectionIndexForWord(span.words, bounds->first);
    span.last = selectionIndexForWord(span.words, bounds->last);
    return span;
}

bool WordSelectionModel::canExpandSelectionBoundary(bool start) const
{
    const std::optional<SelectionSpan> span = selectionSpan();
    if (!span) {
        return false;
    }
    const int index = start ? span->first : span->last;
    if (index < 0) {
        return false;
    }
    // With ten words and a selection over positions 0 to 4, the start cannot grow but the end can,
    // as 4 is less than 9.
    return start ? index > 0 : index < span->words.size() - 1;
}

// The side does not matter: either end can move inward as long as the two ends are different
// words.
bool WordSelectionModel::canContractSelectionBoundary(bool) const
{
    const auto bounds = currentSelectionBounds();
    return bounds && bounds->first.interactionId != bounds->last.interactionId;
}

std::optional<QString> WordSelectionModel::firstWordInteractionIdInVerse(const QString &verseId) const
{
    const VisibleVerseSelectionScope *scope = verseScope(verseId);
    if (!scope) {
        return std::nullopt;
    }
    for (int i = 0; i < scope->tokens.size(); ++i) {
        if (scope->tokens[i].interactive) {
            return buildWordInteractionId(verseId, i);
        }
    }
    return std::nullopt;
}

QList<std::optional<QRectF>> WordTokenViewport::wordTokenGlobalRects(const QString &verseId, int count) const
{
    QList<std::optional<QRectF>> rects;
    rects.reserve(count);
    for (int i = 0; i < count; ++i) {
        // An empty entry is kept for a token without a rectangle, so that list positions stay
        // equal to token indexes.
        rects.append(wordTokenGlobalRect(verseId, i));
    }
    return rects;
}

// Picks the word whose centre is closest, with no limit on the distance, so a point in a margin or
// between lines still finds a word. Gives none only when no interactive token has a rectangle.
std::optional<WordStudySelection> WordSelectionModel::findNearestWordSelectionFromGlobalPosition(double x, double y) const
{
    const VisibleVerseSelectionScope *bestScope = nullptr;
    int bestToken = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const QString &verseId : m_scopeOrder) {
        const VisibleVerseSelectionScope &scope = m_scopes.constFind(verseId).value();
        const QList<std::optional<QRectF>> rects = m_viewport.wordTokenGlobalRects(verseId, int(scope.tokens.size()));
        // Also bounded by the rectangles, in case the viewport returns fewer than it was asked
        // for.
        for (int i = 0; i < scope.tokens.size() && i < rects.size(); ++i) {
            if (!scope.tokens[i].interactive) {
                continue;
            }
            const std::optional<QRectF> &rect = rects[i];
            if (!rect) {
                continue;
            }
            const QPointF centre = rect->center();
            const double dx = centre.x() - x;
            const double dy = centre.y() - y;
            // The squared distance orders words as the distance does, so no root is needed. From
            // (100, 100), a centre at (103, 104) scores 25 and beats one at (106, 100) with 36.
            const double distance = dx * dx + dy * dy;
            // Strictly less, so on a tie the word met first is kept.
            if (distance < bestDistance) {
                bestDistance = distance;
                bestScope = &scope;
                bestToken = i;
            }
        }
    }
    if (!bestScope) {
        return std::nullopt;
    }
    return buildWordSelection(bestScope->bookId, bestScope->chapter, bestScope->tokens[bestToken], bestToken, bestScope->translationId,
        bestScope->verse, buildWordInteractionId(bestScope->verseId, bestToken));
}

bool WordSelectionModel::isGlobalPositionWithinActiveWordSelection(QPointF position) const
{
    if (m_selections.isEmpty()) {
        return false;
    }
    for (const WordStudySelection &word : m_selections) {
        // The id is read back as verse id, bar, token index. The last bar is the separator; an id
        // without one, with nothing before it or without a number after it is skipped.
        const qsizetype bar = word.interactionId.lastIndexOf(QLatin1Char('|'));
        if (bar <= 0) {
            continue;
        }
        bool ok = false;
        const int token = QStringView(word.interactionId).mid(bar + 1).toInt(&ok);
        if (!ok) {
            continue;
        }
        const auto rect = m_viewport.wordTokenGlobalRect(word.interactionId.left(bar), token);
        // The box is widened on all sides, so a touch just beside the word still counts as on it.
        if (rect && containsPoint(rect->adjusted(-kWordHitMargin, -kWordHitMargin, kWordHitMargin, kWordHitMargin), position)) {
            return true;
        }
    }
    // The handles belong to the selection too and have a margin of their own.
    for (const bool start : {true, false}) {
        const auto rect = m_viewport.selectionHandleGlobalRect(start);
        if (rect && containsPoint(rect->adjusted(-kHandleHitMargin, -kHandleHitMargin, kHandleHitMargin, kHandleHitMargin), position)) {
            return true;
        }
    }
    return false;
}

WordStudySelection WordSelectionModel::buildWordSelection(const QString &bookId, int chapter, const VerseInteractiveToken &token,
    int tokenIndex, const QString &translationId, int verse, const QString &wordId)
{
    WordStudySelection selection;
    selection.interactionId = wordId;
    selection.translationId = translationId;
    selection.bookId = bookId;
    selection.chapter = chapter;
    selection.verse = verse;
    selection.word = token.text;
    selection.occurrence = token.occurrence;
    selection.tokenIndex = tokenIndex;
    return selection;
}

void WordSelectionModel::assignSelections(QList<WordStudySelection> selections, std::optional<QString> verseId)
{
    // The lambda owns the list and the verse id, so it does not depend on the caller's variables
    // if the host runs it later. List, index and selected verse change in one step, which keeps
    // each id mapped to its position in the list.
    m_host.updateState([this, selections = std::move(selections), verseId = std::move(verseId)] {
        m_selections = selections;
        m_selectionIndex.clear();
        for (int i = 0; i < m_selections.size(); ++i) {
            m_selectionIndex.insert(m_selections[i].interactionId, i);
        }
        m_selectedVerseId = verseId;
    });
}

void WordSelectionModel::setSingleWordSelection(const WordStudySelection &selection, const QString &verseId, const QString &wordId)
{
    WordStudySelection keyed = selection;
    // The caller's id replaces the one inside the selection, so the index is keyed by the word
    // that was actually addressed.
    keyed.interactionId = wordId;
    assignSelections({keyed}, verseId);
    m_host.syncDrawerSelectionHoldWithWordSelection();
}

void WordSelectionModel::replaceAllWordSelections(QList<WordStudySelection> selections)
{
    // An empty list leaves the current selection as it is; dropping it is the job of
    // clearSelections.
    if (selections.isEmpty()) {
        return;
    }
    sortInReadingOrder(selections);
    const WordStudySelection &last = selections.last();
    // Must be built before the list is moved away, since the last word is a reference into it. The
    // verse of the last word in reading order becomes the selected verse.
    const QString verseId = buildVerseInteractionId(last.bookId, last.chapter, last.verse);
    assignSelections(std::move(selections), verseId);
    m_host.syncDrawerSelectionHoldWithWordSelection();
}

void WordSelectionModel::selectAllWordsInVerse(
    const QString &bookId, int chapter, const QString &translationId, int verse, const QString &verseId)
{
    const VisibleVerseSelectionScope *scope = verseScope(verseId);
    if (!scope) {
        return;
    }
    QList<WordStudySelection> words;
    // Tokens are walked in verse order, so the list needs no sorting. An unregistered verse or one
    // without words leaves the selection unchanged.
    for (int i = 0; i < scope->tokens.size(); ++i) {
        if (scope->tokens[i].interactive) {
            words.append(
                buildWordSelection(bookId, chapter, scope->tokens[i], i, translationId, verse, buildWordInteractionId(verseId, i)));
        }
    }
    if (words.isEmpty()) {
        return;
    }
    assignSelections(std::move(words), verseId);
    m_host.kickSelectionHandlesResolve();
}

bool WordSelectionModel::setSelectionBounds(
    const WordStudySelection &boundary, const QString &keepInViewId, const WordStudySelection &other)
{
    const QList<WordStudySelection> words = visibleWordSelectionsInOrder();
    if (words.isEmpty()) {
        return false;
    }
    int i = selectionIndexForWord(words, boundary);
    int j = selectionIndexForWord(words, other);
    if (i < 0 || j < 0) {
        return false;
    }
    // The two ends may come in either order, so a handle dragged past the other still gives a
    // valid range: positions 7 and 4 become 4 to 7, and four words are taken.
    if (i > j) {
        std::swap(i, j);
    }
    const auto bounds = currentSelectionBounds();
    // Returns before touching the host when the range is the same, so small drag movements within
    // one word do not refresh the sheet or scroll again.
    if (bounds && bounds->first.interactionId == words[i].interactionId && bounds->last.interactionId == words[j].interactionId) {
        return false;
    }
    // The selection is replaced before the sheet is synced and the list scrolled, so both calls
    // come after the request for the new range.
    replaceAllWordSelections(words.mid(i, j - i + 1));
    m_host.syncWordStudySheetForSelection();
    m_host.scrollSelectedWordIntoView(keepInViewId);
    return true;
}

bool WordSelectionModel::adjustSelectionFromHandle(bool expand, bool start)
{
    const std::optional<SelectionSpan> span = selectionSpan();
    if (!span || span->first < 0 || span->last < 0) {
        return false;
    }
    // The span is a local copy of the words, so references into it stay valid while the selection
    // is being replaced.
    const QList<WordStudySelection> &words = span->words;
    int a = span->first;
    int b = span->last;
    // For a selection over positions 3 to 5, expanding the start gives 2 to 5 and contracting it
    // gives 4 to 5. Contracting a single word at 3 would put the start at 4, past the end, and is
    // refused. The word that moved is the one kept in view.
    if (start) {
        a += expand ? -1 : 1;
        if (a >= 0 && a <= b) {
            return setSelectionBounds(words[a], words[a].interactionId, words[b]);
        }
        return false;
    }
    b += expand ? 1 : -1;
    // Refuses to move past the last registered word or to pull the end before the start.
    if (a <= b && b < words.size()) {
        return setSelectionBounds(words[a], words[b].interactionId, words[b]);
    }
    return false;
}

bool WordSelectionModel::setSelectionBoundaryFromGlobalPosition(bool start, double x, double y)
{
    const auto nearest = findNearestWordSelectionFromGlobalPosition(x, y);
    const auto bounds = currentSelectionBounds();
    if (!nearest || !bounds) {
        return false;
    }
    // Only the dragged end follows the point; the opposite end is taken from the current bounds
    // and stays put.
    if (start) {
        return setSelectionBounds(*nearest, nearest->interactionId, bounds->last);
    }
    return setSelectionBounds(bounds->first, nearest->interactionId, *nearest);
}
