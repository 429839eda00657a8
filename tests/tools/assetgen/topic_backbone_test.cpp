// The topic backbone on small documents shaped like the converted confessions: which
// headings name a topic (whole words, every word, chapter titles and catechism questions,
// the descriptions' Westminster chapter), the verses a proof gives, the documents counted
// per verse and the topics left without a file.

#include "topic_backbone.h"

#include "data/default_topics.h"

#include <gtest/gtest.h>

namespace {

QList<int> backboneFixtureVerseCounts(const QString &bookId)
{
    if (bookId == QLatin1String("matthew")) {
        return {25, 23, 17, 25, 48, 34, 29, 34, 38, 42, 30, 50, 58, 36, 39, 28, 27, 35, 30, 34, 46, 46, 39, 51, 46, 75, 66, 20};
    }
    if (bookId == QLatin1String("galatians")) {
        return {24, 21, 29, 31, 26, 18};
    }
    if (bookId == QLatin1String("romans")) {
        return {32, 29, 31, 25, 21, 23, 25, 39, 33, 21, 36, 21, 14, 23, 33, 27};
    }
    return {};
}

ConfessionProofText backboneProof(const char *bookId, int chapter, std::optional<int> verse = std::nullopt,
    std::optional<int> verseEnd = std::nullopt, std::optional<int> chapterEnd = std::nullopt)
{
    ConfessionProofText proof;
    proof.bookId = QLatin1String(bookId);
    proof.book = QLatin1String(bookId);
    proof.chapterStart = chapter;
    proof.chapterEnd = chapterEnd;
    proof.verseStart = verse;
    proof.verseEnd = verseEnd;
    proof.citation = QStringLiteral("as printed");
    return proof;
}

ConfessionSection backboneSection(const QString &id, const QString &title, QList<ConfessionProofText> proofs)
{
    ConfessionSection section;
    section.id = id;
    section.title = title;
    section.proofTexts = std::move(proofs);
    return section;
}

ConfessionChapter backboneChapter(int number, const QString &title, QList<ConfessionSection> sections)
{
    ConfessionChapter chapter;
    chapter.number = number;
    chapter.title = title;
    chapter.sections = std::move(sections);
    return chapter;
}

ConfessionDocument backboneDocument(const QString &id, QList<ConfessionChapter> chapters)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.chapters = std::move(chapters);
    return document;
}

// A Westminster Confession of three chapters, a Shorter Catechism of two questions and a
// Belgic Confession whose one article cites a verse the Westminster supper chapter cites.
QList<ConfessionDocument> backboneFixtureDocuments()
{
    const ConfessionDocument westminster = backboneDocument(QStringLiteral("westminster-confession"),
        {
            backboneChapter(20, QStringLiteral("Of Christian Liberty, and Liberty of Conscience"),
                {backboneSection(QStringLiteral("wcf-20.1"), {}, {backboneProof("galatians", 5, 1)})}),
            backboneChapter(29, QStringLiteral("Of the Lord's Supper"),
                {backboneSection(QStringLiteral("wcf-29.1"), {}, {backboneProof("matthew", 26, 26, 28)}),
                    // A 15-verse range and a range across chapters.
                    backboneSection(
                        QStringLiteral("wcf-29.2"), {}, {backboneProof("romans", 3, 10, 24), backboneProof("romans", 5, 20, 2, 6)})}),
            backboneChapter(30, QStringLiteral("Of Christians in Society"),
                {backboneSection(QStringLiteral("wcf-30.1"), {}, {backboneProof("romans", 13, 1)})}),
        });
    ConfessionProofText unread;
    unread.citation = QStringLiteral("Hezekiah 4:1");
    const ConfessionDocument shorter = backboneDocument(QStringLiteral("westminster-shorter-catechism"),
        {backboneChapter(1, QStringLiteral("Westminster Shorter Catechism"),
            {backboneSection(
                 QStringLiteral("wsc-96"), QStringLiteral("What is the Lord's supper?"), {backboneProof("matthew", 26, 26), unread}),
                backboneSection(
                    QStringLiteral("wsc-1"), QStringLiteral("What is the chief end of man?"), {backboneProof("romans", 11, 36)})})});
    const ConfessionDocument belgic = backboneDocument(QStringLiteral("belgic-confession"),
        {backboneChapter(35, QStringLiteral("Of the Holy Supper of our Lord Jesus Christ"),
            {backboneSection(QStringLiteral("belgic-35"), {}, {backboneProof("matthew", 26, 27)})})});
    return {westminster, shorter, belgic};
}

QList<std::tuple<QString, int, int, int>> backboneRows(const Json &detail)
{
    QList<std::tuple<QString, int, int, int>> rows;
    for (const Json &row : detail["scripture"]) {
        rows.append({qs(row["book_id"].get<std::string>()), row["chapter"].get<int>(), row["verse"].get<int>(),
            row["confession_count"].get<int>()});
    }
    return rows;
}

} // namespace

TEST(TopicBackbone, FoldsHeadingsAndTopicIdsIntoWholeWords)
{
    struct Case
    {
        const char *text;
        QStringList words;
    };
    const Case cases[] = {
        {"Of the Lord's Supper", {"of", "the", "lord", "s", "supper"}},
        {"Of Christian Liberty, and Liberty of Conscience", {"of", "christian", "liberty", "and", "liberty", "of", "conscience"}},
        {"Christians", {"christian"}},
        {"Witness; Gas! Grass", {"witness", "gas", "grass"}},
        {"Canons 3&4", {"canon", "3", "4"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TopicBackbone::foldWords(QString::fromUtf8(c.text)), c.words) << c.text;
    }
    EXPECT_EQ(TopicBackbone::topicWords(QStringLiteral("lord-s-supper")), QStringList({"lord", "s", "supper"}));
    EXPECT_EQ(TopicBackbone::topicWords(QStringLiteral("fear-of-the-lord")), QStringList({"fear", "lord"}));
    EXPECT_TRUE(TopicBackbone::topicWords(QStringLiteral("the-a-of")).isEmpty());
}

TEST(TopicBackbone, GivesEachTopicTheProofTextsOfTheHeadingsThatNameIt)
{
    const QList<BuiltInTopicName> topics{{QStringLiteral("lord-s-supper"), QStringLiteral("Lord's Supper")},
        {QStringLiteral("christian-liberty"), QStringLiteral("Christian Liberty")}, {QStringLiteral("christ"), QStringLiteral("Christ")},
        {QStringLiteral("religion"), QStringLiteral("Religion")}, {QStringLiteral("chief-end"), QStringLiteral("Chief End")},
        {QStringLiteral("the-and"), QStringLiteral("The And")}};
    const TopicBackbone::Output out = TopicBackbone::build(
        topics, backboneFixtureDocuments(), {{QStringLiteral("chief-end"), QStringLiteral("30.1")}}, backboneFixtureVerseCounts);

    // The supper chapter and the supper question both name it; the Belgic article lacks "s".
    // Matthew 26:26 is cited by two documents; the 15-verse range gives 13 verses and the
    // range across chapters its first verse.
    QList<std::tuple<QString, int, int, int>> supper{{"matthew", 26, 26, 2}, {"matthew", 26, 27, 1}, {"matthew", 26, 28, 1}};
    for (int verse = 10; verse <= 22; ++verse) {
        supper.append({"romans", 3, verse, 1});
    }
    supper.append({"romans", 5, 20, 1});
    EXPECT_EQ(backboneRows(out.details.value("lord-s-supper")), supper);

    EXPECT_EQ(backboneRows(out.details.value("christian-liberty")), (QList<std::tuple<QString, int, int, int>>{{"galatians", 5, 1, 1}}));
    // "Christ" names neither "Christians in Society" nor the Belgic "Jesus Christ" article
    // by substring: only the article, whose words include "christ".
    EXPECT_EQ(backboneRows(out.details.value("christ")), (QList<std::tuple<QString, int, int, int>>{{"matthew", 26, 27, 1}}));
    // The descriptions' chapter 30 names "chief-end" besides the catechism question.
    EXPECT_EQ(backboneRows(out.details.value("chief-end")),
        (QList<std::tuple<QString, int, int, int>>{{"romans", 11, 36, 1}, {"romans", 13, 1, 1}}));
    EXPECT_FALSE(out.details.contains("religion"));
    EXPECT_EQ(out.withoutWords, QStringList({"the-and"}));
    EXPECT_EQ(out.unresolvedReferences, 1);
    EXPECT_EQ(out.missingDocuments.size(), 4);

    const Json liberty = out.details.value("christian-liberty");
    const Json &row = liberty["scripture"][0];
    EXPECT_EQ(row,
        (Json{{"author_count", 0}, {"book_id", "galatians"}, {"chapter", 5}, {"confession_count", 1}, {"letter_count", 0},
            {"source", "confessional"}, {"verse", 1}}));
    EXPECT_EQ(liberty["hymns"], Json::array());
    EXPECT_EQ(liberty["letters"], Json::array());
}
