// The AI topic-suggestions card against the local backend over the generated KJV: chips
// less the verse's topics, "All suggested topics added.", the failures with "Try again",
// and what "Refresh" and "Try again" send.

#include "features/bible/presentation/widgets/verse_sheet/topic_suggestions_card.h"

#include "backend_test_fixture.h"
#include "features/study/application/topic_suggestion_service.h"
#include "generated_kjv_text.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/suggestion_chip.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::waitFor;

namespace {

// Joins both arguments in one entry, so a single comparison checks the name and the description an
// accepted chip hands over.
Task<> suggestionsCardAccepted(QStringList *log, QString name, QString description)
{
    log->append(name + QStringLiteral(" / ") + description);
    co_return;
}

class TopicSuggestionsCardTest : public BackendTest
{
protected:
    void SetUp() override
    {
        // A skip in SetUp() also keeps the test body from running, so the tests can rely on the
        // text being there.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        TestSupport::runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        window.resize(452, 300);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(20, 20, 20, 20);
        window.show();
    }

    // The service gets a raw pointer to the current client, so a test that replaces the client
    // must do so before calling this, as the signed-out test does.
    void useService() { service = std::make_unique<TopicSuggestionService>(TopicSuggestionDeps{client.get()}); }

    // Needs useService() first, because the service pointer is read here. The window owns the
    // card, and earlier cards stay in its layout until they are deleted. The default verse makes
    // the passage John 3:16.
    TopicSuggestionsCard *showCard(QSet<QString> leaveOut, int verse = 16)
    {
        TopicSuggestionsCard::Inputs inputs;
        inputs.bookId = QStringLiteral("john");
        inputs.bookName = QStringLiteral("John");
        inputs.chapter = 3;
        inputs.verse = verse;
        inputs.translationId = QStringLiteral("kjv");
        inputs.leaveOut = std::move(leaveOut);
        inputs.onAccept = [this](QString name, QString description) { return suggestionsCardAccepted(&accepted, name, description); };
        auto *card = new TopicSuggestionsCard(inputs, TopicSuggestionsCardDeps{service.get(), &kjv.json, nullptr}, &window);
        window.layout()->addWidget(card);
        TestSupport::pumpFrame();
        return card;
    }

    // The reply is tied to requests whose body has the kind "generate_topics". A test may script
    // again later: the failure test does so and expects the newer reply to be used.
    void scriptTopics(Json reply)
    {
        emulator.scriptFunction(
            QStringLiteral("ai-generate"), Json{{"match", {{"body", {{"kind", "generate_topics"}}}}}, {"reply", std::move(reply)}});
    }

    // Comparing this count before and after an action tells an answer from the service's memory
    // from one that went to the backend.
    int requests() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")); }

    static QStringList chipNames(const TopicSuggestionsCard *card)
    {
        QStringList names;
        for (const SuggestionChip *chip : card->chips()) {
            names << chip->suggestion().name;
        }
        return names;
    }

    // A failed ASSERT here leaves only this helper, not the calling test, though the failure is
    // still recorded.
    static void settle(TopicSuggestionsCard *card)
    {
        ASSERT_TRUE(waitFor([card] { return !card->isLoading(); }));
        TestSupport::pumpEvents();
    }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    std::unique_ptr<TopicSuggestionService> service;
    QStringList accepted;
    // Declared last and so destroyed first, together with its cards, while the service, the Bible
    // text and the accepted list they point to still exist.
    TestSupport::PalettePage window;
};

} // namespace

TEST_F(TopicSuggestionsCardTest, ChipsLeaveOutTheVersesTopicsAndRefreshAsksNothingMore)
{
    signInAsServiceClient();
    useService();
    TopicSuggestionsCard *card = showCard({QStringLiteral("grace")});
    // A new card for a verse without remembered ideas sends nothing by itself; it offers a button
    // that starts the request.
    ASSERT_TRUE(card->message());
    EXPECT_EQ(card->message()->message(), QStringLiteral("Get a few topic ideas drawn from this verse\u2019s themes."));
    EXPECT_EQ(card->message()->actionLabel(), QStringLiteral("Suggest topics"));
    EXPECT_FALSE(card->refreshButton());

    // The reply mixes a topic the verse already has in another case, one without a description and
    // one whose description is padded with spaces.
    scriptTopics({{"body",
        {{"output",
            {{"topics",
                Json::array({Json{{"name", "Grace"}, {"description", "Unearned favour"}}, Json{{"name", "Eternal Life"}},
                    Json{{"name", "Love of God"}, {"description", "  Shown in the Son  "}}})}}}}}});
    TestSupport::tapCentre(card->message()->actionButton());
    TestSupport::pumpEvents();
    EXPECT_TRUE(card->isLoading());
    EXPECT_EQ(card->bodyText(), QStringLiteral("Reading the verse\u2026"));
    EXPECT_FALSE(card->refreshButton()) << "nothing starts another request meanwhile";
    settle(card);
    // "Grace" is dropped because the card was told to leave out "grace"; the other two keep the
    // order of the reply.
    EXPECT_EQ(chipNames(card), (QStringList{"Eternal Life", "Love of God"}));
    ASSERT_TRUE(card->refreshButton());
    const Json sent = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"))[0].bodyJson();
    EXPECT_EQ(sent["kind"], "generate_topics");
    EXPECT_EQ(sent["passage_ref"], "John 3:16");
    // The passage text sent starts with its own reference and a dash, followed by the words of the
    // verse.
    EXPECT_TRUE(QString::fromStdString(sent["passage_text"].get<std::string>())
                    .startsWith(QStringLiteral("John 3:16 \u2014 For God so loved the world")));
    TestSupport::grabBoth(&window, QStringLiteral("topic-suggestions-chips"));

    // Index 1 counts the chips shown, not the topics in the reply, so this is "Love of God". Its
    // description arrives without the two spaces on either side.
    TestSupport::tapCentre(card->chips()[1]);
    TestSupport::pumpEvents();
    EXPECT_EQ(accepted, QStringList{"Love of God / Shown in the Son"});

    // The host shows both topics now (in its own case): every idea is on the verse.
    card->setLeaveOut({QStringLiteral("grace"), QStringLiteral("eternal life"), QStringLiteral("love of god")});
    // No events are pumped after setLeaveOut(), so the chips must be gone by the time it returns.
    EXPECT_TRUE(card->chips().isEmpty());
    EXPECT_EQ(card->bodyText(), QStringLiteral("All suggested topics added."));
    ASSERT_TRUE(card->refreshButton());

    // "Refresh" answers from the service's memory; a new card shows the ideas at once.
    TestSupport::tapCentre(card->refreshButton());
    settle(card);
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(card->bodyText(), QStringLiteral("All suggested topics added."));
    // This card leaves nothing out and lists "Grace" again: the service remembers the full reply,
    // and each card does its own filtering.
    TopicSuggestionsCard *again = showCard({});
    EXPECT_EQ(chipNames(again), (QStringList{"Grace", "Eternal Life", "Love of God"}));
    EXPECT_EQ(requests(), 1);
}

TEST_F(TopicSuggestionsCardTest, FailuresShowTheirMessageAndTryAgainAsksAgain)
{
    signInAsServiceClient();
    useService();
    struct Case
    {
        const char *name;
        Json reply;
        QString message;
    };
    // The first reply's error text is shown as it is. The second has output but no topics, and the
    // third is an error status with no text, so each of these gets a fixed message.
    const std::vector<Case> cases{
        {"error text", Json{{"status", 429}, {"body", {{"error", "Daily limit reached"}}}}, "Daily limit reached"},
        {"no topics", Json{{"body", {{"output", {{"summary", "none"}}}}}}, "No suggestions available for this passage."},
        {"other status", Json{{"status", 500}, {"body", Json::object()}}, "Couldn't get suggestions \u2014 try again."},
    };
    // The loop raises this before use, so the cases ask about verses 2, 3 and 4. With one verse
    // for all, the "Faith" answer remembered from one case could serve the next without a request.
    int verse = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptTopics(c.reply);
        TopicSuggestionsCard *card = showCard({}, ++verse);
        // Counted per case because the emulator's total runs on through the loop: the first
        // attempt must add one request and "Try again" a second.
        const int before = requests();
        card->suggest();
        settle(card);
        EXPECT_EQ(requests(), before + 1);
        ASSERT_TRUE(card->message());
        EXPECT_EQ(card->message()->message(), c.message);
        EXPECT_EQ(card->message()->actionLabel(), QStringLiteral("Try again"));
        EXPECT_FALSE(card->refreshButton()) << "no earlier suggestions";

        // "Try again" sends a new request; this time it answers.
        scriptTopics({{"body", {{"output", {{"topics", Json::array({Json{{"name", "Faith"}}})}}}}}});
        TestSupport::tapCentre(card->message()->actionButton());
        TestSupport::pumpEvents();
        settle(card);
        EXPECT_EQ(requests(), before + 2);
        EXPECT_EQ(chipNames(card), QStringList{"Faith"});
        // Takes the card out of the window's layout, so the next case shows its card alone.
        delete card;
    }
}

TEST_F(TopicSuggestionsCardTest, SignedOutTheCardAsksTheUserToSignIn)
{
    // This client replaces the fixture's own and no sign-in follows, so the service built next
    // works without a session.
    client = makeClient(secrets);
    useService();
    // The text "Invalid JWT" must not reach the user; the card has to show the service's own
    // signed-out message.
    scriptTopics({{"status", 401}, {"body", {{"message", "Invalid JWT"}}}});
    TopicSuggestionsCard *card = showCard({});
    card->suggest();
    settle(card);
    ASSERT_TRUE(card->message());
    EXPECT_EQ(card->message()->message(), TopicSuggestionService::kSignedOutMessage);
    EXPECT_EQ(card->message()->actionLabel(), QStringLiteral("Try again"));
}
