/*
 * Builds the devotional card of the admin dashboard from a DevotionalUsage. Helper functions
 * supply the texts and row models, adminBarRow turns a model into a widget, and each block class
 * stacks its rows and note in a column, or shows a single note in place of rows when it has no
 * data. AdminDevotionalCard adds the blocks from top to bottom, so the order of its add calls is
 * the order on screen. Only the progress block can change later: it rebuilds its rows and
 * remembers whether they were expanded.
 */
#include "features/admin/presentation/widgets/admin_devotional_card.h"

#include "features/admin/presentation/widgets/admin_billing_sparkline.h"
#include "features/admin/presentation/widgets/admin_devotional_section.h"
#include "features/admin/presentation/widgets/admin_onboarding_card.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "utils/clock.h"
#include "utils/curves.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Installs the column as the block's own layout, so it may be called only once for each block.
QVBoxLayout *devotionalBlockColumn(QWidget *block)
{
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return column;
}

void addDevotionalRows(QVBoxLayout *column, const QList<AdminBarRowModel> &rows, QWidget *parent)
{
    for (const AdminBarRowModel &row : rows) {
        column->addWidget(adminBarRow(row, parent));
    }
}

QLabel *devotionalSecondaryLine(const QString &text, QWidget *parent)
{
    return plainTextLabel(text, fontPx(13), AppColors::textSecondary(), parent, true);
}

} // namespace

// Carries the model's sub flag and note over to the row's options and leaves the trailing widget
// out. With a null parent the caller has to give the row an owner.
AdminFunnelRow *adminBarRow(const AdminBarRowModel &row, QWidget *parent)
{
    return new AdminFunnelRow(row.label, row.count, row.max, AdminFunnelRow::Options{row.sub, nullptr, row.note}, parent);
}

// Returns null when the series shows no activity, so a caller must test the result before adding
// it.
QWidget *adminPeoplePerDay(const QList<double> &series, QWidget *parent)
{
    if (!adminSeriesHasActivity(series)) {
        return nullptr;
    }
    auto *block = new QWidget(parent);
    QVBoxLayout *column = devotionalBlockColumn(block);
    // The label takes its number of days from the length of the series, so the two cannot
    // disagree.
    column->addWidget(new AdminSectionLabel(adminPeoplePerDayLabel(int(series.size())), block));
    column->addWidget(new AdminBillingSparkline(series, AppColors::primary(), block));
    return block;
}

// --- the blocks -----------------------------------------------------------------------

AdminDevotionalPlanRows::AdminDevotionalPlanRows(
    const QList<DevotionalModeShare> &modes, const QList<DevotionalDepthShare> &depths, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = devotionalBlockColumn(this);
    // The placeholder needs both lists to be empty; with either one filled the rows and their note
    // are built.
    if (modes.isEmpty() && depths.isEmpty()) {
        column->addWidget(adminItalicNote(devotionalNoPlanNote(), this));
        return;
    }
    addDevotionalRows(column, devotionalPlanRows(modes, depths), this);
    column->addWidget(adminItalicNote(devotionalPlanNote(modes, depths), this));
}

AdminDevotionalReadingRows::AdminDevotionalReadingRows(const DevotionalReadingProgress &reading, qint64 bankedDays, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = devotionalBlockColumn(this);
    const QString line = devotionalReadingLine(reading);
    // An empty line is the sign that there is nothing to report, and the placeholder then replaces
    // the whole block.
    if (line.isEmpty()) {
        column->addWidget(adminItalicNote(devotionalNoReadingNote(), this));
        return;
    }
    column->addWidget(devotionalSecondaryLine(line, this));
    const QString note = devotionalReadingNote(reading, bankedDays);
    if (!note.isEmpty()) {
        column->addWidget(adminItalicNote(note, this));
    }
}

// There is no empty case here: the note with the longest streak is added even if the buckets give
// no rows.
AdminDevotionalStreakRows::AdminDevotionalStreakRows(const QList<DevotionalStreakBucket> &streaks, qint64 longestStreak, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = devotionalBlockColumn(this);
    addDevotionalRows(column, devotionalStreakRows(streaks), this);
    column->addWidget(adminItalicNote(devotionalStreakNote(longestStreak), this));
}

AdminDevotionalRetentionRows::AdminDevotionalRetentionRows(const DevotionalRetention &retention, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = devotionalBlockColumn(this);
    addDevotionalRows(column, devotionalRetentionRows(retention), this);
    column->addWidget(adminMutedNote(devotionalRetentionNote(retention), this));
}

AdminDevotionalProgressRows::AdminDevotionalProgressRows(
    const QList<AdminDevotionalProgressShare> &progress, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_progress(progress)
    , m_ticker(ticker)
    , m_column(devotionalBlockColumn(this))
{
    rebuild();
}

// Replaces the data and rebuilds all rows, while the expanded state in m_expanded carries over.
void AdminDevotionalProgressRows::setProgress(const QList<AdminDevotionalProgressShare> &progress)
{
    m_progress = progress;
    rebuild();
}

QString AdminDevotionalProgressRows::noteText() const
{
    // The note is missing while the placeholder is shown, and the text is then empty.
    return m_note ? m_note->text() : QString();
}

// Clears the column and fills it again from m_progress. It serves both the constructor, where the
// column is still empty, and setProgress.
void AdminDevotionalProgressRows::rebuild()
{
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *gone = item->widget()) {
            // deleteLater waits for the event loop, so the old widget is hidden at once; otherwise
            // it could be seen behind the new rows until then.
            gone->hide();
            gone->deleteLater();
        }
        // takeAt hands the layout item to the caller, and it is separate from the widget it held.
        delete item;
    }
    // Both pointers refer to widgets that are about to go. They are cleared before the early
    // return below, which would otherwise leave them dangling.
    m_head = nullptr;
    m_note = nullptr;
    const DevotionalProgressTotals totals(m_progress);
    if (totals.sum == 0) {
        m_column->addWidget(adminItalicNote(devotionalNoProgressNote(), this));
        return;
    }
    QList<QWidget *> subRows;
    for (const AdminBarRowModel &row : devotionalProgressSubRows(totals)) {
        // The rows are made without a parent and handed to the expandable row created next.
        subRows.append(adminBarRow(row, nullptr));
    }
    const AdminBarRowModel head = devotionalProgressHead(totals);
    m_head = new AdminExpandableFunnelRow(head.label, head.count, head.max, subRows, QString(), this, m_ticker);
    m_head->setCurve(Curves::easeInOutCubic());
    // Puts the new row into the state the user left the old one in, so fresh data does not close a
    // list being read.
    m_head->jumpTo(m_expanded);
    m_column->addWidget(m_head);
    m_note = adminItalicNote(devotionalProgressNote(totals, m_expanded), this);
    m_column->addWidget(m_note);
    // Connected only once the note exists, because the handler writes to it. The handler stores
    // the state for the next rebuild and words the note to match.
    connect(m_head, &AdminExpandableFunnelRow::expandedChanged, this, [this](bool expanded) {
        m_expanded = expanded;
        // The totals are worked out again from m_progress, since the local ones are gone by the
        // time the row is tapped.
        m_note->setText(devotionalProgressNote(DevotionalProgressTotals(m_progress), expanded));
    });
}

AdminDevotionalStepRows::AdminDevotionalStepRows(const QList<DevotionalStepUsage> &steps, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = devotionalBlockColumn(this);
    const QList<AdminBarRowModel> rows = devotionalStepRows(steps);
    if (rows.isEmpty()) {
        column->addWidget(adminItalicNote(devotionalNoStepNote(), this));
        return;
    }
    addDevotionalRows(column, rows, this);
    column->addWidget(adminItalicNote(devotionalStepNote(), this));
}

// Builds the sections on the older data. Without any history the block hides itself, so it takes
// no room in a parent layout; the card below makes the same test before creating it.
AdminDevotionalHistorySections::AdminDevotionalHistorySections(const DevotionalUsage &usage, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = devotionalBlockColumn(this);
    if (usage.history.isEmpty()) {
        hide();
        return;
    }
    column->addWidget(adminCardDivider(this));
    column->addWidget(new AdminSectionLabel(QStringLiteral("BEFORE THE REDESIGN"), this));
    column->addWidget(adminMutedNote(devotionalHistoryNote(), this));
    const QString accuracy = devotionalHistoryAccuracyLine(usage);
    if (!accuracy.isEmpty()) {
        column->addWidget(devotionalSecondaryLine(accuracy, this));
    }
    const QString levels = devotionalHistoryLevelsLine(usage);
    if (!levels.isEmpty()) {
        column->addWidget(adminMutedNote(levels, this));
    }
    // The two step sections depend on this count, so history without such days still shows its
    // note and the accuracy and levels lines, where they have text.
    if (usage.history.journeyDays > 0) {
        column->addWidget(new AdminSectionLabel(QStringLiteral("STEPS FINISHED PER DAY"), this));
        m_progress = new AdminDevotionalProgressRows(usage.progress, ticker, this);
        column->addWidget(m_progress);
        column->addWidget(new AdminSectionLabel(QStringLiteral("BY STEP"), this));
        column->addWidget(new AdminDevotionalStepRows(usage.steps, this));
    }
}

// --- AdminDevotionalCard --------------------------------------------------------------

AdminDevotionalCard::AdminDevotionalCard(
    const DevotionalUsage &usage, qint64 hours, const QString &windowLabel, AdminUsageViewDeps deps, QWidget *parent)
    : AdminCardFrame(parent)
    , m_usage(usage)
    , m_header(devotionalHeader(usage, windowLabel))
    , m_subtitle(devotionalSubtitle(usage))
{
    // The header and subtitle were worked out in the initialiser list, so the text kept in the
    // members is the very text shown.
    add(adminCardHeader(QStringLiteral("Devotional"), m_header, this));
    add(adminStatRow(
        {{QString::number(usage.users), QStringLiteral("people")}, {QString::number(usage.opens), QStringLiteral("page opens")},
            {QString::number(usage.bankedUsers), QStringLiteral("banked a day")},
            {QString::number(usage.reading.readingDays), QStringLiteral("readings done")}},
        this));
    add(adminMutedNote(m_subtitle, this));
    add(new AdminIncludeMyActivityToggle(
        deps.includeMyActivity ? *deps.includeMyActivity : AppStores::instance().adminIncludeMyDevotions(), this));
    const Clock &clock = deps.clock ? *deps.clock : Clock::system();
    // The window in hours is first turned into a number of days, and the clock tells the series
    // which day it is. A series without activity gives no block, and m_sparkline is then left as
    // it was.
    if (QWidget *perDay = adminPeoplePerDay(usage.usersSeries(adminSeriesDays(hours), clock), this)) {
        // The helper returns the whole block, so the chart is looked up inside it.
        m_sparkline = perDay->findChild<AdminBillingSparkline *>();
        add(perDay);
    }
    add(adminCardDivider(this));
    add(new AdminSectionLabel(QStringLiteral("READING PLAN"), this));
    add(new AdminDevotionalPlanRows(usage.modes, usage.depths, this));
    add(adminCardDivider(this));
    add(new AdminSectionLabel(QStringLiteral("READ-THROUGH"), this));
    add(new AdminDevotionalReadingRows(usage.reading, usage.bankedDays, this));
    add(adminCardDivider(this));
    add(new AdminSectionLabel(QStringLiteral("STREAKS"), this));
    add(new AdminDevotionalStreakRows(usage.streaks, usage.longestStreak, this));
    if (devotionalShowsRetention(usage)) {
        add(adminCardDivider(this));
        add(new AdminSectionLabel(QStringLiteral("DAY TWO"), this));
        // The optional is read without a test of its own, so devotionalShowsRetention must hold
        // only when a retention value is present.
        m_retention = new AdminDevotionalRetentionRows(*usage.retention, this);
        add(m_retention);
    }
    if (!usage.history.isEmpty()) {
        m_history = new AdminDevotionalHistorySections(usage, deps.ticker, this);
        add(m_history);
    }
}
