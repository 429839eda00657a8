#pragma once

#include "features/lexicon/domain/lexeme_canon_views.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_inputs.h"
#include "shared/widgets/painted_cells_accessible.h"

#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

// A word's books as a grid of cells shaded on the shared scale, in canonical order and
// wrapping onto more lines when the canon does not fit: each cell shows the book's short
// name and value, tells the full figures in its tooltip and calls back with its book id
// when tapped, books without the word included. Under the cells, the parts of the canon in
// order and the scale from "not attested" to the maximum. Holds no state: the measure and
// the selected book come from the page.
class LexemeCanonStrip : public QWidget, public PaintedCells
{
    Q_OBJECT

public:
    using Inputs = LexemeCanonInputs;

    static constexpr double kCellGap = 2;

    explicit LexemeCanonStrip(Inputs inputs, QWidget *parent = nullptr);

    // A book's cell in the strip's coordinates, for the current width.
    QRectF cellRect(int index) const;
    QString tooltipAt(int index) const;
    // The division legend's labels.
    const QStringList &divisions() const { return m_divisions; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    int accessibleCellCount() const override { return int(m_inputs.stats.books.size()); }
    QString accessibleCellName(int index) const override;
    QRect accessibleCellRect(int index) const override { return cellRect(index).toAlignedRect(); }
    bool accessibleCellPressable(int) const override { return true; }
    bool accessibleCellSelected(int index) const override;
    void pressAccessibleCell(int index) override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The cells' places and the legends' lines for one width, worked out once per width.
    struct Layout
    {
        int width = -1;
        double cell = 0;
        QList<QRectF> cells;
        QList<QRectF> divisionRects;
        double scaleTop = 0;
        // The scale legend's pieces: the swatch, "not attested", "0", the ramp, the maximum.
        QRectF swatch;
        QRectF notAttested;
        QRectF zero;
        QRectF ramp;
        QRectF maximum;
        double height = 0;
    };
    const Layout &layoutFor(int width) const;
    int cellAt(QPointF point) const;
    QString nameOf(const QString &bookId) const;

    Inputs m_inputs;
    double m_maximum = 0;
    QStringList m_names;
    QStringList m_shortNames;
    QStringList m_values;
    QStringList m_divisions;
    QString m_legendMaximum;
    mutable Layout m_layout;
    int m_pressed = -1;
};
