/*
 * Lays out a vendor's allowances as a card with one gauge row per allowance. Whether there is
 * anything to show is decided once, at construction, and both size hints follow that decision. An
 * empty card builds no children, and its gaugeRows() list stays empty. The gauges, plan and
 * warning are read while building and not kept, so new figures need a new card.
 */
#include "features/admin/presentation/widgets/allowance_usage_card.h"

#include "features/admin/application/admin_spend_texts.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

AdminGaugeRow::AdminGaugeRow(const UsageGauge &gauge, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    // The stretch of 1 gives the label the spare width, which pushes the figures to the right
    // edge.
    line->addWidget(plainTextLabel(gauge.label, fontPx(14), AppColors::text(), this), 1);
    line->addWidget(plainTextLabel(
        gauge.usedLabel() + QStringLiteral(" / ") + gauge.limitLabel(), fontPx(13, QFont::DemiBold), AppColors::text(), this));
    column->addLayout(line);
    // One fraction sets both the bar's length and its colour, so the warning colour cannot
    // disagree with what the bar shows.
    const double fraction = gauge.fraction();
    m_bar = new AdminFractionBar(fraction, 6, adminBarWarns(fraction) ? AppColors::warning() : AppColors::primary(), this);
    column->addWidget(m_bar);
    if (gauge.detail) {
        column->addWidget(adminMutedNote(*gauge.detail, this));
    }
}

AllowanceUsageCard::AllowanceUsageCard(const VendorBilling &vendor, QWidget *parent)
    : QWidget(parent)
    , m_empty(!adminAllowanceShown(vendor))
{
    if (m_empty) {
        // Still a member of the columns, so the cards after it keep their sides.
        setFixedSize(0, 0);
        return;
    }
    auto *outer = new QVBoxLayout(this);
    // The gap of 12 below the card is part of the card itself. An empty card returns before this,
    // so it leaves no gap either.
    outer->setContentsMargins(0, 0, 0, 12);
    auto *frame = new AdminCardFrame(this);
    outer->addWidget(frame);
    QVBoxLayout *column = frame->content();
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(adminCardTitle(vendor.label, frame), 1);
    if (const std::optional<QString> plan = adminAllowancePlanLabel(vendor)) {
        header->addWidget(plainTextLabel(*plan, fontPx(13), AppColors::textMuted(), frame));
    }
    column->addLayout(header);
    for (const UsageGauge &gauge : vendor.gauges) {
        auto *row = new AdminGaugeRow(gauge, frame);
        m_rows.append(row);
        column->addWidget(row);
    }
    if (vendor.warning) {
        column->addWidget(plainTextLabel(adminAllowanceWarningLine(*vendor.warning), fontPx(13), AppColors::warning(), frame, true));
    }
    column->addWidget(adminMutedNote(vendor.sourceNote, frame));
}

QSize AllowanceUsageCard::sizeHint() const
{
    // A layout reads the hints as well as the fixed size, so an empty card answers zero in both.
    // With content, QWidget's own answer comes from the layout built in the constructor.
    return m_empty ? QSize(0, 0) : QWidget::sizeHint();
}

QSize AllowanceUsageCard::minimumSizeHint() const
{
    return m_empty ? QSize(0, 0) : QWidget::minimumSizeHint();
}
