#include "features/devotional/application/devotional_by_step_rules.h"

#include <cmath>

DevotionalByStepRow devotionalByStepRow(const DevotionalKindStat &stat, StudyLanguage language)
{
    const bool spanish = language == StudyLanguage::es;
    DevotionalByStepRow row;
    row.label = stat.key == QLatin1String("scripture") ? (spanish ? QStringLiteral("Escritura") : QStringLiteral("Scripture")) : stat.label;
    const double share = stat.daysActive > 0 ? double(stat.daysDone) / stat.daysActive : 0.0;
    row.value = share;
    row.percent = QString::number(std::lround(share * 100)) + QLatin1Char('%');
    return row;
}

int devotionalByStepActiveDays(const QList<DevotionalKindStat> &stats)
{
    return stats.isEmpty() ? 0 : stats.first().daysActive;
}

QString devotionalByStepTitle(StudyLanguage language)
{
    return language == StudyLanguage::es ? QStringLiteral("POR PASO · ÚLTIMOS 30 DÍAS") : QStringLiteral("BY STEP · LAST 30 DAYS");
}

QString devotionalByStepToday(int done, int total, StudyLanguage language)
{
    return (language == StudyLanguage::es ? QStringLiteral("Hoy ") : QStringLiteral("Today ")) + QString::number(done) + QLatin1Char('/')
        + QString::number(total);
}

QString devotionalByStepEmptyLine(StudyLanguage language)
{
    return language == StudyLanguage::es
        ? QStringLiteral("Completa los pasos día a día y este informe mostrará con qué frecuencia terminas cada uno.")
        : QStringLiteral("Finish steps day by day and this report will show how often each one gets done.");
}

QString devotionalByStepActiveDaysLine(int days, StudyLanguage language)
{
    if (language == StudyLanguage::es) {
        return days == 1 ? QStringLiteral("En 1 día activo")
                         : QStringLiteral("En ") + QString::number(days) + QStringLiteral(" días activos");
    }
    return days == 1 ? QStringLiteral("Over 1 active day")
                     : QStringLiteral("Over ") + QString::number(days) + QStringLiteral(" active days");
}
