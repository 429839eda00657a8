#pragma once

#include "models/bible_models.h"
#include "models/letters/letter_scripture_ref.h"

#include <QList>
#include <QString>

#include <optional>

// The words a letter's passage reads as: the book name, a space and the start chapter,
// with ":" and the start verse when there is one; a second verse of the same chapter after
// "–" (no spaces), an end in another chapter after " – " with the book named again. A
// reference without an end verse, or ending on its start verse, reads as its head alone.
QString formatScriptureRef(const LetterScriptureRef &ref);

// Who a reference is when lists of them are merged: book id, start chapter, start verse,
// end chapter and end verse joined by "|", an absent value empty. So an absent end and an
// end equal to the start are two references.
QString letterScriptureRefIdentity(const LetterScriptureRef &ref);

// The references without repeats by that identity, each first one kept in its place.
QList<LetterScriptureRef> _dedupeRefs(const QList<LetterScriptureRef> &refs);

// The key a reference chip keeps across rebuilds, so a chip already shown is not faded in
// again: "ref-", then book id, start chapter, start verse, end chapter and end verse joined
// by "-", an absent value written "null".
QString letterScriptureChipKey(const LetterScriptureRef &ref);
// The same for a topic chip: "topic-" and the topic id.
QString letterTopicChipKey(const QString &topicId);

// What a picked study passage links: its book id (the passage id before the first "_"),
// its chapter as start and end, its first verse and its last (the first for one verse).
struct LetterLinkTarget
{
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0;
    // Whether the passage names a last verse other than its first.
    bool ranged = false;
};
LetterLinkTarget letterLinkTarget(const BiblePassage &passage);

// A book id as the link confirmation names it: every "-"-separated part with its first
// character upper-cased, joined by spaces ("song-of-solomon" → "Song Of Solomon").
QString _bookName(const QString &bookId);
// "John 3:16", or "John 3:16–18" for a range.
QString letterLinkPassageLabel(const LetterLinkTarget &target);
// The confirmation after a link: "Linked <anchor> → <passage>", or "Already linked to
// <passage>" when an overlapping link kept the new one out.
QString letterLinkSnackText(bool stored, const QString &anchorLabel, const QString &passageLabel);
