/*
 * Gives a round labelled button a spoken description and runs the caller's action on a click; an
 * empty action is skipped.
 */
#include "features/confessions/presentation/widgets/confession_speed_button.h"

ConfessionSpeedButton::ConfessionSpeedButton(const QString &label, std::function<void()> onTap, QWidget *parent)
    : NowPlayingCircleButton(label, QString(), parent)
{
    setAccessibleDescription(QStringLiteral("Playback speed"));
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}
