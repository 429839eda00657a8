#pragma once

#include "utils/color.h"

#include <QString>

#include <functional>

class QPushButton;
class QWidget;

// The filled "Open In Bible" button at the foot of a scripture preview sheet: the book icon
// and the label in `ink` on the primary colour, 46 px tall with 12 px corners. A click runs
// `onOpen` (a throw is caught and logged, as everywhere a click runs a callback).
QPushButton *openInBibleButton(const QString &objectName, Color ink, std::function<void()> onOpen, QWidget *parent);
