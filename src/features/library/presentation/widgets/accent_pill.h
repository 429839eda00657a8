#pragma once

#include "utils/color.h"

#include <QWidget>

// A parchment pill with a label in the accent darkened for light chips (11.5, extra bold,
// one line, cut with an ellipsis); it does nothing when pressed. The shelf tiles count
// what could be restored from the account with one.
class AccentPill : public QWidget
{
    Q_OBJECT

public:
    AccentPill(const QString &label, Color accent, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    Color m_accent;
    QFont m_font;
};
