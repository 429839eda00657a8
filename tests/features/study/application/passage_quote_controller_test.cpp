// The quote of the passage picker's selection on fake time: one question per pause, the
// newest generation only, clears, toggles, retries and failures.

#include "features/study/application/passage_quote_controller.h"

#include "test_support.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A quote source whose answers the test gives, one per question, in any order.
struct ScriptedQuoter
{
    // One recorded question. The test ends it by setting a value or an exception on the promise;
    // until then the controller's request stays open, which lets a test answer questions out of
    // order.
    struct Ask
    {
        QString book;
        int first = 0;
        int last = 0;
        Promise<PassageQuote> answer;
    };
    // Held by shared pointer because the quoter given to the controller captures a copy of the
    // pointer: the questions it appends show up in the list the test reads.
    std::shared_ptr<QList<Ask>> asks = std::make_shared<QList<Ask>>();

    PassageQuoter quoter() const
    {
        auto held = asks;
        // Runs once per question, so an ask's index is its place in the order asked. The book name
        // and the chapter are not recorded.
        return [held](QString bookId, QString, int, int first, int last) -> Task<PassageQuote> {
            held->append(Ask{bookId, first, last, {}});
            return quoteAnswer(held->last().answer.future());
        };
    }

    // The future is passed by value, so the suspended coroutine owns its copy and does not depend
    // on the list entry, which may move when a later question is appended.
    static Task<PassageQuote> quoteAnswer(SharedFuture<PassageQuote> answer) { co_return co_await answer; }
};

// A quote without options or recompute, the kind a toggle must leave alone.
PassageQuote quoteNamed(const QString &label, bool ok = true)
{
    PassageQuote quote;
    quote.label = label;
    quote.detail = label + QStringLiteral(" detail");
    quote.ok = ok;
    return quote;
}

// Two commentators; the recompute names the chosen ones.
PassageQuote choosableQuote(const QSet<QString> &chosen)
{
    // With nobody chosen the quote is not ok, yet both options are still listed, unselected.
    PassageQuote quote;
    quote.ok = !chosen.isEmpty();
    for (const QString &id : {QStringLiteral("calvin"), QStringLiteral("henry")}) {
        quote.options.append(PassageQuoteOption{id, id, chosen.contains(id), QStringLiteral("1k"), QString()});
    }
    QStringList names(chosen.begin(), chosen.end());
    // A set has no fixed order, so the names are sorted: henry and calvin give "Compare
    // calvin+henry" on every run.
    names.sort();
    quote.label = QStringLiteral("Compare ") + names.join(QLatin1Char('+'));
    // The recompute is this same function, so a quote that came from a toggle can be toggled
    // again.
    quote.recompute = choosableQuote;
    return quote;
}

// The scheduler and the source stand before the controller because it is built from both; members
// are destroyed in reverse, so the controller goes first.
struct QuoteFixture
{
    FakeScheduler scheduler;
    ScriptedQuoter source;
    PassageQuoteController controller{source.quoter(), scheduler};
    int notices = 0;

    QuoteFixture()
    {
        QObject::connect(&controller, &PassageQuoteController::changed, [this] { ++notices; });
    }
};

} // namespace

TEST(PassageQuoteController, ABurstOfTapsAsksOnceForTheLastSelection)
{
    QuoteFixture f;
    f.controller.request("john", "John", 3, 16, 16);
    EXPECT_TRUE(f.controller.loading());
    f.scheduler.advance(100ms);
    f.controller.request("john", "John", 3, 16, 18);
    f.scheduler.advance(349ms);
    // This is 449 ms after the first request and 349 ms after the second. A pause counted from the
    // first tap would have ended by now, so the second request must have restarted it.
    EXPECT_TRUE(f.source.asks->isEmpty());
    EXPECT_TRUE(f.controller.loading());
    f.scheduler.advance(1ms);
    ASSERT_EQ(f.source.asks->size(), 1);
    EXPECT_EQ(f.source.asks->at(0).last, 18);

    (*f.source.asks)[0].answer.setValue(quoteNamed("Two voices"));
    TestSupport::pumpEvents();
    EXPECT_FALSE(f.controller.loading());
    ASSERT_TRUE(f.controller.quote());
    EXPECT_EQ(f.controller.quote()->label, "Two voices");
}

TEST(PassageQuoteController, AnswersOfOlderRequestsAndClearedSelectionsAreDropped)
{
    QuoteFixture f;
    f.controller.request("john", "John", 3, 16, 16);
    f.scheduler.advance(350ms);
    f.controller.request("john", "John", 3, 17, 17);
    f.scheduler.advance(350ms);
    // Each request had its full 350 ms, so both questions are out at once and only the answers'
    // generation can tell them apart.
    ASSERT_EQ(f.source.asks->size(), 2);
    // The first question answers last and is not shown.
    (*f.source.asks)[1].answer.setValue(quoteNamed("newer"));
    (*f.source.asks)[0].answer.setValue(quoteNamed("older"));
    TestSupport::pumpEvents();
    EXPECT_EQ(f.controller.quote()->label, "newer");

    // Cleared while a question is in flight: nothing shows, the late answer stays out.
    f.controller.request("john", "John", 3, 20, 20);
    f.scheduler.advance(350ms);
    ASSERT_EQ(f.source.asks->size(), 3);
    f.controller.clear();
    EXPECT_FALSE(f.controller.loading());
    EXPECT_FALSE(f.controller.quote());
    (*f.source.asks)[2].answer.setValue(quoteNamed("late"));
    TestSupport::pumpEvents();
    EXPECT_FALSE(f.controller.quote());
    EXPECT_FALSE(f.controller.loading());
    // Nothing to retry after a clear.
    f.controller.retry();
    f.scheduler.advance(1s);
    EXPECT_EQ(f.source.asks->size(), 3);
}

TEST(PassageQuoteController, AToggleShowsTheRecomputedQuoteAtOnceAndAsksAgainAfterThePause)
{
    QuoteFixture f;
    // Without a quote a toggle changes nothing.
    f.controller.toggle("calvin");
    EXPECT_EQ(f.notices, 0);

    f.controller.request("john", "John", 3, 16, 18);
    f.scheduler.advance(350ms);
    (*f.source.asks)[0].answer.setValue(choosableQuote({"calvin", "henry"}));
    TestSupport::pumpEvents();
    ASSERT_EQ(f.controller.quote()->label, "Compare calvin+henry");

    f.controller.toggle("henry");
    EXPECT_EQ(f.controller.quote()->label, "Compare calvin");
    // The recomputed quote stands in while the next question waits, so a toggle does not go back
    // to loading.
    EXPECT_FALSE(f.controller.loading());
    f.scheduler.advance(349ms);
    EXPECT_EQ(f.source.asks->size(), 1);
    f.scheduler.advance(1ms);
    ASSERT_EQ(f.source.asks->size(), 2);
    // The repeated question takes its range from the last request, as a toggle passes only an id.
    EXPECT_EQ(f.source.asks->at(1).first, 16);
    (*f.source.asks)[1].answer.setValue(choosableQuote({"calvin"}));
    TestSupport::pumpEvents();
    EXPECT_EQ(f.controller.quote()->label, "Compare calvin");

    // A quote without a recompute takes no toggle.
    f.controller.request("john", "John", 3, 1, 1);
    f.scheduler.advance(350ms);
    (*f.source.asks)[2].answer.setValue(quoteNamed("fixed"));
    TestSupport::pumpEvents();
    const int before = f.notices;
    f.controller.toggle("calvin");
    EXPECT_EQ(f.notices, before);
    EXPECT_EQ(f.controller.quote()->label, "fixed");
}

TEST(PassageQuoteController, FailuresShowTheirReasonAndTryAgainRepeatsTheRequest)
{
    QuoteFixture f;
    f.controller.request("john", "John", 3, 16, 18);
    f.scheduler.advance(350ms);
    (*f.source.asks)[0].answer.setException(std::make_exception_ptr(StateError("Too many verses to compare.")));
    TestSupport::pumpEvents();
    // The message of a StateError reaches the user word for word; the runtime_error further down
    // is replaced by a general sentence.
    EXPECT_EQ(f.controller.error(), std::optional<QString>("Too many verses to compare."));
    EXPECT_FALSE(f.controller.loading());

    f.controller.retry();
    EXPECT_TRUE(f.controller.loading());
    EXPECT_FALSE(f.controller.error());
    f.scheduler.advance(350ms);
    ASSERT_EQ(f.source.asks->size(), 2);
    EXPECT_EQ(f.source.asks->at(1).last, 18);
    (*f.source.asks)[1].answer.setException(std::make_exception_ptr(std::runtime_error("socket closed")));
    TestSupport::pumpEvents();
    EXPECT_EQ(f.controller.error(), std::optional<QString>(QStringLiteral("Couldn't size this selection — try again.")));

    // After dispose nothing more is asked or shown.
    f.controller.retry();
    // The retry's pause is still running here, so dispose has to cancel a question already
    // scheduled, not only refuse new ones.
    f.controller.dispose();
    f.scheduler.advance(1s);
    EXPECT_EQ(f.source.asks->size(), 2);
}
