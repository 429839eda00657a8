#pragma once

#include "features/study/application/note_document.h"
#include "utils/json.h"

#include <QString>
#include <QTextFormat>

#include <memory>

class QTextCursor;
class QTextDocument;

// The note editor's document is a QTextDocument; this is the one bridge between it and
// the stored delta operations. Each "\n" of the delta ends a block and carries that
// block's line attributes ("header" as the heading level, "list" as a list or a check
// marker, "blockquote" as the block-quote level); the inline attributes of a string
// insert become its character format ("bold", "italic", "underline", "strike", "color"
// and "background" as "#rrggbb", "link" as an anchor). Keys Qt cannot hold, and values of
// a shape these mappings do not take, ride along as JSON on the format and are exported
// unchanged. A note embed is one U+FFFC of the object type below whose format carries the
// payload. Stored text is only ever inserted as text, never parsed as markup.

inline constexpr int kNoteEmbedObjectType = QTextFormat::UserObject + 1;
inline constexpr int kNoteEmbedPayloadProperty = QTextFormat::UserProperty + 1;
inline constexpr int kNoteInlineExtrasProperty = QTextFormat::UserProperty + 2;
inline constexpr int kNoteLineExtrasProperty = QTextFormat::UserProperty + 3;

// Replaces the document's content with the operations (the last "\n" ends the last block).
void fillNoteTextDocument(QTextDocument &document, const Json &ops);
// The document as operations: neighbouring inserts whose exported attributes are equal
// are merged, every block ends with an "\n" carrying its line attributes, and objects of
// any other type are left out.
Json noteTextDocumentDelta(const QTextDocument &document);

// Stored content as a new editor document; blank content gives an empty one.
std::unique_ptr<QTextDocument> editorDocumentFromContent(const QString &content);
// The editor document as stored content; "" when it holds nothing but blank text.
QString contentFromEditorDocument(const QTextDocument &document);

// Inserts the embed at the cursor as its object character.
void insertNoteEmbed(QTextCursor &cursor, const NoteBlock &block);
// The payload of the note embed at `position`, none when no note embed stands there.
std::optional<QString> noteEmbedPayloadAt(const QTextDocument &document, int position);
