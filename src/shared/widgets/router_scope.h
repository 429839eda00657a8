#pragma once

class AppRouter;
class QWidget;

// How a view finds the router that shows it: the router marks the root view it shows, and
// a view takes the outermost marked view above it (or itself).
void markRouterRoot(QWidget *root, AppRouter *router);
// The router showing `widget`, or null outside one.
AppRouter *routerOf(const QWidget *widget);
