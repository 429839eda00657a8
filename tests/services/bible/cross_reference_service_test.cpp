#include "services/bible/cross_reference_service.h"

#include "cross_reference_backend.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"

#include "test_support.h"

#include <QSet>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

class CrossReferenceServiceTest : public ::testing::Test, protected CrossReferenceBackend
{ };

} // namespace

TEST_F(CrossReferenceServiceTest, VerseLookupsRankByVotesAndAreKept)
{
    emu.seed(QStringLiteral("cross_references"),
        Json::array({row("john", 3, 16, "romans", 5, 8, 8, 12), row("john", 3, 16, "1-john", 4, 9, 10, 40),
            row("john", 3, 16, "romans", 8, 32, 32, nullptr), row("john", 3, 17, "luke", 19, 10, 10, 99),
            row("mark", 3, 16, "luke", 6, 14, 14, 5)}));

    const QList<CrossReference> refs = runTask(service->lookup(QStringLiteral("john"), 3, 16));
    ASSERT_EQ(refs.size(), 3);
    EXPECT_EQ(refs[0], (CrossReference{16, QStringLiteral("1-john"), 4, 9, 10, 40}));
    EXPECT_EQ(refs[1].targetPassageId(), QStringLiteral("romans_5_8"));
    // Null votes read as 0 and rank last.
    EXPECT_EQ(refs[2], (CrossReference{16, QStringLiteral("romans"), 8, 32, 32, 0}));
    EXPECT_EQ(selects(), 1);
    const EmuRequestRecord request = emu.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/cross_references")).first();
    EXPECT_TRUE(request.query.contains(QStringLiteral("source_book=eq.john"))) << request.query.toStdString();
    EXPECT_TRUE(request.query.contains(QStringLiteral("source_chapter=eq.3")));
    EXPECT_TRUE(request.query.contains(QStringLiteral("source_verse=eq.16")));

    // Revisiting the verse costs no request.
    EXPECT_EQ(runTask(service->lookup(QStringLiteral("john"), 3, 16)), refs);
    EXPECT_EQ(selects(), 1);

    // A chapter and the whole book are kept under their own keys.
    EXPECT_EQ(runTask(service->lookupRange(QStringLiteral("john"), 3)).size(), 4);
    EXPECT_EQ(runTask(service->lookupRange(QStringLiteral("john"), std::nullopt)).size(), 4);
    EXPECT_EQ(selects(), 3);
    EXPECT_EQ(runTask(service->lookupRange(QStringLiteral("john"), 3)).value(0).votes, 99);
    runTask(service->lookupRange(QStringLiteral("john"), std::nullopt));
    EXPECT_EQ(selects(), 3);
}

TEST_F(CrossReferenceServiceTest, NullVotesRankAsZeroAmongNegativeOnes)
{
    emu.seed(QStringLiteral("cross_references"),
        Json::array({row("john", 1, 1, "genesis", 1, 1, 1, -3), row("john", 1, 1, "psalms", 33, 6, 6, nullptr),
            row("john", 1, 1, "proverbs", 8, 22, 22, 0), row("john", 1, 1, "colossians", 1, 16, 17, 7),
            row("john", 1, 1, "hebrews", 11, 3, 3, -1), row("john", 1, 1, "1-john", 1, 1, 1, 2)}));
    const QList<CrossReference> refs = runTask(service->lookup(QStringLiteral("john"), 1, 1));
    QStringList order;
    for (const CrossReference &ref : refs) {
        order.append(ref.targetBook + QLatin1Char(' ') + QString::number(ref.votes));
    }
    // Ties keep the server's order, which puts the null row after the zero one.
    EXPECT_EQ(order, (QStringList{"colossians 7", "1-john 2", "proverbs 0", "psalms 0", "hebrews -1", "genesis -3"}));
}

TEST_F(CrossReferenceServiceTest, WholeBookLookupsPageThroughLongResults)
{
    // 2,500 references of one book: many share a vote count and a target, so only the
    // full sort order keeps pages from overlapping.
    Json rows = Json::array();
    for (int i = 0; i < 2500; ++i) {
        const int chapter = 1 + i % 150;
        const int verse = 1 + (i / 150);
        rows.push_back(row("psalms", chapter, verse, i % 3 == 0 ? "romans" : "hebrews", 1 + i % 5, 1 + i % 7, 1 + i % 7 + i % 2,
            i % 11 == 0 ? Json(nullptr) : Json(i % 4)));
    }
    emu.seed(QStringLiteral("cross_references"), rows);

    const QList<CrossReference> refs = runTask(service->lookupRange(QStringLiteral("psalms"), std::nullopt));
    ASSERT_EQ(refs.size(), 2500);
    EXPECT_EQ(selects(), 3);
    QSet<QString> seen;
    for (int i = 0; i < refs.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(refs[i - 1].votes, refs[i].votes) << i;
        }
        seen.insert(QStringLiteral("%1|%2|%3").arg(refs[i].sourceVerse).arg(refs[i].targetPassageId()).arg(refs[i].votes));
    }
    // Each source verse + target + votes combination of the seed is there exactly once
    // (the combination is unique within a chapter; count across the book by row).
    QSet<QString> expected;
    for (const Json &r : rows) {
        const CrossReference ref = CrossReference::fromRow(r);
        expected.insert(QStringLiteral("%1|%2|%3").arg(ref.sourceVerse).arg(ref.targetPassageId()).arg(ref.votes));
    }
    EXPECT_EQ(seen, expected);

    const auto pages = emu.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/cross_references"));
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pages[i].query.contains(QStringLiteral("offset=%1").arg(i * 1000))) << pages[i].query.toStdString();
        EXPECT_TRUE(pages[i].query.contains(QStringLiteral("limit=1000")));
        EXPECT_TRUE(pages[i].query.contains(QStringLiteral("order=votes.desc.nullslast%2Ctarget_book.asc")));
    }
    // The whole book is kept.
    runTask(service->lookupRange(QStringLiteral("psalms"), std::nullopt));
    EXPECT_EQ(selects(), 3);
}

TEST_F(CrossReferenceServiceTest, FailuresAreRetriedAndNotKept)
{
    emu.seed(QStringLiteral("cross_references"), Json::array({row("jude", 1, 3, "2-peter", 2, 1, 3, 7)}));
    // Connections that drop before any answer, as when the network is gone (the HTTP
    // stack resends a dropped request once, so both attempts drop).
    emu.injectFault(Json::parse(R"({"match":{"path_re":"cross_references"},"times":2,"action":{"type":"drop_before_head"}})"));
    EXPECT_TRUE(runTask(service->lookup(QStringLiteral("jude"), 1, 3)).isEmpty());
    EXPECT_EQ(runTask(service->lookup(QStringLiteral("jude"), 1, 3)).size(), 1);
    const int afterRetry = selects();
    EXPECT_EQ(runTask(service->lookup(QStringLiteral("jude"), 1, 3)).size(), 1);
    EXPECT_EQ(selects(), afterRetry);

    // A backend error, then a row of the wrong shape: each answers empty and is asked again.
    emu.injectFault(Json::parse(
        R"({"match":{"path_re":"cross_references"},"times":1,"action":{"type":"status","status":503,"body":{"message":"busy"}}})"));
    Json bad = row("jude", 1, 4, "2-peter", 2, 4, 4, 1);
    bad["target_book"] = nullptr;
    emu.seed(QStringLiteral("cross_references"), Json::array({bad}));
    EXPECT_TRUE(runTask(service->lookup(QStringLiteral("jude"), 1, 4)).isEmpty());
    EXPECT_TRUE(runTask(service->lookup(QStringLiteral("jude"), 1, 4)).isEmpty());
    EXPECT_TRUE(runTask(service->lookup(QStringLiteral("jude"), 1, 4)).isEmpty());
    EXPECT_EQ(selects(), afterRetry + 3);
}

TEST_F(CrossReferenceServiceTest, CallersOfOneVerseShareOneRequestAndAFailureIsNotShared)
{
    emu.seed(QStringLiteral("cross_references"), Json::array({row("jude", 1, 3, "2-peter", 2, 1, 3, 7)}));
    std::vector<SharedFuture<QList<CrossReference>>> callers;
    for (int i = 0; i < 3; ++i) {
        callers.push_back(TestSupport::start(service->lookup(QStringLiteral("jude"), 1, 3)));
    }
    for (const auto &caller : callers) {
        ASSERT_TRUE(TestSupport::waitUntilReady(caller, std::chrono::seconds(5)));
        EXPECT_EQ(TestSupport::resultOf(caller).size(), 1);
    }
    EXPECT_EQ(selects(), 1);

    // Callers that joined a request that failed get the empty list, and the next call asks again.
    emu.injectFault(Json::parse(
        R"({"match":{"path_re":"cross_references"},"times":1,"action":{"type":"status","status":503,"body":{"message":"busy"}}})"));
    const auto first = TestSupport::start(service->lookup(QStringLiteral("jude"), 1, 4));
    const auto second = TestSupport::start(service->lookup(QStringLiteral("jude"), 1, 4));
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)) && TestSupport::waitUntilReady(second, std::chrono::seconds(5)));
    EXPECT_TRUE(TestSupport::resultOf(first).isEmpty());
    EXPECT_TRUE(TestSupport::resultOf(second).isEmpty());
    EXPECT_EQ(selects(), 2);
    runTask(service->lookup(QStringLiteral("jude"), 1, 4));
    EXPECT_EQ(selects(), 3);
}

TEST(CrossReferenceServiceUnconfigured, NoBackendMeansNoRequests)
{
    BackendEmulator emu;
    emu.start();
    emu.seed(QStringLiteral("cross_references"),
        Json::array({Json{{"id", 1}, {"source_book", "john"}, {"source_chapter", 3}, {"source_verse", 16}, {"target_book", "romans"},
            {"target_chapter", 5}, {"target_verse_start", 8}, {"target_verse_end", 8}, {"votes", 1}}}));
    MemorySecretStore secrets;
    // The placeholder project, even on the emulator's own address, is no backend.
    SupabaseClient placeholder(
        {BackendConfig{emu.baseUrl() + QStringLiteral("/YOUR_PROJECT"), emu.publishableKey()}, nullptr, nullptr, nullptr, &secrets});
    CrossReferenceService service(CrossReferenceService::Deps{&placeholder});
    EXPECT_TRUE(runTask(service.lookup(QStringLiteral("john"), 3, 16)).isEmpty());
    EXPECT_TRUE(runTask(service.lookupRange(QStringLiteral("john"), std::nullopt)).isEmpty());
    EXPECT_EQ(emu.requestLog().size(), 0);
}
