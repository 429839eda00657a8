/*
 * Arranges the tabs of an edge column and times the exit of those leaving it. The arrangement
 * merges the previous slots with the current tabs, so exits keep their place among live ones. Each
 * exit runs a single controller over its delay and exit time, from which two overlapping curves
 * give the slide and the collapse of the room. The remaining functions compute geometry, tucking
 * and the release of a pull from their arguments alone.
 */
#include "features/bible/application/reader_chrome/reader_edge_slots.h"

#include "utils/animation_controller.h"
#include "utils/curves.h"

#include <QSet>

#include <algorithm>

namespace {

double edgeExitInterval(double t, double begin, double end, const Curve &curve)
{
    // An empty interval, as when the delay share is 1, would divide by zero, so it becomes a step
    // at its end.
    if (end <= begin) {
        return t >= end ? 1.0 : 0.0;
    }
    return curve.transform(std::clamp((t - begin) / (end - begin), 0.0, 1.0));
}

} // namespace

ReaderEdgeTabExit::ReaderEdgeTabExit(ReaderTab tab_, bool current_, double pulled_, std::chrono::milliseconds delay_, TickerProvider &ticker)
    : tab(std::move(tab_))
    , current(current_)
    , pulled(pulled_)
    , delay(delay_)
    , controller(std::make_unique<AnimationController>(ticker, delay_ + kExitDuration))
{ }

// Defined here because unique_ptr needs the complete AnimationController to delete it, and the
// header only declares that class.
ReaderEdgeTabExit::~ReaderEdgeTabExit() = default;

double readerEdgeExitAway(double t, double delayShare)
{
    // With a delay share of 0.4 the slide runs from 0.4 to 0.82 of the controller.
    return edgeExitInterval(t, delayShare, delayShare + 0.7 * (1 - delayShare), Curves::easeIn());
}

double readerEdgeExitRoom(double t, double delayShare)
{
    // With a delay share of 0.4 the room starts to close at 0.55, while the tab is still sliding,
    // and is gone at 1.
    return edgeExitInterval(t, delayShare + 0.25 * (1 - delayShare), 1.0, Curves::easeInOut());
}

double ReaderEdgeTabExit::away() const
{
    return readerEdgeExitAway(controller->value(), double(delay.count()) / double(total().count()));
}

double ReaderEdgeTabExit::room() const
{
    return readerEdgeExitRoom(controller->value(), double(delay.count()) / double(total().count()));
}

// With A, B and C shown before and the tabs now A, D and C, the result is A, B leaving, D, C.
QList<ReaderEdgeSlot> arrangeReaderEdgeSlots(const QList<ReaderEdgeSlot> &previous, const QList<ReaderTab> &tabs,
    const std::function<std::shared_ptr<ReaderEdgeTabExit>(const QString &id)> &leave)
{
    QSet<QString> ids;
    for (const ReaderTab &tab : tabs) {
        ids.insert(tab.id);
    }
    QList<ReaderEdgeSlot> arranged;
    // Counts the tabs already placed and only moves forward, so each tab gets exactly one live
    // slot.
    qsizetype cursor = 0;
    for (const ReaderEdgeSlot &slot : previous) {
        if (slot.leaving()) {
            // Kept even when its exit has run to the end, so the caller must leave finished exits
            // out of the previous list.
            arranged.append(slot);
            continue;
        }
        if (!ids.contains(slot.id)) {
            if (std::shared_ptr<ReaderEdgeTabExit> exit = leave ? leave(slot.id) : nullptr) {
                arranged.append(ReaderEdgeSlot{slot.id, std::move(exit)});
            }
            continue;
        }
        qsizetype at = cursor;
        while (at < tabs.size() && tabs[at].id != slot.id) {
            ++at;
        }
        if (at == tabs.size()) {
            // Already passed: the store moved it before a tab shown earlier.
            continue;
        }
        for (; cursor <= at; ++cursor) {
            arranged.append(ReaderEdgeSlot{tabs[cursor].id, nullptr});
        }
    }
    for (; cursor < tabs.size(); ++cursor) {
        arranged.append(ReaderEdgeSlot{tabs[cursor].id, nullptr});
    }
    return arranged;
}

double readerEdgeSlotHeight(double available, int arranged, bool newTabShown, bool allTabsShown)
{
    // At least one, so an empty column does not divide by zero.
    const int n = std::max(1, arranged);
    const double reserve = 41.0 * ((newTabShown ? 1 : 0) + (allTabsShown ? 1 : 0));
    // With 400 px, 6 slots and both buttons, (400 - 82 - 25) / 6 gives about 48.8. With 10 slots
    // the result is 27.3, raised to 36, so the column then needs more than the height available.
    return std::clamp((available - reserve - (n - 1) * 5.0) / n, 36.0, 58.0);
}

ReaderEdgeCorners readerEdgeTabCorners(bool onLeft, double radius)
{
    if (onLeft) {
        return ReaderEdgeCorners{0, radius, radius, 0};
    }
    return ReaderEdgeCorners{radius, 0, 0, radius};
}

bool readerEdgeTabsTucked(bool readingMode, bool desktopShell, bool bottomNavVisible)
{
    // The desktop shell enters reading mode with the reader and offers no way out of it
    // (no mode pill, no bottom navigation): tucked there, the tabs and both buttons would
    // stay out of reach.
    if (desktopShell) {
        return false;
    }
    return readingMode || !bottomNavVisible;
}

QRectF readerEdgeDrawnIn(const QRectF &tapArea, bool onLeft)
{
    const double width = tapArea.width() * 19.0 / 30.0;
    const double left = onLeft ? tapArea.left() : tapArea.right() - width;
    return QRectF(left, tapArea.top(), width, tapArea.height());
}

bool ReaderEdgePull::closes(double offset, double speedTowardPage)
{
    // A slow release at 48 px closes; at 20 px it takes a fling of 700 px/s, and at 10 px no speed
    // is enough.
    return offset >= kCloseOffset || (speedTowardPage >= kFlingSpeed && offset >= kFlingOffset);
}
