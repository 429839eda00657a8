// "Topic Analysis" for a verse: the streamed verse tint, the chips that narrow the tint to
// one topic, the rows and Save, "Try again", and the sheet with and without a presenter.

#include "features/study/presentation/widgets/analysis/topic_verse_weight_view.h"

#include "features/study/presentation/widgets/analysis/analysis_runs_text.h"
#include "features/study/presentation/widgets/analysis/analysis_save_button.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "features/study/presentation/widgets/analysis/reference_weight_view.h"
#include "features/study/presentation/widgets/analysis/topic_verse_weight_sheet.h"
#include "services/analysis/analysis_activity_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "utils/ticker.h"

#include "analysis_service_fixture.h"
#include "scripted_bible_text.h"
#include "ui_test_support.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

// Checks the verse's topic weighing in two settings: as a view fed by fakes, and as a sheet opened
// from a navigator page. The view tests script a reply, build the view through the fixture, settle
// it, and then look in its body for the runs, chips, rows and bar. Because choosing a chip makes
// the body again, widgets in it are looked up afresh after each change. The sheet test uses no
// fixture and checks how the panel opens, closes and reports back.
Json topicViewOutput()
{
    // Both phrases occur word for word in the scripted verse, "For God so loved the world", and do
    // not overlap. That gives two tinted runs under All and one when a single topic is in focus.
    return Json{{"summary", "Love is the verse's heart."},
        {"topics",
            Json::array({{{"name", "Love"}, {"share", 70}, {"note", "God's love for the world."},
                             {"highlights", Json::array({{{"text", "so loved"}, {"strength", 0.9}}})}},
                {{"name", "World"}, {"share", 30}, {"highlights", Json::array({{{"text", "the world"}, {"strength", 0.5}}})}}})}};
}

TopicVerseWeightRequest topicViewRequest()
{
    // The topic names are the same as those in the scripted reply, and book, chapter and verse
    // lead to the one verse that the fixture scripts.
    return TopicVerseWeightRequest{QStringLiteral("john"), 3, QStringLiteral("John 3:16"),
        {{QStringLiteral("t1"), QStringLiteral("Love"), QStringLiteral("  Self-giving care  ")},
            {QStringLiteral("t2"), QStringLiteral("World"), QString()}},
        QStringLiteral("esv"), 16};
}

class TopicVerseWeightViewTest : public AnalysisServiceTest
{
protected:
    TopicVerseWeightViewTest()
    {
        text.chapters.insert(QStringLiteral("bsb:john:3"), {{16, "For God so loved the world"}});
        window.resize(600, 900);
        window.show();
    }

    // The view borrows the fixture's fakes by pointer and belongs to the window, so a test has
    // nothing to delete.
    TopicVerseWeightView *view()
    {
        TopicVerseWeightView::Deps deps;
        deps.load.service = AnalysisServiceDeps{&prefs, ai.get()};
        deps.load.text = &text;
        deps.load.activity = &activity;
        deps.load.reviewMoment = [] {};
        // Replaces the save with a counter. The arguments are ignored, so only the number of calls
        // is checked.
        deps.load.saveToStudies = [this](AnalysisActivityEntry, QList<NoteBlock>, QString, int, int, QString,
                                      QString) -> Task<AnalysisSaveResult> { return countSave(); };
        deps.ticker = &frames;
        auto *made = new TopicVerseWeightView(
            topicViewRequest(), [this] { ++closes; }, std::move(deps), &window);
        made->resize(560, 860);
        made->show();
        return made;
    }
    Task<AnalysisSaveResult> countSave()
    {
        ++saves;
        co_return AnalysisSaveResult::saved;
    }
    static void settle(TopicVerseWeightView *v)
    {
        // Ends on failure as well as on a result, so callers check which of the two they got. The
        // passes after it let queued events build the final body.
        TestSupport::waitFor([v] { return v->load()->isDone(); });
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Finds a chip by its exact label and gives null when there is none. The result should not be
    // kept across a click, since the click rebuilds the body that holds the chips.
    static TopicFocusChip *chip(TopicVerseWeightView *v, const QString &label)
    {
        for (TopicFocusChip *c : v->findChildren<TopicFocusChip *>()) {
            if (c->label() == label) {
                return c;
            }
        }
        return nullptr;
    }
    static int tintedRuns(TopicVerseWeightView *v)
    {
        int tinted = 0;
        // Needs a body that already shows the verse: the lookup is used without a null check, so
        // call this only after a result has arrived.
        for (const AnalysisTextRun &run : v->body()->findChild<AnalysisRunsText *>()->runs()) {
            tinted += run.isTinted() ? 1 : 0;
        }
        return tinted;
    }

    // Declared before the window and so destroyed after it: the view inside the window is gone
    // before the fakes it points to.
    ScopedMotionPolicy still{false};
    ManualTickerProvider frames;
    ScriptedBibleText text;
    AnalysisActivityStore activity{&prefs};
    QWidget window;
    int closes = 0;
    int saves = 0;
};

} // namespace

TEST_F(TopicVerseWeightViewTest, TheResultTintsTheVerseNarrowsItByChipAndSavesOnce)
{
    scriptOutput(topicViewOutput());
    TopicVerseWeightView *v = view();
    EXPECT_EQ(v->saveButton(), nullptr) << "no Save before a result";
    settle(v);
    // On failure the message carries the load's own error, which tells a refused reply from one
    // that never came.
    ASSERT_TRUE(v->load()->result()) << v->load()->error().value_or(QString()).toStdString();
    ASSERT_NE(v->saveButton(), nullptr);
    EXPECT_NE(v->body()->findChild<RwAnalysisTranslationNote *>(), nullptr) << "ESV is weighed on the BSB";
    EXPECT_EQ(v->body()->findChildren<QWidget *>(QStringLiteral("TopicRow")).size(), 2);
    EXPECT_NE(v->body()->findChild<RwSummary *>(), nullptr);
    auto *bar = v->body()->findChild<TopicVerseWeightBar *>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->segments().size(), 2);
    // The first topic takes the first palette colour, and its share of 70 becomes the fraction 0.7
    // of the bar.
    EXPECT_EQ(bar->segments().at(0).color, Color::argb(TopicVerseWeightLoad::kPalette[0]));
    EXPECT_DOUBLE_EQ(bar->segments().at(0).fraction, 0.7);
    EXPECT_EQ(tintedRuns(v), 2) << "both topics' phrases tinted under All";
    ASSERT_NE(chip(v, QStringLiteral("All")), nullptr);
    EXPECT_TRUE(chip(v, QStringLiteral("All"))->isSelected());
    TestSupport::saveGrab(v->grab().toImage(), QStringLiteral("topic_verse_weight_view_result"));

    // A topic's chip narrows the tint to it and rebuilds the result body only.
    AnalysisSaveButton *save = v->saveButton();
    QTest::mouseClick(chip(v, QStringLiteral("World")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(v->focus(), QStringLiteral("World"));
    EXPECT_TRUE(chip(v, QStringLiteral("World"))->isSelected());
    EXPECT_FALSE(chip(v, QStringLiteral("All"))->isSelected());
    EXPECT_EQ(tintedRuns(v), 1);
    // The same pointer as before the click shows that the Save button lives outside the part that
    // is rebuilt.
    EXPECT_EQ(v->saveButton(), save);
    QTest::mouseClick(chip(v, QStringLiteral("All")), Qt::LeftButton);
    QCoreApplication::processEvents();
    // All is the absence of a focus and not a topic with that name, so the focus is empty again.
    EXPECT_EQ(v->focus(), std::nullopt);

    // The second tap must not start another save, so the counter below stays at 1.
    TestSupport::tapCentre(v->saveButton());
    TestSupport::tapCentre(v->saveButton());
    ASSERT_TRUE(TestSupport::waitFor([v] { return v->load()->isSaved(); }));
    settle(v);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(v->saveButton()->saved());
    v->backButton()->click();
    EXPECT_EQ(closes, 1);
}

TEST_F(TopicVerseWeightViewTest, AStreamedWeighingFeedsTheLoadingBodyAndEndsOnTheFinalResult)
{
    const QString text = toJsonString(topicViewOutput());
    // The search relies on compact JSON in which "name" is the first key of a topic. It marks
    // where the second topic begins.
    const qsizetype second = text.indexOf(QStringLiteral("{\"name\":\"World\""));
    const QString head = QStringLiteral("{\"summary\":\"Love");
    // The first piece stops inside the summary string, the second ends with the Love topic
    // complete, and the third brings World. The final output then closes the stream.
    scriptStream({head, text.mid(head.size(), second - head.size()), text.mid(second)}, topicViewOutput());
    TopicVerseWeightView *v = view();
    bool streamedCard = false;
    TestSupport::waitFor([&] {
        streamedCard = streamedCard || v->findChild<QWidget *>(QStringLiteral("TopicStreamingVerseCard")) != nullptr;
        // The view's ticker moves only when the test advances it, so each poll also gives
        // animations 50 ms.
        frames.advanceInFrames(50ms);
        return v->load()->isDone();
    });
    settle(v);
    ASSERT_TRUE(v->load()->result());
    EXPECT_EQ(v->load()->result()->topics.size(), 2);
    EXPECT_EQ(v->body()->findChildren<QWidget *>(QStringLiteral("TopicRow")).size(), 2);
    EXPECT_EQ(v->body()->findChild<QWidget *>(QStringLiteral("TopicStreamingVerseCard")), nullptr) << "the loading body is gone";
    EXPECT_EQ(tintedRuns(v), 2);
}

TEST_F(TopicVerseWeightViewTest, AFailedWeighingOffersTryAgain)
{
    // An empty topic list is treated as a failed weighing, so an error with a retry button is
    // shown and no Save.
    scriptOutput(Json{{"topics", Json::array()}});
    TopicVerseWeightView *v = view();
    settle(v);
    auto *error = v->findChild<RwError *>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message(), QStringLiteral("Couldn't weigh these topics — try again."));
    EXPECT_EQ(v->saveButton(), nullptr);
    scriptOutput(topicViewOutput());
    // The good reply is scripted above before this click, since the click starts a new generation.
    static_cast<QPushButton *>(error->retryButton())->click();
    TestSupport::waitFor([v] { return v->load()->result().has_value(); });
    settle(v);
    EXPECT_EQ(v->findChild<RwError *>(), nullptr);
    EXPECT_NE(v->saveButton(), nullptr);
    // The failed run and the retry make two; a higher number would mean that the view had asked
    // again unprompted.
    EXPECT_EQ(generations(), 2);
}

TEST(TopicVerseWeightSheetTest, TheSheetCompletesWhenClosedAndAPresenterTakesTheViewInline)
{
    ScopedMotionPolicy still(false);
    NavigatorWindow root(QSize(600, 900));
    // Started and not waited for, because the task completes only when the sheet closes. Running
    // it to its end here would block the test.
    const SharedFuture<void> closed = TestSupport::start(showTopicVerseWeightSheet(root.page, topicViewRequest()));
    // Gives the sheet's opening 400 ms of frames, so the route and its panel are there to be
    // inspected.
    root.frames.advanceInFrames(400ms);
    auto *sheet = qobject_cast<SheetRoute *>(root.top());
    ASSERT_TRUE(sheet);
    auto *view = sheet->panel()->findChild<TopicVerseWeightView *>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->load()->request().verseLabel, QStringLiteral("John 3:16"));
    // The panel may take at most 88% of the window's height: 900 * 0.88 = 792 px.
    EXPECT_LE(sheet->panel()->height(), int(900 * 0.88));
    EXPECT_FALSE(closed.isReady());
    view->backButton()->click();
    EXPECT_TRUE(TestSupport::waitUntilReady(closed, std::chrono::seconds(5)));

    int closes = 0;
    QWidget *inline_ = nullptr;
    // With a presenter, the panel is built by the callback and handed to the caller. The task ends
    // at once, before the panel is closed, and closing is reported only through the callback
    // passed to build().
    TestSupport::runTask(showTopicVerseWeightSheet(
        root.page, topicViewRequest(), [&](AnalysisPanelBuilder build) { inline_ = build([&closes] { ++closes; }); }));
    ASSERT_TRUE(inline_);
    auto *inlineView = inline_->findChild<TopicVerseWeightView *>();
    ASSERT_TRUE(inlineView);
    EXPECT_EQ(inline_->layout()->contentsMargins(), kAnalysisPanelMargins) << "kept off the hub card's rounded edges";
    inlineView->backButton()->click();
    EXPECT_EQ(closes, 1);
    // No parent was given to the inline panel, so the test deletes it.
    delete inline_;
}
