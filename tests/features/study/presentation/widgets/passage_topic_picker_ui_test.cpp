// The workspace's topic picker on a navigator: the search (trimmed, any case, code-unit
// order, the clear button, no match), the passage picker storing each tap at once and
// ignoring taps on a row still being stored, the selection picker filling the caller's
// set alone, the desktop panel and the narrow sheet, and a toggle that ends after close.

#include "features/study/presentation/widgets/passage_topic_picker.h"

#include "features/study/application/passage_picker_topics.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "study_samples.h"
#include "test_support.h"
#include "topic_picker_taps.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// Gives each test a store already loaded with five topics and two passages, and an 800 by 900
// window. That width gives the narrow sheet, so a test of the desktop panel has to widen the
// window before opening the picker.
class PassageTopicPickerTest : public ::testing::Test
{
protected:
    PassageTopicPickerTest()
    {
        // The names are stored out of order on purpose, so a sorted list in the picker cannot come
        // from the order of storage.
        for (const char *name : {"Saving faith", "Faithfulness", "apple", "Zeal", "Hope"}) {
            Topic topic = StudySamples::coloredTopic(QString::fromUtf8(name), QStringLiteral("#2E86C1"));
            // The tests address rows by these ids, for example "saving-faith" for "Saving faith".
            topic.id = QString::fromUtf8(name).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
            repository.stored.topics.append(topic);
        }
        repository.stored.topics[1].description = QStringLiteral("Keeping one's word before God and neighbour");
        repository.stored.passages = {StudySamples::passageAt(QStringLiteral("john_3_16"), QStringLiteral("john"), 3, 16),
            StudySamples::passageAt(QStringLiteral("romans_5_8"), QStringLiteral("romans"), 5, 8)};
        // Hope starts on both passages and Zeal on one. The row counts checked later begin from
        // these numbers.
        repository.stored.passageTopics.insert(QStringLiteral("john_3_16"), {QStringLiteral("hope")});
        repository.stored.passageTopics.insert(QStringLiteral("romans_5_8"), {QStringLiteral("hope"), QStringLiteral("zeal")});
        // Runs last, because the store loads what the repository holds at this moment.
        runTask(store.initialize());
    }

    // Moves the navigator's frame clock on by 400 ms so that an opening or closing transition can
    // end, then pumps a few frames for the work that follows it. Call it after opening or closing
    // a picker and before looking at the result.
    void settle()
    {
        root.frames.advanceInFrames(400ms);
        for (int i = 0; i < 3; ++i) {
            pumpFrame();
        }
    }

    // Looked up on every call rather than kept, so it turns null once the picker has closed
    // instead of pointing at a destroyed widget.
    PassageTopicPicker *picker() const { return topicPickerOnTop(root.navigator); }

    QStringList shownNames() const
    {
        QStringList names;
        for (const Topic &topic : picker()->shownTopics()) {
            names << topic.name;
        }
        return names;
    }

    // Keys are added to whatever the field already holds, so a test that wants a fresh query must
    // clear the field first.
    void type(const QString &text) { QTest::keyClicks(picker()->field(), text); }

    ScopedMotionPolicy motion{true};
    MemoryPreferenceStore prefs;
    // The store takes the addresses of the preferences and the repository, so both are declared
    // before it. The window comes last and is therefore destroyed first, taking its widgets away
    // while the store still exists.
    MemoryStudyRepository repository;
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr}};
    NavigatorWindow root{QSize(800, 900)};
};

} // namespace

TEST_F(PassageTopicPickerTest, TheSearchMatchesTheTrimmedQueryInAnyCaseAndTheClearButtonBringsAllBack)
{
    auto ids = std::make_shared<TopicIdSet>();
    // Starts the picker without waiting for it. The future becomes ready only when the picker
    // closes, so it doubles as the test's sign that the picker is still open.
    const SharedFuture<void> closed = TestSupport::start(openTopicSelectionPicker(root.page, ids, store));
    settle();
    ASSERT_NE(picker(), nullptr);
    // Code-unit order puts every capital before every small letter, so "apple" comes after "Zeal".
    EXPECT_EQ(shownNames(), QStringList({"Faithfulness", "Hope", "Saving faith", "Zeal", "apple"}));
    EXPECT_EQ(picker()->field()->placeholderText(), "Search topics...");
    SearchClearButton *clear = picker()->findChild<SearchClearButton *>();
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isShown());

    // Trimmed and compared without case, this is "faith". It matches at the start of
    // "Faithfulness" and inside "Saving faith", so a match may begin anywhere in the name.
    type(QStringLiteral("  FAITH "));
    EXPECT_EQ(shownNames(), QStringList({"Faithfulness", "Saving faith"}));
    EXPECT_FALSE(picker()->noMatch()->isVisibleTo(picker()));
    picker()->field()->clear();
    type(QStringLiteral("zzz"));
    EXPECT_TRUE(shownNames().isEmpty());
    // Visibility is asked relative to the picker, so the answer depends on what the picker itself
    // hides and not on the window's state.
    EXPECT_TRUE(picker()->noMatch()->isVisibleTo(picker()));
    EXPECT_FALSE(picker()->list()->isVisibleTo(picker()));
    EXPECT_EQ(picker()->noMatch()->text(), "No topics match your search.");

    ASSERT_TRUE(clear->isShown());
    clear->button()->click();
    EXPECT_TRUE(picker()->field()->text().isEmpty());
    EXPECT_EQ(shownNames().size(), 5);
    EXPECT_TRUE(picker()->list()->isVisibleTo(picker()));
    // Clearing the search must not end the picker; only closing it below makes the future ready.
    EXPECT_FALSE(closed.isReady());
    closePopup(picker());
    settle();
    EXPECT_TRUE(closed.isReady());
}

TEST_F(PassageTopicPickerTest, ThePassagePickerStoresEachTapOnceAndCountsAfterTheStoreUpdated)
{
    // Has to happen before the picker opens, so that it opens in the wide layout.
    root.navigator.resize(1400, 900);
    const SharedFuture<void> closed = TestSupport::start(openPassageTopicPicker(root.page, QStringLiteral("john_3_16"), store));
    settle();
    ASSERT_NE(picker(), nullptr);
    EXPECT_TRUE(picker()->isDesktop());
    auto *route = qobject_cast<PopupRoute *>(root.top());
    ASSERT_NE(route, nullptr);
    // The desktop panel is a plain popup route; this rules out the sheet, which is a popup route
    // as well.
    EXPECT_EQ(qobject_cast<SheetRoute *>(route), nullptr);
    // 0x66 is 102 of 255, a black barrier at 40 % opacity.
    EXPECT_EQ(route->options().barrierColor, QColor(0, 0, 0, 0x66));
    EXPECT_EQ(route->options().barrierLabel, "Add topics");
    EXPECT_TRUE(route->options().barrierDismissible);
    // The panel sits against the right edge at its full height: 1400 - 420 = 980, so it covers 980
    // to 1400.
    EXPECT_EQ(route->content()->geometry(), QRect(1400 - 420, 0, 420, 900));
    // Asks for the window's focus widget rather than for active focus, so the check holds even
    // when the test window is not the active one.
    EXPECT_EQ(picker()->window()->focusWidget(), picker()->field());

    PassageTopicPickerRow *hope = picker()->revealRow(QStringLiteral("hope"));
    ASSERT_NE(hope, nullptr);
    EXPECT_TRUE(hope->selected());
    EXPECT_EQ(hope->count(), 2);

    // The save held: the row's toggle is pending and a second tap is ignored.
    Promise<void> gate;
    repository.gate = gate.future();
    // Taken before the first tap, so the check after the gate opens counts only the saves these
    // taps caused.
    const int saves = repository.saves;
    ASSERT_TRUE(tapPickerTopic(picker(), QStringLiteral("hope")));
    EXPECT_TRUE(picker()->togglePending(QStringLiteral("hope")));
    // The tap does land on the row, as the true result shows, but it must have no effect. If it
    // were handled, it would assign hope again and cause a second save.
    ASSERT_TRUE(tapPickerTopic(picker(), QStringLiteral("hope")));
    // The store has already dropped the topic although the save is still held, so the store's
    // state runs ahead of what the row shows.
    EXPECT_TRUE(store.getTopicsForPassage(QStringLiteral("john_3_16")).isEmpty());
    // Still shown as it was until the toggle has finished.
    EXPECT_TRUE(picker()->revealRow(QStringLiteral("hope"))->selected());
    gate.setValue();
    repository.gate.reset();
    // Opening the gate does not finish the toggle on the spot; the row may be judged only once it
    // is no longer pending.
    ASSERT_TRUE(TestSupport::waitFor([this] { return !picker()->togglePending(QStringLiteral("hope")); }));
    pumpFrame();
    EXPECT_EQ(repository.saves, saves + 1);
    EXPECT_TRUE(store.getTopicsForPassage(QStringLiteral("john_3_16")).isEmpty());
    hope = picker()->revealRow(QStringLiteral("hope"));
    EXPECT_FALSE(hope->selected());
    // Only the Romans passage still has hope: 2 - 1 = 1.
    EXPECT_EQ(hope->count(), 1);

    // An unselected topic is assigned.
    ASSERT_TRUE(tapPickerTopic(picker(), QStringLiteral("zeal")));
    ASSERT_TRUE(TestSupport::waitFor([this] { return !picker()->togglePending(QStringLiteral("zeal")); }));
    // Hope was this passage's only topic and is gone, so zeal alone makes 1.
    EXPECT_EQ(store.getTopicsForPassage(QStringLiteral("john_3_16")).size(), 1);
    PassageTopicPickerRow *zeal = picker()->revealRow(QStringLiteral("zeal"));
    EXPECT_TRUE(zeal->selected());
    // Zeal was on the Romans passage already, and this one brings it to 2.
    EXPECT_EQ(zeal->count(), 2);

    // The close button ends it.
    DiagramIconButton *close = picker()->findChild<DiagramIconButton *>();
    ASSERT_NE(close, nullptr);
    TestSupport::tapCentre(close);
    settle();
    EXPECT_TRUE(closed.isReady());
}

TEST_F(PassageTopicPickerTest, TheSelectionPickerFillsTheCallersSetAndLeavesTheStoreAlone)
{
    // The set is shared with the picker, which edits it in place, so the test reads the choice
    // from its own pointer.
    auto ids = std::make_shared<TopicIdSet>();
    ids->insert(QStringLiteral("apple"));
    const SharedFuture<void> closed = TestSupport::start(openTopicSelectionPicker(root.page, ids, store));
    settle();
    ASSERT_NE(picker(), nullptr);
    // Narrow: a sheet 85 % of the window high, the field left without the focus.
    auto *sheet = qobject_cast<SheetRoute *>(root.top());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->heightShare(), 0.85);
    EXPECT_FALSE(picker()->isDesktop());
    EXPECT_NE(picker()->window()->focusWidget(), picker()->field());
    // The sheet has no close button, unlike the desktop panel, so this test leaves with Escape.
    EXPECT_EQ(picker()->findChild<DiagramIconButton *>(), nullptr);

    const int saves = repository.saves;
    const BibleStudySnapshot before = store.currentSnapshot();
    // Starting from apple, the taps add hope, add zeal, remove apple, add saving-faith and remove
    // zeal again, which leaves hope and saving-faith. Apple shows that a topic chosen beforehand
    // can be taken out, and zeal that a second tap undoes the first.
    for (const char *id : {"hope", "zeal", "apple", "saving-faith", "zeal"}) {
        ASSERT_TRUE(tapPickerTopic(picker(), QString::fromUtf8(id))) << id;
        pumpFrame();
    }
    EXPECT_EQ(ids->ids(), QStringList({"hope", "saving-faith"}));
    QStringList checked;
    for (const Topic &topic : picker()->shownTopics()) {
        // Compares the rows' own marks with the set, so a picker that changed the set without
        // redrawing its rows would fail.
        if (picker()->revealRow(topic.id)->selected()) {
            checked << topic.id;
        }
    }
    EXPECT_EQ(checked, QStringList({"hope", "saving-faith"}));
    EXPECT_EQ(repository.saves, saves);
    // The picker is given the store to list its topics, yet neither the assignments nor the number
    // of saves may change.
    EXPECT_EQ(store.currentSnapshot().passageTopics, before.passageTopics);
    TestSupport::pressEscape(root.navigator.window());
    settle();
    EXPECT_TRUE(closed.isReady());
}

TEST_F(PassageTopicPickerTest, AToggleThatEndsAfterThePickerClosedChangesOnlyTheStore)
{
    const SharedFuture<void> closed = TestSupport::start(openPassageTopicPicker(root.page, QStringLiteral("romans_5_8"), store));
    settle();
    Promise<void> gate;
    // Holds the save open so that the picker can be closed while the toggle is still running.
    repository.gate = gate.future();
    ASSERT_TRUE(tapPickerTopic(picker(), QStringLiteral("apple")));
    closePopup(picker());
    settle();
    // Closing does not wait for the save: the future is ready while the gate is still shut.
    EXPECT_TRUE(closed.isReady());
    EXPECT_EQ(picker(), nullptr);
    // The toggle resumes here with its picker already gone, so whatever runs after the save must
    // not rely on the widget.
    gate.setValue();
    repository.gate.reset();
    // No picker is left to ask whether the toggle is pending, so a few frames are pumped to let it
    // finish.
    for (int i = 0; i < 5; ++i) {
        pumpFrame();
    }
    // Hope and zeal were there from the start, and apple makes 3: closing the picker does not
    // cancel a toggle that has begun.
    EXPECT_EQ(store.getTopicsForPassage(QStringLiteral("romans_5_8")).size(), 3);
}
