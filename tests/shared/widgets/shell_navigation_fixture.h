#pragma once

// A hand-built router state for shell tests: the root navigator holding the outer shell
// page, whose navigator holds the inner shell page (the tab scaffold's place), whose
// navigator holds a tab root. Detail pages go on the outer navigator, full-window pages
// and dialogs on the root one, as the router puts them.

#include "shared/widgets/back_swipe_transition.h"
#include "shared/widgets/navigation_state.h"
#include "shared/widgets/navigator.h"

#include <QLabel>

#include <chrono>
#include <functional>

class ShellNavigation : public NavigationState
{
public:
    // `wrapOuter` puts the outer navigator into its shell's view (the drawer host).
    explicit ShellNavigation(TickerProvider &ticker, std::function<QWidget *(Navigator *outer, NavigationState &state)> wrapOuter = {})
        : root(new Navigator(ticker))
        , outer(new Navigator(ticker))
        , inner(new Navigator(ticker))
    {
        root->push(shellPage(outer, [this, wrapOuter](Navigator *n) -> QWidget * { return wrapOuter ? wrapOuter(n, *this) : n; }));
        outer->push(shellPage(inner));
        inner->push(page(QStringLiteral("tab root")));
    }
    ~ShellNavigation() override { delete root; }

    Navigator *rootNavigator() const override { return root; }
    std::vector<NavigationMatch> currentMatches() const override
    {
        std::vector<NavigationMatch> outerChildren{NavigationMatch::shellOf(inner, {NavigationMatch::route()})};
        for (int i = 0; i < detailPages; ++i) {
            outerChildren.push_back(NavigationMatch::route());
        }
        std::vector<NavigationMatch> matches{NavigationMatch::shellOf(outer, std::move(outerChildren))};
        for (int i = 0; i < rootPages; ++i) {
            matches.push_back(NavigationMatch::route());
        }
        return matches;
    }

    // A router page in a back-swipe transition, as the page builders make it.
    static PageRoute *page(const QString &name, std::chrono::milliseconds duration = std::chrono::milliseconds(0), bool rewinds = false,
        std::function<QWidget *()> content = {})
    {
        auto *route = new PageRoute([name, content](PageRoute &) -> QWidget * {
            if (content) {
                return content();
            }
            auto *label = new QLabel(name);
            label->setAutoFillBackground(true);
            return label;
        });
        route->setName(name);
        route->setMadeFromPage(true);
        route->setTransitionDurations(duration, duration);
        route->setTransitionBuilder([rewinds](PageRoute &r, QWidget *child) { return new BackSwipeTransition(&r, rewinds, child); });
        return route;
    }

    // Pushes a detail page over the tab scaffold (on the outer navigator).
    PageRoute *pushDetail(PageRoute *route)
    {
        outer->push(route);
        ++detailPages;
        return route;
    }

    // Pushes a page on the root navigator (a full-window page).
    PageRoute *pushRootPage(PageRoute *route)
    {
        root->push(route);
        ++rootPages;
        return route;
    }

    Navigator *root;
    Navigator *outer;
    Navigator *inner;
    int detailPages = 0;
    int rootPages = 0;

private:
    static PageRoute *shellPage(Navigator *navigator, std::function<QWidget *(Navigator *)> wrap = {})
    {
        auto *route = new PageRoute([navigator, wrap](PageRoute &) { return wrap ? wrap(navigator) : navigator; });
        route->setMadeFromPage(true);
        return route;
    }
};
