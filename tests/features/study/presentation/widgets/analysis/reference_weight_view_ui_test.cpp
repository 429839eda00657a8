// The weighed pair's view: the header's chip, toast and Save, the progress until both
// texts are read, the result tabs with the word map built once, and "Try again".

#include "features/study/presentation/widgets/analysis/reference_weight_view.h"

#include "features/study/presentation/widgets/analysis/analysis_orbit_views.h"
#include "features/study/presentation/widgets/analysis/analysis_save_button.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "services/analysis/analysis_activity_store.h"
#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include "analysis_service_fixture.h"
#include "scripted_bible_text.h"
#include "ui_test_support.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

// Drives a ReferenceWeightView with a scripted AI reply, a scripted Bible text and a hand-advanced
// ticker, then reads back the widgets it made. Each test scripts its reply before it calls the
// fixture's view(), which wires the fakes in and makes the view a child of the fixture's window.
// settle() then waits for the load to end and lets the event loop catch up, so that lookups see
// the finished tree. Saves and closes go to counters in the fixture.
Json rwViewOutput()
{
    // Two dimensions and one highlight on each side give the two rows and two cards that the tests
    // count. The streaming test also searches the summary for "lifted up foreshadows", so
    // rewording it breaks the place where that test cuts the text.
    return Json{{"summary", "The serpent lifted up foreshadows the Son."},
        {"dimensions",
            Json::array({{{"key", "typology"}, {"label", "Typology"}, {"percent", 70}},
                {{"key", "verbal"}, {"label", "Verbal"}, {"percent", 30}}})},
        {"source_highlights", Json::array({{{"text", "lifted up"}, {"dimension", "typology"}}})},
        {"target_highlights", Json::array({{{"text", "serpent of brass"}, {"dimension", "typology"}}})}};
}

class ReferenceWeightViewTest : public AnalysisServiceTest
{
protected:
    ReferenceWeightViewTest()
    {
        // Keys read translation:book:chapter, and each entry is a verse number with its text. The
        // BSB alone is scripted although view() asks for "esv", which is how the translation note
        // comes to show.
        text.chapters.insert(QStringLiteral("bsb:john:3"), {{14, "Just as Moses lifted up the snake in the wilderness"}});
        text.chapters.insert(QStringLiteral("bsb:numbers:21"), {{9, "So Moses made a bronze snake"}});
        window.resize(700, 900);
        window.show();
    }

    // The window owns the view and deletes it at the end of the test. A test may delete it sooner,
    // since a deleted QObject leaves its parent's list of children.
    ReferenceWeightView *view(ReferenceType type = ReferenceType::typology)
    {
        ReferenceWeightArgs args;
        args.type = type;
        args.sourceBookId = QStringLiteral("john");
        args.sourceChapter = 3;
        args.sourceRef = QStringLiteral("John 3:14");
        args.sourceVerse = 14;
        args.targetBookId = QStringLiteral("numbers");
        args.targetChapter = 21;
        args.targetRef = QStringLiteral("Numbers 21:9");
        args.targetVerse = 9;
        args.targetVerseEnd = 9;
        args.translationId = QStringLiteral("esv");
        ReferenceWeightView::Deps deps;
        deps.load.service = AnalysisServiceDeps{&prefs, ai.get()};
        deps.load.text = &text;
        deps.load.activity = &activity;
        deps.load.reviewMoment = [] {};
        // Stands in for the real save and drops its arguments, so the tests learn how often a save
        // was asked for and not what it held.
        deps.load.saveToStudies = [this](AnalysisActivityEntry, QList<NoteBlock>, QString, int, int, QString, QString,
                                      QList<AnalysisSavedReference>) -> Task<AnalysisSaveResult> { return countSave(); };
        deps.ticker = &frames;
        auto *made = new ReferenceWeightView(
            args, [this] { ++closes; }, QStringLiteral("rw:test"), std::move(deps), &window);
        made->resize(660, 860);
        made->show();
        return made;
    }
    Task<AnalysisSaveResult> countSave()
    {
        ++saves;
        // The answer is alreadyPresent and not saved, so the first test covers the case where the
        // study held the entry beforehand.
        co_return AnalysisSaveResult::alreadyPresent;
    }
    static void settle(ReferenceWeightView *v)
    {
        // isDone() comes true for a failed load as well as for a result. The outcome of the wait
        // is not checked here, so a load that never ends shows up in the caller's next assertion.
        TestSupport::waitFor([v] { return v->load()->isDone(); });
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // Member order matters: C++ destroys members in reverse, so the window, with the view inside
    // it, goes before the activity store, text and ticker that the view was given pointers to.
    ScopedMotionPolicy still{false};
    ManualTickerProvider frames;
    ScriptedBibleText text;
    AnalysisActivityStore activity{&prefs};
    QWidget window;
    int closes = 0;
    int saves = 0;
};

} // namespace

TEST_F(ReferenceWeightViewTest, TheResultShowsUnderItsTabsWithTheMapBuiltOnceAndSavesOnce)
{
    scriptOutput(rwViewOutput());
    ReferenceWeightView *v = view();
    EXPECT_EQ(v->header()->saveButton(), nullptr) << "no Save before a result";
    settle(v);
    ASSERT_TRUE(v->load()->result());
    ASSERT_NE(v->header()->saveButton(), nullptr);
    EXPECT_NE(v->findChild<RwAnalysisTranslationNote *>(), nullptr) << "ESV is weighed on the BSB";
    EXPECT_EQ(v->findChildren<RwHighlightCard *>().size(), 2);
    EXPECT_EQ(v->findChildren<RwDimensionRow *>().size(), 2);
    EXPECT_NE(v->findChild<RwSummary *>(), nullptr);
    TestSupport::saveGrab(v->grab().toImage(), QStringLiteral("reference_weight_view_result"));

    // The load is already done by now, so this settle() only runs the event loop for the new tab
    // to be built.
    v->load()->setTab(RwTab::map);
    settle(v);
    ASSERT_NE(v->findChild<AnalysisOrbitView *>(), nullptr);
    const auto graph = v->graph();
    // Leaving the map tab makes the next visit a return, which is when a second graph would be
    // built if the first were not kept.
    v->load()->setTab(RwTab::evidence);
    settle(v);
    EXPECT_EQ(v->findChild<RwEvidence *>()->isEmpty(), true);
    v->load()->setTab(RwTab::map);
    settle(v);
    EXPECT_EQ(v->graph(), graph) << "built once for the result";

    // Two taps in a row must still give one save, whether the second lands while the first is
    // under way or after it has finished.
    TestSupport::tapCentre(v->header()->saveButton());
    TestSupport::tapCentre(v->header()->saveButton());
    ASSERT_TRUE(TestSupport::waitFor([v] { return v->load()->isSaved(); }));
    settle(v);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(v->header()->saveButton()->saved()) << "already in the study still reads Saved";
    v->backButton()->click();
    EXPECT_EQ(closes, 1);
}

TEST_F(ReferenceWeightViewTest, TheToastShowsOnOpeningAndOnEachChipTap)
{
    scriptOutput(rwViewOutput());
    ReferenceWeightView *v = view();
    QCoreApplication::processEvents();
    EXPECT_TRUE(v->header()->toastVisible()) << "after the first frame";
    QTest::mouseClick(v->header()->typeChip(), Qt::LeftButton);
    EXPECT_TRUE(v->header()->toastVisible());
    settle(v);

    // On the narrow shell it stands over the window, 28 px above the header's top, and
    // goes with the header.
    auto *toast = window.findChild<QWidget *>(QStringLiteral("RwTypeToast"));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->parentWidget(), &window);
    EXPECT_EQ(toast->y(), v->header()->mapTo(&window, QPoint(0, 0)).y() - 28);
    // The toast's parent is the window, so deleting the view does not remove it through Qt's
    // ownership. The check below holds only if the header takes its toast along.
    delete v;
    EXPECT_EQ(window.findChild<QWidget *>(QStringLiteral("RwTypeToast")), nullptr);
}

TEST_F(ReferenceWeightViewTest, AStreamedWeighingFeedsOneLoadingBodyAndKeepsCardsWhoseWordsAreSettled)
{
    // The shares (a streamed share shows once its note has begun) and phrases first, then
    // the summary in two more pieces, each sent apart.
    const Json full = rwViewOutput();
    Json dimensions = full["dimensions"];
    for (Json &dimension : dimensions) {
        dimension["note"] = "Both passages lift up a figure to be looked at.";
    }
    const Json ordered{{"dimensions", dimensions}, {"source_highlights", full["source_highlights"]},
        {"target_highlights", full["target_highlights"]}, {"summary", full["summary"]}};
    const QString text = toJsonString(ordered);
    // The longer phrase is needed because "lifted up" alone also occurs earlier, as the source
    // highlight. The first piece ends after "The serpent ", the second is the 12 characters
    // "lifted up fo", and the third starts at "reshadows".
    const qsizetype cut = text.indexOf(QStringLiteral("lifted up foreshadows"));
    // indexOf gives -1 when the phrase is absent, and the pieces would then be cut in the wrong
    // place.
    ASSERT_GT(cut, 0);
    Json events = Json::array();
    for (const QString &piece : {text.left(cut), text.mid(cut, 12), text.mid(cut + 12)}) {
        events.push_back(Json{{"type", "delta"}, {"text", ss(piece)}});
    }
    events.push_back(Json{{"type", "done"}, {"output", ordered}});
    script(Json{{"times", 1}, {"reply", {{"mode", "sse"}, {"interval_ms", 120}, {"events", events}}}});

    ReferenceWeightView *v = view();
    QWidget *body = nullptr;
    bool oneBody = true;
    // A QPointer turns null when its widget is deleted, so a card that was thrown away can be
    // noticed without touching freed memory.
    QList<QPointer<RwHighlightCard>> cards;
    QString summaryAtCards;
    // Stays empty until the summary has changed after the cards were taken, so "never compared"
    // can be told apart from "compared and kept".
    std::optional<bool> cardsKept;
    // The condition doubles as a probe: it returns false until the load is done, and on each call
    // it looks at whatever partial is then on show.
    TestSupport::waitFor([&] {
        frames.advanceInFrames(50ms);
        if (v->load()->isDone()) {
            return true;
        }
        QWidget *loading = v->findChild<QWidget *>(QStringLiteral("RwLoadingBody"));
        if (!loading) {
            return false;
        }
        oneBody = oneBody && (!body || body == loading);
        body = loading;
        const QList<RwHighlightCard *> now = loading->findChildren<RwHighlightCard *>();
        const std::optional<ReferenceWeight> &partial = v->load()->partial();
        // Both cards are taken once, with the summary of that moment. Later polls compare only
        // when the summary has moved on, which means a new partial has been fed in.
        if (cards.isEmpty() && now.size() == 2 && partial) {
            cards = {now[0], now[1]};
            summaryAtCards = partial->summary;
        } else if (!cards.isEmpty() && partial && partial->summary != summaryAtCards) {
            // Once false it stays false, because the earlier value is part of the new one. Both
            // pointers must be live and still among the body's cards.
            cardsKept = cardsKept.value_or(true) && cards[0] && cards[1] && now.contains(cards[0].data()) && now.contains(cards[1].data());
        }
        return false;
    });
    settle(v);
    ASSERT_TRUE(v->load()->result());
    EXPECT_TRUE(oneBody) << "each partial feeds the same loading body";
    ASSERT_EQ(cards.size(), 2) << "both passage cards showed while streaming";
    ASSERT_TRUE(cardsKept.has_value()) << "the summary streamed after the cards";
    EXPECT_TRUE(*cardsKept) << "cards whose phrases did not change are not made again";
    EXPECT_EQ(v->findChildren<RwHighlightCard *>().size(), 2) << "the result's own cards";
}

TEST_F(ReferenceWeightViewTest, AFailedWeighingOffersTryAgain)
{
    // A reply with no dimensions makes the weighing fail, although it is well-formed JSON with a
    // summary.
    scriptOutput(Json{{"summary", "x"}, {"dimensions", Json::array()}});
    ReferenceWeightView *v = view();
    settle(v);
    auto *error = v->findChild<RwError *>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message(), QStringLiteral("Couldn't analyze this reference — try again."));
    // The good reply has to be in place before the click, which starts the second weighing.
    scriptOutput(rwViewOutput());
    static_cast<QPushButton *>(error->retryButton())->click();
    // Waits for the result itself, because isDone() has already been true once for the failed run.
    TestSupport::waitFor([v] { return v->load()->result().has_value(); });
    settle(v);
    EXPECT_EQ(v->findChild<RwError *>(), nullptr);
    // One generation for the failure and one for the click, so the view did not retry by itself.
    EXPECT_EQ(generations(), 2);
}
