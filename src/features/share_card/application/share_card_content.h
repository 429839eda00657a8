#pragma once

#include <QString>

#include <optional>

// The word a word card studies, with its lexicon entry. Strings come trimmed.
struct ShareCardLexeme
{
    QString lemma;
    // A letter G or H and digits.
    QString strongs;
    // Display name of the lexicon source.
    QString source;
    QString transliteration;
    QString sense;
    // The word as it reads in the verse.
    QString word;

    // "G3056 · Strong's", either part alone when the other is empty.
    QString sourceLine() const;
    // Hebrew entries set the lemma right to left.
    bool isHebrew() const;
    // The sense, or the word when there is no sense.
    QString gloss() const;

    bool operator==(const ShareCardLexeme &) const = default;
};

// What a card shows: a verse, a short range or a studied word. Built by the caller and
// read by the composer and every card style.
struct ShareCardContent
{
    QString text;
    QString reference;
    // The translation's abbreviation; empty on word cards.
    QString translation;
    // Caption above the text; "Word study" on a word card without a lexicon entry.
    QString eyebrow;
    std::optional<ShareCardLexeme> lexeme;
    QString link;

    // The trimmed text's length in UTF-16 units: what the cards size their type by.
    int length() const;
    QString referenceLine() const;
    // The content as words: the quoted text and its reference, or the word card's two
    // lines. Never carries the link.
    QString plainText() const;
    // The plain text with the link on a new line when asked for and there is one.
    QString shareText(bool includeLink) const;

    bool operator==(const ShareCardContent &) const = default;
};
