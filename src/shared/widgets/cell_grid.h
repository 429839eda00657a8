#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include "utils/color.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class AnimationController;
class TickerProvider;

// How a grid of labelled cells looks: columns, cell height, gaps, corner radius, the label
// font and the colours of an ordinary and of the chosen cell (a transparent fill or border
// draws none).
struct CellGridStyle
{
    int columns = 8;
    double cellHeight = 38;
    // Width over height of a cell; when set the cells follow the grid's width and
    // `cellHeight` is ignored.
    std::optional<double> aspectRatio;
    // Columns that follow the width: as many cells at least this wide as fit with their
    // gaps, from 1 up to `columns`.
    std::optional<double> minCellWidth;
    // With an aspect ratio, the cell height kept within these.
    double minCellHeight = 0;
    double maxCellHeight = 1e9;
    double spacing = 6;
    // Below each row; the spacing when none.
    std::optional<double> rowGap;
    double radius = 8;
    int fontPx = 13;
    int weight = 600;
    Color fill;
    Color ink;
    Color chosenFill;
    Color chosenInk;
    double borderWidth = 0;
    Color border;
    Color chosenBorder;
    // How long a cell takes to change between its ordinary and its chosen colours; 0 jumps.
    // Scaled by the motion policy.
    int transitionMs = 0;
};

// A non-scrolling grid of labelled cells, painted in one view and as tall as its rows for
// any width (the picker's and the drawer's book, chapter and verse grids). A click on a cell
// answers its index and its centre in the window's coordinates. One cell may be the chosen
// one; a hidden cell is left empty (a number that is flying elsewhere).
class CellGrid : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    using Tap = std::function<void(int index, QPointF windowCentre)>;

    CellGrid(QStringList labels, CellGridStyle style, Tap tap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~CellGrid() override;

    void setTapAction(Tap tap) { m_tap = std::move(tap); }
    void setChosen(std::optional<int> index);
    // Every cell from `first` to `last` (indexes, both included) is chosen; none clears.
    void setChosenRange(std::optional<std::pair<int, int>> range);
    bool isChosen(int index) const;
    void setHiddenCell(std::optional<int> index);
    // Cells that stand dimmed to 28 % and take no press, hover or tap; empty: all enabled.
    void setDisabledCells(QList<bool> disabled);
    bool isCellEnabled(int index) const;
    // The first chosen cell.
    std::optional<int> chosen() const { return m_chosen ? std::optional<int>(m_chosen->first) : std::nullopt; }
    const QStringList &labels() const { return m_labels; }
    // In this view's coordinates, for the current width.
    QRectF cellRect(int index) const;
    // Taps cell `index` as a click does (tests, keyboard).
    void tapCell(int index);

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::optional<int> indexAt(QPointF position) const;
    double rowGap() const { return m_style.rowGap.value_or(m_style.spacing); }
    int columnsFor(double width) const;
    double cellWidth(double width) const;
    double cellHeight(double width) const;
    // How far cell `index` stands towards its chosen look, 0 to 1.
    double chosenBlend(int index) const;

    TickerProvider &m_ticker;
    QStringList m_labels;
    CellGridStyle m_style;
    Tap m_tap;
    std::optional<std::pair<int, int>> m_chosen;
    // While the colours move: each cell's blend when the change began, and the controller
    // running from 0 (those) to 1 (the new choice).
    std::vector<double> m_blendFrom;
    AnimationController *m_transition = nullptr;
    std::optional<int> m_hidden;
    QList<bool> m_disabled;
    std::optional<int> m_hover;
    std::optional<int> m_pressed;
};
