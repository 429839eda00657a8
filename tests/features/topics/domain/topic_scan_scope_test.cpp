// The topic scan's scope: its label, its books by canon division, copyWith and the
// catalogue counts in scope; and a result's stored form read back.

#include "features/topics/domain/topic_scan_result.h"
#include "features/topics/domain/topic_scan_scope.h"
#include "utils/json_tape.h"
#include "utils/json_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(TopicScanScope, LabelsItsBibleLettersAndHymns)
{
    // The books are reversed so that the "Old Testament" label must come from which books are
    // present, not from their order.
    QStringList oldTestament = TopicScanScope::testamentBookIds(true);
    std::reverse(oldTestament.begin(), oldTestament.end());
    // One Old Testament book goes out and John comes in, which leaves 39 books, the same number as
    // the testament. A label chosen by count alone would wrongly say "Old Testament" instead of
    // "39 Bible books".
    QStringList mixed = TopicScanScope::testamentBookIds(true).mid(1);
    mixed.append(QStringLiteral("john"));
    struct Case
    {
        // The constructor takes the books, the letters switch with its traditions, then the hymns
        // switch with its traditions. Without arguments it covers everything.
        TopicScanScope scope;
        QString label;
    };
    // The label joins the parts that are on with " · " and leaves out those that are off, down to
    // an empty text. Traditions appear in brackets only when some are chosen, and a set of books
    // that is neither a testament nor the whole Bible is given as a number.
    const Case cases[] = {
        {TopicScanScope(), "Whole Bible · Letters · Hymns"},
        {TopicScanScope(TopicScanScope::allBookIds(), true, {"Reformed", "Lutheran"}, true, {}),
            "Whole Bible · Letters (Reformed, Lutheran) · Hymns"},
        {TopicScanScope(oldTestament, false, {}, false, {}), "Old Testament"},
        {TopicScanScope(mixed, false, {}, false, {}), "39 Bible books"},
        {TopicScanScope(TopicScanScope::testamentBookIds(false), false, {}, true, {"Methodist"}), "New Testament · Hymns (Methodist)"},
        {TopicScanScope({"jude"}, false, {}, false, {}), "1 Bible books"},
        {TopicScanScope({}, false, {}, true, {}), "Hymns"},
        {TopicScanScope({}, false, {}, false, {}), ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.scope.label(), c.label);
    }
    EXPECT_EQ(TopicScanScope::allBookIds().size(), 66);
    EXPECT_EQ(oldTestament.size(), 39);
    EXPECT_EQ(TopicScanScope::testamentBookIds(false).size(), 27);
    // A single corpus is enough to make a scope non-empty, even with no Bible books.
    EXPECT_FALSE(TopicScanScope({}, false, {}, true, {}).isEmpty());
    EXPECT_TRUE(TopicScanScope({}, false, {}, false, {}).isEmpty());
}

TEST(TopicScanScope, GroupsItsBooksByDivisionInCanonOrder)
{
    // The books are given out of order, and "tobit" belongs to none of the divisions, so it
    // appears in no group.
    const TopicScanScope scope({"revelation", "genesis", "tobit", "hebrews"}, false, {}, false, {});
    const auto groups = scope.booksByDivision();
    // Divisions without a chosen book are left out, so four ids end up in two groups.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].first, BibleCanonDivision::pentateuch);
    EXPECT_EQ(groups[0].second, QStringList({"genesis"}));
    EXPECT_EQ(groups[1].first, BibleCanonDivision::generalEpistles);
    // Within a group the canon order applies, which puts Hebrews before Revelation although the
    // scope lists them the other way round.
    EXPECT_EQ(groups[1].second, QStringList({"hebrews", "revelation"}));
    // There is one request for each division that has books: 2 here, and 8 for the whole Bible.
    EXPECT_EQ(scope.bibleRequestCount(), 2);
    EXPECT_EQ(TopicScanScope().bibleRequestCount(), 8);

    // The repeated "Lutheran" is dropped and the first-seen order is kept. The books are not
    // touched, so "tobit" survives in the stored list even though the grouping ignores it.
    const TopicScanScope changed = scope.copyWith({.letterTraditions = QStringList{"Lutheran", "Reformed", "Lutheran"}});
    EXPECT_EQ(changed.bibleBookIds(), QStringList({"revelation", "genesis", "tobit", "hebrews"}));
    EXPECT_EQ(changed.letterTraditions(), QStringList({"Lutheran", "Reformed"}));
    // Choosing letter traditions does not switch the letters on; the two settings are independent.
    EXPECT_FALSE(changed.lettersEnabled());
}

TEST(TopicScanScope, CountsCatalogueEntriesInScope)
{
    TopicScanCatalogInfo info;
    info.letterCounts = {{"Reformed", 120}, {"Lutheran", 40}};
    // An empty choice counts every tradition, 120 + 40 = 160. A chosen one that the catalogue
    // lacks, such as Anglican, adds nothing.
    EXPECT_EQ(info.lettersInScope({}), 160);
    EXPECT_EQ(info.lettersInScope({"Lutheran", "Anglican"}), 40);
    EXPECT_EQ(info.hymnsInScope({}), 0);
    EXPECT_EQ(TopicScanCatalogInfo().lettersInScope({"Reformed"}), 0);
}

TEST(TopicScanResult, WritesEveryKeyAndReadsBackLeniently)
{
    TopicScanResult result;
    result.topicId = QStringLiteral("grace");
    result.topicName = QStringLiteral("Grace");
    // This value does not fit in 32 bits, so the round trip also shows that the time is kept as a
    // wider integer.
    result.scannedAt = 1700000000123;
    result.verses = {TopicScanVerse{"john", 1, 17, TopicScanAttestation::word, QStringLiteral("word"), 0.75},
        TopicScanVerse{"romans", 5, 2, std::nullopt, std::nullopt, std::nullopt}};
    result.hymns = {TopicScanContentMatch{"amazing-grace", TopicScanAttestation::definition, std::nullopt}};
    const Json json = result.toJson();
    QStringList keys;
    // The keys are gathered as they are iterated and compared as a list, so their order is checked
    // as well as their presence. The definition, scope label and letters were never set, yet their
    // keys are written.
    for (const auto &[key, value] : json.items()) {
        keys.append(QString::fromStdString(key));
    }
    EXPECT_EQ(keys, QStringList({"topicId", "topicName", "definition", "scopeLabel", "scannedAt", "verses", "letters", "hymns"}));
    // A missing optional is written as null and its key is kept, so each verse has the same six
    // keys.
    EXPECT_EQ(json["verses"][1],
        (Json{{"bookId", "romans"}, {"chapter", 5}, {"verse", 2}, {"attestation", nullptr}, {"note", nullptr}, {"strength", nullptr}}));
    EXPECT_EQ(TopicScanResult::fromJson(json), result);

    // Damaged parts are dropped rather than failing the whole: 12.9 is cut to 12, a verses value
    // that is not an array gives no verses, the bare 1 among the letters is skipped, and the
    // unknown attestation "other" becomes empty while its letter stays.
    const TopicScanResult lenient = TopicScanResult::fromJson(Json{{"topicId", "x"}, {"scannedAt", 12.9}, {"verses", "none"},
        {"letters", Json::array({1, Json{{"id", "l1"}, {"attestation", "other"}}})},
        {"hymns", Json::array({Json{{"id", "h"}, {"attestation", "word"}}})}});
    EXPECT_EQ(lenient.scannedAt, 12);
    EXPECT_TRUE(lenient.verses.isEmpty());
    EXPECT_EQ(lenient.letters, QList<TopicScanContentMatch>({TopicScanContentMatch{"l1", std::nullopt, std::nullopt}}));
    EXPECT_EQ(lenient.hymns[0].attestation, TopicScanAttestation::word);
    // No verses, one letter and one hymn remain, which makes two matches.
    EXPECT_EQ(lenient.matchCount(), 2);
    // The topic id is the exception to the leniency: without it the reading throws.
    EXPECT_THROW(TopicScanResult::fromJson(Json{{"topicName", "no id"}}), JsonDecodeError);
}

TEST(TopicScanResult, ItsTextAndTapeFormsAgreeWithItsJson)
{
    TopicScanResult result;
    // The quotes, the line break, the accented letter and the backslash in a note all have to
    // survive the writer's escaping. The negative time, the strength of exactly 1.0 and the verse
    // without optionals cover the number and null forms.
    result.topicId = QStringLiteral("grace \"free\"");
    result.topicName = QStringLiteral("Grâce\n");
    result.definition = QStringLiteral("Unmerited favour");
    result.scannedAt = -5;
    result.verses = {TopicScanVerse{"john", 1, 17, TopicScanAttestation::word, QStringLiteral("the word \\ here"), 0.75},
        TopicScanVerse{"romans", 5, 2, TopicScanAttestation::definition, std::nullopt, 1.0},
        TopicScanVerse{"psalms", 119, 176, std::nullopt, std::nullopt, std::nullopt}};
    result.letters = {TopicScanContentMatch{"l1", std::nullopt, QStringLiteral("a note")}};
    result.hymns = {TopicScanContentMatch{"amazing-grace", TopicScanAttestation::definition, std::nullopt}};
    QByteArray text;
    JsonTextWriter writer(text);
    result.writeJson(writer);
    // The written text is parsed and compared as a value, so writeJson and toJson must agree on
    // content while spacing is free to differ.
    EXPECT_EQ(parseJson(text), result.toJson());
    EXPECT_EQ(TopicScanResult::fromTape(JsonTape::parse(text)->root()), result);

    // The lenient and the strict rules of the `Json` reading, case by case.
    const char *const stored[] = {
        R"({"topicId":"x","scannedAt":12.9,"verses":"none","letters":[1,{"id":"l1","attestation":"other"}],"hymns":[{"id":"h","attestation":"word"}]})",
        R"({"topicId":"x","verses":[{"bookId":"john","chapter":3.7,"verse":16,"strength":2}],"topicId":"y"})",
        R"({"topicName":"no id"})",
        R"({"topicId":"x","topicName":7})",
        R"({"topicId":"x","verses":[{"bookId":"john","chapter":"3","verse":16}]})",
        R"({"topicId":"x","verses":[{"bookId":"john","chapter":3,"verse":16,"strength":"high"}]})",
        R"({"topicId":"x","hymns":[{"note":"no id"}]})",
    };
    for (const char *json : stored) {
        SCOPED_TRACE(json);
        // The Json reading sets the expectation: either a result, or an empty optional together
        // with the error's message.
        std::optional<TopicScanResult> fromJson;
        QString jsonError;
        try {
            fromJson = TopicScanResult::fromJson(parseJson(QByteArray(json)));
        } catch (const JsonDecodeError &error) {
            jsonError = error.message();
        }
        // Disagreement fails in both directions. If only the Json reading threw, the tape's result
        // is compared with an empty optional; if only the tape threw, its message is compared with
        // an empty text and fromJson still holds a value.
        try {
            EXPECT_EQ(TopicScanResult::fromTape(JsonTape::parse(QByteArray(json))->root()), fromJson);
        } catch (const JsonDecodeError &error) {
            EXPECT_EQ(error.message(), jsonError);
            EXPECT_FALSE(fromJson);
        }
    }
}
