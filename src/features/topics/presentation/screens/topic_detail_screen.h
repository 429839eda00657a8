#pragma once

#include "features/topic_orbit/presentation/widgets/topic_orbit_section.h"
#include "features/topics/application/topic_detail_model.h"
#include "features/topics/presentation/widgets/topic_detail_sections.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/scroll_notification.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class PageHeader;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TopicAssociationsService;

// What a topic's page reads and opens; every member left out is the app's own.
struct TopicDetailScreenDeps
{
    // Its study and scan-results stores default to the app's.
    TopicDetailModelDeps model;
    // The hymn-to-topics map for the hymn cards.
    TopicAssociationsService *associations = nullptr;
    // Pushes a location; default: the router the page is shown by.
    std::function<void(const QString &location)> navigate;
    // Closes the page; default: the router's pop.
    std::function<void()> close;
    // Defaults: showEditTopicDialog, runTopicAiScan with the topic as the source, shareTopic.
    std::function<Task<std::optional<QString>>(QWidget *context, Topic topic)> editTopic;
    std::function<Task<std::optional<QString>>(QWidget *context, QString definition, QString name, Topic topic)> scanTopic;
    std::function<Task<>(QWidget *context, Topic topic)> shareTopic;
    // What the hymn and letter cards do (the app's player and router when left out).
    TopicMaterialActions material;
    TopicOrbitSectionDeps orbit;
};

// "/topics/<id>": the page of one of the user's topics in a column at most 1180 wide: the
// header with its name, then one scrolling list of the hero card, "Scan with AI", the
// stale-scan banner, "Test your knowledge", the related-material tabs, the letters' chart
// on Letters, "Related material" and the tab's content. A thin view over its
// `TopicDetailModel`: each build brings only the sections whose inputs changed up to date,
// so a store change elsewhere rebuilds nothing. An id the user does not have shows only
// "Topic not found.".
class TopicDetailScreen : public QWidget, public ScrollNotificationListener, public RouteAwareScreen
{
    Q_OBJECT

public:
    static constexpr int kMaxContentWidth = 1180;
    static constexpr double kTitleSize = 28;
    inline static const QString kRelatedHeading = QStringLiteral("Related material");

    explicit TopicDetailScreen(QString topicId, TopicDetailScreenDeps deps = {}, QWidget *parent = nullptr);
    ~TopicDetailScreen() override;

    TopicDetailModel &model() const { return *m_model; }
    // Runs the build asked for now (tests and benchmarks; the app waits for the event loop).
    void buildNow();
    int builds() const { return m_builds; }

    // The views as built now; null while their section is not shown.
    QLabel *notFound() const { return m_notFound; }
    PageHeader *header() const { return m_header; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *section(const QString &name) const;
    // The tab content's cards in the grid (letters, hymns or studies), in order.
    QList<QWidget *> cards() const;

    bool onScrollNotification(const ScrollNotification &notification) override;
    void routeChanged(const RouteMatch &match) override;

    static void registerScreen(ScreenFactory &screens);

    void editTopic();
    void scanTopic();

private:
    struct Slot
    {
        QWidget *holder = nullptr;
        QPointer<QWidget> view;
        QString key;
        bool built = false;
    };

    void build();
    // Shows `make()`'s view in the slot when `key` differs from the one shown; an empty
    // view (null) hides it.
    void fill(Slot &slot, const QString &key, const std::function<QWidget *()> &make);
    QWidget *tabContent(const Topic &topic, Color colour, const QList<BiblePassage> &passages);
    QWidget *relatedEmpty(const QString &message) const;
    void updateOrbit(const Topic &topic);
    void navigate(const QString &location);
    void closePage();
    static Task<> runEdit(QPointer<TopicDetailScreen> self, Topic topic);
    static Task<> runScan(QPointer<TopicDetailScreen> self, Topic topic);

    TopicDetailScreenDeps m_deps;
    TopicDetailModel *m_model;
    QueuedRebuild m_rebuild;
    int m_builds = 0;

    QLabel *m_notFound;
    QWidget *m_page;
    PageHeader *m_header;
    QScrollArea *m_scroll;
    QVBoxLayout *m_list;
    Slot m_hero;
    Slot m_scan;
    Slot m_banner;
    Slot m_quiz;
    Slot m_tabs;
    Slot m_chart;
    QWidget *m_heading;
    Slot m_content;
    QPointer<TopicOrbitSection> m_orbit;
    QHash<QString, int> m_catalogueIndex;
    quint64 m_catalogueIndexFor = ~quint64(0);
};
