#pragma once

#include "features/analyze/domain/analyze_home_data.h"
#include "features/analyze/presentation/screens/analyze_inline_panel_host.h"
#include "features/analyze/presentation/screens/analyze_launch.h"
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AdaptivePassagePicker;
class AnalysisActivityStore;
class AnalyzeContextualSections;
class AnalyzeCta;
class AnalyzeDesktopSplit;
class AnalyzeModeChips;
class AnalyzeModeLine;
class AnalyzeQueryController;
class AnalyzeScreen;
class MockAnalyzeRepository;
class QScrollArea;
class QStackedLayout;
class ScrollBarRun;
class TickerProvider;

// What the Analyze tab reads and runs; left out, the app's own.
struct AnalyzeScreenDeps
{
    AnalyzeQueryController *controller = nullptr;
    AnalysisActivityStore *history = nullptr;
    // Default: made on first use over the two hub assets, the shared day sources and the
    // reader's main translation read at that moment.
    std::shared_ptr<const MockAnalyzeRepository> repository;
    AnalyzeLaunchDeps launch;
    TickerProvider *ticker = nullptr;
    // Default: showPassagePicker.
    std::function<Task<std::optional<PassageRef>>(QWidget *context, QString translation)> pickPassage;
    // Default: the router's push, awaiting what the pushed screen closes with.
    std::function<Task<QVariant>(QWidget *context, QString location)> push;
    // The three launches as the screen calls them; default: the launch operations.
    std::function<void(QWidget *context, WeightKind kind, PassageRef passage, AnalysisPresenter present)> launchVerse;
    std::function<void(QWidget *context, PassageRef first, PassageRef second, AnalyzeHub::ReferenceType type, AnalysisPresenter present)>
        launchReference;
    std::function<void(QWidget *context, QList<PassageRef> passages, AnalyzeHub::ReferenceType type, AnalysisPresenter present)>
        launchSynthesis;
};

// The screen's one state object: the home data (reloaded when the history changes, the
// last one kept on screen meanwhile), the views made once per arrangement and brought up
// to date on every build, and the inline panel.
class AnalyzeScreenState : public QObject
{
    Q_OBJECT

public:
    AnalyzeScreenState(AnalyzeScreen &screen, AnalyzeScreenDeps deps);
    ~AnalyzeScreenState() override;

    void markNeedsBuild();
    const std::optional<AnalyzeHomeData> &home() const { return m_home; }
    int homeLoads() const { return m_loads; }
    bool showsProgress() const;
    AnalyzeInlinePanelHost &host() { return m_host; }
    AnalyzeQueryController &controller() const;
    QScrollArea *scrollArea() const { return m_scroll; }
    AdaptivePassagePicker *picker() const { return m_picker; }
    AnalyzeContextualSections *sections() const { return m_sections; }
    AnalyzeDesktopSplit *split() const { return m_split; }

    // analyze_screen_actions.cpp
    void analyze();
    void pickSlot(int slot);
    void addPassage();
    void scrollToTop();
    void seeAllPairs();
    void seeAllVerses();
    void seeAllClusters();

private:
    void build();
    void reload();
    Task<> loadHome();
    const MockAnalyzeRepository &repository();
    QString mainTranslation() const;
    // analyze_screen_layout.cpp
    void buildBody(bool desktop);
    QWidget *phonePage();
    QWidget *setupColumn();
    AnalyzeContextualActions sectionActions();
    void updateBody();
    // analyze_screen_actions.cpp
    Task<> runPick(int slot);
    Task<> runSeeAll(QString kind);
    Task<> runBrowseTopics();
    void launchPair(const AnalysisPair &pair);

    AnalyzeScreen &m_screen;
    AnalyzeScreenDeps m_deps;
    AnalyzeInlinePanelHost m_host;
    std::shared_ptr<const MockAnalyzeRepository> m_repository;
    std::optional<AnalyzeHomeData> m_home;
    int m_loads = 0;
    int m_loadTicket = 0;
    QueuedRebuild m_buildQueue{this, [this] {
                                   m_buildQueue.ran();
                                   build();
                               }};
    std::optional<bool> m_bodyDesktop;
    bool m_closing = false;

    QStackedLayout *m_stack = nullptr;
    QWidget *m_progress = nullptr;
    QPointer<QWidget> m_body;
    QScrollArea *m_scroll = nullptr;
    ScrollBarRun *m_scrollRun = nullptr;
    AdaptivePassagePicker *m_picker = nullptr;
    AnalyzeModeLine *m_modeLine = nullptr;
    AnalyzeModeChips *m_chips = nullptr;
    AnalyzeCta *m_cta = nullptr;
    AnalyzeContextualSections *m_sections = nullptr;
    AnalyzeDesktopSplit *m_split = nullptr;
};

// The Analyze tab at "/analyze": the set-up column over the hub's sections in one
// scrolling column, and on the desktop shell the analysis inline in a panel column
// beside it.
class AnalyzeScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AnalyzeScreen(AnalyzeScreenDeps deps = {}, QWidget *parent = nullptr);
    ~AnalyzeScreen() override;

    AnalyzeScreenState &state() { return *m_state; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<AnalyzeScreenState> m_state;
};
