#pragma once

#include "utils/color.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class BoolNotifier;
class PageController;

// A soft pool of a slide's tint, highest a little above the middle: the colour's red,
// green and blue at alpha 0.2 in the centre, 0.08 at 0.55 of the radius, 0 at the edge.
// A colour of alpha exactly 0 draws nothing.
class WelcomeSlideTintPool : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeSlideTintPool(Color colour = Color::transparent(), QWidget *parent = nullptr);

    Color colour() const { return m_colour; }
    void setColour(Color colour);

    // Paints the pool over `box`; nothing for a transparent colour.
    static void paintPool(QPainter &painter, const QRectF &box, Color colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_colour;
};

// The tint of the slide in view, moving from one slide's tint to the next's with the page.
class WelcomeSlideTintBackdrop : public QWidget
{
    Q_OBJECT

public:
    WelcomeSlideTintBackdrop(PageController *controller, QList<QString> keys, QWidget *parent = nullptr);

    // A slide key's tint; transparent for "welcome" and keys without one.
    static Color tintFor(const QString &key);
    // The colour at the controller's page now.
    Color colour() const;
    WelcomeSlideTintPool *pool() const { return m_pool; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sync();

    QPointer<PageController> m_controller;
    QList<QString> m_keys;
    WelcomeSlideTintPool *m_pool;
};

// Behind the carousel: the screen's background, the slide's tint pool and, fading with the
// page, a dark warm layer over the greeting and over the library page once its download
// started. Everything is composed at a quarter of the size in one opaque picture (the
// gradients are smooth) and drawn once, so a swipe frame costs one scaled copy.
class WelcomeBackdrop : public QWidget
{
    Q_OBJECT

public:
    WelcomeBackdrop(PageController *controller, QList<QString> keys, BoolNotifier *downloadStarted, QWidget *parent = nullptr);

    double page() const;
    double darkness() const;
    Color tint() const;
    // Light status icons (darkness at least 0.5, or a palette that is not light).
    bool wantsLightIcons() const;

    // The dark layer over `box` at `opacity`: a radial gradient a little above the middle.
    static void paintDarkLayer(QPainter &painter, const QRectF &box, double opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void sync();

    QPointer<PageController> m_controller;
    QList<QString> m_keys;
    QPointer<BoolNotifier> m_downloadStarted;
    QImage m_picture;
    double m_pictureDarkness = -1;
    Color m_pictureTint;
    Color m_pictureBackground;
};
