// The per-user reminder and widget stores: defaults, what a stored value that does not
// read becomes, when a setter writes and notifies, and a change of user.

#include "features/settings/application/reminder_preferences_store.h"
#include "recording_preference_store.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/session/user_session.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::runTask;

// The current user is static state that outlives a test, so the fixture signs a reader in and
// clears the session again; otherwise the next test in the process would inherit reader-a. Each
// test gets a new fixture and with it an empty preference store.
class PreferenceStoresTest : public ::testing::Test
{
protected:
    PreferenceStoresTest() { UserSession::setFromSupabaseUserId(QStringLiteral("reader-a")); }
    ~PreferenceStoresTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Matches by substring on the key of the current user, so writes made under another user's key
    // are not counted.
    QStringList writesOf(const QString &baseKey) const { return prefs.writes.filter(UserSession::key(baseKey)); }

    // The stores are given its address. As a fixture member it outlives the stores, which are
    // locals of the test bodies.
    RecordingPreferenceStore prefs;
};

TEST_F(PreferenceStoresTest, AFreshUserSeesTheDefaults)
{
    ReminderPreferencesStore reminders(&prefs);
    WidgetPreferencesStore widget(&prefs);
    // One counter for both stores; the total of two shows that loading notifies even when nothing
    // was stored.
    int notices = 0;
    QObject::connect(&reminders, &ReminderPreferencesStore::changed, [&] { ++notices; });
    QObject::connect(&widget, &WidgetPreferencesStore::changed, [&] { ++notices; });
    runTask(reminders.initialize());
    runTask(widget.initialize());
    EXPECT_EQ(notices, 2);
    EXPECT_FALSE(reminders.enabled());
    for (bool on : {reminders.votdEnabled(), reminders.catechismEnabled(), reminders.devotionalEnabled(), reminders.hymnEnabled(),
             reminders.letterEnabled(), reminders.analysisEnabled()}) {
        EXPECT_FALSE(on);
    }
    for (int minutes : {reminders.votdMinutes(), reminders.catechismMinutes(), reminders.devotionalMinutes(), reminders.hymnMinutes(),
             reminders.letterMinutes(), reminders.analysisMinutes()}) {
        // Minutes since midnight: 480 / 60 is 8:00 in the morning.
        EXPECT_EQ(minutes, 480);
    }
    EXPECT_TRUE(reminders.suppressOnLordsDay());
    // Day 7 from minute 0 to minute 1440, which is 24 * 60, so the whole of Sunday.
    EXPECT_EQ(reminders.lordsDayWindow(), (LordsDayWindow{true, 7, 0, 7, 1440, false}));

    EXPECT_FALSE(widget.enabled());
    EXPECT_EQ(widget.contentType(), WidgetContentType::votd);
    EXPECT_EQ(widget.translationId(), "kjv");
    EXPECT_EQ(widget.catechismSourceId(), "westminster-shorter-catechism");
    EXPECT_EQ(widget.confessionSourceId(), "westminster-confession");
    EXPECT_TRUE(widget.lordsDayDisplay());
    // Defaults are supplied on reading and not saved, so a fresh user still has no stored keys
    // after both loads.
    EXPECT_TRUE(prefs.writes.isEmpty());
}

// Fields are read one by one. A field that is absent or of the wrong type takes its default, so
// {"enabled": "yes"} stays enabled. In the last case the end weekday and the enabled flag are
// absent and become 7 and true, while 1080 is 18:00. A value that is not an object at all gives
// the whole default window.
TEST_F(PreferenceStoresTest, AStoredWindowReadsAsTheDefaultUnlessItIsAnObject)
{
    const LordsDayWindow sunday;
    LordsDayWindow disabled;
    disabled.enabled = false;
    const struct
    {
        const char *stored;
        LordsDayWindow expected;
    } cases[] = {
        {"{}", sunday},
        {R"({"enabled": false})", disabled},
        {"[1, 2]", sunday},
        {"x", sunday},
        {R"({"enabled": "yes"})", sunday},
        {R"({"startWeekday": 6, "startMinutes": 1080, "endMinutes": 1080, "eveningToEvening": true})",
            LordsDayWindow{true, 6, 1080, 7, 1080, true}},
    };
    // One store serves all cases, so every load has to replace the window fully. "[1, 2]" comes
    // right after the disabled window and must read as enabled again.
    ReminderPreferencesStore reminders(&prefs);
    for (const auto &c : cases) {
        prefs.setString(UserSession::key(ReminderPreferencesStore::kWindowKey), QString::fromUtf8(c.stored));
        runTask(reminders.initialize());
        EXPECT_EQ(reminders.lordsDayWindow(), c.expected) << c.stored;
    }
}

TEST_F(PreferenceStoresTest, SettersWriteAndNotifyOnlyForANewValueExceptTheWindow)
{
    ReminderPreferencesStore reminders(&prefs);
    WidgetPreferencesStore widget(&prefs);
    runTask(reminders.initialize());
    runTask(widget.initialize());
    int reminderNotices = 0;
    int widgetNotices = 0;
    // Connected after the loads, because initialize() notifies as well and would spoil the counts.
    QObject::connect(&reminders, &ReminderPreferencesStore::changed, [&] { ++reminderNotices; });
    QObject::connect(&widget, &WidgetPreferencesStore::changed, [&] { ++widgetNotices; });

    runTask(reminders.setVotdMinutes(1110));
    // The same value again: no second write and no second notice.
    runTask(reminders.setVotdMinutes(1110));
    EXPECT_EQ(writesOf("reminder_votd_minutes").size(), 1);
    EXPECT_EQ(reminderNotices, 1);
    EXPECT_EQ(prefs.getInt(UserSession::key("reminder_votd_minutes")), 1110);

    const LordsDayWindow evening = LordsDayWindow::eveningWindow();
    runTask(reminders.setLordsDayWindow(evening));
    runTask(reminders.setLordsDayWindow(evening));
    // The window is written and announced on each call, equal or not. With the one notice for the
    // minutes that makes 1 + 2 = 3.
    EXPECT_EQ(writesOf(ReminderPreferencesStore::kWindowKey).size(), 2);
    EXPECT_EQ(reminderNotices, 3);

    runTask(widget.setTranslationId(QStringLiteral("kjv")));
    // "kjv" is the default and was never stored. The setter compares with the value in memory, so
    // choosing the default leaves the key unwritten.
    EXPECT_TRUE(writesOf("widget_translation_id").isEmpty());
    EXPECT_EQ(widgetNotices, 0);
    // No setter checks that an id names anything.
    runTask(widget.setCatechismSourceId(QStringLiteral("no-such-document")));
    EXPECT_EQ(prefs.getString(UserSession::key("widget_catechism_source_id")), "no-such-document");
    EXPECT_EQ(widgetNotices, 1);
}

TEST_F(PreferenceStoresTest, AnUnknownContentTypeIsTheVerseOfTheDay)
{
    // Put into the preferences directly and before the load, since the setter takes an enum and
    // could not produce such a value.
    prefs.setString(UserSession::key("widget_content_type"), QStringLiteral("bogus"));
    WidgetPreferencesStore widget(&prefs);
    runTask(widget.initialize());
    EXPECT_EQ(widget.contentType(), WidgetContentType::votd);
}

// Keys carry the user, so the two readers do not see each other's values. After each switch
// initialize() is run again, and it has to reset fields for which the new user has nothing stored,
// not just overwrite those that are found.
TEST_F(PreferenceStoresTest, AnotherUserWithoutStoredSettingsSeesTheDefaultsAndNothingIsWritten)
{
    ReminderPreferencesStore reminders(&prefs);
    WidgetPreferencesStore widget(&prefs);
    runTask(reminders.initialize());
    runTask(widget.initialize());
    runTask(reminders.setEnabled(true));
    runTask(reminders.setHymnMinutes(60));
    runTask(reminders.setLordsDayWindow(LordsDayWindow::eveningWindow()));
    runTask(widget.setContentType(WidgetContentType::catechism));
    runTask(widget.setLordsDayDisplay(false));
    // Counts the writes of both stores for all users, so a default saved for reader-b would show
    // as well.
    const int writesBefore = int(prefs.writes.size());

    UserSession::setFromSupabaseUserId(QStringLiteral("reader-b"));
    runTask(reminders.initialize());
    runTask(widget.initialize());
    EXPECT_FALSE(reminders.enabled());
    EXPECT_EQ(reminders.hymnMinutes(), 480);
    EXPECT_EQ(reminders.lordsDayWindow(), LordsDayWindow());
    EXPECT_EQ(widget.contentType(), WidgetContentType::votd);
    EXPECT_TRUE(widget.lordsDayDisplay());
    EXPECT_EQ(prefs.writes.size(), writesBefore);

    // The first user's choices are still theirs.
    UserSession::setFromSupabaseUserId(QStringLiteral("reader-a"));
    runTask(reminders.initialize());
    EXPECT_TRUE(reminders.enabled());
    EXPECT_EQ(reminders.hymnMinutes(), 60);
}

// Pins the order within a setter: memory first, then the write, then the signal. A write that
// throws therefore leaves the new value readable and the signal unsent.
TEST_F(PreferenceStoresTest, AFailingWriteReachesTheCallerWithMemoryChangedAndNobodyNotified)
{
    ReminderPreferencesStore reminders(&prefs);
    WidgetPreferencesStore widget(&prefs);
    int notices = 0;
    QObject::connect(&reminders, &ReminderPreferencesStore::changed, [&] { ++notices; });
    QObject::connect(&widget, &WidgetPreferencesStore::changed, [&] { ++notices; });
    // Makes the write of every key fail, whichever store it comes from.
    prefs.failWrite = [](const QString &) { return true; };
    EXPECT_THROW(runTask(reminders.setLetterMinutes(900)), std::runtime_error);
    EXPECT_EQ(reminders.letterMinutes(), 900);
    EXPECT_THROW(runTask(widget.setTranslationId(QStringLiteral("web"))), std::runtime_error);
    EXPECT_EQ(widget.translationId(), "web");
    // Neither store was initialized here, so no notice from a load can be mixed in.
    EXPECT_EQ(notices, 0);
}

} // namespace
