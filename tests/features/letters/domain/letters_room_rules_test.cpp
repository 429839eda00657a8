// The letters room's rules without widgets: one table over every operation of the room,
// the three filter tests and what a rebuild derives, the landing flag and its values, the
// letters of a focused topic, the filter button's count and the order of the body's tests.

#include "features/letters/domain/letters_room_rules.h"

#include "letters_room_fixture.h"

#include <gtest/gtest.h>

namespace {

namespace Op = LettersRoomOp;

QStringList lettersRoomIds(const QList<Letter> &letters)
{
    QStringList ids;
    for (const Letter &letter : letters) {
        ids << letter.id;
    }
    return ids;
}

// A state away from every initial value, so that each row shows what it changes and keeps.
LettersRoomState busyLettersRoom()
{
    // The two counts differ and are both above the first page of 25. A reset of either one, or a
    // mix-up between them, therefore shows in the comparison.
    LettersRoomState state;
    state.view = LettersView::topics;
    state.focusedTopicId = QStringLiteral("grace");
    state.tradition = QStringLiteral("Reformed");
    state.kind = LetterKind::theology;
    state.query = QStringLiteral("farel");
    state.allVisible = 75;
    state.focusedVisible = 50;
    return state;
}

TEST(LettersRoomReducer, EveryOperationChangesOnlyItsRowOfTheTable)
{
    // A row lists just the fields that change. The expectation is applied to a copy of the state
    // before, so a field the row does not mention must come out unchanged.
    struct Row
    {
        const char *name;
        LettersRoomState before;
        LettersRoomOperation operation;
        std::function<void(LettersRoomState &)> expect; // what the row changes in `before`
    };
    const LettersRoomState busy = busyLettersRoom();
    // Here "farel" is still the applied query while "grace" waits, which lets a row tell dropping
    // the wait apart from applying it.
    LettersRoomState pending = busy;
    pending.searchPending = true;
    pending.pendingQuery = QStringLiteral("grace");
    const QList<Row> rows{
        {"keystroke with a new query", busy, Op::SearchTextChanged{QStringLiteral("  Grace ")},
            [](LettersRoomState &s) {
                // The text is trimmed and lower-cased, then only waits. The applied query and the
                // paging stay, so the list does not move until the debounce fires.
                s.searchPending = true;
                s.pendingQuery = QStringLiteral("grace");
            }},
        {"text whose query is the applied one", pending, Op::SearchTextChanged{QStringLiteral("FAREL ")},
            [](LettersRoomState &s) {
                // "FAREL " normalises to the query already applied, so there is nothing left to
                // wait for. The paging stays at 75 because the list does not change.
                s.searchPending = false;
                s.pendingQuery.clear();
            }},
        {"debounce fires", pending, Op::DebounceFired{},
            [](LettersRoomState &s) {
                // The waiting text becomes the query and the wait ends in the same step. A new
                // query means a new list, hence the return to the first 25.
                s.query = QStringLiteral("grace");
                s.searchPending = false;
                s.pendingQuery.clear();
                s.allVisible = 25;
            }},
        {"text of blanks only", pending, Op::SearchTextChanged{QStringLiteral("   ")},
            [](LettersRoomState &s) {
                // Clearing the field skips the wait: the query empties at once, and the waiting
                // "grace" is discarded so that it cannot be applied later.
                s.query.clear();
                s.searchPending = false;
                s.pendingQuery.clear();
                s.allVisible = 25;
            }},
        {"the selected tradition again", busy, Op::ToggleTradition{QStringLiteral("Reformed")},
            [](LettersRoomState &s) {
                // Choosing the selected tradition again removes it. Only the All list returns to
                // its first page; the focused topic's count stays at 50.
                s.tradition.reset();
                s.allVisible = 25;
            }},
        {"another tradition", busy, Op::ToggleTradition{QStringLiteral("Patristic")},
            [](LettersRoomState &s) {
                s.tradition = QStringLiteral("Patristic");
                s.allVisible = 25;
            }},
        {"the chosen type's cell", busy, Op::ToggleKind{LetterKind::theology},
            [](LettersRoomState &s) {
                // The type follows the same toggle rule as the tradition, and the tradition filter
                // itself is untouched.
                s.kind.reset();
                s.allVisible = 25;
            }},
        {"the other type's cell", busy, Op::ToggleKind{LetterKind::devotional},
            [](LettersRoomState &s) {
                s.kind = LetterKind::devotional;
                s.allVisible = 25;
            }},
        {"set view", busy, Op::SetView{LettersView::timeline},
            [](LettersRoomState &s) {
                // Changing the view also leaves the focused topic and resets both counts, but
                // tradition, type and query carry over into the new view.
                s.view = LettersView::timeline;
                s.focusedTopicId.reset();
                s.allVisible = 25;
                s.focusedVisible = 25;
            }},
        {"clear all", busy, Op::ClearAll{},
            [](LettersRoomState &s) {
                // The query is not cleared: "farel" stays applied while the view, topic, tradition
                // and type return to their initial values. A caller that wants an empty search
                // must send an empty text as well.
                s.view = LettersView::all;
                s.focusedTopicId.reset();
                s.tradition.reset();
                s.kind.reset();
                s.allVisible = 25;
                s.focusedVisible = 25;
            }},
        {"focus topic", busy, Op::FocusTopic{QStringLiteral("prayer")},
            [](LettersRoomState &s) {
                // This operation sets the view as well as the topic, so it can be used from any
                // view. The starting state is already in the topics view, so here that line does
                // not show a change.
                s.view = LettersView::topics;
                s.focusedTopicId = QStringLiteral("prayer");
                s.allVisible = 25;
                s.focusedVisible = 25;
            }},
        {"set focused topic", busy, Op::SetFocusedTopic{QStringLiteral("faith")},
            [](LettersRoomState &s) {
                // Unlike the focus operation above, this one leaves the view and the All list's
                // count alone, and just the focused list starts again at 25.
                s.focusedTopicId = QStringLiteral("faith");
                s.focusedVisible = 25;
            }},
        {"clear focused topic to the landing", busy, Op::ClearFocusedTopicToLanding{},
            [](LettersRoomState &s) {
                // The tradition, type and query survive this step. The landing flag also depends
                // on them, so the view alone does not decide whether the landing appears.
                s.view = LettersView::all;
                s.focusedTopicId.reset();
                s.allVisible = 25;
                s.focusedVisible = 25;
            }},
        {"page added to the All list", busy, Op::AllPageAdded{}, [](LettersRoomState &s) { s.allVisible = 100; }},
        {"page added to the focused list", busy, Op::FocusedPageAdded{}, [](LettersRoomState &s) { s.focusedVisible = 75; }},
        {"focus on the field", busy, Op::SearchFocusChanged{true}, [](LettersRoomState &s) { s.searchFocused = true; }},
    };
    for (const Row &row : rows) {
        // The trace adds the row's name to a failure, since the states themselves say little about
        // which operation ran.
        SCOPED_TRACE(row.name);
        LettersRoomState expected = row.before;
        row.expect(expected);
        // The whole state is compared, which is what catches a field changed by accident.
        EXPECT_EQ(apply(row.before, row.operation), expected);
    }
}

TEST(LettersRoomReducer, AnEmptyTextAfterAnEmptyQueryAndADebounceWithNothingPendingChangeNothing)
{
    LettersRoomState state;
    // Any value but 25 works here; it makes an unwanted return to the first page visible.
    state.allVisible = 50;
    // Typed and deleted within the wait: the indicator ends, paging stays.
    LettersRoomState typed = apply(state, Op::SearchTextChanged{QStringLiteral("g")});
    EXPECT_TRUE(typed.searchPending);
    // The applied query was empty before and after, so the paging is kept at 50. The blanks-only
    // row in the table resets it because there "farel" was being removed.
    EXPECT_EQ(apply(typed, Op::SearchTextChanged{QString()}), state);
    // A timer that fires late, after the wait was dropped, must not overwrite the query or the
    // paging.
    EXPECT_EQ(apply(state, Op::DebounceFired{}), state);
}

TEST(LettersRoomFilters, TraditionThenTypeThenSearchOverTheWholeLibrary)
{
    const LetterLibrary library = lettersRoomFixtureLibrary();
    LettersRoomState state;
    LettersRoomDerived derived = deriveLettersRoom(library, state);
    EXPECT_EQ(derived.shown.size(), 9);
    EXPECT_EQ(derived.orderedTraditions,
        QStringList({QStringLiteral("Patristic"), QStringLiteral("Reformed"), QStringLiteral("Roman Catholic")}));
    EXPECT_EQ(derived.traditionCounts.value(QStringLiteral("Reformed")), 3);

    // The query goes through the same normalising as typed text, giving "grace". The queries
    // assigned directly below are already in that form.
    state.query = lettersSearchQuery(QStringLiteral(" Grace "));
    EXPECT_EQ(lettersRoomIds(deriveLettersRoom(library, state).shown), lettersRoomFixtureGraceIds());
    // The author, and an absent recipient and description as empty text.
    state.query = QStringLiteral("calvin");
    EXPECT_EQ(deriveLettersRoom(library, state).shown.size(), 3);
    state.query = QStringLiteral("marriage");
    EXPECT_EQ(lettersRoomIds(deriveLettersRoom(library, state).shown), QStringList{QStringLiteral("sales-3")});

    // The tradition is compared exactly; the counts and order stay those of the whole library.
    state.query.clear();
    state.tradition = QStringLiteral("reformed");
    derived = deriveLettersRoom(library, state);
    EXPECT_TRUE(derived.shown.isEmpty());
    EXPECT_EQ(derived.traditionCounts.value(QStringLiteral("Patristic")), 3);
    EXPECT_EQ(derived.orderedTraditions.size(), 3);
    state.tradition = QStringLiteral("Reformed");
    // The filters combine with "and": of the three Reformed letters, just one is also devotional.
    state.kind = LetterKind::devotional;
    EXPECT_EQ(lettersRoomIds(deriveLettersRoom(library, state).shown), QStringList{QStringLiteral("calvin-2")});
    // The type stays set from the step before, so this search runs on devotional letters of all
    // traditions.
    state.tradition.reset();
    state.query = QStringLiteral("prayer");
    EXPECT_EQ(lettersRoomIds(deriveLettersRoom(library, state).shown), QStringList{QStringLiteral("calvin-2")});
}

TEST(LettersRoomLanding, TheFlagNeedsEveryConditionAndTheFeaturedStandInForMissingRecents)
{
    struct Row
    {
        const char *name;
        std::function<void(LettersRoomState &)> change;
        int letters;
        bool landing;
    };
    // Each false row departs from the initial state in one respect, so any single condition is
    // enough to suppress the landing. The last row changes the letter count instead of the state.
    const QList<Row> rows{
        {"initial state", [](LettersRoomState &) {}, 9, true},
        {"another view", [](LettersRoomState &s) { s.view = LettersView::authors; }, 9, false},
        {"the field focused", [](LettersRoomState &s) { s.searchFocused = true; }, 9, false},
        {"a search pending", [](LettersRoomState &s) { s.searchPending = true; }, 9, false},
        {"a query", [](LettersRoomState &s) { s.query = QStringLiteral("grace"); }, 9, false},
        {"a tradition", [](LettersRoomState &s) { s.tradition = QStringLiteral("Reformed"); }, 9, false},
        {"a type", [](LettersRoomState &s) { s.kind = LetterKind::theology; }, 9, false},
        {"no letter", [](LettersRoomState &) {}, 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LettersRoomState state;
        row.change(state);
        EXPECT_EQ(lettersLandingFlag(state, row.letters), row.landing);
    }

    const LetterLibrary library = lettersRoomFixtureLibrary();
    // A fixed choice of the fifth letter replaces a choice that depends on the day, so the
    // expected id stays the same.
    const auto pick = [](const QList<Letter> &letters) { return std::optional<Letter>(letters.value(4)); };
    // The recents keep the order of the ids given, not the library's: "sales-2" comes before
    // "cyprian-1". An id with no letter is skipped without leaving a gap.
    LettersLanding landing
        = lettersLandingValues(library, {QStringLiteral("sales-2"), QStringLiteral("gone"), QStringLiteral("cyprian-1")}, pick);
    EXPECT_TRUE(landing.hasRecent);
    EXPECT_EQ(lettersRoomIds(landing.recentOrFeatured), QStringList({QStringLiteral("sales-2"), QStringLiteral("cyprian-1")}));
    // The value is optional and is dereferenced on the next line, so the test must stop here if it
    // is empty.
    ASSERT_TRUE(landing.letterOfTheDay);
    EXPECT_EQ(landing.letterOfTheDay->id, QStringLiteral("calvin-2"));
    // Only an unknown id is given, so there are no recents after the lookup even though the id
    // list was not empty. The first six letters of the library fill the place, and hasRecent tells
    // the two cases apart.
    landing = lettersLandingValues(library, {QStringLiteral("gone")}, pick);
    EXPECT_FALSE(landing.hasRecent);
    EXPECT_EQ(lettersRoomIds(landing.recentOrFeatured), lettersRoomIds(library.letters.mid(0, 6)));
}

TEST(LettersRoomValues, TopicLettersByYearUndatedLastAndTheFilterCountAndAuthorLine)
{
    const LetterLibrary library = lettersRoomFixtureLibrary();
    // The topics come from the map of letter id to topic ids, and the matching letters are ordered
    // by year.
    EXPECT_EQ(lettersRoomIds(lettersForTopic(library.letters, library.topicsByLetter, QStringLiteral("prayer"))),
        QStringList({QStringLiteral("cyprian-1"), QStringLiteral("calvin-2"), QStringLiteral("sales-1")}));
    EXPECT_EQ(lettersRoomIds(lettersForTopic(library.letters, library.topicsByLetter, QStringLiteral("church"))),
        QStringList({QStringLiteral("cyprian-2"), QStringLiteral("calvin-1")}));
    // An undated letter after every dated one.
    QHash<QString, QStringList> topics = library.topicsByLetter;
    // The map is copied before this change, and the letter's whole topic list is replaced.
    topics[QStringLiteral("cyprian-3")] = {QStringLiteral("church")};
    EXPECT_EQ(lettersRoomIds(lettersForTopic(library.letters, topics, QStringLiteral("church"))).last(), QStringLiteral("cyprian-3"));

    LettersRoomState state;
    EXPECT_EQ(lettersFilterCount(state), 0);
    state.tradition = QStringLiteral("Reformed");
    state.kind = LetterKind::theology;
    state.query = QStringLiteral("grace");
    // Tradition and type count one each; the query does not count, so the result is 2.
    EXPECT_EQ(lettersFilterCount(state), 2);
    state.view = LettersView::timeline;
    // A view other than All adds one, giving 3.
    EXPECT_EQ(lettersFilterCount(state), 3);

    // Two blanks stand on either side of the middle dot. The line below shows the author alone,
    // with no separator left behind.
    EXPECT_EQ(lettersAuthorLine(library.letters[3]), QStringLiteral("John Calvin  \u00b7  C. 1540"));
    EXPECT_EQ(lettersAuthorLine(library.letters[2]), QStringLiteral("Cyprian of Carthage"));
}

TEST(LettersRoomBodyOrder, PendingThenNoMatchInEveryViewThenTheView)
{
    struct Row
    {
        LettersView view;
        bool focused;
        bool pending;
        int shown;
        bool landing;
        LettersRoomBody body;
    };
    // The order of the tests matters. Pending wins over an empty result, so the first row says
    // searching with zero letters; zero letters then win over the view and the focused topic. With
    // letters present, the landing flag separates two rows that otherwise agree, and the focused
    // topic splits the topics view.
    const QList<Row> rows{
        {LettersView::timeline, false, true, 0, false, LettersRoomBody::searching},
        {LettersView::all, false, false, 0, false, LettersRoomBody::noMatch},
        {LettersView::authors, false, false, 0, false, LettersRoomBody::noMatch},
        {LettersView::timeline, false, false, 0, false, LettersRoomBody::noMatch},
        {LettersView::topics, true, false, 0, false, LettersRoomBody::noMatch},
        {LettersView::all, false, false, 3, true, LettersRoomBody::landing},
        {LettersView::all, false, false, 3, false, LettersRoomBody::allList},
        {LettersView::topics, true, false, 3, false, LettersRoomBody::focusedTopic},
        {LettersView::topics, false, false, 3, false, LettersRoomBody::topics},
        {LettersView::timeline, false, false, 3, false, LettersRoomBody::timeline},
        {LettersView::authors, false, false, 3, false, LettersRoomBody::authors},
    };
    for (const Row &row : rows) {
        // The states carry no query or filter, so noMatch follows from the shown count alone. The
        // landing flag is likewise passed in and not worked out from the state.
        LettersRoomState state;
        state.view = row.view;
        state.searchPending = row.pending;
        if (row.focused) {
            state.focusedTopicId = QStringLiteral("grace");
        }
        // The view is cast to int because a scoped enum has no stream output of its own.
        EXPECT_EQ(lettersRoomBody(state, row.shown, row.landing), row.body) << int(row.view) << " " << row.shown;
    }
}

} // namespace
