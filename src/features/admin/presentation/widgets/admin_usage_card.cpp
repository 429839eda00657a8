/*
 * Turns a usage card model into widgets in one pass of the constructor, from the header down to
 * the footnote. Texts the model leaves empty get no widget, apart from the summary, which is
 * always added. The card keeps a copy of the model and pointers to the views it made; nothing here
 * redraws them, so new figures need a new card.
 */
#include "features/admin/presentation/widgets/admin_usage_card.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"

#include <QLabel>
#include <QVBoxLayout>

AdminUsageCard::AdminUsageCard(const AdminUsageCardModel &model, Trailing trailing, QWidget *parent)
    : AdminCardFrame(parent)
    , m_model(model)
{
    add(adminCardHeader(model.title, model.windowLabel, this));
    m_summary = plainTextLabel(model.summary, fontPx(13), AppColors::textSecondary(), this, true);
    add(m_summary);
    for (const AdminUsageBlock &block : model.blocks) {
        // A block stands a little apart from the one above; its rows sit closer together.
        auto *box = new QWidget(this);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 6, 0, 0);
        column->setSpacing(8);
        column->addWidget(new AdminSectionLabel(block.label, box));
        if (!block.line.isEmpty()) {
            column->addWidget(
                block.lineMuted ? adminMutedNote(block.line, box) : plainTextLabel(block.line, fontPx(13), AppColors::text(), box, true));
        }
        for (const AdminUsageRow &row : block.rows) {
            // An empty `trailing` tests false and is not called. The view it makes gets the
            // block's box as its parent and is handed to the row through the options.
            QWidget *mark = trailing ? trailing(row, box) : nullptr;
            auto *view = new AdminFunnelRow(row.label, row.count, row.max, AdminFunnelRow::Options{row.sub, mark, row.note}, box);
            column->addWidget(view);
            // One flat list across the blocks: with blocks of 2 and 3 rows, the second block
            // starts at index 2.
            m_rows.append(view);
        }
        if (!block.more.isEmpty()) {
            column->addWidget(adminMutedNote(block.more, box));
        }
        add(box);
    }
    if (!model.footnote.isEmpty()) {
        m_footnote = plainTextLabel(model.footnote, fontPx(11), AppColors::textMuted(), this, true);
        add(m_footnote);
    }
}
