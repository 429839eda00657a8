#pragma once

#include "features/topics/application/topics_map_canon_rules.h"
#include "shared/widgets/painted_cells_accessible.h"

#include <QRectF>
#include <QWidget>

#include <optional>

// Every Bible book as one cell in canon order, the Old Testament's beside the New's,
// tinted by how many of the selected topic's verses fall in it, with the testaments'
// labels under the cells and one line naming the books with the most (or the hovered
// one). Faint cells and "Counting its verses…" while the counts are none. The page
// makes a new strip for each topic; only the hovered cell lives in the strip.
class TopicsMapCanon : public QWidget, public PaintedCells
{
    Q_OBJECT

public:
    TopicsMapCanon(TopicsMapBooks books, TopicsMapBookCounts counts, QWidget *parent = nullptr);

    // The book's cell in the strip's coordinates at the current width.
    QRectF cellRect(int index) const;
    std::optional<int> hovered() const { return m_hovered; }
    QString readoutText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    int accessibleCellCount() const override { return int(m_books.size()); }
    QString accessibleCellName(int index) const override;
    QRect accessibleCellRect(int index) const override { return cellRect(index).toAlignedRect(); }
    bool accessibleCellPressable(int) const override { return false; }
    bool accessibleCellSelected(int index) const override { return m_hovered == index; }
    void pressAccessibleCell(int) override {}

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The two testaments' parts: their left edges and widths at one width.
    struct Parts
    {
        double oldLeft = 0;
        double oldWidth = 0;
        double newLeft = 0;
        double newWidth = 0;
    };
    Parts partsFor(double width) const;
    int cellAt(QPointF point) const;
    void setHovered(std::optional<int> index);
    void paintLabels(QPainter &painter, double left, double width, const QString &first, const QString &title, const QString &last) const;

    TopicsMapBooks m_books;
    TopicsMapBookCounts m_counts;
    int m_max = 1;
    TopicsMapCanonSplit m_split;
    std::optional<int> m_hovered;
};
