#pragma once

#include "features/lexicon/application/parsing_matrix.h"
#include "shared/widgets/painted_cells_accessible.h"

#include <QRectF>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// How a word is inflected: a grid of its two grammatical axes (case against number, say),
// each cell shaded by its count on the hue-turned scale with its most frequent form, under
// a header of the column values. Header and rows scroll sideways together as one block of
// fixed-size cells; a vertical wheel goes on to the page. Under the block, the matrix's
// finding and how many occurrences fall outside the grid. A tap on a cell with a count
// calls back with its key, the active cell too; an empty cell shows "—" and does not
// respond. Holds no state: the active cell comes from the page.
class LexemeParsingMatrixCard : public QWidget
{
    Q_OBJECT

public:
    LexemeParsingMatrixCard(ParsingMatrix matrix, std::optional<QString> cellFilter, std::function<void(const QString &key)> onCellTap,
        QWidget *parent = nullptr);

    class Grid;
    Grid *grid() const { return m_grid; }
    QScrollArea *block() const { return m_block; }
    // The finding and the unparsed note, null when there is none.
    QLabel *findingLabel() const { return m_finding; }
    QLabel *unparsedLabel() const { return m_unparsed; }

private:
    Grid *m_grid = nullptr;
    QScrollArea *m_block = nullptr;
    QLabel *m_finding = nullptr;
    QLabel *m_unparsed = nullptr;
};

// The painted header and rows of the card; one accessible button per cell with a count.
class LexemeParsingMatrixCard::Grid : public QWidget, public PaintedCells
{
    Q_OBJECT

public:
    Grid(ParsingMatrix matrix, std::optional<QString> cellFilter, std::function<void(const QString &key)> onCellTap, QWidget *parent);

    // The cell of a row and column index, in the grid's coordinates.
    QRectF cellRect(int row, int column) const;
    QSize sizeHint() const override;

    int accessibleCellCount() const override;
    QString accessibleCellName(int index) const override;
    QRect accessibleCellRect(int index) const override;
    bool accessibleCellPressable(int index) const override;
    bool accessibleCellSelected(int index) const override;
    void pressAccessibleCell(int index) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Row-major over rows × columns.
    QString keyAt(int index) const;
    int countAt(int index) const;
    int indexAt(QPointF point) const;
    double headerHeight() const;

    ParsingMatrix m_matrix;
    std::optional<QString> m_cellFilter;
    std::function<void(const QString &)> m_onCellTap;
    int m_maxCount = 0;
    // Texts cut once: the column headings (up to two lines) and each cell's top form.
    QStringList m_headings;
    QStringList m_rowLabels;
    QStringList m_forms;
    int m_pressed = -1;
};
