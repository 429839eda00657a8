#pragma once

#include "utils/color.h"

class QColor;
class QWidget;

// The palette roles the app's plain views are coloured through, set in one call. A colour
// set so is fixed when it is set; a view that must follow a change of palette sets it again.

// The colour `widget` draws its text in: the window-text role of its palette.
void setTextColor(QWidget *widget, const QColor &color);
void setTextColor(QWidget *widget, Color color);

// The colour of a button's label: the button-text role.
void setButtonTextColor(QWidget *button, Color color);

// A text field drawn on its parent's surface: no base of its own, the text in the text
// colour, the placeholder muted.
void setBareFieldColors(QWidget *field);

// `widget` fills its own background with `color`.
void fillBackground(QWidget *widget, Color color);

// A 1 px high rule across its row in `color`.
QWidget *hairlineRule(QWidget *parent, Color color);
