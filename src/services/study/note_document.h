#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

// The one content format of every stored note (study notes, verse and range notes,
// journal notes): a list of blocks, stored as compact JSON
// {"v":1,"blocks":[...]}. Content that is not such a document is legacy plain text and
// reads as one plain-text block holding it exactly as stored.

// Where an embed block comes from; the wire name is the value's name.
enum class NoteEmbedSource { bible, hymn, letter, commentary, lexicon, image, analysis };

QString noteEmbedSourceName(NoteEmbedSource source);
// `bible` for any name but the six others.
NoteEmbedSource noteEmbedSourceFromName(const QString &name);

// One block: a run of text (plain when `ops` is empty, else read through its delta
// operations) or an embed of something outside the note with its label and snapshot.
struct NoteBlock
{
    bool isEmbed = false;
    QString text;
    // Meaningless on a text block.
    NoteEmbedSource source = NoteEmbedSource::bible;
    // The embed's reference data, passed through untouched; an object.
    Json ref = Json::object();
    QString label;
    QString snapshot;
    // The text run's delta operations; an array, empty for a plain-text block.
    Json ops = Json::array();

    static NoteBlock plainText(const QString &text);
    static NoteBlock embed(NoteEmbedSource source, Json ref, const QString &label, const QString &snapshot);

    // Throws JsonDecodeError when a present field has the wrong JSON type; a missing or
    // null one takes its empty value, and any type but "embed" is a text block.
    static NoteBlock fromJson(const Json &json);
    Json toJson() const;

    bool operator==(const NoteBlock &) const = default;
};

struct NoteDocument
{
    // A decoded document always has at least one block; one built in memory may have none.
    QList<NoteBlock> blocks;

    // Never fails: whatever is not a version-1 document with at least one block object
    // becomes one plain-text block of the whole content, untrimmed.
    static NoteDocument decode(const QString &content);
    // Compact JSON, keys in the stored order.
    QString encode() const;
    // True when every block is a text block whose text is blank.
    bool isEmpty() const;

    bool operator==(const NoteDocument &) const = default;
};

// The plain text of stored content: each non-blank text block trimmed and each embed as
// its label (": " and the snapshot when there is one), joined by blank lines, trimmed.
QString plainTextProjection(const QString &content);
// The first non-blank line of the projection in which Bible embeds of translations that
// may not go to the AI service show their label only; over 60 UTF-16 units it is cut to
// 60 (never inside a surrogate pair) and "…" is added. "Note" when there is no such line.
QString noteTitleFromContent(const QString &content);
