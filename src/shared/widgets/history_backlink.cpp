#include "shared/widgets/history_backlink.h"

QWidget *HistoryBacklink::commentary(const QString &authorId, QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("historyBacklink"));
    view->setProperty("commentaryId", authorId);
    view->setFixedHeight(0);
    return view;
}
