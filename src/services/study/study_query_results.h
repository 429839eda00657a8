#pragma once

#include "models/bible_models.h"
#include "models/study_records.h"
#include "models/verse_note_appearance.h"

// What the study store's verse queries answer beside plain records.

// A link of a passage that holds the verse, with the stored passage at its other end.
struct LinkedPassage
{
    ReferenceLink link;
    BiblePassage passage;
    // True when the link goes out of the passage that holds the verse (its from end).
    bool outgoing = false;

    bool operator==(const LinkedPassage &) const = default;
};

// A verse note with the appearance that puts it on the verse asked for.
struct VerseNoteOnVerse
{
    VerseNote note;
    VerseNoteAppearance appearance;

    bool operator==(const VerseNoteOnVerse &) const = default;
};
