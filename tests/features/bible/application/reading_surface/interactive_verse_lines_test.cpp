/*
 * Checks how a verse's line starts and indents are picked from the book, the inline number, the
 * poetry preference and the line data. The inputs hand over most of the data as callbacks, so a
 * test can also count whether the line data was requested at all. A table covers the combinations,
 * and a last case covers a verse that is poetry by its paragraph data.
 */
#include "features/bible/application/reading_surface/interactive_verse_lines.h"

#include <gtest/gtest.h>

namespace {

// The reader's own line rules, the way the verse builder wires them: the poetry-lines
// preference and whether the chapter's line data is complete decide the answer.
InteractiveVerseLineInputs inputsFor(const QString &bookId, bool inlineNumber, bool poetryLinesOn, bool complete, int *asked)
{
    InteractiveVerseLineInputs inputs;
    inputs.bookId = bookId;
    inputs.inlineNumber = inlineNumber;
    inputs.fontSize = 20.0;
    // Two different answers matter here: nothing at all means the data is incomplete, while an
    // empty map means poetry lines are off. The counter is reached through a copied pointer, so
    // the caller's variable must outlive the inputs.
    inputs.completeLineStarts = [=]() -> std::optional<QMap<int, int>> {
        ++*asked;
        if (poetryLinesOn && !complete) {
            return std::nullopt;
        }
        return poetryLinesOn ? QMap<int, int>{{0, 0}, {6, 1}} : QMap<int, int>();
    };
    inputs.isPoetry = [] { return false; };
    inputs.poeticLineStarts = [] { return QMap<int, int>(); };
    // Calls the real flow rule rather than a stub, with the indent for the same font size of 20 as
    // above.
    inputs.flowLines = [bookId, poetryLinesOn](const QMap<int, int> &starts) {
        FlowLinesContext context{poetryLinesOn, true, 1, true, bookId, verseLineIndent(20.0)};
        return verseFlowLines(starts, context);
    };
    return inputs;
}

TEST(InteractiveVerseLinesTest, TheLayoutIsChosenFromTheLineDataThePreferenceAndTheInlineNumber)
{
    const double unit = verseLineIndent(20.0);
    struct Case
    {
        const char *name;
        const char *book;
        bool inlineNumber;
        bool poetryLinesOn;
        bool complete;
        VerseLineStarts lines;
        // The expected number of requests. A 0 proves that the inline number settles the layout
        // before the line data is touched.
        int asked;
    };
    // Incomplete data splits by book: a psalm still gets one unit of indent, while John falls back
    // to prose.
    const Case cases[] = {
        {"incomplete data in a psalm: poetry indents, no line starts", "psalms", false, true, false, VerseLineStarts{{}, unit, unit, 0.0},
            1},
        {"poetry lines off: prose", "psalms", false, false, true, VerseLineStarts{}, 1},
        {"an inline number: prose, the line data not asked", "psalms", true, true, false, VerseLineStarts{}, 0},
        {"incomplete data outside the poetic books: prose", "john", false, true, false, VerseLineStarts{}, 1},
        {"complete data: its line starts, never its gutter", "psalms", false, true, true,
            VerseLineStarts{{{0, 0}, {6, 1}}, unit, unit, 0.0}, 1},
    };
    for (const Case &c : cases) {
        int asked = 0;
        const VerseLineStarts lines
            = interactiveVerseLines(inputsFor(QString::fromLatin1(c.book), c.inlineNumber, c.poetryLinesOn, c.complete, &asked));
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
    }

    // Poetry by the paragraph data, with its own poetic lines.
    int asked = 0;
    InteractiveVerseLineInputs inputs = inputsFor(QStringLiteral("isaiah"), false, true, false, &asked);
    // The data is incomplete again, but the paragraph marks the verse as poetry, so its own start
    // at 4 is used in place of the missing ones.
    inputs.isPoetry = [] { return true; };
    inputs.poeticLineStarts = [] { return QMap<int, int>{{4, 1}}; };
    EXPECT_EQ(interactiveVerseLines(inputs).lineStarts, (std::map<int, int>{{4, 1}}));
}

} // namespace
