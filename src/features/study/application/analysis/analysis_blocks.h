#pragma once

#include "features/study/application/analysis/interpretive_weight.h"
#include "features/study/application/analysis/multi_reference_weight.h"
#include "features/study/application/analysis/reference_weight.h"
#include "features/study/application/analysis/stored_analysis.h"
#include "services/study/note_document.h"
#include "utils/task.h"

#include <QList>
#include <QString>

class BibleStudyStore;

// A saved analysis as a study note holds it: a short run of plain text blocks a reader can
// read anywhere, then one analysis embed. Saving appends the run to the passage's note
// without writing the same analysis twice.

// "Interpretive weight — <ref>", the primary reading, the explanation, one text per sense,
// then the embed labelled "Interpretive analysis · <ref>".
QList<NoteBlock> interpretiveAnalysisBlocks(
    const AnalysisPassageInput &input, const InterpretiveWeight &weight, const QString &translationId);
// "Reference weight — <source> ⋯ <target>", the summary, one text per dimension, then the
// embed labelled with both references abbreviated.
QList<NoteBlock> referenceAnalysisBlocks(
    const ReferenceWeight &weight, const AnalysisPassageInput &source, const AnalysisPassageInput &target, const QString &translationId);
// "Multi-reference synthesis — <source>", the aggregate summary, one text per reference
// result, then the embed labelled "Synthesis · <source> + <n> reference(s)".
QList<NoteBlock> synthesisAnalysisBlocks(const QString &mode, const QList<AnalysisPassageInput> &references,
    const MultiReferenceWeight &weight, const AnalysisPassageInput &source, const QString &translationId);

// The snapshot of an analysis embed: white space collapsed, clipped to 240.
QString storedAnalysisSummary(const QString &text);

// What repeat detection compares: an embed's source name and label behind U+0000 (no text
// block can look like it), a text block's text.
QString analysisBlockSignature(const NoteBlock &block);
// The new blocks that the note still lacks: none when the whole run is there already; all
// of them when its texts are not there as one run (a changed analysis comes after the old
// one); else only the embeds no embed of the note has.
QList<NoteBlock> analysisBlocksToAppend(const QList<NoteBlock> &existing, const QList<NoteBlock> &blocks);
// Appends what analysisBlocksToAppend leaves to the passage's most recently updated note,
// keeping its title (`title` names a new note); false, writing nothing, when nothing is
// left to append. Store errors reach the caller.
Task<bool> appendAnalysisBlocks(BibleStudyStore &store, QList<NoteBlock> blocks, QString passageId, QString title);
// Whether one of the study's links joins the two passages, in either direction.
bool analysisReferenceAlreadyLinked(const BibleStudyStore &store, const QString &a, const QString &b);
