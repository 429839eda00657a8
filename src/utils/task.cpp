#include "utils/task.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace TaskDetail {

void cancelOnNextTurn(WaitingCoroutine waiting)
{
    // Not at once: the coroutine is inside its own await, and its frame must stay until
    // the await has handed control back. With no application there is no next turn, and
    // the coroutine stays suspended.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app, [waiting] { waiting.cancel(); }, Qt::QueuedConnection);
    }
}

} // namespace TaskDetail
