// The catechism step's section over the generated confession documents.

#include "features/devotional/application/devotional_catechism_rules.h"

#include "services/assets/asset_source.h"
#include "utils/errors.h"

#include "offline_confession_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Runs the whole route from a link to a finished page against real documents: the loader comes
// from the offline library, which reads the generated assets through the source declared beside
// it.
class DevotionalCatechismLoadTest : public ::testing::Test
{
protected:
    DevotionalCatechismLoadTest()
        : assets({TestSupport::generatedAssetRoot()})
        , offline(assets)
    { }

    // A skip in SetUp keeps the test body from running, so a checkout without the generated
    // documents reports skipped tests instead of failures. Both files are required even for a test
    // that reads just one of them.
    void SetUp() override
    {
        if (!TestSupport::generatedAssetExists("assets/confessions/westminster_shorter_catechism.json")
            || !TestSupport::generatedAssetExists("assets/confessions/westminster_confession.json")) {
            GTEST_SKIP() << "the generated Westminster documents are needed";
        }
    }

    // Chains the two stages under test: the link is resolved to a section, then the section
    // becomes a page. A failure in either stage comes back as nullopt, so a caller that cares
    // which one failed must test that stage by itself.
    std::optional<DevotionalCatechismPage> page(const QString &link)
    {
        DevotionalConfessionLoader load = [this](QString id) { return offline.library.loadDocument(std::move(id)); };
        return DevotionalCatechismPage::of(runTask(loadDevotionalCatechismSection(link, load)));
    }

    // Must stay declared before the library: members are built in declaration order, and the
    // library is constructed from this source.
    FileAssetSource assets;
    OfflineConfessionLibrary offline;
};

// Title and text are the varying parts; the id is fixed and no proof texts are set.
ConfessionSection catechismSection(const char *title, const char *text)
{
    ConfessionSection section;
    section.id = QStringLiteral("s-1");
    section.title = QString::fromUtf8(title);
    section.text = QString::fromUtf8(text);
    return section;
}

} // namespace

TEST(DevotionalCatechismLink, TheDocumentIsTheSecondSegmentAndTheSectionIsRequired)
{
    EXPECT_EQ(DevotionalCatechismLink::parse(QStringLiteral("/confessions/westminster-shorter-catechism?section=wsc-1")),
        (DevotionalCatechismLink{QStringLiteral("westminster-shorter-catechism"), QStringLiteral("wsc-1")}));
    // The first segment may differ, and both the extra segment and the unrelated "hard" parameter
    // are ignored.
    EXPECT_EQ(DevotionalCatechismLink::parse(QStringLiteral("/catechism/heidelberg-catechism/extra?section=hc-1&hard=1")),
        (DevotionalCatechismLink{QStringLiteral("heidelberg-catechism"), QStringLiteral("hc-1")}));
    // In order: an empty link, a link with no second segment, one with no query, one with a
    // misnamed parameter, and a URL whose bracketed host is never closed.
    for (const char *bad : {"", "/confessions?section=wsc-1", "/confessions/westminster-shorter-catechism",
             "/confessions/westminster-shorter-catechism?sect=wsc-1", "http://[::1/x/y?section=1"}) {
        EXPECT_EQ(DevotionalCatechismLink::parse(QString::fromLatin1(bad)), std::nullopt) << bad;
    }
}

TEST_F(DevotionalCatechismLoadTest, AQuestionReadsAsQAndAWithItsLabelAsKicker)
{
    const std::optional<DevotionalCatechismPage> first = page(QStringLiteral("/confessions/westminster-shorter-catechism?section=wsc-1"));
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->question);
    EXPECT_EQ(first->kicker, QStringLiteral("Q. 1"));
    EXPECT_EQ(first->heading, QStringLiteral("Q. What is the chief end of man?"));
    EXPECT_EQ(first->body, QStringLiteral("A. Man's chief end is to glorify God, and to enjoy him for ever."));
    // The Shorter Catechism's own proofs, each once.
    QStringList citations;
    // Collected into a list rather than a set, so the comparison below also fixes the order of the
    // proofs.
    for (const ConfessionProofText &proof : first->proofTexts) {
        citations << proof.citation;
    }
    EXPECT_EQ(citations, (QStringList{"1 Corinthians 10:31", "Romans 11:36", "Psalms 73:25-28"}));
}

TEST_F(DevotionalCatechismLoadTest, AConfessionSectionTakesItsChaptersTitleAndEachProofOnce)
{
    const std::optional<DevotionalCatechismPage> article = page(QStringLiteral("/confessions/westminster-confession?section=wcf-1.8"));
    ASSERT_TRUE(article.has_value());
    EXPECT_FALSE(article->question);
    EXPECT_EQ(article->heading, QStringLiteral("Of the Holy Scripture"));
    EXPECT_FALSE(article->body.startsWith(QStringLiteral("A. ")));
    EXPECT_EQ(article->kicker, QStringLiteral("1.8"));

    const ConfessionDocument document = runTask(offline.library.loadDocument(QStringLiteral("westminster-confession")));
    // Dereferenced without a check because the page asserted above could only be built if this
    // section was found.
    const ConfessionSection section = *document.sectionById(QStringLiteral("wcf-1.8"));
    EXPECT_EQ(article->body, section.text.trimmed());
    QStringList citations;
    for (const ConfessionProofText &proof : article->proofTexts) {
        citations << proof.citation;
    }
    // Strictly fewer proofs on the page shows that the section really repeats some; without
    // repeats the uniqueness check below would prove nothing.
    EXPECT_LT(article->proofTexts.size(), section.proofTexts.size());
    EXPECT_EQ(citations.size(), QSet<QString>(citations.cbegin(), citations.cend()).size());
    EXPECT_EQ(article->proofTexts, section.uniqueProofTexts());
}

TEST_F(DevotionalCatechismLoadTest, BadLinksUnknownDocumentsAndSectionsAreUnavailable)
{
    // The last link names a real document, but as its first segment, so it is not taken for the
    // document id.
    for (const char *link : {"/confessions/westminster-shorter-catechism", "/confessions/no-such-document?section=wsc-1",
             "/confessions/westminster-shorter-catechism?section=wsc-999", "/westminster-shorter-catechism?section=wsc-1"}) {
        EXPECT_EQ(page(QString::fromLatin1(link)), std::nullopt) << link;
    }
    // The co_return is never reached, yet it makes the lambda a coroutine, so the error is raised
    // inside the task and not by a plain function call.
    DevotionalConfessionLoader failing = [](QString) -> Task<ConfessionDocument> {
        throw StateError(QStringLiteral("unreadable"));
        co_return ConfessionDocument();
    };
    // The link itself is well formed, document "d" and section "s", so the loader is really called
    // and its error has to end as nullopt.
    EXPECT_EQ(runTask(loadDevotionalCatechismSection(QStringLiteral("/c/d?section=s"), failing)), std::nullopt);
}

TEST(DevotionalCatechismPage, AnEmptyHeadingOrABlankTextIsNotShown)
{
    // Text alone is not enough: with both the chapter title and the section title empty there is
    // no heading to show.
    EXPECT_EQ(DevotionalCatechismPage::of(DevotionalCatechismSection{QString(), catechismSection("", "Some text")}), std::nullopt);
    EXPECT_EQ(
        DevotionalCatechismPage::of(DevotionalCatechismSection{QStringLiteral("Title"), catechismSection("Title", "  \n ")}), std::nullopt);
    // A title of spaces counts as missing, so the heading falls back to the chapter title, and the
    // text loses its outer spaces.
    const std::optional<DevotionalCatechismPage> shown
        = DevotionalCatechismPage::of(DevotionalCatechismSection{QStringLiteral("Chapter"), catechismSection("  ", " Text ")});
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->heading, QStringLiteral("Chapter"));
    EXPECT_EQ(shown->body, QStringLiteral("Text"));
    EXPECT_TRUE(shown->kicker.isEmpty());
}
