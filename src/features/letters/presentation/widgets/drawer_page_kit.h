#pragma once

#include "shared/widgets/painted_pressable.h"

#include <QWidget>

class QVBoxLayout;

// The pieces the side drawer's study pages ("Studies", "Marks", "History") build their
// rows of.

// A row of such a page: as wide as its page, a 1 px line in the border colour along its
// bottom.
class DrawerBorderedRow : public QWidget
{
    Q_OBJECT

public:
    explicit DrawerBorderedRow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The tappable text of a row: its content 12 above and below, a faint tint rounded 12
// under the pointer and while pressed.
class DrawerTapBlock : public PaintedPressable
{
    Q_OBJECT

public:
    explicit DrawerTapBlock(QWidget *parent = nullptr);

    // Where the block's lines go.
    QVBoxLayout *column() const { return m_column; }

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
    bool m_hovered = false;
};
