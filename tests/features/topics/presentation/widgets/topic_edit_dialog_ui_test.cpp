// The topic edit dialog on a navigator: its fields start from the topic, the separate-save
// block follows each keystroke, delete asks first, a failing store leaves it usable; the
// colour dialog's answers; grabs of the dialog, the colour picker and the confirmation.

#include "features/topics/presentation/widgets/topic_edit_dialog.h"

#include "constants/bible_theme_palettes.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/presentation/widgets/topic_form_fields.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/hsv_color_picker.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// Runs the edit dialog and the colour dialog over an in-memory repository, on a navigator whose
// frames are advanced by hand. A test starts a dialog function, keeps the future it returns, works
// the widgets, then checks the future's answer and what the store now holds. The fixture seeds one
// topic with neither description nor scan and one with both, and the separate-save test turns on
// that difference. Widgets are looked up from the navigator's top route at each call, so a dialog
// that is covered or closed reads as null.
class TopicEditDialogTest : public ::testing::Test
{
protected:
    TopicEditDialogTest()
        : study(BibleStudyStoreDeps{&repository, nullptr})
        , results(&prefs)
    {
        // The session user is set before the stores are initialised, so the loading and the
        // seeding run under the same user.
        UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
        TestSupport::runTask(study.initialize());
        TestSupport::runTask(results.initialize());
        plain = TestSupport::runTask(study.addTopic(QStringLiteral("Grace"), QStringLiteral("#00D4AA"), std::nullopt));
        tagged = TestSupport::runTask(
            study.addTopic(QStringLiteral("Mercy"), QStringLiteral("#aa3355"), QStringLiteral("Compassion shown to the guilty")));
        TopicScanResult scan;
        scan.topicId = tagged.id;
        TestSupport::runTask(results.save(scan, {}));
    }
    // The session user is static state, so it is cleared here and does not reach the next test.
    ~TopicEditDialogTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Returns while the dialog is still open. The future later gives "deleted", "new:" with the
    // new topic's id, or nullopt, which stands for both a cancel and an ordinary save.
    SharedFuture<std::optional<QString>> open(const Topic &topic)
    {
        auto future = TestSupport::start(showEditTopicDialog(root.page, topic, EditTopicDialogDeps{&study, &results, {}, {}}));
        settle();
        return future;
    }

    void settle()
    {
        // Ten steps of 50 ms give the route 500 ms of manual time, with events pumped before each
        // step and once more after the last.
        for (int i = 0; i < 10; ++i) {
            pumpFrame();
            root.frames.advance(std::chrono::milliseconds(50));
        }
        TestSupport::pumpEvents();
    }

    template<typename T>
    T *onTop(const char *name) const
    {
        // Looks in the top route only and matches by object name and type. With a confirmation
        // above it, the edit dialog is therefore not found.
        Route *top = root.navigator.topRoute();
        return top && top->view() ? top->view()->findChild<T *>(QLatin1String(name)) : nullptr;
    }

    EditTopicDialog *dialog() const { return onTop<EditTopicDialog>("EditTopicDialog"); }

    void click(QAbstractButton *button)
    {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(button);
        button->click();
        settle();
    }

    std::optional<Topic> topicById(const QString &id) const
    {
        for (const Topic &topic : study.currentSnapshot().topics) {
            if (topic.id == id) {
                return topic;
            }
        }
        return std::nullopt;
    }

    void grab(const QString &name) { TestSupport::saveGrab(TestSupport::renderWidget(root.navigator.window(), 1.0), name); }

    // Declared ahead of the window, so animations are off before it is built and until it has been
    // destroyed.
    ScopedMotionPolicy motion{false};
    // Members are built in this order and destroyed in reverse. The repository and the preferences
    // must stay ahead of the stores that take their addresses.
    MemoryStudyRepository repository;
    BibleStudyStore study;
    MemoryPreferenceStore prefs;
    TopicScanResultsStore results;
    Topic plain;
    Topic tagged;
    // Last, so the window and its dialogs go before the stores they were given pointers to.
    NavigatorWindow root{QSize(900, 900)};
};

} // namespace

TEST_F(TopicEditDialogTest, TheSeparateSaveFollowsEachKeystrokeOnlyForATopicWithData)
{
    auto withoutData = open(plain);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->nameField()->text(), "Grace");
    EXPECT_EQ(dialog()->descriptionField()->toPlainText(), "");
    QTest::keyClicks(dialog()->nameField(), " and truth");
    // With no description or scan to keep apart, a changed name alone does not bring up the
    // separate save.
    EXPECT_FALSE(dialog()->separateSaveButton());
    click(dialog()->cancelButton());
    EXPECT_EQ(TestSupport::resultOf(withoutData), std::nullopt);

    auto withData = open(tagged);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->colorRow()->label(), "#AA3355");
    // Taken once the dialog has settled, so the next keystroke must account for exactly one more
    // build.
    const int builds = dialog()->builds();
    QTest::keyClick(dialog()->nameField(), Qt::Key_S);
    EXPECT_EQ(dialog()->builds(), builds + 1);
    ASSERT_TRUE(dialog()->separateSaveButton());
    EXPECT_FALSE(dialog()->nameTip());
    EXPECT_FALSE(dialog()->rewriteNote());
    // Back to "Mercy", the stored name: the block depends on the difference from the topic, not on
    // the field having been touched.
    QTest::keyClick(dialog()->nameField(), Qt::Key_Backspace);
    EXPECT_FALSE(dialog()->separateSaveButton());
    // The description rewritten under the same name: the tip and the note.
    dialog()->descriptionField()->setPlainText(QStringLiteral("The unearned kindness of God"));
    ASSERT_TRUE(dialog()->separateSaveButton());
    ASSERT_TRUE(dialog()->nameTip());
    ASSERT_TRUE(dialog()->rewriteNote());
    EXPECT_EQ(dialog()->nameField()->text(), "Mercy");
    settle();
    grab(QStringLiteral("topic-edit-dialog-block-900-light"));
    click(dialog()->separateSaveButton());
    const std::optional<QString> answer = TestSupport::resultOf(withData);
    ASSERT_TRUE(answer);
    // The answer is "new:" followed by an id, so mid(4) drops the four prefix characters and
    // leaves the id to look up.
    EXPECT_TRUE(answer->startsWith("new:"));
    EXPECT_EQ(topicById(answer->mid(4))->description, "The unearned kindness of God");
    // The rewritten text went to the new topic; the original keeps its own.
    EXPECT_EQ(topicById(tagged.id)->description, "Compassion shown to the guilty");
}

TEST_F(TopicEditDialogTest, DeleteAsksFirstAndTakesTheScanToo)
{
    auto answer = open(tagged);
    // An unsaved rename. The confirmation must still name the topic as stored, "Mercy", not as
    // typed.
    dialog()->nameField()->setText(QStringLiteral("Renamed"));
    click(dialog()->deleteButton());
    QWidget *confirm = onTop<QWidget>("TopicDeleteDialog");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->findChild<QLabel *>("AlertTitle")->text(), "Delete “Mercy”?");
    grab(QStringLiteral("topic-delete-confirm-900-light"));
    click(confirm->findChild<QPushButton *>("Cancel"));
    // Cancel closes the confirmation only, which makes the edit dialog the top route again.
    ASSERT_TRUE(dialog());
    EXPECT_TRUE(topicById(tagged.id));

    click(dialog()->deleteButton());
    click(onTop<QWidget>("TopicDeleteDialog")->findChild<QPushButton *>("Delete"));
    EXPECT_EQ(TestSupport::resultOf(answer), "deleted");
    EXPECT_FALSE(topicById(tagged.id));
    EXPECT_FALSE(results.resultFor(tagged.id));
}

TEST_F(TopicEditDialogTest, AFailingStoreShowsASnackAndLeavesTheDialogUsable)
{
    auto answer = open(plain);
    // Switched on after the fixture has seeded its topics, so the failure meets the dialog's own
    // save.
    repository.failSaves = true;
    dialog()->descriptionField()->setPlainText(QStringLiteral("Favour"));
    click(dialog()->saveButton());
    ASSERT_TRUE(dialog());
    EXPECT_EQ(SnackHost::of(root.page).currentText(), "Couldn't save the topic: disk full");
    // Busy must be cleared after the failure, or the second save below could not go through.
    EXPECT_FALSE(dialog()->state().busy());
    repository.failSaves = false;
    click(dialog()->saveButton());
    // A successful save answers nullopt just as a cancel does, so the closed dialog and the stored
    // description are what prove it.
    EXPECT_EQ(TestSupport::resultOf(answer), std::nullopt);
    EXPECT_FALSE(dialog());
    EXPECT_EQ(topicById(plain.id)->description, "Favour");
}

TEST_F(TopicEditDialogTest, TheColourDialogAnswersThePickedOrTheStartingColour)
{
    struct Case
    {
        QString current;
        bool move;
        // The hex expected after "Select", or nullopt for a case that ends with "Cancel". An
        // untouched picker still answers its starting colour, in capitals: "#00d4aa" comes back as
        // "#00D4AA".
        std::optional<QString> answer;
    };
    const QList<Case> cases{
        {"#00d4aa", false, QStringLiteral("#00D4AA")},
        {"#00d4aa", true, QStringLiteral("#000000")},
        {"#00d4aa", false, std::nullopt},
    };
    for (int index = 0; index < cases.size(); ++index) {
        const Case &c = cases.at(index);
        auto picked = TestSupport::start(pickTopicColorHex(root.page, c.current));
        settle();
        auto *picker = onTop<TopicColorPickerDialog>("TopicColorPickerDialog");
        ASSERT_TRUE(picker);
        if (c.move) {
            // A press at the left edge, 299 px down, takes the colour to black, hence "#000000" in
            // the second case.
            TestSupport::sendMouse(picker->picker(), QEvent::MouseButtonPress, QPointF(0, 299));
            TestSupport::sendMouse(picker->picker(), QEvent::MouseButtonRelease, QPointF(0, 299));
        }
        if (index == 0) {
            grab(QStringLiteral("topic-color-picker-900-light"));
        }
        click(picker->findChild<QPushButton *>(c.answer ? "Select" : "Cancel"));
        EXPECT_EQ(TestSupport::resultOf(picked), c.answer);
    }
}

TEST_F(TopicEditDialogTest, GrabsInTheDarkPaletteAndWide)
{
    // Applied before the dialog opens, so its widgets are built in the dark palette.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    root.navigator.resize(1400, 900);
    auto answer = open(tagged);
    dialog()->descriptionField()->setPlainText(QStringLiteral("The unearned kindness of God"));
    settle();
    grab(QStringLiteral("topic-edit-dialog-block-1400-dark"));
    click(dialog()->cancelButton());
    // Opened from the page after the edit dialog was cancelled, so the grab shows the picker
    // alone.
    auto picked = TestSupport::start(pickTopicColorHex(root.page, tagged.color));
    settle();
    grab(QStringLiteral("topic-color-picker-1400-dark"));
    root.navigator.pop();
    settle();
    // The palette is shared by the whole process, so light is put back for the tests that follow.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
}
