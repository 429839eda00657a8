/*
 * Holds the letters room's decisions as functions over plain values. An operation goes through
 * apply, which returns the next state; deriveLettersRoom then filters the library by that state,
 * and lettersLandingFlag and lettersRoomBody turn the state and the number of letters shown into
 * the part to display. Searching takes two steps: a text change parks the query as pending, and
 * the debounce operation makes it the applied one. Filtering reads the applied query, so results
 * stay put while a query is pending.
 */
#include "features/letters/domain/letters_room_rules.h"

#include "models/letters/tradition_color.h"

#include <algorithm>

namespace {

constexpr int kFeaturedLetters = 6;
// An undated letter sorts after every dated one in a focused topic.
constexpr int kUndatedYear = 999999;

// Joins several lambdas into one overloaded callable for std::visit. The using line brings every
// base's call operator into one overload set; without it the call would be ambiguous.
template<class... Ts>
struct LettersRoomVisitor : Ts...
{
    using Ts::operator()...;
};
// Deduces the base list from the lambdas, whose types cannot be written out.
template<class... Ts>
LettersRoomVisitor(Ts...) -> LettersRoomVisitor<Ts...>;

// For operations that change the view: both lists start again at 25 items, so a page count grown
// in one view does not carry over into the next.
void resetBothLettersPages(LettersRoomState &state)
{
    state.allVisible = LettersRoomState::kPageSize;
    state.focusedVisible = LettersRoomState::kPageSize;
}

// `query` is lower-cased already; a case-blind search finds it in the text as its lower-
// cased form would, without making that form for every field of every letter at every
// rebuild.
bool lettersFieldContains(const QString &text, const QString &query)
{
    return text.contains(query, Qt::CaseInsensitive);
}

} // namespace

QString lettersSearchQuery(const QString &text)
{
    return text.trimmed().toLower();
}

// Takes the state by value, edits that copy through the lambdas' reference capture and returns it,
// so the caller's state changes only when the result is assigned. Each variant alternative needs a
// lambda here, or std::visit does not compile.
LettersRoomState apply(LettersRoomState state, const LettersRoomOperation &operation)
{
    namespace Op = LettersRoomOp;
    std::visit(LettersRoomVisitor{
                   [&](const Op::SearchTextChanged &op) {
                       const QString query = lettersSearchQuery(op.text);
                       // With "grace" applied, typing "graces" makes a pending query; deleting the
                       // "s" before the debounce lands here, drops the pending query and keeps the
                       // page count, as the results have not changed.
                       if (query == state.query) {
                           state.searchPending = false;
                           state.pendingQuery.clear();
                       } else if (!query.isEmpty()) {
                           // The applied query and the page count stay as they are until the
                           // debounce, so several quick keystrokes just replace pendingQuery.
                           state.searchPending = true;
                           state.pendingQuery = query;
                       } else {
                           // Clearing the field skips the debounce. Dropping the pending query as
                           // well keeps a late DebounceFired from bringing back the old text.
                           state.query.clear();
                           state.searchPending = false;
                           state.pendingQuery.clear();
                           state.allVisible = LettersRoomState::kPageSize;
                       }
                   },
                   [&](const Op::DebounceFired &) {
                       // A debounce may arrive after the search was settled by an emptied or
                       // restored text. Without this test it would overwrite the applied query
                       // with the empty pendingQuery. The return leaves the lambda, not apply.
                       if (!state.searchPending) {
                           return;
                       }
                       state.query = state.pendingQuery;
                       state.pendingQuery.clear();
                       state.searchPending = false;
                       state.allVisible = LettersRoomState::kPageSize;
                   },
                   [&](const Op::SearchFocusChanged &op) { state.searchFocused = op.focused; },
                   [&](const Op::ToggleTradition &op) {
                       // Choosing the active tradition again switches the filter off; another name
                       // replaces it. The comparison is also false when no filter is set, so the
                       // first choice takes the second branch.
                       if (state.tradition == op.tradition) {
                           state.tradition.reset();
                       } else {
                           state.tradition = op.tradition;
                       }
                       state.allVisible = LettersRoomState::kPageSize;
                   },
                   [&](const Op::ToggleKind &op) {
                       if (state.kind == op.kind) {
                           state.kind.reset();
                       } else {
                           state.kind = op.kind;
                       }
                       state.allVisible = LettersRoomState::kPageSize;
                   },
                   [&](const Op::SetView &op) {
                       state.view = op.view;
                       state.focusedTopicId.reset();
                       resetBothLettersPages(state);
                   },
                   [&](const Op::ClearAll &) {
                       // The search is left alone: query, pendingQuery and searchPending keep
                       // their values, so a pending search still completes after the filters are
                       // cleared.
                       state.view = LettersView::all;
                       state.focusedTopicId.reset();
                       state.tradition.reset();
                       state.kind.reset();
                       resetBothLettersPages(state);
                   },
                   [&](const Op::FocusTopic &op) {
                       state.view = LettersView::topics;
                       state.focusedTopicId = op.topicId;
                       resetBothLettersPages(state);
                   },
                   [&](const Op::SetFocusedTopic &op) {
                       // Unlike FocusTopic, this keeps the current view and the All list's page
                       // count, and restarts the focused list alone.
                       state.focusedTopicId = op.topicId;
                       state.focusedVisible = LettersRoomState::kPageSize;
                   },
                   [&](const Op::ClearFocusedTopicToLanding &) {
                       state.view = LettersView::all;
                       state.focusedTopicId.reset();
                       resetBothLettersPages(state);
                   },
                   [&](const Op::AllPageAdded &) { state.allVisible += LettersRoomState::kPageSize; },
                   [&](const Op::FocusedPageAdded &) { state.focusedVisible += LettersRoomState::kPageSize; },
               },
        operation);
    return state;
}

bool lettersMatchTradition(const Letter &letter, const LettersRoomState &state)
{
    return !state.tradition || *state.tradition == letter.tradition;
}

// The kind is worked out from the letter and its topics, so it is computed only while a kind
// filter is set. A letter without a topic entry is judged with an empty topic list.
bool lettersMatchKind(const Letter &letter, const QHash<QString, QStringList> &topicsByLetter, const LettersRoomState &state)
{
    if (!state.kind) {
        return true;
    }
    return letterKindFor(letter, topicsByLetter.value(letter.id)) == *state.kind;
}

bool lettersMatchSearch(const Letter &letter, const QString &query)
{
    if (query.isEmpty()) {
        return true;
    }
    return lettersFieldContains(letter.title, query) || lettersFieldContains(letter.author, query)
        || (letter.recipient && lettersFieldContains(*letter.recipient, query))
        || (letter.description && lettersFieldContains(*letter.description, query));
}

LettersRoomDerived deriveLettersRoom(const LetterLibrary &library, const LettersRoomState &state)
{
    LettersRoomDerived derived;
    QStringList firstSeen;
    for (const Letter &letter : library.letters) {
        // Counting comes before the filters, so the counts and the tradition order describe the
        // whole library whatever is chosen. operator[] starts a new name at 0, and the
        // post-increment then reads 0 exactly once per tradition, which records its first
        // appearance.
        int &count = derived.traditionCounts[letter.tradition];
        if (count++ == 0) {
            firstSeen.append(letter.tradition);
        }
        if (lettersMatchTradition(letter, state) && lettersMatchKind(letter, library.topicsByLetter, state)
            && lettersMatchSearch(letter, state.query)) {
            derived.shown.append(letter);
        }
    }
    derived.orderedTraditions = lettersTraditionOrder(firstSeen);
    return derived;
}

// Focusing the search field is enough to make this false, before any text is typed;
// lettersRoomBody then gives the plain list in place of the landing.
bool lettersLandingFlag(const LettersRoomState &state, int libraryLetters)
{
    return state.view == LettersView::all && !state.searchFocused && !state.searchPending && state.query.isEmpty() && !state.tradition
        && !state.kind && libraryLetters > 0;
}

LettersLanding lettersLandingValues(const LetterLibrary &library, const QStringList &recentIds,
    const std::function<std::optional<Letter>(const QList<Letter> &)> &pickForDay)
{
    LettersLanding landing;
    // An empty std::function throws when called, so without a picker the letter of the day stays
    // unset.
    if (pickForDay) {
        landing.letterOfTheDay = pickForDay(library.letters);
    }
    // One walk of the library, looking each letter up among the few recent ids.
    QHash<QString, qsizetype> recentRank;
    for (qsizetype i = 0; i < recentIds.size(); ++i) {
        // insert replaces an earlier entry, so an id listed twice takes its last position and the
        // earlier slot stays empty.
        recentRank.insert(recentIds[i], i);
    }
    // One slot per recent id, filled in library order but read in recent order. For recent ids c,
    // a and a library a, b, c, slot 1 is filled first and the result is still c, a. The pointers
    // refer to the library's own list, which must not change during the call.
    QList<const Letter *> byRank(recentIds.size(), nullptr);
    if (!recentRank.isEmpty()) {
        for (const Letter &letter : library.letters) {
            const auto found = recentRank.constFind(letter.id);
            // The first library letter with an id keeps the slot; a later one with the same id is
            // passed over.
            if (found != recentRank.constEnd() && !byRank[*found]) {
                byRank[*found] = &letter;
            }
        }
    }
    for (const Letter *letter : byRank) {
        // A slot stays null when its id is no longer found in the library; it is skipped and the
        // rest close up.
        if (letter) {
            landing.recentOrFeatured.append(*letter);
        }
    }
    landing.hasRecent = !landing.recentOrFeatured.isEmpty();
    if (!landing.hasRecent) {
        // mid stops at the end of the list, so a library of four letters gives four and an empty
        // one gives none.
        landing.recentOrFeatured = library.letters.mid(0, kFeaturedLetters);
    }
    return landing;
}

QList<Letter> lettersForTopic(const QList<Letter> &letters, const QHash<QString, QStringList> &topicsByLetter, const QString &topicId)
{
    QList<Letter> found;
    for (const Letter &letter : letters) {
        const auto topics = topicsByLetter.constFind(letter.id);
        if (topics != topicsByLetter.constEnd() && topics->contains(topicId)) {
            found.append(letter);
        }
    }
    // std::sort is not stable: letters of one year, and the undated ones among themselves, come in
    // no promised order.
    std::sort(found.begin(), found.end(),
        [](const Letter &a, const Letter &b) { return a.yearWritten.value_or(kUndatedYear) < b.yearWritten.value_or(kUndatedYear); });
    return found;
}

// Each of the three adds at most one, so the result runs from 0 to 3. A focused topic adds nothing
// beyond its view.
int lettersFilterCount(const LettersRoomState &state)
{
    return (state.tradition ? 1 : 0) + (state.kind ? 1 : 0) + (state.view != LettersView::all ? 1 : 0);
}

// The order of the tests matters: a pending search hides everything else, and an empty result
// gives noMatch in every view, even with the landing flag set. Only then does the view decide.
LettersRoomBody lettersRoomBody(const LettersRoomState &state, int shownLetters, bool landing)
{
    if (state.searchPending) {
        return LettersRoomBody::searching;
    }
    if (shownLetters == 0) {
        return LettersRoomBody::noMatch;
    }
    switch (state.view) {
    case LettersView::all:
        return landing ? LettersRoomBody::landing : LettersRoomBody::allList;
    case LettersView::topics:
        return state.focusedTopicId ? LettersRoomBody::focusedTopic : LettersRoomBody::topics;
    case LettersView::timeline:
        return LettersRoomBody::timeline;
    case LettersView::authors:
        return LettersRoomBody::authors;
    }
    // Reached only by a value outside the enum, as every named view returns above.
    return LettersRoomBody::allList;
}

QString lettersAuthorLine(const Letter &letter)
{
    const std::optional<QString> year = letter.formattedYear();
    return year ? letter.author + QStringLiteral("  \u00b7  ") + *year : letter.author;
}
