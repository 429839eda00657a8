#pragma once

#include <QWidget>

// Stand-in: the reading-order control that heads the passage picker's book list. The
// reference views give it its choices; until then it takes no room.
class ReadingOrderSegment : public QWidget
{
public:
    explicit ReadingOrderSegment(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedHeight(0);
        setObjectName(QStringLiteral("reading-order-segment"));
    }
};
