#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

// Cards in equal columns that do not scroll by themselves, filled row by row in order,
// `gap` apart both ways; the last row's empty columns stay blank. Every cell is
// `cellHeight` high when one is given, else each row takes the height of its tallest card
// for the column width. The column count follows the grid's width.
class ConfessionCardGrid : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    using Columns = std::function<int(int width)>;

    ConfessionCardGrid(Columns columns, std::optional<int> cellHeight, int gap = 12, QWidget *parent = nullptr);

    // Takes the card over.
    void add(QWidget *card);
    const QList<QWidget *> &cards() const { return m_cards; }
    int columnsFor(int width) const;
    // The columns at the current width.
    int columns() const { return columnsFor(width()); }

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the cards out for `width` (placing them when `place`); answers the height.
    int arrange(int width, bool place) const;

    Columns m_columns;
    std::optional<int> m_cellHeight;
    int m_gap;
    QList<QWidget *> m_cards;
};
