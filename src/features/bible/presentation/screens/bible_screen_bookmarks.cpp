// Bookmarks and listening on the reader: the ribbons on bookmarked verse numbers and drop
// caps, and the bookmark and listen buttons of the verse sheet's header.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/application/bible_verse_clip_controller.h"
#include "features/bible/application/verse_bookmark_store.h"
#include "features/bible/presentation/widgets/verse_audio_action.h"
#include "features/bible/presentation/widgets/verse_bookmark_action.h"
#include "shared/widgets/reader_scroll_view.h"

#include <QHBoxLayout>

namespace {

VerseAudioAction::State actionStateOf(VerseClipState state)
{
    switch (state) {
    case VerseClipState::loading:
        return VerseAudioAction::State::loading;
    case VerseClipState::playing:
        return VerseAudioAction::State::playing;
    case VerseClipState::idle:
        break;
    }
    return VerseAudioAction::State::idle;
}

} // namespace

void BibleScreenState::watchBookmarks()
{
    // Rows ask for their verse's colour as they paint: a change repaints, nothing is rebuilt.
    connect(m_deps.bookmarks, &VerseBookmarkStore::changed, this, [this] {
        if (m_list) {
            m_list->viewport()->update();
        }
    });
}

VerseBookmarkLookup BibleScreenState::bookmarkLookup(const QString &bookId, int chapter) const
{
    QPointer<VerseBookmarkStore> store(m_deps.bookmarks);
    return [store, bookId, chapter](int verse) -> std::optional<int> {
        if (!store) {
            return std::nullopt;
        }
        return store->colorOf(bookId, chapter, verse);
    };
}

QWidget *BibleScreenState::verseSheetHeaderActions(const QString &bookId, int chapter, const QString &translationId, int verse)
{
    auto *actions = new QWidget;
    actions->setObjectName(QStringLiteral("VerseSheetHeaderActions"));
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    BibleVerseClipController *clips = m_deps.clips;
    VerseAudioAction::Inputs audio;
    audio.translationId = translationId;
    audio.bookId = bookId;
    audio.chapter = chapter;
    audio.verse = verse;
    audio.hasNarration = m_deps.translationHasAudio;
    QPointer<BibleScreenState> self(this);
    audio.onTap = [self, clips, bookId, chapter, translationId, verse](VerseAudioAction::State state) {
        if (state != VerseAudioAction::State::idle) {
            clips->finish();
            return;
        }
        const std::optional<int> shown
            = self ? self->continuousDisplayChapter().value_or(self->m_requestedChapter.value_or(chapter)) : chapter;
        fireAndForget(clips->play(bookId, chapter, shown != chapter, translationId, verse), QStringLiteral("BibleScreen"));
    };
    auto *listenButton = new VerseAudioAction(std::move(audio), actions);
    const auto followClip = [listenButton, clips, bookId, chapter, translationId, verse] {
        listenButton->setState(actionStateOf(clips->stateOf(bookId, chapter, translationId, verse)));
    };
    connect(clips, &BibleVerseClipController::changed, listenButton, followClip);
    followClip();
    row->addWidget(listenButton);

    VerseBookmarkActionInputs bookmark;
    bookmark.translationId = translationId;
    bookmark.bookId = bookId;
    bookmark.chapter = chapter;
    bookmark.verse = verse;
    bookmark.store = m_deps.bookmarks;
    bookmark.telemetry = m_deps.telemetry;
    row->addWidget(new VerseBookmarkAction(std::move(bookmark), actions));
    return actions;
}
