#pragma once

#include "constants/study_language.h"
#include "features/devotional/domain/devotional_kind_stats.h"

#include <QList>
#include <QString>

// What the by-step report of the last 30 days shows, worked out away from its view.

// One row: the label (the localised "Scripture" for the key "scripture", else the stat's
// own), the bar's value (days done ÷ active days, 0 without active days) and the share as
// a whole percentage, rounded to the nearest.
struct DevotionalByStepRow
{
    QString label;
    double value = 0;
    QString percent;

    bool operator==(const DevotionalByStepRow &) const = default;
};
DevotionalByStepRow devotionalByStepRow(const DevotionalKindStat &stat, StudyLanguage language);

// The active-day count every stat carries, read from the first (0 for none).
int devotionalByStepActiveDays(const QList<DevotionalKindStat> &stats);

// "BY STEP · LAST 30 DAYS", "Today 2/3", the encouragement line shown before any day is
// active, and "Over 12 active days" with their Spanish forms.
QString devotionalByStepTitle(StudyLanguage language);
QString devotionalByStepToday(int done, int total, StudyLanguage language);
QString devotionalByStepEmptyLine(StudyLanguage language);
QString devotionalByStepActiveDaysLine(int days, StudyLanguage language);
