#pragma once

#include "utils/color.h"

#include <QString>
#include <QWidget>

// A hymn's first tradition as a painted pill: the label (11, bold) in the colour,
// bordered 1.2 wide in it, on the background colour.
class HymnTraditionChip : public QWidget
{
    Q_OBJECT

public:
    HymnTraditionChip(QString label, Color color, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    Color m_color;
};
