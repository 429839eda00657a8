#pragma once

#include <QPoint>
#include <QScrollArea>

class QHBoxLayout;

// A row of cards that scrolls sideways: by the wheel's horizontal delta and by dragging
// with the mouse, without scroll bars. A vertical wheel passes on to the page around it,
// and a drag never reaches the card it started on as a tap.
class SidewaysStrip : public QScrollArea
{
    Q_OBJECT

public:
    // `lead` before the first and after the last item, `gap` between items.
    SidewaysStrip(int height, int lead, int gap, QWidget *parent = nullptr);

    // Adds an item at the end; it and its children take part in drags.
    void addItem(QWidget *item);
    int itemCount() const { return m_count; }
    int scrollOffset() const;

protected:
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *widget);

    QHBoxLayout *m_row;
    int m_count = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressAt;
    int m_pressOffset = 0;
};
