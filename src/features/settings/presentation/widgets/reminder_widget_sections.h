#pragma once

#include "features/settings/application/reminder_widget_services.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ReminderPreferencesStore;
class SettingsRow;
class SettingsToggleRow;
class WidgetPreferencesStore;

// The settings of the two mobile features the desktop keeps as choices only: what the
// home-screen widget shows, and the daily reminders with the Lord's-day window. Each view
// is built from the stores' current values; its owner builds it again when they change.
// Every store write is awaited before the widget is asked to rebuild, and a dismissed
// sheet or picker changes and pushes nothing.

// "Show Widget", "Content", "Translation", "Catechism Source" and "Show Lord's Day view",
// all five always shown.
class WidgetsSettingsSection : public QWidget
{
    Q_OBJECT

public:
    WidgetsSettingsSection(WidgetPreferencesStore &widget, ReminderPreferencesStore &reminders,
        ReminderWidgetServices services = ReminderWidgetServices::app(), QWidget *parent = nullptr);

    SettingsToggleRow *showWidgetRow() const { return m_show; }
    SettingsRow *contentRow() const { return m_content; }
    SettingsRow *translationRow() const { return m_translation; }
    SettingsRow *catechismRow() const { return m_catechism; }
    SettingsToggleRow *lordsDayRow() const { return m_lordsDay; }

private:
    SettingsToggleRow *m_show;
    SettingsRow *m_content;
    SettingsRow *m_translation;
    SettingsRow *m_catechism;
    SettingsToggleRow *m_lordsDay;
};

// The introduction, "Enable Reminders", the six kinds each with its switch and time row,
// "Lord's Day Window" and "Quiet on the Lord's Day". The kinds stay editable while the
// master switch is off; switching it on asks for permission, and a refusal shows the
// "Notifications are off" notice and leaves reminders off.
class RemindersSettingsSection : public QWidget
{
    Q_OBJECT

public:
    struct Kind
    {
        SettingsToggleRow *toggle = nullptr;
        SettingsRow *time = nullptr;
    };

    RemindersSettingsSection(ReminderPreferencesStore &reminders, WidgetPreferencesStore &widget,
        ReminderWidgetServices services = ReminderWidgetServices::app(), QWidget *parent = nullptr);

    SettingsToggleRow *enableRow() const { return m_enable; }
    QList<Kind> kinds() const { return m_kinds; }
    SettingsRow *windowRow() const { return m_window; }
    SettingsToggleRow *quietRow() const { return m_quiet; }

private:
    SettingsToggleRow *m_enable;
    QList<Kind> m_kinds;
    SettingsRow *m_window;
    SettingsToggleRow *m_quiet;
};
