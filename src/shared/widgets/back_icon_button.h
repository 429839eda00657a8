#pragma once

#include "utils/color.h"

#include <QToolButton>

#include <optional>

// A 44 × 44 back arrow in the text colour with a faint ring while pressed, focused or (by
// default) under the mouse, for page bars that put their own back control in a `BackOrGo`.
class BackIconButton : public QToolButton
{
    Q_OBJECT

public:
    struct Look
    {
        double iconPx = 22;
        bool ringUnderMouse = true;
        // The ring's opacity while not pressed (0.12 while pressed).
        double ringOpacity = 0.07;
        // The arrow and ring colour; the text colour when none.
        std::optional<Color> ink;
    };

    explicit BackIconButton(QWidget *parent = nullptr);
    BackIconButton(Look look, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
};
