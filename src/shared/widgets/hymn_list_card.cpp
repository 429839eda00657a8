#include "shared/widgets/hymn_list_card.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"

#include <QLabel>
#include <QVBoxLayout>

HymnListCard::HymnListCard(Hymn hymn, QStringList traditions, QStringList topicIds, QWidget *parent)
    : QWidget(parent)
    , m_hymn(std::move(hymn))
{
    Q_UNUSED(topicIds);
    setObjectName(QStringLiteral("HymnListCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(3);
    const auto add = [this, column](const QString &text, double px, int weight, Color color) {
        m_lines.append(text);
        QLabel *label = plainTextLabel(text, fontPx(px, QFont::Weight(weight)), color, this, true);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    };
    add(m_hymn.title, 14, 700, AppColors::text());
    const std::optional<QString> second = m_hymn.author && !m_hymn.author->isEmpty() ? m_hymn.author : m_hymn.firstLine;
    if (second && !second->isEmpty()) {
        add(*second, 12, 400, AppColors::textSecondary());
    }
    QStringList meta;
    if (m_hymn.meter && !m_hymn.meter->isEmpty()) {
        meta.append(*m_hymn.meter);
    }
    meta.append(traditions);
    if (!meta.isEmpty()) {
        add(meta.join(QStringLiteral(" · ")), 11, 500, AppColors::textMuted());
    }
}

QStringList HymnListCard::lines() const
{
    return m_lines;
}
