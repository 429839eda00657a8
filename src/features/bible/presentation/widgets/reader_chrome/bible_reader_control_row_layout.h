#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>

// The centre group of the reader's control row: asides first, then the main pieces, the
// listen control last when it is offered. Every child gets its natural width except the
// listen control, which is held to the room the main pieces leave in the group's maximum
// width; the asides' widths are not counted, since they step aside while the listen pill
// shows. Children follow one another from the start edge (the right edge for
// right-to-left text), each centred vertically. Pure geometry: the same answer serves a
// size query and the placement.
class ReaderRowCenterGroup
{
public:
    struct Arrangement
    {
        QList<QRect> rects;
        QSize size;
    };

    ReaderRowCenterGroup() = default;
    ReaderRowCenterGroup(int asideCount, bool listenLast, Qt::LayoutDirection direction)
        : m_asideCount(asideCount)
        , m_listenLast(listenLast)
        , m_direction(direction)
    { }

    int asideCount() const { return m_asideCount; }
    bool listenLast() const { return m_listenLast; }
    Qt::LayoutDirection direction() const { return m_direction; }

    // `natural`: each child's own size; `maximum`: the room the row gives the group.
    Arrangement arrange(const QList<QSize> &natural, QSize maximum) const;

    bool operator==(const ReaderRowCenterGroup &) const = default;

private:
    int m_asideCount = 0;
    bool m_listenLast = false;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
};

// One piece of the row with its enter and leave footprint: it takes its child's natural
// size times `factor` (the animation's value, 0 to 1), the child centred in it. While
// `hold` is set the child keeps the natural size remembered last, so a leaving piece's
// text is not laid out again while it shrinks. Without a child it takes no room.
class ReaderRowFootprint : public QWidget
{
    Q_OBJECT

public:
    explicit ReaderRowFootprint(QWidget *parent = nullptr);

    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }
    void setFactor(double factor);
    double factor() const { return m_factor; }
    void setHold(bool hold);
    bool hold() const { return m_hold; }
    // The child's natural size, as remembered while holding.
    QSize naturalSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChild();

    QWidget *m_child = nullptr;
    double m_factor = 1.0;
    bool m_hold = false;
    QSize m_remembered;
};
