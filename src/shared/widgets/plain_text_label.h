#pragma once

#include "utils/color.h"

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// A label that shows its text as plain text (names from tables, catalogues and records are
// never markup) in one colour, also inside a button, whose text role it would otherwise take.
// A wrapped one is a `WrapLabel`.
QLabel *plainTextLabel(const QString &text, const QFont &font, Color color, QWidget *parent, bool wordWrap = false);
