#pragma once

#include <QPointer>
#include <QWidget>

// A wrapper that owns one child and shows it, with no background of its own: what the
// wrapper paints goes around or over the child, and the rest shows what lies beneath. The
// subclass places the child.
class ChildHostWidget : public QWidget
{
    Q_OBJECT

public:
    QWidget *child() const { return m_child; }

protected:
    ChildHostWidget(QWidget *child, QWidget *parent);

private:
    QPointer<QWidget> m_child;
};
