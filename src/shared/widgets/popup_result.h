#pragma once

#include "shared/widgets/route.h"
#include "utils/log.h"
#include "utils/task.h"

#include <QMetaType>
#include <QVariant>

#include <chrono>
#include <optional>

class Navigator;
class QWidget;

// A modal barrier of Material's 54 % black, read as "Dismiss" and closed by a click, with
// an entrance and exit of `transition`.
PopupRoute::Options modalPopupOptions(std::chrono::milliseconds transition);
// The same options with the transition scaled by the motion policy.
PopupRoute::Options withMotion(PopupRoute::Options options);

// The navigator dialogs and sheets of `context` go on: the outermost navigator holding it,
// or `context` itself when it is a navigator.
Navigator *popupNavigator(const QWidget *context);

// Closes the dialog or sheet that holds `content` with `value` (none for a dismissal),
// if that route is the current one of its navigator.
void closePopup(QWidget *content, const QVariant &value = QVariant());

// The value a dialog or sheet answered, as the caller's type; nullopt for a dismissal,
// and a logged nullopt for a value of another type.
template<typename T>
std::optional<T> popupValue(const QVariant &value)
{
    if (!value.isValid()) {
        return std::nullopt;
    }
    if (value.metaType() == QMetaType::fromType<T>()) {
        return value.value<T>();
    }
    debugPrint(QStringLiteral("[Popup] a route answered %1 where %2 was awaited")
                   .arg(QString::fromLatin1(value.metaType().name()), QString::fromLatin1(QMetaType::fromType<T>().name())));
    return std::nullopt;
}

// Waits for `route` (null: nothing was opened) and answers its value as the caller's type.
template<typename T>
Task<std::optional<T>> awaitPopup(PopupRoute *route)
{
    if (!route) {
        co_return std::nullopt;
    }
    const SharedFuture<QVariant> result = route->result();
    const QVariant value = co_await result;
    co_return popupValue<T>(value);
}
