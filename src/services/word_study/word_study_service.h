#pragma once

#include <QString>

#include <optional>

// Word-study operations on USFM verse text. Only the text helpers every Bible view needs
// live here so far.
class WordStudyService
{
public:
    struct SuperscriptionSplit
    {
        QString text;
        std::optional<QString> superscription;
    };

    // Splits a leading bracketed superscription off a verse text: when the text, with
    // leading white space removed, begins with "[" and holds a "]" later on, the
    // superscription is the trimmed text between them and the text is what follows the
    // "]" with leading white space removed, provided both are non-empty. Otherwise the
    // text comes back unchanged with no superscription.
    static SuperscriptionSplit splitSuperscription(const QString &text);

    // The plain text of a USFM verse as readers see it: a leading superscription split
    // off, footnotes dropped, tagged words reduced to their surface, added-word and other
    // markers and asterisks removed, white space collapsed and trimmed.
    static QString cleanDisplayText(const QString &text);
    static QString cleanUsfmVerseText(const QString &text) { return cleanDisplayText(text); }
};
