// Narration in the reader: the listen button shows when the translation can be listened
// to, and the tile of the verse being read is marked.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/application/bible_audio_cursor_controller.h"
#include "features/bible/presentation/screens/bible_screen_verse_rows.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/async.h"

namespace {

QCoro::Task<> askListenOffer(QPointer<BibleScreenState> state, std::function<QCoro::Task<bool>(QString)> ask, QString translationId,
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
    // Only the built tiles change: the others take their look when they are built.
    for (const RowSlot &slot : m_list->builtRows()) {
        if (slot.list != RowList::centre || slot.index >= m_rows->verses.size()) {
            continue;
        }
        auto *tile = dynamic_cast<VerseTileRow *>(slot.row);
        if (!tile || tile->look() == VerseTileLook::pressed) {
            continue;
        }
        const bool active = m_deps.audioCursor->isActiveVerse(m_rows->bookId, m_rows->chapter, m_rows->translationId, tile->verse());
        tile->setLook(active ? VerseTileLook::audioActive : VerseTileLook::plain);
    }
}
