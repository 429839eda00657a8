// What the cards under an assistant reply do: a card resolved before its action runs
// (except "analyze" and "open_map", and a topic scan left without a topic), the link and
// its follow-up with the connection overlay, the analysis sheet's arguments, the topic scan
// and journal offers over a journal whose ingest the local backend scripts; the YouTube
// chip's links; the sermon strip's key, accept and dismiss.

#include "features/ai_chat/application/ai_chat_panel_controller.h"

#include "features/ai_chat/application/scripted_ai_chat_service_fixture.h"

#include "backend_test_fixture.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/application/journal_video_links.h"
#include "scripted_bible_text.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The default target is a verse range, so the tests of the analysis sheet can check its first and
// last verse separately.
AiChatProposal replyActionsProposal(const QString &from = QStringLiteral("John 3:16"), const QString &to = QStringLiteral("Romans 5:8-9"))
{
    AiChatProposal proposal;
    proposal.from = from;
    proposal.to = to;
    proposal.referenceType = QStringLiteral("fulfillment");
    return proposal;
}

// The id goes into both the link and the "Chapel" text, so sermons made with different ids differ
// in both. Id and title are read as Latin-1, so keep them to plain ASCII.
SuggestedSermon replyActionsSermon(const char *id, const char *title)
{
    return SuggestedSermon{QStringLiteral("https://youtu.be/") + QLatin1String(id), QLatin1String(title), QStringLiteral("A. Preacher"),
        QStringLiteral("Chapel ") + QLatin1String(id), QStringLiteral("John 3"), QStringLiteral("sermon")};
}

// Fixture that joins a real panel controller, conversations store and journal to scripted edges.
// The callbacks handed to the panel either record their arguments or answer from the fields at the
// end of the class, which a test may change between taps.
class AiChatReplyActionsTest : public BackendTest
{
protected:
    void SetUp() override
    {
        // One minute before midnight UTC, so the sermon strip test can cross into the next day by
        // advancing two minutes.
        clock.setNow(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 0), Qt::UTC));
        runTask(store.initialize());
        // Gives the store a current conversation; the helpers below dereference current() without
        // checking it.
        store.ensureCurrent();
    }

    // Every journal ingest a test started ends before its store and service go.
    void TearDown() override
    {
        EXPECT_TRUE(TestSupport::waitFor([this] {
            // One named list supplies both begin and end, as two separate calls could give
            // iterators into different copies. With no entries the condition holds at once, so
            // tests without an ingest do not wait.
            const QList<JournalEntry> entries = journal.entries();
            return std::none_of(
                entries.begin(), entries.end(), [](const JournalEntry &e) { return e.status == JournalIngestStatus::processing; });
        }));
    }

    // Builds the panel over the fixture's members and opens it, pumping events so that work queued
    // by opening is done before the test acts. The callbacks capture the fixture, so the panel
    // must not outlive it; each test keeps it in a local variable.
    std::unique_ptr<AiChatPanelController> makePanel()
    {
        AiChatReplyDeps replies;
        // The lambda is not a coroutine itself but passes its arguments to a static one that takes
        // them by value. A coroutine lambda would reach its captures through the closure object,
        // which may be gone when it resumes.
        replies.executeProposal
            = [this](AiChatProposal proposal) -> Task<AiChatProposalOutcome> { return execute(this, std::move(proposal)); };
        replies.runTopicScan = [this](QString definition, QString name) -> Task<std::optional<QString>> {
            // Recorded as name, bar, definition, the reverse of the parameter order; both are
            // strings, so a mix-up would show in the recorded text.
            scans.append(name + QLatin1Char('|') + definition);
            return answer(scanResult);
        };
        replies.openReferenceWeight = [this](ReferenceWeightArgs args) { sheets.append(args); };
        replies.verseText = [this](QString translation, QString book, int chapter, int first, int last) -> Task<QString> {
            // The returned text spells out the request, such as "web romans 5:8-9", so checking
            // the sheet's text also checks the translation, book and verses asked for. failText is
            // read at each call, so it can be switched on after the panel is made.
            return text(QStringLiteral("%1 %2 %3:%4-%5").arg(translation, book).arg(chapter).arg(first).arg(last), failText);
        };
        replies.translationId = [] { return QStringLiteral("web"); };
        replies.openInApp = [this](QString location) { opened.append(location); };
        replies.journal = &journal;
        replies.startJournalEntry = [this](QString url, std::optional<QString> title) {
            // Journal offers go through the real entry function and ingest service, so entries
            // really appear in the journal and change status there.
            return startJournalYoutubeEntry(journal, std::move(url), std::move(title), false, nullptr, {&clock, &ingest});
        };
        replies.loadSermonPool = [this]() -> Task<QList<SuggestedSermon>> { return sermons(pool); };
        replies.scheduler = &scheduler;
        auto panel = std::make_unique<AiChatPanelController>(std::nullopt, QString(), AiChatPanelDeps{&store, service, &clock, replies});
        panel->open();
        TestSupport::pumpEvents();
        return panel;
    }

    // Stands in for the study store's executor. The passage ids it returns are fixed whatever the
    // proposal says, so they fit only the default John 3:16 and Romans 5:8-9 pair.
    static Task<AiChatProposalOutcome> execute(AiChatReplyActionsTest *test, AiChatProposal proposal)
    {
        // What the card shows when the link runs.
        test->resolvedWhenRun = test->store.current()->messages.first()->proposalResolved;
        if (test->failLink) {
            throw ProposalExecutionException(QStringLiteral("Couldn't locate Hezekiah 3:1."));
        }
        co_return AiChatProposalOutcome{QStringLiteral("john_3_16"),
            QStringLiteral("Done — linked ") + proposal.from + QStringLiteral(" ↔ ") + proposal.to + QStringLiteral("."),
            QStringLiteral("romans_5_8")};
    }
    static Task<std::optional<QString>> answer(std::optional<QString> value) { co_return value; }
    static Task<QString> text(QString value, bool fail)
    {
        // The co_return below makes this a coroutine, so the exception goes to the task's promise
        // instead of leaving the call directly.
        if (fail) {
            throw StateError(QStringLiteral("no text"));
        }
        co_return value;
    }
    static Task<QList<SuggestedSermon>> sermons(QList<SuggestedSermon> list) { co_return list; }

    // Appends an assistant message with the given offers and returns the pointer the store now
    // holds. Tests pass it to the action handlers and later compare it with the stored one to see
    // whether the message was replaced.
    AiChatMessagePtr offer(AiChatMessageOffers offers)
    {
        runTask(store.appendMessage(AiChatMessage::assistant(QStringLiteral("Here is a link."), std::move(offers), clock)));
        return store.current()->messages.last();
    }
    AiChatMessagePtr offerProposal(AiChatProposal proposal = replyActionsProposal()) { return offer({.proposal = proposal}); }

    QStringList contents() const
    {
        QStringList out;
        // A copy held for the loop: the conversation comes back by value.
        const std::optional<AiChatConversation> current = store.current();
        for (const AiChatMessagePtr &message : current->messages) {
            // The error check comes first, so an error line is listed as "error:" and not as an
            // ordinary assistant line.
            out.append(QString::fromLatin1(message->isError() ? "error:" : message->isUser() ? "user:" : "assistant:") + message->content);
        }
        return out;
    }

    MemoryPreferenceStore prefs;
    AiChatConversationsStore store{AiChatConversationsStoreDeps{&prefs, &clock}};
    JournalStore journal{&prefs, nullptr, &clock};
    std::unique_ptr<SupabaseClient> backend = makeClient(secrets);
    JournalAudioService audio{JournalAudioService::Deps{backend.get(), &clock}};
    JournalIngestProgressStore progress;
    AppReviewService review;
    ScriptedBibleText texts;
    // Built from the addresses of members declared above it, so it must stay below them: it is
    // then constructed after them and destroyed before them.
    JournalIngestService ingest{JournalIngestDeps{backend.get(), &audio, &progress, &review, &texts, &clock}};
    std::shared_ptr<ScriptedAiChatService> service = std::make_shared<ScriptedAiChatService>();
    bool failLink = false;
    bool failText = false;
    // Empty until a link runs, which keeps "the link never ran" apart from "it ran while the card
    // was still open".
    std::optional<bool> resolvedWhenRun;
    // Left empty, it plays a scan that ended without a saved topic.
    std::optional<QString> scanResult;
    QStringList scans;
    QList<ReferenceWeightArgs> sheets;
    QStringList opened;
    QList<SuggestedSermon> pool;
};

} // namespace

TEST_F(AiChatReplyActionsTest, DecliningWordsOnlyResolveAndOpenWordsLeaveTheCard)
{
    auto panel = makePanel();
    struct Case
    {
        const char *word;
        bool followup;
        bool resolves;
    };
    const QList<Case> cases{
        {"no", false, true}, {"change_subject", false, true}, {"done", true, true}, {"analyze", false, false}, {"open_map", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        const AiChatMessagePtr card = c.followup
            ? offer({.followup = AiChatFollowup{QStringLiteral("john_3_16"), QStringLiteral("John 3:16"), QStringLiteral("Romans 5:8")}})
            : offerProposal();
        // Counted after the card is added, so the card sits at before - 1 even if the action
        // appends further messages.
        const int before = int(store.current()->messages.size());
        if (c.followup) {
            panel->onFollowupAction(card, QLatin1String(c.word));
        } else {
            panel->onProposalAction(card, QLatin1String(c.word));
        }
        TestSupport::pumpEvents();
        const AiChatMessagePtr now = store.current()->messages.at(before - 1);
        EXPECT_EQ(c.followup ? now->followupResolved : now->proposalResolved, c.resolves);
        // Resolving puts a new message object in the card's place, while an unresolved card keeps
        // its pointer. A stale pointer therefore still shows the old flag, which is why the
        // message is read again from the store.
        EXPECT_EQ(now == card, !c.resolves);
        EXPECT_TRUE(service->sent.isEmpty());
        EXPECT_EQ(panel->input(), "");
    }
    // "open_map" closes the host and opens the passage's map.
    EXPECT_EQ(opened, QStringList{"/diagram/john_3_16?mode=reference&animate=1"});
    // Of the five words only "analyze" opens the sheet, so one entry is expected after the whole
    // loop.
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets.first().type, ReferenceType::fulfillment);
    EXPECT_EQ(sheets.first().sourceBookId, "john");
    EXPECT_EQ(sheets.first().sourceRef, "John 3:16");
    // "Romans 5:8-9" is split into a first verse 8 and a last verse 9, and the text is fetched for
    // that same range.
    EXPECT_EQ(sheets.first().targetVerse, 8);
    EXPECT_EQ(sheets.first().targetVerseEnd, 9);
    EXPECT_EQ(sheets.first().targetText, "web romans 5:8-9");
    EXPECT_EQ(sheets.first().translationId, "web");
}

TEST_F(AiChatReplyActionsTest, AnalyzeWithUnreadableReferencesOrTextSaysSoOrPassesNoText)
{
    auto panel = makePanel();
    // The from reference cannot be read, so the user gets an error line and no sheet is opened.
    panel->onProposalAction(offerProposal(replyActionsProposal(QStringLiteral("Hezekiah 3:1"))), QStringLiteral("analyze"));
    TestSupport::pumpEvents();
    EXPECT_EQ(contents().last(), "error:Couldn't read those references to analyze.");
    EXPECT_TRUE(sheets.isEmpty());
    // Missing verse text is milder than an unreadable reference: the sheet still opens, with an
    // empty target text.
    failText = true;
    panel->onProposalAction(offerProposal(), QStringLiteral("analyze"));
    TestSupport::pumpEvents();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets.first().targetText, "");
}

TEST_F(AiChatReplyActionsTest, YesResolvesFirstThenLinksOrSaysItCouldNot)
{
    auto panel = makePanel();
    failLink = true;
    panel->onProposalAction(offerProposal(), QStringLiteral("yes"));
    TestSupport::pumpEvents();
    // Comparing the optional with true fails both when the link never ran and when the card was
    // still open at that moment.
    EXPECT_EQ(resolvedWhenRun, true);
    EXPECT_TRUE(store.current()->messages.first()->proposalResolved);
    // The user sees a general line; the exception's own text about Hezekiah 3:1 is not shown.
    EXPECT_EQ(contents().last(), "error:Couldn't create that connection. Please try again.");
    EXPECT_FALSE(panel->connecting());

    failLink = false;
    // A fresh card is offered, as the first one stays resolved even though its link failed.
    panel->onProposalAction(offerProposal(), QStringLiteral("yes"));
    TestSupport::pumpEvents();
    const AiChatMessagePtr summary = store.current()->messages.last();
    EXPECT_EQ(summary->content, "Done — linked John 3:16 ↔ Romans 5:8-9.");
    ASSERT_TRUE(summary->followup);
    EXPECT_EQ(
        *summary->followup, (AiChatFollowup{QStringLiteral("john_3_16"), QStringLiteral("John 3:16"), QStringLiteral("Romans 5:8-9")}));
    // The overlay remains set until onConnectionDone() is called; the failed attempt above did not
    // raise it.
    EXPECT_EQ(
        panel->connecting(), (AiChatConnecting{QStringLiteral("John 3:16"), QStringLiteral("john_3_16"), QStringLiteral("Romans 5:8-9")}));
    panel->onConnectionDone();
    EXPECT_FALSE(panel->connecting());
}

TEST_F(AiChatReplyActionsTest, FollowUpsAskTheNextQuestionOrWaitInTheInputDuringATurn)
{
    auto panel = makePanel();
    const AiChatFollowup followup{QStringLiteral("john_3_16"), QStringLiteral("John 3:16"), QStringLiteral("Romans 5:8")};
    panel->onFollowupAction(offer({.followup = followup}), QStringLiteral("add_topics"));
    TestSupport::pumpEvents();
    ASSERT_EQ(service->sent.size(), 1);
    EXPECT_EQ(service->sent.first().last()->content, "What topics best capture John 3:16 and its link to Romans 5:8? Suggest a few.");
    // The scripted service has not ended its reply, so the turn is still running, which the second
    // half of this test needs.
    EXPECT_TRUE(panel->isSending());

    // While that turn runs, the next question waits in the input.
    panel->onFollowupAction(offer({.followup = followup}), QStringLiteral("connect_more"));
    TestSupport::pumpEvents();
    // Still one request: a follow-up tapped during a turn is neither sent nor lost.
    EXPECT_EQ(service->sent.size(), 1);
    EXPECT_EQ(panel->input(), "Suggest another passage that connects with John 3:16, and propose the link.");
}

TEST_F(AiChatReplyActionsTest, ATopicScanOfferStaysOpenUntilATopicIsSaved)
{
    auto panel = makePanel();
    AiChatFeatureProposal proposal;
    proposal.kind = AiChatFeatureProposalKind::topicScan;
    proposal.name = QStringLiteral("Grace");
    proposal.definition = QStringLiteral("God's unmerited favour");
    const AiChatMessagePtr card = offer({.featureProposal = proposal});
    const int before = int(store.current()->messages.size());
    // scanResult is still empty here, so the tap runs the scan but adds no message, opens nothing
    // and leaves the same card object in place.
    panel->onFeatureProposalAction(card, QStringLiteral("yes"));
    TestSupport::pumpEvents();
    EXPECT_EQ(scans, QStringList{"Grace|God's unmerited favour"});
    EXPECT_EQ(store.current()->messages.size(), before);
    EXPECT_EQ(store.current()->messages.last(), card);
    EXPECT_TRUE(opened.isEmpty());

    scanResult = QStringLiteral("topic/7");
    // The same pointer can be tapped again because the first attempt did not replace the card.
    panel->onFeatureProposalAction(card, QStringLiteral("yes"));
    TestSupport::pumpEvents();
    EXPECT_TRUE(store.current()->messages.at(before - 1)->featureProposalResolved);
    EXPECT_EQ(
        contents().last(), "assistant:“Grace” is saved under Your Topics — opening it now. Refine the definition and re-scan it any time.");
    // The slash in the id is percent-encoded, "topic/7" becoming "topic%2F7", so the id remains a
    // single part of the path.
    EXPECT_EQ(opened, QStringList{"/topics/topic%2F7"});
}

TEST_F(AiChatReplyActionsTest, AJournalOfferMakesTheEntryAndPostsTheIngestsOutcomeOnce)
{
    // Scripted before the tap, since accepting the offer starts the ingest. The stream carries a
    // phase event first and then the result, whose output holds the title and summary.
    emulator.scriptFunction(QStringLiteral("journal-ingest"),
        Json{{"times", 1},
            {"reply",
                {{"mode", "sse"},
                    {"events",
                        Json::array({Json{{"type", "phase"}, {"phase", "transcript"}},
                            Json{{"type", "result"}, {"status", 200},
                                {"body", {{"output", {{"title", "Amazing Grace"}, {"summary", "Saved by grace."}}}}}}})}}}});
    auto panel = makePanel();
    AiChatFeatureProposal proposal;
    proposal.kind = AiChatFeatureProposalKind::journalIngest;
    proposal.url = QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ");
    proposal.title = QStringLiteral("Amazing Grace");
    panel->onFeatureProposalAction(offer({.featureProposal = proposal}), QStringLiteral("yes"));
    TestSupport::pumpEvents();
    const QList<JournalEntry> entries = journal.entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries.first().id.startsWith("journal-"));
    EXPECT_EQ(entries.first().title, "Amazing Grace");
    // The first line and the navigation do not wait for the ingest: the entry exists and is opened
    // while it is still processing.
    EXPECT_EQ(entries.first().status, JournalIngestStatus::processing);
    EXPECT_EQ(entries.first().sourceUrl, proposal.url);
    EXPECT_EQ(contents().last(),
        "assistant:On it — I’m summarizing that sermon into your Journal now. I’ll post a line here when the notes are ready.");
    EXPECT_EQ(opened, QStringList{"/journal/" + entries.first().id});

    ASSERT_TRUE(TestSupport::waitFor([this] { return journal.entries().first().status != JournalIngestStatus::processing; }));
    // The status can change before the panel has reacted to it; pumping lets the panel post its
    // line.
    TestSupport::pumpEvents();
    EXPECT_EQ(journal.entries().first().status, JournalIngestStatus::ready);
    const QString readyLine
        = "assistant:Your notes on “Amazing Grace” are ready in the Journal — ask me about the sermon whenever you like.";
    // Counted over the whole conversation, so a second notice for the same ingest would be caught
    // even if it were not the last message.
    EXPECT_EQ(contents().filter("are ready in the Journal").size(), 1);
    EXPECT_EQ(contents().last(), readyLine);
}

TEST_F(AiChatReplyActionsTest, TheYoutubeChipOffersTheFirstVideoLinkUntilDismissed)
{
    struct Case
    {
        QString text;
        std::optional<QString> link;
    };
    // Closing punctuation after a link is cut, as in ")." and the quote with "!". The first
    // YouTube link wins over an earlier link to another site, and a watch?v= path on another host
    // does not count.
    const QList<Case> cases{
        {"watch https://youtu.be/dQw4w9WgXcQ).", QStringLiteral("https://youtu.be/dQw4w9WgXcQ")},
        {"see https://example.com/page and https://www.youtube.com/watch?v=dQw4w9WgXcQ\"!",
            QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ")},
        {"https://example.com/watch?v=dQw4w9WgXcQ", std::nullopt},
        {"no link here", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AiChatPanelController::firstYoutubeUrl(c.text), c.link) << c.text.toStdString();
    }

    auto panel = makePanel();
    const QString first = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
    const QString second = QStringLiteral("https://youtu.be/9bZkp7q19f0");
    panel->setInput("watch " + first + ").");
    EXPECT_EQ(panel->youtubeUrl(), first);
    panel->dismissYoutubeChip();
    EXPECT_EQ(panel->youtubeUrl(), std::nullopt);
    // The dismissal is tied to the link and not to the text: the words around it changed, yet the
    // chip stays hidden.
    panel->setInput("watch " + first + " again");
    EXPECT_EQ(panel->youtubeUrl(), std::nullopt);
    panel->setInput("and " + second);
    EXPECT_EQ(panel->youtubeUrl(), second);
    panel->dismissYoutubeChip();
    // Only the last dismissed link is remembered.
    panel->setInput("watch " + first);
    EXPECT_EQ(panel->youtubeUrl(), first);

    panel->onYoutubeChipTap();
    TestSupport::pumpEvents();
    EXPECT_EQ(panel->input(), "");
    EXPECT_EQ(panel->youtubeUrl(), std::nullopt);
    ASSERT_EQ(journal.entries().size(), 1);
    EXPECT_EQ(journal.entries().first().sourceUrl, first);
    // The input offered a link but no title, so the entry gets this stock one.
    EXPECT_EQ(journal.entries().first().title, "YouTube sermon");
}

TEST_F(AiChatReplyActionsTest, TheSermonStripFollowsItsKeyAndDropsWhatWasChosen)
{
    // Offered by the question's word "birth".
    pool = {replyActionsSermon("dQw4w9WgXcQ", "The new birth"), replyActionsSermon("9bZkp7q19f0", "Birth from above"),
        replyActionsSermon("kJQP7kiw5Fk", "A second birth")};
    auto panel = makePanel();
    // Refreshing before the pool is loaded gives an empty strip, not an error.
    panel->refreshSermonSuggestion();
    EXPECT_TRUE(panel->sermonSuggestions().isEmpty());
    panel->loadSermonPool();
    TestSupport::pumpEvents();
    offer({});
    runTask(store.appendMessage(AiChatMessage::user(QStringLiteral("What does John 3 teach about the new birth?"), clock)));
    panel->refreshSermonSuggestion();
    const QString key = panel->sermonKey();
    // The key ends in the UTC day number, milliseconds since the epoch divided by 86,400,000 with
    // the rest dropped. For 1 March 2026 at 23:59 that is 20513; two minutes later it is 20514.
    EXPECT_TRUE(key.endsWith("/" + QString::number(clock.now().toMSecsSinceEpoch() / 86'400'000)));
    ASSERT_EQ(panel->sermonSuggestions().size(), 3);

    // Nothing else changed: the same key, nothing made again.
    panel->refreshSermonSuggestion();
    EXPECT_EQ(panel->sermonKey(), key);
    // Midnight UTC alone makes a new key.
    clock.advance(std::chrono::minutes(2));
    panel->refreshSermonSuggestion();
    EXPECT_NE(panel->sermonKey(), key);

    // Copied rather than held by reference, because dismissing changes the list it came from and
    // its link is compared afterwards.
    const SermonSuggestion dropped = panel->sermonSuggestions().first();
    panel->onSermonDismiss(dropped);
    EXPECT_EQ(panel->sermonSuggestions().size(), 2);
    for (const SermonSuggestion &each : panel->sermonSuggestions()) {
        EXPECT_NE(each.sermon.url, dropped.sermon.url);
    }
    panel->onSermonAccept(panel->sermonSuggestions().first());
    // Accepting one sermon empties the whole strip at once, before events are pumped, whereas a
    // dismissal removed a single item.
    EXPECT_TRUE(panel->sermonSuggestions().isEmpty());
    TestSupport::pumpEvents();
    ASSERT_EQ(journal.entries().size(), 1);

    // The seed depends only on its arguments: the same chat and day give the same number, and here
    // the next day gives another.
    EXPECT_EQ(AiChatPanelController::sermonSeed(QStringLiteral("chat_1"), 20000),
        AiChatPanelController::sermonSeed(QStringLiteral("chat_1"), 20000));
    EXPECT_NE(AiChatPanelController::sermonSeed(QStringLiteral("chat_1"), 20000),
        AiChatPanelController::sermonSeed(QStringLiteral("chat_1"), 20001));
    // A day number far beyond 32 bits must still give a seed no larger than 2,147,483,647, the top
    // of a signed 32-bit integer.
    EXPECT_LE(AiChatPanelController::sermonSeed(QStringLiteral("chat_1"), 1LL << 40), 0x7FFFFFFF);
}
