#pragma once

#include "utils/color.h"

#include <QAbstractButton>

// A round "ask the assistant about this" button for other screens' headers: exactly size ×
// size, the accent legible on the surface it sits on (accentOn) at 12 % as its fill and
// 55 % as its outline, and a sparkle of size × 0.53 in the accent.
class AssistantCircleButton : public QAbstractButton
{
    Q_OBJECT

public:
    AssistantCircleButton(Color background, int size, const QString &tooltip, QWidget *parent = nullptr);

    // The surface the button sits on changed (a palette change).
    void setBackground(Color background);
    Color accent() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_background;
};
