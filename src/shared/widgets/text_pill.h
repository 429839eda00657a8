#pragma once

#include "utils/color.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <optional>

// A small text in a box with fully rounded ends: a 1 px outline round its fill (none, when
// left out), the text centred in `ink`, `padding` round the text and the outline's pixel
// besides. A label, not a control: presses go to what it stands on.
class TextPill : public QWidget
{
public:
    struct Look
    {
        QFont font;
        Color ink;
        Color border;
        std::optional<Color> fill;
        QMargins padding;
    };

    TextPill(QString text, Look look, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Look m_look;
};
