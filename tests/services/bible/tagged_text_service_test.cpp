/*
 * Checks how the tagged text service turns a book, chapter and verse into a map from folded word
 * and occurrence to Strong number, with in-memory assets and a scripted backend in place of real
 * ones. A lookup goes to the offline file of the source and book, and to the backend function if
 * there is no such file; the chapter is then shaped and kept. The fixture records the backend
 * calls, so the tests can tell a kept or shared chapter from a second query. The translation
 * matters as well as the source, since it decides which verse numbering the request uses.
 */
#include "services/bible/tagged_text_service.h"

#include "services/assets/asset_source.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::u;

namespace {

// Wires the service to the fake assets and to backend(), both through lambdas that read the
// fixture's fields at call time. A test can therefore add files, change the rows or switch failure
// on and off after the service has been built.
class TaggedTextServiceTest : public ::testing::Test
{
protected:
    TaggedTextServiceTest()
    {
        OfflineTaggedText::Deps offlineDeps;
        offlineDeps.loadAsset = [this](QString path) { return assets.loadString(path); };
        offline = std::make_unique<OfflineTaggedText>(std::move(offlineDeps));
        TaggedTextService::Deps deps;
        deps.offline = offline.get();
        deps.backendRows = [this](QString source, QString bookId, int chapter) { return backend(source, bookId, chapter); };
        service = std::make_unique<TaggedTextService>(std::move(deps));
    }

    // Stands in for the table query: it answers with backendRows whatever chapter is asked for, so
    // a test has to set rows that fit its lookup.
    Task<QList<TaggedRow>> backend(QString source, QString bookId, int chapter)
    {
        // Recorded before any waiting or failure, so a test can see a call that is still held at
        // the gate, and failed calls count too.
        backendCalls.append(source + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(chapter));
        if (gate) {
            const SharedFuture<bool> wait = gate->future();
            co_await wait;
        }
        if (backendFails) {
            throw StateError(QStringLiteral("offline"));
        }
        co_return backendRows;
    }

    QHash<QString, QString> verseMap(const char *book, int chapter, const char *source, const char *translation, int verse)
    {
        return runTask(service->verseStrongMap(u(book), chapter, u(source), u(translation), verse));
    }

    // The service keeps a raw pointer to the offline reader, which is declared earlier and so
    // outlives it.
    FakeAssetSource assets;
    std::unique_ptr<OfflineTaggedText> offline;
    std::unique_ptr<TaggedTextService> service;
    QStringList backendCalls;
    QList<TaggedRow> backendRows;
    bool backendFails = false;
    // Empty by default, and then the backend answers without waiting. A test that sets it holds
    // back the calls until it fulfils the promise.
    std::optional<Promise<bool>> gate;
};

} // namespace

// Codes match in either case. A translation without a tagged source gives nullopt, as does an
// unknown code.
TEST(TaggedTextSources, ChosenByTranslation)
{
    const struct
    {
        const char *translation;
        std::optional<QString> source;
    } cases[] = {
        {"lxxgr", QStringLiteral("LXXGK")},
        {"LXXGR", QStringLiteral("LXXGK")},
        {"sblgnt", QStringLiteral("TAGNT")},
        {"TR", QStringLiteral("TAGNT")},
        {"wlc", QStringLiteral("TAHOT")},
        {"miqra", QStringLiteral("TAHOT")},
        {"lxxen", std::nullopt},
        {"onkelos", std::nullopt},
        {"kjv", std::nullopt},
        {"xyz", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TaggedTextService::sourceForTranslation(u(c.translation)), c.source) << c.translation;
    }
}

TEST_F(TaggedTextServiceTest, WordsOfAVerseResolveByOccurrence)
{
    assets.add(QStringLiteral("assets/tagged_text/TAGNT_john.json"), QByteArrayLiteral(R"({
        "1": {"1": [["Ἐν", "G1722"], ["ἀρχῇ", "G746"], ["ἦν", "G1510"], ["ὁ", "G3588"], ["λόγος", "G3056"],
                    ["καὶ", "G2532"], ["ὁ", "G3588"], ["λόγος", "G3056"], ["ἦν", "G1510"], ["πρὸς", "G4314"],
                    ["τὸν", "G3588"], ["θεόν", "G2316"], ["καὶ", null], ["θεὸς", "G2316"], ["ἦν", "G1510"],
                    ["ὁ", "G3588"], ["λόγος", "G3056"]]}
    })"));
    // Keys use the folded form, so "λόγος" is found as "λογοσ", with occurrences counted from 0
    // within the verse.
    const auto map = verseMap("john", 1, "TAGNT", "sblgnt", 1);
    EXPECT_EQ(map.value(u("λογοσ|0")), u("G3056"));
    EXPECT_EQ(map.value(u("λογοσ|1")), u("G3056"));
    EXPECT_EQ(map.value(u("λογοσ|2")), u("G3056"));
    EXPECT_FALSE(map.contains(u("λογοσ|3")));
    EXPECT_EQ(map.value(u("ην|2")), u("G1510"));
    // The second καί has no number but still takes occurrence 1.
    EXPECT_EQ(map.value(u("και|0")), u("G2532"));
    EXPECT_FALSE(map.contains(u("και|1")));

    // Takes a word that is already folded, as the service expects it here.
    const auto word = [&](const char *folded, int occurrence) {
        return runTask(service->strongForWord(u("john"), 1, u(folded), occurrence, u("TAGNT"), u("sblgnt"), 1));
    };
    // "θεόν" folds to "θεον", a different form, so "θεοσ" occurs just once and occurrence 1 falls
    // back to occurrence 0.
    EXPECT_EQ(word("θεοσ", 1), u("G2316"));
    // An occurrence past the last answers the first; an unknown word answers none.
    EXPECT_EQ(word("αρχη", 5), u("G746"));
    // The unnumbered second "καὶ" left no key for occurrence 1, so this too falls back to the
    // first.
    EXPECT_EQ(word("και", 1), u("G2532"));
    EXPECT_EQ(word("σαρξ", 0), std::nullopt);
    EXPECT_TRUE(backendCalls.isEmpty());
}

TEST_F(TaggedTextServiceTest, OfflineFileWithoutTheChapterMakesNoBackendQuery)
{
    assets.add(QStringLiteral("assets/tagged_text/TAGNT_jude.json"), QByteArrayLiteral(R"({"1": {"1": [["Ἰούδας", "G2455"]]}})"));
    EXPECT_TRUE(verseMap("jude", 2, "TAGNT", "sblgnt", 1).isEmpty());
    // Chapter 1 of the same file still resolves, so the empty answer above comes from the absent
    // chapter and not from an unreadable file.
    EXPECT_EQ(verseMap("jude", 1, "TAGNT", "sblgnt", 1).value(u("ιουδασ|0")), u("G2455"));
    EXPECT_TRUE(backendCalls.isEmpty());
}

TEST_F(TaggedTextServiceTest, BackendServesBooksWithoutOfflineFilesAndFailuresAreRetried)
{
    backendFails = true;
    // The backend's exception does not reach the caller; the lookup ends with an empty map.
    EXPECT_TRUE(verseMap("ruth", 1, "TAHOT", "wlc", 1).isEmpty());
    EXPECT_EQ(backendCalls, QStringList{u("TAHOT|ruth|1")});

    backendFails = false;
    backendRows = {{u("וַֽיְהִ֗י"), u("H1961"), 1}, {u("בִּ/ימֵי֙"), u("H3117"), 1}};
    // The same chapter is asked for again: the failure was not kept as an empty chapter, so the
    // call count goes from 1 to 2.
    const auto map = verseMap("ruth", 1, "TAHOT", "wlc", 1);
    EXPECT_EQ(map.value(u("ויהי|0")), u("H1961"));
    EXPECT_EQ(map.value(u("בימי|0")), u("H3117"));
    EXPECT_EQ(backendCalls.size(), 2);

    // The shaped chapter is kept: another verse of it asks nothing.
    verseMap("ruth", 1, "TAHOT", "wlc", 2);
    EXPECT_EQ(backendCalls.size(), 2);
    // The missing offline book was read once.
    EXPECT_EQ(assets.readCount(QStringLiteral("assets/tagged_text/TAHOT_ruth.json")), 1);
}

TEST_F(TaggedTextServiceTest, MasoreticVersesMapToTheCommonNumbering)
{
    // Tagged text is stored in the common numbering; wlc readers name Masoretic verses.
    // (Malachi 3:19 here stands in for whatever a text in the common numbering has there.)
    assets.add(QStringLiteral("assets/tagged_text/TAHOT_malachi.json"),
        QByteArrayLiteral(R"({"3": {"19": [["הִנֵּה", "H2009"]]}, "4": {"1": [["כִּֽי", "H3588"]]}})"));
    assets.add(QStringLiteral("assets/tagged_text/TAHOT_psalms.json"), QByteArrayLiteral(R"({"13": {
        "5": [["וַ/אֲנִ֤י", "H589"], ["בְּ/חַסְדְּ/ךָ֣", "H2617"]],
        "6": [["אָשִׁ֥ירָה", "H7891"], ["וַ/אֲנִ֤י", "H589b"]]}})"));
    // Masoretic 3:19 is 4:1 in the common numbering, so the word comes from chapter 4. Comparing
    // the whole map also rules out the word stored at 3:19.
    EXPECT_EQ(verseMap("malachi", 3, "TAHOT", "wlc", 19), (QHash<QString, QString>{{u("כי|0"), u("H3588")}}));
    // The same verse for a text in the common numbering.
    EXPECT_EQ(verseMap("malachi", 3, "TAHOT", "miqra", 19), (QHash<QString, QString>{{u("הנה|0"), u("H2009")}}));
    // Psalm 13:6 (Masoretic) stands for 13:5 and 13:6: one token list, numbered across both.
    const auto psalm = verseMap("psalms", 13, "TAHOT", "aleppo", 6);
    // "ואני" stands in both stored verses. The one from 13:5 takes occurrence 0 and the one from
    // 13:6 occurrence 1, and their different numbers show the order in which the verses were
    // joined.
    EXPECT_EQ(psalm.value(u("ואני|0")), u("H589"));
    EXPECT_EQ(psalm.value(u("ואני|1")), u("H589b"));
    EXPECT_EQ(psalm.value(u("אשירה|0")), u("H7891"));
    EXPECT_TRUE(backendCalls.isEmpty());
}

TEST_F(TaggedTextServiceTest, SimultaneousRequestsForAChapterShareOneQuery)
{
    // The gate is set before either lookup starts, so the first query is still pending when the
    // second lookup asks for the same chapter.
    gate.emplace();
    backendRows = {{u("λόγος"), u("G3056"), 1}};
    auto first = TestSupport::start(service->verseStrongMap(u("mark"), 1, u("TAGNT"), u("tr"), 1));
    auto second = TestSupport::start(service->verseStrongMap(u("mark"), 1, u("TAGNT"), u("tr"), 1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !backendCalls.isEmpty(); }));
    // Gives the second lookup a chance to reach the backend while the gate is closed; a query of
    // its own would then be counted below.
    TestSupport::pumpEvents();
    gate->setValue(true);
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(5)));
    EXPECT_EQ(TestSupport::resultOf(first).value(u("λογοσ|0")), u("G3056"));
    EXPECT_EQ(TestSupport::resultOf(second), TestSupport::resultOf(first));
    EXPECT_EQ(backendCalls.size(), 1);
}
