#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_library.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

// What the letters room decides without its widgets: its state as one value changed by one
// reducer, the three filter tests, what a rebuild derives from the library, the landing
// flag and its values, the letters of a focused topic and the filter button's count.

enum class LettersView {
    all,
    authors,
    timeline,
    topics,
};

// The room's state. Nothing of it outlives a visit: a new room starts from this value.
struct LettersRoomState
{
    static constexpr int kPageSize = 25;

    LettersView view = LettersView::all;
    std::optional<QString> focusedTopicId = {};
    // The tradition filter: at most one name, compared exactly.
    std::optional<QString> tradition = {};
    std::optional<LetterKind> kind = {};
    // The applied search: the field's text trimmed and lower-cased.
    QString query = {};
    // Between a keystroke and the moment its query is applied; `pendingQuery` is what the
    // debounce will apply.
    bool searchPending = false;
    QString pendingQuery = {};
    bool searchFocused = false;
    int allVisible = kPageSize;
    int focusedVisible = kPageSize;

    bool operator==(const LettersRoomState &) const = default;
};

// The operations of the room, each a row of its effects table.
namespace LettersRoomOp {
struct SearchTextChanged
{
    QString text;
};
struct DebounceFired
{ };
struct SearchFocusChanged
{
    bool focused = false;
};
struct ToggleTradition
{
    QString tradition;
};
struct ToggleKind
{
    LetterKind kind = LetterKind::theology;
};
struct SetView
{
    LettersView view = LettersView::all;
};
struct ClearAll
{ };
struct FocusTopic
{
    QString topicId;
};
struct SetFocusedTopic
{
    QString topicId;
};
struct ClearFocusedTopicToLanding
{ };
struct AllPageAdded
{ };
struct FocusedPageAdded
{ };
} // namespace LettersRoomOp

using LettersRoomOperation = std::variant<LettersRoomOp::SearchTextChanged, LettersRoomOp::DebounceFired, LettersRoomOp::SearchFocusChanged,
    LettersRoomOp::ToggleTradition, LettersRoomOp::ToggleKind, LettersRoomOp::SetView, LettersRoomOp::ClearAll, LettersRoomOp::FocusTopic,
    LettersRoomOp::SetFocusedTopic, LettersRoomOp::ClearFocusedTopicToLanding, LettersRoomOp::AllPageAdded,
    LettersRoomOp::FocusedPageAdded>;

// The state after `operation`. A text whose query equals the applied one only ends a
// pending search; a new non-empty query is pending until DebounceFired applies it; an
// empty one applies at once. No operation touches the search text but a text change.
LettersRoomState apply(LettersRoomState state, const LettersRoomOperation &operation);

// The field's text as a query: trimmed and lower-cased.
QString lettersSearchQuery(const QString &text);

// The three filter tests; a letter is shown when it passes them in this order.
bool lettersMatchTradition(const Letter &letter, const LettersRoomState &state);
bool lettersMatchKind(const Letter &letter, const QHash<QString, QStringList> &topicsByLetter, const LettersRoomState &state);
// `query` already lower-cased; an absent recipient or description is empty text.
bool lettersMatchSearch(const Letter &letter, const QString &query);

// What every rebuild derives from the whole library (nothing is kept between rebuilds).
struct LettersRoomDerived
{
    // The letters, in library order, that pass the tradition, type and search tests.
    QList<Letter> shown;
    // Letters of the whole library per tradition name.
    QHash<QString, int> traditionCounts;
    // The library's distinct traditions in the room's order (`lettersTraditionOrder`).
    QStringList orderedTraditions;
};
LettersRoomDerived deriveLettersRoom(const LetterLibrary &library, const LettersRoomState &state);

// The landing stands in for the All list when the view is All, the field has no focus,
// no search is pending, the query is empty, no tradition or type is chosen and the library
// holds a letter.
bool lettersLandingFlag(const LettersRoomState &state, int libraryLetters);

struct LettersLanding
{
    std::optional<Letter> letterOfTheDay;
    bool hasRecent = false;
    // The recently viewed letters, most recent first; the first 6 letters of the library
    // when none of them is in it.
    QList<Letter> recentOrFeatured;
};
// `pickForDay` is the letter of the day's choice among all letters of the library.
LettersLanding lettersLandingValues(const LetterLibrary &library, const QStringList &recentIds,
    const std::function<std::optional<Letter>(const QList<Letter> &)> &pickForDay);

// The given letters whose topic list holds `topicId`, by year written ascending, undated
// letters last.
QList<Letter> lettersForTopic(const QList<Letter> &letters, const QHash<QString, QStringList> &topicsByLetter, const QString &topicId);

// The filter button's count: the tradition, a type, a view other than All; never the search.
int lettersFilterCount(const LettersRoomState &state);

// A letter row's author line: the author, then "  ·  " and `formattedYear` when there is a
// year.
QString lettersAuthorLine(const Letter &letter);

// What the browse area shows, in the order its tests run.
enum class LettersRoomBody {
    searching,
    noMatch,
    landing,
    allList,
    focusedTopic,
    timeline,
    authors,
    topics,
};
LettersRoomBody lettersRoomBody(const LettersRoomState &state, int shownLetters, bool landing);
