#pragma once

#include "shared/widgets/page_view.h"

#include <QMargins>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class TickerProvider;
class WelcomeFooter;

// The paged slides of the welcome carousel and the feature tours: a horizontal page view
// of the given slides on the given controller. Each slide moves through a
// WelcomeSlideTransition unless animations are off, when it shows bare. Every page change
// (a swipe past half way, a button, a jump) plays the selection click, then reaches
// `onPageChanged`. Slides are built as they come next to the page in view and kept, so a
// slide keeps its state while the carousel pages away.
//
// The footer lies over the carousel's foot. Slides keep `footerInset` free at their
// bottom, the room of the footer's actions, except those on `fullHeightPages` (their own
// call to action hides the actions), which reach down to the collapsed footer. So no
// slide changes its size while the footer collapses with the page.
class WelcomeCarousel : public QWidget
{
    Q_OBJECT

public:
    WelcomeCarousel(PageController *controller, std::function<void(int page)> onPageChanged, QList<PageView::PageBuilder> slides,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr, int footerInset = 0, QSet<int> fullHeightPages = {});

    PageView *pages() const { return m_pages; }
    // Slide `index` as built (unwrapped from its transition), building it when needed.
    QWidget *slide(int index) const;

private:
    PageView *m_pages;
};

// The welcome screen's layout: the backdrop fills the whole screen; above it, inside the
// window's top and side insets, a column centred and at most 960 px wide holds the
// carousel over the footer. The carousel reaches down to the collapsed footer; the footer
// lies on its foot at its own height. The footer keeps the bottom inset itself.
class WelcomeFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxColumnWidth = 960;

    WelcomeFrame(QWidget *backdrop, WelcomeCarousel *carousel, WelcomeFooter *footer, QWidget *parent = nullptr);

    QWidget *backdrop() const { return m_backdrop; }
    WelcomeCarousel *carousel() const { return m_carousel; }
    WelcomeFooter *footer() const { return m_footer; }
    QWidget *column() const { return m_column; }

    // The window's system insets (none on the desktop unless a platform gives them).
    void setInsets(QMargins insets);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    void placeColumn();

    QWidget *m_backdrop;
    WelcomeCarousel *m_carousel;
    WelcomeFooter *m_footer;
    QWidget *m_column;
    QMargins m_insets;
};
