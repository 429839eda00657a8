/*
 * Builds the transcript vendor's card from up to three sections below its title: the chart of
 * metered days, the plan's details and the warning. Each section depends on its own condition, so
 * any of them can be missing without the others, and the matching accessor then stays null. The
 * texts are worked out once from the vendor and the clock, so a card left open does not count down
 * the days; a new card is needed for that. The only action is the button that opens the dashboard.
 */
#include "features/admin/presentation/widgets/supadata_usage_card.h"

#include "features/admin/application/admin_spend_texts.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_usage_bar_chart.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A value in large bold type above its muted caption.
QWidget *supadataFigure(const QString &value, const QString &caption, bool alignEnd, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // The alignment also keeps each label at its own width instead of stretching it over the
    // column, so the right-hand figure and its caption both end at the right edge.
    const Qt::Alignment side = alignEnd ? Qt::AlignRight : Qt::AlignLeft;
    column->addWidget(plainTextLabel(value, fontPx(22, QFont::Bold), AppColors::text(), box), 0, side);
    column->addWidget(plainTextLabel(caption, fontPx(12), AppColors::textMuted(), box), 0, side);
    return box;
}

} // namespace

SupadataUsageDetails::SupadataUsageDetails(const QString &planName, qint64 used, qint64 limit, double fraction, const QString &footnote,
    const std::optional<QString> &reset, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(plainTextLabel(QStringLiteral("Usage Details"), fontPx(15, QFont::Bold), AppColors::text(), this));

    auto *share = new QHBoxLayout;
    share->setSpacing(8);
    // Both texts align to the bottom, so the smaller reset text sits level with the foot of the
    // larger share text. Without a reset the share takes the whole row.
    share->addWidget(plainTextLabel(supadataShareText(fraction), fontPx(14, QFont::DemiBold), AppColors::text(), this), 1, Qt::AlignBottom);
    if (reset) {
        share->addWidget(plainTextLabel(*reset, fontPx(12), AppColors::textMuted(), this), 0, Qt::AlignBottom);
    }
    column->addLayout(share);

    // The usual colour here is the text colour, not the primary one the allowance gauges use; the
    // warning rule is the same adminBarWarns().
    m_bar = new AdminFractionBar(fraction, 8, adminBarWarns(fraction) ? AppColors::warning() : AppColors::text(), this);
    column->addWidget(m_bar);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(8);
    // Equal stretches give each figure half the row. The numbers are printed as plain digits
    // without group separators: 12500 shows as "12500".
    figures->addWidget(supadataFigure(QString::number(used), QStringLiteral("Used credits"), false, this), 1, Qt::AlignTop);
    figures->addWidget(supadataFigure(QString::number(limit), QStringLiteral("Max credits in plan"), true, this), 1, Qt::AlignTop);
    column->addLayout(figures);

    column->addWidget(adminMutedNote(footnote, this));
    column->addWidget(adminCardDivider(this));

    auto *plan = new QHBoxLayout;
    plan->setSpacing(8);
    plan->addWidget(plainTextLabel(planName, fontPx(14), AppColors::text(), this), 1);
    m_changePlan = new AdminOutlinedButton(
        QStringLiteral("Change plan"),
        [] {
            // A setting of the build; left empty, the button opens nothing.
            const QString address = supadataDashboardAddress();
            if (!address.isEmpty()) {
                fireAndForget(openWebLink(address), QStringLiteral("[SupadataCard] change plan"));
            }
        },
        this);
    plan->addWidget(m_changePlan);
    column->addLayout(plan);
}

SupadataUsageCard::SupadataUsageCard(const VendorBilling &vendor, const Clock *clock, QWidget *parent)
    : QWidget(parent)
{
    // The clock is used only during construction and its pointer is not kept, so it need not
    // outlive the card.
    const SupadataCardTexts texts = supadataCardTexts(vendor, clock ? *clock : Clock::system());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 12);
    auto *frame = new AdminCardFrame(this);
    outer->addWidget(frame);
    QVBoxLayout *column = frame->content();
    column->addWidget(adminCardTitle(QStringLiteral("Supadata Used Credits"), frame));
    column->addWidget(plainTextLabel(texts.subtitle, fontPx(13), AppColors::textMuted(), frame, true));
    if (texts.hasMeteredUsage) {
        QList<QDate> days;
        QList<double> values;
        for (const BillingPoint &point : texts.cycle) {
            // The date is taken in UTC. In a zone west of UTC, a point at midnight UTC would
            // otherwise fall on the day before and get the wrong label.
            days.append(point.day.toUTC().date());
            // Each point adds one day and one value, so the two lists stay equally long and the
            // axis dates match the bars by position.
            values.append(double(point.units));
        }
        column->addWidget(adminCardDivider(frame));
        m_chart = new AdminUsageBarChart(days, values, frame);
        column->addWidget(m_chart);
    }
    if (vendor.plan) {
        column->addWidget(adminCardDivider(frame));
        m_details = new SupadataUsageDetails(
            vendor.plan->name, vendor.plan->used, vendor.plan->limit, vendor.plan->fraction(), texts.footnote, texts.reset, frame);
        column->addWidget(m_details);
    }
    // Outside the plan's condition, so a warning still shows when there is no plan to describe.
    if (vendor.warning) {
        column->addWidget(plainTextLabel(*vendor.warning, fontPx(13), AppColors::warning(), frame, true));
    }
}
