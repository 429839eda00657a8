// Transcript paragraphs: when the timed form is used, how times read, the 420 limit, the
// segment offsets, and the plain form's sentences.

#include "features/journal/domain/journal_transcript.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace {

QString transcriptTimedLines(int count, int firstSec = 0)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const int sec = firstSec + i * 7;
        lines.append(QStringLiteral("[%1:%2] Line %3 spoken.").arg(sec / 60).arg(sec % 60, 2, 10, QLatin1Char('0')).arg(i));
    }
    return lines.join(QLatin1Char('\n'));
}

// The closing period counts towards length, so length must be at least 1. The fill holds no space
// or end mark, which keeps the whole run a single sentence.
QString transcriptRun(int length, QChar fill)
{
    return QString(length - 1, fill) + QLatin1Char('.');
}

// Short enough to stay one paragraph, and sharing no text with the timed inputs, so a result equal
// to it shows that the plain form was taken.
const QString kTranscriptPlain = QStringLiteral("The plain words. Said again!");

} // namespace

TEST(JournalTranscriptTest, TheTimedFormIsUsedOnlyWhenItsTimedLinesAreNotOutnumbered)
{
    // 10 timed lines and 3 without a time: timed paragraphs, the 3 dropped.
    QString mixed = transcriptTimedLines(10) + QStringLiteral("\nnoise one\nnoise two\n\n   \nnoise three");
    QList<JournalTranscriptBlock> blocks = buildJournalTranscriptBlocks(kTranscriptPlain, mixed);
    // Each of the ten lines has 14 characters, 149 in all with the nine joining spaces, so the 420
    // limit does not split them.
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].startSec, 0);
    EXPECT_EQ(blocks[0].segments.size(), 10);
    EXPECT_FALSE(blocks[0].text.contains(QStringLiteral("noise")));

    // 2 and 3: the plain transcript.
    blocks = buildJournalTranscriptBlocks(kTranscriptPlain, transcriptTimedLines(2) + QStringLiteral("\na\nb\nc"));
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].text, kTranscriptPlain);
    EXPECT_EQ(blocks[0].startSec, std::nullopt);
    EXPECT_TRUE(blocks[0].segments.isEmpty());

    // As many unmatched as kept still counts as timed.
    blocks = buildJournalTranscriptBlocks(kTranscriptPlain, QStringLiteral("[0:01] one\n[0:02] two\nx\ny"));
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].text, QStringLiteral("one two"));

    // A timed line without text neither counts nor is kept: one kept, one unmatched.
    blocks = buildJournalTranscriptBlocks(kTranscriptPlain, QStringLiteral("[0:01]   \n[0:02]\n[0:05] Only this\nstray"));
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].startSec, 5);
    EXPECT_EQ(blocks[0].text, QStringLiteral("Only this"));
    // A segment holds the second, the start offset and the end offset, with the end exclusive:
    // "Only this" has 9 characters and spans 0 to 9.
    EXPECT_EQ(blocks[0].segments, (QList<JournalTranscriptSegment>{{5, 0, 9}}));

    // Only empty timed lines: nothing kept, so plain.
    blocks = buildJournalTranscriptBlocks(kTranscriptPlain, QStringLiteral("[0:01]\n[0:02]  "));
    // Nothing is kept and nothing is unmatched here, a tie that would otherwise pass as timed, so
    // the timed form also needs at least one line with text.
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].startSec, std::nullopt);
}

TEST(JournalTranscriptTest, EmptyInputsGiveNoParagraphs)
{
    // No value, a null string and bare whitespace must count alike, and the loops try all nine
    // pairings so that neither argument hides how the other is handled.
    const std::optional<QString> empties[] = {std::nullopt, QString(), QStringLiteral(" \n\t ")};
    for (const std::optional<QString> &plain : empties) {
        for (const std::optional<QString> &timed : empties) {
            EXPECT_TRUE(buildJournalTranscriptBlocks(plain, timed).isEmpty());
        }
    }
}

TEST(JournalTranscriptTest, MarkersReadMinutesOrHoursAsWritten)
{
    // A case without sec is a line that must not be read as timed. Its text is then null and must
    // not be used.
    struct Case
    {
        const char *line;
        std::optional<int> sec;
        const char *text;
    };
    // Two fields are minutes and seconds, three are hours, minutes and seconds: 4 * 60 + 5 = 245
    // and 3600 + 2 * 60 + 3 = 3723. Values above 59 are taken as they stand, so "1:75" is 60 + 75
    // = 135. The last field needs two digits, and the marker must open the line, with nothing but
    // whitespace before it.
    const Case cases[] = {
        {"[4:05] Grace", 245, "Grace"},
        {"[1:02:03] Grace", 3723, "Grace"},
        {"[1:75] Grace", 135, "Grace"},
        {"[123:00]Grace", 7380, "Grace"},
        {"  [0:09]   Grace and peace  ", 9, "Grace and peace"},
        {"[0:9] Grace", std::nullopt, nullptr},
        {"[1:02:3] Grace", std::nullopt, nullptr},
        {"(0:09) Grace", std::nullopt, nullptr},
        {"Grace [0:09]", std::nullopt, nullptr},
    };
    for (const Case &c : cases) {
        // The timed reader is called directly, so a rejected line shows up as an empty list
        // instead of turning into a plain paragraph.
        const QList<JournalTranscriptBlock> blocks = JournalTranscriptDetail::_fromTimed(QString::fromUtf8(c.line));
        if (!c.sec) {
            EXPECT_TRUE(blocks.isEmpty()) << c.line;
            continue;
        }
        ASSERT_EQ(blocks.size(), 1) << c.line;
        EXPECT_EQ(blocks[0].startSec, *c.sec) << c.line;
        EXPECT_EQ(blocks[0].text, QString::fromUtf8(c.text)) << c.line;
        // Offsets refer to the trimmed text: the padded "Grace and peace" case ends at 15, not at
        // its length in the input line.
        EXPECT_EQ(blocks[0].segments, (QList<JournalTranscriptSegment>{{*c.sec, 0, int(blocks[0].text.size())}})) << c.line;
    }

    // Times need not rise.
    const QList<JournalTranscriptBlock> backwards = JournalTranscriptDetail::_fromTimed(QStringLiteral("[0:30] later\n[0:10] earlier"));
    ASSERT_EQ(backwards.size(), 1);
    EXPECT_EQ(backwards[0].startSec, 30);
    // The paragraph takes the time of its first line, 30, not the smallest. "later" covers 0 to 5,
    // the joining space sits at 5, and "earlier" covers 6 to 13, so lines keep their written
    // order.
    EXPECT_EQ(backwards[0].segments, (QList<JournalTranscriptSegment>{{30, 0, 5}, {10, 6, 13}}));
}

TEST(JournalTranscriptTest, SegmentOffsetsCutTimedParagraphsIntoTheirLines)
{
    // Long lines, some with text outside the Basic Latin plane, so paragraphs break.
    QStringList lines;
    QStringList texts;
    for (int i = 0; i < 40; ++i) {
        // The letter outside the Basic Latin plane takes two UTF-16 units, so offsets counted in
        // whole characters would slip by one more with each line. The growing tail of 1 to 118
        // letters varies the line lengths, while each line stays well below the limit by itself.
        const QString text = QStringLiteral("Line %1 of grace \U0001D4D6 and peace, ").arg(i) + QString(i * 3 + 1, QLatin1Char('a'));
        texts.append(text);
        lines.append(QStringLiteral("[%1:%2] %3").arg(i).arg(i % 60, 2, 10, QLatin1Char('0')).arg(text));
    }
    const QList<JournalTranscriptBlock> blocks = buildJournalTranscriptBlocks(std::nullopt, lines.join(QLatin1Char('\n')));
    // With a single paragraph, the loop below would not show that offsets start again from 0 after
    // a break.
    ASSERT_GT(blocks.size(), 1);
    // Runs on across paragraphs, so a line that is lost, repeated or moved shows up as a mismatch
    // with texts.
    int next = 0;
    for (const JournalTranscriptBlock &block : blocks) {
        // The space that joins the last line is not counted when the limit is checked, so a
        // paragraph may be one unit over it.
        EXPECT_LE(block.text.size(), kJournalTranscriptParagraphLimit + 1);
        ASSERT_FALSE(block.segments.isEmpty());
        EXPECT_EQ(block.startSec, block.segments.first().sec);
        EXPECT_EQ(block.segments.first().start, 0);
        EXPECT_EQ(block.segments.last().end, block.text.size());
        for (int s = 0; s < block.segments.size(); ++s) {
            const JournalTranscriptSegment &segment = block.segments[s];
            EXPECT_EQ(block.text.mid(segment.start, segment.end - segment.start), texts[next]);
            EXPECT_EQ(segment.sec, next * 60 + next % 60);
            if (s > 0) {
                // Segments leave out exactly the joining space: each starts one past the previous
                // end, and together they cover the rest of the paragraph.
                EXPECT_EQ(segment.start, block.segments[s - 1].end + 1);
                EXPECT_EQ(block.text[segment.start - 1], QLatin1Char(' '));
            }
            ++next;
        }
    }
    EXPECT_EQ(next, 40);
}

TEST(JournalTranscriptTest, PlainTranscriptsSplitIntoSentencesUnderTheLimit)
{
    // Line breaks and double spaces become single spaces; "end.Next" stays one sentence.
    QList<JournalTranscriptBlock> blocks
        = buildJournalTranscriptBlocks(QStringLiteral("  First  words.\nSecond\t\tline?  Third end.Next one!\n"), std::nullopt);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].text, QStringLiteral("First words. Second line? Third end.Next one!"));

    // Both lists hold lengths: those of the sentences given, periods included, and those of the
    // paragraphs expected back.
    struct Case
    {
        QList<int> sentences;
        QList<int> paragraphs;
    };
    const Case cases[] = {
        {{300, 200}, {300, 200}},
        // The joining space is not counted: 300 + 120 makes 421.
        {{300, 120}, {421}},
        {{300, 121}, {300, 121}},
        // A sentence over the limit stands alone.
        {{10, 500, 10}, {10, 500, 10}},
        {{500}, {500}},
    };
    for (const Case &c : cases) {
        QStringList sentences;
        for (int i = 0; i < c.sentences.size(); ++i) {
            // Each sentence gets its own letter, and the space put after its period below is what
            // lets the splitter end it there.
            sentences.append(transcriptRun(c.sentences[i], QChar(u'a' + i)));
        }
        blocks = buildJournalTranscriptBlocks(sentences.join(QLatin1Char(' ')), std::nullopt);
        QList<int> lengths;
        for (const JournalTranscriptBlock &block : blocks) {
            lengths.append(int(block.text.size()));
            EXPECT_EQ(block.startSec, std::nullopt);
            EXPECT_TRUE(block.segments.isEmpty());
        }
        EXPECT_EQ(lengths, c.paragraphs) << c.sentences.size();
    }

    // The same limit holds for timed lines, counted in UTF-16 units: 300 + 120 with
    // surrogate pairs is still one paragraph.
    const QString pairs = QString(60, QLatin1Char('x')) + QString(QStringLiteral("\U0001F54A")).repeated(30);
    // The second line has 60 + 30 * 2 = 120 units, so 300 + 120 just meets the limit. Counted in
    // UTF-8 bytes it would be 60 + 30 * 4 = 180, and the paragraph would break.
    const QString timed = QStringLiteral("[0:00] ") + QString(300, QLatin1Char('y')) + QStringLiteral("\n[0:10] ") + pairs;
    blocks = buildJournalTranscriptBlocks(std::nullopt, timed);
    ASSERT_EQ(blocks.size(), 1);
    // The 420 counted units plus the joining space.
    EXPECT_EQ(blocks[0].text.size(), 421);
}
