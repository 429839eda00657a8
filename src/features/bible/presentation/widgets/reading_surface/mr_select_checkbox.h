#pragma once

#include "shared/widgets/press_bounce.h"

#include <functional>

// The select box of the reference and topic cards of the verse and range sheets: 22 px
// square, radius 6, a 2 px border in the primary colour when selected (muted otherwise),
// filled with the primary colour and a check mark in the background colour when
// selected. The whole box takes the tap, its transparent inside too.
class MrSelectCheckbox : public PressableBase
{
    Q_OBJECT

public:
    static constexpr int kSize = 22;

    MrSelectCheckbox(bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    bool selected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};
