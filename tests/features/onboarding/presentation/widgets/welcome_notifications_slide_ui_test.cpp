/*
 * Drives the reminder slide against an in-memory preference store, with a permission request and a
 * time picker that answer through promises held by the fixture. A tap on a card changes the
 * choice, writes the reminder to the store and may ask for permission, whose answer becomes the
 * master switch. A tap on a time pill opens the picker. A test settles a promise before the tap
 * for an immediate answer, or afterwards to act while the request is open, and pumps events so the
 * waiting coroutines resume. A settled promise has to be replaced before it can give another
 * answer.
 */
#include "features/onboarding/presentation/widgets/devotional_setup_views.h"
#include "features/onboarding/presentation/widgets/welcome_notifications_slide.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "utils/async.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class NotificationsSlideTest;
Task<bool> askPermission(NotificationsSlideTest *test);
Task<std::optional<QTime>> pickTime(NotificationsSlideTest *test, QString helpText);

// The slide over a reminder store in memory, a permission request and a time picker that
// answer when the test says, in an en_US locale.
class NotificationsSlideTest : public ::testing::Test
{
protected:
    // Permission is refused by default. The promise is already settled, so a request does not stay
    // open unless a test puts in a fresh one.
    NotificationsSlideTest() { permission.setValue(false); }

    std::unique_ptr<WelcomeNotificationsSlide> makeSlide()
    {
        WelcomeNotificationsSlideDeps deps;
        deps.store = &store;
        deps.requestPermission = [this] { return askPermission(this); };
        deps.pickTime = [this](QWidget *, QTime, QString helpText) { return pickTime(this, std::move(helpText)); };
        deps.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        deps.ticker = &frames;
        auto slide = std::make_unique<WelcomeNotificationsSlide>(deps);
        slide->resize(900, 1100);
        slide->show();
        TestSupport::pumpEvents();
        return slide;
    }

    void tapPill(WelcomeNotificationsSlide &slide, const char *id)
    {
        // A row exists only while its reminder is chosen. The assertion leaves just this helper,
        // which is enough to keep the null row from being used.
        NotificationSetupTimeRow *row = slide.timeRow(QString::fromUtf8(id));
        ASSERT_NE(row, nullptr) << id;
        TestSupport::tapAt(row, row->pillRect().center());
    }

    void tapChoice(WelcomeNotificationsSlide &slide, const char *id)
    {
        TestSupport::tapCentre(slide.card(QString::fromUtf8(id)));
        // Lets the coroutines started by the tap run until they finish or wait on an open promise.
        TestSupport::pumpEvents();
    }

    friend Task<bool> askPermission(NotificationsSlideTest *test);
    friend Task<std::optional<QTime>> pickTime(NotificationsSlideTest *test, QString helpText);

    MemoryPreferenceStore prefs;
    ReminderPreferencesStore store{&prefs};
    ManualTickerProvider frames;
    Promise<bool> permission;
    int asked = 0;
    Promise<std::optional<QTime>> picked;
    QStringList pickerTexts;
};

Task<bool> askPermission(NotificationsSlideTest *test)
{
    // Counted before the wait, so a request still open is already in `asked`.
    ++test->asked;
    const bool granted = co_await test->permission.future();
    co_return granted;
}

Task<std::optional<QTime>> pickTime(NotificationsSlideTest *test, QString helpText)
{
    test->pickerTexts << helpText;
    // The future is taken when the picker opens. Replacing `picked` beforehand decides what this
    // picker will answer.
    const std::optional<QTime> time = co_await test->picked.future();
    co_return time;
}

} // namespace

TEST_F(NotificationsSlideTest, ChoosingAReminderStoresItWithItsTimeAndTheAnswerAsTheMasterSwitch)
{
    ScopedMotionPolicy motion(false);
    // The switch starts on, so the refusal has something visible to turn off.
    TestSupport::runTask(store.setEnabled(true));
    auto slide = makeSlide();
    tapChoice(*slide, "votd");
    EXPECT_TRUE(slide->selected().contains(QStringLiteral("votd")));
    EXPECT_TRUE(store.votdEnabled());
    // Minutes count from midnight: 480 / 60 is 8:00 AM, the text the row shows below.
    EXPECT_EQ(store.votdMinutes(), 480);
    EXPECT_EQ(asked, 1);
    // This platform answers no.
    EXPECT_FALSE(store.enabled());
    NotificationSetupTimeRow *row = slide->timeRow(QStringLiteral("votd"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->timeText(), QStringLiteral("8:00 AM"));
    EXPECT_EQ(slide->timeRow(QStringLiteral("hymn")), nullptr);

    tapChoice(*slide, "votd");
    EXPECT_FALSE(store.votdEnabled());
    EXPECT_FALSE(store.enabled());
    EXPECT_EQ(slide->timeRow(QStringLiteral("votd")), nullptr);
    // Taking a choice back does not ask for permission.
    EXPECT_EQ(asked, 1);
}

TEST_F(NotificationsSlideTest, OnlyTheLastChoiceGoingOffTurnsTheMasterSwitchOff)
{
    ScopedMotionPolicy motion(false);
    // The constructor has settled the first promise with false, so a grant needs a new one.
    permission = Promise<bool>();
    permission.setValue(true);
    auto slide = makeSlide();
    tapChoice(*slide, "votd");
    tapChoice(*slide, "hymn");
    EXPECT_TRUE(store.enabled());
    // The first request was over before the second tap, so the second choice asks again.
    EXPECT_EQ(asked, 2);
    tapChoice(*slide, "hymn");
    EXPECT_FALSE(store.hymnEnabled());
    // "votd" is still chosen, which keeps the master switch on.
    EXPECT_TRUE(store.enabled());
    tapChoice(*slide, "votd");
    EXPECT_FALSE(store.enabled());
}

TEST_F(NotificationsSlideTest, AChoiceMadeWhileThePermissionIsAskedNeitherAsksAgainNorSetsTheSwitch)
{
    ScopedMotionPolicy motion(false);
    permission = Promise<bool>();
    // Left unsettled, this holds the request open across the next choice.
    auto slide = makeSlide();
    tapChoice(*slide, "votd");
    EXPECT_TRUE(slide->askingPermission());
    tapChoice(*slide, "letter");
    EXPECT_TRUE(store.letterEnabled());
    EXPECT_EQ(asked, 1);
    // Attached after both choices are stored, so the single change it counts is the master switch
    // set by the answer.
    QSignalSpy changes(&store, &ReminderPreferencesStore::changed);
    permission.setValue(true);
    TestSupport::pumpEvents();
    EXPECT_FALSE(slide->askingPermission());
    EXPECT_TRUE(store.enabled());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(NotificationsSlideTest, StoredRemindersStartUnchosenWithTheirTimesAndViewingWritesNothing)
{
    ScopedMotionPolicy motion(false);
    // Written before the spy is attached, so a change counted below could come only from building
    // and showing the slide.
    TestSupport::runTask(store.setVotdEnabled(true));
    TestSupport::runTask(store.setVotdMinutes(435));
    TestSupport::runTask(store.setHymnEnabled(true));
    QSignalSpy changes(&store, &ReminderPreferencesStore::changed);
    auto slide = makeSlide();
    EXPECT_TRUE(slide->selected().isEmpty());
    for (const ReminderChoice &choice : reminderChoices()) {
        EXPECT_FALSE(slide->card(choice.id)->isSelected()) << choice.id.toStdString();
    }
    EXPECT_EQ(changes.count(), 0);

    // Choosing it again keeps the stored time.
    tapChoice(*slide, "votd");
    // 435 is 7 * 60 + 15, hence 7:15 AM instead of the 480 a reminder has when nothing is stored.
    EXPECT_EQ(slide->timeRow(QStringLiteral("votd"))->timeText(), QStringLiteral("7:15 AM"));
    EXPECT_EQ(store.votdMinutes(), 435);
}

TEST_F(NotificationsSlideTest, APickedTimeIsStoredOnlyWhileItsReminderIsChosen)
{
    ScopedMotionPolicy motion(false);
    auto slide = makeSlide();
    tapChoice(*slide, "devotional");
    tapPill(*slide, "devotional");
    EXPECT_EQ(pickerTexts, QStringList{"When should daily devotional arrive?"});
    picked.setValue(QTime(18, 30));
    TestSupport::pumpEvents();
    // 18 * 60 + 30 = 1110.
    EXPECT_EQ(store.devotionalMinutes(), 1110);
    EXPECT_EQ(slide->timeRow(QStringLiteral("devotional"))->timeText(), QStringLiteral("6:30 PM"));

    // Unchosen while the picker is open: the time goes nowhere.
    tapChoice(*slide, "hymn");
    // The old promise already holds 18:30 and would answer this picker at once.
    picked = Promise<std::optional<QTime>>();
    tapPill(*slide, "hymn");
    tapChoice(*slide, "hymn");
    picked.setValue(QTime(6, 5));
    TestSupport::pumpEvents();
    // Storing 6:05 would have given 365. The reminder was off when the answer came, so the 480
    // remains.
    EXPECT_EQ(store.hymnMinutes(), 480);
    // A dismissed picker changes nothing.
    picked = Promise<std::optional<QTime>>();
    // Settled before the tap, so the picker closes without a time as soon as it opens.
    picked.setValue(std::nullopt);
    tapPill(*slide, "devotional");
    TestSupport::pumpEvents();
    EXPECT_EQ(store.devotionalMinutes(), 1110);
}

TEST(NotificationSetupHeader, TheSubtitleFallsBackToTheLegibleColourBelowFourAndAHalf)
{
    // The palette is shared state, so it is reset before `textSecondary()` is measured.
    AppColors::resetToInitial();
    const Color dark = Color::rgb(0x0D1B2A);
    EXPECT_GE(contrastRatio(AppColors::textSecondary(), dark), 4.5);
    EXPECT_EQ(NotificationSetupHeader::subtitleColorOn(dark), AppColors::textSecondary());
    const Color pale = Color::rgb(0x9AB0C4);
    // Confirms that this background really falls under 4.5. Otherwise the next check would not
    // exercise the fallback.
    EXPECT_LT(contrastRatio(AppColors::textSecondary(), pale), 4.5);
    EXPECT_EQ(NotificationSetupHeader::subtitleColorOn(pale), legibleOn(pale));
}
