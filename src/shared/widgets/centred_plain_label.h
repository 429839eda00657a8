#pragma once

#include "utils/color.h"

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// A plain-text label whose lines wrap and centre, in one colour: the title and lines of a
// summary under its centred icon.
QLabel *centredPlainLabel(const QString &text, const QFont &font, Color color, QWidget *parent);
