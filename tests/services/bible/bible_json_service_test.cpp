/*
 * Drives BibleJsonService through its three sources of text: built-in asset files, licensed books
 * handed over by a callback, and online chapters. The shared fixture wires one service to all
 * three and counts asset reads and online calls, so the tests can tell a cached answer from a
 * fresh one. An index is loaded before it is asked for, while chapter reads fetch their book
 * themselves and the Sync variants answer from memory alone. The last two tests use their own
 * asset sources to watch which thread reads a book and to hold a read open while the service is
 * destroyed.
 */
#include "services/bible/bible_json_service.h"

#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_quotation_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/bible/bible_text_fixture.h"
#include "services/bible/online_bible_chapters.h"

#include "test_support.h"

#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

using TestSupport::runTask;
using namespace BibleTextFixture;
using TestSupport::failureOf;
using TestSupport::noSidecar;

namespace {

// A text service over fixture assets with its own mark services and no backend.
struct TextServiceFixture
{
    // Later members take the addresses of earlier ones, from the mark services through the online
    // chapters to the service, so the order of declaration matters. The callbacks also capture
    // this, so a fixture has to stay where it was constructed.
    FakeAssetSource assets;
    BibleSmallCapsService smallCaps;
    BibleQuotationService quotations;
    BibleHeadingService headings;
    BibleParagraphService paragraphs{BibleParagraphService::Deps{&noSidecar, &smallCaps}};
    // Until a test sets it, this is JSON null, which the service treats as a chapter without
    // verses.
    Json onlineReply; // what "bible-text" answers
    int onlineCalls = 0;
    ApiBibleService api{ApiBibleService::Deps{[this](QString, Json) { return answerOnline(this); }, QStringLiteral("http://127.0.0.1:9")}};
    BibleMarkServices marks{&paragraphs, &quotations, &smallCaps, &headings};
    OnlineBibleChapters online{OnlineBibleChapters::Deps{&api, marks}};
    QHash<QString, QString> licensedBooks;
    std::unique_ptr<BibleJsonService> service;

    TextServiceFixture()
    {
        addKjv(assets);
        BibleJsonService::Deps deps;
        deps.assets = &assets;
        deps.online = &online;
        deps.marks = marks;
        deps.readLicensedBook = [this](QString translationId, QString bookId) { return readLicensed(this, translationId, bookId); };
        service = std::make_unique<BibleJsonService>(deps);
    }

    // A static coroutine that receives the fixture as an argument: the pointer is copied into the
    // coroutine's frame, whereas a lambda coroutine would reach its captures through a closure
    // that may be gone when it resumes.
    static Task<QString> readLicensed(TextServiceFixture *self, QString translationId, QString bookId)
    {
        const QString key = translationId + "/" + bookId;
        if (!self->licensedBooks.contains(key)) {
            throw StateError("no licensed book " + key);
        }
        co_return self->licensedBooks.value(key);
    }

    static Task<Json> answerOnline(TextServiceFixture *self)
    {
        self->onlineCalls += 1;
        co_return Json(self->onlineReply); // a copy: GCC 12 moves from a co_return operand
    }

    int reads(const QString &file) const { return assets.readCount("assets/bible/translations/" + file); }
};

} // namespace

TEST(BibleJsonService, AnswersVerseRangesVersesAndPassageIds)
{
    TextServiceFixture f;
    BibleJsonService &text = *f.service;
    EXPECT_EQ(runTask(text.getVerseRange("john", 3, 16, 17, "KJV")), "16 " + kJohn316 + " 17 " + kJohn317);
    // A range whose end comes before its start is empty here; it is neither swapped nor cut down
    // to the first verse.
    EXPECT_EQ(runTask(text.getVerseRange("john", 3, 17, 16, "kjv")), QString());
    // Blank verses are dropped; a range beyond the chapter just ends.
    EXPECT_EQ(runTask(text.getVerseRange("john", 3, 18, 40, "kjv")), "18 " + kJohn318);
    EXPECT_EQ(runTask(text.getVerse("john", 3, 16, "kjv")), kJohn316);
    EXPECT_EQ(runTask(text.getVerse("john", 3, 99, "kjv")), QString());
    // A missing verse or chapter gives an empty string and no error, as long as the book itself
    // can be loaded.
    EXPECT_EQ(runTask(text.getVerse("john", 7, 1, "kjv")), QString());

    // A passage id is book, chapter and verse or verse range, joined by underscores. A range puts
    // the number before each verse, a single verse comes without one, and further parts are
    // ignored.
    EXPECT_EQ(runTask(text.getPassageById("john_3_16-18", "kjv")), "16 " + kJohn316 + " 17 " + kJohn317 + " 18 " + kJohn318);
    EXPECT_EQ(runTask(text.getPassageById("john_3_16", "kjv")), kJohn316);
    EXPECT_EQ(runTask(text.getPassageById("john_3_17_extra_parts", "kjv")), kJohn317);
    EXPECT_EQ(failureOf(text.getPassageById("john_3", "kjv")), QStringLiteral("Invalid passage ID: john_3"));
    EXPECT_THROW(runTask(text.getPassageById("john_3", "kjv")), ArgumentError);
    // Too few parts is an ArgumentError, as above. Enough parts with one that is no number,
    // including an empty side of the hyphen, is a FormatError.
    for (const char *id : {"john_three_16", "john_3_x", "john_3_16-", "john_3_-17"}) {
        EXPECT_THROW(runTask(text.getPassageById(id, "kjv")), FormatError) << id;
    }
}

TEST(BibleJsonService, PsalmSuperscriptionsStayInVerseOneOtherHeadingsComeOff)
{
    TextServiceFixture f;
    const VerseTexts psalm = runTask(f.service->getChapterScripture("psalms", 23, "kjv"));
    ASSERT_EQ(psalm.size(), 3);
    EXPECT_EQ(psalm.at(0).second, QStringLiteral("[A Psalm of David.] The LORD is my shepherd; I shall not want."));
    // The bracketed heading before verse 3 is removed, while the bracketed title in verse 1 stays
    // because a psalm's superscription belongs to its text.
    EXPECT_EQ(psalm.at(2).second, QStringLiteral("He restoreth my soul."));
    // The raw verses keep everything.
    EXPECT_EQ(runTask(f.service->getChapterVerses("psalms", 23, "kjv")).at(2).text, QStringLiteral("[Heading] He restoreth my soul."));
}

TEST(BibleJsonService, IndexesComeFromTheTableEntryAndIdsAreCaseFree)
{
    TextServiceFixture f;
    BibleJsonService &text = *f.service;
    // getBibleIndex throws directly, so it is wrapped in a coroutine that lets failureOf read the
    // message from a task. The service comes in as an argument, not a capture. The message repeats
    // the id as it was asked for, capitals included.
    EXPECT_EQ(failureOf([](BibleJsonService &s) -> Task<int> { co_return int(s.getBibleIndex("KjV").books.size()); }(text)),
        QStringLiteral("Bible index not loaded for KjV"));
    EXPECT_THROW(text.translationHasBook("john", "kjv"), StateError);

    runTask(text.loadBibleData("KJV"));
    EXPECT_TRUE(text.isBibleLoaded("kjv"));
    // This reference is kept across the later loads and its address is compared below, so loading
    // another index must not move or replace this one.
    const BibleIndex &kjv = text.getBibleIndex("kjv");
    EXPECT_EQ(kjv.books.size(), 3);
    EXPECT_EQ(text.getBookMeta("john", "Kjv")->name, QStringLiteral("John"));
    EXPECT_FALSE(text.getBookMeta("genesis", "kjv").has_value());
    EXPECT_TRUE(text.translationHasBook("jude", "KJV"));

    // Unknown id: the KJV index object itself under its own id, while its books are looked
    // up under that id and fail.
    runTask(text.loadBibleData("xyz"));
    EXPECT_EQ(&text.getBibleIndex("xyz"), &kjv);
    EXPECT_EQ(failureOf(text.getChapterVerses("john", 3, "xyz")),
        QStringLiteral("Unable to load asset: assets/bible/translations/xyz/books/john.json"));

    // Licensed New-Testament-only text: the NT books of the KJV index under its own id.
    runTask(text.loadBibleData("thgnt"));
    const BibleIndex &thgnt = text.getBibleIndex("thgnt");
    EXPECT_EQ(thgnt.id, QStringLiteral("thgnt"));
    // Of the three KJV books only John and Jude are left; Psalms is filtered out. The check on the
    // KJV index afterwards shows that the filter worked on a copy.
    ASSERT_EQ(thgnt.books.size(), 2);
    EXPECT_EQ(thgnt.books.at(0).id, QStringLiteral("john"));
    EXPECT_EQ(thgnt.books.at(1).id, QStringLiteral("jude"));
    EXPECT_EQ(kjv.books.size(), 3);

    // Online text: the KJV index object and the KJV verse counts.
    runTask(text.loadBibleData("nkjv"));
    EXPECT_EQ(&text.getBibleIndex("NKJV"), &kjv);
    // One count for each chapter present, in order. The fixture's John holds only chapters 1 and
    // 3, so the list has two entries, with 5 belonging to chapter 3.
    EXPECT_EQ(runTask(text.getChapterVerseCounts("john", "nkjv")), (QList<int>{2, 5}));
    EXPECT_EQ(runTask(text.getChapterVerseCounts("psalms", "kjv")), (QList<int>{3, 2}));

    // Four ids were loaded and all of them built on the KJV index, yet its file was read once. The
    // list below follows the order of loading and repeats the shared object for "xyz".
    EXPECT_EQ(f.reads("kjv/index.json"), 1);
    const auto loaded = text.loadedIndexes();
    ASSERT_EQ(loaded.size(), 4);
    EXPECT_EQ(loaded.at(0)->id, QStringLiteral("kjv"));
    EXPECT_EQ(loaded.at(1).get(), &kjv);
    EXPECT_EQ(loaded.at(2)->id, QStringLiteral("thgnt"));
}

TEST(BibleJsonService, IndexFailuresAreNotStoredAndBadIdsNeverReachAPath)
{
    TextServiceFixture f;
    BibleJsonService &text = *f.service;
    f.assets.add("assets/bible/translations/web/index.json", "{\"id\": \"web\", \"books\": []}");
    // The index lacks its "translation" field, so decoding fails. The id must stay unloaded, or
    // the corrected file added below would never be read.
    EXPECT_THROW(runTask(text.loadBibleData("web")), JsonDecodeError);
    EXPECT_FALSE(text.isBibleLoaded("web"));
    EXPECT_THROW(runTask(text.loadBibleData("bsb")), StateError);
    f.assets.add("assets/bible/translations/web/index.json", "{\"id\": \"web\", \"translation\": \"WEB\", \"books\": []}");
    runTask(text.loadBibleData("web"));
    EXPECT_TRUE(text.isBibleLoaded("web"));

    const int before = f.assets.totalReads();
    // Ids that would leave their folder or hold a slash, a space or a leading hyphen are refused.
    // The last one has only plain letters and digits, but at 36 characters it is too long.
    for (const char *id : {"../kjv", "kjv/books", "x y", "-x", "abcdefghijklmnopqrstuvwxyz0123456789"}) {
        EXPECT_THROW(runTask(text.loadBibleData(id)), ArgumentError) << id;
        EXPECT_THROW(runTask(text.getChapterVerses("john", 3, id)), ArgumentError) << id;
    }
    // Book ids are stricter than translation ids about case: "John" is refused, while "KJV" is
    // accepted and lower-cased.
    for (const char *book : {"../index", "John", "john/../x", "", "-john"}) {
        EXPECT_THROW(runTask(text.getChapterVerses(book, 3, "kjv")), ArgumentError) << book;
    }
    EXPECT_EQ(f.assets.totalReads(), before);
    // Deuterocanonical ids of packs pass the check (and here simply are not there).
    EXPECT_THROW(runTask(text.getChapterVerses("1-maccabees", 1, "kjv")), StateError);
}

TEST(BibleJsonService, BookLoadsAreJoinedCachedAndRetriedAfterAFailure)
{
    TextServiceFixture f;
    BibleJsonService &text = *f.service;
    EXPECT_FALSE(text.getChapterVersesSync("john", 3, "kjv").has_value());

    // Both reads are started before either is waited for, so the second finds the first one's load
    // in progress. They ask for different chapters and spell the id differently, yet share one
    // read of the file.
    auto first = TestSupport::start(text.getChapterVerses("john", 3, "kjv"));
    auto second = TestSupport::start(text.getChapterVerses("john", 1, "KJV"));
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(5)));
    EXPECT_EQ(TestSupport::resultOf(first).size(), 5);
    EXPECT_EQ(TestSupport::resultOf(second).size(), 2);
    EXPECT_EQ(f.reads("kjv/books/john.json"), 1);

    const auto cached = text.getChapterVersesSync("john", 3, "KJV");
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(cached->at(1).text, kJohn316);
    // A chapter the loaded book lacks is the same empty list on both roads, so a screen
    // drawing from memory does not ask again on every paint.
    for (const int missing : {2, 0, -1, 99}) {
        const auto sync = text.getChapterVersesSync("john", missing, "kjv");
        ASSERT_TRUE(sync.has_value()) << missing;
        EXPECT_TRUE(sync->isEmpty()) << missing;
        EXPECT_EQ(*sync, runTask(text.getChapterVerses("john", missing, "kjv"))) << missing;
    }
    // An unloaded book is still none.
    EXPECT_FALSE(text.getChapterVersesSync("mark", 1, "kjv").has_value());
    EXPECT_EQ(f.reads("kjv/books/john.json"), 1);

    // A failed load is not remembered: once the file is there, the next call succeeds.
    f.assets.add("assets/bible/translations/kjv/books/jude.json", "{\"id\": \"jude\", \"name\": \"Jude\"");
    // The JSON is cut off before its closing brace, so the file is found but cannot be parsed;
    // after the removal below the error changes to StateError.
    EXPECT_THROW(runTask(text.getChapterVerses("jude", 1, "kjv")), FormatError);
    f.assets.remove("assets/bible/translations/kjv/books/jude.json");
    EXPECT_THROW(runTask(text.getChapterVerses("jude", 1, "kjv")), StateError);
    f.assets.add("assets/bible/translations/kjv/books/jude.json", toJsonBytes(judeBook()));
    EXPECT_EQ(runTask(text.getChapterVerses("jude", 1, "kjv")).size(), 3);
    // Three attempts, three reads: the broken file, the missing file and the good one. A
    // remembered failure would have made this number smaller.
    EXPECT_EQ(f.reads("kjv/books/jude.json"), 3);
}

TEST(BibleJsonService, LicensedBooksRecordTheirMarksAndKeepHeadingsApart)
{
    TextServiceFixture f;
    BibleJsonService &text = *f.service;
    Json john = johnBook(QStringLiteral("ESV"));
    // The second entry of "chapters" is chapter 3, and its second verse is verse 16. Headings and
    // lines are keyed by the verse number as a string, and the spaces around the heading are there
    // to be trimmed.
    john["chapters"][1]["headings"] = Json{{"16", Json::array({"  For God So Loved the World  "})}};
    john["chapters"][1]["paragraphs"] = Json::array({15, 16});
    john["chapters"][1]["lines"] = Json{{"16", Json::array({Json::array({0, 1}), Json::array({9, 2})})}};
    john["chapters"][1]["verses"][1]["text"] = "[Not a heading] For God so loved the world";
    f.licensedBooks.insert("esv/john", toJsonString(john));

    // The bracketed words stay, since this book carries its headings in a field of their own and
    // brackets in a verse are therefore text. This read also fills the paragraph and heading
    // services checked next.
    EXPECT_EQ(runTask(text.getVerse("john", 3, 16, "ESV")), QStringLiteral("[Not a heading] For God so loved the world"));
    EXPECT_TRUE(f.paragraphs.isLoaded("esv"));
    EXPECT_TRUE(f.paragraphs.isParagraphStart("john", 3, "esv", 16));
    EXPECT_TRUE(f.paragraphs.hasCompleteLines("john", 3, "esv"));
    // The deepest level is the larger of the second numbers in the two line pairs, 1 and 2.
    EXPECT_EQ(f.paragraphs.deepestLineLevel("john", 3, "esv"), 2);
    EXPECT_EQ(f.headings.linesFor("john", 3, "esv", 16), QStringList{"For God So Loved the World"});
    EXPECT_EQ(f.reads("esv/books/john.json"), 0);

    EXPECT_THROW(runTask(text.getChapterVerses("jude", 1, "esv")), StateError);
    // The verse list is valid though empty; it is the string "x" in place of a number in the line
    // marks that makes the whole book fail.
    f.licensedBooks.insert("esv/jude",
        "{\"id\": \"jude\", \"name\": \"Jude\", \"translation\": \"ESV\", \"chapters\": "
        "[{\"number\": 1, \"verses\": [], \"lines\": {\"1\": [[0, \"x\"]]}}]}");
    EXPECT_THROW(runTask(text.getChapterVerses("jude", 1, "esv")), FormatError);
}

TEST(BibleJsonService, OnlineTranslationsReadChaptersThroughTheOnlineCache)
{
    TextServiceFixture f;
    BibleJsonService &text = *f.service;
    // The reply is still null here. The chapter comes back empty but is not kept, so the
    // memory-only call below has nothing and the next read asks again.
    EXPECT_TRUE(runTask(text.getChapterVerses("john", 3, "NKJV")).isEmpty());
    EXPECT_FALSE(text.getChapterVersesSync("john", 3, "nkjv").has_value());

    f.onlineReply = parseJson(QByteArray(R"({"verses": [{"number": 16, "text": "For God so loved the world"}],
        "headings": {"16": ["God's Love"]}, "format": 3})"));
    EXPECT_EQ(runTask(text.getVerseRange("john", 3, 16, 16, "nkjv")), QStringLiteral("16 For God so loved the world"));
    EXPECT_EQ(text.getChapterVersesSync("john", 3, "Nkjv")->size(), 1);
    EXPECT_EQ(runTask(text.getVerse("john", 3, 16, "nkjv")), QStringLiteral("For God so loved the world"));
    // One call for the null reply and one for the good one. The memory-only read and the single
    // verse after it came from the cache.
    EXPECT_EQ(f.onlineCalls, 2);
    EXPECT_EQ(f.headings.linesFor("john", 3, "nkjv", 16), QStringList{"God's Love"});
    // No book file of the online translation is ever read.
    EXPECT_EQ(f.reads("nkjv/books/john.json"), 0);
}

TEST(BibleJsonService, BuiltInBooksAreReadOffTheUiLoopAndChaptersSplitOnce)
{
    // Where each read of a book file happens.
    class ThreadRecordingAssets final : public AssetSource
    {
    public:
        explicit ThreadRecordingAssets(const AssetSource &inner)
            : m_inner(inner)
        { }
        std::optional<QByteArray> read(const QString &path) const override
        {
            if (path.contains(QLatin1String("/books/"))) {
                // Reads happen on a worker while the test asks for the list from its own thread,
                // so both sides take the lock. The lock and the list are mutable because read is
                // const.
                QMutexLocker locked(&m_lock);
                m_bookReaders.append(QThread::currentThread());
            }
            return m_inner.read(path);
        }
        bool exists(const QString &path) const override { return m_inner.exists(path); }
        QList<QThread *> bookReaders() const
        {
            QMutexLocker locked(&m_lock);
            return m_bookReaders;
        }

    private:
        const AssetSource &m_inner;
        mutable QMutex m_lock;
        mutable QList<QThread *> m_bookReaders;
    };
    FakeAssetSource files;
    addKjv(files);
    ThreadRecordingAssets assets(files);
    BibleJsonService::Deps deps;
    deps.assets = &assets;
    BibleJsonService text(deps);

    EXPECT_EQ(runTask(text.getChapterVerses("john", 3, "kjv")).size(), 5);
    ASSERT_EQ(assets.bookReaders().size(), 1);
    EXPECT_NE(assets.bookReaders().first(), QThread::currentThread());

    // The heading-free text of a chapter is made once and shared by every later read.
    const VerseTexts first = runTask(text.getChapterScripture("john", 3, "kjv"));
    const VerseTexts again = runTask(text.getChapterScripture("john", 3, "KJV"));
    EXPECT_EQ(again, first);
    // Equal contents could still be two lists. The same data pointer shows that both results share
    // one implicitly shared buffer, so the chapter was not split a second time.
    EXPECT_EQ(again.constData(), first.constData());
    EXPECT_EQ(runTask(text.getVerse("john", 3, 16, "kjv")), first.at(1).second);
    EXPECT_EQ(runTask(text.getChapterScripture("john", 3, "kjv")).constData(), first.constData());
    EXPECT_EQ(assets.bookReaders().size(), 1);
}

namespace {

// Book reads wait on the worker until the test lets them go, so a read is certainly in
// flight when the service goes.
class GatedBookAssets final : public AssetSource
{
public:
    explicit GatedBookAssets(const AssetSource &inner)
        : m_inner(inner)
    { }
    std::optional<QByteArray> read(const QString &path) const override
    {
        if (path.contains(QLatin1String("/books/"))) {
            // The semaphore starts with no permits, so a book read blocks here until release is
            // called. Index files are not held up.
            m_gate.acquire();
        }
        return m_inner.read(path);
    }
    bool exists(const QString &path) const override { return m_inner.exists(path); }
    // Far more permits than the test has book reads, so no worker is left blocked once the gate is
    // open.
    void release() { m_gate.release(100); }

private:
    const AssetSource &m_inner;
    mutable QSemaphore m_gate;
};

// Both readers return a plain bool so that one table can hold them, although the calls inside have
// different result types. A failed read is thrown out of the co_await and never reaches the
// co_return.
Task<bool> readsChapter(BibleJsonService &text)
{
    auto read = text.getChapterVerses("john", 3, "kjv");
    co_await read;
    co_return true;
}

Task<bool> readsScripture(BibleJsonService &text)
{
    auto read = text.getChapterScripture("john", 3, "kjv");
    co_await read;
    co_return true;
}

} // namespace

TEST(BibleJsonService, AServiceClosedWhileItReadsFailsTheReadAndStoresNothing)
{
    // Each read waits on the worker that reads and parses the book when the service goes;
    // before, it wrote the book into the destroyed service once the worker finished.
    const struct
    {
        const char *what;
        Task<bool> (*read)(BibleJsonService &);
    } cases[] = {
        {"chapter", &readsChapter},
        {"scripture", &readsScripture},
    };
    for (const auto &c : cases) {
        FakeAssetSource files;
        addKjv(files);
        GatedBookAssets assets(files);
        BibleJsonService::Deps deps;
        deps.assets = &assets;
        auto text = std::make_unique<BibleJsonService>(deps);
        // Starting runs the coroutine up to the point where it waits for the worker. The gate is
        // closed, so the future cannot be ready yet.
        const SharedFuture<bool> read = TestSupport::start(c.read(*text));
        ASSERT_FALSE(read.isReady()) << c.what;
        // The service has to go before the gate opens, otherwise the read could finish normally.
        // Its destructor must not wait for the worker either, because that worker is still blocked
        // and the test would hang here.
        text.reset();
        assets.release();
        // The worker still uses the assets after the service has gone, so they are declared before
        // it and outlive this wait. The read must end with an error and not stay pending for ever.
        ASSERT_TRUE(TestSupport::waitUntilReady(read, std::chrono::seconds(5))) << c.what;
        EXPECT_THROW(TestSupport::resultOf(read), StateError) << c.what;
    }
}
