#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <utility>

// Points a view at the controller that drives it from outside: the one connection to the
// old controller's `changed` goes, and `onChanged` hears the new one's, with `view` as its
// context. Nothing happens when `next` is the controller already held.
template<typename Controller, typename Slot>
void bindOrbitController(
    QObject *view, QPointer<Controller> &current, QMetaObject::Connection &connection, Controller *next, Slot &&onChanged)
{
    if (next == current) {
        return;
    }
    if (current) {
        QObject::disconnect(connection);
    }
    current = next;
    if (next) {
        connection = QObject::connect(next, &Controller::changed, view, std::forward<Slot>(onChanged));
    }
}
