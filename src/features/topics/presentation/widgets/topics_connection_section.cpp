/*
 * Builds the whole section once, in the constructor, as a single column: title, explanation,
 * diagram, then legend. The column has no margins of its own; the labels and the legend each carry
 * the side inset, so the diagram alone runs the full width. Only the graph is kept as a member,
 * and nothing here changes the content after construction.
 */
#include "features/topics/presentation/widgets/topics_connection_section.h"

#include "features/topics/presentation/widgets/topic_illustrations.h"
#include "features/topics/presentation/widgets/topic_legend_key.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kConnectionSideInset = 20;
constexpr Color kMatchedByAiColour = Color::argb(0xFFF5B642);

} // namespace

TopicsConnectionSection::TopicsConnectionSection(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The inset is set on the label and not on the column, because a column margin would narrow
    // the diagram as well.
    auto *title = plainTextLabel(QStringLiteral("How Topics Connect"), fontPx(19, QFont::Bold), AppColors::text(), this, true);
    title->setContentsMargins(kConnectionSideInset, 0, kConnectionSideInset, 0);
    column->addWidget(title);
    auto *text = plainTextLabel(
        QStringLiteral("Every topic — and the definition behind it — threads together the Bible passages, letters, sermon insights, "
                       "and hymns that share its theme, tagged by hand or matched automatically with AI language models."),
        fontPx(13), AppColors::textMuted(), this, true);
    text->setContentsMargins(kConnectionSideInset, 0, kConnectionSideInset, 0);
    column->addWidget(text);
    m_graph = new TopicsConnectionGraph(this, ticker);
    column->addWidget(m_graph);

    auto *legend = new WrapRow(18, 6, this);
    legend->setLineAlignment(Qt::AlignVCenter);
    legend->add(topicLegendKey(
        topicLegendDot(AppColors::textSecondary(), 10), QStringLiteral("Tagged by hand"), 12, AppColors::textMuted(), 6, legend));
    // The icon takes the place the coloured dot has in the first entry. The label is fixed to the
    // pixmap's 14 by 14, so the layout cannot stretch it away from its text.
    auto *sparkle = new QLabel;
    sparkle->setPixmap(MaterialIcons::icon(QStringLiteral("auto_awesome"), toQColor(kMatchedByAiColour), 14).pixmap(14, 14));
    sparkle->setFixedSize(14, 14);
    legend->add(topicLegendKey(sparkle, QStringLiteral("Matched by AI"), 12, AppColors::textMuted(), 6, legend));
    // The wrapping row lays out to its own edges, so the inset is a frame around it.
    auto *inset = new QWidget(this);
    auto *insetLayout = new QVBoxLayout(inset);
    insetLayout->setContentsMargins(kConnectionSideInset, 0, kConnectionSideInset, 0);
    // The legend was created as a child of the section; it has to belong to the inset before the
    // inset's layout can place it.
    legend->setParent(inset);
    insetLayout->addWidget(legend);
    column->addWidget(inset);
}
