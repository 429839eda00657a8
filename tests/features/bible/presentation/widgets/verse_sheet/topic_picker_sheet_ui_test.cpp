// The topic picker over a store's topics: what each query lists, the create row, and the
// pick or create that runs once the sheet has closed.

#include "features/bible/presentation/widgets/verse_sheet/topic_picker_sheet.h"

#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// The entry is taken by value, so the coroutine owns its text, while the log is only pointed at
// and must outlive the task.
Task<> topicPickerRecord(QStringList *log, QString entry)
{
    log->append(entry);
    co_return;
}

class TopicPickerSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The topics are stored out of order and in mixed case, so the list the first test expects
        // also shows a sort that ignores case. Their colours cover plain hex, hex with a leading
        // alpha pair and a colour name.
        repository.stored.topics = {StudySamples::coloredTopic("grace", "#2ECC71"), StudySamples::coloredTopic("Faith", "#80E74C3C"),
            StudySamples::coloredTopic("atonement", "teal"), StudySamples::coloredTopic("Gracious Words", "#3498DB")};
        runTask(store.initialize());
    }

    SharedFuture<void> open()
    {
        auto future = TestSupport::start(openTopicPicker(
            root.page, store, [this](QString id) { return topicPickerRecord(&log, QStringLiteral("pick ") + id); },
            [this](QString name) { return topicPickerRecord(&log, QStringLiteral("create ") + name); }));
        pumpFrame();
        pumpFrame();
        return future;
    }

    // Gives null when the top route is no sheet or its panel holds no picker, so the tests use it
    // both to reach the picker and to see that it has closed.
    TopicPickerSheet *sheet() const
    {
        auto *route = qobject_cast<SheetRoute *>(root.top());
        return route ? route->panel()->findChild<TopicPickerSheet *>() : nullptr;
    }

    static QStringList labels(const TopicPickerSheet *sheet)
    {
        QStringList names;
        for (const TopicPickerRow *row : sheet->topicRows()) {
            names.append(row->label());
        }
        return names;
    }

    // Runs at most 20 rounds of 50 ms, one second of frame time, and stops early once the picker
    // is gone. It reports no failure itself; the last pump lets work queued by the closing run
    // before the log is read.
    void settleClosed()
    {
        for (int i = 0; i < 20 && sheet(); ++i) {
            pumpFrame();
            root.frames.advance(std::chrono::milliseconds(50));
        }
        TestSupport::pumpEvents();
    }

    ScopedMotionPolicy motion{false};
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // The store keeps pointers to the repository and the preferences, so both are declared before
    // it and destroyed after it.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs}};
    NavigatorWindow root{QSize(452, 800)};
    QStringList log;
};

} // namespace

TEST_F(TopicPickerSheetTest, QueriesListTheirTopicsAndOfferToCreateANewOne)
{
    open();
    TopicPickerSheet *picker = sheet();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->field()->placeholderText(), QStringLiteral("Search or create a topic\u2026"));
    EXPECT_EQ(picker->window()->focusWidget(), picker->field()) << "typing goes to the search field, not " << (picker->window()->focusWidget() ? picker->window()->focusWidget()->metaObject()->className() : "nothing");
    EXPECT_EQ(labels(picker), (QStringList{"atonement", "Faith", "grace", "Gracious Words"}));
    EXPECT_FALSE(picker->createRow());
    EXPECT_EQ(picker->topicRows()[0]->dotColor(), toQColor(AppColors::primary())) << "teal is no colour text";
    // The stored text #80E74C3C puts alpha first, whereas QColor takes it last, hence 0x80 as the
    // fourth argument.
    EXPECT_EQ(picker->topicRows()[1]->dotColor(), QColor(0xE7, 0x4C, 0x3C, 0x80));

    // Spaces and case are ignored, so this equals the topic "grace" and no create row is offered.
    // "Gracious Words" drops out because it contains "graci", not "grace".
    picker->field()->setText(QStringLiteral(" Grace "));
    pumpFrame();
    EXPECT_EQ(labels(picker), QStringList{"grace"});
    EXPECT_FALSE(picker->createRow());

    // Part of a name lists the topic, but only a full match hides the create row, so both appear
    // here. The label keeps the text as typed, in lower case.
    picker->field()->setText(QStringLiteral("gracious w"));
    pumpFrame();
    EXPECT_EQ(labels(picker), QStringList{"Gracious Words"});
    ASSERT_TRUE(picker->createRow());
    EXPECT_EQ(picker->createRow()->label(), QStringLiteral("Create \"gracious w\""));

    picker->field()->setText(QStringLiteral("gracious love"));
    pumpFrame();
    EXPECT_TRUE(labels(picker).isEmpty());
    ASSERT_TRUE(picker->createRow());
    TestSupport::grabBoth(root.navigator.window(), QStringLiteral("topic-picker-create"));

    // The sheet closes first, then the host creates the topic.
    TestSupport::tapCentre(picker->createRow());
    settleClosed();
    EXPECT_FALSE(sheet());
    EXPECT_EQ(log, QStringList{"create gracious love"});
}

TEST_F(TopicPickerSheetTest, PickingATopicHandsItsIdToTheHostAndANewSheetStartsEmpty)
{
    open();
    sheet()->field()->setText(QStringLiteral("faith"));
    pumpFrame();
    // Stops the test before the index below if the query does not leave exactly one row.
    ASSERT_EQ(sheet()->topicRows().size(), 1);
    TestSupport::tapCentre(sheet()->topicRows()[0]);
    settleClosed();
    // The log holds the topic's id, "faith", not the row's label, "Faith".
    EXPECT_EQ(log, QStringList{"pick faith"});

    open();
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->field()->text(), QString());
    // Popping the route closes the sheet without a choice, so the log must still hold just the
    // entry from the first opening.
    root.navigator.pop();
    settleClosed();
    EXPECT_EQ(log, QStringList{"pick faith"}) << "dismissed: nothing runs";
}
