#pragma once

#include <memory>

class BibleAudioCursorController;
class BibleStudyStore;
class BibleDownloadStore;
class BibleListenStore;
class BibleLocationStore;
class ConcordanceTrailStore;
class LexiconUnderlineStore;
class PreferenceStore;
class ReadingPreferencesStore;

// The long-lived stores the screens share that the shell does not make itself, over the
// app's preference store. The boot sequence will build and initialise them in its steps;
// until then the first use builds them all and initialises each once. They live for the
// process.
class AppStores
{
public:
    static AppStores &instance();
    explicit AppStores(PreferenceStore &prefs);
    ~AppStores();

    BibleLocationStore &location() { return *m_location; }
    ReadingPreferencesStore &reading() { return *m_reading; }
    BibleDownloadStore &downloads() { return *m_downloads; }
    LexiconUnderlineStore &underlines() { return *m_underlines; }
    BibleAudioCursorController &audioCursor() { return *m_cursor; }
    BibleListenStore &listen() { return *m_listen; }
    ConcordanceTrailStore &trail() { return *m_trail; }
    BibleStudyStore &study() { return *m_study; }

private:
    std::unique_ptr<BibleLocationStore> m_location;
    std::unique_ptr<ReadingPreferencesStore> m_reading;
    std::unique_ptr<BibleDownloadStore> m_downloads;
    std::unique_ptr<LexiconUnderlineStore> m_underlines;
    std::unique_ptr<BibleAudioCursorController> m_cursor;
    std::unique_ptr<BibleListenStore> m_listen;
    std::unique_ptr<ConcordanceTrailStore> m_trail;
    std::unique_ptr<BibleStudyStore> m_study;
};
