/*
 * Drives a selection model through a host that logs its calls and a viewport made of a table of
 * boxes, so that word order, handle moves, hit tests and scope upkeep are checked without a real
 * interface. A test first builds verses, which places their boxes and registers their scopes, and
 * then turns tokens of those scopes into selections; the order matters because a selection is read
 * out of a registered scope. Results are compared as interaction ids, a verse id and a token index
 * joined by "|", and as the host's call log. Spaces and punctuation are tokens too, so words
 * parted by single spaces sit at even indexes.
 */
#include "features/bible/application/word_study/word_selection_model.h"

#include "features/bible/application/word_study/word_selection_fixture.h"

#include <gtest/gtest.h>

namespace {

class WordSelectionModelTest : public ::testing::Test
{
protected:
    // Builds the verse as the reader would and lays it out as row `row`.
    const VisibleVerseSelectionScope &build(const QString &bookId, int chapter, int verse, const QString &text, int row)
    {
        VisibleVerseSelectionScope scope = verseScopeOf(bookId, chapter, verse, text);
        // The count takes in spaces and punctuation, so tokens that are not words have boxes as
        // well and the model has to pass over them itself.
        viewport.place(scope.verseId, row, int(scope.tokens.size()));
        // Copied before the scope is moved into the model, since the moved-from scope can no
        // longer be relied on to hold its id.
        const QString id = scope.verseId;
        model.setVerseScope(std::move(scope));
        return *model.verseScope(id);
    }
    // The verse must be built already, as the scope pointer is dereferenced unchecked. The index
    // counts tokens, not words: in "For God so loved" the word "God" is token 2.
    WordStudySelection word(const QString &verseId, int token) const
    {
        const VisibleVerseSelectionScope &scope = *model.verseScope(verseId);
        return WordSelectionModel::buildWordSelection(scope.bookId, scope.chapter, scope.tokens[token], token, scope.translationId,
            scope.verse, buildWordInteractionId(verseId, token));
    }
    // Keeps the order in which the model holds the words, so a comparison checks sorting as well
    // as membership.
    QStringList selectedIds() const
    {
        QStringList ids;
        for (const WordStudySelection &selection : model.wordSelections()) {
            ids.append(selection.interactionId);
        }
        return ids;
    }
    // The centre of token `token` of the verse laid out as row `row`.
    static QPointF centreOf(int row, int token)
    {
        // Has to match the layout of TableViewport::place. Token 2 in row 0 gives x = 50 * 2 + 20
        // = 120 and y = 0 + 10 = 10.
        return QPointF(50.0 * token + TableViewport::kBoxWidth / 2, TableViewport::kRowHeight * row + TableViewport::kBoxHeight / 2);
    }

    // Host and viewport are declared before the model because it is constructed from them; members
    // are destroyed in reverse order, so both outlive it.
    RecordingSelectionHost host;
    TableViewport viewport;
    WordSelectionModel model{host, viewport};
};

// Has to equal the id that build() registers for chapter 3, verse 16 of "john", because the tests
// look up that scope with it.
const QString kJohn16 = QStringLiteral("john:3:16");

TEST_F(WordSelectionModelTest, ASelectionAcrossABookSeamKeepsReadingOrder)
{
    // Continuous reading puts Acts 1 after John 21; as text "acts" sorts before "john".
    build(QStringLiteral("john"), 21, 25, QStringLiteral("the world itself"), 0);
    build(QStringLiteral("acts"), 1, 1, QStringLiteral("The former treatise"), 1);
    const QString john = QStringLiteral("john:21:25");
    const QString acts = QStringLiteral("acts:1:1");
    // The words come shuffled and from both sides of the seam, so the order checked below can only
    // come from the model's own sorting.
    model.replaceAllWordSelections({word(acts, 2), word(john, 4), word(acts, 0), word(john, 2)});

    const auto bounds = model.currentSelectionBounds();
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->first.interactionId, john + QStringLiteral("|2"));
    EXPECT_EQ(bounds->last.interactionId, acts + QStringLiteral("|2"));
    EXPECT_EQ(selectedIds(), (QStringList{john + "|2", john + "|4", acts + "|0", acts + "|2"}));
    // The selected verse is that of the last word in reading order, here token 2 of Acts, although
    // the list passed in ended with a word of John.
    EXPECT_EQ(model.selectedVerseId(), acts);

    // Dragging the end handle from Acts back into John orders the words the same way.
    model.replaceAllWordSelections({word(john, 0)});
    // False names the end handle. The selection is just the first word of John; moving its end to
    // (220, 40), the centre of "treatise", fills in the words between, three from each verse.
    EXPECT_TRUE(model.setSelectionBoundaryFromGlobalPosition(false, centreOf(1, 4).x(), centreOf(1, 4).y()));
    EXPECT_EQ(selectedIds(), (QStringList{john + "|0", john + "|2", john + "|4", acts + "|0", acts + "|2", acts + "|4"}));

    struct Case
    {
        const char *a;
        const char *b;
        int sign;
    };
    // Chapter, verse and token are equal on both sides, so the book alone decides. A sign of -1
    // means that a is read before b; "genesis" before "exodus" and "malachi" before "matthew" rule
    // out a plain text comparison in the first pair and check the step between the testaments in
    // the second.
    const Case cases[] = {{"genesis", "exodus", -1}, {"malachi", "matthew", -1}, {"revelation", "jude", 1}, {"tobit", "revelation", 1},
        {"baruch", "tobit", -1}, {"john", "john", 0}};
    for (const Case &c : cases) {
        const int order = compareReadingPosition(QString::fromLatin1(c.a), 1, 1, 0, QString::fromLatin1(c.b), 1, 1, 0);
        // Reduces the result to -1, 0 or 1, so the comparison may return a number of any size.
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.a << " " << c.b;
    }
}

TEST_F(WordSelectionModelTest, ScopesOfVersesNoLongerBuiltGoUnlessTheyHoldSelectedWords)
{
    // A long continuous read: four verses built, the selection in the second.
    for (int verse = 1; verse <= 4; ++verse) {
        build(QStringLiteral("john"), 3, verse, QStringLiteral("For God so loved"), verse - 1);
    }
    // Verse 2 is one that the predicate below rejects, so its scope survives only through this
    // selected word.
    model.replaceAllWordSelections({word(QStringLiteral("john:3:2"), 2)});
    // Verses 1, 2 and 4 are scrolled far away; only verse 3 stays built.
    model.keepBuiltVerseScopes([](const QString &verseId) { return verseId == QLatin1String("john:3:3"); });
    EXPECT_EQ(model.scopeOrder(), (QStringList{"john:3:2", "john:3:3"}));
    EXPECT_EQ(model.verseScope(QStringLiteral("john:3:1")), nullptr);
    EXPECT_EQ(model.verseScope(QStringLiteral("john:3:4")), nullptr);
    // The selected word's end still steps through its verse.
    EXPECT_TRUE(model.canExpandSelectionBoundary(false));
    // A verse built again takes its place at the end of the order.
    build(QStringLiteral("john"), 3, 1, QStringLiteral("For God so loved"), 0);
    EXPECT_EQ(model.scopeOrder(), (QStringList{"john:3:2", "john:3:3", "john:3:1"}));
    model.clearSelections();
    // With nothing selected, no scope has a claim beyond the predicate, and one that rejects
    // everything empties the order.
    model.keepBuiltVerseScopes([](const QString &) { return false; });
    EXPECT_TRUE(model.scopeOrder().isEmpty());
}

TEST_F(WordSelectionModelTest, DraggingAnEndPastTheOtherReordersTheRangeAndSyncsOnlyOnChange)
{
    // "For God so loved the world": words at 0, 2, 4, 6, 8, 10.
    build(QStringLiteral("john"), 3, 16, QStringLiteral("For God so loved the world"), 0);
    model.replaceAllWordSelections({word(kJohn16, 2), word(kJohn16, 4)});
    // Replacing the selection logs calls of its own; they are cleared so that the list below shows
    // the drag alone.
    host.calls.clear();

    // The start handle dragged past the last word: the last word becomes the start.
    const QPointF beyond = centreOf(0, 10);
    // The end at token 4 stays fixed while the start goes from 2 to 10. The two then swap roles,
    // the range becomes 4 to 10, and token 2 drops out.
    EXPECT_TRUE(model.setSelectionBoundaryFromGlobalPosition(true, beyond.x(), beyond.y()));
    EXPECT_EQ(selectedIds(), (QStringList{kJohn16 + "|4", kJohn16 + "|6", kJohn16 + "|8", kJohn16 + "|10"}));
    // The state change comes first, and the drawer, the sheet and the scroll follow it, so they
    // meet the new selection. The scroll goes to the word under the dragged handle, token 10,
    // which is now the last of the range.
    EXPECT_EQ(host.calls, (QStringList{"update", "drawer hold", "sync", "scroll " + kJohn16 + "|10"}));
    EXPECT_EQ(model.selectedVerseId(), kJohn16);

    // A drag that ends on the same first and last words changes nothing.
    host.calls.clear();
    // Three units to the right, x = 523, the nearest word is still token 10 with its centre at
    // 520. The range stays 4 to 10, so the host is not even asked for an update.
    EXPECT_FALSE(model.setSelectionBoundaryFromGlobalPosition(false, beyond.x() + 3, beyond.y()));
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(", ").toStdString();

    // Nothing registered near, or nothing selected: no change.
    model.clearSelections();
    EXPECT_FALSE(model.setSelectionBoundaryFromGlobalPosition(true, beyond.x(), beyond.y()));
}

TEST_F(WordSelectionModelTest, HandlesOfferExpandAndContractOnlyWhereTheyCanMove)
{
    build(QStringLiteral("john"), 3, 16, QStringLiteral("For God so loved"), 0);
    struct Case
    {
        QList<int> tokens;
        bool expandStart;
        bool expandEnd;
        bool contract;
    };
    // The words are tokens 0, 2, 4 and 6. An end can expand while a word lies beyond it, and
    // contracting takes at least two selected words, so that one remains. With {2} both ends can
    // expand but neither can contract; with the whole verse it is the other way round.
    const Case cases[] = {
        {{0}, false, true, false},
        {{6}, true, false, false},
        {{2}, true, true, false},
        {{0, 2, 4, 6}, false, false, true},
        {{2, 4}, true, true, true},
    };
    for (const Case &c : cases) {
        QList<WordStudySelection> words;
        for (int token : c.tokens) {
            words.append(word(kJohn16, token));
        }
        model.replaceAllWordSelections(words);
        EXPECT_EQ(model.canExpandSelectionBoundary(true), c.expandStart) << c.tokens.first();
        EXPECT_EQ(model.canExpandSelectionBoundary(false), c.expandEnd) << c.tokens.first();
        EXPECT_EQ(model.canContractSelectionBoundary(true), c.contract);
        EXPECT_EQ(model.canContractSelectionBoundary(false), c.contract);
    }

    // Stepping: the start moves out by one word, the end in by one; past an end nothing.
    model.replaceAllWordSelections({word(kJohn16, 2), word(kJohn16, 4)});
    // Moves the start handle outwards from token 2 to token 0.
    EXPECT_TRUE(model.adjustSelectionFromHandle(true, true));
    EXPECT_EQ(selectedIds(), (QStringList{kJohn16 + "|0", kJohn16 + "|2", kJohn16 + "|4"}));
    // Token 0 is the first word of the only verse built, so the start has nowhere to go and the
    // call reports no change.
    EXPECT_FALSE(model.adjustSelectionFromHandle(true, true));
    // Moves the end handle inwards: token 4 leaves and token 2 becomes the last word.
    EXPECT_TRUE(model.adjustSelectionFromHandle(false, false));
    EXPECT_EQ(selectedIds(), (QStringList{kJohn16 + "|0", kJohn16 + "|2"}));
    model.replaceAllWordSelections({word(kJohn16, 2)});
    EXPECT_FALSE(model.adjustSelectionFromHandle(false, true));
    EXPECT_FALSE(model.adjustSelectionFromHandle(false, false));
}

TEST_F(WordSelectionModelTest, AWordOfARebuiltVerseIsFoundAtTheNearestEarlierWord)
{
    build(QStringLiteral("john"), 3, 16, QStringLiteral("For God so loved the world"), 0);
    // Token 6 is "loved" in this wording. The model goes on holding that index after the verse is
    // rebuilt below.
    model.setSingleWordSelection(word(kJohn16, 6), kJohn16, kJohn16 + "|6");
    // Rebuilt with other text (another translation's wording): token 6 is now a space.
    build(QStringLiteral("john"), 3, 16, QStringLiteral("For God so, loved"), 0);
    const QList<WordStudySelection> words = model.visibleWordSelectionsInOrder();
    // The comma is a token of its own, so the words now sit at 0, 2, 4 and 7.
    ASSERT_EQ(words.size(), 4);
    const int index = WordSelectionModel::selectionIndexForWord(words, model.wordSelections().first());
    // No word sits at token 6 any more. The nearest one before it is "so" at token 4, the third in
    // the list, hence index 2.
    ASSERT_EQ(index, 2);
    EXPECT_EQ(words[index].word, QStringLiteral("so"));

    // A word of verse 16 is relabelled as one of verse 17. The fallback to an earlier word stays
    // within a verse, so no word of the list answers for it.
    WordStudySelection elsewhere = word(kJohn16, 0);
    elsewhere.interactionId = QStringLiteral("john:3:17|0");
    elsewhere.verse = 17;
    EXPECT_EQ(WordSelectionModel::selectionIndexForWord(words, elsewhere), -1);
}

TEST_F(WordSelectionModelTest, HitTestsGrowWordsBySixAndHandlesByTen)
{
    build(QStringLiteral("john"), 3, 16, QStringLiteral("For God so loved"), 0);
    // The point lies on a word, but with nothing selected there is no active area to hit.
    EXPECT_FALSE(model.isGlobalPositionWithinActiveWordSelection(centreOf(0, 2)));
    model.setSingleWordSelection(word(kJohn16, 2), kJohn16, kJohn16 + "|2");
    const QRectF box = *viewport.wordTokenGlobalRect(kJohn16, 2);
    // Just the end handle gets a box; the start handle stays without one and must be passed over.
    viewport.endHandle = QRectF(300, 100, 20, 20);
    struct Case
    {
        const char *name;
        QPointF point;
        bool inside;
    };
    // The word's box spans x 100 to 140 and y 0 to 20, so grown by 6 it spans 94 to 146 and -6 to
    // 26. The handle's box grown by 10 starts at x = 290, which puts 291 inside and 289 outside.
    // Left edges count as inside, while right and bottom edges do not.
    const Case cases[] = {
        {"on the word", box.center(), true},
        {"5 left", QPointF(box.left() - 5, box.center().y()), true},
        {"7 left", QPointF(box.left() - 7, box.center().y()), false},
        {"6 left, edge inclusive", QPointF(box.left() - 6, box.center().y()), true},
        {"6 right, edge exclusive", QPointF(box.right() + 6, box.center().y()), false},
        {"6 below, edge exclusive", QPointF(box.center().x(), box.bottom() + 6), false},
        {"9 outside the handle", QPointF(291, 110), true},
        {"11 outside the handle", QPointF(289, 110), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(model.isGlobalPositionWithinActiveWordSelection(c.point), c.inside) << c.name;
    }
}

TEST_F(WordSelectionModelTest, TheNearestWordSkipsTokensWithoutABoxAndKeepsTheEarlierOnATie)
{
    build(QStringLiteral("john"), 3, 16, QStringLiteral("For God so loved"), 0);
    build(QStringLiteral("john"), 3, 17, QStringLiteral("For God sent"), 1);
    // Halfway between the centres of "God" (120) and "so" (220): the earlier wins.
    auto nearest = model.findNearestWordSelectionFromGlobalPosition(170, 10);
    // The point is also the centre of the space at token 3, which has a box but is no word and so
    // is no candidate.
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->interactionId, kJohn16 + "|2");
    EXPECT_EQ(nearest->word, QStringLiteral("God"));
    // A token whose view is gone is skipped: the next nearest word answers.
    viewport.rects.remove(TableViewport::key(kJohn16, 2));
    nearest = model.findNearestWordSelectionFromGlobalPosition(170, 10);
    ASSERT_TRUE(nearest);
    // "so" in verse 16 is 50 away, while "God" of verse 17 is 50 across and 30 down, and so
    // farther.
    EXPECT_EQ(nearest->interactionId, kJohn16 + "|4");
    // Below the first verse: a word of verse 17, with its place from its scope.
    nearest = model.findNearestWordSelectionFromGlobalPosition(0, 45);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->verse, 17);
    EXPECT_EQ(nearest->translationId, QStringLiteral("kjv"));
    viewport.rects.clear();
    // The scopes are still registered, but without a single box there is no distance to measure
    // and so no answer.
    EXPECT_FALSE(model.findNearestWordSelectionFromGlobalPosition(0, 45));
}

TEST_F(WordSelectionModelTest, ReplacingTheSelectionSortsItAndSyncsTheHoldsItOwns)
{
    build(QStringLiteral("john"), 3, 16, QStringLiteral("For God so loved"), 0);
    build(QStringLiteral("john"), 3, 17, QStringLiteral("For God sent"), 1);
    const QString john17 = QStringLiteral("john:3:17");

    model.replaceAllWordSelections({word(john17, 2), word(kJohn16, 6)});
    EXPECT_EQ(selectedIds(), (QStringList{kJohn16 + "|6", john17 + "|2"}));
    EXPECT_EQ(model.selectedVerseId(), john17);
    // The log has not been cleared since the start, so this also shows that registering the two
    // scopes asked nothing of the host. Unlike a drag, a replacement neither syncs the sheet nor
    // scrolls.
    EXPECT_EQ(host.calls, (QStringList{"update", "drawer hold"}));

    // An empty replacement changes nothing.
    host.calls.clear();
    model.replaceAllWordSelections({});
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(model.wordSelections().size(), 2);

    // A whole verse: its words in token order, the handles asked to resolve, no drawer hold.
    model.selectAllWordsInVerse(QStringLiteral("john"), 3, QStringLiteral("kjv"), 17, john17);
    EXPECT_EQ(selectedIds(), (QStringList{john17 + "|0", john17 + "|2", john17 + "|4"}));
    EXPECT_EQ(host.calls, (QStringList{"update", "kick handles"}));
    EXPECT_EQ(model.firstWordInteractionIdInVerse(john17), john17 + "|0");
    EXPECT_FALSE(model.firstWordInteractionIdInVerse(QStringLiteral("john:3:18")));

    // Verses not built take no part.
    host.calls.clear();
    model.selectAllWordsInVerse(QStringLiteral("john"), 3, QStringLiteral("kjv"), 18, QStringLiteral("john:3:18"));
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(WordSelectionModelTest, ASelectionOverThreeVersesCoversTheMiddleVerseWhole)
{
    build(QStringLiteral("john"), 3, 3, QStringLiteral("Jesus answered and said"), 0);
    build(QStringLiteral("john"), 3, 4, QStringLiteral("Nicodemus saith unto him,"), 1);
    build(QStringLiteral("john"), 3, 5, QStringLiteral("Jesus answered, Verily"), 2);
    // A replacement does not fill in the words between, so verse 4 holds no selected word. It is
    // covered because it lies between the first and the last word.
    model.replaceAllWordSelections({word(QStringLiteral("john:3:3"), 2), word(QStringLiteral("john:3:5"), 0)});
    struct Case
    {
        const char *verseId;
        std::optional<SelectedTokenRange> range;
    };
    // The first verse runs from the selected word to its last word, the middle one from its first
    // word to its last, and the last one up to the selected word. "him," ends at token 6 because
    // the comma at 7 is no word.
    const Case cases[] = {
        {"john:3:3", SelectedTokenRange{2, 6}},
        {"john:3:4", SelectedTokenRange{0, 6}},
        {"john:3:5", SelectedTokenRange{0, 0}},
        {"john:3:6", std::nullopt},
        {"john:3:2", std::nullopt},
        {"acts:3:4", std::nullopt},
        {"not an id", std::nullopt},
    };
    for (const Case &c : cases) {
        const QString id = QString::fromLatin1(c.verseId);
        const VisibleVerseSelectionScope *scope = model.verseScope(id);
        // Verses without a scope borrow two words, so a missing range comes from the verse's place
        // and not from an empty token list.
        const QList<VerseInteractiveToken> tokens = scope ? scope->tokens : tokenizeVerseText(QStringLiteral("a b"));
        EXPECT_EQ(model.selectedTokenRangeForVerse(id, tokens), c.range) << c.verseId;
    }
    EXPECT_TRUE(model.isVerseWithinSelectionBounds(QStringLiteral("john:3:4")));
    EXPECT_FALSE(model.isVerseWithinSelectionBounds(QStringLiteral("john:4:4")));
}

TEST(WordStudySelectionIdsTest, VerseIdsParseAtTheLastTwoColons)
{
    struct Case
    {
        const char *id;
        std::optional<VerseReference> reference;
    };
    // Reading from the right lets a book id contain colons: "odd:book:3:16" gives the book
    // "odd:book". An empty book, a missing part or a part that is not a number gives no reference.
    const Case cases[] = {
        {"john:3:16", VerseReference{"john", 3, 16}},
        {"odd:book:3:16", VerseReference{"odd:book", 3, 16}},
        {":3:16", std::nullopt},
        {"john:3", std::nullopt},
        {"john:x:16", std::nullopt},
        {"john:3:", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(parseVerseInteractionId(QString::fromLatin1(c.id)), c.reference) << c.id;
    }
    EXPECT_TRUE(isWordOfVerse(u"john:3:1|4", u"john:3:1"));
    // "john:3:1" is a prefix of "john:3:16|4", so comparing prefixes is not enough; the "|" must
    // follow the verse id directly.
    EXPECT_FALSE(isWordOfVerse(u"john:3:16|4", u"john:3:1"));
}

} // namespace
