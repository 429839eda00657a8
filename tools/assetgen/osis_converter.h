#pragma once

#include "generated_bible.h"

#include <QString>
#include <QStringList>

// Turns the OSIS text of SWORD verse entries into display text and layout marks. One
// converter reads the verses of one book in order: paragraph and line-group markup is
// written as milestones that open in one verse and close in a later one.
class OsisConverter
{
public:
    enum class ParagraphMarks {
        // Paragraphs start where the text carries a "¶" (the printed KJV's marks).
        pilcrows,
        // Paragraphs start at paragraph elements and stanza breaks.
        elements,
    };

    explicit OsisConverter(ParagraphMarks paragraphs);

    struct Verse
    {
        GeneratedVerse verse;
        // The verse's footnotes, as text, and the references they are anchored to
        // ("14:26"), which tell where the module merged verses.
        QStringList footnotes;
        QStringList footnoteReferences;
    };
    Verse convert(const QString &osis, int number, bool psalmTitleAllowed);

private:
    ParagraphMarks m_paragraphs;
    bool m_inLine = false;
    bool m_paragraphPending = false;
};
