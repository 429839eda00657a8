#pragma once

#include "utils/color.h"

#include <QString>

class QLabel;
class QWidget;

// The keys of the topic charts' and illustrations' legends: a marker, a gap and a label.

// A filled round dot `diameter` across, drawn sharp at twice the pixel ratio.
QLabel *topicLegendDot(Color colour, int diameter, QWidget *parent = nullptr);
// `marker` (taken over) and `label` in `px` type of `textColour`, `gap` apart, centred on
// one line.
QWidget *topicLegendKey(QWidget *marker, const QString &label, double px, Color textColour, int gap, QWidget *parent = nullptr);
