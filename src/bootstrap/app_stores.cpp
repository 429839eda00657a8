#include "bootstrap/app_stores.h"

#include "features/bible/application/bible_audio_cursor_controller.h"
#include "features/bible/application/bible_download_store.h"
#include "features/bible/application/bible_listen_store.h"
#include "features/bible/application/bible_location_store.h"
#include "features/bible/application/concordance_trail_store.h"
#include "features/bible/application/lexicon_underline_store.h"
#include "features/settings/application/reading_preferences_store.h"
#include "features/study/application/bible_study_store.h"
#include "services/preferences/preference_store.h"
#include "utils/async.h"
#include "utils/log.h"

namespace {

// A store that cannot load keeps its defaults; the app still starts.
void initializeLogged(const char *name, const std::function<void()> &initialize)
{
    try {
        initialize();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AppStores] %1 not loaded: %2").arg(QString::fromLatin1(name), QString::fromUtf8(error.what())));
    }
}

} // namespace

AppStores &AppStores::instance()
{
    static AppStores stores(PreferenceStore::instance());
    return stores;
}

AppStores::AppStores(PreferenceStore &prefs)
    : m_location(std::make_unique<BibleLocationStore>(BibleLocationStoreDeps{&prefs}))
    , m_reading(std::make_unique<ReadingPreferencesStore>(prefs))
    , m_downloads(std::make_unique<BibleDownloadStore>())
    , m_underlines(std::make_unique<LexiconUnderlineStore>(prefs))
    , m_cursor(std::make_unique<BibleAudioCursorController>())
    , m_listen(std::make_unique<BibleListenStore>())
    , m_trail(std::make_unique<ConcordanceTrailStore>())
    , m_study(std::make_unique<BibleStudyStore>())
{
    initializeLogged("bibleLocation", [this] { m_location->initialize(); });
    initializeLogged("readingPreferences", [this] { m_reading->initialize(); });
    initializeLogged("lexiconUnderlines", [this] { m_underlines->initialize(); });
    fireAndForget(m_downloads->initialize(), QStringLiteral("BibleDownloadStore"));
    fireAndForget(m_study->initialize(), QStringLiteral("BibleStudyStore"));
}

AppStores::~AppStores() = default;
