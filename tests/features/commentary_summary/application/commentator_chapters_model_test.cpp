// The state of a commentator's chapters card against the local backend: which book is
// chosen at start and when the canon arrives, the chapters of one reply, replies for a
// book no longer chosen dropped, the texts of failures, and the reload after a summary
// was written from a row.

#include "features/commentary_summary/application/commentator_chapters_model.h"

#include "features/commentary_summary/application/chapter_summary_service.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// The order matters: Romans stands before Galatians here, while the tests list a commentator's
// books the other way round to show which order wins.
const QList<CanonBook> kChaptersCanon{
    {QStringLiteral("genesis"), QStringLiteral("Genesis"), 50},
    {QStringLiteral("psalms"), QStringLiteral("Psalms"), 150},
    {QStringLiteral("romans"), QStringLiteral("Romans"), 16},
    {QStringLiteral("galatians"), QStringLiteral("Galatians"), 6},
};

// Matthew Henry as the directory knows him, covering the books given (in the directory's
// order, which need not be the canon's).
Commentator chaptersCommentator(const QStringList &bookIds)
{
    Commentator henry;
    henry.id = QStringLiteral("mhcc");
    henry.name = QStringLiteral("Matthew Henry");
    for (const QString &id : bookIds) {
        henry.books.append({id, 40});
    }
    return henry;
}

// Verses and words follow from the chapter, so rows are easy to tell apart: chapter 3 has 23
// verses and 3000 words.
Json chaptersItem(const char *commentator, int chapter, bool ready = false)
{
    return Json{
        {"commentator_id", commentator}, {"chapter", chapter}, {"verses", 20 + chapter}, {"words", 1000 * chapter}, {"ready", ready}};
}

QList<int> chapterNumbers(const QList<ChapterQuoteItem> &items)
{
    QList<int> numbers;
    for (const ChapterQuoteItem &item : items) {
        numbers.append(item.chapter);
    }
    return numbers;
}

// A writing that starts at once and has ended by the time it answers.
Task<bool> chaptersWrittenAtOnce(std::function<void()> onStarted, QStringList *opened, QString bookId, QString bookName, int chapter)
{
    // Notes the arguments as one string, such as "romans|Romans|3", so one comparison covers the
    // id, the name and the chapter.
    opened->append(QStringLiteral("%1|%2|%3").arg(bookId, bookName).arg(chapter));
    // Must come before the end, because the model reacts to the start and to the end separately.
    // Nothing is awaited here, so both happen in one go.
    onStarted();
    co_return true;
}

// Runs the model on a real ChapterSummaryService and the emulator. Tests script a standing for
// each book, build a model, call start() or select(), and wait until loading ends before they look
// at rows, captions and standings.
class CommentatorChaptersModelTest : public BackendTest
{
protected:
    CommentatorChaptersModelTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        service = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, ai.get(), client.get(), &scheduler});
    }

    // The standing of `book`, answered after `delayMs`.
    void scriptBook(const char *book, const Json &items, int delayMs = 0)
    {
        // The script answers only requests whose body names this book. Several books can therefore
        // be scripted side by side, each with its own delay, whatever order the requests come in.
        Json script = consensusJsonScript(200, Json{{"book_id", book}, {"items", items}}, Json{{"body", {{"book_id", book}}}});
        script["reply"]["delay_ms"] = delayMs;
        emulator.scriptFunction(QStringLiteral("ai-generate"), script);
    }
    QStringList askedBooks() const
    {
        QStringList books;
        for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"))) {
            // A request without a book_id would show up as an empty string, so it can't slip past
            // the comparisons.
            books.append(QString::fromStdString(request.bodyJson().value("book_id", std::string())));
        }
        return books;
    }
    std::unique_ptr<CommentatorChaptersModel> model(
        const QStringList &covered, const QList<CanonBook> &books = kChaptersCanon, std::optional<QString> initial = std::nullopt)
    {
        // The model gets a raw pointer to the fixture's service. The tests keep their models in
        // local variables, which are gone before the service is destroyed.
        return std::make_unique<CommentatorChaptersModel>(chaptersCommentator(covered), books, std::move(initial), service.get());
    }
    static bool settles(CommentatorChaptersModel &m)
    {
        // Returns at once if no load is under way, so it is only meaningful after a call that has
        // begun one.
        return TestSupport::waitFor([&] { return !m.loading(); }, 5s);
    }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<ChapterSummaryService> service;
};

} // namespace

TEST_F(CommentatorChaptersModelTest, TheBookChosenAtStartIsTheQuerysWhenCoveredElseTheFirstInCanonOrder)
{
    scriptBook("romans", Json::array({chaptersItem("mhcc", 1)}));
    scriptBook("galatians", Json::array({chaptersItem("mhcc", 2)}));
    const struct
    {
        std::optional<QString> query;
        QString chosen;
    } cases[] = {
        {QStringLiteral("galatians"), QStringLiteral("galatians")},
        {QStringLiteral("psalms"), QStringLiteral("romans")},
        {std::nullopt, QStringLiteral("romans")},
    };
    // Each round builds a new model. Galatians is covered and taken as asked; Psalms is in the
    // canon but not covered, so the choice falls back to Romans, just as it does with no query at
    // all.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query.value_or(QStringLiteral("<none>")).toStdString());
        // Without this the list of asked books would still hold those of the earlier rounds.
        emulator.clearRequestLog();
        // The directory lists Galatians first; the chips follow the canon.
        auto chapters = model({QStringLiteral("galatians"), QStringLiteral("romans")}, kChaptersCanon, c.query);
        chapters->start();
        EXPECT_EQ(chapters->selectedBookId(), c.chosen);
        // Checked before any event is processed: the book is chosen and the load is under way by
        // the time start() returns.
        EXPECT_EQ(chapters->body(), CommentatorChaptersBody::loading);
        ASSERT_TRUE(settles(*chapters));
        // Exactly one request, for the chosen book; the other covered book is not fetched ahead.
        EXPECT_EQ(askedBooks(), QStringList{c.chosen});
        EXPECT_EQ(chapters->body(), CommentatorChaptersBody::rows);
        ASSERT_EQ(chapters->coveredBooks().size(), 2);
        EXPECT_EQ(chapters->coveredBooks()[0].id, QStringLiteral("romans"));
        EXPECT_EQ(chapters->bookName(), c.chosen == QLatin1String("romans") ? QStringLiteral("Romans") : QStringLiteral("Galatians"));
    }
}

TEST_F(CommentatorChaptersModelTest, WithoutCoveredBooksTheCardShowsTheNoteUntilTheCanonArrives)
{
    scriptBook("romans", Json::array({chaptersItem("mhcc", 3)}));

    // The canon still loading: the note, no hint, nothing asked.
    auto waiting = model({QStringLiteral("romans")}, {});
    // Starting without a canon is allowed. The model can't match the covered book to a name yet,
    // so it waits in the noCoverage state without sending a request.
    waiting->start();
    EXPECT_EQ(waiting->body(), CommentatorChaptersBody::noCoverage);
    EXPECT_FALSE(waiting->selectedBookId());
    EXPECT_FALSE(waiting->hint());
    EXPECT_FALSE(waiting->caption());
    EXPECT_TRUE(askedBooks().isEmpty());
    // It arrives: the first covered book is chosen and loaded.
    waiting->setInputs(chaptersCommentator({QStringLiteral("romans")}), kChaptersCanon);
    // setInputs() alone chose the book and began the load; start() is not called a second time.
    EXPECT_EQ(waiting->selectedBookId(), QStringLiteral("romans"));
    EXPECT_EQ(waiting->body(), CommentatorChaptersBody::loading);
    ASSERT_TRUE(settles(*waiting));
    EXPECT_EQ(chapterNumbers(waiting->chapters()), QList<int>{3});
    EXPECT_EQ(waiting->hint(), QStringLiteral("Tap a chapter"));

    // A commentator whose coverage is not indexed never loads, canon or not.
    emulator.clearRequestLog();
    auto unindexed = model({});
    unindexed->start();
    unindexed->setInputs(chaptersCommentator({}), kChaptersCanon);
    // The same state as while the canon is on its way. Here it is final, because the commentator
    // lists no books.
    EXPECT_EQ(unindexed->body(), CommentatorChaptersBody::noCoverage);
    EXPECT_FALSE(unindexed->hint());
    EXPECT_FALSE(unindexed->loading());
    EXPECT_TRUE(askedBooks().isEmpty());
}

TEST_F(CommentatorChaptersModelTest, TheChaptersOfOneReplyAreThisCommentatorsInChapterOrderWithTheirKeptSummaries)
{
    // The reply is out of order and holds one row of another commentator: chapters 12, 3 and 7
    // belong to mhcc, chapter 5 doesn't.
    scriptBook("romans",
        Json::array({chaptersItem("mhcc", 12), chaptersItem("tdavid", 5), chaptersItem("mhcc", 3, true), chaptersItem("mhcc", 7)}));
    // Romans 7 was summarised on this device in an earlier session.
    ChapterSummary kept;
    kept.headline = QStringLiteral("The law and the flesh.");
    kept.movements.append(ChapterMovement{1, 25, QStringLiteral("t"), QStringLiteral("s"), {}, 1});
    // Written straight to the preferences under the key the service uses, before the model exists.
    // The summary can therefore be found only by reading the stored entry, not in the session's
    // memory.
    prefs.setString(QStringLiteral("cs_cache_v1:mhcc:romans:7"), toJsonString(kept.toJson()));

    auto chapters = model({QStringLiteral("romans")});
    chapters->start();
    ASSERT_TRUE(settles(*chapters));
    const QList<ChapterQuoteItem> items = chapters->chapters();
    EXPECT_EQ(chapterNumbers(items), (QList<int>{3, 7, 12}));
    // Counts the rows left after filtering: three, although the reply had four.
    EXPECT_EQ(chapters->caption(), QStringLiteral("3 chapters"));
    ASSERT_EQ(items.size(), 3);
    // The three rows cover the three outcomes. Chapter 3 is ready because the reply says so,
    // chapter 7 is onDevice because of the stored summary although its ready flag is false, and
    // chapter 12 has neither and is unwritten.
    EXPECT_EQ(chapters->standingOf(items[0]).standing, ChapterStanding::ready);
    EXPECT_EQ(chapters->standingOf(items[1]).standing, ChapterStanding::onDevice);
    EXPECT_EQ(chapters->standingOf(items[1]).headline(), QStringLiteral("The law and the flesh."));
    EXPECT_EQ(chapters->standingOf(items[2]).standing, ChapterStanding::unwritten);

    // A reply with nothing of this commentator: no rows and no caption, the chips stay.
    emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
    scriptBook("galatians", Json::array({chaptersItem("tdavid", 1)}));
    // Choosing another book begins its load directly, with no further start().
    chapters->select(QStringLiteral("galatians"));
    ASSERT_TRUE(settles(*chapters));
    // An empty list is still the rows state. It differs from noCoverage, which means there is no
    // book to choose at all.
    EXPECT_EQ(chapters->body(), CommentatorChaptersBody::rows);
    EXPECT_TRUE(chapters->chapters().isEmpty());
    EXPECT_FALSE(chapters->caption());
}

// Romans answers first but is no longer chosen: its reply changes nothing, not even the
// loading flag of the Galatians load still under way.
TEST_F(CommentatorChaptersModelTest, AReplyForABookNoLongerChosenIsDropped)
{
    // The delays set the order of the answers: Romans after 150 ms, Galatians after 1500 ms,
    // though Romans is asked first.
    scriptBook("romans", Json::array({chaptersItem("mhcc", 1), chaptersItem("mhcc", 2)}), 150);
    scriptBook("galatians", Json::array({chaptersItem("mhcc", 6)}), 1500);
    auto chapters = model({QStringLiteral("romans"), QStringLiteral("galatians")});
    chapters->start();
    // Called before events are processed again, so the Romans request is still open when the
    // choice changes.
    chapters->select(QStringLiteral("galatians"));
    EXPECT_EQ(chapters->body(), CommentatorChaptersBody::loading);
    // Both requests must have arrived before the pause begins. The 500 ms that follow then cover
    // the Romans answer at 150 ms and end well before the Galatians one at 1500 ms.
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")) == 2; }));
    // Half a second of real time, whatever the build (a wait for a condition stretches on a
    // sanitised run, past the Galatians reply).
    TestSupport::pumpEventsFor(500ms);
    EXPECT_TRUE(chapters->loading());
    // No result at all yet: the Romans chapters must not appear even briefly under the Galatians
    // choice.
    EXPECT_FALSE(chapters->result());
    EXPECT_EQ(chapters->body(), CommentatorChaptersBody::loading);

    ASSERT_TRUE(settles(*chapters));
    EXPECT_EQ(chapters->result()->bookId, QStringLiteral("galatians"));
    EXPECT_EQ(chapterNumbers(chapters->chapters()), QList<int>{6});

    // A card gone before its reply is left alone.
    scriptBook("romans", Json::array({chaptersItem("mhcc", 1)}), 100);
    chapters->select(QStringLiteral("romans"));
    // Destroys the model while its request is open, so the reply has no card left to update.
    chapters.reset();
    // The condition never holds, so events are processed for the whole wait. Both Romans delays
    // scripted in this test, 150 and 100 ms, fall within it. There is nothing to assert; the late
    // reply must just not touch the destroyed model.
    TestSupport::waitFor([] { return false; }, 300ms);
}

TEST_F(CommentatorChaptersModelTest, AFailureShowsItsMessageOrTheGeneralOneAndTryAgainAsksAgain)
{
    const struct
    {
        const char *name;
        Json script;
        QString shown;
    } cases[] = {
        {"the backend's message", consensusJsonScript(402, Json{{"error", "Daily summary limit reached."}}),
            QStringLiteral("Daily summary limit reached.")},
        {"a number field holding text",
            consensusJsonScript(200,
                Json{{"book_id", "romans"},
                    {"items", Json::array({Json{{"commentator_id", "mhcc"}, {"chapter", 1}, {"verses", "six"}, {"words", 10}}})}}),
            QStringLiteral("Couldn't load the chapters.")},
        {"a reply that is not JSON",
            Json{{"times", 0}, {"reply", {{"mode", "raw"}, {"status", 200}, {"body_text", "<html>"}, {"content_type", "text/html"}}}},
            QStringLiteral("Couldn't load the chapters.")},
    };
    // Every case ends in the failed state but differs in what is shown. A message sent by the
    // backend appears as it is, while decoding trouble is replaced by the general sentence so that
    // no technical text reaches the card.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
        emulator.scriptFunction(QStringLiteral("ai-generate"), c.script);
        auto chapters = model({QStringLiteral("romans")});
        chapters->start();
        ASSERT_TRUE(settles(*chapters));
        EXPECT_EQ(chapters->body(), CommentatorChaptersBody::failed);
        EXPECT_EQ(chapters->error(), c.shown);

        emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
        scriptBook("romans", Json::array({chaptersItem("mhcc", 1)}));
        // The retry runs on the same model and keeps the chosen book. The old error must be gone
        // as soon as load() returns, not only when the new reply arrives.
        chapters->load();
        EXPECT_FALSE(chapters->error());
        ASSERT_TRUE(settles(*chapters));
        EXPECT_EQ(chapters->body(), CommentatorChaptersBody::rows);
        EXPECT_EQ(chapterNumbers(chapters->chapters()), QList<int>{1});
    }

    // Signed out: the service's own sentence, and nothing asked.
    MemorySecretStore noSecrets;
    // A second client with an empty secret store is signed out without disturbing the fixture's
    // session. The AI client passed along is still the signed-in one, so the refusal has to come
    // from the service checking its own client.
    const std::unique_ptr<SupabaseClient> signedOutClient = makeClient(noSecrets);
    ChapterSummaryService signedOutService(ChapterSummaryServiceDeps{&prefs, ai.get(), signedOutClient.get(), &scheduler});
    CommentatorChaptersModel signedOut(chaptersCommentator({QStringLiteral("romans")}), kChaptersCanon, std::nullopt, &signedOutService);
    signedOut.start();
    ASSERT_TRUE(settles(signedOut));
    EXPECT_EQ(signedOut.error(), QStringLiteral("Sign in to summarize a chapter."));
}

TEST_F(CommentatorChaptersModelTest, WritingFromARowReloadsWithTheRowsStillShown)
{
    // Chapter 3 starts out as not ready; the second script below returns the same chapter as
    // ready, so the change of standing proves that the reload took place.
    scriptBook("romans", Json::array({chaptersItem("mhcc", 3)}));
    auto chapters = model({QStringLiteral("romans")});
    chapters->start();
    ASSERT_TRUE(settles(*chapters));

    emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
    // The 300 ms delay keeps the reload open while the checks after open() look at the state in
    // between.
    scriptBook("romans", Json::array({chaptersItem("mhcc", 3, true)}), 300);
    QStringList opened;
    int changes = 0;
    QObject::connect(chapters.get(), &CommentatorChaptersModel::changed, [&] { ++changes; });
    // The model hands the writer the book's id and name, the chapter, and a callback to call once
    // writing has begun. It learns of the end from the returned task.
    chapters->open(3, [&opened](QString bookId, QString bookName, int chapter, std::function<void()> onStarted) {
        return chaptersWrittenAtOnce(std::move(onStarted), &opened, std::move(bookId), std::move(bookName), chapter);
    });
    // Read without waiting, so open() must have run the writer before returning.
    EXPECT_EQ(opened, QStringList{QStringLiteral("romans|Romans|3")});
    // The start rebuilt the rows, the end began the reload under them.
    EXPECT_GE(changes, 2);
    EXPECT_TRUE(chapters->loading());
    EXPECT_TRUE(chapters->showsReloadBar());
    // A first load shows the loading state, but a reload keeps the old rows and adds only the bar,
    // so the list doesn't vanish under the reader.
    EXPECT_EQ(chapters->body(), CommentatorChaptersBody::rows);
    EXPECT_EQ(chapterNumbers(chapters->chapters()), QList<int>{3});

    ASSERT_TRUE(settles(*chapters));
    EXPECT_FALSE(chapters->showsReloadBar());
    // The standing now comes from the second reply, whose ready flag is true.
    EXPECT_EQ(chapters->standingOf(chapters->chapters()[0]).standing, ChapterStanding::ready);
}
