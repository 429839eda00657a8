/*
 * Runs small chapters through planProseBlocks and compares the blocks as short strings, then
 * checks the sentence test and the drop cap's hold on their own. A case starts from chapterOf and
 * may add titles, pericopes, eras or plates; shapeOf turns the planned ranges back into verse
 * numbers using the same verses. Blocks hold list positions from 0, while the input's maps and
 * callbacks go by verse number from 1.
 */
#include "features/bible/domain/reading_surface/prose_plan.h"

#include <gtest/gtest.h>

namespace {

// A chapter of `count` verses, each `length` characters long and ending in ".", except
// the endings given.
QList<ProsePlanVerse> chapterOf(int count, int length = 40, const QMap<int, QString> &endings = {})
{
    QList<ProsePlanVerse> verses;
    for (int number = 1; number <= count; ++number) {
        ProsePlanVerse verse;
        verse.number = number;
        // The ending takes the place of the last character, so a one-character ending keeps the
        // text at exactly `length`.
        verse.text = QString(length - 1, QLatin1Char('a')) + endings.value(number, QStringLiteral("."));
        verses.append(verse);
    }
    return verses;
}

// Blocks as the verse numbers they run over, "1-12"; an empty block as "(lead)".
QStringList shapeOf(const QList<ProseBlock> &blocks, const QList<ProsePlanVerse> &verses)
{
    QStringList shape;
    for (const ProseBlock &block : blocks) {
        QString lead;
        if (block.lead) {
            switch (block.lead->kind) {
            case ProseLeadIn::Kind::title:
                lead = QStringLiteral("title:") + block.lead->title;
                break;
            case ProseLeadIn::Kind::era:
                lead = QStringLiteral("era:%1").arg(block.lead->era.id);
                break;
            case ProseLeadIn::Kind::pericope:
                lead = QStringLiteral("pericope:%1").arg(block.lead->pericope.startVerse);
                break;
            case ProseLeadIn::Kind::plates:
                lead = QStringLiteral("plates");
                break;
            }
        }
        // A block covers the half-open range [start, end): start 0 and end 12 read as "1-12".
        // Empty blocks are caught first, since with both at 0 the lookup of end − 1 would be index
        // −1.
        const QString range = block.start == block.end
            ? QString()
            : QStringLiteral("%1-%2").arg(verses[block.start].number).arg(verses[block.end - 1].number);
        shape.append(lead.isEmpty() ? range : range.isEmpty() ? QStringLiteral("(%1)").arg(lead) : lead + QLatin1Char(' ') + range);
    }
    return shape;
}

Pericope pericopeAt(int verse, int era = 1)
{
    Pericope pericope;
    pericope.book = QStringLiteral("genesis");
    pericope.startChapter = 1;
    pericope.startVerse = verse;
    pericope.era = era;
    return pericope;
}

} // namespace

TEST(ProsePlanTest, ChaptersBreakAtSentencesParagraphsTitlesPericopesAndArtwork)
{
    struct Case
    {
        const char *name;
        // A function, so that an input is built when its case runs and changes made for one case
        // never reach another.
        std::function<ProsePlanInput()> input;
        QStringList blocks;
    };
    const auto plain = [](QList<ProsePlanVerse> verses) {
        ProsePlanInput input;
        input.bookId = QStringLiteral("genesis");
        input.chapter = 1;
        input.verses = std::move(verses);
        return input;
    };
    const QList<Case> cases = {
        {"every 12 verses once a sentence closes", [&] { return plain(chapterOf(30)); }, {"1-12", "13-24", "25-30"}},
        {"a comma ending the 12th verse moves the break on",
            [&] {
                // Verse 12 does not close a sentence, so the block waits for verse 13. The count
                // of 12 then restarts at verse 14, which gives 14-25 and not 14-24.
                return plain(chapterOf(30, 40, {{12, QStringLiteral(",")}}));
            },
            {"1-13", "14-25", "26-30"}},
        {"a sidecar start breaks at once without a drop cap",
            [&] {
                ProsePlanInput input = plain(chapterOf(5, 60));
                input.isParagraphStart = [](int verse) { return verse == 2; };
                return input;
            },
            {"1-1", "2-5"}},
        {"the drop cap's hold keeps the opening paragraph together",
            [&] {
                ProsePlanInput input = plain(chapterOf(8, 60));
                input.dropCap = true;
                input.hold = 200;
                // Before verse 4 there are 3 × 61 = 183 characters, still under the hold of 200;
                // before verse 5 there are 244. The block 5-6 has just 122 and still ends at the
                // start in verse 7.
                input.isParagraphStart = [](int verse) { return verse == 2 || verse == 4 || verse == 5 || verse == 7; };
                return input;
            },
            // 61 characters a verse: verse 5 is the first start after 200 of them; later
            // paragraphs are not held.
            {"1-4", "5-6", "7-8"}},
        {"a pericope at verse 1 gets no heading",
            [&] {
                ProsePlanInput input = plain(chapterOf(3));
                input.pericopes = {{1, pericopeAt(1)}};
                return input;
            },
            {"1-3"}},
        {"a titled verse keeps its title and not the pericope",
            [&] {
                ProsePlanInput input = plain(chapterOf(4));
                // Index 2 is verse 3, so title and pericope compete for one verse. The title also
                // opens a block long before 12 verses are reached.
                input.verses[2].title = QStringLiteral("A Song");
                input.pericopes = {{3, pericopeAt(3)}};
                return input;
            },
            {"1-2", "title:A Song 3-4"}},
        {"an era opening stands as an empty block before its pericope",
            [&] {
                ProsePlanInput input = plain(chapterOf(4));
                input.pericopes = {{3, pericopeAt(3, 2)}};
                // The key joins book, chapter and verse and has to agree with bookId, chapter and
                // the verse number; the value is the id looked up in `eras`.
                input.eraOpenings = {{QStringLiteral("genesis|1|3"), 2}};
                BibleEra era;
                era.id = 2;
                era.name = QStringLiteral("Patriarchs");
                input.eras = {{2, era}};
                return input;
            },
            {"1-2", "(era:2)", "pericope:3 3-4"}},
        // Two passages start at verse 3: the heading's, of the second era, and the one that
        // opens the third.
        {"the era card is the era that opens at the verse, whichever passage heads it",
            [&] {
                ProsePlanInput input = plain(chapterOf(4));
                input.pericopes = {{3, pericopeAt(3, 2)}};
                input.eraOpenings = {{QStringLiteral("genesis|1|3"), 3}};
                // Both eras are present, so choosing the heading's era would show up as era:2 and
                // not merely as a missing card.
                for (const int id : {2, 3}) {
                    BibleEra era;
                    era.id = id;
                    input.eras.insert(id, era);
                }
                return input;
            },
            {"1-2", "(era:3)", "pericope:3 3-4"}},
        {"open artwork on the last verse gives an empty last block",
            [&] {
                ProsePlanInput input = plain(chapterOf(3));
                input.plates = [](int verse) -> std::optional<ProsePlates> {
                    if (verse != 3) {
                        return std::nullopt;
                    }
                    // The artwork leads the block after verse 3. No verses are left for it, so
                    // that block has start equal to end.
                    return ProsePlates{{PlateEntry{QStringLiteral("John 3:16")}}, true};
                };
                return input;
            },
            {"1-3", "(plates)"}},
        {"an omitted verse gets no artwork",
            [&] {
                ProsePlanInput input = plain(chapterOf(3));
                // Index 1 is verse 2, the one the callback answers for. Its text stays filled in,
                // so the flag alone marks it as omitted.
                input.verses[1].blank = true;
                input.plates = [](int verse) -> std::optional<ProsePlates> {
                    return verse == 2 ? std::optional<ProsePlates>(ProsePlates{{PlateEntry{QStringLiteral("John 3:16")}}, false}) : std::nullopt;
                };
                return input;
            },
            {"1-3"}},
    };
    for (const Case &c : cases) {
        const ProsePlanInput input = c.input();
        EXPECT_EQ(shapeOf(planProseBlocks(input), input.verses), c.blocks) << c.name;
    }
}

TEST(ProsePlanTest, AnEmptyChapterStillHasItsLastBlock)
{
    const QList<ProseBlock> blocks = planProseBlocks(ProsePlanInput{});
    // Stops the test on an empty list, on which first() must not be called.
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks.first().start, 0);
    EXPECT_EQ(blocks.first().end, 0);
}

TEST(ProsePlanTest, SentencesCloseBeforeClosingQuotesAndBrackets)
{
    // Trailing spaces, closing quotes and brackets are passed over from the end, and what stands
    // before them decides: a full stop, question mark or exclamation mark closes. Text of closers
    // alone leaves nothing to decide on and does not close.
    const QList<std::pair<QString, bool>> cases = {
        {QStringLiteral("word."), true},
        {QStringLiteral("word.\u201D"), true},
        {QStringLiteral("word.)"), true},
        {QStringLiteral("word?\u2019\"  "), true},
        {QStringLiteral("word!]"), true},
        {QStringLiteral("word\u201D"), false},
        {QStringLiteral("word;"), false},
        {QStringLiteral("\u201D)"), false},
        {QString(), false},
    };
    for (const auto &[text, closes] : cases) {
        EXPECT_EQ(closesSentence(text), closes) << text.toStdString();
    }
}

// The result is in characters, rounded to the nearest. The numeral's width grows with its digits:
// for 119 at 400 px it is 3 × 28.985 + 12 = 98.955, leaving (352 − 98.955) × 2 / 7.82 = 64.7, so
// 65. At 80 px the room is 32 − 40.985, below zero, and the hold is 0 rather than negative.
TEST(ProsePlanTest, TheHoldFillsTwoLinesBesideTheNumeral)
{
    // (680 − 48) × 0.92 = 581.44 usable; one digit 0.55 × 17 × 1.55 × 2 + 12 = 40.985;
    // (581.44 − 40.985) × 2 / 7.82 = 138.2.
    EXPECT_EQ(dropCapOpeningHoldChars(3, 680, true), 138);
    // A wide window's column stops at 35 ems: (595 − 40.985) × 2 / 7.82 = 141.7.
    EXPECT_EQ(dropCapOpeningHoldChars(3, 1280, true), 142);
    // Off the desktop shell the whole width less 48; three digits are wider.
    EXPECT_EQ(dropCapOpeningHoldChars(119, 400, false), int(std::lround((352 - (3 * 0.55 * 17 * 1.55 * 2 + 12)) * 2 / 7.82)));
    // Nothing fits beside the numeral.
    EXPECT_EQ(dropCapOpeningHoldChars(1, 80, false), 0);
}
