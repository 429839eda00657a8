#include "shared/widgets/plain_scroll_area.h"

#include <QScrollArea>

QScrollArea *plainScrollArea(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

void setPlainScrollContent(QScrollArea *area, QWidget *content)
{
    area->setWidget(content);
    // setWidget turns the content's own background on.
    content->setAutoFillBackground(false);
}
