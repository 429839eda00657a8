#pragma once

#include "shared/widgets/press_bounce.h"

// A pressable that paints its own pressed look (a tint, a darker fill): pressed() holds
// from tap-down until the tap-up or tap-cancel, and each change repaints it.
class PaintedPressable : public PressableBase
{
    Q_OBJECT

public:
    using PressableBase::PressableBase;

    bool pressed() const { return m_pressed; }

protected:
    void tapDown() override;
    void tapReleased() override;

private:
    bool m_pressed = false;
};
