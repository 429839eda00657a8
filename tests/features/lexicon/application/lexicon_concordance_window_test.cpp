/*
 * Runs the concordance window against a fake loader that logs each request as offset+limit, so the
 * tests see both the rows returned and the loads made for them. The window keeps the rows of one
 * request and extends them when a larger limit is asked for; a different word, translation or book
 * list starts over. A gate can hold the loader's answers back, which lets calls overlap in a fixed
 * order. The last test counts rows with the real concordance over tagged text.
 */
#include "features/lexicon/application/lexicon_concordance_window.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/json.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// A loader over a concordance of `total` rows ("john 1:1" ...), counting what it is asked
// for; while `gate` is set it holds its answers until the gate opens.
struct CountingConcordance
{
    int total = 100;
    QStringList asked;
    std::optional<Promise<void>> gate;

    // Logs the request before waiting at the gate, so a load that is still held already counts as
    // asked.
    static Task<QList<LexemeOccurrence>> answer(CountingConcordance *self, LexiconConcordanceQuery query)
    {
        self->asked.append(QStringLiteral("%1+%2").arg(query.offset).arg(query.limit ? QString::number(*query.limit) : QStringLiteral("all")));
        if (self->gate) {
            // The future is copied into the coroutine frame before the wait, because a test may
            // reset gate while this is suspended.
            const SharedFuture<void> open = self->gate->future();
            co_await open;
        }
        QList<LexemeOccurrence> rows;
        // The end is capped at total: with 20 rows, offset 15 and limit 15 it is 20 and not 30, so
        // five rows come back. An offset at or past total gives an empty list.
        const int end = query.limit ? std::min(self->total, query.offset + *query.limit) : self->total;
        for (int i = query.offset; i < end; ++i) {
            // Verses are numbered from 1, so the row at offset 0 is verse 1 and a gap or a repeat
            // shows up in the verse numbers. Just the first book of the query is used.
            rows.append(LexemeOccurrence{query.bookIds.value(0), 1, i + 1, {}, {0}, query.withEnglish ? QStringLiteral("text") : QString()});
        }
        co_return rows;
    }

    LexiconConcordanceWindowDeps deps(AssetPackChanges *changes)
    {
        return LexiconConcordanceWindowDeps{[this](LexiconConcordanceQuery query) { return answer(this, std::move(query)); }, changes};
    }
};

QList<int> versesOf(const QList<LexemeOccurrence> &rows)
{
    QList<int> verses;
    for (const LexemeOccurrence &row : rows) {
        verses.append(row.verse);
    }
    return verses;
}

QList<LexemeOccurrence> windowOf(LexiconConcordanceWindow &window, std::optional<int> limit, const QStringList &books = {"john"})
{
    return runTask(window.window(books, limit, "TAGNT", "G0026", "kjv"));
}

} // namespace

TEST(LexiconConcordanceWindow, GrowsByLoadingOnlyTheMissingTail)
{
    AssetPackChanges changes;
    CountingConcordance loader;
    LexiconConcordanceWindow window(loader.deps(&changes));

    const QList<LexemeOccurrence> first = windowOf(window, 15);
    EXPECT_EQ(first.size(), 15);
    EXPECT_EQ(first.first().text, "text");
    EXPECT_EQ(windowOf(window, 30).size(), 30);
    // The second call asks for the 15 rows missing from 30, starting where the held rows end.
    EXPECT_EQ(loader.asked, QStringList({"0+15", "15+15"}));
    // A smaller window is cut from what is held.
    EXPECT_EQ(versesOf(windowOf(window, 5)), QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(loader.asked.size(), 2);
    // The key joins corpus, word, translation and books. The limit is not part of it, which is why
    // a larger limit extends the same request.
    EXPECT_EQ(window.requestKey(), "TAGNT|G0026|kjv|john");

    // Another book list is another request, from offset 0.
    windowOf(window, 15, {"john", "acts"});
    EXPECT_EQ(loader.asked.last(), "0+15");
    EXPECT_EQ(window.requestKey(), "TAGNT|G0026|kjv|john+acts");

    // An asset-pack change drops the rows; the next call reloads from the start.
    changes.notify();
    // The key goes with the rows, so nothing can be taken for a part of the old request
    // afterwards.
    EXPECT_EQ(window.requestKey(), std::nullopt);
    EXPECT_TRUE(window.loadedRows().isEmpty());
    windowOf(window, 15, {"john", "acts"});
    EXPECT_EQ(loader.asked.last(), "0+15");
}

TEST(LexiconConcordanceWindow, AShortAnswerOrNoLimitExhaustsTheRequest)
{
    AssetPackChanges changes;
    CountingConcordance loader;
    loader.total = 20;
    LexiconConcordanceWindow window(loader.deps(&changes));
    windowOf(window, 15);
    // The tail load asked for 15 rows and got 5. An answer shorter than its limit means the end is
    // reached, so the window is marked exhausted.
    EXPECT_EQ(windowOf(window, 30).size(), 20);
    EXPECT_TRUE(window.exhausted());
    EXPECT_EQ(windowOf(window, 45).size(), 20);
    EXPECT_EQ(windowOf(window, std::nullopt).size(), 20);
    // The calls for 45 rows and for all rows added no request, since an exhausted window answers
    // from what it holds.
    EXPECT_EQ(loader.asked, QStringList({"0+15", "15+15"}));

    // Everything at once: the rest after what is held, asked once.
    windowOf(window, 15, {"acts"});
    EXPECT_EQ(windowOf(window, std::nullopt, {"acts"}).size(), 20);
    EXPECT_EQ(windowOf(window, 50, {"acts"}).size(), 20);
    // After the two requests for John, the call without a limit asks just for what follows the 15
    // held rows. It exhausts the window too, so the call for 50 loads nothing.
    EXPECT_EQ(loader.asked.mid(2), QStringList({"0+15", "15+all"}));
}

TEST(LexiconConcordanceWindow, OverlappingCallsNeverAppendARowTwiceAndANewerRequestWins)
{
    AssetPackChanges changes;
    CountingConcordance loader;
    LexiconConcordanceWindow window(loader.deps(&changes));
    loader.gate.emplace();
    const SharedFuture<QList<LexemeOccurrence>> a = TestSupport::start(window.window({"john"}, 15, "TAGNT", "G0026", "kjv"));
    // Started while the load of the first call is still held at the gate, so neither call has any
    // rows to build on yet.
    const SharedFuture<QList<LexemeOccurrence>> b = TestSupport::start(window.window({"john"}, 30, "TAGNT", "G0026", "kjv"));
    loader.gate->setValue();
    loader.gate.reset();
    // The first call is cut to its own limit even though the window grows to 30 for the second
    // one.
    EXPECT_EQ(versesOf(TestSupport::resultOf(a)).size(), 15);
    const QList<LexemeOccurrence> grown = TestSupport::resultOf(b);
    QList<int> expected;
    for (int v = 1; v <= 30; ++v) {
        expected.append(v);
    }
    // If both calls appended the rows from offset 0, verses 1 to 15 would appear twice here.
    EXPECT_EQ(versesOf(grown), expected);
    EXPECT_EQ(window.loadedRows().size(), 30);

    // A call overtaken by another word answers nothing and leaves the newer rows alone.
    loader.gate.emplace();
    const SharedFuture<QList<LexemeOccurrence>> old = TestSupport::start(window.window({"acts"}, 15, "TAGNT", "G0026", "kjv"));
    // Same books and limit but another word, which makes it a new request while the load for G0026
    // is still waiting.
    const SharedFuture<QList<LexemeOccurrence>> fresh = TestSupport::start(window.window({"acts"}, 15, "TAGNT", "G0025", "kjv"));
    loader.gate->setValue();
    // The overtaken call gets an empty list and not the rows of G0025, which its caller did not
    // ask for.
    EXPECT_TRUE(TestSupport::resultOf(old).isEmpty());
    EXPECT_EQ(TestSupport::resultOf(fresh).size(), 15);
    EXPECT_EQ(window.requestKey(), "TAGNT|G0025|kjv|acts");
    EXPECT_EQ(window.loadedRows().size(), 15);
}

TEST(LexiconConcordance, CountsEachVerseOnceOverTheBooks)
{
    // John 1:1 holds the word twice, 1:2 once, 1:3 not; Acts 2:1 once, and once more in
    // a verse only the Textus Receptus has, which the concordance does not read.
    FakeAssetSource assets;
    assets.add("assets/tagged_text/TAGNT_john.json", toJsonBytes(Json::parse(R"({"1": {
        "1": [["ἀγάπη", "G0026"], ["καὶ", "G2532"], ["ἀγάπην", "G0026"]],
        "2": [["ἀγάπη", "G0026"]],
        "3": [["καὶ", "G2532"]]}})")));
    assets.add("assets/tagged_text/TAGNT_acts.json", toJsonBytes(Json::parse(R"({"2": {
        "1": [["ἀγάπη", "G0026"]],
        "2": [["ἀγάπη", "G0026", "N-NSF", "", "", 64]]}})")));
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, {}});
    LexiconConcordanceDeps deps;
    deps.books = &books;
    // Counting needs just the tagged words, so any request for chapter text fails the test.
    deps.chapterScripture = [](QString, int, QString) -> Task<VerseTexts> {
        ADD_FAILURE() << "counting reads no text";
        co_return VerseTexts{};
    };
    LexiconConcordance concordance(std::move(deps));
    // Two rows although the word occurs three times: both matches in John 1:1 belong to one row.
    EXPECT_EQ(runTask(concordance.countRows({"john"}, "TAGNT", "G0026")), 2);
    // Two from John and one from Acts; jude has no file and adds nothing, and does not make the
    // count fail.
    EXPECT_EQ(runTask(concordance.countRows({"john", "acts", "jude"}, "TAGNT", "G0026")), 3);
    EXPECT_EQ(runTask(concordance.countRows({"john"}, "TAGNT", "G0025")), 0);
}
