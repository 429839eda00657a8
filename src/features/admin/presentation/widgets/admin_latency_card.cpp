/*
 * Shows response times as a titled card whose content is decided by AdminLatencyCardModel: either
 * one message or a list of rows. The constructor only turns that model into widgets, so wording,
 * scaling and the choice between error, empty and filled states belong to the model.
 */
#include "features/admin/presentation/widgets/admin_latency_card.h"

#include "features/admin/application/admin_ai_quality_texts.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr double kLatencyBarThickness = 6;

} // namespace

AdminLatencyCard::AdminLatencyCard(const QList<AiLatencyRow> &rows, qint64 hours, const std::optional<QString> &error, QWidget *parent)
    : AdminCardFrame(parent)
{
    const AdminLatencyCardModel card = AdminLatencyCardModel::of(rows, hours, error);
    add(adminCardTitle(card.title, this));
    add(adminMutedNote(adminLatencyDescription(), this));
    // A message excludes rows: returning here leaves m_bars empty, while on the other path
    // m_message stays null. Title and description are already added, so they show in both cases.
    if (!card.message.isEmpty()) {
        m_message = adminMutedNote(card.message, this);
        add(m_message);
        return;
    }
    for (const AdminLatencyRowModel &row : card.rows) {
        auto *entry = new QWidget(this);
        auto *lines = new QVBoxLayout(entry);
        lines->setContentsMargins(0, 2, 0, 2);
        lines->setSpacing(4);
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        top->addWidget(plainTextLabel(row.heading, fontPx(13), AppColors::text(), entry, true), 1);
        top->addWidget(plainTextLabel(row.times, fontPx(13, QFont::Bold), AppColors::text(), entry));
        lines->addLayout(top);
        // The fraction comes ready from the model, since scaling one bar needs the times of the
        // other rows.
        auto *bar = new AdminFractionBar(row.fraction, kLatencyBarThickness, AppColors::primary(), entry);
        bar->setTrack(AppColors::border());
        lines->addWidget(bar);
        lines->addWidget(plainTextLabel(row.counts, fontPx(12), AppColors::textMuted(), entry, true));
        m_bars.append(bar);
        add(entry);
    }
}
