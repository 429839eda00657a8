/*
 * Lays out a card once, from top to bottom, out of the texts and figures that
 * AdminAiProductionModel::of() derives from the snapshot. The card neither keeps the snapshot nor
 * updates itself, so newer figures need a new card.
 */
#include "features/admin/presentation/widgets/admin_ai_production_card.h"

#include "features/admin/application/admin_ai_quality_texts.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/wrap_row.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A stat's value over its caption.
QWidget *productionStat(const AdminStatFigure &figure, QWidget *parent)
{
    // The 14 on the right belongs to the stat's own width and adds to the gap the wrap row leaves
    // between stats.
    auto *stat = new QWidget(parent);
    auto *column = new QVBoxLayout(stat);
    column->setContentsMargins(0, 0, 14, 0);
    column->setSpacing(2);
    column->addWidget(plainTextLabel(figure.value, fontPx(20, QFont::ExtraBold), AppColors::text(), stat));
    column->addWidget(plainTextLabel(figure.label, fontPx(12), AppColors::textMuted(), stat));
    return stat;
}

} // namespace

AdminAiProductionCard::AdminAiProductionCard(const AdminBillingSnapshot &snapshot, QWidget *parent)
    : AdminCardFrame(parent)
{
    const AdminAiProductionModel card = AdminAiProductionModel::of(snapshot);
    add(adminCardTitle(card.title, this));
    add(adminMutedNote(adminAiProductionIntro(), this));
    auto *stats = new WrapRow(12, 10, this);
    for (const AdminStatFigure &figure : card.stats) {
        stats->add(productionStat(figure, stats));
    }
    add(stats);
    if (card.spendByModel) {
        add(plainTextLabel(*card.spendByModel, fontPx(13), AppColors::textSecondary(), this, true));
    }
    // The divider is added only together with rows, so a window without request kinds does not end
    // in a bare line.
    if (!card.kinds.isEmpty()) {
        add(adminCardDivider(this));
        for (const AdminKindRowModel &kind : card.kinds) {
            auto *row = new AdminKindRow(kind, this);
            // Rows are listed in display order. The card is their parent, so the pointers hold for
            // as long as the card lives.
            m_kindRows.append(row);
            add(row);
        }
    }
    if (card.unavailable) {
        add(adminMutedNote(*card.unavailable, this));
    }
}
