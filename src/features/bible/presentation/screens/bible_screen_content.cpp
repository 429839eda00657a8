// Route in, chapter on screen: the reader's build and the content it assembles.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "constants/bible_translations.h"
#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/application/navigation/inspector_spot_hold.h"
#include "features/bible/presentation/widgets/audio/bible_listen_coordinator.h"
#include "features/bible/presentation/widgets/word_study/concordance_trail_views.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/reading/reading_progress_service.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/navigation/route_match.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "utils/log.h"

#include <QLabel>

namespace {

const QString kLoadErrorText
    = QStringLiteral("Couldn't load this translation — it needs an internet connection, or download it from the translation menu.");

Task<> prefetchChapter(Task<QList<BibleVerseData>> load)
{
    try {
        co_await load;
    } catch (...) {
        // A neighbour that fails to load is simply not in memory when it is opened.
    }
}

SharedFuture<void> finishedLoad()
{
    Promise<void> done;
    done.setValue();
    return done.future();
}

} // namespace

ReaderRouteQuery BibleScreenState::currentQuery()
{
    const QString location = m_routeLocation.isEmpty() ? m_deps.router->location() : m_routeLocation;
    // While another page stands above the reader, the reader keeps showing its own place.
    if (routePathOf(location) == QLatin1String("/bible")) {
        m_lastQuery = ReaderRouteQuery::fromLocation(location);
    }
    return m_lastQuery.value_or(ReaderRouteQuery());
}

void BibleScreenState::build(const ReaderRouteQuery &query)
{
    // The place: the route's translation, else the main one; the route's book, else the
    // chapter already asked for, else the stored location.
    Place place;
    place.translationId = query.translation.value_or(m_deps.translations->translationId());
    std::optional<ReaderChapterRef> previous;
    if (m_requestedBookId && m_requestedChapter) {
        previous = ReaderChapterRef{*m_requestedBookId, *m_requestedChapter};
    }
    const ReaderChapterRef chapter = resolveReaderChapter(query, previous, m_deps.location->bookId(), m_deps.location->chapter());
    place.bookId = chapter.bookId;
    place.chapter = chapter.chapter;
    place.verse = query.verse;
    place = anchorAcrossTranslationSwitch(place);
    place.verse = verseWithinChapter(place, &m_routeVerseHeld);
    noteRoutePlace(place.translationId, place.bookId, place.chapter, place.verse);
    m_routeVerse = place.verse;
    armLandingFlash(query.flash, place.bookId, place.chapter, place.verse);

    const QString locationKey = readerLocationKey(place.bookId, place.chapter, place.verse);
    if (m_locationKey && *m_locationKey != locationKey) {
        // A panel closed because the reader went elsewhere keeps no reading spot: the new
        // place's own jump, restore or top decides where the list stands.
        m_inspectorSpot->drop();
        scheduleAfterFrame([this] {
            m_leavingPlace = true;
            closeAllWordStudyChrome();
            m_leavingPlace = false;
        });
    }
    m_locationKey = locationKey;

    if (query.drawerOpen && place.verse) {
        const QString drawerKey = readerDrawerKey(locationKey, query.tab);
        if (m_drawerKey != drawerKey) {
            m_drawerKey = drawerKey;
            const Place opened = place;
            const std::optional<QString> tab = query.tab;
            scheduleAfterFrame([this, opened, tab] {
                QPointer<BibleScreenState> self(this);
                m_deps.scheduler->schedule(std::chrono::milliseconds(350), [self, opened, tab] {
                    if (self && self->mounted()) {
                        self->openVerseSourcesSheet(opened.bookId, opened.chapter, opened.translationId, *opened.verse, tab);
                    }
                });
            });
        }
    }

    if (m_loadedTranslationId != place.translationId) {
        if (m_deps.text->isBibleLoaded(place.translationId)) {
            m_translationLoad = finishedLoad();
        } else {
            m_translationLoad = share(m_deps.text->loadBibleData(place.translationId));
            rebuildWhenDone(*m_translationLoad);
        }
        m_loadedTranslationId = place.translationId;
        // The chapter loads again in the new translation. A switch made while the last one
        // still loads keeps the chapter asked for before the first.
        if (m_requestedBookId && m_requestedChapter) {
            m_chapterBeforeSwitch = ReaderChapterRef{*m_requestedBookId, *m_requestedChapter};
        }
        m_requestedBookId.reset();
    }

    if (m_deps.text->isBibleLoaded(place.translationId)) {
        buildContent(place);
    } else if (m_translationLoad && !m_translationLoad->isReady()) {
        showPage(Page::loading);
    } else {
        buildTranslationLoadError();
    }
    tickCoachmark(place.bookId, place.chapter, place.verse);
    finishBuild();
}

std::optional<int> BibleScreenState::verseWithinChapter(const Place &place, bool *held) const
{
    // Held to the verses of the chapter buildContent opens, once they are in memory; the
    // build that follows their load holds it before anything jumps to it.
    *held = !place.verse;
    if (!place.verse || !m_deps.text->isBibleLoaded(place.translationId)) {
        return place.verse;
    }
    const std::optional<BibleBookMeta> book = m_deps.text->getBookMeta(place.bookId, place.translationId);
    if (!book) {
        return place.verse;
    }
    const int chapter = clampReaderChapter(place.chapter, book->chapterCount);
    const std::optional<QList<BibleVerseData>> verses = m_deps.text->getChapterVersesSync(book->id, chapter, place.translationId);
    *held = verses.has_value();
    return verses ? clampReaderVerse(*place.verse, *verses) : place.verse;
}

void BibleScreenState::buildContent(const Place &place)
{
    const BibleIndex &index = m_deps.text->getBibleIndex(place.translationId);
    if (index.books.isEmpty()) {
        // Nothing to show a chapter of: the translation is as good as not loaded.
        buildTranslationLoadError();
        return;
    }
    ContentPlace content;
    content.translationId = place.translationId;
    content.book = index.books.first();
    for (const BibleBookMeta &book : index.books) {
        if (book.id == place.bookId) {
            content.book = book;
            break;
        }
    }
    content.chapter = clampReaderChapter(place.chapter, content.book.chapterCount);
    content.verse = place.verse;
    content.lacksBook = !m_deps.text->translationHasBook(place.bookId, place.translationId);

    const bool newChapter = content.book.id != m_requestedBookId || content.chapter != m_requestedChapter;
    if (!m_deps.reading->continuousScroll() || newChapter) {
        resetContinuousWindow();
    }

    // The place shown: the chapter at the top in continuous reading, else the one asked for.
    const QString shownBook = displayBookId().value_or(content.book.id);
    const int shownChapter = continuousDisplayChapter().value_or(content.chapter);
    // A route's verse not yet held to its chapter (the chapter still loading, or a text that
    // cannot load here) is not kept as the place read.
    const std::optional<int> shownVerse = continuousDisplayChapter() || !m_routeVerseHeld ? std::nullopt : content.verse;
    const QString progressKey = readerProgressKey(content.translationId, shownBook, shownChapter, shownVerse);
    if (progressKey != m_progressKey) {
        m_progressKey = progressKey;
        try {
            m_deps.progress->save(shownBook, shownChapter, content.translationId, shownVerse);
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[BibleScreen] reading progress not saved: %1").arg(QString::fromUtf8(error.what())));
        }
    }
    m_deps.location->setLocation(shownBook, shownChapter);

    if (newChapter) {
        if (content.book.id == place.bookId) {
            tabAnchored(content.book.id, content.chapter, content.verse);
        }
        resetTopVerse();
        if (auto verses = m_deps.text->getChapterVersesSync(content.book.id, content.chapter, content.translationId)) {
            Promise<QList<BibleVerseData>> ready;
            ready.setValue(*verses);
            m_chapterFuture = ready.future();
        } else {
            m_chapterFuture = share(m_deps.text->getChapterVerses(content.book.id, content.chapter, content.translationId));
            rebuildWhenDone(*m_chapterFuture);
        }
        const WordInteractionState::OpenStudy study
            = keepsWordStudyFor(content) ? WordInteractionState::OpenStudy::keep : WordInteractionState::OpenStudy::close;
        m_chapterBeforeSwitch.reset();
        m_requestedBookId = content.book.id;
        m_requestedChapter = content.chapter;
        clearWordInteractionsAndSelections(study);
        resetAudioFollowForChapter();
        dropPendingAudioSeekUnlessFor(content.book.id, content.chapter);
        // Only the neighbours inside the book: the next book's first chapter is a step away
        // in any case.
        if (content.chapter > 1) {
            prefetch(content.book.id, content.chapter - 1, content.translationId);
        }
        if (content.chapter < content.book.chapterCount) {
            prefetch(content.book.id, content.chapter + 1, content.translationId);
        }
    }
    syncDesktopInspectorWithLayout();

    m_contentPlace = content;
    buildContentHeader(content.chapter, content.book.name, content.translationId);
    buildVersesSection(content);
    buildLayout();

    QPointer<BibleScreenState> self(this);
    const QString bookId = content.book.id;
    const QString translationId = content.translationId;
    m_coordinator->setPlace(translationId, bookId, content.chapter, [self, bookId, translationId](int chapter) {
        if (self && self->mounted()) {
            self->m_snapToTop = true;
            // Narration reads on into the next chapter: no jump to go back from.
            self->goQuietly(bibleChapterLocation(bookId, chapter, translationId));
        }
    });
    showPage(Page::content);
}

void BibleScreenState::prefetch(const QString &bookId, int chapter, const QString &translationId)
{
    fireAndForget(prefetchChapter(m_deps.text->getChapterVerses(bookId, chapter, translationId)), QStringLiteral("BibleScreen"));
}

void BibleScreenState::buildTranslationLoadError()
{
    m_loadErrorText->setText(kLoadErrorText);
    setTextColor(m_loadErrorText, AppColors::textMuted());
    showPage(Page::loadError);
}

void BibleScreenState::retryTranslationLoad()
{
    updateState([this] { m_loadedTranslationId.reset(); });
}
