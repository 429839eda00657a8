/*
 * Connects the settings to the app's widget bridge and reminder scheduler through two replaceable
 * callbacks. app() supplies the real ones, and fillFromApp() puts them only into empty slots, so a
 * callback set earlier survives.
 */
#include "features/settings/application/reminder_widget_services.h"

#include "features/devotional/application/daily_chapter_resolver.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "services/daily_surfaces/reminder_scheduler_service.h"
#include "services/daily_surfaces/widget_bridge_service.h"
#include "services/preferences/widget_preferences_store.h"

Task<> repushAppWidget(const WidgetPreferencesStore &widget, const ReminderPreferencesStore &reminders)
{
    // Not a coroutine: every value is taken now, so the stores may go while the push runs.
    const DevotionalProfileStore &profiles = DevotionalProfileStore::instance();
    return WidgetBridgeService::instance().rebuildAndPush(widget.catechismSourceId(), widgetContentTypeName(widget.contentType()),
        widget.lordsDayDisplay(), widget.translationId(), dailyChapterResolver(profiles), profiles.profile().votdPool(),
        profiles.profile().votdShuffleSalt(), reminders.lordsDayWindow());
}

ReminderWidgetServices ReminderWidgetServices::app()
{
    // The scheduler is looked up when the callback runs, not when the struct is built.
    return {&repushAppWidget, [] { return ReminderSchedulerService::instance().requestPermission(); }};
}

void ReminderWidgetServices::fillFromApp()
{
    // An empty std::function tests false and throws std::bad_function_call when called, so both
    // slots need a target before use.
    if (repushWidget && requestPermission) {
        return;
    }
    const ReminderWidgetServices fallback = app();
    if (!repushWidget) {
        repushWidget = fallback.repushWidget;
    }
    if (!requestPermission) {
        requestPermission = fallback.requestPermission;
    }
}
