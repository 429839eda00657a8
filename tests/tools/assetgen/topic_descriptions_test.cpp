// The built-in topics' descriptions: whole leading sentences of one public-domain source,
// matched by name or by the generator's table, and the generated file the app reads.

#include "topic_descriptions.h"

#include "data/default_topics.h"
#include "utils/json.h"

#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does, so the test on
// the generated file checks that its fixed paths exist before reading them.
QByteArray topicSourceFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(TopicDescriptionsTest, TextsAreWholeLeadingSentencesWithinTheLimit)
{
    // 91 characters with no full stop, so alone it falls short of the 125 minimum and each case
    // that uses it must add enough to pass.
    const QString filler = QStringLiteral("The word here is long enough to be a sentence of its own in the dictionary entry, and so on");
    struct Case
    {
        const char *what;
        QString text;
        // nullopt means the text yields no description at all, which the comparison keeps apart
        // from an empty one.
        std::optional<QString> expected;
    };
    // With the filler this makes 121 characters, still under 125, so the first case can only pass
    // by taking the second sentence too.
    const QString first = filler + QStringLiteral(" (Gen. 12:2; comp. Matt. 5:3).");
    // Adds 45 characters, for 166 in all. The last stop stands inside the quotation, and the
    // closing mark after it must be kept with the sentence.
    const QString second = QStringLiteral(" (1.) Natural. Thus J. Smith said \u201cit is so.\u201d");
    // 702 characters with its space and stop: added to the 166 before it, it passes the 685 limit,
    // so it must be dropped whole and not cut.
    const QString tooLong = QStringLiteral(" ") + QString(700, QLatin1Char('X')) + QLatin1Char('.');
    const Case cases[] = {
        {"abbreviations, initials and numbered items end no sentence", QStringLiteral("  ") + first + second + tooLong, first + second},
        {"under 125 characters gives nothing", QStringLiteral("A town. A city of the plain."), std::nullopt},
        {"a first sentence over the limit gives nothing", QString(700, QLatin1Char('y')) + QStringLiteral(". Short."), std::nullopt},
        {"a text without a full stop counts whole", filler + QStringLiteral(" and it goes on without a stop at the end at all"),
            filler + QStringLiteral(" and it goes on without a stop at the end at all")},
        {"a stop inside a reference is no end", filler + QStringLiteral(" in Gen. 12. While it lasted, more was said."),
            filler + QStringLiteral(" in Gen. 12. While it lasted, more was said.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TopicDescriptions::leadingSentences(c.text), c.expected);
    }
    // Exactly 685 characters is kept; one more is cut back to the sentence before.
    const QString head = QString(100, QLatin1Char('a')) + QStringLiteral(". ");
    // The head is 102 characters (100 letters, a stop and a space), so 582 letters and the last
    // stop bring the text to exactly 685.
    const QString exact = head + QString(685 - head.size() - 1, QLatin1Char('b')) + QLatin1Char('.');
    EXPECT_EQ(TopicDescriptions::leadingSentences(exact + QStringLiteral(" More.")), exact);
    // The extra letter makes 686, so the long sentence no longer fits. What is left is the first
    // sentence of 102 characters, too short to stand alone, and the result is nothing.
    EXPECT_EQ(TopicDescriptions::leadingSentences(QLatin1Char('c') + exact + QStringLiteral(" More.")), std::nullopt)
        << "the first sentence alone is under 125";
}

TEST(TopicDescriptionsTest, TheConfessionComesFirstThenEastons)
{
    // 131 characters, just over the minimum, so a section holding only this sentence gives a text.
    const QString sentence
        = QStringLiteral("Those whom God effectually calleth he also freely justifieth, not by infusing righteousness into "
                         "them, but by pardoning their sins.");
    const Json section = Json{{"Section", "2"}, {"Content", ss(sentence)}};
    // The contents are filled in below by position: Data[0] is chapter 2, Data[1] chapter 11 and
    // Data[2] chapter 25. Reordering the chapters here would put the texts under the wrong titles.
    Json confession = Json::parse(R"js({"Data": [
        {"Chapter": "2", "Title": "Of God, and of the Holy Trinity", "Sections": [{"Section": "1", "Content": "x"}, {"Section": "3"}]},
        {"Chapter": "11", "Title": "Of Justification", "Sections": [{"Section": "1", "Content": "Too short."}]},
        {"Chapter": "25", "Title": "Of the Church", "Sections": []}]})js");
    // 800 characters without a stop count as one sentence over the limit, so section 1 gives
    // nothing and cannot stand in for section 3.
    confession["Data"][0]["Sections"][0]["Content"] = ss(QString(800, QLatin1Char('x')));
    confession["Data"][0]["Sections"][1]["Content"] = ss(sentence + QStringLiteral(" Two."));
    // Goes in after the section reading "Too short.", so the search has to pass over section 1 and
    // reach this one.
    confession["Data"][1]["Sections"].push_back(section);
    confession["Data"][2]["Sections"].push_back(Json{{"Section", "1"}, {"Content", ss(sentence)}});
    const QString definition = QStringLiteral("The giving to any one the name and place and privileges of a son who is not a son by "
                                              "birth, as the dictionary says at some length.");
    // Justification is in both sources, which shows that the confession wins; Adoption matches no
    // chapter title above and so falls back to the dictionary.
    const QByteArray letters = toJsonBytes(
        Json{{"ADOPTION", Json{{"name", "Adoption"}, {"definitions", Json::array({Json{{"source", "EAS"}, {"text", ss(definition)}}})}}},
            {"JUSTIFICATION", Json{{"name", "Justification"}, {"definitions", Json::array({Json{{"text", ss(definition)}}})}}}});
    const QList<BuiltInTopicName> topics{
        {"trinity", "Trinity"}, {"justification", "Justification"}, {"adoption", "Adoption"}, {"church", "Church"}, {"grace", "Grace"}};
    const TopicDescriptions::Output out = TopicDescriptions::build(topics, toJsonBytes(confession), {letters});

    ASSERT_TRUE(out.descriptions.contains("church"));
    EXPECT_EQ(out.descriptions.at("trinity"), (Json{{"source", "WCF 2.3"}, {"text", ss(sentence + QStringLiteral(" Two."))}}))
        << "the section the table names";
    EXPECT_EQ(out.descriptions.at("justification"), (Json{{"source", "WCF 11.2"}, {"text", ss(sentence)}}))
        << "the first section of the chapter that gives a text";
    EXPECT_EQ(out.descriptions.at("adoption"), (Json{{"source", "Easton's Bible Dictionary (1897)"}, {"text", ss(definition)}}));
    EXPECT_EQ(out.descriptions.at("church").at("source"), "WCF 25.1") << "a chapter title without its leading Of and the";
    EXPECT_FALSE(out.descriptions.contains("grace"));
    // Trinity, Justification and Church come from the confession, Adoption from the dictionary,
    // and Grace is in neither. The three counts add up to the five topics.
    EXPECT_EQ(out.fromConfession, 3);
    EXPECT_EQ(out.fromEastons, 1);
    EXPECT_EQ(out.without, 1);
    // A curly apostrophe, capitals and a trailing space must all fold away, or a name printed in
    // one style would miss the same name in the other.
    EXPECT_EQ(TopicDescriptions::foldName(QStringLiteral("Lord\u2019s Supper ")), TopicDescriptions::foldName("lord's supper"));
}

TEST(TopicDescriptionsTest, TheGeneratedFileQuotesItsSourcesVerbatim)
{
    const QString path = TestSupport::generatedAssetRoot() + QStringLiteral("/") + kDefaultTopicDescriptionsAsset;
    if (!QFile::exists(path)) {
        GTEST_SKIP() << "the topic descriptions were not generated (the shared data is absent)";
    }
    const QString data = TestSupport::sharedDataDir();
    if (!QFile::exists(data + QStringLiteral("/confessions/creeds_json/westminster_confession_of_faith.json"))) {
        GTEST_SKIP() << "the open data the descriptions quote is absent";
    }
    const Json descriptions = parseJsonObject(topicSourceFile(path));
    const Json confession
        = parseJsonObject(topicSourceFile(data + QStringLiteral("/confessions/creeds_json/westminster_confession_of_faith.json")));
    // The dictionary's definitions are joined into one text to search. The line break after each
    // keeps a description without one from matching across two neighbouring definitions.
    QString eastons;
    // The pattern takes only names of a single character before the extension, the dictionary's
    // files by letter.
    for (const QString &name : QDir(data + QStringLiteral("/eastons_bible_dictionary")).entryList({QStringLiteral("?.json")})) {
        const Json letter = parseJsonObject(topicSourceFile(data + QStringLiteral("/eastons_bible_dictionary/") + name));
        for (const auto &[headword, entry] : letter.items()) {
            for (const Json &definition : entry["definitions"]) {
                eastons += qs(definition["text"].get<std::string>()) + QLatin1Char('\n');
            }
        }
    }
    QString wcf;
    for (const Json &chapter : confession["Data"]) {
        for (const Json &section : chapter["Sections"]) {
            wcf += qs(section["Content"].get<std::string>()) + QLatin1Char('\n');
        }
    }
    int fromConfession = 0;
    for (const auto &[id, entry] : descriptions.items()) {
        // Converted before measuring, since size() then counts UTF-16 units: a curly quotation
        // mark counts as one, where its UTF-8 form is three bytes.
        const QString text = qs(entry["text"].get<std::string>());
        const QString source = qs(entry["source"].get<std::string>());
        EXPECT_GE(text.size(), 125) << id;
        EXPECT_LE(text.size(), 685) << id;
        // The source label decides which text must contain the description word for word; any
        // label without this prefix has to be exactly the dictionary's.
        if (source.startsWith(QStringLiteral("WCF "))) {
            ++fromConfession;
            EXPECT_TRUE(wcf.contains(text)) << id;
        } else {
            EXPECT_EQ(source, "Easton's Bible Dictionary (1897)");
            EXPECT_TRUE(eastons.contains(text)) << id;
        }
    }
    // The real chapter's first section is long enough to use, unlike the fixture above, where the
    // choice moved on to 11.2.
    EXPECT_EQ(descriptions["justification"]["source"], "WCF 11.1");
    EXPECT_EQ(descriptions["trinity"]["source"], "WCF 2.3");
    // Lower bounds rather than exact counts, so topics can be added without touching the test,
    // while a nearly empty file, which the loop would hardly check, still fails.
    EXPECT_GT(fromConfession, 20);
    EXPECT_GT(descriptions.size(), 100u);
}
