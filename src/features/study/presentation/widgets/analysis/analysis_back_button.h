#pragma once

#include "utils/color.h"

#include <functional>

class QToolButton;
class QWidget;

// The back arrow of an analysis header: a flat 22 px "arrow_back" in `color`, named and
// tipped "Back", that runs `onTap` when pressed.
QToolButton *analysisBackButton(const Color &color, std::function<void()> onTap, QWidget *parent);
