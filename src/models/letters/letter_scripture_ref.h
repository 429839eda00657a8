#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// A passage a letter cites, from its collection document's "scripture_refs" (the snake-case
// keys of the backend): a chapter, or a range of verses or chapters.
struct LetterScriptureRef
{
    QString letterId;
    std::optional<QString> sectionId;
    QString bookId;
    int chapterStart = 0;
    std::optional<int> verseStart;
    std::optional<int> chapterEnd;
    std::optional<int> verseEnd;
    // The index, within the section, of the paragraph whose text cites it ("paragraph"),
    // when the source says.
    std::optional<int> paragraph;

    // "letter_id", "book_id" and "chapter_start" are required; "ref_type" and "source"
    // are checked to be texts and not kept; a negative "paragraph" is none. Throws
    // JsonDecodeError.
    static LetterScriptureRef fromJson(const Json &json);
    // A reference as a letter object lists it: the letter's own id stands for whatever
    // "letter_id" it carries.
    static LetterScriptureRef fromJson(const Json &json, const QString &letterId);

    // Whether the reference covers the verse, by the rule of `scriptureRangeCovers`.
    bool covers(const QString &bookId, int chapter, int verse) const;

    bool operator==(const LetterScriptureRef &) const = default;
};
