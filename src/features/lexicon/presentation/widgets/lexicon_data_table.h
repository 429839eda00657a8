#pragma once

#include "features/lexicon/domain/lexicon_data_table_model.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QFont>
#include <QList>
#include <QWidget>

// A compact table of a chart's figures: a header line of small bold labels over a rule,
// then one line per row, numeric cells right-aligned; the highlighted row on a primary
// tint. On a window narrower than 760 the columns flagged `hideWhenNarrow` give way and a
// note says how many. Without rows it is only "Nothing to tabulate.". Painted, one widget
// for the whole table; its texts are measured once per width.
class LexiconDataTable : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit LexiconDataTable(LexiconTableData data, QWidget *parent = nullptr);

    const LexiconTableData &data() const { return m_data; }
    // The columns shown, by index, and the note under the table ("" when none is hidden).
    QList<int> shownColumns() const { return m_shown; }
    QString note() const;
    // The x of each shown column and its width, for the width laid out last.
    QList<QPair<double, double>> columnSpans() const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Layout
    {
        int width = -1;
        QList<QPair<double, double>> spans;
        // The labels and cells of the shown columns, cut to their column's width.
        QStringList header;
        QList<QStringList> cells;
        int noteHeight = 0;
    };

    void followWindow();
    const Layout &layoutFor(int width) const;
    double numericWidth(int column) const;

    LexiconTableData m_data;
    QList<int> m_shown;
    bool m_narrow = false;
    QFont m_headerFont;
    QFont m_cellFont;
    QFont m_noteFont;
    mutable Layout m_layout;
};
