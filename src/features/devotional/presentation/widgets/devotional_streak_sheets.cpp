/*
 * Builds the small streak report and opens it as a sheet. The numbers become finished label text
 * when the content is constructed, so a change in the store while the sheet is open does not reach
 * it. The accessors read the labels back.
 */
#include "features/devotional/presentation/widgets/devotional_streak_sheets.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/study_language_scope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

bool spanish(StudyLanguage language)
{
    return language == StudyLanguage::es;
}

// One labelled value of the report: the label at the left, muted; the value at the right.
QWidget *reportRow(const QString &label, QLabel *value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plainTextLabel(label, fontPx(14, QFont::DemiBold), AppColors::textMuted(), row), 1);
    // The label was created under the sheet, which keeps a pointer to it for its accessors; from
    // here on the row is its parent.
    value->setParent(row);
    layout->addWidget(value);
    return row;
}

} // namespace

// Only exactly 1 takes the singular, so 0 gives "0 days" or "0 días".
QString devotionalDaysLabel(int days, StudyLanguage language)
{
    if (spanish(language)) {
        return days == 1 ? QStringLiteral("1 día") : QString::number(days) + QStringLiteral(" días");
    }
    return days == 1 ? QStringLiteral("1 day") : QString::number(days) + QStringLiteral(" days");
}

DevotionalStatsSheetContent::DevotionalStatsSheetContent(int streak, int doneToday, int totalToday, StudyLanguage language, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 24);
    column->setSpacing(12);
    m_title = plainTextLabel(
        spanish(language) ? QStringLiteral("Tu racha") : QStringLiteral("Your streak"), fontPx(16, QFont::Bold), AppColors::text(), this);
    column->addWidget(m_title);
    column->addSpacing(4);
    m_streak = plainTextLabel(devotionalDaysLabel(streak, language), fontPx(14, QFont::ExtraBold), AppColors::text(), this);
    column->addWidget(reportRow(spanish(language) ? QStringLiteral("Actual") : QStringLiteral("Current"), m_streak, this));
    // Both numbers are shown as given: 2 done of 5 reads "2 / 5".
    m_progress
        = plainTextLabel(QStringLiteral("%1 / %2").arg(doneToday).arg(totalToday), fontPx(14, QFont::ExtraBold), AppColors::text(), this);
    column->addWidget(reportRow(spanish(language) ? QStringLiteral("Hoy") : QStringLiteral("Today"), m_progress, this));
}

QString DevotionalStatsSheetContent::title() const
{
    return m_title->text();
}

QString DevotionalStatsSheetContent::streakText() const
{
    return m_streak->text();
}

QString DevotionalStatsSheetContent::progressText() const
{
    return m_progress->text();
}

QCoro::Task<> showDevotionalStatsSheet(QWidget *context, int doneToday, const DevotionalStreakStore &store, int totalToday)
{
    // The store is read here, before the wait, so the report holds no reference to it while it is
    // open.
    auto *content = new DevotionalStatsSheetContent(store.currentStreak(), doneToday, totalToday, StudyLanguageScope::of(context));
    // The content has no parent yet, so nothing ties it to the language scope of context; this is
    // done before the sheet is shown.
    StudyLanguageScope::carry(context, content);
    auto showing = SheetHost::show<int>(context, content);
    co_await showing;
}
