/*
 * Drives a one-shot wash over a verse in two steps: arm() records token and verse and resets the
 * animation, then play() starts it when called with the same verse. Frames reach listeners through
 * changed(), and opacity() turns the running value into the wash's strength.
 */
#include "features/bible/application/reading_surface/verse_landing_flash_controller.h"

#include "shared/verse_text/verse_landing_flash.h"

VerseLandingFlashController::VerseLandingFlashController(TickerProvider &ticker, QObject *parent)
    : QObject(parent)
    , m_controller(ticker, std::chrono::milliseconds(VerseLandingFlash::kTotalMs))
{
    connect(&m_controller, &AnimationController::valueChanged, this, &VerseLandingFlashController::changed);
}

QString VerseLandingFlashController::verseId(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char(':') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

bool VerseLandingFlashController::arm(const QString &token, const QString &verseId)
{
    if (m_token == token) {
        return false;
    }
    m_token = token;
    m_verseId = verseId;
    m_armed = true;
    m_controller.setValue(0.0);
    Q_EMIT changed();
    return true;
}

void VerseLandingFlashController::play(const QString &verseId)
{
    if (!m_armed || m_verseId != verseId) {
        return;
    }
    // Disarmed before starting, so a second play() for the same landing does nothing.
    m_armed = false;
    // Linear over the whole span: the curve of each phase is the opacity's own.
    m_controller.forward(0.0);
}

double VerseLandingFlashController::opacity() const
{
    // At rest the controller's value is ignored, whatever it stopped at.
    if (!m_controller.isAnimating()) {
        return 0.0;
    }
    return verseLandingFlashOpacity(m_controller.value() * VerseLandingFlash::kTotalMs);
}
