// The lexeme page's AI panels through the real services and the emulator's scripted
// "ai-generate" replies: a streamed history, a reading kept across a restart, a comparison
// found again in another order, chart readings kept apart by kind, verse chips through the
// real verse detection, signed out the faces that name where to sign in until a session,
// and grabs of each face in the light and the dark palette.

#include "constants/bible_theme_palettes.h"
#include "features/auth/application/auth_store.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexeme_insight_texts.h"
#include "features/lexicon/presentation/widgets/lexeme_history_panel.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_controls.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/sign_in_notice.h"

#include "backend_test_fixture.h"
#include "emu_lexeme_insight_replies.h"
#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Runs the panels over services that share one preference store, one process-wide memory and one
// scripted emulator. A panel starts idle, generate() moves it to loading, and pumping events
// carries it to done or failed. Tests tell a remembered reading from a new one by counting the
// requests that reached the emulator. Clearing the memory while keeping the preferences imitates a
// restart, so the order of those steps matters. The later tests check the text helpers and result
// views without services, then grab the faces.
const Json kChartOutput = Json::parse(R"({"headline": "Dense in John's letters",
    "reading": [{"point": "1 John uses it most per word."}, {"point": "Paul uses it most in all."}],
    "caution": "Short books swing the rates."})");

// Holds what the services borrow: the preferences, the client for generated replies and the finder
// index. Panels and services made in a test must not outlive the fixture.
class LexemeInsightPanelsTest : public BackendTest
{
protected:
    LexemeInsightPanelsTest()
    {
        // Readings remembered by an earlier test in the same process would otherwise answer at
        // once and spoil the idle phases and request counts.
        LexemeInsightCommon::forgetAllForTesting();
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        // Four lemmas are all the finder knows. The grabs test relies on that when it asks for
        // G9999, which is not among them, and waits for a failure.
        finder = std::make_shared<LexiconFinderIndex>(parseFinderIndex(R"({"lemmas": {
            "G0025": {"l": "ἀγαπάω", "t": "agapaō", "g": "to love", "n": 143, "e": {"kjv": "love"}},
            "G5368": {"l": "φιλέω", "t": "phileō", "g": "to be fond of", "n": 25, "e": {"kjv": "love"}},
            "G0026": {"l": "ἀγάπη", "t": "agapē", "g": "love", "n": 116, "e": {"kjv": "charity"}},
            "H2617": {"l": "חֶסֶד", "t": "chesed", "g": "kindness", "n": 248}}})"));
    }
    ~LexemeInsightPanelsTest() override { LexemeInsightCommon::forgetAllForTesting(); }

    // Gives the services plain pointers into the fixture and a finder that returns the same shared
    // index on each call. A test can replace one entry, such as the client, before it builds a
    // service.
    LexemeInsightDeps deps()
    {
        LexemeInsightDeps d;
        d.prefs = &prefs;
        d.ai = ai.get();
        d.finder = [this]() -> Task<std::shared_ptr<const LexiconFinderIndex>> {
            co_return std::shared_ptr<const LexiconFinderIndex>(finder);
        };
        return d;
    }
    // Each call builds a new service over the same preferences, so two panels made this way can
    // share a reading only through the store or the process-wide memory.
    LexemeHistoryInsightService history() { return LexemeHistoryInsightService(deps()); }
    LexemeInsightService compare() { return LexemeInsightService(deps()); }
    LexemeChartInsightService chart() { return LexemeChartInsightService(deps()); }

    // The digest is the same fixed text whatever the kind, so two panels built here for one word
    // differ only in their kind.
    static LexemeChartInsightPanel::Inputs chartInputs(const QString &kind, const QString &id)
    {
        return {kind, id, [] { return QStringLiteral("john: 30"); }, std::nullopt,
            "Why does the chart look this way? An AI reading of the measured figures above.", "Explain this pattern", "WHY THE SHAPE",
            "Reading the chart…"};
    }

    void script(const Json &s) { emulator.scriptFunction(QStringLiteral("ai-generate"), s); }
    // Counts posts that arrived at the emulator. An unchanged count shows that a reading was found
    // and not asked for again.
    int generations() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")); }

    // Pumps until `done` holds or 10 s pass, calling `each` between pumps.
    static void pumpUntil(const std::function<bool()> &done, const std::function<void()> &each = {})
    {
        for (int i = 0; i < 1000 && !done(); ++i) {
            TestSupport::pumpEventsFor(10ms);
            if (each) {
                each();
            }
        }
    }

    // Outlives any panel and is untouched by forgetAllForTesting(), which lets it play the part of
    // storage that survives a restart.
    MemoryPreferenceStore prefs;
    // Borrows the base fixture's client, which is destroyed only after the members of this class.
    std::unique_ptr<AiGenerationClient> ai;
    std::shared_ptr<const LexiconFinderIndex> finder;
};

} // namespace

TEST_F(LexemeInsightPanelsTest, AStreamedHistoryShowsErasWithoutChipsThenAllWithChipsAndIsKeptAcrossARestart)
{
    script(EmuLexemeInsight::streamed("history", EmuLexemeInsight::historyOutput()));
    int digestCalls = 0;
    auto panel = std::make_unique<LexemeHistoryPanel>(
        "G0026", "ἀγάπη", false,
        [&] {
            // Counted to show that one generation computes the digest once, however many previews
            // arrive.
            ++digestCalls;
            return QStringLiteral("john: 30");
        },
        history());
    EXPECT_EQ(panel->model().phase(), LexemeInsightPhase::idle);
    panel->generate();
    // Loading is reported before any event is pumped, so generate() changes the phase itself and
    // does not wait for the network.
    EXPECT_EQ(panel->model().phase(), LexemeInsightPhase::loading);
    // Starts above any real era count. If no preview is ever seen it stays 99 and the check for
    // fewer than four fails, so that check also proves that streaming took place.
    int fewestStreamed = 99;
    bool chipsWhileStreaming = false;
    // Connected before the first pump, so no streamed preview can slip past. Changes are ignored
    // until a result view exists, and those outside streaming are ignored too.
    QObject::connect(panel.get(), &LexemeHistoryPanel::changed, [&] {
        if (panel->model().streaming() && panel->resultView()) {
            LexemeHistoryTimeline *timeline = panel->resultView()->timeline();
            fewestStreamed = std::min(fewestStreamed, timeline->nodeCount());
            for (int i = 0; i < timeline->nodeCount(); ++i) {
                // Latches: a chip on any node in any preview keeps this true, even if a later
                // preview has none.
                chipsWhileStreaming = chipsWhileStreaming || !timeline->chipLabels(i).isEmpty();
            }
        }
    });
    pumpUntil([&] { return panel->model().phase() == LexemeInsightPhase::done; });
    ASSERT_EQ(panel->model().phase(), LexemeInsightPhase::done);
    EXPECT_LT(fewestStreamed, 4) << "a preview showed fewer eras";
    EXPECT_FALSE(chipsWhileStreaming) << "chips wait for the final reply";
    EXPECT_EQ(digestCalls, 1);
    LexemeHistoryTimeline *timeline = panel->resultView()->timeline();
    // Stops the test here if an era is missing, because the next line reads the third node by
    // index.
    ASSERT_EQ(timeline->nodeCount(), 4);
    EXPECT_EQ(timeline->chipLabels(2), QStringList({"John 3:16", "1 Corinthians 13:4"}));
    EXPECT_FALSE(panel->resultView()->header()->busy());
    const int asked = generations();
    EXPECT_EQ(asked, 1);

    // Another run of the program: memory gone, the stored reading shows without asking.
    panel.reset();
    LexemeInsightCommon::forgetAllForTesting();
    // This panel has no digest function and generate() is never called on it, so it can reach done
    // only by finding the stored reading by itself.
    LexemeHistoryPanel again("G0026", "ἀγάπη", false, {}, history());
    pumpUntil([&] { return again.model().phase() == LexemeInsightPhase::done; });
    EXPECT_EQ(again.model().phase(), LexemeInsightPhase::done);
    EXPECT_EQ(generations(), asked);
}

TEST_F(LexemeInsightPanelsTest, FailuresShowTheServicesSentenceAndRetry)
{
    script(EmuLexemeInsight::errorEvent("history", "The model is busy."));
    // An empty digest function is accepted here; the failure comes from the scripted error event.
    LexemeHistoryPanel panel("G0026", "ἀγάπη", false, {}, history());
    panel.generate();
    pumpUntil([&] { return panel.model().phase() == LexemeInsightPhase::failed; });
    ASSERT_EQ(panel.model().phase(), LexemeInsightPhase::failed);
    const auto footers = panel.content()->findChildren<LexemeInsightFooter *>();
    ASSERT_EQ(footers.size(), 1);
    // Compared with the model's own error and not with the scripted sentence, so this checks that
    // the footer passes on whatever the model reports.
    EXPECT_EQ(footers.first()->textLabel()->text(), panel.model().error());
    EXPECT_EQ(footers.first()->button()->label(), "Retry");

    // Signed out: the service's sentence.
    MemorySecretStore noSession;
    // A second client over an empty secret store has no session, while the fixture's own client
    // stays signed in. Only the client in the deps is swapped.
    auto signedOutClient = makeClient(noSession);
    AiGenerationClient signedOut(signedOutClient.get());
    LexemeInsightDeps d = deps();
    d.ai = &signedOut;
    LexemeCompareInsightPanel compare({"G0025", "G5368"}, LexemeInsightService(d));
    compare.generate();
    pumpUntil([&] { return compare.model().phase() == LexemeInsightPhase::failed; });
    EXPECT_EQ(compare.model().error(), "Sign in to use AI analysis.");
}

// Signed out, asking again cannot help: each face says where to sign in and offers nothing
// to tap, and once the user signs in it invites a reading again.
TEST_F(LexemeInsightPanelsTest, SignedOutTheFacesNameWhereToSignInWithoutARetryUntilASession)
{
    MemorySecretStore noSession;
    auto signedOutClient = makeClient(noSession);
    AiGenerationClient signedOut(signedOutClient.get());
    // The store watches the same client that the panels' service uses, so the sign-in further down
    // reaches both.
    AuthStore auth(AuthStoreDeps{signedOutClient.get(), nullptr});
    auth.initialize();
    const ProviderOverrides before = AppStores::instance().overrides();
    ProviderOverrides withAuth = before;
    withAuth.auth = &auth;
    AppStores::instance().install(withAuth);
    // Runs on every way out, including an early return from an ASSERT. It is declared after the
    // auth store and before the panels, so the panels are destroyed first, then the old overrides
    // return, and only then does the store that the overrides point to go away.
    const auto restore = qScopeGuard([before] { AppStores::instance().install(before); });
    LexemeInsightDeps d = deps();
    d.ai = &signedOut;

    // Three faces are driven side by side: the full history, the compact history row and the
    // comparison.
    LexemeHistoryPanel history("G0026", "ἀγάπη", false, {}, LexemeHistoryInsightService(d));
    LexemeHistoryPanel sheetRow("G0026", "ἀγάπη", true, {}, LexemeHistoryInsightService(d));
    LexemeCompareInsightPanel compare({"G0025", "G5368"}, LexemeInsightService(d));
    history.generate();
    sheetRow.generate();
    compare.generate();
    pumpUntil([&] {
        return history.model().phase() == LexemeInsightPhase::failed && sheetRow.model().phase() == LexemeInsightPhase::failed
            && compare.model().phase() == LexemeInsightPhase::failed;
    });
    // The history's idle face holds its footer; the comparison's face is the footer.
    const auto footerOf = [](QWidget *content) {
        // The cast comes first because findChild() looks only at descendants and would miss a
        // content widget that is itself the footer.
        auto *footer = qobject_cast<LexemeInsightFooter *>(content);
        return footer ? footer : content->findChild<LexemeInsightFooter *>();
    };
    for (QWidget *content : {history.content(), compare.content()}) {
        const LexemeInsightFooter *footer = footerOf(content);
        ASSERT_NE(footer, nullptr);
        ASSERT_NE(footer->signInNotice(), nullptr);
        EXPECT_EQ(footer->signInNotice()->message(), "Sign in to use AI analysis.");
        EXPECT_EQ(footer->signInNotice()->where(), "Choose Sign In in the Account menu.");
        EXPECT_EQ(footer->button(), nullptr) << "no retry while nobody is signed in";
    }
    auto *row = qobject_cast<LexemeHistoryCompactRow *>(sheetRow.content());
    ASSERT_NE(row, nullptr);
    // The compact row has no separate notice; it joins the message and the place to sign in with a
    // space.
    EXPECT_EQ(row->blurbText(), "Sign in to use AI analysis. Choose Sign In in the Account menu.");
    EXPECT_EQ(row->button(), nullptr);
    // All three attempts failed without a single post, so the missing session is noticed before
    // anything is sent.
    EXPECT_EQ(generations(), 0);
    TestSupport::saveGrab(history.grab().toImage(), QStringLiteral("lexeme-history-signed-out"));

    signIn(*signedOutClient);
    // Nobody calls generate() again; the panels have to notice the new session by themselves while
    // events are pumped.
    pumpUntil([&] { return !history.model().needsSignIn() && !compare.model().needsSignIn() && !sheetRow.model().needsSignIn(); });
    // Signing in leads back to idle and not to loading, so the user still decides when a reading
    // is requested.
    EXPECT_EQ(history.model().phase(), LexemeInsightPhase::idle);
    for (QWidget *content : {history.content(), compare.content()}) {
        // The content is fetched again because the face shown after signing in may be a different
        // widget from the one checked before.
        const LexemeInsightFooter *footer = footerOf(content);
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->signInNotice(), nullptr);
        ASSERT_NE(footer->button(), nullptr);
    }
    EXPECT_EQ(footerOf(history.content())->button()->label(), LexemeInsightTexts::historyButton());
    ASSERT_NE(qobject_cast<LexemeHistoryCompactRow *>(sheetRow.content())->button(), nullptr);
    EXPECT_EQ(compare.model().phase(), LexemeInsightPhase::idle);
}

TEST_F(LexemeInsightPanelsTest, TheSameWordsInAnotherOrderFindTheStoredComparison)
{
    script(EmuLexemeInsight::plain("compare", EmuLexemeInsight::compareOutput()));
    {
        // The scope destroys the first panel before the memory is cleared, leaving the preferences
        // as the only place the reading can come from.
        LexemeCompareInsightPanel panel({"G0025", "G5368"}, compare());
        panel.generate();
        pumpUntil([&] { return panel.model().phase() == LexemeInsightPhase::done; });
        ASSERT_EQ(panel.model().phase(), LexemeInsightPhase::done);
        const QStringList paragraphs = panel.resultView()->paragraphs();
        // Guards first() and last() below, which need a list that is not empty.
        ASSERT_GE(paragraphs.size(), 3);
        EXPECT_TRUE(paragraphs.first().startsWith("ἀγαπάω — "));
        ASSERT_NE(panel.resultView()->keyPassage(), nullptr);
        EXPECT_TRUE(paragraphs.last().startsWith("John 21:15-17 — "));
    }
    LexemeInsightCommon::forgetAllForTesting();
    // generate() is not called. G5368 then G0025 must lead to the entry stored for G0025 then
    // G5368, and the request count stays at 1.
    LexemeCompareInsightPanel reversed({"G5368", "G0025"}, compare());
    pumpUntil([&] { return reversed.model().phase() == LexemeInsightPhase::done; });
    EXPECT_EQ(reversed.model().phase(), LexemeInsightPhase::done);
    EXPECT_EQ(generations(), 1);
}

TEST_F(LexemeInsightPanelsTest, AChartReadingStaysWithItsKind)
{
    script(EmuLexemeInsight::plain("chart", kChartOutput));
    LexemeChartInsightPanel canon(chartInputs("canon_distribution", "G0026"), chart());
    canon.generate();
    pumpUntil([&] { return canon.model().phase() == LexemeInsightPhase::done; });
    ASSERT_EQ(canon.model().phase(), LexemeInsightPhase::done);
    // The headline stands bare, each point gets a dot and two spaces, and the caution gets its
    // label, so two points make four paragraphs.
    EXPECT_EQ(canon.resultView()->paragraphs(),
        QStringList({"Dense in John's letters", "·  1 John uses it most per word.", "·  Paul uses it most in all.",
            "Caution: Short books swing the rates."}));
    // Same word and same digest as above, and neither the memory nor the preferences are cleared,
    // so only the kind can keep the two readings apart.
    LexemeChartInsightPanel share(chartInputs("author_share", "G0026"), chart());
    // There is no phase to wait for when nothing should happen, so a fixed 50 ms gives a wrongly
    // matched reading time to show up.
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(share.model().phase(), LexemeInsightPhase::idle) << "the canon's reading is not the author share's";
}

TEST(LexemeInsightTexts, ChipsAreTheFirstVerseOfEachReference)
{
    // The first entry names two passages but yields only John 3:16, and the second names no verse
    // and yields nothing, so two entries give one chip.
    const LexemeHistoryEra era{"nt", "text", {"see John 3:16 and Rom 8:28-30", "the third verse"}, false};
    const QList<DetectedVerse> verses = LexemeInsightTexts::eraVerses(era);
    ASSERT_EQ(verses.size(), 1);
    EXPECT_EQ(verses.first().bookId, "john");
    EXPECT_EQ(verses.first().chapter, 3);
    EXPECT_EQ(verses.first().verseStart, 16);
    // A key passage needs both a verse that can be detected and a note that is more than spaces.
    // The three cases fail on the verse, fail on the note, and pass.
    EXPECT_FALSE(LexemeInsightTexts::keyPassage(LexemeCompareInsight{{}, "d", "no verse here", "a note"}));
    EXPECT_FALSE(LexemeInsightTexts::keyPassage(LexemeCompareInsight{{}, "d", "John 21:15", "  "}));
    EXPECT_TRUE(LexemeInsightTexts::keyPassage(LexemeCompareInsight{{}, "d", "John 21:15", "note"}));
    EXPECT_EQ(LexemeInsightTexts::eraNames(false).first(), "Classical Greek");
    EXPECT_EQ(LexemeInsightTexts::eraNames(true).first(), "Ancient background");
}

TEST(LexemeCompareResultView, AWordWithoutALemmaStillShowsItsDash)
{
    // Only the word's line has text here. The empty parts add no paragraphs, and an empty passage
    // leaves no key passage widget.
    LexemeCompareResultView view(LexemeCompareInsight{{{"", "a line"}}, "", "", ""}, false);
    EXPECT_EQ(view.paragraphs(), QStringList({" — a line"}));
    EXPECT_EQ(view.keyPassage(), nullptr);
    // With headline and caution empty, the single point is the only paragraph and no bare caution
    // label is left behind.
    LexemeChartResultView chart("WHY THE SHAPE", LexemeChartInsight{"", {"only a point"}, ""}, false);
    EXPECT_EQ(chart.paragraphs(), QStringList({"·  only a point"}));
}

TEST_F(LexemeInsightPanelsTest, GrabsOfEachFaceInBothPalettes)
{
    // The three kinds are scripted once before the loop, and each palette round then requests all
    // of them again.
    script(EmuLexemeInsight::plain("chart", kChartOutput, 0));
    script(EmuLexemeInsight::plain("compare", EmuLexemeInsight::compareOutput(), 0));
    script(EmuLexemeInsight::streamed("history", EmuLexemeInsight::historyOutput(), 0));
    // Borrows the panel for one picture. The crop follows the panel's bottom edge plus 12 pixels,
    // so the frames have to be pumped before its geometry is read.
    const auto grab = [](QWidget *panel, int width, const QString &name) {
        QWidget window;
        LexiconViewTestSupport::placeOnCardSurface(window, panel);
        window.resize(width, 900);
        window.show();
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
        TestSupport::saveGrab(window.grab(QRect(0, 0, width, panel->geometry().bottom() + 12)).toImage(), name);
        // The window would delete its children on leaving this scope, while the caller's
        // unique_ptr still owns the panel. Detaching it prevents a double delete and lets the same
        // panel be grabbed again later.
        panel->setParent(nullptr);
    };
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        // Both stores are emptied for each palette. Otherwise the history generated in the light
        // round would be found in the dark round and the idle grabs would show a finished reading.
        LexemeInsightCommon::forgetAllForTesting();
        prefs.clear();
        auto greek = std::make_unique<LexemeHistoryPanel>("G0026", "ἀγάπη", false, std::function<QString()>(), history());
        grab(greek.get(), 560, "lexeme-history-idle-greek-" + palette);
        auto hebrew = std::make_unique<LexemeHistoryPanel>("H2617", "חֶסֶד", false, std::function<QString()>(), history());
        grab(hebrew.get(), 560, "lexeme-history-idle-hebrew-" + palette);
        auto compact = std::make_unique<LexemeHistoryPanel>("G0026", "ἀγάπη", true, std::function<QString()>(), history());
        grab(compact.get(), 360, "lexeme-history-compact-" + palette);
        greek->generate();
        pumpUntil([&] { return greek->model().phase() == LexemeInsightPhase::done; });
        grab(greek.get(), 560, "lexeme-history-done-" + palette);
        // Made after the full panel finished for the same word, so it picks up that reading
        // without a generate() of its own.
        auto compactDone = std::make_unique<LexemeHistoryPanel>("G0026", "ἀγάπη", true, std::function<QString()>(), history());
        grab(compactDone.get(), 360, "lexeme-history-compact-done-" + palette);
        // A word the fixture's finder does not list, used to reach the failed face while the
        // history script still stands.
        auto failed = std::make_unique<LexemeHistoryPanel>("G9999", "unknown", false, std::function<QString()>(), history());
        failed->generate();
        pumpUntil([&] { return failed->model().phase() == LexemeInsightPhase::failed; });
        grab(failed.get(), 560, "lexeme-history-failed-" + palette);
        auto pair = std::make_unique<LexemeCompareInsightPanel>(QStringList{"G0025", "G5368"}, compare());
        pair->generate();
        pumpUntil([&] { return pair->model().phase() == LexemeInsightPhase::done; });
        grab(pair.get(), 560, "lexeme-compare-insight-" + palette);
        auto explained = std::make_unique<LexemeChartInsightPanel>(chartInputs("canon_distribution", "G0026"), chart());
        grab(explained.get(), 560, "lexeme-chart-insight-idle-" + palette);
        explained->generate();
        pumpUntil([&] { return explained->model().phase() == LexemeInsightPhase::done; });
        grab(explained.get(), 560, "lexeme-chart-insight-" + palette);
    }
    // The palette is process-wide, so later tests would otherwise inherit the dark one.
    AppColors::resetToInitial();
}
