/*
 * Returns a widget in both cases, so a caller can place the result without a null check.
 */
#include "shared/widgets/history_backlink.h"

#include "shared/widgets/view_factory.h"

QWidget *historyBacklinkFor(HistoryBacklinkSubject subject, const std::optional<QString> &id, QWidget *parent)
{
    if (QWidget *view = ViewFactory<HistoryBacklinkView>::make(subject, id, parent)) {
        return view;
    }
    auto *empty = new QWidget(parent);
    empty->setObjectName(QStringLiteral("historyBacklink"));
    empty->setFixedSize(0, 0);
    return empty;
}
