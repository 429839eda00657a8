#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"

#include <QWidget>

#include <functional>
#include <memory>

class BibleStudyStore;
class TickerProvider;
class TopicMapPanelDataCache;
class TopicsMapDesktopState;
class TopicsMapPanel;
class TopicsMapStage;

struct TopicsMapDesktopDeps
{
    // Default: the app's.
    BibleStudyStore *study = nullptr;
    TopicMapPanelDataCache *summaries = nullptr;
    // Default: a push on the router the map sits under.
    std::function<void(const QString &location)> navigate;
    TickerProvider *ticker = nullptr;
};

// The desktop topic map: a framed area as tall as the window allows (its height less 220,
// 620..880) with the stage on the left and the 410 px panel about the selected topic on
// the right. It flies to the opening topic after its first frame, keeps the history for
// Back and suggests Next, and follows only the selected study topic's description and
// colour.
class TopicsMapDesktop : public QWidget
{
    Q_OBJECT

public:
    using Deps = TopicsMapDesktopDeps;

    static constexpr int kPadding = 16;
    static constexpr int kGap = 16;

    TopicsMapDesktop(std::shared_ptr<const TopicCloud> cloud, Deps deps = {}, QWidget *parent = nullptr);
    ~TopicsMapDesktop() override;

    // A different object only: the selection is kept by id, the cloud view keeps its camera.
    void setCloud(std::shared_ptr<const TopicCloud> cloud);

    TopicsMapDesktopState &state() { return *m_state; }
    TopicsMapStage *stage() const { return m_stage; }
    TopicsMapPanel *panel() const { return m_panel; }
    // How often the panel was handed new inputs (a selection, Back, a study change).
    int panelRefreshes() const { return m_panelRefreshes; }

    // The cloud view's selection handler.
    void onSelected(const TopicCloudNode *node);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshPanel();
    void fitHeight();
    void navigate(const QString &location);

    Deps m_deps;
    std::unique_ptr<TopicsMapDesktopState> m_state;
    TopicsMapStage *m_stage = nullptr;
    TopicsMapPanel *m_panel = nullptr;
    // The selected study topic's description and colour as last shown.
    QString m_watchedTopic;
    int m_panelRefreshes = 0;
};
