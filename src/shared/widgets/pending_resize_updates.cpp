#include "shared/widgets/pending_resize_updates.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// A widget that nobody switched off updates exactly when its parent does; one switched
// off for itself (a stacked layout changing pages, say) is left as it is.
void restoreUpdatesBelow(QWidget *widget)
{
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
            continue;
        }
        if (!child->updatesEnabled()) {
            // Turns on its own children too.
            child->setUpdatesEnabled(true);
        } else {
            restoreUpdatesBelow(child);
        }
    }
}

class PendingResizeWatcher final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Resize || !watched->isWidgetType()) {
            return false;
        }
        auto *widget = static_cast<QWidget *>(watched);
        // Off for this resize only: not switched off for itself, under a parent that updates.
        QWidget *parent = widget->parentWidget();
        if (!widget->testAttribute(Qt::WA_UpdatesDisabled) || widget->testAttribute(Qt::WA_ForceUpdatesDisabled) || widget->isWindow()
            || !parent || !parent->updatesEnabled()) {
            return false;
        }
        QPointer<QWidget> resized(widget);
        QMetaObject::invokeMethod(
            this,
            [resized] {
                if (resized && resized->updatesEnabled()) {
                    restoreUpdatesBelow(resized);
                }
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void PendingResizeUpdates::install()
{
    static QPointer<QObject> watcher;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || watcher) {
        return;
    }
    watcher = new PendingResizeWatcher(app);
    app->installEventFilter(watcher);
}
