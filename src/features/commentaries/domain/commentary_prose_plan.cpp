/*
 * Cuts a commentary text into the ordered runs a card draws. commentaryProsePlan() separates
 * editorial notes from prose and sends each prose piece through commentaryGlossRuns(). The
 * caller's set of marked terms is passed along and grows on the way, so pieces must be handled in
 * reading order for the first occurrence to get the gloss.
 */
#include "features/commentaries/domain/commentary_prose_plan.h"

#include "features/commentaries/domain/commentary_glossary.h"
#include "features/commentaries/domain/editorial_notes.h"
#include "features/commentaries/domain/modernize_references.h"

QList<CommentaryProseRun> commentaryGlossRuns(const QString &text, QSet<QString> &marked)
{
    const QList<GlossHit> hits = findGlosses(text, marked);
    if (hits.isEmpty()) {
        return {{CommentaryProseRun::Kind::plain, text}};
    }
    QList<CommentaryProseRun> runs;
    qsizetype cursor = 0;
    for (const GlossHit &hit : hits) {
        if (marked.contains(hit.term)) {
            continue;
        }
        marked.insert(hit.term);
        // Avoids an empty plain run when a term opens the text or directly follows another. "See
        // LXX here" has its hit at 4 to 7 and gives "See ", "LXX" and " here".
        if (hit.start > cursor) {
            runs.append({CommentaryProseRun::Kind::plain, text.mid(cursor, hit.start - cursor)});
        }
        runs.append({CommentaryProseRun::Kind::gloss, text.mid(hit.start, hit.end - hit.start)});
        cursor = hit.end;
    }
    if (cursor < text.size()) {
        runs.append({CommentaryProseRun::Kind::plain, text.mid(cursor)});
    }
    return runs;
}

QList<CommentaryProseRun> commentaryProsePlan(const QString &text, QSet<QString> &marked)
{
    // References are rewritten before the gloss search, so hit positions refer to the rewritten
    // text.
    const QList<ProseSegment> segments = splitEditorialNotes(modernizeReferences(text).trimmed());
    QList<CommentaryProseRun> runs;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const ProseSegment &segment = segments.at(i);
        if (!segment.isNote) {
            runs.append(commentaryGlossRuns(segment.text, marked));
            continue;
        }
        if (i > 0) {
            runs.append({CommentaryProseRun::Kind::lineBreak, QStringLiteral("\n")});
        }
        runs.append({CommentaryProseRun::Kind::note, segment.text});
        if (i + 1 < segments.size()) {
            runs.append({CommentaryProseRun::Kind::lineBreak, QStringLiteral("\n")});
        }
    }
    return runs;
}
