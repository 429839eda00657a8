#pragma once

#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QString>

#include <optional>

// One painted chip of a letter's passages and tags: a label in a rounded box with an
// optional fill and border, an optional icon before the label and one after it. It takes
// taps only when given an action.
class LetterChipPill : public PressableBase
{
    Q_OBJECT

public:
    struct Style
    {
        double fontPx = 11.0;
        int weight = 600;
        double lineHeight = 1.0;
        Color textColor;
        std::optional<Color> fill;
        std::optional<Color> border;
        // Fully rounded when none.
        std::optional<double> radius;
        double padX = 10.0;
        double padY = 5.0;
        QString leadingIcon;
        QString trailingIcon;
        double iconPx = 13.0;
        double iconGap = 4.0;
        std::optional<Color> iconColor;
    };

    LetterChipPill(QString text, Style style, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    const Style &style() const { return m_style; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    QString m_text;
    Style m_style;
};
