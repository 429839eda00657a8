/*
 * Connects a scroll source to a new ReadToEndWatcher parented to it, passing on a visibility of 1
 * or 0, the extent and the position at each change until the watcher fires.
 */
#include "shared/widgets/read_to_end_scroll_watch.h"

#include "shared/widgets/reader_scroll_view.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <memory>

namespace {

// The scroll area the bar scrolls, else the bar itself.
const QWidget *viewOf(const QScrollBar *bar)
{
    // A scroll bar can be hidden by its policy while the page is on screen, so the area's
    // visibility is what counts. Qt puts a container between the two, hence the walk up the
    // parents.
    for (const QWidget *widget = bar->parentWidget(); widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(widget)) {
            return widget;
        }
    }
    return bar;
}

} // namespace

ReadToEndWatcher *watchReadToEnd(QScrollBar *bar, AppReviewTrigger trigger, ReadToEndWatcherDeps deps)
{
    auto *watcher = new ReadToEndWatcher(trigger, deps, bar);
    // The fired handler needs the handle that connect returns, long after this function has ended,
    // so the lambda keeps it alive in a shared holder.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(bar, &QScrollBar::valueChanged, watcher,
        [watcher, bar] { watcher->onScroll(viewOf(bar)->isVisible() ? 1 : 0, bar->maximum(), bar->value()); });
    QObject::connect(watcher, &ReadToEndWatcher::fired, watcher, [connection] { QObject::disconnect(*connection); });
    return watcher;
}

ReadToEndWatcher *watchReadToEnd(ReaderScrollView *view, AppReviewTrigger trigger, ReadToEndWatcherDeps deps)
{
    auto *watcher = new ReadToEndWatcher(trigger, deps, view);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(view, &ReaderScrollView::pixelsChanged, watcher,
        [watcher, view](double pixels) { watcher->onScroll(view->isVisible() ? 1 : 0, view->maxScrollExtent(), pixels); });
    QObject::connect(watcher, &ReadToEndWatcher::fired, watcher, [connection] { QObject::disconnect(*connection); });
    return watcher;
}
