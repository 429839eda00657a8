#pragma once

#include "features/settings/application/reminder_preferences_store.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <optional>

// One daily reminder a new user may pick on the reminders slide, with the three store
// operations that switch it, read its time and store its time (minutes after midnight).
struct ReminderChoice
{
    QString id;
    QString label;
    Task<> (ReminderPreferencesStore::*setEnabled)(bool);
    int (ReminderPreferencesStore::*minutes)() const;
    Task<> (ReminderPreferencesStore::*setMinutes)(int);

    Task<> apply(ReminderPreferencesStore &store, bool on) const;
    int readMinutes(const ReminderPreferencesStore &store) const;
    Task<> applyMinutes(ReminderPreferencesStore &store, int value) const;
};

// The six choices in display order: verse of the day, devotional, hymn, letter, creed or
// confession, analysis.
const QList<ReminderChoice> &reminderChoices();
std::optional<ReminderChoice> reminderChoiceById(const QString &id);

// The time picker's help text: "When should verse of the day arrive?".
QString reminderTimeHelpText(const ReminderChoice &choice);
