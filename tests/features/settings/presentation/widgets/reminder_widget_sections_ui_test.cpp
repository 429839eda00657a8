// The widget and reminder settings: each choice stored before the widget is asked to
// rebuild once, dismissed sheets and pickers that change nothing, the refused permission
// and the Lord's-day window.

#include "features/settings/presentation/widgets/reminder_widget_sections.h"

#include "features/settings/application/reminder_preferences_store.h"
#include "features/settings/presentation/screens/settings_notifications_screen.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "services/preferences/preference_store.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/session/user_session.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/option_sheet.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/time_picker_dialog.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using TestSupport::pumpFrame;

// What the widget would have been given, as "catechism source|content|lord's day|translation|window".
struct ReminderWidgetCalls
{
    // One entry per push in call order, so the size counts the pushes and the last entry shows
    // what the latest one saw.
    QStringList pushes;
    int permissionAsks = 0;
};

// Runs the settings sections on preference stores kept in memory, with the widget push and the
// permission request replaced by recording fakes. Tests tap a row, pump a frame so the sheet or
// picker opens, answer it, then read the stores and the counters.
class ReminderWidgetSectionsTest : public ::testing::Test
{
protected:
    ReminderWidgetSectionsTest()
    {
        TestSupport::runTask(widget.initialize());
        TestSupport::runTask(reminders.initialize());
        // The callbacks share ownership of the counters and do not capture the fixture, so their
        // copy stays valid wherever the services are copied.
        std::shared_ptr<ReminderWidgetCalls> counts = calls;
        services.repushWidget = [counts](const WidgetPreferencesStore &w, const ReminderPreferencesStore &r) -> Task<> {
            // The line is built from the stores at the moment of the call. A choice that appears
            // here was therefore stored before the push was asked for.
            counts->pushes << QStringList{w.catechismSourceId(), widgetContentTypeName(w.contentType()), w.lordsDayDisplay() ? "on" : "off",
                w.translationId(), r.lordsDayWindow().encode()}
                                  .join('|');
            // The outer lambda is no coroutine: it records at once, then returns the task of an
            // inner one. A coroutine lambda reaches its captures through the closure, which may be
            // gone when it resumes, so the inner one captures nothing.
            return []() -> Task<> { co_return; }();
        };
        services.requestPermission = [counts]() -> Task<bool> {
            ++counts->permissionAsks;
            // Permission is refused on each request.
            return []() -> Task<bool> { co_return false; }();
        };
    }

    template<typename View>
    View *mount(View *view)
    {
        // Use mount() for the first view only: the page takes one layout, and later views join it.
        // The page owns the view from here on.
        auto *layout = new QVBoxLayout(root.page);
        layout->addWidget(view);
        // Lets the page lay out.
        for (int i = 0; i < 3; ++i) {
            pumpFrame();
        }
        return view;
    }

    SheetRoute *sheet() const { return qobject_cast<SheetRoute *>(root.top()); }
    OptionSheetContent *options() const { return sheet() ? sheet()->panel()->findChild<OptionSheetContent *>() : nullptr; }
    TimePickerContent *picker() const { return root.navigator.findChild<TimePickerContent *>(); }
    // Chooses option `index` of the open sheet as a tap on its row does.
    void choose(int index)
    {
        ASSERT_TRUE(options());
        closePopup(options(), QVariant(index));
        pumpFrame();
    }
    void dismiss()
    {
        root.navigator.pop();
        pumpFrame();
    }

    ScopedMotionPolicy motion{false};
    // The stores are given this object's address, so it is declared before them and destroyed
    // after them. The window comes last and goes first, taking its views down while the stores
    // still exist.
    MemoryPreferenceStore prefs;
    WidgetPreferencesStore widget{&prefs};
    ReminderPreferencesStore reminders{&prefs};
    std::shared_ptr<ReminderWidgetCalls> calls = std::make_shared<ReminderWidgetCalls>();
    ReminderWidgetServices services;
    NavigatorWindow root{QSize(1400, 900)};
};

TEST_F(ReminderWidgetSectionsTest, TheWidgetRowsShowTheStoredChoices)
{
    prefs.setString(UserSession::key("widget_translation_id"), QStringLiteral("asv"));
    // The constructor has already loaded the stores, so a value written straight to the
    // preferences needs a second load to be seen.
    TestSupport::runTask(widget.initialize());
    auto *section = mount(new WidgetsSettingsSection(widget, reminders, services));
    EXPECT_EQ(section->contentRow()->badge()->text(), QStringLiteral("VOTD"));
    EXPECT_EQ(section->contentRow()->subtitle(), QStringLiteral("Verse of the Day"));
    // An id outside the five: its capitals, and the King James label.
    EXPECT_EQ(section->translationRow()->badge()->text(), QStringLiteral("ASV"));
    EXPECT_EQ(section->translationRow()->subtitle(), QStringLiteral("King James Version"));
    EXPECT_EQ(section->catechismRow()->subtitle(), QStringLiteral("Westminster Shorter Catechism"));
    EXPECT_FALSE(section->showWidgetRow()->value());
    EXPECT_TRUE(section->lordsDayRow()->value());
}

TEST_F(ReminderWidgetSectionsTest, EachWidgetPickIsStoredThenPushedOnce)
{
    auto *section = mount(new WidgetsSettingsSection(widget, reminders, services));

    TestSupport::tapCentre(section->contentRow());
    pumpFrame();
    choose(1);
    EXPECT_EQ(widget.contentType(), WidgetContentType::catechism);
    // Comparing the whole list checks the count too. The fields are the default source, the new
    // content type, the Lord's-day display, the default translation and the window.
    EXPECT_EQ(calls->pushes, (QStringList{"westminster-shorter-catechism|catechism|on|kjv|" + reminders.lordsDayWindow().encode()}));

    TestSupport::tapCentre(section->translationRow());
    pumpFrame();
    choose(2);
    EXPECT_EQ(widget.translationId(), QStringLiteral("geneva"));
    ASSERT_EQ(calls->pushes.size(), 2);
    EXPECT_TRUE(calls->pushes.last().contains(QStringLiteral("|geneva|")));

    // The catechism sheet groups its options under the three headings.
    TestSupport::tapCentre(section->catechismRow());
    pumpFrame();
    ASSERT_TRUE(options());
    QStringList headings;
    // Headings and options share the row list; the cast gives null for a row that is no heading,
    // so only heading texts are collected.
    for (int row = 0; row < options()->rowCount(); ++row) {
        if (auto *header = dynamic_cast<OptionSheetGroupHeader *>(options()->rowAt(row))) {
            headings << header->text();
        }
    }
    // The sheet shows its group labels in capitals.
    EXPECT_EQ(headings, (QStringList{"CATECHISMS", "CREEDS", "CONFESSIONS & MORE"}));
    choose(0);
    EXPECT_NE(widget.catechismSourceId(), QStringLiteral("westminster-shorter-catechism"));
    EXPECT_EQ(calls->pushes.size(), 3);
    EXPECT_TRUE(calls->pushes.last().startsWith(widget.catechismSourceId() + '|'));

    TestSupport::tapCentre(section->showWidgetRow()->toggle());
    pumpFrame();
    EXPECT_TRUE(widget.enabled());
    EXPECT_EQ(calls->pushes.size(), 4);
}

TEST_F(ReminderWidgetSectionsTest, ADismissedSheetOrPickerChangesAndPushesNothing)
{
    auto *widgets = mount(new WidgetsSettingsSection(widget, reminders, services));
    for (SettingsRow *row : {widgets->contentRow(), widgets->translationRow(), widgets->catechismRow()}) {
        TestSupport::tapCentre(row);
        pumpFrame();
        ASSERT_TRUE(options()) << row->title().toStdString();
        dismiss();
    }
    auto *section = new RemindersSettingsSection(reminders, widget, services);
    // Added to the layout that mount() made, since the page would refuse a second one.
    root.page->layout()->addWidget(section);
    pumpFrame();
    TestSupport::tapCentre(section->windowRow());
    pumpFrame();
    dismiss();
    TestSupport::tapCentre(section->kinds().at(0).time);
    pumpFrame();
    ASSERT_TRUE(picker());
    TestSupport::tapCentre(picker()->cancelButton());
    pumpFrame();
    EXPECT_FALSE(picker());
    EXPECT_TRUE(calls->pushes.isEmpty());
    // No key at all is stored, which also shows that loading the stores writes no defaults.
    EXPECT_TRUE(prefs.keys().isEmpty());
}

TEST_F(ReminderWidgetSectionsTest, SwitchingRemindersOnEndsWithTheNoticeAndTheSwitchOff)
{
    auto *screen = mount(new SettingsNotificationsScreen({&reminders, &widget, services}));
    TestSupport::tapCentre(screen->section()->enableRow()->toggle());
    pumpFrame();
    EXPECT_EQ(calls->permissionAsks, 1);
    QStringList texts;
    for (QLabel *label : root.navigator.findChildren<QLabel *>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Notifications are off")));
    EXPECT_FALSE(reminders.enabled());
    EXPECT_FALSE(screen->section()->enableRow()->value());
    // The key must be absent, not merely false: a refused switch-on leaves nothing behind.
    EXPECT_FALSE(prefs.contains(UserSession::key("reminder_enabled")));

    // The kinds stay editable with reminders off.
    dismiss();
    // Kind 2 is the hymn. Its switch starts off, so one tap turns it on.
    TestSupport::tapCentre(screen->section()->kinds().at(2).toggle->toggle());
    pumpFrame();
    EXPECT_TRUE(reminders.hymnEnabled());
    EXPECT_TRUE(screen->section()->kinds().at(2).toggle->value());
}

TEST_F(ReminderWidgetSectionsTest, APickedTimeIsStoredAsMinutes)
{
    // The default locale is shared by the whole process, so it is saved here and put back at the
    // end. United States English gives the 12-hour clock that the AM/PM checks need.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto *screen = mount(new SettingsNotificationsScreen({&reminders, &widget, services}));
    RemindersSettingsSection::Kind hymn = screen->section()->kinds().at(2);
    EXPECT_EQ(hymn.time->title(), QStringLiteral("Hymn Time"));
    TestSupport::tapCentre(hymn.time);
    pumpFrame();
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->field()->time(), QTime(8, 0));
    EXPECT_TRUE(picker()->field()->displayFormat().contains(QStringLiteral("AP"), Qt::CaseInsensitive));
    picker()->field()->setTime(QTime(18, 30));
    TestSupport::tapCentre(picker()->okButton());
    pumpFrame();
    // Minutes since midnight: 18 * 60 + 30 = 1110.
    EXPECT_EQ(reminders.hymnMinutes(), 1110);
    auto *trailing = qobject_cast<QLabel *>(screen->section()->kinds().at(2).time->trailing());
    ASSERT_TRUE(trailing);
    // Some locale data puts a narrow no-break space (U+202F) before PM; turning it into a plain
    // space lets either form match.
    EXPECT_EQ(trailing->text().replace(QChar(0x202F), ' '), QStringLiteral("6:30 PM"));
    QLocale::setDefault(saved);
}

TEST_F(ReminderWidgetSectionsTest, ChoosingOffStoresTheDisabledSundayWindowAndReopeningMarksOff)
{
    auto *screen = mount(new SettingsNotificationsScreen({&reminders, &widget, services}));
    TestSupport::tapCentre(screen->section()->windowRow());
    pumpFrame();
    choose(2);
    // Off keeps a full Sunday in the value: day 7 from minute 0 to minute 1440, which is 24 * 60.
    // The leading false is what disables it.
    EXPECT_EQ(reminders.lordsDayWindow(), (LordsDayWindow{false, 7, 0, 7, 1440, false}));
    EXPECT_EQ(LordsDayWindow::decode(prefs.getString(UserSession::key("reminder_lords_day_window"))), reminders.lordsDayWindow());
    EXPECT_EQ(calls->pushes.size(), 1);
    auto *trailing = qobject_cast<QLabel *>(screen->section()->windowRow()->trailing());
    ASSERT_TRUE(trailing);
    EXPECT_EQ(trailing->text(), QStringLiteral("Off"));

    TestSupport::tapCentre(screen->section()->windowRow());
    pumpFrame();
    ASSERT_TRUE(options());
    // The check marks "Off" as the current option.
    EXPECT_EQ(options()->rowCount(), 3);
    // The earlier sheet is closed, so the mark has to come from the window that was kept.
    EXPECT_EQ(options()->selectedOption(), 2);
    choose(1);
    // 1080 is 18 * 60, so this window runs from 18:00 on day 6 to 18:00 on day 7, matching the
    // label below.
    EXPECT_EQ(reminders.lordsDayWindow(), (LordsDayWindow{true, 6, 1080, 7, 1080, true}));
    EXPECT_EQ(qobject_cast<QLabel *>(screen->section()->windowRow()->trailing())->text(), QStringLiteral("Sat eve – Sun eve"));
}

} // namespace
