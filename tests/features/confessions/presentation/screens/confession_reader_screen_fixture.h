#pragma once

// A reader screen over the generated documents with its own stores and player, as the
// reader's screen tests open it.

#include "bootstrap/feature_views.h"
#include "features/confessions/application/confession_highlight_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/reader_scroll_view.h"

#include "offline_confession_library.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

struct ReaderScreenFixture : ::testing::Test
{
    void SetUp() override
    {
        if (!TestSupport::generatedAssetExists("assets/confessions/westminster_confession.json"))
            GTEST_SKIP() << "the build generated no confessions";
        // The page's aids come through the app's feature views.
        installFeatureViews();
    }

    std::unique_ptr<ConfessionReaderScreen> open(ConfessionReaderRequest request, QSize size = QSize(900, 800))
    {
        ConfessionReaderScreenDeps deps;
        deps.library = &offline.library;
        deps.store = storeOverride ? storeOverride : &store;
        deps.highlights = &highlights;
        deps.audio = &audio;
        deps.push = [this](const QString &location) { pushed << location; };
        deps.scheduler = scheduler;
        deps.ticker = ticker;
        auto screen = std::make_unique<ConfessionReaderScreen>(std::move(request), deps);
        screen->resize(size);
        screen->show();
        return screen;
    }

    // Runs the loop until the document loaded or failed.
    static void settle(ConfessionReaderScreen &screen)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!screen.state().document() && !screen.state().failed() && std::chrono::steady_clock::now() < until)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    static ConfessionReaderRequest request(const char *id, std::optional<QString> section = std::nullopt, bool pinned = false)
    {
        ConfessionReaderRequest r;
        r.documentId = QString::fromLatin1(id);
        r.sectionId = std::move(section);
        r.pinned = pinned;
        return r;
    }

    template<typename T>
    static QList<T *> inPage(ConfessionReaderScreen &screen)
    {
        screen.state().scrollView()->ensureLayout();
        return screen.findChildren<T *>();
    }

    // One library for the whole suite, as the app has one: a screen's background loads
    // (its siblings' catalogue) may outlive the test that started them.
    static OfflineConfessionLibrary &sharedLibrary()
    {
        static FileAssetSource assets{QStringList{TestSupport::generatedAssetRoot()}};
        static auto *library = new OfflineConfessionLibrary(assets);
        return *library;
    }

    OfflineConfessionLibrary &offline = sharedLibrary();
    MemoryPreferenceStore prefs;
    ConfessionReaderStore store{&prefs};
    ConfessionHighlightStore highlights{&prefs};
    HymnAudioPlaybackStore audio;
    QStringList pushed;
    // Left null: the fixture's store, the app's scheduler and ticker.
    ConfessionReaderStore *storeOverride = nullptr;
    Scheduler *scheduler = nullptr;
    TickerProvider *ticker = nullptr;
};
