#pragma once

#include "utils/async.h"
#include "utils/task.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

// Views that wait for their content: each shows itself once what it shows has come.

// Runs `apply` with the future's value (none when it failed) once it is ready, if `guard`
// is still alive then.
template<typename T>
Task<> applyWhenReady(SharedFuture<T> future, QPointer<QObject> guard, std::function<void(std::optional<T>)> apply)
{
    std::optional<T> value;
    try {
        value = co_await future;
    } catch (...) { }
    if (guard) {
        apply(std::move(value));
    }
}

// Shows `view`, hidden while it waited for its content, with the rows `fill` gives it. Off
// screen the view is shown first and filled after: showing a view lays its rows out at
// once, at the size it has then, which off screen is none it will keep. On screen it is
// filled first, so that its rows appear with it.
void revealWithContent(QWidget &view, const std::function<void()> &fill);
