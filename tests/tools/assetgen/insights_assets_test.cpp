// The insights step over small documents and commentaries: which titles and questions
// name a topic, how proofs spread over verses and merge, and what a book's file says
// about the commentators that cover it.

#include "book_codes.h"
#include "insights_assets.h"

#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

// Goes through the same parser as the built files, so expectation and output are compared as JSON
// values and the layout of the raw strings plays no part.
Json fixtureJson(const char *text)
{
    return parseJsonObject(QByteArray(text));
}

// Chapter n has its count at index n - 1. A proof for the whole of Romans 2 must therefore spread
// over five verses, and chapter 9 does not exist. Other books get an empty list; the Psalms rows
// expected below still come out, so commentary coverage does not lean on these counts.
QList<int> fixtureVerseCounts(const QString &bookId)
{
    if (bookId == QLatin1String("romans")) {
        return {5, 5, 30};
    }
    return {};
}

// Without a start verse the proof covers the whole chapter, without an end verse a single verse.
// The citation carries chapter and start verse alone: proof(9, 1) reads "Romans 9:1", the text the
// note about a skipped proof must repeat.
ConfessionProofText proof(int chapter, std::optional<int> verseStart = std::nullopt, std::optional<int> verseEnd = std::nullopt)
{
    ConfessionProofText text;
    text.book = QStringLiteral("Romans");
    text.bookId = QStringLiteral("romans");
    text.chapterStart = chapter;
    text.verseStart = verseStart;
    text.verseEnd = verseEnd;
    text.citation = QStringLiteral("Romans %1").arg(chapter) + (verseStart ? QStringLiteral(":%1").arg(*verseStart) : QString());
    return text;
}

ConfessionSection section(const QString &title, QList<ConfessionProofText> proofs)
{
    ConfessionSection item;
    item.title = title;
    item.proofTexts = std::move(proofs);
    return item;
}

// In the chapters shape the chapter title names the topic and the sections stay untitled. Expected
// from it are 3:24 and 3:28 for justification and 2:1 to 2:5 for adoption, seven links in all.
InsightsAssets::Document confession()
{
    InsightsAssets::Document item;
    item.spec.id = QStringLiteral("fixture-confession");
    item.spec.shape = ConfessionInputShape::chapters;
    ConfessionChapter justification;
    justification.title = QStringLiteral("Of Justification");
    // Two sections cite the same verse: one link.
    justification.sections = {section({}, {proof(3, 24)}), section({}, {proof(3, 24), proof(3, 28)})};
    ConfessionChapter adoption;
    adoption.title = QStringLiteral("Of Adoption");
    adoption.sections = {section({}, {proof(2), proof(9, 1)})}; // a whole chapter; a chapter the numbering lacks
    // This title names no built-in topic, so its proof must leave no link: Romans 1:3 is absent
    // from the expected topics.
    ConfessionChapter synods;
    synods.title = QStringLiteral("Of Synods and Councils");
    synods.sections = {section({}, {proof(1, 3)})};
    item.document.chapters = {justification, adoption, synods};
    return item;
}

// In the questions shape the section titles are the questions and the chapter has no title. Faith
// gives 3:24 and the Lord's supper 1:1 and 1:2, three links; the last two questions name no topic,
// so 1:4 and 1:5 stay unlinked.
InsightsAssets::Document catechism()
{
    InsightsAssets::Document item;
    item.spec.id = QStringLiteral("fixture-catechism");
    item.spec.shape = ConfessionInputShape::questions;
    ConfessionChapter questions;
    questions.sections = {section(QStringLiteral("What is faith in Jesus Christ?"), {proof(3, 24)}),
        section(QStringLiteral("What is the Lord's supper?"), {proof(1, 1, 2)}),
        section(QStringLiteral("Why are we called Christians?"), {proof(1, 4)}),
        section(QStringLiteral("What is the chief end of man?"), {proof(1, 5)})};
    item.document.chapters = {questions};
    return item;
}

// Each tuple is book id, chapter, first verse and last verse, the last one included. The period
// must yield a century: 1706 counts under 18, 1869–1885 under 19 and 1917 under 20.
BuiltCommentary commentary(const QString &id, const QString &period, QList<std::tuple<QString, int, int, int>> passages)
{
    BuiltCommentary built;
    built.spec.id = id;
    built.spec.period = period;
    for (const auto &[book, chapter, verse, last] : passages) {
        built.passages.append({BookCodes::byId(book), chapter, verse, last, QStringLiteral("note")});
    }
    return built;
}

InsightsAssets::Inputs fixtureInputs()
{
    InsightsAssets::Inputs inputs;
    inputs.documents = {confession(), catechism()};
    // In this order the author bits come out as 1 for mhcc, 2 for tdavid and 4 for scofield. The
    // passages overlap at Romans 3:24 and in Psalm 1, so combined bits are tested as well as
    // single ones.
    inputs.commentaries = {commentary(QStringLiteral("mhcc"), QStringLiteral("1706"), {{"romans", 3, 23, 25}, {"psalms", 1, 1, 1}}),
        commentary(QStringLiteral("tdavid"), QStringLiteral("1869–1885"), {{"psalms", 1, 1, 2}, {"romans", 3, 24, 24}}),
        commentary(QStringLiteral("scofield"), QStringLiteral("1917"), {{"psalms", 1, 2, 2}})};
    inputs.verseCounts = fixtureVerseCounts;
    return inputs;
}

// Null when no file has that path; it equals none of the expected objects, so a missing book fails
// the comparison.
Json fileOf(const InsightsAssets::Output &out, const QString &bookId)
{
    for (const auto &[path, bytes] : out.files) {
        if (path == QStringLiteral("assets/insights/%1.json").arg(bookId)) {
            return parseJsonObject(bytes);
        }
    }
    return nullptr;
}

} // namespace

TEST(InsightsAssets, TitlesAndQuestionsNameBuiltInTopicsByFoldedNameOrAlias)
{
    // An empty id means that no topic was found. "Justification of Sinners" shows that a title
    // which merely begins with a topic's name does not match it.
    const QList<std::pair<QString, QString>> chapters{
        {"Of Justification", "justification"},
        {"Of the Lord's Supper", "lord-s-supper"},
        {"The Church", "church"},
        {"Of Saving Faith", "faith"},
        {"Of God's Covenant with Man", "covenant"},
        {"Of Synods and Councils", ""},
        {"Justification of Sinners", ""},
    };
    for (const auto &[title, id] : chapters) {
        EXPECT_EQ(InsightsAssets::topicForChapterTitle(title), id) << ss(title);
    }
    // The form "What is" or "What are" is required, but the case of its first letter and a blank
    // before the question mark do not matter. A topic's name inside a "Why" question is not
    // enough.
    const QList<std::pair<QString, QString>> questions{
        {"What is the Lord's supper?", "lord-s-supper"}, {"What are the sacraments?", "sacraments"}, {"What is a sacrament?", "sacraments"},
        {"what is justification ?", "justification"}, {"What is the chief end of man?", ""}, {"Why is justification needed?", ""},
        {"What is justification", ""}, // no question mark: not of the form
    };
    for (const auto &[question, id] : questions) {
        EXPECT_EQ(InsightsAssets::topicForQuestion(question), id) << ss(question);
    }
    // The form alone is judged here: this question names no topic and is still a defining one,
    // which is why the next test expects it among the unmatched titles.
    EXPECT_TRUE(InsightsAssets::isDefiningQuestion(QStringLiteral("What is the chief end of man?")));
    EXPECT_FALSE(InsightsAssets::isDefiningQuestion(QStringLiteral("Why are we called Christians?")));
}

TEST(InsightsAssets, ProofsBecomeOneConfessionalLinkPerVerseAndTopicInTopicIdOrder)
{
    const InsightsAssets::Output out = InsightsAssets::build(fixtureInputs());
    ASSERT_EQ(out.files.size(), 66);
    EXPECT_EQ(out.files.first().first, QStringLiteral("assets/insights/genesis.json"));
    EXPECT_EQ(out.files.last().first, QStringLiteral("assets/insights/revelation.json"));

    const Json topics = fileOf(out, QStringLiteral("romans"))["topics"];
    // Romans 3:24 gets justification from the first document and faith from the second; they stand
    // in order of topic id, not of the documents.
    const Json expected = fixtureJson(R"({
        "1": {"1": [["lord-s-supper", "c"]], "2": [["lord-s-supper", "c"]]},
        "2": {"1": [["adoption", "c"]], "2": [["adoption", "c"]], "3": [["adoption", "c"]], "4": [["adoption", "c"]],
              "5": [["adoption", "c"]]},
        "3": {"24": [["faith", "c"], ["justification", "c"]], "28": [["justification", "c"]]}})");
    EXPECT_EQ(topics, expected) << topics.dump();

    QStringList matched;
    for (const InsightsAssets::MatchedTitle &title : out.matched) {
        matched.append(title.title + QStringLiteral(" -> ") + title.topicId);
    }
    EXPECT_EQ(matched,
        QStringList({"Of Justification -> justification", "Of Adoption -> adoption", "What is faith in Jesus Christ? -> faith",
            "What is the Lord's supper? -> lord-s-supper"}));
    // Only questions of the defining form are listed when they name nothing.
    EXPECT_EQ(
        out.unmatched, QStringList({"fixture-confession: Of Synods and Councils", "fixture-catechism: What is the chief end of man?"}));
    EXPECT_EQ(out.linksPerDocument, fixtureJson(R"({"fixture-confession": 7, "fixture-catechism": 3})"));
    EXPECT_EQ(out.notes, QStringList({"Romans 9:1: outside the common numbering, skipped"}));
    // Ten links fall on nine verses because 3:24 carries two: chapters 1, 2 and 3 have 2, 5 and 2
    // linked verses.
    EXPECT_EQ(out.perBook["romans"], fixtureJson(R"({"links": 10, "verses": 9, "commentators": 2})"));
}

TEST(InsightsAssets, CommentaryRowsBitsAndCenturiesFollowThePassagesOfTheBook)
{
    const InsightsAssets::Output out = InsightsAssets::build(fixtureInputs());
    // A passage covers every verse from its first to its last; a row exists only for a
    // commentator with a passage in the book, so scofield has none in Romans.
    EXPECT_EQ(fileOf(out, QStringLiteral("romans"))["commentary"], fixtureJson(R"({
        "byAuthor": [["mhcc", 1], ["tdavid", 1]],
        "authorBits": {"3": {"23": 1, "24": 3, "25": 1}},
        "byVerse": {"3": {"23": {"18": 1}, "24": {"18": 1, "19": 1}, "25": {"18": 1}}},
        "total": 2, "notes": 2})"));
    // Verse 1 has mhcc and tdavid, 1 + 2 = 3; verse 2 has tdavid and scofield, 2 + 4 = 6. The
    // numbers in byAuthor count passages, not verses: tdavid's spans two verses and counts once.
    EXPECT_EQ(fileOf(out, QStringLiteral("psalms"))["commentary"], fixtureJson(R"({
        "byAuthor": [["mhcc", 1], ["tdavid", 1], ["scofield", 1]],
        "authorBits": {"1": {"1": 3, "2": 6}},
        "byVerse": {"1": {"1": {"18": 1, "19": 1}, "2": {"19": 1, "20": 1}}},
        "total": 3, "notes": 3})"));
    // A book nothing covers is the empty valid object.
    EXPECT_EQ(fileOf(out, QStringLiteral("genesis")),
        fixtureJson(R"({"topics": {}, "commentary": {"byAuthor": [], "authorBits": {}, "byVerse": {}, "total": 0}})"));
}

TEST(InsightsAssets, NoInputsGiveSixtySixEmptyBooksAndARunRepeatsItsBytes)
{
    const InsightsAssets::Output empty = InsightsAssets::build({{}, {}, fixtureVerseCounts});
    ASSERT_EQ(empty.files.size(), 66);
    for (const auto &[path, bytes] : empty.files) {
        EXPECT_EQ(parseJsonObject(bytes)["commentary"]["total"], 0) << ss(path);
        EXPECT_TRUE(parseJsonObject(bytes)["topics"].empty()) << ss(path);
    }
    // Both runs start from freshly made inputs, and the comparison covers the paths, the bytes and
    // the order of the files.
    const InsightsAssets::Output first = InsightsAssets::build(fixtureInputs());
    const InsightsAssets::Output second = InsightsAssets::build(fixtureInputs());
    EXPECT_TRUE(first.files == second.files);
}
