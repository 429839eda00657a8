#pragma once

#include "features/letters/presentation/widgets/letter_anchor_ref.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class BottomNavVisibilityStore;
class LetterBackToTopFab;
class LetterIndexFab;
class LetterPageAidsLayer;
class LetterQuickScroller;
class ReaderScrollView;
class TickerProvider;

// The letter reader on a narrow window: an app bar "Letter" that scrolls away with the
// text and floats back as soon as the reader scrolls up, the quick scroller over the
// anchors, "Contents" with two anchors or more, the listen button at the bottom left, and
// back-to-top. Scrolling down the letter hides the bottom navigation, scrolling up shows
// it; leaving shows it again. The aids stand below the app bar's place, so the quick
// scroller's thumb never slides under it.
class LetterReaderMobileScaffold : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAppBarHeight = 56;
    static constexpr int kListenBottom = 16;

    // The listen button's left inset: beside "Contents" when that shows.
    static int listenLeftInset(std::size_t anchorCount) { return anchorCount < 2 ? 16 : 138; }

    // Takes the page and `listenButton` over; `anchors` empty shows no scroller and no
    // "Contents". `onUserScroll` runs on every move of the page under the user's drag.
    LetterReaderMobileScaffold(ReaderScrollView *page, std::optional<std::vector<LetterAnchorRef>> anchors,
        std::function<void()> onUserScroll, std::function<void()> onBack, BottomNavVisibilityStore *navStore, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr, QWidget *listenButton = nullptr);
    ~LetterReaderMobileScaffold() override;

    ReaderScrollView *page() const { return m_page; }
    QWidget *appBar() const { return m_appBar; }
    // How far the app bar has scrolled away (0 shown … 56 gone).
    double appBarHidden() const { return m_barHidden; }
    LetterQuickScroller *quickScroller() const { return m_scroller; }
    LetterIndexFab *contentsButton() const { return m_contents; }
    LetterBackToTopFab *backToTop() const { return m_backToTop; }
    QWidget *listenButton() const { return m_listen; }
    // Hands the page back (before the screen builds another frame around it).
    ReaderScrollView *takePage();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onPixels(double pixels);
    void placeBar();
    void placeListenButton();

    ReaderScrollView *m_page;
    QWidget *m_appBar;
    LetterPageAidsLayer *m_aids;
    LetterQuickScroller *m_scroller = nullptr;
    LetterIndexFab *m_contents = nullptr;
    LetterBackToTopFab *m_backToTop = nullptr;
    QWidget *m_listen = nullptr;
    std::size_t m_anchorCount = 0;
    QPointer<BottomNavVisibilityStore> m_navStore;
    std::function<void()> m_onUserScroll;
    double m_lastPixels = 0.0;
    double m_barHidden = 0.0;
};
