/*
 * Runs the tagged text service against an emulated REST backend, so that queries pass from the
 * service through the client to a seeded table and can be counted and read back. A lookup asks the
 * offline files first and turns to the table when the book has no file. The tests follow a chapter
 * that spans two pages, an offline file that lacks the wanted chapter, a failed query that is
 * asked again, and a client with a placeholder address. Rows are seeded before the first lookup of
 * their chapter, because a loaded chapter is kept by the service.
 */
#include "services/bible/tagged_text_service.h"

#include "backend_emulator.h"
#include "services/assets/asset_source.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Two Hebrew letters that name a verse and a word position apart.
QString hebrewForm(int verse, int position)
{
    // One letter each comes from the position, the verse modulo 22 and the verse divided by 22, so
    // no two words of a chapter share a form. Verse 176 gives the offsets 0 and 8. The offsets
    // used here stay within the 27 letters from U+05D0 on, so folding keeps the form whole.
    return QString(QChar(char16_t(0x05D0 + position))) + QChar(char16_t(0x05D0 + verse % 22)) + QChar(char16_t(0x05D0 + verse / 22));
}

class TaggedTextBackendTest : public ::testing::Test
{
protected:
    TaggedTextBackendTest()
    {
        // The emulator starts first because its address goes into the client's configuration next.
        emu.start();
        client = std::make_unique<SupabaseClient>(
            SupabaseClient::Deps{BackendConfig{emu.baseUrl(), emu.publishableKey()}, nullptr, nullptr, nullptr, &secrets});
        OfflineTaggedText::Deps offlineDeps;
        offlineDeps.loadAsset = [this](QString path) { return assets.loadString(path); };
        offline = std::make_unique<OfflineTaggedText>(std::move(offlineDeps));
        TaggedTextService::Deps deps;
        deps.offline = offline.get();
        deps.backendRows = [this](QString source, QString bookId, int chapter) {
            return TaggedTextService::backendTaggedRows(*client, source, bookId, chapter);
        };
        service = std::make_unique<TaggedTextService>(std::move(deps));
    }

    int selects() const { return emu.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/tagged_original_text")); }

    // Members are destroyed in reverse order: the service goes before the offline reader and the
    // client it uses, and the client before the secret store it points to.
    BackendEmulator emu;
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    FakeAssetSource assets;
    std::unique_ptr<OfflineTaggedText> offline;
    std::unique_ptr<TaggedTextService> service;
};

} // namespace

// GCC 12's -O3 takes the joined std::strings below for an oversized copy (a false warning
// that -Werror would stop a Release build on).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
TEST_F(TaggedTextBackendTest, LongChaptersArriveWholeFromTheTable)
{
    // Psalm 119: 176 verses of 7 words, more rows than one response holds.
    Json rows = Json::array();
    // 176 * 7 = 1232 rows, seeded from the last verse to the first, so ascending order has to come
    // from the query.
    for (int verse = 176; verse >= 1; --verse) {
        for (int position = 1; position <= 7; ++position) {
            // Position 4 has no number, which leaves six keys per verse. The other numbers encode
            // their place: verse 176, word 7 is H17607.
            rows.push_back({{"source", "TAHOT"}, {"book_id", "psalms"}, {"chapter", 119}, {"verse", verse}, {"position", position},
                {"form", ss(hebrewForm(verse, position))},
                {"strong_number", position == 4 ? Json(nullptr) : Json("H" + std::to_string(verse * 100 + position))}});
        }
    }
    // Rows of other chapters, books and sources stay out.
    rows.push_back({{"source", "TAHOT"}, {"book_id", "psalms"}, {"chapter", 118}, {"verse", 1}, {"position", 1}, {"form", "הוֹדוּ"},
        {"strong_number", "H3034"}});
    rows.push_back({{"source", "TAGNT"}, {"book_id", "psalms"}, {"chapter", 119}, {"verse", 1}, {"position", 1}, {"form", "λόγος"},
        {"strong_number", "G3056"}});
    emu.seed(QStringLiteral("tagged_original_text"), rows);

    // In verse order verse 176 fills rows 1226 to 1232, so it is found only if the page from
    // offset 1000 on was fetched too.
    const auto last
        = runTask(service->verseStrongMap(QStringLiteral("psalms"), 119, QStringLiteral("TAHOT"), QStringLiteral("miqra"), 176));
    ASSERT_EQ(last.size(), 6);
    EXPECT_EQ(last.value(TaggedTextService::normalizeAncient(hebrewForm(176, 7)) + QStringLiteral("|0")), QStringLiteral("H17607"));
    EXPECT_FALSE(last.contains(TaggedTextService::normalizeAncient(hebrewForm(176, 4)) + QStringLiteral("|0")));
    const auto first = runTask(service->verseStrongMap(QStringLiteral("psalms"), 119, QStringLiteral("TAHOT"), QStringLiteral("miqra"), 1));
    EXPECT_EQ(first.size(), 6);
    EXPECT_EQ(first.value(TaggedTextService::normalizeAncient(hebrewForm(1, 1)) + QStringLiteral("|0")), QStringLiteral("H101"));

    // Two pages, ordered by verse and position, for the whole chapter; then kept.
    const auto pages = emu.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/tagged_original_text"));
    // An assertion, because the checks below index both pages.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].query.contains(QStringLiteral("source=eq.TAHOT&book_id=eq.psalms&chapter=eq.119")))
        << pages[0].query.toStdString();
    EXPECT_TRUE(pages[0].query.contains(QStringLiteral("order=verse.asc%2Cposition.asc")));
    EXPECT_TRUE(pages[1].query.contains(QStringLiteral("offset=1000")));
    runTask(service->verseStrongMap(QStringLiteral("psalms"), 119, QStringLiteral("TAHOT"), QStringLiteral("miqra"), 50));
    // Still the two pages of the first lookup: verses 1 and 50 were answered from the kept
    // chapter.
    EXPECT_EQ(selects(), 2);
}
#pragma GCC diagnostic pop

TEST_F(TaggedTextBackendTest, OfflineFilesComeFirstAndFailuresAreAskedAgain)
{
    emu.seed(QStringLiteral("tagged_original_text"),
        Json::array({{{"source", "TAGNT"}, {"book_id", "jude"}, {"chapter", 1}, {"verse", 1}, {"position", 1}, {"form", "Ἰούδας"},
                         {"strong_number", "G2455"}},
            {{"source", "TAGNT"}, {"book_id", "mark"}, {"chapter", 1}, {"verse", 1}, {"position", 1}, {"form", "Ἀρχὴ"},
                {"strong_number", "G746"}}}));
    // An offline file, even one without the chapter, is the whole answer.
    assets.add(QStringLiteral("assets/tagged_text/TAGNT_jude.json"), QByteArrayLiteral(R"({"2": {}})"));
    // The table does hold a row for Jude 1:1, so the empty map shows that it was not consulted.
    EXPECT_TRUE(
        runTask(service->verseStrongMap(QStringLiteral("jude"), 1, QStringLiteral("TAGNT"), QStringLiteral("sblgnt"), 1)).isEmpty());
    EXPECT_EQ(selects(), 0);

    // The fault answers one request with status 500 and is then used up. The first lookup below
    // reports no number instead of throwing, and the second sends a new query because the failed
    // load was not kept.
    emu.injectFault(Json::parse(
        R"({"match":{"path_re":"tagged_original_text"},"times":1,"action":{"type":"status","status":500,"body":{"message":"down"}}})"));
    const QString folded = TaggedTextService::normalizeAncient(QStringLiteral("Ἀρχὴ"));
    EXPECT_EQ(runTask(service->strongForWord(QStringLiteral("mark"), 1, folded, 0, QStringLiteral("TAGNT"), QStringLiteral("sblgnt"), 1)),
        std::nullopt);
    EXPECT_EQ(runTask(service->strongForWord(QStringLiteral("mark"), 1, folded, 0, QStringLiteral("TAGNT"), QStringLiteral("sblgnt"), 1)),
        QStringLiteral("G746"));
    // One failed and one answered query for Mark; Jude added none.
    EXPECT_EQ(selects(), 2);
}

TEST(TaggedTextBackendUnconfigured, NoBackendMeansNoQuery)
{
    BackendEmulator emu;
    emu.start();
    MemorySecretStore secrets;
    // The placeholder address lies under the running emulator, so a query sent in spite of it
    // would show up in the request log.
    SupabaseClient placeholder(
        {BackendConfig{emu.baseUrl() + QStringLiteral("/YOUR_PROJECT"), emu.publishableKey()}, nullptr, nullptr, nullptr, &secrets});
    EXPECT_TRUE(runTask(TaggedTextService::backendTaggedRows(placeholder, QStringLiteral("TAHOT"), QStringLiteral("ruth"), 1)).isEmpty());
    EXPECT_EQ(emu.requestLog().size(), 0);
}
