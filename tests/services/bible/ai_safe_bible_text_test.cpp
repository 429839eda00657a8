#include "services/bible/ai_safe_bible_text.h"

#include <gtest/gtest.h>

TEST(AiSafeBibleText, LabelsAndProvenanceNotes)
{
    const struct {
        const char *reader;
        const char *label;
        const char *note;
    } cases[] = {
        {"esv", "BSB", "The reader is in ESV, which we may not send; quoted here from BSB."},
        {"kjv", "KJV", ""},
        {"KJV", "KJV", ""},
        {"bsb", "BSB", ""},
        {"nasb", "BSB", "The reader is in NASB, which we may not send; quoted here from BSB."},
        {"geneva", "KJV", "The reader is in GNV, which we may not send; quoted here from KJV."},
        {"vulgate", "BSB", "The reader is in VULC, which we may not send; quoted here from BSB."},
        {"xyz", "KJV", "The reader is in XYZ, which we may not send; quoted here from KJV."},
    };
    for (const auto &c : cases) {
        const QString reader = QString::fromUtf8(c.reader);
        EXPECT_EQ(AiSafeBibleText::labelFor(reader), QString::fromUtf8(c.label)) << c.reader;
        EXPECT_EQ(AiSafeBibleText::provenanceNote(reader), QString::fromUtf8(c.note)) << c.reader;
    }
}
