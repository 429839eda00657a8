// The proof cards' previews over the generated Bibles: the KJV numbers psalms the Hebrew
// way, the Clementine Vulgate the Greek/Latin way.

#include "features/devotional/application/devotional_scripture_support.h"

#include "services/word_study/word_study_service.h"

#include "generated_kjv_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Builds a proof from plain literals. Leaving out `first` makes it a whole chapter, and a
// `chapterEnd` makes it span chapters, so the default keeps a proof within one. The text is read
// as Latin-1, so a citation here can't hold a typographic dash.
ConfessionProofText supportProof(const char *bookId, int chapter, std::optional<int> first, std::optional<int> last, const char *citation,
    std::optional<int> chapterEnd = std::nullopt)
{
    ConfessionProofText proof;
    proof.bookId = QString::fromLatin1(bookId);
    proof.chapterStart = chapter;
    proof.chapterEnd = chapterEnd;
    proof.verseStart = first;
    proof.verseEnd = last;
    proof.citation = QString::fromLatin1(citation);
    return proof;
}

// Runs the real preview loader against the generated Bibles and compares it with verses fetched
// directly from the same source.
class DevotionalProofPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // `available()` speaks for the KJV, so the Vulgate's index is looked up separately. A skip
        // raised in `SetUp` keeps the test body from running.
        if (!bibles.available() || !TestSupport::generatedAssetExists("assets/bible/translations/vulgate/index.json")) {
            GTEST_SKIP() << "the generated KJV and Vulgate are needed";
        }
    }

    ProofTextPreview preview(const ConfessionProofText &proof, const char *translation)
    {
        return runTask(loadProofTextPreview(proof, QString::fromLatin1(translation), &bibles.text));
    }

    QString verse(const char *book, int chapter, int number, const char *translation)
    {
        // Cleaned and trimmed as the preview's text is, so a difference means another verse was
        // chosen and not merely other markup.
        return WordStudyService::cleanDisplayText(
            runTask(bibles.text.getVerse(QString::fromLatin1(book), chapter, number, QString::fromLatin1(translation))))
            .trimmed();
    }

    TestSupport::GeneratedKjvText bibles;
};

} // namespace

// Plain rules without a fixture, so they are tested even where the Bibles haven't been generated.
TEST(DevotionalScriptureSupportRules, ThreeShowThenTheRestBehindOneButton)
{
    struct Case
    {
        int total;
        bool expanded;
        int shown;
        // Empty means there is no button at all.
        std::optional<QString> label;
    };
    // Collapsed, at most three are shown and the label counts the rest: 5 - 3 gives "Show 2 more".
    // At three or fewer nothing is hidden, so no button is offered.
    const QList<Case> cases{
        {5, false, 3, QStringLiteral("Show 2 more")},
        {5, true, 5, QStringLiteral("Show less")},
        {4, false, 3, QStringLiteral("Show 1 more")},
        {3, false, 3, std::nullopt},
        {1, false, 1, std::nullopt},
        {0, false, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DevotionalScriptureSupportRules::shownCount(c.total, c.expanded), c.shown) << c.total << c.expanded;
        EXPECT_EQ(DevotionalScriptureSupportRules::buttonLabel(c.total, c.expanded), c.label) << c.total << c.expanded;
    }
}

TEST(DevotionalScriptureSupportRules, TheHeaderNamesTheTranslationOrItsIdInCapitals)
{
    EXPECT_EQ(DevotionalScriptureSupportRules::translationName(QStringLiteral("kjv")), QStringLiteral("King James Version"));
    // An id without a known name is shown as itself in capitals, so the header is never blank for
    // it.
    EXPECT_EQ(DevotionalScriptureSupportRules::translationName(QStringLiteral("my-pack")), QStringLiteral("MY-PACK"));
}

TEST_F(DevotionalProofPreviewTest, APsalmIsQuotedInTheTranslationsOwnNumberingWithANote)
{
    const ConfessionProofText psalm = supportProof("psalms", 23, 1, std::nullopt, "Psalm 23:1");

    const ProofTextPreview latin = preview(psalm, "vulgate");
    ASSERT_TRUE(latin.text.has_value());
    EXPECT_EQ(*latin.text, verse("psalms", 22, 1, "vulgate"));
    // Psalm 23 in the Hebrew count is 22 in the Vulgate. This second comparison shows that the two
    // numbers really lead to different text, so the match above can't be an accident.
    EXPECT_NE(*latin.text, verse("psalms", 23, 1, "vulgate"));
    EXPECT_EQ(latin.versificationNote, QStringLiteral("VULC Psalm 22:1"));

    const ProofTextPreview english = preview(psalm, "kjv");
    EXPECT_EQ(english.text, QStringLiteral("The LORD is my shepherd; I shall not want."));
    // The proof is already in the KJV's numbering, so there is nothing to explain.
    EXPECT_EQ(english.versificationNote, std::nullopt);
}

TEST_F(DevotionalProofPreviewTest, AVerseRangeReadsTheRangeOfItsChapter)
{
    const ProofTextPreview range = preview(supportProof("psalms", 73, 24, 28, "Ps. 73:24-28"), "vulgate");
    ASSERT_TRUE(range.text.has_value());
    // The chapter moves from 73 to 72 while verses 24 to 28 stay. The note keeps the citation's
    // own short form, "Ps.", and changes the number in it.
    EXPECT_EQ(*range.text,
        WordStudyService::cleanDisplayText(
            runTask(bibles.text.getVerseRange(QStringLiteral("psalms"), 72, 24, 28, QStringLiteral("vulgate"))))
            .trimmed());
    EXPECT_EQ(range.versificationNote, QStringLiteral("VULC Ps. 72:24-28"));

    const ProofTextPreview romans = preview(supportProof("romans", 11, 36, std::nullopt, "Rom. 11:36"), "kjv");
    ASSERT_TRUE(romans.text.has_value());
    EXPECT_TRUE(romans.text->startsWith(QStringLiteral("For of him, and through him"))) << qPrintable(*romans.text);
}

TEST_F(DevotionalProofPreviewTest, ProofsWiderThanOneChapterOrThatFailShowTheirCitationAlone)
{
    // Three ways to end without text: no verse given, a range running from chapter 1 into chapter
    // 3, and a book the KJV text doesn't have.
    const QList<ConfessionProofText> citationOnly{
        supportProof("psalms", 23, std::nullopt, std::nullopt, "Psalm 23"),
        supportProof("romans", 1, 18, 3, "Rom. 1:18-3:20", 3),
        supportProof("tobit", 1, 1, std::nullopt, "Tobit 1:1"),
    };
    for (const ConfessionProofText &proof : citationOnly) {
        EXPECT_TRUE(preview(proof, "kjv").isEmpty()) << qPrintable(proof.citation);
    }
    // An unknown translation ends as an empty preview too, and not as an exception out of the
    // task.
    EXPECT_TRUE(preview(supportProof("john", 3, 16, std::nullopt, "John 3:16"), "no-such-translation").isEmpty());
}
