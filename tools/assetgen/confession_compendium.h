#pragma once

#include "confession_documents.h"

#include <QList>
#include <QString>
#include <QStringList>

// The reformed standards compendium's YAML documents. A document is a list of "chapters",
// each with a "name" and, where the document numbers them, a "number"; a chapter holds
// numbered "articles" (a confession's sections) or one "text" of its own (an article of
// the Thirty-nine Articles, a part of a directory). Proof texts are OSIS references under
// "verses": a plain list for the whole section, or groups keyed by letter whose marks
// ("[a]") stand in the text. A catechism is a list of "questions" with "number",
// "question", "answer" and lettered "verses". Texts keep their wording: the proof marks are
// taken out, the lines of a paragraph joined, and where the document says it is markdown,
// the emphasis marks dropped and "#" headings kept as heading lines.
namespace ConfessionCompendium {

// Reads a document of chapters into the conversion. Stops the run, naming the file and the
// line, when the YAML does not parse, a chapter of a numbered document or an article has no
// number, a section has no text, or a proof mark or letter names no reference.
void read(const ConfessionDocumentSpec &spec, const ConfessionInputFile &file, const ConfessionVerseCounts &verseCounts,
    ConfessionConversion &conversion);

// Gives the conversion's questions ("<prefix>-<number>") the proof texts of the catechism's
// questions of the same numbers. A question that the document lacks, or one whose section
// already has proofs, stops the run; a question worded otherwise is noted.
void joinQuestionProofs(const ConfessionDocumentSpec &spec, const ConfessionInputFile &file, const ConfessionVerseCounts &verseCounts,
    ConfessionConversion &conversion);

// The text, with its proof marks ("[a]", one letter) taken out where the section has
// lettered proofs (elsewhere a bracket is the text's own, "[is]"), and its paragraphs as the
// document format holds them: each paragraph's lines joined by single spaces, paragraphs apart by a blank line;
// with `markdown`, emphasis marks dropped and each "#" heading a line of its own, the
// paragraphs then one line each with `roles` giving "h" for a heading and "t" for the rest
// (left empty when there is no heading). `marks` gets each proof letter marked, in order.
QString plainText(const QString &text, bool markdown, bool lettered, QString &roles, QStringList &marks);

} // namespace ConfessionCompendium
