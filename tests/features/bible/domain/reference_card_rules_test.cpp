/*
 * Pins down how a linked passage turns into card text, a colour, and the inputs and keys of an
 * analysis request. Two helpers build a passage and a link to it, and kJohn316 is the source verse
 * shared by the request checks. Later expectations build on the label rules tested first: a target
 * label such as "Romans 5:8" is the capitalised book followed by chapter and verse text. The last
 * test covers picking the selected targets out of the linked list.
 */
#include "features/bible/domain/reference_card_rules.h"

#include <gtest/gtest.h>

namespace {

BiblePassage cardPassage(const QString &id, const QString &book, int chapter, int first, std::optional<int> last, const QString &text)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = BibleReference{book, chapter, first, last};
    passage.text = text;
    return passage;
}

ReferenceWeightTarget cardTarget(const QString &linkId, ReferenceType type, BiblePassage passage)
{
    ReferenceLink link;
    link.id = linkId;
    link.fromPassageId = QStringLiteral("john_3_16");
    // The id has to be copied while passage still holds it, since the return statement moves
    // passage into the target.
    link.toPassageId = passage.id;
    link.type = type;
    return ReferenceWeightTarget{link, std::move(passage)};
}

// This source carries no end verse, which is why the requests below report sourceVerseEnd as 0.
// Keys take the lower-case book id from it, while sourceRef takes the display name.
const ReferenceSource kJohn316{QStringLiteral("john"), QStringLiteral("John"), 3, 16, QStringLiteral("kjv")};

} // namespace

TEST(ReferenceCardRules, BookLabelsSplitAtEveryRunOfSeparators)
{
    // Hyphens, underscores and spaces all separate words, and a run of them counts as one
    // separator: "a--b  c" has two runs and gives three words. Each word gets a capital first
    // letter, so a book already in display form comes back unchanged.
    const std::vector<std::pair<QString, QString>> cases{
        {"1-john", "1 John"},
        {"song_of_solomon", "Song Of Solomon"},
        {"song-of-solomon", "Song Of Solomon"},
        {"John", "John"},
        {"1 John", "1 John"},
        {"a--b  c", "A B C"},
        {"", ""},
    };
    for (const auto &[id, label] : cases) {
        EXPECT_EQ(capRefBook(id), label) << id.toStdString();
    }
}

TEST(ReferenceCardRules, EveryKindHasItsCardLabelAndColour)
{
    // The card labels come from the kind's name, not the shared table ("Cause/Effect").
    const std::vector<std::tuple<ReferenceType, QString, std::uint32_t>> table{
        {ReferenceType::parallel, "Parallel", 0x3498DB},
        {ReferenceType::fulfillment, "Fulfillment", 0x2ECC71},
        {ReferenceType::quotation, "Quotation", 0x9C27B0},
        {ReferenceType::allusion, "Allusion", 0xFF9800},
        {ReferenceType::typology, "Typology", 0xE91E63},
        {ReferenceType::contrast, "Contrast", 0xE74C3C},
        {ReferenceType::explanation, "Explanation", 0x00BCD4},
        {ReferenceType::support, "Support", 0x1ABC9C},
        {ReferenceType::example, "Example", 0xF39C12},
        {ReferenceType::related, "Related", 0x7F8C8D},
        {ReferenceType::echo, "Echo", 0x8E44AD},
        {ReferenceType::causeEffect, "Cause effect", 0x16A085},
        {ReferenceType::conditionPromise, "Condition promise", 0x27AE60},
        {ReferenceType::objectionResponse, "Objection response", 0x2980B9},
        {ReferenceType::warningConsequence, "Warning consequence", 0xC0392B},
        {ReferenceType::samePerson, "Same person", 0x2C3E50},
        {ReferenceType::samePlace, "Same place", 0x34495E},
        {ReferenceType::sameEvent, "Same event", 0x95A5A6},
        {ReferenceType::symbolObject, "Symbol object", 0xD35400},
        {ReferenceType::wordStudy, "Word study", 0x6C5CE7},
        {ReferenceType::translationVariant, "Translation variant", 0x00B894},
        {ReferenceType::otBackground, "Ot background", 0x636E72},
        {ReferenceType::disputed, "Disputed", 0xB2BEC3},
    };
    // The count guards the table itself: a lost row would otherwise pass unnoticed, as the loop
    // checks just the rows it is given. A new kind needs its own row here and a higher count.
    ASSERT_EQ(table.size(), 23u);
    // No row uses this colour, so a listed kind that dropped through to the fallback would fail
    // its comparison.
    const Color fallback = Color::rgb(0x123456);
    for (const auto &[type, label, rgb] : table) {
        EXPECT_EQ(humanizeRefType(type), label) << referenceTypeName(type).toStdString();
        EXPECT_EQ(refTypeColorOf(type, fallback), Color::rgb(rgb)) << referenceTypeName(type).toStdString();
    }
}

TEST(ReferenceCardRules, FirstSentenceAndVerseText)
{
    EXPECT_EQ(firstSentence("In the beginning was the Word. And the Word was with God."), "In the beginning was the Word.");
    EXPECT_EQ(firstSentence("Jesus wept! Then the Jews said"), "Jesus wept!");
    EXPECT_EQ(firstSentence("  What is man? that thou art mindful"), "What is man?");
    // The first stop followed by white space wins, so the later dots in this text are not reached.
    EXPECT_EQ(firstSentence("v. 3.14 is no sentence end.5"), "v.") << "any stop followed by white space ends it";
    EXPECT_EQ(firstSentence("No stop at all"), "No stop at all");
    EXPECT_EQ(firstSentence(""), "");

    EXPECT_EQ(passageVerseText(cardPassage("a", "John", 3, 16, std::nullopt, "")), "16");
    // An end verse equal to the first is treated like a missing one, so the text is not "16-16".
    EXPECT_EQ(passageVerseText(cardPassage("a", "John", 3, 16, 16, "")), "16");
    EXPECT_EQ(passageVerseText(cardPassage("a", "John", 3, 16, 18, "")), "16-18");
    EXPECT_EQ(passageCardLabel(cardPassage("a", "song_of_solomon", 2, 1, std::nullopt, "")), "Song Of Solomon 2:1");
    EXPECT_EQ(passageCardLabel(cardPassage("a", "1 John", 4, 7, 8, "")), "1 John 4:7-8");
}

TEST(ReferenceCardRules, TargetsBecomeAnalysisInputs)
{
    const ReferenceWeightTarget range
        = cardTarget("r1", ReferenceType::echo, cardPassage("1-john_4_7-8", "1 John", 4, 7, 8, "Beloved, let us love."));
    // The book is stored in lower case, so the checks can tell its two uses apart: targetRef shows
    // "Romans", while targetBookId keeps "romans".
    const ReferenceWeightTarget single
        = cardTarget("r2", ReferenceType::quotation, cardPassage("romans_5_8", "romans", 5, 8, std::nullopt, "But God commendeth"));

    const MultiRefInput input = toMultiRefInput(range);
    EXPECT_EQ(input, (MultiRefInput{"1 John 4:7-8", "1 John", 4, 7, 8, ReferenceType::echo, "Beloved, let us love."}));
    EXPECT_EQ(toMultiRefInput(single).verseEnd, 8) << "a single verse ends where it starts";

    const ReferenceWeightArgs weight = referenceWeightArgsFor(single, kJohn316);
    EXPECT_EQ(weight.sourceRef, "John 3:16");
    // Source and target treat a missing end verse differently: the source reports 0, while the
    // target repeats its start verse, 8.
    EXPECT_EQ(weight.sourceVerseEnd, 0);
    EXPECT_EQ(weight.targetRef, "Romans 5:8");
    EXPECT_EQ(weight.targetBookId, "romans");
    EXPECT_EQ(weight.targetVerse, 8);
    EXPECT_EQ(weight.targetVerseEnd, 8);
    EXPECT_EQ(weight.type, ReferenceType::quotation);
    EXPECT_EQ(referenceWeightKey(kJohn316, single), "rw:john:3:16:romans_5_8");

    const MultiReferenceTarget both{{range, single}};
    const MultiReferenceWeightArgs multi = multiReferenceArgsFor(both, kJohn316);
    EXPECT_EQ(multi.mode, "deep");
    // A wrong size has to stop the test here, since the next line indexes refs[1] and could read
    // past the end.
    ASSERT_EQ(multi.refs.size(), 2);
    EXPECT_EQ(multi.refs[1].label, "Romans 5:8");
    EXPECT_EQ(multi.sourceVerseEnd, 0);
    EXPECT_EQ(multiReferenceKey(kJohn316, both), "mrw:john:3:16:deep:2");
}

TEST(ReferenceCardRules, SelectedTargetsKeepTheListOrder)
{
    const QList<ReferenceWeightTarget> linked{
        cardTarget("r1", ReferenceType::parallel, cardPassage("a_1_1", "a", 1, 1, std::nullopt, "")),
        cardTarget("r2", ReferenceType::parallel, cardPassage("b_1_1", "b", 1, 1, std::nullopt, "")),
        cardTarget("r3", ReferenceType::parallel, cardPassage("c_1_1", "c", 1, 1, std::nullopt, "")),
    };
    // Matching goes by link id, and the linked list sets the order: asking for r3 before r1 still
    // yields r1, r3. The id that matches no link is skipped without leaving a gap.
    const QList<ReferenceWeightTarget> selected = selectedTargets(linked, {"r3", "gone", "r1"});
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected[0].link.id, "r1");
    EXPECT_EQ(selected[1].link.id, "r3");
    EXPECT_EQ(selectionActionLabel(1), "Analyze");
    EXPECT_EQ(selectionActionLabel(2), "Synthesize");
}
