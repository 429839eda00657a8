/*
 * Checks two sets of rules used by the setup steps. Each reminder choice bundles an id and a label
 * with functions that read and write one reminder in a preferences store, and the test proves that
 * writing through one choice leaves the others alone. The profile name rules answer two separate
 * questions, whether a name is valid and whether to show an error.
 */
#include "features/onboarding/domain/profile_name_rules.h"
#include "features/onboarding/domain/reminder_choices.h"
#include "services/preferences/preference_store.h"

#include "test_support.h"

#include <gtest/gtest.h>

TEST(ReminderChoices, EachChoiceSwitchesReadsAndTimesItsOwnReminder)
{
    struct Case
    {
        const char *id;
        const char *label;
        // A pointer to the store's own getter, so the result of a choice is read back without
        // going through the choice itself.
        bool (ReminderPreferencesStore::*enabled)() const;
    };
    const QList<Case> cases = {
        {"votd", "Verse of the day", &ReminderPreferencesStore::votdEnabled},
        {"devotional", "Daily devotional", &ReminderPreferencesStore::devotionalEnabled},
        {"hymn", "Hymn of the day", &ReminderPreferencesStore::hymnEnabled},
        {"letter", "Letter of the day", &ReminderPreferencesStore::letterEnabled},
        {"catechism", "Creed / confession of the day", &ReminderPreferencesStore::catechismEnabled},
        {"analysis", "Analysis of the day", &ReminderPreferencesStore::analysisEnabled},
    };
    // Cases and choices are paired by index below, so their counts must agree before the loop
    // starts.
    ASSERT_EQ(reminderChoices().size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const ReminderChoice &choice = reminderChoices()[i];
        EXPECT_EQ(choice.id, QString::fromUtf8(cases[i].id));
        EXPECT_EQ(choice.label, QString::fromUtf8(cases[i].label));

        // A fresh store for each case; otherwise reminders switched on by earlier rounds would
        // fail the check that the others are still off.
        MemoryPreferenceStore prefs;
        ReminderPreferencesStore store(&prefs);
        EXPECT_EQ(choice.readMinutes(store), ReminderPreferencesStore::kDefaultMinutes);
        TestSupport::runTask(choice.apply(store, true));
        TestSupport::runTask(choice.applyMinutes(store, 1110));
        // The inner parentheses are needed: a call binds tighter than .*, so the member pointer
        // has to be applied first.
        EXPECT_TRUE((store.*cases[i].enabled)()) << cases[i].id;
        EXPECT_EQ(choice.readMinutes(store), 1110) << cases[i].id;
        // No other reminder moved, nor the master switch.
        for (qsizetype j = 0; j < cases.size(); ++j) {
            if (j != i) {
                EXPECT_FALSE((store.*cases[j].enabled)()) << cases[i].id << " moved " << cases[j].id;
                EXPECT_EQ(reminderChoices()[j].readMinutes(store), ReminderPreferencesStore::kDefaultMinutes);
            }
        }
        // Switching on a single reminder does not switch on reminders as a whole; that is a
        // separate setting.
        EXPECT_FALSE(store.enabled());
    }
    // The label goes into the sentence with a small first letter: "Verse of the day" becomes
    // "verse of the day".
    EXPECT_EQ(reminderTimeHelpText(*reminderChoiceById(QStringLiteral("votd"))), QStringLiteral("When should verse of the day arrive?"));
    EXPECT_EQ(reminderChoiceById(QStringLiteral("sermon")), std::nullopt);
}

TEST(ProfileNameRules, ANameNeedsTwoCharactersOnceTrimmedAndOnlyOneScolds)
{
    struct Case
    {
        const char *name;
        bool valid;
        bool error;
    };
    // Length counts after trimming, so " A " is one character and gets the error. "" and "   "
    // trim to nothing: they are invalid too, but silent, so an untouched field shows no complaint.
    for (const Case c : {Case{"", false, false}, Case{"A", false, true}, Case{" A ", false, true}, Case{"   ", false, false},
             Case{"Al", true, false}, Case{" Ruth ", true, false}}) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(isProfileNameValid(name), c.valid) << c.name;
        // The explicit optional gives both branches a common type, which a string and nullopt do
        // not have.
        EXPECT_EQ(profileNameError(name), c.error ? std::optional<QString>(kProfileNameTooShort) : std::nullopt) << c.name;
    }
    EXPECT_EQ(kProfileNameTooShort, QStringLiteral("Please enter at least 2 characters."));
}
