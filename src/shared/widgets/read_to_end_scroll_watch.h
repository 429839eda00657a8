#pragma once

#include "services/daily_surfaces/read_to_end_watcher.h"

class QScrollBar;
class ReaderScrollView;

// Feeds a reader's vertical scroll bar to a ReadToEndWatcher: the bar's maximum is the
// scroll extent and its value the position; while the view that owns the bar is hidden
// the scrolls do not count. The watcher belongs to the bar and stops listening once it
// has fired.
ReadToEndWatcher *watchReadToEnd(QScrollBar *bar, AppReviewTrigger trigger, ReadToEndWatcherDeps deps = {});
// The same over a reader scroll view: its maximum scroll extent and offset (in doubles,
// past the bar's integer range), counted while the view is shown; the watcher belongs to
// the view.
ReadToEndWatcher *watchReadToEnd(ReaderScrollView *view, AppReviewTrigger trigger, ReadToEndWatcherDeps deps = {});
