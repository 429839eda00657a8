#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BibleStudyStore;
class OrbitTrailBar;
class QLabel;
class QVBoxLayout;
class TickerProvider;
class TopicCloudProvider;
class TopicCloudView;
class TopicMapPanelDataCache;
class TopicsCloudCard;
class TopicsCloudSectionState;
class TopicsMapDesktop;

struct TopicsCloudSectionDeps
{
    // Defaults: the app's.
    TopicCloudProvider *clouds = nullptr;
    BibleStudyStore *study = nullptr;
    TopicMapPanelDataCache *summaries = nullptr;
    // Default: a push on the router the section sits under.
    std::function<void(const QString &location)> navigate;
    // Default: whether the window shows the desktop shell.
    std::optional<bool> desktop;
    TickerProvider *ticker = nullptr;
};

// "Topic Map" on the topics screen: the heading with the topic count, one line on how to
// use the map, then the cloud: the desktop map on the desktop shell; otherwise a compact
// cloud (460 high on a wide window, 380 else) with its legend, the trail of topics visited
// and the card of the tapped topic. A spinner while the cloud loads; nothing at all after
// an error with no cloud (a cloud from before an error stays); nothing below the
// instructions for a cloud without topics.
class TopicsCloudSection : public QWidget
{
    Q_OBJECT

public:
    using Deps = TopicsCloudSectionDeps;

    inline static const QString kDesktopInstructions = QStringLiteral(
        "Topics that share a lot of Scripture sit together. Each sphere is sized by its verses. Click one to see its connections; drag to "
        "turn the map, scroll to zoom.");
    inline static const QString kNarrowInstructions = QStringLiteral(
        "Topics that share a lot of Scripture sit together. Each sphere is sized by its verses. Tap one to see its connections; drag "
        "sideways to turn the map, pinch to zoom.");

    explicit TopicsCloudSection(Deps deps = {}, QWidget *parent = nullptr);
    ~TopicsCloudSection() override;

    TopicsCloudSectionState &state() { return *m_state; }
    // What shows now (null when absent).
    QLabel *heading() const { return m_heading; }
    QLabel *count() const { return m_count; }
    QLabel *instructions() const { return m_instructions; }
    QWidget *spinner() const { return m_spinner; }
    TopicsMapDesktop *desktopMap() const { return m_desktopMap; }
    TopicCloudView *compactView() const { return m_view; }
    QWidget *compactBox() const { return m_box; }
    OrbitTrailBar *trailBar() const { return m_trailBar; }
    TopicsCloudCard *card() const { return m_card; }
    // How often the compact trail and card were brought up to date.
    int compactRefreshes() const { return m_compactRefreshes; }

protected:
    bool event(QEvent *event) override;

private:
    void rebuild();
    void buildCompact(const std::shared_ptr<const TopicCloud> &cloud);
    void refreshCompact();
    void onSelected(const TopicCloudNode *node);
    bool desktop() const;
    bool wide() const;
    void navigate(const QString &location);
    void clearBody();

    Deps m_deps;
    std::unique_ptr<TopicsCloudSectionState> m_state;
    std::shared_ptr<const TopicCloud> m_cloud;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_header = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_instructions = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_spinner = nullptr;
    TopicsMapDesktop *m_desktopMap = nullptr;
    QWidget *m_box = nullptr;
    TopicCloudView *m_view = nullptr;
    OrbitTrailBar *m_trailBar = nullptr;
    TopicsCloudCard *m_card = nullptr;
    std::optional<bool> m_builtDesktop;
    int m_compactRefreshes = 0;
};
