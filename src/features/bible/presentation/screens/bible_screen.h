#pragma once

#include "shared/widgets/screen_factory.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class AppRouter;
class ReaderTabStore;
class VerseBookmarkStore;
class BibleAudioCursorController;
class BibleVerseClipController;
class BibleDownloadStore;
class BibleHeadingService;
class BibleListenStore;
class BibleLocationStore;
class BibleParagraphService;
class BibleScreenState;
class BibleStudyStore;
class ChronologyIndex;
class HarmonyIndex;
class PlateIndex;
class BibleTelemetry;
class BibleTextSource;
class BottomNavVisibilityStore;
class ConcordanceTrailStore;
class ConnectivityStore;
class DrawerAnimationStore;
class HymnAudioPlaybackStore;
class LexiconUnderlineStore;
class NavigationPreferencesStore;
class PreferenceStore;
class ReadingModeStore;
class ReadingPreferencesStore;
class ReadingProgressService;
class Scheduler;
class TickerProvider;
class TranslationStore;
class WordStudyReferenceIndex;

// Everything the reader reads and changes. Left out, each is the app's own (AppStores and
// the services' instances); a test gives its own.
struct BibleScreenDeps
{
    // Required: the location whose query the reader shows, and where its steps go.
    AppRouter *router = nullptr;
    // Required: the stores the shell shares with the reader (translation choice, bottom
    // bar, reading mode, navigation preferences, the player).
    TranslationStore *translations = nullptr;
    NavigationPreferencesStore *navigation = nullptr;
    ReadingModeStore *readingMode = nullptr;
    BottomNavVisibilityStore *bottomNav = nullptr;
    HymnAudioPlaybackStore *audio = nullptr;
    BibleTextSource *text = nullptr;
    BibleParagraphService *paragraphs = nullptr;
    BibleHeadingService *headings = nullptr;
    BibleLocationStore *location = nullptr;
    ReadingProgressService *progress = nullptr;
    ReadingPreferencesStore *reading = nullptr;
    BibleTelemetry *telemetry = nullptr;
    BibleDownloadStore *downloads = nullptr;
    LexiconUnderlineStore *underlines = nullptr;
    BibleAudioCursorController *audioCursor = nullptr;
    BibleListenStore *listen = nullptr;
    BibleVerseClipController *clips = nullptr;
    // Whether the translation offers narration, which shows the listen button. Default:
    // the app's audio availability, asked again whenever it forgets its answers.
    std::function<Task<bool>(QString translationId)> translationHasAudio;
    // The audio of a chapter when listening starts; default: BibleListenSources::resolve.
    std::function<Task<QStringList>(QString bookId, int chapter, QString translationId, bool advance)> listenSources;
    ConcordanceTrailStore *trail = nullptr;
    DrawerAnimationStore *drawer = nullptr;
    // The user's marks on the text.
    BibleStudyStore *study = nullptr;
    // The reader's places: the bookmarks on its verses and its open tabs.
    VerseBookmarkStore *bookmarks = nullptr;
    ReaderTabStore *tabs = nullptr;
    // Reference data: dated passages and eras, the gospel harmony, artwork.
    ChronologyIndex *chronology = nullptr;
    HarmonyIndex *harmony = nullptr;
    PlateIndex *plates = nullptr;
    // The reader's one-time hints.
    PreferenceStore *prefs = nullptr;
    // Whether the device is online: a second text that failed to load is tried again.
    ConnectivityStore *connectivity = nullptr;
    // The dictionary, encyclopedia and Latin answers of the word-study sheet.
    WordStudyReferenceIndex *wordStudyReferences = nullptr;
    // Animated scrolls and the dock run on `ticker`; the drawer's delay on `scheduler`.
    TickerProvider *ticker = nullptr;
    Scheduler *scheduler = nullptr;
};

// The reader: the view of the route "/bible". It shows the place the route's query names
// (book, chapter, verse, translation; see ReaderRouteQuery) and follows the router as the
// location changes. The work lives in BibleScreenState.
class BibleScreen : public QWidget, public RouteAwareScreen
{
    Q_OBJECT

public:
    explicit BibleScreen(BibleScreenDeps deps, QWidget *parent = nullptr);
    ~BibleScreen() override;

    BibleScreenState &state() const { return *m_state; }
    // A new query on the reader's page: the same reader shows the new place.
    void routeChanged(const RouteMatch &match) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<BibleScreenState> m_state;
};

// Makes the router show the reader for "/bible", over the shared stores in `shared` (its
// router is the one that builds the page).
void registerBibleScreens(ScreenFactory &screens, const BibleScreenDeps &shared);
