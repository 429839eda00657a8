/*
 * Checks which senses of a verse's analysis reach the synthesis board, and how previews of that
 * board are handed to listeners while an analysis loads. A sense needs a visible stretch of the
 * verse and a colour of its own, and the preview then keeps just the highlights of the chosen
 * senses. The fanout holds the latest preview per passage key, gives it to late listeners until
 * the key is settled, and drops a listener when the future it was registered with ends.
 */
#include "features/devotional/application/synthesis_board.h"

#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

// The highlights below are looked up in this text without regard to case, so a change of wording
// here can silently turn a visible sense into a missing one.
const QString kBoardVerse = QStringLiteral("For God so loved the world, that he gave his only begotten Son");

InterpretiveWeight boardWeight(QList<std::pair<const char *, int>> senses, QList<std::pair<const char *, const char *>> highlights)
{
    InterpretiveWeight weight;
    for (const auto &[key, percent] : senses) {
        const QString k = QString::fromLatin1(key);
        // The label is the key with a capital first letter, literal becoming Literal, and a later
        // test compares the whole item, label included.
        weight.senses.append(SenseWeight{k, k.left(1).toUpper() + k.mid(1), percent, {}});
    }
    for (const auto &[text, sense] : highlights) {
        weight.highlights.append(PassageHighlight{QString::fromLatin1(text), QString::fromLatin1(sense)});
    }
    return weight;
}

// Comparing the keys as a list checks their order as well as which senses were chosen.
QStringList boardKeys(const QList<DevotionalSenseItem> &items)
{
    QStringList keys;
    for (const DevotionalSenseItem &item : items) {
        keys.append(item.key);
    }
    return keys;
}

} // namespace

// Senses are taken in the weight's order, at most three, and one without a visible stretch or with
// a colour already taken is passed over. In the first row historical has the highest weight, 90,
// yet is left out because three senses come before it.
TEST(SynthesisBoard, SensesChosenByOrderColourAndVisibleStretch)
{
    const struct
    {
        const char *name;
        InterpretiveWeight weight;
        QStringList expected;
    } cases[] = {
        {"three visible senses, kept in the weight's order, not by weight",
            boardWeight({{"literal", 10}, {"figurative", 70}, {"poetic", 20}, {"historical", 90}},
                {{"God so loved", "literal"}, {"the world", "figurative"}, {"only begotten Son", "poetic"}, {"he gave", "historical"}}),
            {"literal", "figurative", "poetic"}},
        {"two unknown keys share the grey: only the first",
            boardWeight({{"anagogical", 50}, {"mystical", 50}}, {{"God so loved", "anagogical"}, {"the world", "mystical"}}),
            {"anagogical"}},
        // The shorter "the world" wins the carving; "," alone holds no letter.
        {"a sense carved away is replaced by the next of another colour",
            boardWeight({{"literal", 40}, {"symbolic", 30}, {"poetic", 20}, {"historical", 10}},
                {{"the world", "literal"}, {"the world,", "symbolic"}, {"only begotten Son", "poetic"}, {"he gave", "historical"}}),
            {"literal", "poetic", "historical"}},
        {"a highlight the verse lacks gives no stretch",
            boardWeight({{"literal", 40}, {"poetic", 20}}, {{"in the beginning", "literal"}, {"HIS ONLY", "poetic"}}), {"poetic"}},
        {"no highlights: an empty board", boardWeight({{"literal", 40}, {"poetic", 20}}, {}), {}},
    };
    for (const auto &c : cases) {
        // No tradition is given, so the analysis's own percentages apply.
        EXPECT_EQ(boardKeys(selectSynthesisBoardSenses(kBoardVerse, c.weight, std::nullopt)), c.expected) << c.name;
    }
}

TEST(SynthesisBoard, ATraditionWeighsOnlyWhenTheAnalysisHoldsIt)
{
    InterpretiveWeight weight = boardWeight({{"literal", 60}, {"poetic", 40}}, {{"God so loved", "literal"}, {"the world", "poetic"}});
    // The tradition names a percentage for literal and none for poetic, which sets up the zero
    // expected at the end of this test.
    weight.traditions.append({QStringLiteral("reformation"), InterpretiveSensePercents{{QStringLiteral("literal"), 85}}});

    // The analysis holds no entry for this tradition, so its own 60 and 40 are used and the board
    // does not come out empty.
    const QList<DevotionalSenseItem> own = selectSynthesisBoardSenses(kBoardVerse, weight, QStringLiteral("lutheran"));
    ASSERT_EQ(own.size(), 2);
    // The extra parentheses are needed because the macro would split the braced value at its
    // commas.
    EXPECT_EQ(own[0], (DevotionalSenseItem{QStringLiteral("literal"), QStringLiteral("Literal"), 60}));
    EXPECT_EQ(own[1].weight, 40);

    const QList<DevotionalSenseItem> reformed = selectSynthesisBoardSenses(kBoardVerse, weight, QStringLiteral("reformation"));
    ASSERT_EQ(reformed.size(), 2);
    EXPECT_EQ(reformed[0].weight, 85);
    // A sense that the tradition leaves out weighs 0. It does not fall back to its own 40, which
    // would mix two sets of percentages, and it still keeps its place on the board.
    EXPECT_EQ(reformed[1].weight, 0);
}

TEST(SynthesisBoard, ThePreviewCarriesTheBoardsHighlightsInOrder)
{
    // Two senses drop out: the shorter highlight takes "the world" and leaves symbolic a bare
    // comma, and figurative has no highlight at all. "God" points to a key that is not among the
    // senses.
    const InterpretiveWeight weight = boardWeight({{"literal", 10}, {"symbolic", 30}, {"poetic", 20}, {"figurative", 5}},
        {{"he gave", "poetic"}, {"the world", "literal"}, {"the world,", "symbolic"}, {"God", "unknown"}, {"his only", "literal"}});
    const SynthesisPreview preview = buildSynthesisPreview(weight, QStringLiteral("John 3:16"), kBoardVerse, std::nullopt);
    EXPECT_EQ(boardKeys(preview.senses), (QStringList{"literal", "poetic"}));
    // The highlights keep the order of the analysis, not of the verse: "he gave" stays first
    // although "the world" is read before it. One sense may own several of them.
    EXPECT_EQ(preview.highlights,
        (QList<ReferenceHighlight>{{QStringLiteral("he gave"), QStringLiteral("poetic")},
            {QStringLiteral("the world"), QStringLiteral("literal")}, {QStringLiteral("his only"), QStringLiteral("literal")}}));
    EXPECT_EQ(preview.passageRef, QStringLiteral("John 3:16"));
    EXPECT_EQ(preview.passageText, kBoardVerse);
}

namespace {

// The reference alone tells the previews apart in the checks below.
SynthesisPreview fanoutPreview(const char *ref)
{
    SynthesisPreview preview;
    preview.passageRef = QString::fromLatin1(ref);
    return preview;
}

} // namespace

TEST(SynthesisPreviewFanoutTest, LateListenersStartFromTheLatestUntilSettled)
{
    SynthesisPreviewFanout fanout;
    const QString key = QStringLiteral("kjv|john|3|16");
    // The load stays open until the end of the test, so both listeners remain registered
    // throughout.
    Promise<int> load;
    fanout.emitPreview(key, fanoutPreview("first"));
    fanout.emitPreview(key, fanoutPreview("second"));
    QStringList late;
    // Nobody listened to the first two previews. The listener gets the second one during this
    // call, without the event loop, and the first is not replayed.
    fanout.listen(
        key, [&](const SynthesisPreview &preview) { late.append(preview.passageRef); }, load.future());
    EXPECT_EQ(late, QStringList{"second"});

    // Settling forgets the held preview but keeps the listeners, which is why the late one still
    // receives the third.
    fanout.settle(key);
    QStringList fresh;
    fanout.listen(
        key, [&](const SynthesisPreview &preview) { fresh.append(preview.passageRef); }, load.future());
    EXPECT_TRUE(fresh.isEmpty());
    fanout.emitPreview(key, fanoutPreview("third"));
    EXPECT_EQ(fresh, QStringList{"third"});
    EXPECT_EQ(late, (QStringList{"second", "third"}));
    // Another passage's previews reach neither.
    fanout.emitPreview(QStringLiteral("kjv|john|3|17"), fanoutPreview("other"));
    EXPECT_EQ(fresh, QStringList{"third"});

    // Both listeners were registered with this one future, so its end removes them both at once.
    load.setValue(1);
    EXPECT_EQ(fanout.listenerCount(key), 0);
}

TEST(SynthesisPreviewFanoutTest, ListenersLeaveWithTheirLoadAndNoneDisturbsTheOthers)
{
    SynthesisPreviewFanout fanout;
    const QString key = QStringLiteral("web|psalms|23|1");
    Promise<int> leaving;
    Promise<int> staying;
    Promise<int> failing;
    QStringList calls;
    fanout.listen(
        key,
        [&](const SynthesisPreview &) {
            calls.append(QStringLiteral("leaving"));
            // Its load ends during the call: it goes at once.
            leaving.setValue(1);
        },
        leaving.future());
    fanout.listen(
        key, [&](const SynthesisPreview &) { calls.append(QStringLiteral("staying")); }, staying.future());
    fanout.listen(
        key, [&](const SynthesisPreview &) { calls.append(QStringLiteral("failing")); }, failing.future());

    fanout.emitPreview(key, fanoutPreview("a"));
    EXPECT_EQ(calls, (QStringList{"leaving", "staying", "failing"}));
    EXPECT_EQ(fanout.listenerCount(key), 2);

    // A failed load reaches no one and only removes its listener.
    failing.setException(std::make_exception_ptr(StateError(QStringLiteral("analysis failed"))));
    EXPECT_EQ(fanout.listenerCount(key), 1);
    calls.clear();
    fanout.emitPreview(key, fanoutPreview("b"));
    // Of the three listeners, one left during the first preview and one with its failed load, so a
    // single call remains.
    EXPECT_EQ(calls, QStringList{"staying"});

    staying.setValue(2);
    EXPECT_EQ(fanout.listenerCount(key), 0);
}
