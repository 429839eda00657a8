#pragma once

#include <QAbstractButton>

// A painted button of the topics screens that repaints as the pointer enters and leaves
// it: hovered() holds from the enter until the leave, and hoverChanged hears each change
// once the repaint is asked for.
class TopicsHoverButton : public QAbstractButton
{
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

    bool hovered() const { return m_hovered; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    virtual void hoverChanged(bool hovered);

private:
    bool m_hovered = false;
};
