// The new-topic page: a blank name asks for one, the check mark and "Save Topic" save once
// with the chosen colour, the scan card hands over what is typed and gives way to the
// scanned topic's page; grabs at two widths in both palettes.

#include "features/topics/presentation/screens/add_topic_screen.h"

#include "constants/bible_theme_palettes.h"
#include "features/topics/presentation/widgets/topic_ai_scan_card.h"
#include "features/topics/presentation/widgets/topic_form_fields.h"
#include "memory_study_repository.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// Drives the new-topic page inside a navigator window, with an in-memory repository behind the
// study store and recording callbacks for closing, scanning and picking a colour. A test sets
// scanResult or pickedColor, fills the fields, taps a control and calls settle(); it then reads
// the outcome from the store's snapshot, the router's location, closes or scans. The callbacks
// read those members when called, so one test can change the answer between taps. The page belongs
// to the window's widget tree, and root is declared after the store and the router so that it is
// destroyed before them.
class AddTopicScreenTest : public ::testing::Test
{
protected:
    AddTopicScreenTest()
        : study(BibleStudyStoreDeps{&repository, nullptr})
    {
        UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
        TestSupport::runTask(study.initialize());
        // Puts the page's own location on the stack, so that closing or replacing it leads back to
        // "/".
        router.push(QStringLiteral("/add-topic"));
        AddTopicScreenDeps deps;
        deps.study = &study;
        deps.router = &router;
        deps.close = [this] {
            ++closes;
            router.pop();
        };
        // The definition arrives before the name, while scans keeps the name first.
        deps.runScan = [this](QWidget *, QString definition, QString name) -> Task<std::optional<QString>> {
            scans.append({name, definition});
            return scanAnswer(scanResult);
        };
        deps.pickColor = [this](QWidget *, QString) { return scanAnswer(pickedColor); };
        screen = new AddTopicScreen(deps);
        root.page->setLayout(new QVBoxLayout);
        root.page->layout()->setContentsMargins(0, 0, 0, 0);
        root.page->layout()->addWidget(screen);
        settle();
    }
    ~AddTopicScreenTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Takes the answer by value, so the coroutine's frame keeps its own copy; the lambdas above
    // just return the task and are no coroutines themselves.
    static Task<std::optional<QString>> scanAnswer(std::optional<QString> answer) { co_return answer; }

    // Runs eight frames with the clock moved on 50 ms after each, 400 ms in all, then handles the
    // pending events. Call it after an action and before reading its result.
    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            pumpFrame();
            root.frames.advance(std::chrono::milliseconds(50));
        }
        TestSupport::pumpEvents();
    }

    // Gives back a list, not the first hit, so that a second save under the same name shows up as
    // size 2.
    QList<Topic> topicsNamed(const QString &name) const
    {
        QList<Topic> named;
        for (const Topic &topic : study.currentSnapshot().topics) {
            if (topic.name == name) {
                named.append(topic);
            }
        }
        return named;
    }

    // Null when there is no top route, when it has no view or when the view holds no
    // AddTopicError, so assert it before use.
    QWidget *errorDialog() const
    {
        Route *top = root.navigator.topRoute();
        return top && top->view() ? top->view()->findChild<QWidget *>(QStringLiteral("AddTopicError")) : nullptr;
    }

    ScopedMotionPolicy motion{false};
    MemoryStudyRepository repository;
    BibleStudyStore study;
    StackRouter router;
    int closes = 0;
    QList<QPair<QString, QString>> scans;
    std::optional<QString> scanResult;
    std::optional<QString> pickedColor;
    NavigatorWindow root{QSize(900, 900)};
    AddTopicScreen *screen = nullptr;
};

} // namespace

TEST_F(AddTopicScreenTest, ABlankNameAsksForOneAndKeepsTheForm)
{
    EXPECT_EQ(screen->colorRow()->label(), "#00D4AA");
    screen->nameField()->setText(QStringLiteral("   "));
    screen->descriptionField()->setPlainText(QStringLiteral("Kept"));
    TestSupport::tapCentre(screen->checkButton());
    settle();
    ASSERT_TRUE(errorDialog());
    EXPECT_EQ(errorDialog()->findChild<QLabel *>("AlertTitle")->text(), "Error");
    EXPECT_EQ(errorDialog()->findChild<QLabel *>("AlertMessage")->text(), "Please enter a topic name");
    errorDialog()->findChild<QPushButton *>("Close")->click();
    settle();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(screen->descriptionField()->toPlainText(), "Kept");
}

TEST_F(AddTopicScreenTest, BothSaveButtonsSaveOnceWithTheChosenColour)
{
    screen->nameField()->setText(QStringLiteral("Adoption"));
    screen->descriptionField()->setPlainText(QStringLiteral("  "));
    // A double click while the first save is under way.
    static_cast<QPushButton *>(screen->saveButton())->click();
    static_cast<QPushButton *>(screen->saveButton())->click();
    settle();
    ASSERT_EQ(topicsNamed(QStringLiteral("Adoption")).size(), 1);
    EXPECT_EQ(topicsNamed(QStringLiteral("Adoption")).first().color, "#00D4AA");
    // A description of spaces alone is stored as none, not as an empty string.
    EXPECT_EQ(topicsNamed(QStringLiteral("Adoption")).first().description, std::nullopt);
    EXPECT_EQ(closes, 1);
}

TEST_F(AddTopicScreenTest, TheCheckMarkStoresAPickedColourInCapitals)
{
    pickedColor = QStringLiteral("#ab12cd");
    TestSupport::tapCentre(screen->colorRow());
    settle();
    // The picker answers in lower case; the row shows capitals before any save.
    EXPECT_EQ(screen->colorRow()->label(), "#AB12CD");
    screen->nameField()->setText(QStringLiteral("Sonship"));
    TestSupport::tapCentre(screen->checkButton());
    settle();
    ASSERT_EQ(topicsNamed(QStringLiteral("Sonship")).size(), 1);
    EXPECT_EQ(topicsNamed(QStringLiteral("Sonship")).first().color, "#AB12CD");
}

TEST_F(AddTopicScreenTest, TheScanCardHandsOverWhatIsTypedAndGivesWayToTheScannedTopic)
{
    EXPECT_EQ(screen->scanCard()->titleText(), "Scan with AI");
    TestSupport::tapCentre(screen->scanCard());
    settle();
    // Empty fields do not block a scan, and a scan that answers nothing leaves the page where it
    // was.
    ASSERT_EQ(scans.size(), 1);
    EXPECT_EQ(scans.first(), qMakePair(QString(), QString()));
    EXPECT_EQ(router.location(), "/add-topic");

    screen->nameField()->setText(QStringLiteral(" Grace "));
    screen->descriptionField()->setPlainText(QStringLiteral(" Favour "));
    TestSupport::tapCentre(screen->scanCard());
    settle();
    // The scan gets trimmed texts, while the field keeps the spaces that were typed.
    EXPECT_EQ(scans.last(), qMakePair(QStringLiteral("Grace"), QStringLiteral("Favour")));
    EXPECT_EQ(router.location(), "/add-topic");
    EXPECT_EQ(screen->nameField()->text(), " Grace ");

    scanResult = QStringLiteral("topic 9");
    TestSupport::tapCentre(screen->scanCard());
    settle();
    // The space in the id is percent-encoded in the path. A single pop then reaches "/", which
    // shows that the topic's page took this one's place instead of landing on top of it.
    EXPECT_EQ(router.location(), "/topics/topic%209");
    router.pop();
    EXPECT_EQ(router.location(), "/");
}

TEST_F(AddTopicScreenTest, GrabsAtTwoWidthsInBothPalettes)
{
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const QSize size : {QSize(900, 900), QSize(1400, 900)}) {
            // Nothing is tapped here, so the store is the only dependency filled in. The page has
            // no parent, so the loop deletes it.
            AddTopicScreenDeps deps;
            deps.study = &study;
            auto *page = new AddTopicScreen(deps);
            page->nameField()->setText(QStringLiteral("Covenant"));
            page->resize(size);
            page->show();
            settle();
            TestSupport::saveGrab(
                TestSupport::renderWidget(page, 1.0), QStringLiteral("add-topic-screen-%1-%2").arg(size.width()).arg(palette));
            delete page;
        }
    }
    // The palette is global, so light is put back for the tests that follow.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
}
