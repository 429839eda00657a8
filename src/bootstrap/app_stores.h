#pragma once

#include <memory>

class BibleAudioCursorController;
class BibleDownloadStore;
class BibleListenStore;
class BibleLocationStore;
class BottomNavVisibilityStore;
class ConcordanceTrailStore;
class HymnAudioPlaybackStore;
class LexiconUnderlineStore;
class NavigationPreferencesStore;
class PreferenceStore;
class ReadingModeStore;
class ReadingPreferencesStore;
class TranslationStore;

// The long-lived stores the screens share, over the app's preference store. The boot
// sequence will build and initialise them in its steps; until then the first use builds
// them all and initialises each once. They live for the process.
class AppStores
{
public:
    static AppStores &instance();
    explicit AppStores(PreferenceStore &prefs);
    ~AppStores();

    TranslationStore &translations() { return *m_translations; }
    BibleLocationStore &location() { return *m_location; }
    ReadingPreferencesStore &reading() { return *m_reading; }
    NavigationPreferencesStore &navigation() { return *m_navigation; }
    ReadingModeStore &readingMode() { return *m_readingMode; }
    BottomNavVisibilityStore &bottomNav() { return *m_bottomNav; }
    BibleDownloadStore &downloads() { return *m_downloads; }
    HymnAudioPlaybackStore &audio() { return *m_audio; }
    LexiconUnderlineStore &underlines() { return *m_underlines; }
    BibleAudioCursorController &audioCursor() { return *m_cursor; }
    BibleListenStore &listen() { return *m_listen; }
    ConcordanceTrailStore &trail() { return *m_trail; }

private:
    std::unique_ptr<TranslationStore> m_translations;
    std::unique_ptr<BibleLocationStore> m_location;
    std::unique_ptr<ReadingPreferencesStore> m_reading;
    std::unique_ptr<NavigationPreferencesStore> m_navigation;
    std::unique_ptr<ReadingModeStore> m_readingMode;
    std::unique_ptr<BottomNavVisibilityStore> m_bottomNav;
    std::unique_ptr<BibleDownloadStore> m_downloads;
    std::unique_ptr<HymnAudioPlaybackStore> m_audio;
    std::unique_ptr<LexiconUnderlineStore> m_underlines;
    std::unique_ptr<BibleAudioCursorController> m_cursor;
    std::unique_ptr<BibleListenStore> m_listen;
    std::unique_ptr<ConcordanceTrailStore> m_trail;
};
