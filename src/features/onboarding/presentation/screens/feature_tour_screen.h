#pragma once

#include "features/onboarding/domain/feature_tour.h"
#include "shared/widgets/screen_factory.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class BibleTextSource;
class PageController;
class QToolButton;
class TickerProvider;
class WelcomeCarousel;
class WelcomeFooter;
class WelcomeSlideTintBackdrop;

// What a tour works with; each left out is the showing router's or the app's own.
struct FeatureTourScreenDeps
{
    std::function<bool()> canPop;
    std::function<void()> pop;
    std::function<void(const QString &location)> go;
    TickerProvider *ticker = nullptr;
    BibleTextSource *text = nullptr;
};

// The bar above a tour: a close button, "About " and the tour's label centred, and a
// spacer as wide as the button so the title stays in the middle.
class _TopBar : public QWidget
{
    Q_OBJECT

public:
    _TopBar(const QString &title, std::function<void()> onClose, QWidget *parent = nullptr);

    QToolButton *closeButton() const { return m_close; }
    QString title() const { return m_title; }

private:
    QToolButton *m_close;
    QString m_title;
};

// A feature's tour at "/tour/<name>": its one or two slides over the slides' tint, under
// "About <label>". Two slides page with the dots and "Next", then "Done"; one slide shows
// alone, and the close button is the way out. Closing returns to the page beneath, or
// to the reader when the tour was the first page. A tour reports nothing.
class FeatureTourScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAdvanceMs = 460;

    explicit FeatureTourScreen(FeatureTour tour, FeatureTourScreenDeps deps = {}, QWidget *parent = nullptr);
    ~FeatureTourScreen() override;

    FeatureTour tour() const { return m_tour; }
    const QList<TourSlide> &slides() const { return m_slides; }
    int currentIndex() const { return m_currentIndex; }
    PageController *pageController() const { return m_controller; }
    _TopBar *topBar() const { return m_topBar; }
    WelcomeSlideTintBackdrop *backdrop() const { return m_backdrop; }
    // Both null for a one-slide tour.
    WelcomeCarousel *carousel() const { return m_carousel; }
    WelcomeFooter *footer() const { return m_footer; }
    // The slide's view (built when needed); for a one-slide tour the slide itself.
    QWidget *slide(int index) const;

    bool _onLastSlide() const;
    // "Next" pages on; "Done" closes.
    void _advance();
    void _close();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void pageChanged(int index);

    FeatureTour m_tour;
    FeatureTourScreenDeps m_deps;
    QList<TourSlide> m_slides;
    int m_currentIndex = 0;
    PageController *m_controller;
    WelcomeSlideTintBackdrop *m_backdrop = nullptr;
    _TopBar *m_topBar = nullptr;
    WelcomeCarousel *m_carousel = nullptr;
    WelcomeFooter *m_footer = nullptr;
    QWidget *m_single = nullptr;
};

// Registers the tour screen for the route "/tour/:tour", the tours' slide views, and
// shows the tour buttons that wait for it.
void registerFeatureTourScreen(ScreenFactory &screens);
