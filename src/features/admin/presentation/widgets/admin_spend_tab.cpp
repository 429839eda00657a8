/*
 * Lays out one billing snapshot from top to bottom: heading, total with the subscriptions line,
 * caption, vendor cards and footnote. Everything is built in the constructor and nothing here
 * updates it later, so a new snapshot needs a new tab. The vendor's id picks the card class, and
 * the cards are gathered into a list first because AdminColumns takes them all at once.
 */
#include "features/admin/presentation/widgets/admin_spend_tab.h"

#include "features/admin/application/admin_format.h"
#include "features/admin/presentation/widgets/admin_billing_vendor_card.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/allowance_usage_card.h"
#include "features/admin/presentation/widgets/supadata_usage_card.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

AdminSpendTab::AdminSpendTab(const AdminBillingSnapshot &snapshot, AdminSpendTabDeps deps, QWidget *parent)
    : QWidget(parent)
{
    const AdminTimeOfDayFormat timeOfDay = deps.timeOfDay ? deps.timeOfDay : adminSystemTimeOfDayFormat();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(plainTextLabel(QStringLiteral("Total spend"), fontPx(13), AppColors::textMuted(), this));

    auto *total = new QHBoxLayout;
    total->setSpacing(12);
    // The backend's own total: the cards below are not added up into it.
    total->addWidget(
        plainTextLabel(formatUsd(snapshot.totalSpendUsd), fontPx(36, QFont::ExtraBold), AppColors::text(), this), 0, Qt::AlignBottom);
    // An empty optional adds no label, so the total then stands alone. Both labels are
    // bottom-aligned because their type sizes differ so much (36 against 13).
    if (const std::optional<QString> subscriptions = adminSubscriptionsLine(snapshot.subscriptionsUsd())) {
        total->addWidget(plainTextLabel(*subscriptions, fontPx(13), AppColors::textMuted(), this), 0, Qt::AlignBottom);
    }
    // Takes up the spare width, which keeps the two labels together at the leading edge.
    total->addStretch(1);
    column->addLayout(total);

    column->addWidget(
        plainTextLabel(adminSpendCaption(snapshot.hours, snapshot.generatedAt, timeOfDay), fontPx(13), AppColors::textMuted(), this, true));
    column->addSpacing(10);

    QList<QWidget *> cards;
    cards.reserve(snapshot.vendors.size());
    // Appending in loop order is what keeps the cards in the order of the snapshot's vendors.
    for (const VendorBilling &vendor : snapshot.vendors) {
        switch (adminVendorCardKind(vendor.id)) {
        case AdminVendorCardKind::transcript:
            cards.append(new SupadataUsageCard(vendor, deps.clock));
            break;
        case AdminVendorCardKind::allowance:
            cards.append(new AllowanceUsageCard(vendor));
            break;
        case AdminVendorCardKind::generic:
            cards.append(new AdminBillingVendorCard(vendor));
            break;
        }
    }
    // Every card brings its own space below it.
    m_columns = new AdminColumns(cards, 0, this);
    column->addWidget(m_columns);
    column->addWidget(adminMutedNote(adminSpendFootnote(), this));
}
