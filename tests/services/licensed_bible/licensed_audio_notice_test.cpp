/*
 * Checks that the notice and the agreement of a licensed recording are built from the same
 * paragraphs, joined by blank lines. The id works in either case, and the agreement wraps the use
 * guidelines in the paragraphs of the notice.
 */
#include "services/licensed_bible/licensed_audio_notice.h"

#include <gtest/gtest.h>

TEST(LicensedAudioNotice, TheLicensedRecordingCarriesItsPublishersNoticeAndAgreement)
{
    for (const char *id : {"esv", "ESV"}) {
        const auto notice = licensedAudioNoticeText(id);
        ASSERT_TRUE(notice) << id;
        const QStringList paragraphs = notice->split(QStringLiteral("\n\n"));
        ASSERT_EQ(paragraphs.size(), 3);
        EXPECT_TRUE(paragraphs[0].contains("Crossway"));
        EXPECT_TRUE(paragraphs[1].contains("Revised Standard Version"));
        EXPECT_EQ(paragraphs[2],
            "English Standard Version, ESV, and the ESV logo are registered trademarks of Good News Publishers. Used by permission.");

        // The agreement: the notice's first two paragraphs, the use guidelines, its last one.
        const QStringList agreement = licensedAudioAgreementText(id)->split(QStringLiteral("\n\n"));
        // More than four paragraphs means at least two guidelines, since three of them come from
        // the notice.
        ASSERT_GT(agreement.size(), 4);
        EXPECT_EQ(agreement.mid(0, 2), paragraphs.mid(0, 2));
        EXPECT_EQ(agreement.last(), paragraphs[2]);
        EXPECT_TRUE(agreement[2].contains("verses without express written permission"));
        // The guidelines sit between them as the one list the legal notices show too.
        EXPECT_EQ(agreement.mid(2, agreement.size() - 3), esvStandardUseGuidelines());
    }
    // An id that merely starts with esv gets no text either, so the whole id has to match.
    for (const char *id : {"kjv", "", "esv2"}) {
        EXPECT_EQ(licensedAudioNoticeText(id), std::nullopt) << id;
        EXPECT_EQ(licensedAudioAgreementText(id), std::nullopt) << id;
    }
}
