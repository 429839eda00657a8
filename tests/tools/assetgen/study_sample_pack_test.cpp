// The onboarding sample pack: its passages from the text, the links the seed makes
// between them, the topics checked against the built-in table, and the generated pack.

#include "study_sample_pack.h"

#include "models/study_pack.h"

#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A small KJV with text only in the chapters the choices use. Psalm 23 stops at verse 2, which the
// missing-verse check at the end of the first test relies on.
GeneratedTranslation samplePackText()
{
    GeneratedTranslation kjv;
    kjv.id = QStringLiteral("kjv");
    const auto book = [](const char *id, const char *name, int chapter, QList<GeneratedVerse> verses) {
        GeneratedBook generated;
        generated.id = QString::fromLatin1(id);
        generated.name = QString::fromLatin1(name);
        for (int n = 1; n <= chapter; ++n) {
            // Earlier chapters are added without verses so that chapter n stands at index n - 1:
            // John gets empty chapters 1 and 2 before its chapter 3.
            generated.chapters.append(GeneratedChapter{n, n == chapter ? verses : QList<GeneratedVerse>{}});
        }
        return generated;
    };
    kjv.books = {book("john", "John", 3, {{16, QStringLiteral("For God so loved the world")}}),
        book("psalms", "Psalms", 23, {{1, QStringLiteral("The LORD is my shepherd")}, {2, QStringLiteral("He maketh me")}}),
        book("romans", "Romans", 8, {{28, QStringLiteral("And we know")}})};
    return kjv;
}

// A choice gives book, chapter, first and last verse, and topics. One verse, a range and a passage
// without topics are covered.
QList<StudySamplePack::Choice> samplePackChoices()
{
    return {{QStringLiteral("john"), 3, 16, 16, {QStringLiteral("love")}},
        {QStringLiteral("psalms"), 23, 1, 2, {QStringLiteral("providence"), QStringLiteral("consolation")}},
        {QStringLiteral("romans"), 8, 28, 28, {}}};
}

// Rows share id 1 and 0 votes, so in these tests only the source verse and the target range tell
// them apart.
Json samplePackSeedRow(const char *from, int chapter, int verse, const char *to, int toChapter, int start, int end)
{
    return Json{{"id", 1}, {"source_book", from}, {"source_chapter", chapter}, {"source_verse", verse}, {"target_book", to},
        {"target_chapter", toChapter}, {"target_verse_start", start}, {"target_verse_end", end}, {"votes", 0}};
}

// Stands in for the table of known topics; hope is left out, and the unknown-topic check depends
// on that.
const QSet<QString> kSamplePackTopics = {QStringLiteral("love"), QStringLiteral("providence"), QStringLiteral("consolation")};

} // namespace

TEST(StudySamplePackTest, PassagesTopicsAndTheLinksBetweenThem)
{
    // A row links two passages when its source verse lies in one and its target range touches the
    // other. Row one does, as 26 to 30 holds Romans 8:28. Row two stops at verse 4, and row three
    // leads to Genesis, which is not chosen. The last two rows both join Romans to the psalm and
    // make one link, so two remain.
    const Json seed = Json::array({samplePackSeedRow("psalms", 23, 2, "romans", 8, 26, 30),
        samplePackSeedRow("psalms", 23, 1, "romans", 8, 1, 4), samplePackSeedRow("john", 3, 16, "genesis", 22, 1, 10),
        samplePackSeedRow("romans", 8, 28, "psalms", 23, 1, 1), samplePackSeedRow("romans", 8, 28, "psalms", 23, 1, 6)});
    const StudySamplePack::Output output = StudySamplePack::build(samplePackChoices(), samplePackText(), seed, kSamplePackTopics);
    // Reading the pack back through StudyPack also checks that the written JSON fits the model.
    const StudyPack pack = StudyPack::fromJson(output.pack);

    ASSERT_EQ(pack.passages.size(), 3);
    EXPECT_EQ(pack.passages[0].id, QStringLiteral("john_3_16"));
    EXPECT_EQ(pack.passages[0].text, QStringLiteral("For God so loved the world"));
    EXPECT_EQ(pack.passages[0].reference, (BibleReference{QStringLiteral("John"), 3, 16, std::nullopt}));
    // A range puts both verse numbers in the id and a number before the text of a verse; a single
    // verse has neither, and its reference has no end verse.
    EXPECT_EQ(pack.passages[1].id, QStringLiteral("psalms_23_1-2"));
    EXPECT_EQ(pack.passages[1].text, QStringLiteral("1 The LORD is my shepherd 2 He maketh me"));
    ASSERT_EQ(pack.passages[1].verses.size(), 2);
    // A verse id is the passage id, a hyphen and the verse number, so the last 2 here is the
    // verse.
    EXPECT_EQ(pack.passages[1].verses[1].id, QStringLiteral("psalms_23_1-2-2"));
    // One link each way the seed connects; a row that leads elsewhere makes none.
    ASSERT_EQ(output.references, 2);
    EXPECT_EQ(pack.references[0].fromPassageId, QStringLiteral("psalms_23_1-2"));
    EXPECT_EQ(pack.references[0].toPassageId, QStringLiteral("romans_8_28"));
    EXPECT_EQ(pack.references[1].fromPassageId, QStringLiteral("romans_8_28"));
    EXPECT_EQ(pack.passageTopics.value(QStringLiteral("psalms_23_1-2")), (QStringList{"providence", "consolation"}));
    EXPECT_TRUE(pack.notes.isEmpty());
    EXPECT_TRUE(pack.markups.isEmpty());

    QList<StudySamplePack::Choice> unknownTopic = samplePackChoices();
    unknownTopic[2].topicIds = {QStringLiteral("hope")};
    // An unknown topic stops the build instead of being dropped. The seed is empty here, so links
    // play no part in the failure.
    EXPECT_THROW(StudySamplePack::build(unknownTopic, samplePackText(), Json::array(), kSamplePackTopics), std::runtime_error);
    QList<StudySamplePack::Choice> missingVerse = samplePackChoices();
    // The range 1 to 3 runs past the two verses of the text; the build throws rather than shorten
    // the passage.
    missingVerse[1].lastVerse = 3;
    EXPECT_THROW(StudySamplePack::build(missingVerse, samplePackText(), Json::array(), kSamplePackTopics), std::runtime_error);
}

TEST(StudySamplePackTest, TheGeneratedPackHoldsTheChosenKjvPassages)
{
    QFile file(TestSupport::generatedAssetRoot() + QLatin1Char('/') + StudySamplePack::kOutput);
    if (!file.open(QIODevice::ReadOnly)) {
        // The skip leaves the test body, so the lines below run only with an open file.
        GTEST_SKIP() << "the sample pack was not generated";
    }
    const StudyPack pack = StudyPack::fromJson(parseJsonObject(file.readAll()));
    QStringList ids;
    for (const BiblePassage &passage : pack.passages) {
        ids.append(passage.id);
        EXPECT_EQ(passage.translationId, QStringLiteral("kjv"));
    }
    EXPECT_EQ(ids, (QStringList{"john_3_16", "psalms_23_1-6", "romans_8_28"}));
    EXPECT_TRUE(pack.passages[0].text.startsWith(QStringLiteral("For God so loved the world")));
    EXPECT_EQ(pack.passages[1].verses.size(), 6);
    // The psalm's title belongs to the text of verse 1 and follows the verse number.
    EXPECT_TRUE(pack.passages[1].text.startsWith(QStringLiteral("1 [A Psalm of David.] The LORD is my shepherd")));
    // The BSB's section parallels connect none of the three to another.
    EXPECT_TRUE(pack.references.isEmpty());
    EXPECT_EQ(pack.passageTopics.value(QStringLiteral("romans_8_28")), (QStringList{"providence", "predestination", "suffering"}));
    EXPECT_TRUE(pack.notes.isEmpty());
    EXPECT_TRUE(pack.markups.isEmpty());
}
