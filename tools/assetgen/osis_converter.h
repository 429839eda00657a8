#pragma once

#include "generated_bible.h"

#include <QString>
#include <QStringList>

#include <optional>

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
    // A book or chapter introduction (verse 0): its text is not Scripture, but the
    // paragraph or poetic line it opens begins with the next verse.
    void absorbIntroduction(const QString &osis);

private:
    ParagraphMarks m_paragraphs;
    bool m_inLine = false;
    bool m_paragraphPending = false;
    std::optional<int> m_lineLevelPending;
};
