#pragma once

#include "services/study/note_document.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// A journal note read as a calm page of lines: headings, paragraphs, bullets and
// embedded blocks, each text line a list of styled runs.

enum class NoteReaderLineKind { heading, paragraph, bullet };

// A run of text with one style; the text exactly as stored. A flag is true only when the
// run's attribute of that name is the JSON value true.
struct NoteReaderSpan
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const NoteReaderSpan &) const = default;
};

// One reader line. An embedded block is a paragraph with no spans carrying the block.
struct NoteReaderItem
{
    NoteReaderLineKind kind = NoteReaderLineKind::paragraph;
    QList<NoteReaderSpan> spans;
    std::optional<NoteBlock> block;

    bool operator==(const NoteReaderItem &) const = default;
};

// The lines of stored note content; none for absent or blank content. Content that is no
// note document reads as one plain text block.
QList<NoteReaderItem> buildNoteReaderItems(const std::optional<QString> &content);

// The lines of one text block's delta operations. A line's block attributes sit on the
// operation that carries its closing line break; a bullet for the "list" attribute
// "bullet" or "ordered", else a heading when every run is bold or blank and the line has
// at most 80 characters; blank lines give nothing.
QList<NoteReaderItem> _fromOps(const Json &ops);
