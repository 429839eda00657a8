#pragma once

#include "utils/color.h"

#include <QPushButton>

#include <optional>

// A full-width action button of a sheet or a drawer page: a raised one filled with a
// colour (the primary colour by default) with its label and optional icon in the ink
// colour (the background colour by default), or a flat text one in the ink colour alone.
// Colours are read from the palette when painted unless given.
class RaisedActionButton : public QPushButton
{
    Q_OBJECT

public:
    enum class Style { raised, text };

    RaisedActionButton(const QString &label, Style style = Style::raised, QWidget *parent = nullptr);

    void setIconName(const QString &name);
    QString iconName() const { return m_icon; }
    void setBold(bool bold);
    void setFill(std::optional<Color> fill);
    void setInk(std::optional<Color> ink);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style m_style;
    QString m_icon;
    std::optional<Color> m_fill;
    std::optional<Color> m_ink;
};
