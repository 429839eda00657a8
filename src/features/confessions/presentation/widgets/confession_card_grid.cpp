/*
 * Measures and places cards with a single routine: heightForWidth() runs arrange() without
 * placing, and resizeEvent() runs it with placing, so the height reported to the parent layout
 * matches the rows laid out. The column count is asked afresh for the given width on each pass and
 * is not stored.
 */
#include "features/confessions/presentation/widgets/confession_card_grid.h"

#include <QResizeEvent>

#include <algorithm>

ConfessionCardGrid::ConfessionCardGrid(Columns columns, std::optional<int> cellHeight, int gap, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(600), parent)
    , m_columns(std::move(columns))
    , m_cellHeight(cellHeight)
    , m_gap(gap)
{
    setObjectName(QStringLiteral("ConfessionCardGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ConfessionCardGrid::add(QWidget *card)
{
    // setParent() hides a widget even if it was visible before, hence the show() below.
    card->setParent(this);
    m_cards.append(card);
    card->show();
    updateGeometry();
}

int ConfessionCardGrid::columnsFor(int width) const
{
    // At least one column, also without a callback or when it answers 0, since arrange() divides
    // by this number and steps by it.
    return std::max(1, m_columns ? m_columns(width) : 1);
}

int ConfessionCardGrid::arrange(int width, bool place) const
{
    if (m_cards.isEmpty()) {
        return 0;
    }
    const int columns = columnsFor(width);
    // Whole pixels, rounded down: width 620 with 2 columns and a gap of 12 gives (620 - 12) / 2 =
    // 304, the second card starting at x 316.
    const int cellWidth = std::max(0, (width - (columns - 1) * m_gap) / columns);
    int y = 0;
    for (int first = 0; first < m_cards.size(); first += columns) {
        const int last = std::min<int>(m_cards.size(), first + columns);
        int rowHeight = 0;
        if (m_cellHeight) {
            rowHeight = *m_cellHeight;
        } else {
            for (int i = first; i < last; ++i) {
                QWidget *card = m_cards.at(i);
                rowHeight = std::max(rowHeight, card->hasHeightForWidth() ? card->heightForWidth(cellWidth) : card->sizeHint().height());
            }
        }
        if (place) {
            for (int i = first; i < last; ++i) {
                m_cards.at(i)->setGeometry((i - first) * (cellWidth + m_gap), y, cellWidth, rowHeight);
            }
        }
        // The gap goes between rows only: three cards in 2 columns, 100 high, give 100 + 12 + 100
        // = 212.
        y += rowHeight + (last < m_cards.size() ? m_gap : 0);
    }
    return y;
}

int ConfessionCardGrid::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize ConfessionCardGrid::minimumSizeHint() const
{
    return {0, heightForWidth(width())};
}

void ConfessionCardGrid::resizeEvent(QResizeEvent *event)
{
    arrange(event->size().width(), true);
    // The height depends on the width alone, so a change of height needs no new layout pass.
    if (event->oldSize().width() != event->size().width()) {
        updateGeometry();
    }
}
