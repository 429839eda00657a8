/*
 * Checks how splitEditorialNotes cuts commentary text into prose and editorial notes. A balanced
 * pair of brackets with at least 120 UTF-16 units inside and no bracket among them is a note;
 * anything else stays prose. Prose segments are trimmed, notes are kept as they stand.
 */
#include "features/commentaries/domain/editorial_notes.h"

#include <gtest/gtest.h>

namespace {

// The length counts what is between the brackets, so the string is two units longer.
QString editorialNote(qsizetype inside)
{
    return QLatin1Char('[') + QString(inside, QLatin1Char('n')) + QLatin1Char(']');
}

} // namespace

TEST(EditorialNotesTest, SplitsLongBracketedNotes)
{
    struct Case
    {
        const char *name;
        QString text;
        QList<ProseSegment> expected;
    };
    const QString note120 = editorialNote(120);
    // The outer pair has 6 + 132 + 6 = 144 units inside, enough by length alone. It is turned down
    // for the brackets it holds, which this case can show only because it is that long.
    const QString nested = QStringLiteral("[outer ") + editorialNote(130) + QStringLiteral(" outer]");
    // Blank and empty text both give one empty prose segment, so a caller can count on a first
    // segment.
    const QList<Case> cases{
        {"119 inside stays prose", QStringLiteral("a ") + editorialNote(119) + QStringLiteral(" b"),
            {{QStringLiteral("a ") + editorialNote(119) + QStringLiteral(" b"), false}}},
        {"120 inside is a note", QStringLiteral("  before  ") + note120 + QStringLiteral("  after "),
            {{QStringLiteral("before"), false}, {note120, true}, {QStringLiteral("after"), false}}},
        {"note alone", note120, {{note120, true}}},
        {"a note keeps its blanks", QStringLiteral("[ ") + QString(119, QLatin1Char('n')) + QStringLiteral(" ]"),
            {{QStringLiteral("[ ") + QString(119, QLatin1Char('n')) + QStringLiteral(" ]"), true}}},
        {"two notes", note120 + QStringLiteral(" mid ") + note120, {{note120, true}, {QStringLiteral("mid"), false}, {note120, true}}},
        // The inner pair is balanced and long enough, so it is the note; the outer one,
        // holding brackets, never is.
        {"nested pair", nested, {{QStringLiteral("[outer"), false}, {editorialNote(130), true}, {QStringLiteral("outer]"), false}}},
        {"unbalanced", QStringLiteral("[") + QString(200, QLatin1Char('n')),
            {{QStringLiteral("[") + QString(200, QLatin1Char('n')), false}}},
        {"blank", QStringLiteral(" \n\t "), {{QString(), false}}},
        {"empty", QString(), {{QString(), false}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(splitEditorialNotes(c.text), c.expected) << c.name;
    }
}

TEST(EditorialNotesTest, CountsUtf16Units)
{
    // A surrogate pair (two units) inside and before the note: 118 letters and one pair
    // make 120 units.
    const QString pair = QString::fromUcs4(U"\U0001D4D0");
    ASSERT_EQ(pair.size(), 2);
    // 2 + 118 = 120 units, but only 119 characters if the pair counted as one. A count by code
    // points would leave this as prose.
    const QString note = QLatin1Char('[') + pair + QString(118, QLatin1Char('n')) + QLatin1Char(']');
    const QList<ProseSegment> segments = splitEditorialNotes(pair + QStringLiteral(" x ") + note);
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments[0], (ProseSegment{pair + QStringLiteral(" x"), false}));
    EXPECT_EQ(segments[1], (ProseSegment{note, true}));
    // One letter less makes 2 + 117 = 119 units, just under the limit, so the whole text is a
    // single prose segment.
    const QString shorter = QLatin1Char('[') + pair + QString(117, QLatin1Char('n')) + QLatin1Char(']');
    EXPECT_EQ(splitEditorialNotes(shorter).size(), 1);
    EXPECT_FALSE(splitEditorialNotes(shorter).first().isNote);
}
