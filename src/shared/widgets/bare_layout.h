#pragma once

#include <QHBoxLayout>
#include <QPointer>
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

// A page column in `host`, at most `maxWidth` wide and centred: the margins either side
// share what is left.
inline QWidget *centredPageColumn(QWidget *host, int maxWidth)
{
    auto *outer = new QHBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *page = new QWidget(host);
    page->setMaximumWidth(maxWidth);
    outer->addStretch(1);
    outer->addWidget(page, 1000);
    outer->addStretch(1);
    return page;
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

// Takes every item out of `layout` and out of the layouts nested in it, hiding each widget
// at once and deleting it once the event in hand is over: a row's own tap may be what
// replaces the rows.
inline void clearLayoutLater(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            clearLayoutLater(inner);
        }
        delete item;
    }
}

// Takes `content` (when there is one) out of `layout`, hides it at once and deletes it once
// the event in hand is over: its own tap may be what replaces it. `content` is then null.
inline void retireLaidContent(QLayout *layout, QWidget *&content)
{
    if (content) {
        layout->removeWidget(content);
        content->hide();
        content->deleteLater();
        content = nullptr;
    }
}

// The same for content held through a guard (gone already: nothing to retire).
inline void retireLaidContent(QLayout *layout, QPointer<QWidget> &content)
{
    QWidget *held = content;
    retireLaidContent(layout, held);
    content = nullptr;
}

// Puts `next` (none: nothing) in the place of `content` in `layout` and shows it. The old
// content goes as retireLaidContent has it.
inline void replaceLaidContent(QLayout *layout, QWidget *&content, QWidget *next)
{
    retireLaidContent(layout, content);
    content = next;
    if (next) {
        layout->addWidget(next);
        next->show();
    }
}
