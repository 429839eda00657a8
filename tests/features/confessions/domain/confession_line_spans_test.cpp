// The runs of a lined section body: speakers, paragraph marks, the half-line gaps and the
// search marks, and when a section is not lined at all.

#include "features/confessions/domain/confession_line_spans.h"

#include <gtest/gtest.h>

namespace {

using Kind = ConfessionLineSpanKind;
using Role = ConfessionLineRole;

// Wraps the text as a section of a single line, so no lineBreak or gap span can appear and a case
// shows nothing but the split within its line. Without a query no span is marked.
QList<ConfessionLineSpan> spansOfOneLine(Role role, const QString &text, const QString &query = {})
{
    return confessionLineSpans({ConfessionLine{role, text}}, query);
}

// Each character of lineRoles goes with one line of text. When the counts differ, lines() gives an
// empty list instead of pairing part of the section, and callers take that as not lined.
TEST(ConfessionLineSpans, SectionsWhoseRolesDoNotFitTheirLinesArePlain)
{
    ConfessionSection section;
    section.text = QStringLiteral("one\ntwo\nthree");
    // Two roles against three lines: a role string that is too short rejects the whole section,
    // not just its third line.
    section.lineRoles = QStringLiteral("rt");
    EXPECT_TRUE(section.lines(false).isEmpty());
    section.lineRoles.clear();
    EXPECT_TRUE(section.lines(false).isEmpty());
    // Three letters for three lines fit, so the section is lined. The letter x comes back as the
    // said role.
    section.lineRoles = QStringLiteral("rtx");
    const QList<ConfessionLine> lines = section.lines(false);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(2).role, Role::said);
}

TEST(ConfessionLineSpans, SpeakersAndParagraphMarks)
{
    struct Case
    {
        Role role;
        QString text;
        QList<ConfessionLineSpan> expected;
    };
    // A speaker is split off only in a said line that begins with the capitalized name, its period
    // and a blank; the speaker span then turns rubric while the rest stays said. The paragraph
    // mark is the mirror case: it needs a rubric line and a blank after the mark. Both keep that
    // blank in their own span, so joining the spans gives back the line.
    const QList<Case> cases{
        {Role::said, "Answer. yes", {{"Answer. ", Role::rubric, Kind::speaker}, {"yes", Role::said, Kind::text}}},
        {Role::said, "The People. Amen.", {{"The People. ", Role::rubric, Kind::speaker}, {"Amen.", Role::said, Kind::text}}},
        {Role::said, "answer. yes", {{"answer. yes", Role::said, Kind::text}}},
        {Role::said, "Say The Answer. now", {{"Say The Answer. now", Role::said, Kind::text}}},
        {Role::said, "Answer yes", {{"Answer yes", Role::said, Kind::text}}},
        {Role::rubric, "Answer. yes", {{"Answer. yes", Role::rubric, Kind::text}}},
        {Role::rubric, "¶ Then", {{"¶ ", Role::rubric, Kind::paragraphMark}, {"Then", Role::rubric, Kind::text}}},
        {Role::rubric, "¶Then", {{"¶Then", Role::rubric, Kind::text}}},
        {Role::said, "¶ Then", {{"¶ Then", Role::said, Kind::text}}},
        {Role::heading, "Priest. x", {{"Priest. x", Role::heading, Kind::text}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(spansOfOneLine(c.role, c.text), c.expected) << c.text.toStdString();
}

TEST(ConfessionLineSpans, LinesArePartedByABreakAndAHalfLineGap)
{
    // Three lines of different roles give two separators, each a lineBreak followed by a gap. Both
    // separators carry the said role, even beside the rubric and the note, so they don't follow
    // the role of a neighbouring line.
    const QList<ConfessionLineSpan> spans
        = confessionLineSpans({{Role::rubric, "Let us pray."}, {Role::said, "Almighty God"}, {Role::note, "n"}}, {});
    const QList<ConfessionLineSpan> expected{
        {"Let us pray.", Role::rubric, Kind::text},
        {"\n", Role::said, Kind::lineBreak},
        {"\n", Role::said, Kind::gap},
        {"Almighty God", Role::said, Kind::text},
        {"\n", Role::said, Kind::lineBreak},
        {"\n", Role::said, Kind::gap},
        {"n", Role::note, Kind::text},
    };
    EXPECT_EQ(spans, expected);
}

TEST(ConfessionLineSpans, TheQueryMarksTheRestOfALineInItsRoleStyle)
{
    // The speaker is split off first and the query is looked up in the rest, ignoring case: "Grace
    // and grace" becomes a marked, a plain and a marked span, each still said.
    EXPECT_EQ(spansOfOneLine(Role::said, "Answer. Grace and grace", "grace"),
        (QList<ConfessionLineSpan>{{"Answer. ", Role::rubric, Kind::speaker}, {"Grace", Role::said, Kind::text, true},
            {" and ", Role::said, Kind::text}, {"grace", Role::said, Kind::text, true}}));
    // The speaker itself is never marked.
    EXPECT_EQ(spansOfOneLine(Role::said, "Answer. no", "answer"),
        (QList<ConfessionLineSpan>{{"Answer. ", Role::rubric, Kind::speaker}, {"no", Role::said, Kind::text}}));
    // The paragraph mark keeps its own unmarked span, and the match begins right after it.
    EXPECT_EQ(spansOfOneLine(Role::rubric, "¶ Then shall", "then"),
        (QList<ConfessionLineSpan>{
            {"¶ ", Role::rubric, Kind::paragraphMark}, {"Then", Role::rubric, Kind::text, true}, {" shall", Role::rubric, Kind::text}}));
}

} // namespace
