/*
 * Keeps the pressed flag between tap-down and release, repainting at both.
 */
#include "shared/widgets/painted_pressable.h"

void PaintedPressable::tapDown()
{
    m_pressed = true;
    update();
}

void PaintedPressable::tapReleased()
{
    m_pressed = false;
    update();
}
