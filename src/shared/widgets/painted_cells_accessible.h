#pragma once

#include <QRect>
#include <QString>

// A painted widget that draws many pressable cells without a widget per cell: assistive
// technology reads each cell as a node of its own (a button when it responds, static text
// otherwise, marked selected when it is the current one) and can press it. The widget
// inherits this besides QWidget and calls installPaintedCellsAccessibility() once it is made.
class PaintedCells
{
public:
    virtual ~PaintedCells() = default;

    virtual int accessibleCellCount() const = 0;
    virtual QString accessibleCellName(int index) const = 0;
    // In the widget's own coordinates.
    virtual QRect accessibleCellRect(int index) const = 0;
    virtual bool accessibleCellPressable(int index) const = 0;
    virtual bool accessibleCellSelected(int index) const = 0;
    // What a tap on the cell does.
    virtual void pressAccessibleCell(int index) = 0;
};

// Registers the nodes of every PaintedCells widget with Qt's accessibility. Safe to call
// more than once.
void installPaintedCellsAccessibility();
