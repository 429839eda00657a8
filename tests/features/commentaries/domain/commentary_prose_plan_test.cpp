/*
 * Checks the complete path from a card's raw text to the runs it is drawn from.
 * commentaryProsePlan modernises the references, splits off long bracketed notes and marks
 * glossary terms in the prose between them, with line breaks around a note. The caller's set of
 * marked terms spans the pieces of the text, so a term glossed before a note stays plain after it.
 */
#include "features/commentaries/domain/commentary_prose_plan.h"

#include <gtest/gtest.h>

namespace {

using PlanKind = CommentaryProseRun::Kind;

CommentaryProseRun planRun(PlanKind kind, const QString &text)
{
    return {kind, text};
}

} // namespace

TEST(CommentaryProsePlanTest, RunsOfACard)
{
    // Inside the brackets there are 4 + 125 + 17 = 146 characters, and 143 once "iii. 15" has
    // become "3:15". Both are above the 120 a note needs, so the shorter reference does not turn
    // the note into prose.
    const QString note = QStringLiteral("[Ed. ") + QString(125, QLatin1Char('n')) + QStringLiteral(" see Gen. iii. 15]");
    const QString modernNote = QStringLiteral("[Ed. ") + QString(125, QLatin1Char('n')) + QStringLiteral(" see Gen. 3:15]");
    const QString br = QStringLiteral("\n");
    struct Case
    {
        const char *name;
        QString text;
        QList<CommentaryProseRun> runs;
    };
    // In the first case "LXX" is glossed before the note and plain after it, where "viz." gets the
    // mark. Blank text still gives one plain run with empty text, not an empty list.
    const QList<Case> cases{
        {"prose, note, prose", QStringLiteral("  The LXX reads. ") + note + QStringLiteral(" So viz. the LXX. "),
            {planRun(PlanKind::plain, QStringLiteral("The ")), planRun(PlanKind::gloss, QStringLiteral("LXX")),
                planRun(PlanKind::plain, QStringLiteral(" reads.")), planRun(PlanKind::lineBreak, br), planRun(PlanKind::note, modernNote),
                planRun(PlanKind::lineBreak, br), planRun(PlanKind::plain, QStringLiteral("So ")),
                planRun(PlanKind::gloss, QStringLiteral("viz.")), planRun(PlanKind::plain, QStringLiteral(" the LXX."))}},
        {"a single long note", note, {planRun(PlanKind::note, modernNote)}},
        {"references first, then the notes", QStringLiteral("Rom. v. 12; vi. 3"),
            {planRun(PlanKind::plain, QStringLiteral("Rom. 5:12; 6:3"))}},
        {"markup stays text", QStringLiteral("<img src='file:///etc/hostname'> viz. <a href='x'>"),
            {planRun(PlanKind::plain, QStringLiteral("<img src='file:///etc/hostname'> ")),
                planRun(PlanKind::gloss, QStringLiteral("viz.")), planRun(PlanKind::plain, QStringLiteral(" <a href='x'>"))}},
        {"blank", QStringLiteral(" \n "), {planRun(PlanKind::plain, QString())}},
    };
    for (const Case &c : cases) {
        QSet<QString> marked;
        EXPECT_EQ(commentaryProsePlan(c.text, marked), c.runs) << c.name;
    }
}
