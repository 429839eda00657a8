#pragma once

#include "utils/color.h"

#include <QString>
#include <QWidget>

// A Material symbol in one colour, in a fixed square of `size` (rounded up), that takes no
// presses: presses fall through to whatever holds it.
class MaterialGlyph : public QWidget
{
public:
    MaterialGlyph(QString icon, Color color, double size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    Color m_color;
    double m_size;
};
