/*
 * Checks how lexicon markup is turned into a flat list of styled text runs. Each case feeds a
 * string and the base style to the converter, and a helper writes the runs in a compact notation
 * that can be compared as one string. Bold, italic and dimming are independent of each other and
 * may meet in one run. Markup outside the small known set must leave at most its text behind.
 */
#include "features/lexicon/domain/lexicon_rich_text_runs.h"

#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

namespace {

// The expected values in the helper below follow from this style: 16 for normal runs, 16 - 1 = 15
// for dimmed ones, weight 400 unless bold.
const LexiconTextStyle kRichRunsBase{Color::rgb(0x202020), 16, 400, false, 1.45};

// A run as its text with "*" for bold, "/" for italic and "~" for dimmed (muted and one
// pixel smaller); runs joined by "|".
QString richRunsOf(const QList<LexiconStyledRun> &runs)
{
    QStringList parts;
    for (const LexiconStyledRun &run : runs) {
        QString part = run.text;
        // Colour alone decides what counts as dimmed, and the size is then checked against it, so
        // a run that was muted but not shrunk fails here.
        const bool dimmed = run.style.color == AppColors::textMuted();
        EXPECT_EQ(run.style.size, dimmed ? 15 : 16) << run.text.toStdString();
        EXPECT_TRUE(dimmed || run.style.color == kRichRunsBase.color);
        EXPECT_EQ(run.style.height, 1.45);
        if (run.style.weight == 700) {
            part += QLatin1Char('*');
        } else {
            EXPECT_EQ(run.style.weight, 400);
        }
        if (run.style.italic) {
            part += QLatin1Char('/');
        }
        if (dimmed) {
            part += QLatin1Char('~');
        }
        parts.append(part);
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

TEST(LexiconRichTextRuns, BoldItalicEntitiesAndDimmedCitations)
{
    struct Case
    {
        QString text;
        bool muteCitations;
        QString runs;
    };
    // Dimming follows the parentheses across tags: "(see <i>below</i>) done" gives three dimmed
    // runs, the middle one italic, and " done" is normal again. Tags split the text even when the
    // style stays equal, as in "one *|two*". Entities are decoded only after tags are recognised,
    // so "&lt;b&gt;" ends as visible text and switches nothing on.
    const QList<Case> cases = {
        {"plain", false, "plain"},
        {"a <b>bold</b> and <i>slanted</i> word", false, "a |bold*| and |slanted/| word"},
        {"<B>loud</B> <EM>soft</EM> <strong>s</strong>", false, "loud*| |soft/| |s*"},
        {"<ref>Gen 1:1</ref>", false, "Gen 1:1"},
        {"<ref>Gen 1:1</ref>", true, "Gen 1:1~"},
        // Switches, not counters.
        {"<b>one <b>two</b> three</b>", false, "one *|two*| three"},
        {"x &amp; y", false, "x & y"},
        {"&lt;b&gt;not bold&lt;/b&gt;", false, "<b>not bold</b>"},
        {"(see <i>below</i>) done", true, "(see ~|below/~|)~| done"},
        {"(see <i>below</i>) done", false, "(see |below/|) done"},
        {"firm <b>(cf. Mt 5:3)</b> end", true, "firm |(cf. Mt 5:3)*~| end"},
        {"one<br/>_two", false, "one\ntwo"},
        // A stray "<" that starts no tag is text.
        {"a < b <3", false, "a < b <3"},
        {"", false, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(richRunsOf(lexiconRichTextRuns(c.text, kRichRunsBase, c.muteCitations)), c.runs) << c.text.toStdString();
    }
    // Without a size the dimmed runs are 14 - 1.
    const QList<LexiconStyledRun> unsized = lexiconRichTextRuns("(aside)", LexiconTextStyle{Color::rgb(0)}, true);
    ASSERT_EQ(unsized.size(), 1);
    EXPECT_EQ(unsized.first().style.size, 13);
}

TEST(LexiconRichTextRuns, OutsideMarkupBecomesTextRunsOnly)
{
    for (const QString &markup : {QStringLiteral("<img src=\"file:///etc/hostname\">"), QStringLiteral("<a href=\"x\">y</a>"),
             QStringLiteral("<span style=\"color:red\">z</span><script>w</script>")}) {
        for (const bool mute : {false, true}) {
            for (const LexiconStyledRun &run : lexiconRichTextRuns(markup, kRichRunsBase, mute)) {
                EXPECT_FALSE(run.text.contains(QLatin1Char('<'))) << run.text.toStdString();
                // The attribute value must vanish together with its tag, not turn up as text.
                EXPECT_FALSE(run.text.contains(QLatin1String("etc/hostname")));
                EXPECT_EQ(run.style.weight, 400);
            }
        }
    }
    EXPECT_EQ(richRunsOf(lexiconRichTextRuns("<a href=\"x\">y</a>", kRichRunsBase, false)), "y");
    // A tag with no text around it leaves no run at all, rather than one empty run.
    EXPECT_TRUE(lexiconRichTextRuns("<img src=\"file:///etc/hostname\">", kRichRunsBase, false).isEmpty());
}
