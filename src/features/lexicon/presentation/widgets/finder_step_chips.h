#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include <QStringList>
#include <QWidget>

#include <functional>

class CellGrid;

// The word finder's step choices: one cell per label, the label centred in 14 px semibold
// text on the surface colour with a border. As a grid, as many columns of cells at least
// 44 px wide as fit (1 to 12), 8 px apart, each as tall as it is wide within 44 ... 56;
// otherwise the cells wrap in rows 8 px apart, each 14 px wider than its label on both
// sides and 40 px high. A tap runs the pick action with the cell's index.
//
// Stand-in: the finder's reference steps come with the word finder screen, which holds
// the rest of this view.
class FinderStepChips : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    FinderStepChips(QStringList labels, std::function<void(int index)> onPick, bool grid, QWidget *parent = nullptr);

    const QStringList &labels() const { return m_labels; }
    bool isGrid() const { return m_grid != nullptr; }
    // In this view's coordinates, for the current width.
    QRectF cellRect(int index) const;
    void tapCell(int index);

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<QRectF> wrapRects(double width) const;

    QStringList m_labels;
    std::function<void(int)> m_onPick;
    CellGrid *m_grid = nullptr;
};
