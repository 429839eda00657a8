#pragma once

#include "utils/color.h"

#include <QString>
#include <QWidget>

#include <functional>

// A square painted icon turned about its centre by `turn` half turns: the chevron of an
// expandable row as it opens. The colour is asked at every paint, so a theme's colour
// follows the theme.
class TurningIcon : public QWidget
{
public:
    TurningIcon(QString name, std::function<Color()> color, int size, int glyphSize, QWidget *parent = nullptr);
    // In one colour throughout.
    TurningIcon(QString name, Color color, int size, int glyphSize, QWidget *parent = nullptr);

    void setTurn(double turn);
    double turn() const { return m_turn; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    std::function<Color()> m_color;
    int m_glyphSize;
    double m_turn = 0;
};
