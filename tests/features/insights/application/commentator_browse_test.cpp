// The commentator browser: a commentator's chapters and entries from the installed
// commentary or the backend's verse index, and the controller's selection, paging and
// request order.

#include "features/insights/application/commentator_browse_controller.h"
#include "services/connectivity/connectivity_service.h"
#include "backend_test_fixture.h"

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Gives the id, name and number of chapters of three books. The names are what connects a book id
// to the installed index, which is keyed by names such as "Romans".
Task<QList<CanonBook>> canonOf()
{
    co_return QList<CanonBook>{{QStringLiteral("romans"), QStringLiteral("Romans"), 16},
                               {QStringLiteral("song-of-solomon"), QStringLiteral("Song of Solomon"), 8},
                               {QStringLiteral("psalms"), QStringLiteral("Psalms"), 150}};
}

// Waits for `gate` (when given) before answering `index`, so a test decides the order in
// which two loads finish; a gate set to an error fails the load.
Task<std::optional<CommentaryCompactIndexPtr>> installedAfter(std::optional<SharedFuture<void>> gate,
                                                                      std::optional<CommentaryCompactIndexPtr> index)
{
    if (gate) {
        // When the gate holds an error, the await throws it here and the index is never returned.
        co_await *gate;
    }
    co_return index;
}

// Wraps the text of a JSON object in the index's envelope. The object is nested by book name,
// chapter and verse, down to a list of entries in which "t" is the text and "w", if present, the
// work.
CommentaryCompactIndexPtr indexOf(const char *entries)
{
    return std::make_shared<const CommentaryCompactIndex>(CommentaryCompactIndex::fromJson(
        Json::parse(std::string(R"({"meta":{"category":"Puritans","author":"Matthew Henry"},"entries":)") + entries + "}")));
}

// Each pair is a book's id and its number of entries. The order matters, because the first book is
// the default when no other applies.
Commentator henry(QList<std::pair<QString, int>> books)
{
    Commentator commentator;
    commentator.id = QStringLiteral("mhcc");
    commentator.name = QStringLiteral("Matthew Henry");
    commentator.books = std::move(books);
    return commentator;
}

class CommentatorBrowseTest : public BackendTest
{
protected:
    // The installed index (none: not installed); every load passes the next gate, if any.
    CommentatorBrowse browse(BackendReader backend = {})
    {
        return CommentatorBrowse(
            [this](QString) {
                // Counted before any waiting, so a load held at a gate, or one that fails there,
                // is included.
                ++installedLoads;
                std::optional<SharedFuture<void>> gate;
                if (!gates.isEmpty()) {
                    // The gate is taken when the load is asked for, so gates go to loads in the
                    // order of the requests. Once the list is empty, loads are answered without
                    // waiting.
                    gate = gates.takeFirst();
                }
                return installedAfter(gate, installed);
            },
            [] { return canonOf(); }, backend, &connectivity);
    }

    std::unique_ptr<CommentatorBrowseController> controller(Commentator commentator, std::optional<QString> book = {},
                                                            BackendReader backend = {})
    {
        auto made = std::make_unique<CommentatorBrowseController>(std::move(commentator), browse(backend), book);
        // Connected after construction, so `notices` holds what later calls cause. The controllers
        // are locals of the tests and go before the fixture that this lambda points to.
        QObject::connect(made.get(), &CommentatorBrowseController::changed, [this] { ++notices; });
        return made;
    }

    // Makes a reader that works against the emulator. The tests that leave it out run with a
    // default reader, which stands for a backend that is not configured.
    BackendReader backend() { return BackendReader{client.get(), &scheduler}; }

    std::optional<CommentaryCompactIndexPtr> installed;
    QList<SharedFuture<void>> gates;
    int installedLoads = 0;
    int notices = 0;
    std::unique_ptr<SupabaseClient> client = makeClient(secrets);
    // Kept as a pointer beside the service built on it, so a test can change the network's state
    // midway. It has to be declared before `connectivity`, which is initialised from it.
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
};

// Keeps order and repeats, so a comparison shows both how entries are sorted and how many a verse
// has.
QList<int> versesOf(const QList<CommentatorEntry> &entries)
{
    QList<int> verses;
    for (const CommentatorEntry &entry : entries) {
        verses.append(entry.verse);
    }
    return verses;
}

} // namespace

TEST_F(CommentatorBrowseTest, TheDefaultBookIsTheInitialOneOnlyWhenCoveredAndNothingLoadsUntilAsked)
{
    // A commentator with no books has nothing to select, so the initial book is ignored, and
    // loadChapters() returns without loading or notifying.
    auto none = controller(henry({}), QStringLiteral("romans"));
    EXPECT_EQ(none->book(), std::nullopt);
    none->loadChapters();
    EXPECT_FALSE(none->loading());
    EXPECT_EQ(notices, 0);

    installed = indexOf(R"({"Romans":{"8":{"28":[{"t":"All things."}]}}})");
    auto covered = controller(henry({{QStringLiteral("psalms"), 2}, {QStringLiteral("romans"), 1}}), QStringLiteral("romans"));
    EXPECT_EQ(covered->book(), "romans");
    // John is not among the books, so the selection falls back to the first one listed and not to
    // an empty choice.
    auto uncovered = controller(henry({{QStringLiteral("psalms"), 2}, {QStringLiteral("romans"), 1}}), QStringLiteral("john"));
    EXPECT_EQ(uncovered->book(), "psalms");
    // Two controllers with a book selected exist by now and the index is there to read, yet
    // neither has asked for it.
    EXPECT_EQ(installedLoads, 0);
    EXPECT_EQ(covered->source(), std::nullopt);
}

TEST_F(CommentatorBrowseTest, AnInstalledIndexGivesWholeNumberChaptersAndVersesInOrderUnderAnOlderBookName)
{
    // Holds keys that are not whole numbers, the verse "x" and the chapter "intro", and both are
    // to be dropped. The verses of chapter 2 are stored as 4 before 1, so the result also shows
    // that they are sorted.
    installed = indexOf(R"({"Song of Solomon":{
        "2":{"4":[{"t":"Banner."}],"1":[{"t":"Rose.","w":"Concise"},{"t":"Lily."}],"x":[{"t":"Skipped."}]},
        "10":{"1":[{"t":"Ten."}]},"intro":{"1":[{"t":"Not a chapter."}]}}})");
    // The canon says "Song of Solomon"; the index keys the book as "Song of Songs".
    auto browser = controller(henry({{QStringLiteral("song-of-solomon"), 4}}));
    browser->loadChapters();
    ASSERT_TRUE(waitFor([&] { return !browser->loading(); }));
    EXPECT_EQ(browser->error(), std::nullopt);
    // Sorted as numbers: compared as text, "10" would come before "2". The first chapter is then
    // selected without being asked for.
    EXPECT_EQ(browser->chapters(), (QList<int>{2, 10}));
    EXPECT_EQ(browser->chapter(), 2);
    EXPECT_EQ(browser->source(), CommentatorBrowseSource::installed);
    ASSERT_EQ(browser->entries().size(), 3);
    EXPECT_EQ(versesOf(browser->entries()), (QList<int>{1, 1, 4}));
    // Stored order stands within a verse.
    EXPECT_EQ(browser->entries()[0].text, "Rose.");
    EXPECT_EQ(browser->entries()[0].work, "Concise");
    EXPECT_EQ(browser->entries()[1].text, "Lily.");
    EXPECT_EQ(browser->entries()[1].work, std::nullopt);
    EXPECT_EQ(browser->entries()[0].reference(), "Song of Solomon 2:1");
    // Each verse is listed once, although verse 1 has two entries.
    EXPECT_EQ(browser->versesWithEntries(), (QList<int>{1, 4}));

    // Another chapter is a new load with its own wait, unlike paging and the verse filter, which
    // work on entries already held.
    browser->pickChapter(10);
    ASSERT_TRUE(waitFor([&] { return !browser->loading(); }));
    EXPECT_EQ(versesOf(browser->entries()), (QList<int>{1}));
    EXPECT_EQ(browser->entries()[0].bookId, "song-of-solomon");
}

TEST_F(CommentatorBrowseTest, PagesOfThreeAndAVerseFilterNeverReloadAndTheEdgesNotifyNobody)
{
    installed = indexOf(R"({"Romans":{"8":{
        "1":[{"t":"a"},{"t":"b"}],"2":[{"t":"c"}],"3":[{"t":"d"},{"t":"e"}],"4":[{"t":"f"}],"5":[{"t":"g"}]}}})");
    auto browser = controller(henry({{QStringLiteral("romans"), 7}}));
    browser->loadChapters();
    ASSERT_TRUE(waitFor([&] { return !browser->loading(); }));
    // Taken after the first load, so the comparison at the end covers all the paging and filtering
    // in between.
    const int loads = installedLoads;
    EXPECT_EQ(browser->pageCount(), 3);

    const int before = notices;
    browser->previousPage();
    EXPECT_EQ(notices, before);
    QList<int> sizes;
    // The size is read before moving on. Seven entries in pages of three give 3, 3 and 1, and the
    // last nextPage() has nowhere to go and stays on page 2.
    for (int i = 0; i < 3; ++i) {
        sizes.append(int(browser->pageEntries().size()));
        browser->nextPage();
    }
    EXPECT_EQ(sizes, (QList<int>{3, 3, 1}));
    EXPECT_EQ(browser->page(), 2);
    EXPECT_EQ(notices, before + 2); // the third nextPage is past the last page
    EXPECT_EQ(browser->pageEntries()[0].text, "g");

    // Picked while on the last page. The filter leaves one page, so the page number has to go back
    // to 0 or it would point past the end.
    browser->pickVerse(3);
    EXPECT_EQ(browser->page(), 0);
    EXPECT_EQ(browser->pageCount(), 1);
    EXPECT_EQ(versesOf(browser->pageEntries()), (QList<int>{3, 3}));
    browser->pickVerse(std::nullopt);
    EXPECT_EQ(browser->filtered().size(), 7);
    EXPECT_EQ(installedLoads, loads);
}

TEST_F(CommentatorBrowseTest, OnlyTheNewestRequestChangesTheStateAndAnOlderFailureIsNotShown)
{
    installed = indexOf(R"({"Romans":{"8":{"28":[{"t":"Romans."}]}},"Psalms":{"23":{"1":[{"t":"Shepherd."}]}}})");
    Promise<void> slow;
    // One gate for two loads: the chapters of Romans take it and wait, and those of Psalms find
    // the list empty and go straight through.
    gates = {slow.future()}; // the first chapter load waits; the second answers at once
    auto browser = controller(henry({{QStringLiteral("romans"), 1}, {QStringLiteral("psalms"), 1}}));
    browser->loadChapters();
    EXPECT_TRUE(browser->loading());
    browser->pickBook(QStringLiteral("psalms"));
    ASSERT_TRUE(waitFor([&] { return !browser->loading(); }));
    EXPECT_EQ(browser->chapters(), (QList<int>{23}));

    // The older request fails after the newer one has succeeded. The failure must be dropped
    // completely, leaving the error, the book and the entries as Psalms set them.
    slow.setException(std::make_exception_ptr(FormatError(QStringLiteral("late"))));
    // The waiting load resumes from the event loop, so without this the checks would run before
    // the late failure had a chance to do harm.
    TestSupport::pumpEvents();
    EXPECT_EQ(browser->error(), std::nullopt);
    EXPECT_EQ(browser->book(), "psalms");
    EXPECT_EQ(browser->entries()[0].text, "Shepherd.");

    // A failure of the newest request is shown, with the generic sentence.
    Promise<void> failing;
    gates = {failing.future()};
    browser->pickBook(QStringLiteral("romans"));
    // The text "broken" must not reach the user; what is shown is the controller's fixed sentence.
    failing.setException(std::make_exception_ptr(FormatError(QStringLiteral("broken"))));
    ASSERT_TRUE(waitFor([&] { return !browser->loading(); }));
    EXPECT_EQ(browser->error(), QString::fromUtf8(CommentatorBrowseController::kFailureMessage));

    // A disposed controller takes no later answer and tells nobody.
    Promise<void> afterDispose;
    gates = {afterDispose.future()};
    browser->pickBook(QStringLiteral("psalms"));
    browser->dispose();
    // Taken after dispose(), because pickBook() may already have notified when the load began.
    const int before = notices;
    afterDispose.setValue();
    TestSupport::pumpEvents();
    // The index does have a chapter for Psalms, so a list that is still empty shows that the
    // answer was thrown away.
    EXPECT_TRUE(browser->chapters().isEmpty());
    EXPECT_EQ(notices, before);
}

TEST_F(CommentatorBrowseTest, WithoutTheCommentaryInstalledTheBackendIsReadOrTheOfflineSentenceShown)
{
    // Five rows, each for one rule. Verse 2 is ordinary, the null verse is read as 1, the row with
    // null text is left out, chapter 12 adds a second chapter, and the row of "other" must not
    // bring in chapter 1.
    emulator.seed(QStringLiteral("commentary_verse_index"), Json::parse(R"([
        {"commentary_id":"mhcc","book_id":"romans","chapter":8,"verse":2,"segment_index":0,"work":null,"text":"Second."},
        {"commentary_id":"mhcc","book_id":"romans","chapter":8,"verse":null,"segment_index":0,"work":"Concise","text":"Opening."},
        {"commentary_id":"mhcc","book_id":"romans","chapter":8,"verse":3,"segment_index":0,"work":null,"text":null},
        {"commentary_id":"mhcc","book_id":"romans","chapter":12,"verse":1,"segment_index":0,"work":null,"text":"Twelve."},
        {"commentary_id":"other","book_id":"romans","chapter":1,"verse":1,"segment_index":0,"work":null,"text":"Not his."}])"));
    auto browser = controller(henry({{QStringLiteral("romans"), 3}}), {}, backend());
    browser->loadChapters();
    ASSERT_TRUE(waitFor([&] { return !browser->loading(); }));
    EXPECT_EQ(browser->error(), std::nullopt);
    EXPECT_EQ(browser->source(), CommentatorBrowseSource::online);
    EXPECT_EQ(browser->chapters(), (QList<int>{8, 12}));
    // Chapter 8 has three rows for this commentary, and the one without text is dropped.
    ASSERT_EQ(browser->entries().size(), 2);
    // Rows keep the backend's order (a null verse sorts last), the null verse read as 1.
    EXPECT_EQ(browser->entries()[0].text, "Second.");
    EXPECT_EQ(browser->entries()[0].work, std::nullopt);
    EXPECT_EQ(browser->entries()[1].verse, 1);
    EXPECT_EQ(browser->entries()[1].work, "Concise");

    const QString offline = QStringLiteral("Matthew Henry isn't downloaded, and you're offline. Download it from the "
                                           "Commentaries catalog to read it offline.");
    // Has neither an installed index nor a backend reader. It gets the offline sentence although
    // the network has not been set to none at this point.
    auto unconfigured = controller(henry({{QStringLiteral("romans"), 3}}));
    unconfigured->loadChapters();
    ASSERT_TRUE(waitFor([&] { return !unconfigured->loading(); }));
    EXPECT_EQ(unconfigured->error(), offline);

    network->setKinds(QList<ConnectionKind>{ConnectionKind::none});
    // Counted before the change of chapter, so the equality at the end proves that no request is
    // even tried while offline.
    const int reads = emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/commentary_verse_index"));
    browser->pickChapter(12);
    // The same browser read chapter 8 online a moment ago, so the state of the network is looked
    // at for each load and not just once.
    ASSERT_TRUE(waitFor([&] { return !browser->loading(); }));
    EXPECT_EQ(browser->error(), offline);
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/commentary_verse_index")), reads);
}

TEST_F(CommentatorBrowseTest, AFullChapterPageAsksTheNextAndARowOfAnotherShapeFailsTheLoad)
{
    // Fills exactly one page. The chapters run in a cycle, 1 + i % 150, so row 0 is chapter 1, row
    // 149 is chapter 150 and row 150 is chapter 1 again.
    Json rows = Json::array();
    for (int i = 0; i < CommentatorBrowse::kPageRows; ++i) {
        rows.push_back({{"commentary_id", "mhcc"}, {"book_id", "psalms"}, {"chapter", 1 + i % 150}, {"verse", 1},
                        {"segment_index", i}, {"work", nullptr}, {"text", "t"}});
    }
    // The row that makes a second page necessary. Its chapter is a proper number, so the list of
    // chapters can be read, but its verse is text, which fails the load of chapter 1's entries.
    rows.push_back({{"commentary_id", "mhcc"}, {"book_id", "psalms"}, {"chapter", 1}, {"verse", "one"},
                    {"segment_index", 0}, {"work", nullptr}, {"text", "bad verse"}});
    emulator.seed(QStringLiteral("commentary_verse_index"), rows);
    // Psalms has 1,001 rows, so two pages are read; the second holds one row.
    const CommentatorBrowse reader = browse(backend());
    const CommentatorBrowse::Chapters chapters = runTask(reader.chapters(QStringLiteral("mhcc"), QStringLiteral("psalms")));
    // The repeats from both pages collapse into 150 different chapters, in rising order.
    EXPECT_EQ(chapters.chapters.size(), 150);
    EXPECT_EQ(chapters.chapters.front(), 1);
    EXPECT_EQ(chapters.chapters.back(), 150);
    // A full first page cannot tell whether more rows follow, so a second request is needed; the
    // short page it returns ends the reading.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/commentary_verse_index")), 2);

    auto browser = controller(henry({{QStringLiteral("psalms"), 1001}}), {}, backend());
    browser->loadChapters();
    ASSERT_TRUE(waitFor([&] { return !browser->loading(); }));
    EXPECT_EQ(browser->chapters().size(), 150);
    EXPECT_EQ(browser->chapter(), 1);
    // The chapters loaded and chapter 1 was selected before its entries failed. The error
    // therefore stands beside a usable list of chapters, from which another can still be picked.
    EXPECT_EQ(browser->error(), QString::fromUtf8(CommentatorBrowseController::kFailureMessage));
}
