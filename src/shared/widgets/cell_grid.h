#pragma once

#include "utils/color.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

// How a grid of labelled cells looks: columns, cell height, gaps, corner radius, the label
// font and the colours of an ordinary and of the chosen cell (a transparent fill draws none).
struct CellGridStyle
{
    int columns = 8;
    double cellHeight = 38;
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
};

// A non-scrolling grid of labelled cells, painted in one view and as tall as its rows for
// any width (the picker's and the drawer's book, chapter and verse grids). A click on a cell
// answers its index and its centre in the window's coordinates. One cell may be the chosen
// one; a hidden cell is left empty (a number that is flying elsewhere).
class CellGrid : public QWidget
{
    Q_OBJECT

public:
    using Tap = std::function<void(int index, QPointF windowCentre)>;

    CellGrid(QStringList labels, CellGridStyle style, Tap tap, QWidget *parent = nullptr);

    void setTapAction(Tap tap) { m_tap = std::move(tap); }
    void setChosen(std::optional<int> index);
    void setHiddenCell(std::optional<int> index);
    std::optional<int> chosen() const { return m_chosen; }
    const QStringList &labels() const { return m_labels; }
    // In this view's coordinates, for the current width.
    QRectF cellRect(int index) const;
    // Taps cell `index` as a click does (tests, keyboard).
    void tapCell(int index);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, heightForWidth(0)); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::optional<int> indexAt(QPointF position) const;
    double rowGap() const { return m_style.rowGap.value_or(m_style.spacing); }

    QStringList m_labels;
    CellGridStyle m_style;
    Tap m_tap;
    std::optional<int> m_chosen;
    std::optional<int> m_hidden;
    std::optional<int> m_hover;
    std::optional<int> m_pressed;
};
