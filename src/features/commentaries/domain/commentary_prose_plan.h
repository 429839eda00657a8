#pragma once

#include <QList>
#include <QSet>
#include <QString>

// One run of a commentary text as a card shows it: plain prose, a glossary term drawn
// with a dotted underline that opens its gloss, an editorial note set apart as a block
// of its own, or a line break around such a block.
struct CommentaryProseRun
{
    enum class Kind { plain, gloss, note, lineBreak };

    Kind kind = Kind::plain;
    QString text; // a gloss run's text is its term; a line break's is "\n"

    bool operator==(const CommentaryProseRun &) const = default;
};

// The runs of one stretch of prose: each hit of findGlosses whose term `marked` does not
// hold yet becomes a gloss run and its term joins `marked`, so a term is underlined once
// across all the prose of a card, in order. Without hits, the whole text as one run.
QList<CommentaryProseRun> commentaryGlossRuns(const QString &text, QSet<QString> &marked);

// A commentary text as runs: its references put in modern form, the text trimmed and cut
// at its editorial notes; each prose piece through commentaryGlossRuns, each note as a
// note run with a line break before it (unless it comes first) and after it (unless it
// comes last). A blank text gives one empty plain run.
QList<CommentaryProseRun> commentaryProsePlan(const QString &text, QSet<QString> &marked);
