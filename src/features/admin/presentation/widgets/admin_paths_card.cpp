/*
 * Builds the Paths card from a PathsUsage record: headline figures, a subtitle, the switch and a
 * chart of people per day, followed by labelled blocks of bar rows and a closing note. The model
 * functions turn the record into AdminBarRowModel lists and texts, and the small block widgets lay
 * these out. Blocks with nothing to count show an explanatory note in place of their rows, while
 * the retention block is left out altogether. Everything is built once in the constructors, so new
 * figures need a new card.
 */
#include "features/admin/presentation/widgets/admin_paths_card.h"

#include "features/admin/presentation/widgets/admin_billing_sparkline.h"
#include "features/admin/presentation/widgets/admin_devotional_section.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "utils/clock.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QVBoxLayout *pathsBlockColumn(QWidget *block)
{
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return column;
}

// The rows, then the note; only `emptyNote` without rows.
void fillPathsBlock(QWidget *block, const QList<AdminBarRowModel> &rows, const QString &emptyNote, const QString &note)
{
    QVBoxLayout *column = pathsBlockColumn(block);
    // Without rows the ordinary note is dropped as well, since it would explain bars that are not
    // there.
    if (rows.isEmpty()) {
        column->addWidget(new AdminPathsNote(emptyNote, block));
        return;
    }
    for (const AdminBarRowModel &row : rows) {
        column->addWidget(adminBarRow(row, block));
    }
    // An empty note means none is wanted; adding it anyway would leave a blank line and its
    // spacing.
    if (!note.isEmpty()) {
        column->addWidget(new AdminPathsNote(note, block));
    }
}

} // namespace

AdminPathsNote::AdminPathsNote(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(adminItalicNote(text, this));
}

AdminPathsModeRows::AdminPathsModeRows(const QList<PathsModeUsage> &modes, QWidget *parent)
    : QWidget(parent)
{
    fillPathsBlock(this, pathsModeRows(modes), pathsNoModeNote(), pathsModeNote());
}

AdminPathsAccuracyRows::AdminPathsAccuracyRows(
    const QList<PathsAccuracyRow> &rows, const QString &emptyText, const QString &note, QWidget *parent)
    : QWidget(parent)
{
    fillPathsBlock(this, pathsAccuracyRows(rows), emptyText, note);
}

AdminPathsScopeRows::AdminPathsScopeRows(const QList<PathsScopeUsage> &scopes, const QList<PathsQuickPlayRow> &quick, QWidget *parent)
    : QWidget(parent)
{
    const QList<AdminBarRowModel> rows = pathsScopeRows(scopes, quick);
    // The quick-play note is shown only if at least one row is a sub row. Rows flagged false,
    // false, true bring it in; with false, false the empty string makes fillPathsBlock() leave it
    // out.
    const bool quickPlay = std::any_of(rows.begin(), rows.end(), [](const AdminBarRowModel &row) { return row.sub; });
    fillPathsBlock(this, rows, pathsNoScopeNote(), quickPlay ? pathsQuickPlayNote() : QString());
}

AdminPathsReachRows::AdminPathsReachRows(const PathsReach &reach, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = pathsBlockColumn(this);
    // This block holds a sentence rather than bars, so it cannot use fillPathsBlock() and handles
    // its empty case itself.
    if (!pathsShowsReach(reach)) {
        column->addWidget(new AdminPathsNote(pathsNoReachNote(), this));
        return;
    }
    column->addWidget(plainTextLabel(pathsReachText(reach), fontPx(13), AppColors::textSecondary(), this, true));
    column->addWidget(new AdminPathsNote(pathsWalkNote(reach), this));
}

AdminPathsRetentionRows::AdminPathsRetentionRows(const PathsRetention &retention, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = pathsBlockColumn(this);
    for (const AdminBarRowModel &row : pathsRetentionRows(retention)) {
        column->addWidget(adminBarRow(row, this));
    }
    // The footnote is added even when there are no rows. The card decides beforehand whether this
    // block appears.
    column->addWidget(adminMutedNote(pathsRetentionFootnote(retention), this));
}

AdminPathsCard::AdminPathsCard(const PathsUsage &usage, qint64 hours, const QString &windowLabel, AdminUsageViewDeps deps, QWidget *parent)
    : AdminCardFrame(parent)
    , m_usage(usage)
    , m_header(pathsHeader(usage, windowLabel))
    , m_subtitle(pathsSubtitle(usage))
{
    add(adminCardHeader(QStringLiteral("Paths"), m_header, this));
    add(adminStatRow(
        {{QString::number(usage.users), QStringLiteral("people")}, {QString::number(usage.answered()), QStringLiteral("questions")},
            {QString::number(usage.triviaCompleted), QStringLiteral("rounds finished")},
            {QString::number(usage.pathsCompleted), QStringLiteral("paths finished")}},
        this));
    add(adminMutedNote(m_subtitle, this));
    add(new AdminIncludeMyActivityToggle(
        deps.includeMyActivity ? *deps.includeMyActivity : AppStores::instance().adminIncludeMyPaths(), this));
    const Clock &clock = deps.clock ? *deps.clock : Clock::system();
    // The helper may return null, and then the card has no chart. Otherwise it returns a plain
    // widget, so the sparkline is looked up by type among its descendants.
    if (QWidget *perDay = adminPeoplePerDay(usage.usersSeries(adminSeriesDays(hours), clock), this)) {
        m_sparkline = perDay->findChild<AdminBillingSparkline *>();
        add(perDay);
    }
    // Keeps each block in the same order: divider, label, rows. The rows widget is already built
    // when this runs; add() gives it its place in the card.
    const auto block = [this](const QString &label, QWidget *rows) {
        add(adminCardDivider(this));
        add(new AdminSectionLabel(label, this));
        add(rows);
    };
    block(QStringLiteral("THE TWO WALKS"), new AdminPathsModeRows(usage.modes, this));
    block(QStringLiteral("TRIVIA BY DIFFICULTY"), new AdminPathsAccuracyRows(usage.levels, pathsNoTriviaNote(), pathsTriviaNote(), this));
    block(QStringLiteral("CATECHISM PATHS BY QUESTION KIND"),
        new AdminPathsAccuracyRows(usage.kinds, pathsNoKindNote(), pathsKindNote(), this));
    block(QStringLiteral("WHAT GETS PLAYED"), new AdminPathsScopeRows(usage.scopes, usage.quick, this));
    block(QStringLiteral("HOW FAR THEY GET"), new AdminPathsReachRows(usage.reach, this));
    // The retention figures are dereferenced inside this branch, so the check must stay ahead of
    // the construction.
    if (pathsShowsRetention(usage)) {
        m_retention = new AdminPathsRetentionRows(*usage.retention, this);
        block(QStringLiteral("DAY TWO"), m_retention);
    }
    add(new AdminPathsNote(pathsClosingNote(), this));
}
