#pragma once

#include "shared/widgets/back_swipe_driver.h"

#include <QWidget>

#include <memory>

class BackSwipeEdge;
class BackSwipeIndicator;
class NavigationState;

// The back swipe of the pages on the root navigator (full-window pages above the
// shells): an edge strip at the left, as wide as the left safe area but at least 20 px,
// and the pull indicator over the whole area. Below the desktop width only, and only for
// targets at depth 0 that actually go back (never the drawer, never nothing).
//
// The app's other ways back land here too: the mouse's Back button and Alt+Left first step
// back through the shown page's own history (its PageKeys), else do what a completed back
// swipe on the current page would do, at any depth, Alt+Left also popping the top page
// where the edge belongs to the drawer; the Forward button and Alt+Right step forward in
// that history. An Escape that no view took pops the top page, else closes what the shown
// page has open (its escape action); Ctrl+L and "/" run the shown page's go-to.
class RootBackSwipe : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kMinEdgeWidth = 20.0;

    RootBackSwipe(NavigationState &state, TickerProvider &ticker, QWidget *parent = nullptr);
    ~RootBackSwipe() override;

    // The target an edge swipe would drive now, or null.
    std::shared_ptr<BackSwipeTarget> offered() const;
    BackSwipeDriver &driver() { return *m_driver; }
    BackSwipeEdge *edge() const { return m_edge; }
    BackSwipeIndicator *indicator() const { return m_indicator; }

    // Goes back as a completed back swipe would: pops, or runs the page's action. False
    // when the edge belongs to the drawer or does nothing.
    static bool goBack(const NavigationState &state);
    // The shown page's history back, else goBack, else the top page that can be popped
    // is popped (popTopPage).
    static bool keyboardBack(const NavigationState &state);
    // The shown page's history forward; false without one.
    static bool keyboardForward(const NavigationState &state);
    // An Escape no view took: popTopPage, else the shown page's escape action.
    static bool windowEscape(const NavigationState &state);
    // The shown page's go-to; false without one.
    static bool goTo(const NavigationState &state);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start(QPointF global);

    NavigationState &m_state;
    std::unique_ptr<BackSwipeDriver> m_driver;
    BackSwipeEdge *m_edge;
    BackSwipeIndicator *m_indicator;
};
