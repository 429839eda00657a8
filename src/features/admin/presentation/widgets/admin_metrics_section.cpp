/*
 * Builds the metrics part of the admin page for one window of hours. AdminMetricsSection shows a
 * single warning when the metrics failed to load; otherwise it puts the users card on top and
 * passes the remaining cards to AdminColumns, in the order adminMetricsCards gives. The small
 * cards defined here draw straight from the metrics or a ready model, while the onboarding,
 * devotional and Paths sections also receive their own dependencies.
 */
#include "features/admin/presentation/widgets/admin_metrics_section.h"

#include "features/admin/application/admin_format.h"
#include "features/admin/presentation/widgets/admin_bible_card.h"
#include "features/admin/presentation/widgets/admin_features_card.h"
#include "features/admin/presentation/widgets/admin_insights_card.h"
#include "features/admin/presentation/widgets/admin_quizzes_card.h"
#include "features/admin/presentation/widgets/admin_themes_card.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// One operating system: the count in bold, then the label, as wide as it needs.
class AdminPlatformChip : public QWidget
{
public:
    AdminPlatformChip(const AdminPlatformChipModel &chip, QWidget *parent)
        : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 5, 10, 5);
        row->setSpacing(5);
        // QString::number adds no group separators, so 1234 shows as "1234".
        row->addWidget(plainTextLabel(QString::number(chip.count), fontPx(13, QFont::Bold), AppColors::text(), this));
        row->addWidget(plainTextLabel(chip.label, fontPx(13), AppColors::textSecondary(), this));
        // The background fills the whole widget, so a chip stretched by its layout would show as
        // an oversized box.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::surfaceLight()), 8);
    }
};

} // namespace

AdminPlatformBreakdown::AdminPlatformBreakdown(const QString &label, const QList<AdminPlatformChipModel> &chips, QWidget *parent)
    : QWidget(parent)
    , m_chips(chips)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new AdminSectionLabel(label, this));
    auto *row = new WrapRow(8, 8, this);
    for (const AdminPlatformChipModel &chip : chips) {
        row->add(new AdminPlatformChip(chip, row));
    }
    column->addWidget(row);
}

AdminUsersCard::AdminUsersCard(const AdminUsersCardModel &model, QWidget *parent)
    : AdminCardFrame(parent)
    , m_model(model)
{
    add(adminStatRow(model.figures, this));
    // Guests get a stat row of their own below the main figures; without guest figures there is no
    // second row.
    if (!model.guestFigures.isEmpty()) {
        add(adminStatRow(model.guestFigures, this));
    }
    if (!model.note.isEmpty()) {
        add(adminMutedNote(model.note, this));
    }
    // The divider goes in together with the breakdown, so a card without platforms doesn't end in
    // a stray line.
    if (model.showsPlatforms()) {
        add(adminCardDivider(this));
        m_breakdown = new AdminPlatformBreakdown(model.platformsLabel, model.platformChips, this);
        add(m_breakdown);
    }
}

AdminKindsCard::AdminKindsCard(const AdminMetrics &metrics, QWidget *parent)
    : AdminCardFrame(parent)
{
    add(adminCardHeader(QStringLiteral("Most-used requests"), adminKindsTotal(metrics), this));
    // The header total and the rows come from the same metrics through separate helpers, so a
    // change to which kinds count has to keep the two in step.
    for (const AdminKindRowModel &model : adminKindRows(metrics)) {
        auto *row = new AdminKindRow(model, this);
        m_rows.append(row);
        add(row);
    }
}

// Rows follow the order of the given list; nothing is sorted or cut off here. An empty list leaves
// just the title and the note.
AdminTopUsersCard::AdminTopUsersCard(const QList<TopUserUsage> &users, QWidget *parent)
    : AdminCardFrame(parent)
{
    add(adminCardTitle(QStringLiteral("Heaviest users"), this));
    add(adminMutedNote(QStringLiteral("Short account or device ids — enough to see if one user is most of the load."), this));
    for (const TopUserUsage &user : users) {
        auto *line = new QWidget(this);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        // The id has the row's only stretch factor, so it takes the spare width and is elided when
        // space runs out, while the "device" tag and the count keep to the right.
        row->setSpacing(8);
        // The app's sans face draws its digits tabular, so the ids line up.
        row->addWidget(new ElidedTextLabel(user.ref, fontPx(13), toQColor(AppColors::text()), 1, 1.2, line), 1);
        // Only device ids are tagged; a row without the tag is an account.
        if (user.isDevice()) {
            row->addWidget(plainTextLabel(QStringLiteral("device"), fontPx(12), AppColors::textMuted(), line));
        }
        row->addWidget(plainTextLabel(QString::number(user.requests), fontPx(13, QFont::Bold), AppColors::text(), line));
        add(line);
        ++m_rows;
    }
}

AdminMetricsSection::AdminMetricsSection(const AdminMetrics &metrics, qint64 hours, AdminUsageSectionsDeps sections, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // A failed load replaces the whole section: the return below skips the users card and the
    // columns, so no figures appear beside the warning.
    if (metrics.error) {
        m_warning = plainTextLabel(QStringLiteral("Metrics unavailable: ") + *metrics.error, fontPx(14), AppColors::warning(), this, true);
        column->addWidget(m_warning);
        return;
    }
    // The users card goes into the outer column and not into the cards list, which keeps it above
    // the columns at full width. The model may decline to produce a card, and then the columns
    // come first.
    if (const std::optional<AdminUsersCardModel> users = AdminUsersCardModel::of(metrics, hours)) {
        m_users = new AdminUsersCard(*users, this);
        column->addWidget(m_users);
    }
    const QString window = formatWindowLabel(hours);
    QList<QWidget *> cards;
    // This list decides both which cards appear and their order. The cases dereference their
    // records unchecked, so adminMetricsCards may name a card only when its record is present. The
    // switch has no default: a new enumerator without a case would add nothing to the page.
    for (AdminMetricsCard card : adminMetricsCards(metrics)) {
        switch (card) {
        case AdminMetricsCard::kinds:
            cards.append(new AdminKindsCard(metrics, this));
            break;
        case AdminMetricsCard::onboarding:
            // The sections take the raw hours and their own dependencies, unlike the plain cards
            // below, which need only the formatted window label. Each is also kept in a member
            // besides the list, so it can be reached after the columns are built.
            m_onboarding = new AdminOnboardingSection(*metrics.onboarding, hours, sections.onboarding, this);
            cards.append(m_onboarding);
            break;
        case AdminMetricsCard::devotional:
            m_devotional = new AdminDevotionalSection(*metrics.devotional, hours, sections.devotional, this);
            cards.append(m_devotional);
            break;
        case AdminMetricsCard::paths:
            m_paths = new AdminPathsSection(*metrics.paths, hours, sections.paths, this);
            cards.append(m_paths);
            break;
        case AdminMetricsCard::features:
            cards.append(new AdminFeaturesCard(*metrics.features, window, this));
            break;
        case AdminMetricsCard::quizzes:
            // Quizzes have no record of their own; the card reads the feature usage, so this case
            // needs metrics.features just as the features case does.
            cards.append(new AdminQuizzesCard(*metrics.features, window, this));
            break;
        case AdminMetricsCard::bible:
            cards.append(new AdminBibleCard(*metrics.bible, window, this));
            break;
        case AdminMetricsCard::insights:
            cards.append(new AdminInsightsCard(*metrics.insights, window, this));
            break;
        case AdminMetricsCard::themes:
            cards.append(new AdminThemesCard(*metrics.themes, window, this));
            break;
        case AdminMetricsCard::topUsers:
            cards.append(new AdminTopUsersCard(metrics.topUsers, this));
            break;
        }
    }
    // Built after the loop because it takes the finished list. With no cards listed it is still
    // created, from an empty list.
    m_columns = new AdminColumns(cards, 12, this);
    column->addWidget(m_columns);
}
