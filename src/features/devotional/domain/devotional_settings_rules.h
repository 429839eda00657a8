#pragma once

#include "constants/study_language.h"
#include "features/devotional/domain/devotional_profile.h"

#include <QList>
#include <QString>

#include <optional>

class Clock;

// What the devotional settings show and do, away from the widgets: the texts of each row
// and picker in English and Spanish, the options each picker offers, and what a choice
// makes of the profile.

// The rows' labels and the pickers' titles (a row's picker carries the row's label).
struct DevotionalSettingsTexts
{
    QString sheetTitle;
    QString translationRow;
    QString translationPickerTitle;
    QString depthRow;
    QString faithRow;
    QString familiarityRow;
    QString readingModeRow;
    QString languageRow;
};
const DevotionalSettingsTexts &devotionalSettingsTexts(StudyLanguage language);

// The current values as the rows show them.
QString devotionalDepthLabel(DevotionalDepth depth, StudyLanguage language);
QString devotionalFaithLabel(FaithStage stage, StudyLanguage language);
QString devotionalFamiliarityLabel(ScriptureFamiliarity familiarity, StudyLanguage language);
QString devotionalReadingModeLabel(ScriptureReadingMode mode, StudyLanguage language);
// The picker's wording of a mode, which says how the plan reads.
QString devotionalReadingModeLong(ScriptureReadingMode mode, StudyLanguage language);
// "Español" for the profile language "es", else "English" (each in its own language).
QString devotionalLanguageLabel(const QString &profileLanguage);
// The translation row's value: the table's abbreviation of `translationId`, or the id in
// upper case when the table does not know it.
QString devotionalTranslationLabel(const QString &translationId);

template<typename T>
struct DevotionalSettingsOption
{
    QString label;
    T value;

    bool operator==(const DevotionalSettingsOption &) const = default;
};

// What each picker offers, in order.
QList<DevotionalSettingsOption<DevotionalDepth>> devotionalDepthOptions(StudyLanguage language);
QList<DevotionalSettingsOption<FaithStage>> devotionalFaithOptions(StudyLanguage language);
QList<DevotionalSettingsOption<ScriptureFamiliarity>> devotionalFamiliarityOptions(StudyLanguage language);
// All eight modes at chapter depth; otherwise only the two that rotate verses.
QList<DevotionalSettingsOption<ScriptureReadingMode>> devotionalReadingModeOptions(DevotionalDepth depth, StudyLanguage language);
// Why the whole-chapter plans are missing below chapter depth; empty at chapter depth.
QString devotionalReadingModeNote(DevotionalDepth depth, StudyLanguage language);
// "en" and "es" under their own names.
QList<DevotionalSettingsOption<QString>> devotionalLanguageOptions();
QString devotionalLanguageNote(StudyLanguage language);

// The profile after a choice. A depth below a whole chapter also leaves a whole-chapter
// plan for the guided rotation (the plans' start dates stay, so coming back resumes them).
DevotionalProfile devotionalProfileWithDepth(const DevotionalProfile &profile, DevotionalDepth depth, const Clock &clock);
DevotionalProfile devotionalProfileWithFaith(const DevotionalProfile &profile, FaithStage stage);
DevotionalProfile devotionalProfileWithFamiliarity(const DevotionalProfile &profile, ScriptureFamiliarity familiarity);
DevotionalProfile devotionalProfileWithReadingMode(const DevotionalProfile &profile, ScriptureReadingMode mode, const Clock &clock);
DevotionalProfile devotionalProfileWithLanguage(const DevotionalProfile &profile, const QString &language);

// The devotional and the Bible page read one translation, so a language choice brings the
// translation along: Spanish over a translation that is not Spanish gives "nbla", English
// over a Spanish one "kjv"; none when the translation already fits. An id the table does
// not know counts as not Spanish.
std::optional<QString> devotionalTranslationAfterLanguage(const QString &chosenLanguage, const QString &translationId);
