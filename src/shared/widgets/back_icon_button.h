#pragma once

#include <QToolButton>

// A 44 × 44 back arrow in the text colour with a faint ring while pressed or focused, for
// page bars that put their own back control in a `BackOrGo`.
class BackIconButton : public QToolButton
{
    Q_OBJECT

public:
    explicit BackIconButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
