#pragma once

#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QString>

#include <functional>

// A round icon button: the icon in `color` on nothing, a faint disc under the mouse, the
// tooltip; a tap runs the action (a page's close and check mark, a dialog's close).
class RoundIconButton : public PressableBase
{
    Q_OBJECT

public:
    RoundIconButton(
        QString icon, const QString &tooltip, double iconSize, Color color, std::function<void()> onTap, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    QString m_icon;
    double m_iconSize;
    Color m_color;
    bool m_hovered = false;
};
