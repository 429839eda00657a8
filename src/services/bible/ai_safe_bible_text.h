#pragma once

#include <QString>

// The one place where a feature gets verse text for an AI request. Only some texts may
// be sent; for any other reader translation the text comes from the translation that
// may be sent for it, and the note tells the AI which one that is.
class AiSafeBibleText
{
public:
    // The abbreviation of the translation sent for the reader's translation.
    static QString labelFor(const QString &translationId);
    // Empty when the reader's own translation is sent; otherwise "The reader is in ESV,
    // which we may not send; quoted here from BSB.".
    static QString provenanceNote(const QString &translationId);
};
