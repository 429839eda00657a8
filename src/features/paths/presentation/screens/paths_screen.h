#pragma once

#include "features/paths/application/paths_home.h"
#include "features/paths/application/paths_mode.h"
#include "features/paths/domain/study_path.h"
#include "features/paths/presentation/widgets/paths_settings_sheets.h"
#include "features/paths/presentation/widgets/trivia_hub.h"
#include "shared/widgets/lazy_row_list.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class BottomNavVisibilityStore;
class DevotionalStreakStore;
class PathProgressStore;
class PathsForSetProvider;
class PathsLanguageProvider;
class PathsModeSwitch;
class PathsOfSet;
class PathsTelemetry;
class PreferenceStore;
class PageHeader;
class QVBoxLayout;
class ScreenFactory;
class WidgetPreferencesStore;

// Where the Paths page reads and writes. Left empty: the app's stores.
struct PathsScreenDeps
{
    DevotionalStreakStore *streak = nullptr;
    PathProgressStore *progress = nullptr;
    WidgetPreferencesStore *widget = nullptr;
    PathsForSetProvider *paths = nullptr;
    PathsModeValue *mode = nullptr;
    PathsLanguageProvider *language = nullptr;
    PathsTelemetry *telemetry = nullptr;
    // Where the chosen mode is remembered.
    PreferenceStore *prefs = nullptr;
    BottomNavVisibilityStore *bottomNav = nullptr;
    AppRouter *router = nullptr;
    TriviaScreenDeps trivia;
    PathsSettingsStores pathsSheet;
    TriviaSettingsStores triviaSheet;
};

// The Paths tab ("/paths"): the title with the paths tour, the devotional streak with
// "Streak" and "Customize", the switch between Bible trivia and Catechism, and below it the
// trivia hub or the shown catechism's paths under the card that continues the next one. It
// follows the streak, the progress, the widget settings, the set's paths, the mode and the
// language without any action.
class PathsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PathsScreen(PathsScreenDeps deps = {}, QWidget *parent = nullptr);
    ~PathsScreen() override;

    PathsMode mode() const;
    PathsModeSwitch *modeSwitch() const { return m_switch; }
    // The trivia hub in trivia mode; null otherwise.
    TriviaHub *hub() const { return m_hub; }
    // The catechism mode's body: spinner, message or list.
    QWidget *body() const { return m_body; }
    LazyRowList *pathList() const { return m_list; }
    QWidget *customizeTarget() const { return m_customize; }
    // The set shown and its loaded paths (none while loading or after a failure).
    QString shownSetId() const { return m_setId; }
    const std::optional<QList<StudyPath>> &paths() const { return m_paths; }
    const PathsListPlan &listPlan() const { return m_plan; }

    // The page's actions.
    void chooseMode(PathsMode mode);
    void customize();
    void _showStreakReport();
    QWidget *_pathList(const QList<StudyPath> &paths, const QString &setId);
    PathTileState _stateOf(const StudyPath &path, int activeIndex) const;
    PathsContinueMode _continueMode(const QString &setId, int count, const std::optional<StudyPath> &active) const;
    void _tap(const StudyPath &path, PathTileState state);
    void _open(const StudyPath &path);
    void _lockedHint(const StudyPath &path);

private:
    void buildHeader();
    // "Streak" and "Customize" in the page's language.
    QWidget *makeHeaderActions();
    void rebuildHeaderActions();
    void buildBody();
    void watchSet();
    void reloadSet();
    Task<> loadSet(std::shared_ptr<PathsOfSet> set, int generation);
    void showList();
    void setBody(QWidget *body);
    void scheduleList();
    void applyWidth();
    AppRouter *router() const;
    StudyLanguage language() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PathsScreenDeps m_deps;
    QWidget *m_columnBox;
    QVBoxLayout *m_column;
    PageHeader *m_header = nullptr;
    QWidget *m_chips = nullptr;
    QWidget *m_actions = nullptr;
    QWidget *m_customize = nullptr;
    QWidget *m_headerRow = nullptr;
    PathsModeSwitch *m_switch = nullptr;
    QPointer<QWidget> m_body;
    QPointer<TriviaHub> m_hub;
    QPointer<LazyRowList> m_list;
    std::optional<PathsMode> m_builtMode;
    std::shared_ptr<PathsOfSet> m_set;
    QString m_setId;
    std::optional<QList<StudyPath>> m_paths;
    bool m_setFailed = false;
    PathsListPlan m_plan;
    int m_generation = 0;
    QueuedRebuild m_listQueue{this, [this] {
                                  m_listQueue.ran();
                                  if (m_paths || m_setFailed) {
                                      showList();
                                  }
                              }};
};

void registerPathsScreens(ScreenFactory &screens);
