#pragma once

#include "utils/color.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class AnimatedGradientBorder;

// "Scan with AI" under a topic's hero card: a rounded face on the surface colour (radius
// 12) with the sparkle in the topic's accent (mixed 45 % toward black on a light surface,
// else 55 % toward white), the title and a subtitle, inside the always-turning rainbow
// ring (radius 14, width 2, one turn in 5.2 s). A tap calls `onTap`.
class TopicScanCtaButton : public QWidget
{
    Q_OBJECT

public:
    TopicScanCtaButton(std::function<void()> onTap, Color accent, const QString &subtitle, QWidget *parent = nullptr);

    QAbstractButton *face() const { return m_face; }
    AnimatedGradientBorder *ring() const { return m_ring; }
    QString subtitle() const;
    Color iconColor() const;

private:
    QAbstractButton *m_face;
    AnimatedGradientBorder *m_ring;
};
