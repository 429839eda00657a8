#pragma once

#include <QObject>
#include <QPointer>

class ReaderScrollView;

// Holds a list where it stands against the user: while it lives, wheel scrolls and drags
// over the list's viewport are swallowed, and a running scroll animation is stopped when it
// starts. Presses and releases still pass, so taps and long presses keep working.
class ScrollPositionHold : public QObject
{
    Q_OBJECT

public:
    explicit ScrollPositionHold(ReaderScrollView &list, QObject *parent = nullptr);
    ~ScrollPositionHold() override;

    ReaderScrollView *list() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ReaderScrollView> m_list;
};
