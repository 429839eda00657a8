#pragma once

#include "features/insights/domain/canon_coverage.h"
#include "shared/widgets/painted_cells_accessible.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

// Where a commentator wrote: every book of the canon as a small square, the Old and the
// New Testament apart under their "· N of M" headers, filled with the primary colour more
// strongly the more entries the book has, the page's book outlined. Only covered books
// take taps; each cell tells its book and entries after 400 ms of hover and to a screen
// reader. Holds no state: the page gives it all.
class CanonCoverageStrip : public QWidget, public PaintedCells
{
    Q_OBJECT

public:
    static constexpr double kCell = 15;
    static constexpr double kGap = 3;

    CanonCoverageStrip(QList<CanonBook> books, QHash<QString, int> counts, std::optional<QString> currentBookId,
        std::function<void(const CanonBook &book)> onTap, QWidget *parent = nullptr);

    const QList<CanonCoverageHalf> &halves() const { return m_halves; }
    // A book's cell in the strip's coordinates at the current width; its index counts
    // through both halves in canonical order.
    QRectF cellRect(int index) const;
    QString tooltipAt(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    int accessibleCellCount() const override { return int(m_books.size()); }
    QString accessibleCellName(int index) const override;
    QRect accessibleCellRect(int index) const override { return cellRect(index).toAlignedRect(); }
    bool accessibleCellPressable(int index) const override;
    bool accessibleCellSelected(int index) const override;
    void pressAccessibleCell(int index) override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Layout
    {
        int width = -1;
        QList<QRectF> headers;
        QList<QRectF> cells;
        double height = 0;
    };
    const Layout &layoutFor(int width) const;
    int cellAt(QPointF point) const;
    int countOf(int index) const;
    void showTooltip();

    QList<CanonBook> m_books;
    QHash<QString, int> m_counts;
    std::optional<QString> m_currentBookId;
    std::function<void(const CanonBook &)> m_onTap;
    QList<CanonCoverageHalf> m_halves;
    int m_max = 0;
    mutable Layout m_layout;
    int m_pressed = -1;
    int m_hovered = -1;
    QTimer m_tooltipDelay;
};
