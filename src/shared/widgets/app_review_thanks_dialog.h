#pragma once

#include "shared/widgets/press_bounce.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class PopupRoute;
class QScrollArea;
class TickerProvider;

// The app's seal in a glowing medallion: a halo 100 across, the seal cut to a circle 72
// across and enlarged 1.25 times, its shadow and a thin primary ring.
class AppReviewMedallion : public QWidget
{
    Q_OBJECT

public:
    explicit AppReviewMedallion(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(100, 100); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Five stars that pop in from left to right with a small overshoot (900 ms; at once while
// animations are off).
class AppReviewStarRow : public QWidget
{
    Q_OBJECT

public:
    explicit AppReviewStarRow(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // Star i's value now (0 to slightly above 1 while it overshoots).
    double starValue(int index) const;
    QSize sizeHint() const override { return QSize(5 * 34, 34); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationController *m_pop;
};

// The main button: 52 high, a primary gradient, a star and the label.
class AppReviewCta : public PressableBase
{
    Q_OBJECT

public:
    AppReviewCta(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QSize sizeHint() const override { return QSize(260, 52 + 2 * kShadowRoom); }

    static constexpr int kShadowRoom = 12;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

// The dialog's content: medallion, title, body, stars, "Rate Vellumar" and "Not now", in
// a card that scrolls when the window is too short. It closes its dialog with true or
// false.
class AppReviewThanksContent : public QWidget
{
    Q_OBJECT

public:
    explicit AppReviewThanksContent(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    AppReviewCta *rateButton() const { return m_rate; }
    QWidget *notNowButton() const { return m_notNow; }
    AppReviewStarRow *stars() const { return m_stars; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The card's height without scrolling, for the width it is given.
    int naturalHeight(int width) const;

private:
    AppReviewCta *m_rate;
    QWidget *m_notNow;
    AppReviewStarRow *m_stars;
    QScrollArea *m_scroll;
    QWidget *m_card;
};

// The presenter the root view installs on the review service: the dialog over `context`,
// or none while `context` is gone.
std::function<Task<std::optional<bool>>()> appReviewThanksPresenter(QWidget *context);

// Opens the thanks dialog on the root navigator of `context` (barrier of black at 54 %,
// "Dismiss"; 280 ms, at once while animations are off): null without a navigator.
PopupRoute *openAppReviewThanksDialog(QWidget *context, TickerProvider *ticker = nullptr);
// True when "Rate Vellumar" was tapped; false for "Not now", a tap outside or no navigator.
Task<bool> showAppReviewThanksDialog(QWidget *context, TickerProvider *ticker = nullptr);
