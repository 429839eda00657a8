#pragma once

#include <QVBoxLayout>

// A column layout on `host` with no margins and no spacing, for a wrapper whose child
// fills it.
inline QVBoxLayout *bareLayout(QWidget *host)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Takes every item out of `layout` and deletes it with its widget, for a slot whose one
// view is replaced by another.
inline void clearLayoutWidgets(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}
