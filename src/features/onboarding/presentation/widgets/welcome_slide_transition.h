#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

class PageController;
class TransformEffect;

// The signed distance of the slide around a view from the current page (−1..1), for a
// slide's own parallax. Held by the slide's transition; views below it ask `of`.
class SlideDeltaScope : public QObject
{
    Q_OBJECT

public:
    explicit SlideDeltaScope(QWidget *slide);

    double delta() const { return m_delta; }
    void setDelta(double delta);

    // The nearest scope above `view` (or on it), null when none.
    static SlideDeltaScope *find(const QWidget *view);
    // Its delta, 0 when there is no scope.
    static double of(const QWidget *view);

Q_SIGNALS:
    void deltaChanged(double delta);

private:
    double m_delta = 0;
};

// A slide of a paged carousel, moved by the page: as it leaves it fades, sinks 16 px,
// lags behind the page by 0.22 of its width and shrinks to 94 % about its centre. Until
// the pages are laid out every slide counts as current. With animations off the slide
// shows bare; its delta is still handed down.
class WelcomeSlideTransition : public QWidget
{
    Q_OBJECT

public:
    // How long a moving slide shows one picture of itself.
    static constexpr int kPictureRenewMs = 250;

    WelcomeSlideTransition(PageController *controller, int slideIndex, QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    SlideDeltaScope *scope() const { return m_scope; }
    double delta() const { return m_scope->delta(); }
    // The effect the slide is drawn through; null while it shows bare or at rest.
    TransformEffect *effect() const { return m_effect; }

    // Follows the controller's page now (each tick calls it).
    void sync();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<PageController> m_controller;
    int m_index;
    QWidget *m_child;
    SlideDeltaScope *m_scope;
    TransformEffect *m_effect = nullptr;
    QElapsedTimer m_pictureAge;
};
