#pragma once

#include "utils/animation_controller.h"

#include <QObject>
#include <QString>

#include <optional>

// The wash over the verse a link landed on. Each landing carries a new `flash` value:
// `arm` takes it with the verse it names and answers whether it is new (a rebuild of the
// same route must not flash again); `play` runs the wash once the jump reaches that
// verse. Only the last armed verse is ever washed.
class VerseLandingFlashController : public QObject
{
    Q_OBJECT

public:
    explicit VerseLandingFlashController(TickerProvider &ticker, QObject *parent = nullptr);

    // "book:chapter:verse".
    static QString verseId(const QString &bookId, int chapter, int verse);

    bool arm(const QString &token, const QString &verseId);
    void play(const QString &verseId);
    bool isFor(const QString &verseId) const { return m_verseId == verseId; }
    bool armed() const { return m_armed; }
    bool playing() const { return m_controller.isAnimating(); }
    // The wash's opacity now: 0 at rest, rising, held, then fading over 2.2 s.
    double opacity() const;

Q_SIGNALS:
    // On every frame of the wash and when it is armed again.
    void changed();

private:
    AnimationController m_controller;
    std::optional<QString> m_token;
    std::optional<QString> m_verseId;
    bool m_armed = false;
};
