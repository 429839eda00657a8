#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include <QList>
#include <QWidget>

// Child views in a row that wraps onto further lines when the width runs out, `spacing`
// apart across and `runSpacing` apart down, each at its size hint (a child wider than the
// row is narrowed to it, and then takes its height for that width when it has one).
// Children are added with add() and keep their order; a row laid out right to left starts
// each line at the right edge.
class WrapRow : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit WrapRow(double spacing = 8, double runSpacing = 8, QWidget *parent = nullptr);

    // Takes the child over.
    void add(QWidget *child);
    // Each line centred in the width instead of starting at the left.
    void setCentred(bool centred);
    // The room a line leaves shared out evenly around its children, half as much at the
    // ends as between them.
    void setSpreadEvenly(bool spread);
    // Where a child lower than its line stands in it: Qt::AlignTop (the default),
    // Qt::AlignVCenter or Qt::AlignBottom.
    void setLineAlignment(Qt::Alignment alignment);
    QList<QWidget *> items() const { return m_items; }

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    int hintWidth() const override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Lays the children out for `width` (placing them when `place`); answers the height.
    int arrange(int width, bool place) const;

    double m_spacing;
    double m_runSpacing;
    bool m_centred = false;
    bool m_spread = false;
    Qt::Alignment m_lineAlignment = Qt::AlignTop;
    QList<QWidget *> m_items;
};

// A view whose children stand in a WrapRow that fills it (a legend, a filter's chips): its
// height for a width and its size hint are the row's. A subclass adds its children to row().
class WrapRowView : public QWidget
{
    Q_OBJECT

public:
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return m_row->heightForWidth(width); }
    QSize sizeHint() const override { return m_row->sizeHint(); }

protected:
    WrapRowView(double spacing, double runSpacing, QWidget *parent);

    WrapRow *row() const { return m_row; }
    void resizeEvent(QResizeEvent *event) override;

private:
    WrapRow *m_row;
};
