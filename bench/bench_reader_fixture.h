/*
 * Sets up a complete reader screen on local stores so that a benchmark can drive it without an
 * application around it. BenchReader wires the stores to each other, points the screen at them and
 * at the caller's text source, and has the screen showing when its constructor returns. A
 * benchmark then steps the screen state itself, or calls openVerses to stop as soon as the verses
 * are there, or openSettled to wait for the chapters appended below them as well. Both calls pump
 * the event loop by hand, so they belong on the thread of the widgets, with the application object
 * already made.
 */
#pragma once

// A reader screen over its own stores, as the reader benchmarks open it: memory preferences,
// no backend, the text from the given source.

#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/lexicon/application/concordance_trail_store.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "services/reading/reading_progress_service.h"
#include "shared/navigation/app_router.h"
#include "shared/state/flag_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/reader_scroll_view.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>

#include <memory>

namespace BenchSupport {

// An aggregate with defaults, so that a benchmark names just the fields it changes. Designated
// initialisers must keep the order of declaration: route, size, verseByVerse, parallelWeb.
struct ReaderSetup
{
    QString route = QStringLiteral("/bible?book=john&chapter=3&translation=kjv");
    QSize size{1280, 800};
    // Otherwise the default look (prose, drop cap).
    bool verseByVerse = false;
    // The WEB beneath each KJV verse.
    bool parallelWeb = false;
};

// The screen is made, sized and shown on construction; the stores outlive it.
struct BenchReader
{
    // The text source is held by address and must outlive the reader. Members are constructed in
    // the order they are declared below, not in the order of this list. The stores keep pointers
    // to one another, so a reader has to stay where it was built.
    explicit BenchReader(BibleTextSource &text, const ReaderSetup &setup = {})
        : devices({&prefs, nullptr, nullptr})
        , progress({&prefs})
        , location({&prefs, nullptr, &progress})
        , translations(prefs)
        , reading(prefs)
        , navigation(prefs)
        , underlines(prefs)
        , cursor(audio)
        , telemetry(BibleTelemetryDeps{&prefs, nullptr, nullptr, &devices, nullptr, nullptr, false})
        , router(setup.route)
    {
        // Preferences are set before the screen exists, so its first build already has the wanted
        // look and no switch of layout ends up in a measurement.
        if (setup.verseByVerse) {
            reading.setVerseByVerse(true);
        }
        if (setup.parallelWeb) {
            // The pair is KJV and WEB whatever translation the route names.
            translations.setPair(QStringLiteral("kjv"), QStringLiteral("web"));
            translations.setParallel(true);
        }
        BibleScreenDeps deps;
        deps.router = &router;
        deps.text = &text;
        deps.translations = &translations;
        deps.location = &location;
        deps.progress = &progress;
        deps.reading = &reading;
        deps.navigation = &navigation;
        deps.readingMode = &readingMode;
        deps.bottomNav = &bottomNav;
        deps.telemetry = &telemetry;
        deps.downloads = &downloads;
        deps.audio = &audio;
        deps.underlines = &underlines;
        deps.audioCursor = &cursor;
        deps.listen = &listen;
        deps.trail = &trail;
        deps.prefs = &prefs;
        screen = std::make_unique<BibleScreen>(deps);
        // Sized before it is shown, so that the first layout is made for the benchmark's viewport
        // and not for a default size that would have to be laid out again.
        screen->resize(setup.size);
        screen->show();
    }

    // Needs a live screen: once a benchmark has reset the screen pointer, this must not be called.
    BibleScreenState &state() { return screen->state(); }

    // Until the chapter's verses are laid out; sleeps while the text loads.
    void openVerses()
    {
        BibleScreenState &screenState = state();
        screenState.buildNow();
        // The wait has no limit of rounds, so the text source must be able to deliver the chapter.
        // If the first build already shows the verses, the loop is not entered at all.
        while (screenState.page() != BibleScreenState::Page::content || screenState.section() != BibleScreenState::Section::verses) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
            // Builds again after each round, so that page() and section() answer for the text the
            // events have just delivered.
            screenState.buildNow();
        }
        screenState.list()->ensureLayout();
    }

    // Until the continuous window below the chapter is filled and nothing more is appended,
    // then a few more rounds for what that posted.
    void openSettled()
    {
        BibleScreenState &screenState = state();
        screenState.buildNow();
        // The limit ends the wait for a chapter that gets nothing appended below it, where the
        // condition would stay false. A round returns early when no events are pending, so 2 ms is
        // not a fixed sleep.
        for (int round = 0; round < 2000; ++round) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            const bool shown
                = screenState.page() == BibleScreenState::Page::content && screenState.section() == BibleScreenState::Section::verses;
            // Not appending is no proof of being finished, since it also holds before the first
            // append starts; the window must have content too.
            if (shown && !screenState.continuousBelow().isEmpty() && !screenState.appendingContinuous()) {
                break;
            }
        }
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        }
        screenState.list()->ensureLayout();
    }

    // Declared first because most of the stores below take its address: it is constructed before
    // them and destroyed after them.
    MemoryPreferenceStore prefs;
    DeviceRegistrationService devices;
    ReadingProgressService progress;
    BibleLocationStore location;
    TranslationStore translations;
    ReadingPreferencesStore reading;
    NavigationPreferencesStore navigation;
    ReadingModeStore readingMode;
    BottomNavVisibilityStore bottomNav;
    BibleDownloadStore downloads;
    // Must stay above the cursor, which is constructed from it.
    HymnAudioPlaybackStore audio;
    LexiconUnderlineStore underlines;
    BibleAudioCursorController cursor;
    BibleListenStore listen;
    ConcordanceTrailStore trail;
    BibleTelemetry telemetry;
    StackRouter router;
    // Declared last so that it is destroyed first, while the stores it points at are still alive.
    // A benchmark may also reset it early to keep its teardown out of the timing.
    std::unique_ptr<BibleScreen> screen;
};

} // namespace BenchSupport
