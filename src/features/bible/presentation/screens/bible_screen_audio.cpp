// Narration in the reader: the listen button shows when the translation can be listened
// to, and the verse being read is marked: its tile filled, or the chapter numeral's box
// while the opening verse is read.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/presentation/screens/bible_screen_verse_rows.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_bar.h"
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/reader_scroll_view.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

namespace {

Task<> askListenOffer(QPointer<BibleScreenState> state, std::function<Task<bool>(QString)> ask, QString translationId,
    std::function<void(const QString &, bool)> answered)
{
    auto asking = ask(translationId);
    const bool offered = co_await asking;
    if (state && state->mounted()) {
        answered(translationId, offered);
    }
}

} // namespace

void BibleScreenState::refreshListenOffer(const QString &translationId)
{
    if (m_listenOfferFor == translationId) {
        m_controlBar->setListenOffered(m_listenOffered);
        return;
    }
    m_listenOfferFor = translationId;
    m_listenOffered = false;
    m_controlBar->setListenOffered(false);
    fireAndForget(askListenOffer(QPointer<BibleScreenState>(this), m_deps.translationHasAudio, translationId,
                      [this](const QString &asked, bool offered) {
                          if (m_listenOfferFor == asked) {
                              m_listenOffered = offered;
                              m_controlBar->setListenOffered(offered);
                          }
                      }),
        QStringLiteral("BibleScreen"));
}

void BibleScreenState::forgetListenOffer()
{
    m_listenOfferFor.reset();
    markNeedsBuild();
}

void BibleScreenState::refreshAudioLooks()
{
    if (!m_rows || !m_list) {
        return;
    }
    // The verse being read, as the anchor key its row carries: every verse row of the
    // window carries its (line, verse) key, the route's verse the target key instead.
    const auto playing = m_deps.audioCursor->current();
    const std::optional<int> verse = m_deps.audioCursor->activeVerse();
    std::optional<int> line;
    if (playing && verse && playing->translationId == m_rows->translationId) {
        line = lineOf(playing->bookId, playing->chapter);
    }
    const AnchorKey reading = line ? audioAnchorFor(*line, *verse) : AnchorKey();
    const bool readingTarget = line && *line == m_requestedChapter && m_routeVerse == verse;
    const auto reads = [&](const AnchorKey &key) { return key == reading || (readingTarget && key == m_targetVerseKey); };
    // Only the built rows change: the others take their look when they are built.
    for (const RowSlot &slot : m_list->builtRows()) {
        if (auto *tile = dynamic_cast<VerseTileRow *>(slot.row)) {
            if (tile->look() != VerseTileLook::pressed) {
                tile->setLook(reads(tile->key()) ? VerseTileLook::audioActive : VerseTileLook::plain);
            }
        } else if (auto *prose = dynamic_cast<ProseBlockRow *>(slot.row); prose && prose->content().dropCap) {
            const QList<ProseRowVerse> &verses = prose->content().verses;
            const bool opening
                = !verses.isEmpty() && (reads(verses.first().anchor) || (verses.first().targetKey && reads(*verses.first().targetKey)));
            prose->setAudioColour(opening ? std::optional<QColor>(toQColor(AppColors::primary())) : std::nullopt);
        }
    }
}
