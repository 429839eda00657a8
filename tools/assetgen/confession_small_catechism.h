#pragma once

#include "confession_documents.h"

// Luther's Small Catechism as the Your Word Is Truth atlas keeps it in TOML: [[part]] tables
// (the chief parts, with "id" and "title"), each with [[part.item]] tables: "name", the
// commandment, article or petition as "text" where there is one, the "explanation" and its
// "explanation_heading" (Luther's "What does this mean?" unless the item gives its own
// question), "where_written" for the answer to "Where is this written?", and "verses" in
// book codes ("EXO.20.5-6"). A part is a chapter and an item a section: titled by its
// text, or by its question where it has none, the question and answers following as lines.
namespace ConfessionSmallCatechism {

// Stops the run, naming the file and the line, when the TOML does not parse, a part has no
// items or an item lacks its name or explanation.
void read(const ConfessionDocumentSpec &spec, const ConfessionInputFile &file, const ConfessionVerseCounts &verseCounts,
    ConfessionConversion &conversion);

} // namespace ConfessionSmallCatechism
