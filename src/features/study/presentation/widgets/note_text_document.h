#pragma once

#include "services/study/note_document.h"
#include "utils/json.h"

#include <QString>
#include <QTextFormat>

#include <memory>

class QTextCharFormat;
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
// payload. Stored text is only ever inserted as text, never parsed as markup. How headings,
// quotes and links look is the editor's (note_editor_styles.h), not the document's.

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

// Editing through a QTextCursor, in the delta's terms. A null value removes the attribute.
// The selection style: the inline attributes of the cursor's character format (the
// character before its position, also over a selection; Qt merges no formats of a
// selection) with the line attributes of its block.
Json noteSelectionStyle(const QTextCursor &cursor);
// "header", "list" and "blockquote" are line attributes; every other key is inline.
bool isNoteLineAttribute(const std::string &key);
// Sets or removes an inline attribute on the selected text; embeds keep their format.
void applyNoteInlineAttribute(QTextCursor &cursor, const std::string &key, const Json &value);
// The format with the inline attribute set or removed (for the text typed next at a caret).
QTextCharFormat noteCharFormatWith(QTextCharFormat format, const std::string &key, const Json &value);
// Sets or removes a line attribute on every block the cursor touches, as the document of
// stored content would hold it ("list" "bullet" and "ordered" as lists, "checked" and
// "unchecked" as check items of a list).
void applyNoteLineAttribute(QTextCursor &cursor, const std::string &key, const Json &value);
