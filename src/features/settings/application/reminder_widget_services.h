#pragma once

#include "utils/task.h"

#include <functional>

class ReminderPreferencesStore;
class WidgetPreferencesStore;

// The two platform calls the reminder and widget settings make: the home-screen widget's
// rebuild after a widget-relevant change, and the notification permission asked when
// reminders are switched on. Both do nothing on the desktop (no widget; permission
// refused); tests count them.
struct ReminderWidgetServices
{
    // Reads what it needs from the stores before it returns its task.
    std::function<Task<>(const WidgetPreferencesStore &, const ReminderPreferencesStore &)> repushWidget;
    std::function<Task<bool>()> requestPermission;

    // The widget bridge and the reminder scheduler of the app.
    static ReminderWidgetServices app();
    // Takes the app's service for each one not set (a test sets its own).
    void fillFromApp();
};

// The widget bridge's rebuild with the widget's catechism source, content type, Lord's-day
// view and translation, the daily chapter resolver, the devotional profile's pool and salt
// and the reminder store's Lord's-day window.
Task<> repushAppWidget(const WidgetPreferencesStore &widget, const ReminderPreferencesStore &reminders);
