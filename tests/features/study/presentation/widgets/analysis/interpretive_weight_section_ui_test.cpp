// The interpretive analysis as its tab and panel place it: the tab's body narrow and wide,
// before and after a result; the panel's sub-tab bodies and prompts; a stream fed into the
// same stack; the word map built once per result; signed out, where to sign in and no retry
// until a session exists.

#include "features/auth/application/auth_store.h"
#include "features/study/presentation/widgets/analysis/interpretive_result_views.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_section.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/sign_in_notice.h"
#include "utils/ticker.h"

#include "analysis_service_fixture.h"
#include "ui_test_support.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

const QString kWeightSectionJohn = QStringLiteral("John 3:16");
const QString kWeightSectionText = QStringLiteral("For God so loved the world, that he gave his only begotten Son");

// Builds one model reply with two senses whose percents add up to 100. Only the literal sense
// carries a note, so the parser also meets a sense without one.
Json weightSectionOutput(bool highlights = true)
{
    Json output{{"primary_reading", "Literal"}, {"explanation", "God's love is given in the Son."},
        {"senses",
            Json::array({{{"key", "literal"}, {"label", "Literal"}, {"percent", 70}, {"note", "God's love for the world."}},
                {{"key", "typological"}, {"label", "Typological"}, {"percent", 30}}})},
        {"evidence", {{"genre", "Gospel discourse (the narrator's comment)."}}},
        {"traditions", {{"reformation", {{"literal", 80}, {"typological", 20}}}}}};
    // The key is present in both cases. Passing false gives an empty list, not a missing field,
    // which is how a passage with no tinted phrase reaches the parser here.
    output["highlights"] = highlights ? Json::array({{{"text", "so loved the world"}, {"sense", "literal"}}}) : Json::array();
    return output;
}

// The service's memory of results outlives a single view, so it is cleared before and after each
// test. Otherwise a result from one test would fill the next one's view for the same passage, and
// the "before a result" checks would fail.
class InterpretiveWeightSectionTest : public AnalysisServiceTest
{
protected:
    InterpretiveWeightSectionTest() { InterpretiveWeightService::forgetMemoryForTesting(); }
    ~InterpretiveWeightSectionTest() override { InterpretiveWeightService::forgetMemoryForTesting(); }

    // With no section the widget is laid out as the tab; with a section it shows that one sub-tab
    // body, as the panel does. A stored result is there from the start without a request, and
    // autoGenerate starts a generation without a tap.
    std::unique_ptr<InterpretiveWeightSection> view(
        std::optional<InterpretiveSection> section, bool wide, bool autoGenerate, std::optional<InterpretiveWeight> stored = std::nullopt)
    {
        InterpretiveAnalysisSection::Deps deps;
        deps.service = InterpretiveWeightDeps{&prefs, ai.get()};
        return std::make_unique<InterpretiveWeightSection>(InterpretiveAnalysisSection::Inputs{kWeightSectionJohn, kWeightSectionText,
                                                               QStringLiteral("bsb"), autoGenerate, std::move(stored), true},
            std::move(deps), InterpretiveWeightSection::Options{wide, section, &frames, &auth});
    }
    // Waits until the analysis stops loading, then runs the event loop three more times, so that
    // rebuilds and deletions queued by the result are done before the widgets are examined. When
    // nothing is loading, only those three rounds take place.
    void settle(InterpretiveWeightSection &v)
    {
        TestSupport::waitFor([&] { return !v.state()->isLoading(); });
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    ScopedMotionPolicy still{false};
    // Time moves only when a test advances this provider, so no expectation depends on the speed
    // of the machine. The views keep its address, and being local to the test bodies they are gone
    // before the fixture's members.
    ManualTickerProvider frames;
    // Uses the client of the base fixture, which is already constructed when this member is
    // initialized.
    AuthStore auth{AuthStoreDeps{client.get(), nullptr}};
};

} // namespace

TEST_F(InterpretiveWeightSectionTest, TheTabNarrowAndWideBeforeAndAfterAResult)
{
    // No generation starts here because autoGenerate is false, so both widths must show the same
    // prompt and button. Only the graphs depend on the width.
    for (const bool wide : {false, true}) {
        auto v = view(std::nullopt, wide, false);
        v->resize(wide ? 900 : 600, 900);
        v->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(v->footerText(), InterpretiveWeightSection::kDefaultPrompt);
        EXPECT_EQ(v->buttonText(), QStringLiteral("Generate analysis"));
        EXPECT_EQ(v->showsGraphs(), wide) << "the radar stands beside the card before a result only when wide";
        EXPECT_EQ(v->stack(), nullptr);
    }
    const InterpretiveWeight result = InterpretiveWeight::fromJson(weightSectionOutput());
    // The stored result is passed in, so the stack is expected after one round of events, with no
    // generation to wait for.
    auto v = view(std::nullopt, true, false, result);
    v->resize(900, 1200);
    v->show();
    QCoreApplication::processEvents();
    ASSERT_NE(v->stack(), nullptr);
    ASSERT_NE(v->stack()->passageCard(), nullptr);
    ASSERT_NE(v->stack()->wordMap(), nullptr);
    EXPECT_TRUE(v->showsGraphs());
    ASSERT_NE(v->findChild<TraditionEmphasisCard *>(), nullptr);
    EXPECT_TRUE(v->stack()->isVisible());
    // Counting all children, not just finding one, also catches an evidence panel built a second
    // time elsewhere in the wide layout.
    EXPECT_EQ(v->findChildren<InterpretiveEvidencePanel *>().size(), 1);
    TestSupport::saveGrab(v->grab().toImage(), QStringLiteral("interpretive_weight_section_tab_wide"));

    // Without highlights: neither the highlight card nor the word map.
    InterpretiveWeightService::forgetMemoryForTesting();
    auto bare = view(std::nullopt, false, false, InterpretiveWeight::fromJson(weightSectionOutput(false)));
    bare->show();
    QCoreApplication::processEvents();
    ASSERT_NE(bare->stack(), nullptr) << "the senses still show in the stack";
    EXPECT_EQ(bare->stack()->passageCard(), nullptr);
    EXPECT_EQ(bare->stack()->wordMap(), nullptr);
}

TEST_F(InterpretiveWeightSectionTest, AStreamedAnalysisEndsInTheResultWithItsWordMapBuiltOnce)
{
    const QString text = toJsonString(weightSectionOutput());
    // The cut falls inside a token on purpose. The search finds the start of the second sense
    // object, and five characters further the first piece ends in {"key. The next twelve
    // characters are ":"typologic, and the last piece begins with al". The partial text is
    // therefore not valid JSON at either break, and the preview has to cope with that.
    const qsizetype cut = text.indexOf(QStringLiteral("{\"key\":\"typological\"")) + 5;
    // The pieces are what arrives while streaming; the second argument is the complete output that
    // ends the stream.
    scriptStream({text.left(cut), text.mid(cut, 12), text.mid(cut + 12)}, weightSectionOutput());
    // autoGenerate is true, so the section asks by itself and the test never presses the button.
    auto v = view(std::nullopt, false, true);
    v->resize(600, 900);
    v->show();
    settle(*v);
    ASSERT_TRUE(v->state()->result());
    ASSERT_NE(v->stack(), nullptr);
    EXPECT_NE(v->stack()->wordMap(), nullptr);
    const auto graph = v->graph();
    ASSERT_NE(graph, nullptr);
    // Rebuilds for the same result keep the graph.
    v->setWide(true);
    // The same object is expected, not an equal one: going wide rebuilds the layout around the
    // graph without building the word map again.
    EXPECT_EQ(v->graph(), graph);
    // The layout change must not ask for the analysis again either, so the streamed request stays
    // the only one.
    EXPECT_EQ(generations(), 1);
}

TEST_F(InterpretiveWeightSectionTest, PanelSubTabsBeforeAndAfterAResult)
{
    struct Case
    {
        // Each sub-tab has its own prompt while there is no result, unlike the tab, which shows
        // kDefaultPrompt.
        InterpretiveSection section;
        QString prompt;
    };
    const QList<Case> cases{
        {InterpretiveSection::highlights,
            "Generate to see which phrases of this passage lean to each sense of Scripture — highlighted in place."},
        {InterpretiveSection::evidence, "Generate to surface the cross-references and sources that anchor each reading of this passage."},
        {InterpretiveSection::map,
            "Generate to map this passage\u2019s key words onto the senses of Scripture — each word orbits the sense it leans to, in that "
            "sense\u2019s colour."},
    };
    for (const Case &c : cases) {
        auto v = view(c.section, false, false);
        v->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(v->footerText(), c.prompt);
    }

    // A failure: the error and "Retry".
    scriptOutput(Json{{"senses", Json::array()}});
    // The scripted reply arrives but has an empty senses list. That counts as a failed analysis,
    // so the section shows the error and not an empty result.
    auto failing = view(InterpretiveSection::highlights, false, true);
    failing->show();
    settle(*failing);
    EXPECT_EQ(failing->footerText(), QStringLiteral("Analysis unavailable for this passage. Tap to retry."));
    EXPECT_EQ(failing->buttonText(), QStringLiteral("Retry"));

    // A result without highlights: the explanation card, no "SUMMARY".
    auto plain = view(InterpretiveSection::highlights, false, false, InterpretiveWeight::fromJson(weightSectionOutput(false)));
    plain->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(plain->findChildren<InterpretivePassageHighlightCard *>().isEmpty());
    for (const AnalysisSectionLabel *label : plain->findChildren<AnalysisSectionLabel *>()) {
        EXPECT_NE(label->text(), QStringLiteral("SUMMARY"));
    }
    // Changes the sub-tab on the living widget. The stored result must carry over, so the evidence
    // panel appears at once without another request.
    plain->setSection(InterpretiveSection::evidence);
    EXPECT_EQ(plain->findChildren<InterpretiveEvidencePanel *>().size(), 1);
}

TEST_F(InterpretiveWeightSectionTest, TheHighlightsTeaserCrossFadesIntoTheStreamedTintAndFeedsItsLegend)
{
    // Turns motion on for this test, over the fixture's own policy. Without it there would be no
    // intermediate share to observe during the fade.
    ScopedMotionPolicy animated{true};
    InterpretiveHighlightsTeaser teaser(kWeightSectionText, nullptr, &frames);
    teaser.resize(460, 400);
    teaser.show();
    // This preview has senses but no highlights, as when a stream has not reached them yet. The
    // legend can be filled from it while the card has nothing to tint.
    InterpretiveWeight partial = InterpretiveWeight::fromJson(weightSectionOutput(false));
    teaser.setPartial(partial);
    EXPECT_EQ(teaser.card(), nullptr) << "nothing tinted yet: the passage washes";
    ASSERT_NE(teaser.legend(), nullptr) << "\"Reading weight\" once senses came";
    EXPECT_EQ(teaser.highlightShare(), 0.0);

    // Only the highlights are added and the senses stay equal, so the appearance of the card can
    // come from nothing else.
    partial.highlights = InterpretiveWeight::fromJson(weightSectionOutput()).highlights;
    teaser.setPartial(partial);
    ASSERT_NE(teaser.card(), nullptr);
    InterpretivePassageHighlightCard *card = teaser.card();
    SenseLegendInset *legend = teaser.legend();
    frames.advance(std::chrono::milliseconds(200));
    EXPECT_GT(teaser.highlightShare(), 0.0);
    EXPECT_LT(teaser.highlightShare(), 1.0) << "half way through the 400 ms fade";
    // The two steps add up to 450 ms, past the 400 ms of the fade, so the share has to stop at
    // exactly 1.0 and not run beyond it.
    frames.advance(std::chrono::milliseconds(250));
    EXPECT_EQ(teaser.highlightShare(), 1.0);
    // The same preview is sent again to show that neither widget is replaced. A new card for each
    // streamed piece would lose the state of the fade.
    teaser.setPartial(partial);
    EXPECT_EQ(teaser.card(), card) << "later previews are fed in place";
    EXPECT_EQ(teaser.legend(), legend);
    TestSupport::saveGrab(teaser.grab().toImage(), QStringLiteral("interpretive_highlights_teaser_streaming"));

    // In the panel the result replaces the teaser.
    scriptStream({toJsonString(weightSectionOutput())}, weightSectionOutput());
    auto v = view(InterpretiveSection::highlights, false, true);
    v->show();
    QCoreApplication::processEvents();
    // Checked after a single round of events, while the generation is still under way. After
    // settle the teaser must be gone, not merely hidden, since the accessor returns null.
    EXPECT_NE(v->teaser(), nullptr);
    settle(*v);
    EXPECT_EQ(v->teaser(), nullptr);
}

// Signed out, the analysis cannot be had by asking again: the section says where to sign in
// and offers nothing to tap, until a session exists; then it offers its generation again.
TEST_F(InterpretiveWeightSectionTest, SignedOutItNamesWhereToSignInAndOffersNoRetryUntilASession)
{
    // A separate secret store keeps this client apart from the fixture's client and its session.
    // The locals are declared in the order they depend on each other, so the view is destroyed
    // first and the secrets last.
    MemorySecretStore otherSecrets;
    std::unique_ptr<SupabaseClient> signedOut = makeClient(otherSecrets);
    AiGenerationClient signedOutAi(signedOut.get());
    AuthStore signedOutAuth(AuthStoreDeps{signedOut.get(), nullptr});
    signedOutAuth.initialize();
    InterpretiveAnalysisSection::Deps deps;
    deps.service = InterpretiveWeightDeps{&prefs, &signedOutAi};
    InterpretiveWeightSection v(
        InterpretiveAnalysisSection::Inputs{kWeightSectionJohn, kWeightSectionText, QStringLiteral("bsb"), false, std::nullopt, true},
        std::move(deps), InterpretiveWeightSection::Options{false, InterpretiveSection::highlights, &frames, &signedOutAuth});
    v.resize(600, 900);
    v.show();
    QCoreApplication::processEvents();
    // autoGenerate is false, so the attempt is made explicitly. It has to end in the sign-in state
    // without a request being sent.
    v.state()->generate();
    settle(v);

    EXPECT_TRUE(v.state()->needsSignIn());
    EXPECT_EQ(v.footerText(), "Sign in to use AI analysis.");
    EXPECT_EQ(v.buttonText(), QString()) << "no retry while nobody is signed in";
    // Looks for the button by its object name, because an empty text alone would not show that
    // there is nothing left to press.
    EXPECT_EQ(v.findChild<QPushButton *>(QStringLiteral("InterpretiveGenerateButton")), nullptr);
    auto *notice = v.findChild<SignInNotice *>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message(), "Sign in to use AI analysis.");
    EXPECT_EQ(notice->where(), "Choose Sign In in the Account menu.");
    EXPECT_EQ(generations(), 0) << "signed out, nothing is sent";
    TestSupport::saveGrab(v.grab().toImage(), QStringLiteral("interpretive_weight_section_signed_out"));

    // Nothing is called on the section here. It has to notice the session by itself, drop the
    // notice and return to the Generate button, without starting a generation of its own accord.
    signIn(*signedOut);
    settle(v);
    EXPECT_FALSE(v.state()->needsSignIn());
    EXPECT_EQ(v.findChild<SignInNotice *>(), nullptr);
    EXPECT_EQ(v.buttonText(), QStringLiteral("Generate analysis"));

    // Another kind of failure keeps its retry.
    script(Json{{"times", 1}, {"reply", {{"mode", "json"}, {"status", 500}, {"body", {{"error", "The model is busy."}}}}}});
    v.state()->generate();
    settle(v);
    // With a session present, a 500 reply is an ordinary failure. It must not bring back the
    // sign-in notice, and it leaves the user a way to try again.
    EXPECT_FALSE(v.state()->needsSignIn());
    EXPECT_EQ(v.buttonText(), QStringLiteral("Retry"));
    // Only the ending is checked, so the test does not depend on how the error before it is
    // worded.
    EXPECT_TRUE(v.footerText().endsWith(QStringLiteral(" Tap to retry."))) << ss(v.footerText());
}
