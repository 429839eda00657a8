#pragma once

#include "shared/widgets/press_bounce.h"

#include <QWidget>

#include <functional>

// The close control of a sheet's title row: a muted close mark in a 36 × 36 press area,
// announced as "Close".
class SheetCloseButton : public PressableBase
{
public:
    SheetCloseButton(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The grab handle of a draggable sheet: a 36 × 4 bar in the border colour.
class SheetGrabHandle : public QWidget
{
public:
    explicit SheetGrabHandle(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
