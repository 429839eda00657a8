#pragma once

#include "utils/color.h"

#include <QString>
#include <QWidget>

// A material icon of the scan sheet's faces (the sparkle, the corpus glyphs) in one colour,
// in a square of `size`; deaf to the mouse.
class TopicScanIcon : public QWidget
{
    Q_OBJECT

public:
    TopicScanIcon(const QString &name, double size, Color color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    double m_size;
    Color m_color;
};
