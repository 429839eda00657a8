#pragma once

#include "services/study/note_document.h"
#include "utils/json.h"

#include <QString>

// The note editor's delta: a list of insert operations, each an object with "insert" (a
// string, or an embed object of one key, the embed's type) and optional "attributes".
// A delta always ends with "\n"; an empty editor document is one "\n". Note embeds are
// inserts {"note_embed": payload}, the payload being the embed block's JSON without
// "type". These are the stored-content halves of the codec; the editor's document model
// reads and writes the operations.

inline constexpr const char *kNoteEmbedType = "note_embed";

// The compact JSON of the block's "source", "ref", "label" and "snapshot".
QString encodeNoteEmbed(const NoteBlock &block);
// Never fails: a payload that is not a JSON object reads as an empty object, so as a
// `bible` embed with empty ref, label and snapshot; a "ref" that is not an object and a
// "label" or "snapshot" that is not a string read as empty.
NoteBlock decodeNoteEmbed(const QString &payload);

// The operations stored content opens as: a note embed per embed block, the map
// operations of a text block's ops (anything else among them skipped), a plain-text
// block's text as one insert, and a final "\n" unless the last insert already ends so.
// Blank content gives the empty document's [{"insert":"\n"}].
Json noteDeltaFromContent(const QString &content);
// The stored content of an editor delta: each run of string inserts becomes one text
// block holding those operations unchanged, each note embed its embed block, and other
// embeds are dropped. "" when no embed and no text but blanks remain.
QString contentFromNoteDelta(const Json &ops);
