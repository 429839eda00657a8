// The AI topic suggestions of a passage against the local backend: the panel's states,
// chips that tag the passage and drop out, the cached list and the errors.

#include "features/study/presentation/widgets/reference_topic_suggestions.h"

#include "backend_test_fixture.h"
#include "features/study/application/topic_suggestion_service.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/suggestion_chip.h"
#include "study_samples.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Drives the topic suggestion panel through a TopicSuggestionService whose HTTP client talks to an
// emulated backend, while passages and topics sit in an in-memory repository behind the study
// store. A test scripts a reply, calls suggest(), waits for loading to end and then reads chips,
// body text and links off the panel. The reply has to be scripted before suggest() sends its
// request. Panels opened in one test share the service and the store, so a later panel can show a
// list that an earlier one fetched.
class ReferenceTopicSuggestionsTest : public BackendTest
{
protected:
    // The store keeps working with the addresses passed here, so repository, prefs and kjv are
    // declared above it: members are built in declaration order and destroyed in reverse.
    ReferenceTopicSuggestionsTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text})
    { }

    void SetUp() override
    {
        // GTEST_SKIP() returns from SetUp() and keeps the test body from running, so passageId is
        // not used unset.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        signInAsServiceClient();
        service = std::make_unique<TopicSuggestionService>(TopicSuggestionDeps{client.get()});
        // The topic has to be in the repository before initialize() loads it. Its capital G sets
        // it apart from the "grace" that a scripted reply offers.
        repository.stored.topics = {StudySamples::coloredTopic("Grace", "#112233")};
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        runTask(store.initialize());
        passageId = *runTask(store.ensurePassageForRange(QStringLiteral("john"), 1, 29, 29, QStringLiteral("kjv")));
        window.resize(520, 400);
        // A layout built with a widget as its parent installs itself there, which gives
        // showPanel() a layout to add to.
        new QVBoxLayout(&window);
        window.show();
    }

    ReferenceTopicSuggestions *showPanel()
    {
        ReferenceTopicSuggestionsDeps deps{&store, service.get(), &kjv.text, &kjv.json, nullptr};
        // The window owns the panel as its parent, so tests use the raw pointer and delete
        // nothing.
        auto *panel
            = new ReferenceTopicSuggestions(passageId, QStringLiteral("John 1:29"), *store.getPassageById(passageId), deps, &window);
        window.layout()->addWidget(panel);
        TestSupport::pumpFrame();
        return panel;
    }

    // Matches on the "kind" in the request body, so the script answers topic requests. The reply
    // holds a "body" and, for a failure, a "status".
    void scriptTopics(Json reply)
    {
        emulator.scriptFunction(
            QStringLiteral("ai-generate"), Json{{"match", {{"body", {{"kind", "generate_topics"}}}}}, {"reply", std::move(reply)}});
    }

    // Tells a cached answer from a fetched one: the count stays the same when no request went out.
    int requests() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")); }

    static QStringList chipNames(const ReferenceTopicSuggestions *panel)
    {
        QStringList names;
        for (const SuggestionChip *chip : panel->chips()) {
            names << chip->suggestion().name;
        }
        return names;
    }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store;
    std::unique_ptr<TopicSuggestionService> service;
    QString passageId;
    // Declared last and so destroyed first, taking its panels with it while the store and service
    // they point at still exist.
    TestSupport::PalettePage window;
};

} // namespace

TEST_F(ReferenceTopicSuggestionsTest, ChipsTagThePassageAndDropOutUntilNoneAreNew)
{
    ReferenceTopicSuggestions *panel = showPanel();
    EXPECT_FALSE(panel->isLoaded());
    EXPECT_EQ(panel->bodyText(), "Get AI-suggested topics for this passage.");
    EXPECT_EQ(panel->links(), QStringList({"Suggest topics"}));

    scriptTopics({{"body",
        {{"output",
            {{"topics",
                Json::array({Json{{"name", "grace"}}, Json{{"name", "Sacrifice"}, {"description", "An offering"}},
                    Json{{"name", "Lamb of God"}}})}}}}}});
    panel->suggest();
    // Loading is set by the time suggest() returns, and the links are withdrawn until the reply is
    // in.
    EXPECT_TRUE(panel->isLoading());
    EXPECT_TRUE(panel->links().isEmpty());
    ASSERT_TRUE(waitFor([panel] { return !panel->isLoading(); }));
    // "grace" is offered although the user has a Grace topic, because this passage is not tagged
    // with it yet.
    EXPECT_EQ(chipNames(panel), QStringList({"grace", "Sacrifice", "Lamb of God"}));
    EXPECT_EQ(panel->links(), QStringList({"Refresh"}));
    const Json sent = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"))[0].bodyJson();
    EXPECT_EQ(sent["passage_ref"], "John 1:29");
    EXPECT_TRUE(QString::fromStdString(sent["passage_text"].get<std::string>())
                    .startsWith(QStringLiteral("John 1:29 \u2014 The next day John seeth Jesus coming unto him")));
    TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("reference_topic_suggestions_chips"));

    // "grace" tags the user's Grace and creates nothing; "Sacrifice" becomes a topic.
    panel->chips()[0]->setFocus();
    // The chip holds the focus when tapped, so its removal takes the focused widget out of the
    // panel.
    TestSupport::tapCentre(panel->chips()[0]);
    ASSERT_TRUE(waitFor([this] { return store.getTopicsForPassage(passageId).size() == 1; }));
    // Still one topic: the name matched the stored one despite its different case.
    EXPECT_EQ(store.currentSnapshot().topics.size(), 1);
    ASSERT_TRUE(waitFor([panel] { return panel->chips().size() == 2; }));
    // With "grace" gone, index 0 is now "Sacrifice"; after the next removal it is "Lamb of God".
    panel->add(panel->visibleSuggestions()[0]);
    ASSERT_TRUE(waitFor([this] { return store.getTopicsForPassage(passageId).size() == 2; }));
    // A new topic goes to the end of the snapshot's list, and the suggestion's description is
    // stored with it.
    const Topic sacrifice = store.currentSnapshot().topics.last();
    EXPECT_EQ(sacrifice.name, "Sacrifice");
    EXPECT_EQ(sacrifice.description, std::optional<QString>("An offering"));
    panel->add(panel->visibleSuggestions()[0]);
    ASSERT_TRUE(waitFor([panel] { return panel->chips().isEmpty(); }));
    EXPECT_EQ(panel->bodyText(), "No new suggestions.");

    // "Refresh" answers from the cache without a request.
    panel->suggest();
    ASSERT_TRUE(waitFor([panel] { return !panel->isLoading(); }));
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(panel->bodyText(), "No new suggestions.");
}

TEST_F(ReferenceTopicSuggestionsTest, ACachedListShowsAtOnceAndFailuresOfferTryAgain)
{
    scriptTopics({{"status", 500}, {"body", {{"error", "Model overloaded"}}}});
    ReferenceTopicSuggestions *panel = showPanel();
    panel->suggest();
    ASSERT_TRUE(waitFor([panel] { return !panel->isLoading(); }));
    EXPECT_EQ(panel->error(), std::optional<QString>("Model overloaded"));
    EXPECT_EQ(panel->bodyText(), "Model overloaded");
    EXPECT_EQ(panel->links(), QStringList({"Try again", "Refresh"}));
    // A failed request counts as loaded too, which fits "Refresh" standing beside "Try again".
    EXPECT_TRUE(panel->isLoaded());

    scriptTopics({{"body", {{"output", {{"topics", Json::array({Json{{"name", "Redemption"}}})}}}}}});
    panel->suggest();
    ASSERT_TRUE(waitFor([panel] { return !panel->isLoading(); }));
    EXPECT_EQ(chipNames(panel), QStringList({"Redemption"}));
    // The failure was not kept as an answer, so the second suggest() sent a second request.
    EXPECT_EQ(requests(), 2);

    // Another panel of the same label shows the list at once and asks nothing.
    ReferenceTopicSuggestions *again = showPanel();
    EXPECT_TRUE(again->isLoaded());
    EXPECT_EQ(chipNames(again), QStringList({"Redemption"}));
    EXPECT_EQ(requests(), 2);

    // A wrong-shaped reply for a label not asked before.
    scriptTopics({{"body", {{"output", {{"topics", "none"}}}}}});
    ReferenceTopicSuggestionsDeps deps{&store, service.get(), &kjv.text, &kjv.json, nullptr};
    // The passage is the same and just the label differs, yet "Redemption" does not appear: the
    // cached list belongs to the label.
    auto *other
        = new ReferenceTopicSuggestions(passageId, QStringLiteral("John 1:29 (again)"), *store.getPassageById(passageId), deps, &window);
    other->suggest();
    ASSERT_TRUE(waitFor([other] { return !other->isLoading(); }));
    // "topics" is a string here instead of an array, and the panel reports no suggestions rather
    // than an error.
    EXPECT_EQ(other->bodyText(), "No suggestions available for this passage.");
}
