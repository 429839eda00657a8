#pragma once

#include "features/bible/application/reader_chrome/reader_tab.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class AnimationController;
class TickerProvider;

// One reader tab leaving the edge column: it keeps the tab as last shown and runs once
// from 0 to 1 over its start delay plus 260 ms. A tab whose page fold runs waits for the
// fold (357 ms, 85 % of it) before it slides away.
struct ReaderEdgeTabExit
{
    static constexpr std::chrono::milliseconds kExitDuration{260};
    static constexpr std::chrono::milliseconds kFoldWait{357};

    ReaderEdgeTabExit(ReaderTab tab, bool current, double pulled, std::chrono::milliseconds delay, TickerProvider &ticker);
    ~ReaderEdgeTabExit();

    ReaderTab tab;
    bool current = false;
    double pulled = 0;
    std::chrono::milliseconds delay{0};
    std::unique_ptr<AnimationController> controller;

    std::chrono::milliseconds total() const { return delay + kExitDuration; }
    // The slide and fade of the tab, 0 → 1 (ease-in over the first 70 % after the delay).
    double away() const;
    // The collapse of the tab's room, 0 → 1 (ease-in-out from 25 % after the delay).
    double room() const;
};

// The exit's two curves at a controller value, for a delay of `delayShare` of the run.
double readerEdgeExitAway(double t, double delayShare);
double readerEdgeExitRoom(double t, double delayShare);

// An entry of the column between its two buttons: a live tab (by id) or a leaving one.
struct ReaderEdgeSlot
{
    QString id;
    std::shared_ptr<ReaderEdgeTabExit> exit;

    bool leaving() const { return bool(exit); }
    bool operator==(const ReaderEdgeSlot &) const = default;
};

// Leaving tabs stay where they were while live tabs follow the store's order: tabs new
// since the last arrangement come before the next surviving tab, an id that is gone is
// replaced by `leave(id)` (dropped when that gives none), and tabs left over follow.
QList<ReaderEdgeSlot> arrangeReaderEdgeSlots(const QList<ReaderEdgeSlot> &previous, const QList<ReaderTab> &tabs,
    const std::function<std::shared_ptr<ReaderEdgeTabExit>(const QString &id)> &leave);

// The height of every slot: the height less 41 px per button shown and 5 px between
// slots, shared by the slots (one when there are none), clamped to 36 … 58.
double readerEdgeSlotHeight(double available, int slots, bool newTabShown, bool allTabsShown);

struct ReaderEdgeCorners
{
    double topLeft = 0;
    double topRight = 0;
    double bottomRight = 0;
    double bottomLeft = 0;
};

// Square against the edge, rounded by `radius` toward the page.
ReaderEdgeCorners readerEdgeTabCorners(bool onLeft, double radius);

// Off the desktop shell the column tucks away while reading mode is on or the bottom
// navigation is hidden; on the desktop shell never.
bool readerEdgeTabsTucked(bool readingMode, bool desktopShell, bool bottomNavVisible);

// The part of a tab's tap area a page folds into: the outer 19/30 of its width, toward
// the screen edge (the body of an active tab).
QRectF readerEdgeDrawnIn(const QRectF &tapArea, bool onLeft);

// A pull gesture on an edge tab: offsets toward the page, 0 … 96 px; released at 48 px
// or more, or flung toward the page at 700 px/s from 16 px on, it closes the tab.
namespace ReaderEdgePull {
inline constexpr double kMaxOffset = 96;
inline constexpr double kCloseOffset = 48;
inline constexpr double kFlingOffset = 16;
inline constexpr double kFlingSpeed = 700;
inline constexpr std::chrono::milliseconds kReturn{180};

bool closes(double offset, double speedTowardPage);
} // namespace ReaderEdgePull
