/*
 * Compares the two legal documents with tables of their section titles and paragraph counts, then
 * checks the few passages that have to match other sources. A shared helper walks document and
 * table side by side, so a section that is added, dropped, moved or reshaped fails under its
 * title. Addresses and licensed notices are taken from the configuration and the translation table
 * and not typed again, which ties the documents to those sources. Each document is also looked up
 * by title and has to be the very same object.
 */
#include "features/legal/domain/legal_document.h"

#include "config/build_config.h"
#include "constants/bible_translations.h"
#include "services/licensed_bible/licensed_audio_notice.h"

#include <gtest/gtest.h>

namespace {

// One expected section: its title and how many paragraphs, bullets and closing paragraphs it has.
// Counts are compared instead of wording, so a reworded sentence passes while an added or lost one
// does not.
struct SectionShape
{
    const char *title;
    int paragraphs;
    int bullets;
    int closing;
};

// Checks what both documents have in common, then each section in order. Both must carry the same
// date, so changing it in one means changing it in the other and here.
void expectLegalShape(const LegalDocument &document, const QList<SectionShape> &shapes)
{
    EXPECT_EQ(document.lastUpdated, QStringLiteral("November 20, 2026"));
    EXPECT_FALSE(document.intro.isEmpty());
    // The sizes must match before the loop, which uses one index for both lists. A mismatch ends
    // this helper at once.
    ASSERT_EQ(document.sections.size(), shapes.size()) << document.title.toStdString();
    for (qsizetype i = 0; i < shapes.size(); ++i) {
        const LegalSection &section = document.sections[i];
        EXPECT_EQ(section.title, QString::fromUtf8(shapes[i].title));
        EXPECT_EQ(section.paragraphs.size(), shapes[i].paragraphs) << shapes[i].title;
        EXPECT_EQ(section.bullets.size(), shapes[i].bullets) << shapes[i].title;
        EXPECT_EQ(section.closingParagraphs.size(), shapes[i].closing) << shapes[i].title;
    }
}

} // namespace

TEST(LegalDocument, ThePrivacyPolicyHasItsHeadingsInOrderAndNamesThePrivacyAddress)
{
    const LegalDocument &policy = privacyPolicy();
    EXPECT_EQ(policy.title, QStringLiteral("Privacy Policy"));
    expectLegalShape(policy,
        {
            {"Information we collect", 0, 6, 0},
            {"How we use your information", 1, 0, 0},
            {"Sign in with Google and Apple", 1, 0, 0},
            {"How we share information", 1, 5, 1},
            {"Storage, security, and international transfers", 1, 0, 0},
            {"Retention and deletion", 1, 0, 0},
            {"Your rights and choices", 1, 0, 0},
            {"Children", 2, 0, 0},
            {"Changes to this policy", 1, 0, 0},
            {"Contact", 1, 0, 0},
        });
    EXPECT_TRUE(policy.sections.last().paragraphs[0].contains(BuildConfig::privacyEmail()));
    // Addresses are compared, not contents: the lookup must return the shared document and not a
    // copy.
    EXPECT_EQ(&legalDocumentNamed(QStringLiteral("Privacy Policy")), &policy);
}

TEST(LegalDocument, TheTermsRepeatTheLicensedNoticesAndTheEsvLimits)
{
    const LegalDocument &terms = termsOfService();
    EXPECT_EQ(terms.title, QStringLiteral("Terms of Service"));
    expectLegalShape(terms,
        {
            {"Eligibility", 1, 0, 0},
            {"Your account", 1, 0, 0},
            {"Communications", 1, 0, 0},
            {"Your content", 1, 0, 0},
            {"Recordings and links you submit", 2, 0, 0},
            {"Acceptable use", 1, 4, 0},
            {"Automated screening", 1, 0, 0},
            {"Study content and third-party materials", 1, 0, 0},
            {"Licensed Bible translations", 15, 0, 0},
            {"AI-generated content", 1, 0, 0},
            {"Audio narration and safe listening", 2, 0, 0},
            {"Disclaimers", 1, 0, 0},
            {"Limitation of liability", 1, 0, 0},
            {"Termination", 1, 0, 0},
            {"Changes to these Terms", 1, 0, 0},
            {"Governing law", 1, 0, 0},
            {"Contact", 1, 0, 0},
        });
    EXPECT_TRUE(terms.sections[0].paragraphs[0].contains(QStringLiteral("16")));
    // Section 5 is "Acceptable use". Its only paragraph leads into the four bullets, so it has to
    // end as an opening to a list.
    EXPECT_EQ(terms.sections[5].paragraphs, QStringList{QStringLiteral("You agree not to:")});
    EXPECT_TRUE(terms.sections.last().paragraphs[0].contains(BuildConfig::supportEmail()));

    // The licensed texts' notices, paragraph by paragraph in table order, then the ESV's
    // copy limit and its publisher's guidelines, between the section's own two paragraphs.
    QStringList expected;
    for (const char *id : {"esv", "nasb", "nbla", "thgnt"}) {
        // A notice is one string with blank lines between its paragraphs, while the document
        // stores them separately, so it is split before comparing. Each id listed here must have a
        // notice, since the result is dereferenced.
        expected.append(translationById(QString::fromLatin1(id))->rightsNotice->split(QStringLiteral("\n\n")));
    }
    expected.append(esvCopyLimitSentence());
    expected.append(esvStandardUseGuidelines());
    const QStringList licensed = terms.sections[8].paragraphs;
    // Drops the section's own first and last paragraphs. Of the 15 counted above, mid(1, 13)
    // leaves the 13 that come from the notices, the copy limit and the guidelines.
    EXPECT_EQ(licensed.mid(1, licensed.size() - 2), expected);
    EXPECT_EQ(&legalDocumentNamed(QStringLiteral("Terms of Service")), &terms);
}
