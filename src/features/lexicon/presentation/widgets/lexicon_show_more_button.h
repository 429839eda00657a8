#pragma once

#include "shared/widgets/painted_pressable.h"

#include <QString>

// "Show all N words" / "Show fewer" under a lexicon list: the label in the primary colour
// (13 px, semibold) on the primary colour at 12 % while pressed, 16 wider than its text
// and 32 high.
class LexiconShowMoreButton : public PaintedPressable
{
    Q_OBJECT

public:
    explicit LexiconShowMoreButton(const QString &text = QString(), QWidget *parent = nullptr);

    void setText(const QString &text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
