#pragma once

// The reader screen on a navigator window, over the generated KJV and WEB and stores of
// its own (in-memory preferences, fake time, hand-moved frames).

#include "data/local_bible_study_repository.h"
#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/audio/bible_verse_clip_controller.h"
#include "features/bible/application/audio/verse_clip_audio.h"
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/application/navigation/bible_places.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/lexicon/application/concordance_trail_store.h"
#include "services/assets/asset_source.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_quotation_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/online_bible_chapters.h"
#include "services/bible/translation_store.h"
#include "services/connectivity/connectivity_service.h"
#include "services/connectivity/connectivity_store.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "services/reading/reading_progress_service.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/route.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QSet>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace ReaderScreenFixture {

inline const FileAssetSource &generated()
{
    static FileAssetSource source({TestSupport::generatedAssetRoot()});
    return source;
}

inline bool generatedText()
{
    return generated().exists(QStringLiteral("assets/bible/translations/kjv/index.json"))
        && generated().exists(QStringLiteral("assets/bible/translations/web/index.json"));
}

// Skips a test when the build has not generated the KJV and WEB it reads.
#define REQUIRE_GENERATED_TEXT()                                                                                                           \
    if (!ReaderScreenFixture::generatedText()) {                                                                                           \
        GTEST_SKIP() << "the KJV and WEB were not generated";                                                                              \
    }

inline Task<> failedLoad(QString id)
{
    throw StateError(QStringLiteral("no text for ") + id);
    co_return;
}

inline Task<QList<BibleVerseData>> failedChapter(QString key)
{
    throw StateError(QStringLiteral("chapter not reachable: ") + key);
    co_return QList<BibleVerseData>();
}

inline Task<QList<BibleVerseData>> noVerses()
{
    co_return QList<BibleVerseData>();
}

inline Task<QList<BibleVerseData>> versesWhenReleased(SharedFuture<bool> release, Task<QList<BibleVerseData>> load)
{
    co_await release;
    co_return co_await load;
}

// One chapter the reader asked for.
struct ChapterAsk
{
    QString bookId;
    int chapter = 0;
    QString translationId;
    bool operator==(const ChapterAsk &) const = default;
};

// The generated text, watched: every chapter the reader asks for is recorded; chosen
// translations fail to load and chosen chapters come back empty.
class CountingTextSource final : public BibleTextSource
{
public:
    explicit CountingTextSource(BibleJsonService &service)
        : m_inner(service)
    { }

    Task<> loadBibleData(QString translationId) override
    {
        loads.append(translationId);
        if (failing.contains(translationId)) {
            return failedLoad(translationId);
        }
        return m_inner.loadBibleData(innerId(translationId));
    }
    bool isBibleLoaded(const QString &translationId) const override
    {
        if (failing.contains(translationId)) {
            return false;
        }
        return withoutBooks.contains(translationId) || m_inner.isBibleLoaded(innerId(translationId));
    }
    const BibleIndex &getBibleIndex(const QString &translationId) const override
    {
        if (withoutBooks.contains(translationId)) {
            return m_empty;
        }
        return m_inner.getBibleIndex(innerId(translationId));
    }
    bool translationHasBook(const QString &bookId, const QString &translationId) const override
    {
        return !withoutBooks.contains(translationId) && m_inner.translationHasBook(bookId, innerId(translationId));
    }
    Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId) override
    {
        asks.append(ChapterAsk{bookId, chapter, translationId});
        const QString asked = key(bookId, chapter, translationId);
        if (emptyChapters.contains(asked)) {
            return noVerses();
        }
        if (failingChapters.contains(asked)) {
            return failedChapter(asked);
        }
        if (auto hold = held.find(asked); hold != held.end()) {
            return versesWhenReleased(hold->future(), m_inner.getChapterVerses(std::move(bookId), chapter, innerId(translationId)));
        }
        return m_inner.getChapterVerses(std::move(bookId), chapter, innerId(translationId));
    }
    Task<QList<int>> getChapterVerseCounts(QString bookId, QString translationId) override
    {
        return m_inner.getChapterVerseCounts(std::move(bookId), innerId(translationId));
    }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(
        const QString &bookId, int chapter, const QString &translationId) const override
    {
        if (emptyChapters.contains(key(bookId, chapter, translationId)) || failingChapters.contains(key(bookId, chapter, translationId))) {
            return std::nullopt;
        }
        return m_inner.getChapterVersesSync(bookId, chapter, innerId(translationId));
    }

    static QString key(const QString &bookId, int chapter, const QString &translationId)
    {
        return translationId + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter);
    }

    QStringList loads;
    QList<ChapterAsk> asks;
    QSet<QString> failing;
    QSet<QString> withoutBooks;
    QSet<QString> emptyChapters;
    // Chapters whose loads throw, as offline or after a time-out.
    QSet<QString> failingChapters;
    // Translations read with another one's text (a licensed id over the KJV).
    QHash<QString, QString> textOf;
    QString innerId(const QString &translationId) const { return textOf.value(translationId, translationId); }
    // Chapters whose loads wait until their promise is set.
    QHash<QString, Promise<bool>> held;

private:
    BibleJsonService &m_inner;
    BibleIndex m_empty;
};

// The generated text and the services that mark it, apart from the app's.
struct TextServices
{
    BibleSmallCapsService smallCaps;
    BibleQuotationService quotations;
    BibleHeadingService headings;
    // The generated paragraph sidecars are read only when a test asks for them.
    bool sidecars = false;
    BibleParagraphService paragraphs{BibleParagraphService::Deps{
        [this](QString id) { return sidecars ? readParagraphSidecar(id, &generated()) : TestSupport::noSidecar(id); }, &smallCaps}};
    ApiBibleService api{ApiBibleService::Deps{{}, QStringLiteral("https://YOUR_PROJECT.supabase.co")}};
    BibleMarkServices marks{&paragraphs, &quotations, &smallCaps, &headings};
    OnlineBibleChapters online{OnlineBibleChapters::Deps{&api, marks}};
    BibleJsonService json{BibleJsonService::Deps{&generated(), nullptr, &online, {}, marks}};
    CountingTextSource text{json};
};

// KJV John 3 as the listening coordinator loads it.
inline HymnAudioPlaybackStore::Track johnTrack(int chapter = 3)
{
    return HymnTrack::bibleChapter(QStringLiteral("bible:kjv:john"), QStringLiteral("John"), QStringLiteral("KJV"), QStringLiteral("john"),
        {QStringLiteral("/audio/kjv/john/%1.mp3").arg(chapter)}, chapter);
}

inline Task<std::optional<QString>> servedTiming(std::optional<QString> document)
{
    co_return document;
}

inline Task<bool> answered(bool value)
{
    co_return value;
}

inline Task<QStringList> listed(QStringList sources)
{
    co_return sources;
}

// The stores a reader reads, over one in-memory preference store.
struct ReaderStores
{
    ReaderStores()
        : scheduler(&clock)
        , devices({&prefs, nullptr, nullptr})
        , progress({&prefs, &clock})
        , location({&prefs, &clock, &progress})
        , translations(prefs)
        , reading(prefs)
        , navigation(prefs)
        , underlines(prefs)
        , telemetry(BibleTelemetryDeps{&prefs, &scheduler, nullptr, &devices, nullptr, nullptr, true})
    {
        clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime));
        // The tile layout in one chapter, as the reader shows it before continuous reading.
        reading.setVerseByVerse(true);
        prefs.setBool(ReadingPreferencesStore::kContinuousScrollKey, false);
        reading.initialize();
        study.clear();
    }

    MemoryPreferenceStore prefs;
    FakeClock clock;
    FakeScheduler scheduler;
    DeviceRegistrationService devices;
    ReadingProgressService progress;
    BibleLocationStore location;
    TranslationStore translations;
    ReadingPreferencesStore reading;
    NavigationPreferencesStore navigation;
    ReadingModeStore readingMode;
    BottomNavVisibilityStore bottomNav;
    HymnAudioPlaybackStore audio;
    LexiconUnderlineStore underlines;
    // The verse timing documents the narration has, by "<translation>:<book>:<chapter>";
    // no chapter is estimated.
    QHash<QString, QString> timings;
    BibleAudioCursorController cursor{audio, cursorDeps()};
    BibleListenStore listen;
    PlayerClipAudio clipAudio{audio, cursor};
    BibleVerseClipController clips{clipDeps()};
    // Whether the reader's translations offer narration, and the audio files of each
    // chapter listening starts (by "<translation>:<book>:<chapter>").
    bool narrated = false;
    QHash<QString, QStringList> chapterAudio;
    ConcordanceTrailStore trail;
    BibleTelemetry telemetry;
    LocalBibleStudyRepository studyRepository{&prefs};
    BibleStudyStore study{BibleStudyStoreDeps{&studyRepository, nullptr, &clock}};
    BiblePlaces places{&prefs, &clock};
    // Owned by the service.
    FakeConnectivitySource *network = new FakeConnectivitySource;
    ConnectivityService connectivityService{network};
    ConnectivityStore connectivity{&connectivityService};

private:
    BibleAudioCursorDeps cursorDeps()
    {
        BibleAudioCursorDeps deps;
        deps.fetchRaw = [this](QString translationId, QString bookId, int chapter) {
            const QString key = translationId + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter);
            return servedTiming(timings.contains(key) ? std::optional<QString>(timings.value(key)) : std::nullopt);
        };
        deps.mayEstimate = [](const QString &) { return false; };
        deps.verses = [](QString, int, QString) { return noVerses(); };
        deps.headings = [](const QString &, int, const QString &, int) { return QStringList(); };
        return deps;
    }
    BibleVerseClipDeps clipDeps()
    {
        BibleVerseClipDeps deps;
        deps.audio = &clipAudio;
        deps.listen = &listen;
        deps.lookup = [this](QString translationId, QString bookId, int chapter, int verse) {
            return cursor.timedClipFor(std::move(translationId), std::move(bookId), chapter, verse);
        };
        deps.scheduler = &scheduler;
        return deps;
    }
};

// What the reader reads and writes, over the generated text and the test stores (no
// router: the screen's route gives it one).
inline BibleScreenDeps readerScreenDeps(
    TextServices &text, ReaderStores &stores, BibleDownloadStore &downloads, ManualTickerProvider &frames)
{
    BibleScreenDeps deps;
    deps.text = &text.text;
    deps.paragraphs = &text.paragraphs;
    deps.headings = &text.headings;
    deps.translations = &stores.translations;
    deps.location = &stores.location;
    deps.progress = &stores.progress;
    deps.reading = &stores.reading;
    deps.navigation = &stores.navigation;
    deps.readingMode = &stores.readingMode;
    deps.bottomNav = &stores.bottomNav;
    deps.telemetry = &stores.telemetry;
    deps.downloads = &downloads;
    deps.audio = &stores.audio;
    deps.underlines = &stores.underlines;
    deps.audioCursor = &stores.cursor;
    deps.listen = &stores.listen;
    deps.clips = &stores.clips;
    deps.translationHasAudio = [&stores](QString) { return answered(stores.narrated); };
    deps.listenSources = [&stores](QString bookId, int chapter, QString translationId, bool) {
        return listed(stores.chapterAudio.value(translationId + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter)));
    };
    deps.trail = &stores.trail;
    deps.study = &stores.study;
    deps.bookmarks = &stores.places.bookmarks();
    deps.tabs = &stores.places.readerTabs();
    deps.prefs = &stores.prefs;
    deps.ticker = &frames;
    deps.scheduler = &stores.scheduler;
    deps.connectivity = &stores.connectivity;
    return deps;
}

// A navigator window whose page is the reader.
class ReaderWindow
{
public:
    ReaderWindow(TextServices &text, ReaderStores &stores, StackRouter &router, ManualTickerProvider &frames, QSize size = QSize(1280, 800),
        const std::function<void(BibleScreenDeps &)> &adjust = {})
        : navigator(frames)
    {
        BibleScreenDeps deps = readerScreenDeps(text, stores, downloads, frames);
        deps.router = &router;
        if (adjust) {
            adjust(deps);
        }
        navigator.push(new PageRoute([this, deps](PageRoute &) {
            screen = new BibleScreen(deps);
            return screen;
        }));
        navigator.resize(size);
        navigator.show();
        settle();
    }

    // Lets builds, chapter loads (decoded on a worker) and frames run until the reader
    // shows verses, a notice or an error.
    bool settle()
    {
        // The build a change asked for runs first.
        pumpFrames(2);
        const bool settled = TestSupport::waitFor([this] {
            const BibleScreenState &s = state();
            return s.page() == BibleScreenState::Page::loadError
                || (s.page() == BibleScreenState::Page::content && s.section() != BibleScreenState::Section::loading);
        });
        // Neighbouring chapters go on loading on workers, and each that lands rebuilds rows
        // and can move the list; the reader is still once the workers have been idle for a
        // few frames. On a loaded machine that takes longer than any fixed count of frames.
        int idleFrames = 0;
        TestSupport::waitFor([&idleFrames] {
            pumpFrames(1);
            idleFrames = QThreadPool::globalInstance()->activeThreadCount() == 0 ? idleFrames + 1 : 0;
            return idleFrames >= 6;
        });
        return settled;
    }

    static void pumpFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            TestSupport::pumpFrame();
        }
    }

    BibleScreenState &state() const { return screen->state(); }
    ReaderScrollView &list() const { return *state().list(); }

    // No row takes a tap at this point of the list's viewport (or no row is there): a tap
    // there lands on the page around the verses.
    bool nothingTakesATapAt(QPointF at) const
    {
        for (const RowSlot &slot : list().rowsInViewport()) {
            if (at.y() >= slot.top && at.y() < slot.top + slot.height) {
                const QPointF local(at.x(), at.y() - slot.top);
                return !slot.row->hasActionAt(local) && !slot.row->hasLongPressAt(local);
            }
        }
        return true;
    }

    BibleDownloadStore downloads;
    Navigator navigator;
    BibleScreen *screen = nullptr;
};

} // namespace ReaderScreenFixture
