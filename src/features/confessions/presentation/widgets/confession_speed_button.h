#pragma once

#include "shared/widgets/now_playing_circle_button.h"

#include <functional>

// The confession sheet's speed button: the speed's label ("1x", "1.25x") on the round
// button of the now-playing sheets; a tap runs the action. (The confession reader brings
// its own look for it with its sheet.)
class ConfessionSpeedButton : public NowPlayingCircleButton
{
    Q_OBJECT

public:
    ConfessionSpeedButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
};
