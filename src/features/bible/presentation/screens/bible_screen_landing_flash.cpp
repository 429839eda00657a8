// The landing flash: a link that opens the reader at a verse carries a new `flash` value;
// the reader arms the flash with it, jumps to the verse again even when it is already
// the current one, and washes the verse once the jump reaches it.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/application/reading_surface/verse_landing_flash_controller.h"
#include "features/bible/presentation/widgets/reading_surface/verse_landing_wash.h"

void BibleScreenState::armLandingFlash(const std::optional<QString> &flash, const QString &bookId, int chapter, std::optional<int> verse)
{
    if (!flash || !verse) {
        return;
    }
    if (landingFlashController().arm(*flash, VerseLandingFlashController::verseId(bookId, chapter, *verse))) {
        m_lastJumpKey.reset();
        m_pendingJumpKey.reset();
    }
}

void BibleScreenState::playLandingFlash(const QString &bookId, int chapter, std::optional<int> verse)
{
    if (verse && m_landingFlash) {
        m_landingFlash->play(VerseLandingFlashController::verseId(bookId, chapter, *verse));
    }
}

VerseLandingFlashController &BibleScreenState::landingFlashController()
{
    // Every row follows it from its first build: a later landing on the same rows washes
    // them without building them again.
    if (!m_landingFlash) {
        m_landingFlash = std::make_shared<VerseLandingFlashController>(*m_deps.ticker);
    }
    return *m_landingFlash;
}

VerseLandingWash BibleScreenState::landingWashFor(const QString &bookId, int chapter, int verse)
{
    landingFlashController();
    return VerseLandingWash(m_landingFlash.get(), VerseLandingFlashController::verseId(bookId, chapter, verse));
}
