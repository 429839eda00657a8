#pragma once

#include <QWidget>

// Pinching the text changes the reading font size in whole points, within the bounds.
//
// Stand-in until the interaction work fills it: it holds the bounds and passes its child
// through.
class PinchFontSizeGesture : public QWidget
{
    Q_OBJECT

public:
    PinchFontSizeGesture(QWidget *child, double minimum, double maximum, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }

private:
    QWidget *m_child;
    double m_minimum;
    double m_maximum;
};
