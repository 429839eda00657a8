/*
 * Builds the streak report and opens it as a sheet. The opening call first turns the store into a
 * plain DevotionalStatsSheetData, and the content view shares those values out among the calendar,
 * the statistics and the by-step section, so the views are built from one snapshot rather than
 * from the store. Texts are chosen once, in the constructors, from the language found at the
 * parent, so the parent must already carry the right language when a view is built.
 */
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/domain/devotional_streak_views_rules.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_calendars.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_sheet_content.h"
#include "l10n/streak_strings.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr Color kStreakStatsAmber = Color::argb(0xFFF5B642);
constexpr int kStreakStatsIconSize = 18;

// Reduces the strings in scope to the two languages handled here: whatever is not Spanish counts
// as English.
StudyLanguage statsLanguageOf(const QWidget *parent)
{
    return StreakStrings::of(parent).isSpanish() ? StudyLanguage::es : StudyLanguage::en;
}

// One streak figure: the amber icon, the muted label and, at the right, the value.
QWidget *streakStatsRow(const QString &icon, const QString &label, QLabel *value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *glyph = new QLabel(row);
    glyph->setPixmap(
        MaterialIcons::icon(icon, toQColor(kStreakStatsAmber), kStreakStatsIconSize).pixmap(kStreakStatsIconSize, kStreakStatsIconSize));
    // The fixed box gives both rows the same icon column, so their labels start at the same x.
    glyph->setFixedSize(kStreakStatsIconSize, kStreakStatsIconSize);
    layout->addWidget(glyph);
    // The stretch of 1 lets the label take the spare width, which pushes the value to the right
    // edge.
    layout->addWidget(plainTextLabel(label, fontPx(14, QFont::DemiBold), AppColors::textMuted(), row), 1);
    // The caller creates the value label so that it can keep a pointer to it; from here on the row
    // owns it.
    value->setParent(row);
    layout->addWidget(value);
    return row;
}

} // namespace

// Only exactly 1 takes the singular, so 0 reads "0 days" or "0 días".
QString devotionalDaysLabel(int days, StudyLanguage language)
{
    if (language == StudyLanguage::es) {
        return days == 1 ? QStringLiteral("1 día") : QString::number(days) + QStringLiteral(" días");
    }
    return days == 1 ? QStringLiteral("1 day") : QString::number(days) + QStringLiteral(" days");
}

DevotionalStreakStats::DevotionalStreakStats(int current, int longest, int bankedThisMonth, int dayOfMonth, QWidget *parent)
    : QWidget(parent)
{
    const StudyLanguage language = statsLanguageOf(parent);
    const bool spanish = language == StudyLanguage::es;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(plainTextLabel(
        spanish ? QStringLiteral("Tu racha") : QStringLiteral("Your streak"), fontPx(16, QFont::ExtraBold), AppColors::text(), this));
    const QFont valueFont = fontPx(14, QFont::ExtraBold);
    // The value labels start as children of this view and move into their rows below. The members
    // stay valid, and the text getters read straight from them.
    m_current = plainTextLabel(devotionalDaysLabel(current, language), valueFont, AppColors::text(), this);
    column->addWidget(streakStatsRow(
        QStringLiteral("local_fire_department"), spanish ? QStringLiteral("Actual") : QStringLiteral("Current"), m_current, this));
    m_best = plainTextLabel(devotionalDaysLabel(longest, language), valueFont, AppColors::text(), this);
    column->addWidget(
        streakStatsRow(QStringLiteral("emoji_events"), spanish ? QStringLiteral("Mejor") : QStringLiteral("Best"), m_best, this));
    column->addSpacing(4);
    column->addWidget(plainTextLabel(
        spanish ? QStringLiteral("Este mes") : QStringLiteral("This month"), fontPx(13, QFont::Bold), AppColors::textMuted(), this));
    // The bar and the line under it are worked out from the same two numbers, for example 5 banked
    // days on day 12, so a change to one input has to reach both calls.
    m_bar = new DevotionalLinearBar(
        devotionalMonthBarFraction(bankedThisMonth, dayOfMonth), 8, 6, this, AppColors::textMuted().withOpacity(0.2));
    column->addWidget(m_bar);
    m_monthLine
        = plainTextLabel(devotionalMonthCompletedLine(bankedThisMonth, dayOfMonth, language), fontPx(12), AppColors::textMuted(), this);
    column->addWidget(m_monthLine);
}

QString DevotionalStreakStats::currentText() const
{
    return m_current->text();
}

QString DevotionalStreakStats::bestText() const
{
    return m_best->text();
}

QString DevotionalStreakStats::monthLineText() const
{
    return m_monthLine->text();
}

double DevotionalStreakStats::monthFraction() const
{
    return m_bar->fraction();
}

// Collects the report's figures in one pass. The two counts for today are not read from the store:
// the caller supplies them and they pass through unchanged.
DevotionalStatsSheetData DevotionalStatsSheetData::of(const DevotionalStreakStore &store, int todayDone, int todayTotal)
{
    // One now for every figure, so a report opened at midnight does not mix two days.
    const QDateTime now = store.now();
    const QDate today = devotionalLocalDate(now);
    // One set of banked days feeds both the longest streak and the month's count, so those two
    // figures rest on the same days.
    const QSet<QString> banked = store.bankedDays();
    DevotionalStatsSheetData data;
    data.monthMarks = store.monthMarks();
    data.current = store.currentStreak();
    data.longest = devotionalLongestStreak(banked);
    data.bankedThisMonth = devotionalDaysBankedInMonth(banked, today);
    // Today is included in the days gone: on the 12th this is 12, not 11.
    data.dayOfMonth = today.day();
    data.kindStats = devotionalKindStats(store.dayStepIds(), now);
    data.todayDone = todayDone;
    data.todayTotal = todayTotal;
    return data;
}

DevotionalStatsSheetContent::DevotionalStatsSheetContent(const DevotionalStatsSheetData &data, QWidget *parent)
    : QWidget(parent)
{
    const bool spanish = statsLanguageOf(parent) == StudyLanguage::es;
    // The body is built inside this view, so its parts find the language in scope.
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(20, 4, 20, 24);
    // Spacing is zero because the gaps between the sections differ (16, 20 and 24) and are added
    // one by one.
    column->setSpacing(0);
    m_title = plainTextLabel(
        spanish ? QStringLiteral("Tu racha") : QStringLiteral("Your streak"), fontPx(16, QFont::Bold), AppColors::text(), m_body);
    column->addWidget(m_title);
    column->addSpacing(16);
    m_calendar = new DevotionalMonthCalendar(data.monthMarks, m_body);
    column->addWidget(m_calendar);
    column->addSpacing(20);
    m_stats = new DevotionalStreakStats(data.current, data.longest, data.bankedThisMonth, data.dayOfMonth, m_body);
    column->addWidget(m_stats);
    column->addSpacing(24);
    m_byStep = new DevotionalByStepSection(data.kindStats, data.todayDone, data.todayTotal, m_body);
    column->addWidget(m_byStep);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(this);
    // The body goes into the scroll area only now, when its children have been built with this
    // view above them. m_body keeps pointing to it, and heightForWidth relies on that.
    setPlainScrollContent(scroll, m_body);
    outer->addWidget(scroll);
}

QString DevotionalStatsSheetContent::title() const
{
    return m_title->text();
}

// Measures the body's layout instead of the scroll area, whose own hint does not stand for the
// full length of the report. The body's side margins are part of the sum: at a width of 360 its
// children are measured at 320.
int DevotionalStatsSheetContent::heightForWidth(int width) const
{
    QLayout *layout = m_body->layout();
    // Without a child whose height depends on its width, the layout has no height for a width, so
    // its plain size hint is used.
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
}

// The two counts stand on either side of the store in this signature but next to each other in
// DevotionalStatsSheetData::of. Both are ints, so a swap would compile. This coroutine reads the
// store only before it waits.
Task<> showDevotionalStatsSheet(QWidget *context, int doneToday, const DevotionalStreakStore &store, int totalToday)
{
    auto *content
        = makeDevotionalSheetContent<DevotionalStatsSheetContent>(context, DevotionalStatsSheetData::of(store, doneToday, totalToday));
    SheetShape shape;
    shape.maxHeightFraction = SheetRoute::kMaxHeightFraction;
    // The awaited object is kept in a local for the whole wait, and the sheet's int result is
    // dropped because the report has no answer to give.
    auto showing = SheetHost::show<int>(context, content, SheetHost::defaultOptions(), shape);
    co_await showing;
}
