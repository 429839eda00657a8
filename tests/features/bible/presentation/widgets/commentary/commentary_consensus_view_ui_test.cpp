// The commentator comparison on screen: the introduction's button, note and notice, the
// body's sketches while a run streams and its sections when done, the voices as doors to
// chapter summaries, a comparison streamed from the local backend with an opened card
// kept open, the failure card, and the split layout's side column.

#include "features/bible/presentation/widgets/commentary/commentary_consensus_view.h"

#include "bootstrap/feature_views.h"
#include "features/bible/application/commentary/commentary_consensus_service.h"
#include "features/bible/application/commentary/consensus_view_model.h"
#include "features/bible/presentation/widgets/commentary/consensus_loading_cards.h"
#include "features/bible/presentation/widgets/commentary/consensus_rose.h"
#include "features/commentary_summary/application/chapter_summary_service.h"
#include "features/commentary_summary/domain/chapter_summary_text.h"
#include "services/ai/ai_generation_client.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/analysis_reveal.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/elided_text_label.h"

#include "../../../application/commentary/commentary_fixtures.h"
#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "recording_navigator.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The views made by the fixture carry this as their reference label. It stands apart from the
// scope of book id, name and chapter that the voice doors take.
const QString kConsensusViewRef = QStringLiteral("Psalms 23:1");

// Makes one entry per voice and lets groupCommentaryVoices turn them into voices. The six names
// repeat once they run out, and every further round adds one more "I": k = 5 is "Albert Barnes", k
// = 6 "Matthew HenryI", k = 12 "Matthew HenryII". Without that suffix the authors would repeat,
// and a count of 55 would not stand for 55 different commentators. Tests with two voices rely on
// the order: Matthew Henry first, C. H. Spurgeon second.
QList<CommentaryVoice> consensusViewVoices(int count)
{
    const QStringList names{QStringLiteral("Matthew Henry"), QStringLiteral("C. H. Spurgeon"), QStringLiteral("John Calvin"),
        QStringLiteral("John Gill"), QStringLiteral("Adam Clarke"), QStringLiteral("Albert Barnes")};
    QList<CommentaryEntry> entries;
    for (int k = 0; k < count; ++k) {
        entries.append(commentaryFixtureEntry(names[k % names.size()] + QString(k / names.size(), QLatin1Char('I')),
            QStringLiteral("The Lord is my shepherd; he leads his flock.")));
    }
    return groupCommentaryVoices(entries);
}

// The pieces laid out in a host of 420 px, as the comparison's column holds them.
struct ConsensusPiecesHost
{
    // The pieces are placed before the host gets its size and is shown, and one frame is pumped so
    // that the layout has run when a test reads or taps a widget. The widget is a member and so
    // goes with the host, taking the pieces laid out in it along.
    explicit ConsensusPiecesHost(const QList<ConsensusPiece> &pieces)
    {
        auto *column = new QVBoxLayout(&widget);
        placeConsensusPieces(column, pieces);
        widget.resize(420, 1600);
        widget.show();
        TestSupport::pumpFrame();
    }

    // Collects the section labels in the order findChildren walks the widget tree, so comparing
    // with an expected list checks their order as well as their texts.
    QStringList sections() const
    {
        QStringList labels;
        for (const ConsensusSectionLabel *label : widget.findChildren<ConsensusSectionLabel *>()) {
            labels.append(label->text());
        }
        return labels;
    }
    // Null when no descendant has both this name and this type. The tests use that to show that a
    // piece is absent as well as to fetch one.
    template<typename T>
    T *named(const QString &name) const
    {
        return widget.findChild<T *>(name);
    }

    QWidget widget;
};

// Puts a directory of the given authors into the shared provider for the length of a scope. The
// destructor sets null rather than what was there before, so two of these must not be nested.
struct ConsensusViewDirectory
{
    explicit ConsensusViewDirectory(QList<Commentator> authors)
    {
        commentatorDirectoryProvider().setValue(std::make_shared<const CommentatorDirectory>(authors));
    }
    ~ConsensusViewDirectory() { commentatorDirectoryProvider().setValue(nullptr); }
};

} // namespace

// Runs the introduction for one voice, for voices that all fit, and for more voices than fit. The
// voices passed in are those that fit; allVoices is the full number, and the note appears when the
// two differ, as with 55 of 60.
TEST(CommentaryConsensusViewTest, TheIntroductionOffersTheComparisonOfTheVoicesThatFit)
{
    ScopedMotionPolicy still(false);
    struct Case
    {
        int voices;
        int all;
        bool enabled;
        QString fit;
    };
    // A single voice has nothing to be compared with, so its button is there but disabled. In the
    // first two rows the counts are equal and the expected note is empty.
    const QList<Case> cases{
        {1, 1, false, {}},
        {6, 6, true, {}},
        {55, 60, true, QStringLiteral("The first 55 of 60 voices fit in one comparison.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.voices);
        int compared = 0;
        ConsensusIntroInputs inputs;
        inputs.voices = consensusViewVoices(c.voices);
        inputs.allVoices = c.all;
        // The counter belongs to one round of the loop, so a tap in an earlier case cannot add to
        // a later one.
        inputs.onCompare = [&] { ++compared; };
        ConsensusPiecesHost host(consensusIntro(inputs));
        auto *fit = host.named<ElidedTextLabel>(QStringLiteral("consensus-intro-fit"));
        // A missing label counts as empty text, which lets one comparison cover the cases with a
        // note and those without.
        EXPECT_EQ(fit ? fit->text() : QString(), c.fit);
        auto *ring = host.named<AnimatedGradientBorder>(QStringLiteral("consensus-compare-ring"));
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->options().animate, c.enabled);
        EXPECT_EQ(ring->options().radius, 60);
        QWidget *button = ring->child();
        EXPECT_EQ(button->accessibleName(), QStringLiteral("Compare %1 commentators").arg(c.voices));
        EXPECT_EQ(button->isEnabled(), c.enabled);
        // The tap is sent to the disabled button too: there the count has to stay 0, while the
        // enabled one has to give exactly 1.
        TestSupport::tapCentre(button);
        EXPECT_EQ(compared, c.enabled ? 1 : 0);
        // The empty wheel counts the voices that fit, and one face each.
        auto *rose = host.widget.findChild<CommentaryConsensusRose *>();
        ASSERT_NE(rose, nullptr);
        EXPECT_TRUE(rose->accessibleName().contains(QStringLiteral("across %1 commentators").arg(c.voices)))
            << rose->accessibleName().toStdString();
        EXPECT_EQ(host.widget.findChildren<ConsensusAvatar *>().size(), c.voices);
    }

    // With a notice: its text and "Generate analysis" in place of the button.
    int generated = 0;
    // No onCompare is set here, since the notice takes the place of the compare button and leaves
    // only the analysis to start.
    ConsensusIntroInputs withNotice;
    withNotice.voices = consensusViewVoices(2);
    withNotice.allVoices = 2;
    withNotice.notice = QStringLiteral("The comparison runs with the analysis.");
    withNotice.onGenerateAnalysis = [&] { ++generated; };
    ConsensusPiecesHost noticed(consensusIntro(withNotice));
    EXPECT_EQ(noticed.named<QWidget>(QStringLiteral("consensus-compare-ring")), nullptr);
    EXPECT_EQ(noticed.named<ElidedTextLabel>(QStringLiteral("consensus-intro-notice"))->text(), *withNotice.notice);
    TestSupport::tapCentre(noticed.named<QWidget>(QStringLiteral("consensus-generate-analysis")));
    EXPECT_EQ(generated, 1);
}

// Builds the body of a run from which nothing has arrived: running is set and no consensus is
// given. Each case lists the sections expected and, in the same order, how many sketched cards
// each one holds.
TEST(CommentaryConsensusViewTest, WhileRunningTheBodySketchesWhatHasNotArrived)
{
    ScopedMotionPolicy still(false);
    struct Case
    {
        int voices;
        std::optional<QString> sense;
        QStringList sections;
        QList<int> sketches;
    };
    // The first two sections have fixed numbers, 2 and 1. The last follows the voices but stays
    // between 1 and 4: six voices give 4, three give 3, and none still gives 1.
    const QList<Case> cases{
        {6, std::nullopt, {"WHERE THEY AGREE", "WHERE THEY DIFFER", "EACH VOICE"}, {2, 1, 4}},
        {0, std::nullopt, {"WHERE THEY AGREE", "WHERE THEY DIFFER", "EACH VOICE"}, {2, 1, 1}},
        {3, std::nullopt, {"WHERE THEY AGREE", "WHERE THEY DIFFER", "EACH VOICE"}, {2, 1, 3}},
        // A chosen sense hides the readings' sketches.
        {6, QStringLiteral("poetic"), {"WHERE THEY AGREE", "WHERE THEY DIFFER"}, {2, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.voices);
        ConsensusResultInputs inputs;
        inputs.running = true;
        inputs.voices = consensusViewVoices(c.voices);
        inputs.sense = c.sense;
        ConsensusPiecesHost host(consensusResult(inputs));
        EXPECT_NE(host.named<LinearProgressBar>(QStringLiteral("consensus-progress")), nullptr);
        EXPECT_NE(host.widget.findChild<CommentaryConsensusRose *>(), nullptr);
        EXPECT_NE(host.widget.findChild<ConsensusSenseLegend *>(), nullptr);
        EXPECT_EQ(host.sections(), c.sections);
        // Each ConsensusLoadingCards stands for one section and reports its number of cards, so
        // this list shows both which sections are sketched and how far.
        QList<int> shown;
        for (const ConsensusLoadingCards *cards : host.widget.findChildren<ConsensusLoadingCards *>()) {
            shown.append(cards->count());
        }
        EXPECT_EQ(shown, c.sketches);
        // While the run goes on, an empty list of disagreements may only mean that they have not
        // come yet, so the message that nobody disagrees must hold back until the end.
        EXPECT_EQ(host.named<QWidget>(QStringLiteral("consensus-no-disagreement")), nullptr);
    }
}

// Checks the finished body twice over: first with no sense chosen and an emptied list of
// disagreements, then with the same result filtered by one sense at a time.
TEST(CommentaryConsensusViewTest, AFinishedBodyListsItsSectionsAndSaysWhenNobodyDisagrees)
{
    ScopedMotionPolicy still(false);
    Json output = consensusReplyOutput();
    // Only the disagreements are emptied. The agreements, voices and summary of the reply stay, so
    // "WHERE THEY DIFFER" still has its heading and holds the message instead of cards.
    output["disagreements"] = Json::array();
    ConsensusResultInputs inputs;
    inputs.voices = consensusViewVoices(2);
    // The count given to fromJson matches the two voices passed in, as the reply speaks of voices
    // by number.
    inputs.consensus = CommentaryConsensus::fromJson(output, 2);
    ConsensusPiecesHost done(consensusResult(inputs));
    EXPECT_EQ(done.named<QWidget>(QStringLiteral("consensus-progress")), nullptr);
    EXPECT_EQ(done.sections(), (QStringList{"WHERE THEY AGREE", "WHERE THEY DIFFER", "EACH VOICE"}));
    EXPECT_EQ(done.named<ElidedTextLabel>(QStringLiteral("consensus-no-disagreement"))->text(),
        QStringLiteral("No real disagreement among these voices on this passage."));
    EXPECT_EQ(done.named<ElidedTextLabel>(QStringLiteral("consensus-summary"))->text(),
        QStringLiteral("Both read the shepherd as the Lord's care."));
    EXPECT_TRUE(done.widget.findChildren<ConsensusLoadingCards *>().isEmpty());
    // Each card is revealed, under its key; an agreement naming voices opens to their words.
    auto *first = done.named<ConsensusAgreementCard>(QStringLiteral("agree-0"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(qobject_cast<AnalysisReveal *>(first->parentWidget()), nullptr);
    // With no sense chosen, each of the two voices has its reading row.
    EXPECT_EQ(done.widget.findChildren<ConsensusReadingRow *>().size(), 2);
    EXPECT_EQ(done.named<ElidedTextLabel>(QStringLiteral("consensus-closing-note"))->text(),
        QStringLiteral("AI summary of the excerpts shown on the Commentaries tab \u2014 read the commentators themselves before relying on "
                       "it."));

    // A chosen sense lists only its readings under its label; a key outside the seven is
    // named by itself, and one that nobody takes leaves the section out.
    CommentaryConsensus odd = *inputs.consensus;
    // Voice 1 now takes only "mystical". That leaves "literal" to the other voice, so each of
    // these two senses matches one reading, while "typological" matches none.
    odd.voices[1].senses = {QStringLiteral("mystical")};
    // The expected labels also give the expected number of rows: an empty list means no section
    // and no row, one label means one section with one row.
    const QList<std::pair<QString, QStringList>> filters{{QStringLiteral("typological"), {}},
        {QStringLiteral("literal"), {"LITERAL READINGS"}}, {QStringLiteral("mystical"), {"MYSTICAL READINGS"}}};
    for (const auto &[sense, readings] : filters) {
        SCOPED_TRACE(sense.toStdString());
        ConsensusResultInputs filtered = inputs;
        filtered.consensus = odd;
        // A sense narrows the readings alone. The agreements and disagreements keep their headings
        // under every filter.
        filtered.sense = sense;
        ConsensusPiecesHost host(consensusResult(filtered));
        EXPECT_EQ(host.sections(), QStringList({"WHERE THEY AGREE", "WHERE THEY DIFFER"}) + readings);
        EXPECT_EQ(host.widget.findChildren<ConsensusReadingRow *>().size(), readings.size());
    }
}

// Runs the real view and services against the local backend. Each test scripts the reply of
// "ai-generate", makes a view, taps, and waits for the model's phases with reaches().
class CommentaryConsensusViewBackendTest : public BackendTest
{
protected:
    CommentaryConsensusViewBackendTest()
    {
        installFeatureViews();
        signInAsServiceClient();
        // The client has to exist before the two services, which are given its bare pointer.
        ai = std::make_unique<AiGenerationClient>(client.get());
        consensus = std::make_unique<CommentaryConsensusService>(CommentaryConsensusDeps{&prefs, ai.get()});
        summaries = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, ai.get(), client.get(), &scheduler});
    }

    // Each call makes a new view over the one consensus service of the fixture. This is how a
    // second view can show a result that the first one fetched. The caller owns the view and must
    // let it go before the fixture's service, which holds for a local in a test body.
    std::unique_ptr<CommentaryConsensusView> view(bool split = false)
    {
        CommentaryConsensusView::Config config;
        config.referenceLabel = kConsensusViewRef;
        config.voices = consensusViewVoices(2);
        config.split = split;
        config.service = consensus.get();
        auto made = std::make_unique<CommentaryConsensusView>(config);
        made->resize(520, 1400);
        made->show();
        return made;
    }
    // Clears the scripts set before, so the next request gets this reply. A test can therefore
    // fail first and stream afterwards by calling it again between two taps.
    void script(const Json &replies)
    {
        emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
        emulator.scriptFunction(QStringLiteral("ai-generate"), replies);
    }
    // Waits up to ten seconds for the model to be in the phase and tells whether it got there. The
    // condition looks at the present phase, so a phase that passes too quickly can be missed;
    // tests that wait for "running" slow the stream down for that reason.
    static bool reaches(const CommentaryConsensusView &v, ConsensusViewPhase phase)
    {
        const bool reached = TestSupport::waitFor([&] { return v.model().phase() == phase; }, 10s);
        // The view shows it after the event in hand.
        TestSupport::pumpFrame();
        return reached;
    }
    // The ring is what carries the name; the button is its child. Null when the view shows no
    // ring, as it does outside the introduction.
    static QWidget *compareButton(const CommentaryConsensusView &v)
    {
        auto *ring = v.findChild<AnimatedGradientBorder *>(QStringLiteral("consensus-compare-ring"));
        return ring ? ring->child() : nullptr;
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // two services go before the client and the preferences whose pointers they hold.
    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<CommentaryConsensusService> consensus;
    std::unique_ptr<ChapterSummaryService> summaries;
    RecordingNavigator navigator;
};

// Two voices meet a directory that knows only one of them. The known one gets a door with a button
// leading to the chapter summary, the other stays without button and id.
TEST_F(CommentaryConsensusViewBackendTest, VoiceDoorsOpenTheChapterSummaryOfTheCommentatorsTheDirectoryKnows)
{
    ScopedMotionPolicy still(false);
    Commentator henry;
    // The slash in the id is there for the path check below: it must come out as %2F, or it would
    // split the id into two path segments.
    henry.id = QStringLiteral("henry/mh");
    henry.name = QStringLiteral("Matthew Henry");
    // The directory has to be in the provider before the introduction is built, as the doors look
    // their commentators up in it.
    ConsensusViewDirectory directory({henry});
    ConsensusIntroInputs inputs;
    inputs.voices = consensusViewVoices(2);
    inputs.allVoices = 2;
    inputs.scope = ChapterScope{QStringLiteral("psalms"), QStringLiteral("Psalms"), 23};
    inputs.doorDeps = ConsensusDoorDeps{summaries.get(), &navigator};
    ConsensusPiecesHost host(consensusIntro(inputs));
    const QList<ConsensusVoiceDoor *> doors = host.widget.findChildren<ConsensusVoiceDoor *>();
    ASSERT_EQ(doors.size(), 2);
    ASSERT_NE(doors[0]->button(), nullptr);
    EXPECT_EQ(doors[0]->button()->accessibleName(), QStringLiteral("Summarize Matthew Henry on all of Psalms 23"));
    // Spurgeon is not in this directory: a plain avatar.
    EXPECT_EQ(doors[1]->button(), nullptr);
    EXPECT_FALSE(doors[1]->commentatorId().has_value());

    TestSupport::tapCentre(doors[0]->button());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !navigator.locations.isEmpty(); }));
    EXPECT_EQ(navigator.locations[0], chapterSummaryPath(QStringLiteral("henry/mh"), QStringLiteral("psalms"), 23));
    // The line above uses the same helper as the app may use, so this one spells the path out and
    // pins its encoding.
    EXPECT_EQ(navigator.locations[0], QStringLiteral("/commentary/summary/henry%2Fmh/psalms/23"));
    // The summary it started (unscripted here) ends before the service goes.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !summaries->runFor(QStringLiteral("henry/mh"), QStringLiteral("psalms"), 23); }, 10s));
}

// Follows one comparison from the tap to the kept result, looking at which widgets survive the
// many rebuilds of a stream.
TEST_F(CommentaryConsensusViewBackendTest, AComparisonStreamsInWithAnOpenedCardKeptOpenAndOneRebuildPerEvent)
{
    ScopedMotionPolicy still(false);
    Json script = consensusStreamScript(consensusDeltaEvents(consensusReplyOutput(), consensusReplyCuts()));
    // Spreads the events 80 ms apart, so that there is time to see the running phase and to open a
    // card before the reply is complete.
    script["reply"]["interval_ms"] = 80;
    // The local variable hides the fixture's method of the same name, hence the explicit this.
    this->script(script);
    auto shown = view();
    ASSERT_TRUE(reaches(*shown, ConsensusViewPhase::idle));
    QWidget *button = compareButton(*shown);
    ASSERT_NE(button, nullptr);
    TestSupport::tapCentre(button);
    ASSERT_TRUE(reaches(*shown, ConsensusViewPhase::running));
    TestSupport::pumpFrame();
    EXPECT_NE(shown->findChild<QWidget *>(QStringLiteral("consensus-progress")), nullptr);
    // A QPointer turns null when its widget is deleted. If the wheel were replaced by a new one,
    // the comparison at the end would fail even if the new wheel got the old one's address.
    const QPointer<CommentaryConsensusRose> rose = shown->findChild<CommentaryConsensusRose *>();
    ASSERT_FALSE(rose.isNull());

    // The first agreement arrives: opened, it stays the same open card to the end.
    QPointer<ConsensusAgreementCard> card;
    // Both halves are needed: the card must exist and the run must still be going, so that it is
    // opened with more events to come. The pointer is looked up anew at each check.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        card = shown->findChild<ConsensusAgreementCard *>(QStringLiteral("agree-0"));
        return card && shown->model().phase() == ConsensusViewPhase::running;
    }));
    card->setOpen(true);
    ASSERT_TRUE(reaches(*shown, ConsensusViewPhase::done));
    TestSupport::pumpFrame();
    EXPECT_EQ(shown->findChild<CommentaryConsensusRose *>(), rose.data());
    // The card is found again by its key and judged by its open state; it is the wheel above that
    // is compared by address.
    auto *last = shown->findChild<ConsensusAgreementCard *>(QStringLiteral("agree-0"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isOpen());
    EXPECT_EQ(shown->findChildren<ConsensusAgreementCard *>().size(), 2);
    EXPECT_NE(shown->findChild<ConsensusDisagreementCard *>(QStringLiteral("differ-0")), nullptr);
    EXPECT_EQ(shown->findChild<QWidget *>(QStringLiteral("consensus-progress")), nullptr);

    // Fifty changes in one event: one rebuild.
    const int before = shown->rebuildCount();
    // No events run between these signals, so a view that rebuilt on each would count 50. It only
    // marks itself for a rebuild, and the one pumped frame then carries it out. The earlier pumps
    // made sure nothing was left pending when the count was read.
    for (int k = 0; k < 50; ++k) {
        Q_EMIT shown->model().changed();
    }
    TestSupport::pumpFrame();
    EXPECT_EQ(shown->rebuildCount(), before + 1);

    // Shown again: the kept result at once.
    auto again = view();
    ASSERT_TRUE(reaches(*again, ConsensusViewPhase::done));
    EXPECT_EQ(emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")).size(), 1);
}

// Takes the split layout through idle, failed, running and done. The column of senses is absent in
// the first two and present in the others.
TEST_F(CommentaryConsensusViewBackendTest, AFailureOffersTryAgainAndTheSplitColumnOfSensesComesWithTheRun)
{
    ScopedMotionPolicy still(false);
    script(consensusJsonScript(500, Json{{"error", "boom"}}));
    auto split = view(true);
    ASSERT_TRUE(reaches(*split, ConsensusViewPhase::idle));
    ASSERT_NE(split->splitLayout(), nullptr);
    EXPECT_EQ(split->splitLayout()->senseColumn(), nullptr);
    TestSupport::tapCentre(compareButton(*split));
    ASSERT_TRUE(reaches(*split, ConsensusViewPhase::failed));
    TestSupport::pumpFrame();
    EXPECT_EQ(split->splitLayout()->senseColumn(), nullptr);
    ASSERT_TRUE(split->model().error().has_value());
    // The card repeats the model's error word for word, so the check does not depend on how that
    // text is phrased.
    EXPECT_EQ(split->findChild<ElidedTextLabel *>(QStringLiteral("consensus-failure-message"))->text(), *split->model().error());

    // "Try again" runs it; running, the senses stand beside it and the inline legend goes.
    Json slow = consensusStreamScript(consensusDeltaEvents(consensusReplyOutput(), consensusReplyCuts()));
    slow["reply"]["interval_ms"] = 80;
    // The new script must be in place before the retry is tapped, or the retry would meet the
    // failing reply once more.
    script(slow);
    QWidget *retry = split->findChild<QWidget *>(QStringLiteral("consensus-retry"));
    ASSERT_NE(retry, nullptr);
    TestSupport::tapCentre(retry);
    ASSERT_TRUE(reaches(*split, ConsensusViewPhase::running));
    TestSupport::pumpFrame();
    ConsensusSenseColumn *column = split->splitLayout()->senseColumn();
    ASSERT_NE(column, nullptr);
    EXPECT_NE(column->findChild<QWidget *>(QStringLiteral("consensus-sense-column")), nullptr);
    EXPECT_EQ(split->findChild<ConsensusSenseLegend *>(), nullptr);
    ASSERT_TRUE(reaches(*split, ConsensusViewPhase::done));
    TestSupport::pumpFrame();
    // Asks for the column again instead of using the earlier pointer, because the view has been
    // rebuilt since. The taps below fetch their items afresh for the same reason.
    column = split->splitLayout()->senseColumn();
    // All seven senses are listed, including those nobody takes; the latter simply cannot be
    // picked.
    ASSERT_EQ(column->items().size(), 7);
    // "Literal" is taken by voice 1: a tap picks it, a second clears it.
    QWidget *literal = column->items()[0];
    EXPECT_EQ(literal->accessibleName(), QStringLiteral("Literal, 1"));
    TestSupport::tapCentre(literal);
    EXPECT_EQ(split->model().sense(), std::optional<QString>(QStringLiteral("literal")));
    TestSupport::pumpFrame();
    TestSupport::tapCentre(split->splitLayout()->senseColumn()->items()[0]);
    EXPECT_EQ(split->model().sense(), std::nullopt);
    // "Historical" nobody takes: no button.
    TestSupport::tapCentre(split->splitLayout()->senseColumn()->items()[1]);
    EXPECT_EQ(split->model().sense(), std::nullopt);
}
