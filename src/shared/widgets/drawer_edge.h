#pragma once

#include <QPointF>

#include <optional>

class QWidget;

// The side of the drawer and its sizes, asked from inside a view.
bool shellDrawerDefaultOnRight();
// The stored side when the user chose one, else the default.
bool shellDrawerOnRight(std::optional<bool> stored);
// Three quarters of the window's width (the pane on the drawer's side on a window with a
// hinge).
double shellDrawerWidth(const QWidget *view, bool onRight);
// The side of the nearest drawer host, else the default side.
bool shellDrawerToggleTrailing(const QWidget *view);
// The menu toggle floats over a two-page layout when it sits at the trailing edge.
bool shellDrawerToggleFloating(const QWidget *view);
double shellFloatingMenuReserve(const QWidget *view);
// What a page header keeps free in its corner for the toggle.
double shellHeaderCornerReserve(const QWidget *view);

// What the views inside the app shell's drawer host reach of it: the drawer's side and
// the host's drag handlers (start and update with global positions, end with the
// velocity in px/s; none: cancelled). The shell's drawer host is the one.
class DrawerEdgeHost
{
public:
    virtual ~DrawerEdgeHost() = default;

    virtual bool onRight() const = 0;
    virtual void dragStart(QPointF global, bool rightward) = 0;
    virtual void dragUpdate(QPointF global) = 0;
    virtual void dragEnd(std::optional<double> velocityX) = 0;

    // The nearest host above `view`, or null.
    static DrawerEdgeHost *of(const QWidget *view);
};

// Whether the drawer of the nearest host sits at the right edge.
class DrawerEdgeScope
{
public:
    static std::optional<bool> maybeOnRightOf(const QWidget *view);
};

// Lets a view inside the host hand its own horizontal drags to the host.
class EdgeSwipeScope
{
public:
    static DrawerEdgeHost *maybeOf(const QWidget *view);
};
