/*
 * Ties the daily reminders to the preference store through member pointers, so one ReminderChoice
 * can switch, read or store its reminder without a branch per kind. reminderChoices() holds the
 * table; the lookup by id copies an entry out of it, or gives nullopt for an unknown id, and the
 * entry's methods then call its pointers on whichever store they are given.
 */
#include "features/onboarding/domain/reminder_choices.h"

Task<> ReminderChoice::apply(ReminderPreferencesStore &store, bool on) const
{
    co_await (store.*setEnabled)(on);
}

int ReminderChoice::readMinutes(const ReminderPreferencesStore &store) const
{
    return (store.*minutes)();
}

Task<> ReminderChoice::applyMinutes(ReminderPreferencesStore &store, int value) const
{
    co_await (store.*setMinutes)(value);
}

const QList<ReminderChoice> &reminderChoices()
{
    using Store = ReminderPreferencesStore;
    // Built on the first call and shared from then on. Entries are filled by position, so the two
    // setters and the getter between them must stay in the order of the struct's fields.
    static const QList<ReminderChoice> choices = {
        {QStringLiteral("votd"), QStringLiteral("Verse of the day"), &Store::setVotdEnabled, &Store::votdMinutes, &Store::setVotdMinutes},
        {QStringLiteral("devotional"), QStringLiteral("Daily devotional"), &Store::setDevotionalEnabled, &Store::devotionalMinutes,
            &Store::setDevotionalMinutes},
        {QStringLiteral("hymn"), QStringLiteral("Hymn of the day"), &Store::setHymnEnabled, &Store::hymnMinutes, &Store::setHymnMinutes},
        {QStringLiteral("letter"), QStringLiteral("Letter of the day"), &Store::setLetterEnabled, &Store::letterMinutes,
            &Store::setLetterMinutes},
        {QStringLiteral("catechism"), QStringLiteral("Creed / confession of the day"), &Store::setCatechismEnabled,
            &Store::catechismMinutes, &Store::setCatechismMinutes},
        {QStringLiteral("analysis"), QStringLiteral("Analysis of the day"), &Store::setAnalysisEnabled, &Store::analysisMinutes,
            &Store::setAnalysisMinutes},
    };
    return choices;
}

std::optional<ReminderChoice> reminderChoiceById(const QString &id)
{
    for (const ReminderChoice &choice : reminderChoices()) {
        if (choice.id == id) {
            return choice;
        }
    }
    return std::nullopt;
}

QString reminderTimeHelpText(const ReminderChoice &choice)
{
    return QStringLiteral("When should ") + choice.label.toLower() + QStringLiteral(" arrive?");
}
