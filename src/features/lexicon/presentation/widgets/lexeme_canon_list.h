#pragma once

#include "features/lexicon/domain/canon_list_sort.h"
#include "features/lexicon/domain/lexeme_canon_views.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_inputs.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// A word's books as a list of rows with bars on the shared scale, under a "Canonical" |
// "Ranked" switch: canonical lists every book of the corpus under capitalised division
// headings, ranked only the books with the word, densest first. A tap on a book with the
// word calls back with its id; a book without it does not respond. Holds no state: the
// sort, the measure and the selected book come from the page.
class LexemeCanonList : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    struct Inputs : LexemeCanonInputs
    {
        CanonListSort sort = CanonListSort::canonical;
        std::function<void(CanonListSort)> onSortChanged;
    };

    explicit LexemeCanonList(Inputs inputs, QWidget *parent = nullptr);

    const QList<LexemeCanonViews::ListRow> &rows() const { return m_rows; }
    // Where a row and a half of the sort switch stand, in the list's coordinates.
    QRectF rowRect(int index) const;
    QRectF sortRect(CanonListSort sort) const;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The index of the row or -1, and the sort half or none, under a point.
    int rowAt(QPointF point) const;
    std::optional<CanonListSort> sortAt(QPointF point) const;
    void cutNames() const;

    Inputs m_inputs;
    QList<LexemeCanonViews::ListRow> m_rows;
    QList<double> m_tops;
    double m_maximum = 0;
    int m_pressedRow = -1;
    std::optional<CanonListSort> m_pressedSort;
    mutable int m_cutWidth = -1;
    mutable QStringList m_cutNames;
};
