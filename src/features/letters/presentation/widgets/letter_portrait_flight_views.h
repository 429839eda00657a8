#pragma once

#include "features/letters/application/letter_portrait_flight.h"
#include "models/letters/letter_portrait_focus.h"
#include "utils/animation_controller.h"
#include "utils/color.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class AppRouter;
class LetterAuthorAvatar;
class TickerProvider;

// Opens the letter reader from a list row: when the row has a portrait and its avatar
// (`portraitKey`) has been laid out, notes the avatar's rectangle on screen, its corner
// radius (half its shorter side when `circular`, else 12) and the portrait as the pending
// flight, replacing an earlier one; then, in every case, pushes "/letters/<id>" on
// `router` (default: the router showing `context`), so that going back returns to the list.
void pushLetterWithFlight(QWidget *context, bool circular, const QString &letterId, const QWidget *portraitKey,
    const std::optional<QString> &portrait, AppRouter *router = nullptr);

// The flying copy of a portrait on the root navigator's overlay layer: the picture in the
// rectangle between the flight's start and the target, clipped to the radius between
// theirs, at the progress it is given (0 at the row, 1 at the target). A portrait that does
// not load draws nothing. Never takes pointer events.
class LetterPortraitFlightOverlay : public QWidget
{
    Q_OBJECT

public:
    LetterPortraitFlightOverlay(
        LetterPortraitFlight flight, QRectF toRect, double toRadius, LetterPortraitFocus focus, QWidget *overlayLayer);

    void setProgress(double t);
    double progress() const { return m_t; }
    // In global coordinates.
    QRectF currentRect() const;
    double currentRadius() const;
    const LetterPortraitFlight &flight() const { return m_flight; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LetterPortraitFlight m_flight;
    QRectF m_toRect;
    double m_toRadius;
    LetterPortraitFocus m_focus;
    double m_t = 0;
};

// The reader masthead's portrait, where a flight from the tapped row lands. It takes the
// pending flight for its letter when it is made; with one it keeps its avatar's place but
// draws it fully transparent and, after its first frame, flies the portrait from the row
// into its avatar on the root navigator's overlay layer over 340 ms (ease-out cubic), then
// shows the avatar and removes the flying copy. Without a flight, with animations off, or
// when its avatar has no size or no root overlay is there in that first frame, the avatar
// shows at once. Going away mid-flight removes the flying copy and ends the animation.
class LetterPortraitTarget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFlightMs = 340;

    // Takes `fallback` over. `ticker`: what the flight runs on, the app's frames by default.
    LetterPortraitTarget(QString letterId, std::optional<QString> portrait, Color color, double size, QWidget *fallback = nullptr,
        std::optional<QString> authorName = std::nullopt, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~LetterPortraitTarget() override;

    LetterAuthorAvatar *avatar() const { return m_avatar; }
    // Whether the avatar is drawn transparent for a flight under way or about to start.
    bool isAvatarHidden() const { return m_hidden; }
    // The flying copy and its animation while a flight runs; null otherwise.
    LetterPortraitFlightOverlay *flightOverlay() const { return m_overlay; }
    AnimationController *flightAnimation() const { return m_animation; }

    QSize sizeHint() const override;

private:
    void start(const LetterPortraitFlight &flight);
    void reveal();
    void setAvatarHidden(bool hidden);

    QString m_letterId;
    std::optional<QString> m_authorName;
    TickerProvider *m_ticker;
    LetterAuthorAvatar *m_avatar;
    QPointer<LetterPortraitFlightOverlay> m_overlay;
    QPointer<AnimationController> m_animation;
    bool m_hidden = false;
};
