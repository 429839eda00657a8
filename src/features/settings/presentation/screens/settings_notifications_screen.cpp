#include "features/settings/presentation/screens/settings_notifications_screen.h"

#include "features/settings/application/reminder_preferences_store.h"
#include "features/settings/presentation/widgets/reminder_widget_sections.h"
#include "services/preferences/widget_preferences_store.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/drawer_utility_section.h"

#include <QVBoxLayout>

SettingsNotificationsScreen::SettingsNotificationsScreen(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("SettingsNotificationsScreen"));
    if (!m_deps.reminders) {
        m_deps.reminders = &AppStores::instance().reminderPreferences();
    }
    if (!m_deps.widget) {
        m_deps.widget = &AppStores::instance().widgetPreferences();
    }
    m_deps.services.fillFromApp();
    m_holder = new QWidget;
    m_holderLayout = new QVBoxLayout(m_holder);
    m_holderLayout->setContentsMargins(0, 0, 0, 24);
    m_scaffold = new DrawerUtilityScaffold(QStringLiteral("Daily Reminders"), m_holder, DrawerUtilityScaffoldOptions(), this);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_scaffold);
    connect(m_deps.reminders, &ReminderPreferencesStore::changed, this, &SettingsNotificationsScreen::rebuild);
    connect(m_deps.widget, &WidgetPreferencesStore::changed, this, &SettingsNotificationsScreen::rebuild);
    rebuild();
}

void SettingsNotificationsScreen::rebuild()
{
    if (m_section) {
        m_section->hide();
        m_holderLayout->removeWidget(m_section);
        m_section->deleteLater();
    }
    m_section = new RemindersSettingsSection(*m_deps.reminders, *m_deps.widget, m_deps.services, m_holder);
    m_holderLayout->addWidget(m_section);
    // Shown at once, so the page keeps its height (and its scroll position) across the swap.
    m_section->show();
}
