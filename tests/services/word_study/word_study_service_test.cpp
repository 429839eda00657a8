#include "services/word_study/word_study_service.h"

#include <gtest/gtest.h>

TEST(WordStudyServiceTest, DisplayTextKeepsOnlyTheWordsReadersSee)
{
    const struct
    {
        const char *usfm;
        const char *display;
    } cases[] = {
        {"In the beginning", "In the beginning"},
        {R"(\w In|strong="H7225"\w* the \w beginning|strong="H7225"\w*)", "In the beginning"},
        {R"(\+w God|strong="G2316"\+w* so loved)", "God so loved"},
        {R"(the world\f + \fr 3:16 \ft or, only\f*, that)", "the world , that"},
        {R"(he \add was\add* there)", "he was there"},
        {R"(\wj Verily\wj*  I   say*)", "Verily I say"},
        // A superscription is split off first.
        {"[A Psalm of David.] The LORD is my shepherd", "The LORD is my shepherd"},
        // A marked word without attributes is not a tagged word: only its markers go.
        {R"(\w grace\w*)", "grace"},
        {"   ", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WordStudyService::cleanDisplayText(QString::fromUtf8(c.usfm)), QString::fromUtf8(c.display)) << c.usfm;
    }
    EXPECT_EQ(WordStudyService::cleanUsfmVerseText("[Title] text"), "text");
}
