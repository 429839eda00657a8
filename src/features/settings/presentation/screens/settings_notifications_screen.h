#pragma once

#include "features/settings/application/reminder_widget_services.h"

#include <QPointer>
#include <QWidget>

class DrawerUtilityScaffold;
class QVBoxLayout;
class ReminderPreferencesStore;
class RemindersSettingsSection;
class WidgetPreferencesStore;

// "/settings/notifications" ("Daily Reminders"): the reminder settings in the drawer
// pages' frame, with a back arrow; built again whenever the reminder or widget store
// changes.
class SettingsNotificationsScreen : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        // The app's own for each one left out.
        ReminderPreferencesStore *reminders = nullptr;
        WidgetPreferencesStore *widget = nullptr;
        ReminderWidgetServices services = {};
    };

    explicit SettingsNotificationsScreen(Deps deps, QWidget *parent = nullptr);

    DrawerUtilityScaffold *scaffold() const { return m_scaffold; }
    RemindersSettingsSection *section() const { return m_section; }

private:
    void rebuild();

    Deps m_deps;
    DrawerUtilityScaffold *m_scaffold;
    QVBoxLayout *m_holderLayout;
    QWidget *m_holder;
    RemindersSettingsSection *m_section = nullptr;
};
