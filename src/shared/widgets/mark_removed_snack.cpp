/*
 * Hides the snack on screen, then enqueues the undo snack; `onUndo` is moved into the spec, so the
 * host receives it.
 */
#include "shared/widgets/mark_removed_snack.h"

#include "shared/widgets/snack_host.h"

void showMarkRemovedSnack(SnackHost &messenger, std::function<void()> onUndo)
{
    messenger.hideCurrent();
    SnackSpec spec;
    spec.text = QStringLiteral("Mark removed");
    spec.duration = SnackDuration::persistent;
    spec.actionLabel = QStringLiteral("Undo");
    spec.onAction = std::move(onUndo);
    spec.showClose = true;
    messenger.enqueue(std::move(spec));
}
