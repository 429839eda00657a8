/*
 * Builds scroll areas that let the view behind them show through, either empty or with a ready
 * column for the caller to fill.
 */
#include "shared/widgets/plain_scroll_area.h"

#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea *plainScrollArea(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setAutoFillBackground(false);
    // The viewport is a widget of its own and would still paint a background.
    area->viewport()->setAutoFillBackground(false);
    return area;
}

void setPlainScrollContent(QScrollArea *area, QWidget *content)
{
    area->setWidget(content);
    // setWidget turns the content's own background on.
    content->setAutoFillBackground(false);
}

QVBoxLayout *plainScrollColumn(QWidget *host)
{
    auto *outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(host);
    auto *content = new QWidget(scroll->viewport());
    // The layout must be in place before `setWidget`, or the content stays invisible.
    auto *column = new QVBoxLayout(content);
    setPlainScrollContent(scroll, content);
    outer->addWidget(scroll);
    return column;
}
