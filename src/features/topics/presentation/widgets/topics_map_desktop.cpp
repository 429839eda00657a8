/*
 * Lays the stage and the panel side by side and keeps both in step with one TopicsMapDesktopState.
 * A selection reported by the stage goes through onSelected into the state, and the stage and
 * panel are then told the outcome. The panel's callbacks run the other way, into the state, its
 * controller or navigation. Study changes and a new cloud also end in refreshPanel, while the
 * height is worked out again on showing and when the surrounding window is resized.
 */
#include "features/topics/presentation/widgets/topics_map_desktop.h"

#include "features/topics/application/topics_map_desktop_state.h"
#include "features/topics/application/topics_map_locations.h"
#include "features/topics/presentation/widgets/topics_map_panel.h"
#include "features/topics/presentation/widgets/topics_map_stage.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace {

// Answers a copy, so the caller may keep it after the store's snapshot moves on. No store, no id
// and an id the study doesn't hold all give nullopt.
std::optional<Topic> studyTopic(BibleStudyStore *study, const std::optional<QString> &id)
{
    if (!study || !id) {
        return std::nullopt;
    }
    for (const Topic &topic : study->currentSnapshot().topics) {
        if (topic.id == *id) {
            return topic;
        }
    }
    return std::nullopt;
}

} // namespace

TopicsMapDesktop::TopicsMapDesktop(std::shared_ptr<const TopicCloud> cloud, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_state(std::make_unique<TopicsMapDesktopState>(cloud))
{
    setObjectName(QStringLiteral("TopicsMapDesktop"));
    if (!m_deps.study) {
        m_deps.study = &AppStores::instance().study();
    }
    if (!m_deps.summaries) {
        m_deps.summaries = &AppStores::instance().topicMapPanelData();
    }
    setAttribute(Qt::WA_NoSystemBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(kGap);

    TopicsMapStage::Inputs stage;
    stage.cloud = cloud;
    // The stage works on the controller and hover objects inside m_state, so m_state has to exist
    // before the stage is built.
    stage.controller = &m_state->controller();
    stage.hover = &m_state->hover();
    stage.outside = AppColors::surface();
    stage.ticker = m_deps.ticker;
    stage.toggleInfo = [this] {
        m_state->infoOpen = !m_state->infoOpen;
        m_stage->setInfoOpen(m_state->infoOpen);
    };
    stage.onSelected
        = [this](const TopicCloudNode *node) { runGuarded([this, node] { onSelected(node); }, QStringLiteral("TopicsMapDesktop")); };
    m_stage = new TopicsMapStage(std::move(stage), this);
    row->addWidget(m_stage, 1);

    TopicsMapPanel::Inputs panel;
    panel.cloud = cloud;
    panel.summaries = m_deps.summaries;
    m_panel = new TopicsMapPanel(panel, this);
    m_panel->setFixedWidth(TopicsMapPanel::kWidth);
    row->addWidget(m_panel);
    refreshPanel();

    // Only the selected study topic is watched: its description and colour feed the panel.
    connect(m_deps.study, &BibleStudyStore::changed, this, [this] {
        const std::optional<Topic> topic = studyTopic(m_deps.study, m_state->selectedId);
        // Must be put together exactly as in refreshPanel, or each store change would rebuild the
        // panel. A description "Grace" with colour "red" gives "Grace|red"; a topic with neither
        // still gives "|", which differs from the empty string for no topic.
        const QString seen = topic ? topic->description.value_or(QString()) + QLatin1Char('|') + topic->color : QString();
        if (seen != m_watchedTopic) {
            refreshPanel();
        }
    });

    // After the first frame, and only while the map lives, fly to the opening topic; the
    // view then reports it selected like any other selection.
    FrameScheduler::instance().postFrame(this, [this] { m_state->focusOpeningTopic(); });
    fitHeight();
}

TopicsMapDesktop::~TopicsMapDesktop() = default;

void TopicsMapDesktop::setCloud(std::shared_ptr<const TopicCloud> cloud)
{
    // Compares the pointers, not the contents: an equal cloud in a new object still goes through.
    if (cloud == m_state->cloud()) {
        return;
    }
    m_state->setCloud(cloud);
    m_stage->setCloud(cloud);
    m_stage->setSelected(m_state->selectedId);
    refreshPanel();
}

void TopicsMapDesktop::onSelected(const TopicCloudNode *node)
{
    // When the state answers false, neither the stage nor the panel is touched, so the panel isn't
    // rebuilt for nothing.
    if (!m_state->onSelected(node)) {
        return;
    }
    m_stage->setSelected(m_state->selectedId);
    refreshPanel();
}

void TopicsMapDesktop::refreshPanel()
{
    ++m_panelRefreshes;
    const std::optional<Topic> topic = studyTopic(m_deps.study, m_state->selectedId);
    m_watchedTopic = topic ? topic->description.value_or(QString()) + QLatin1Char('|') + topic->color : QString();
    // The panel replaces its inputs as a whole, so each refresh has to fill in the callbacks again
    // along with the data.
    TopicsMapPanel::Inputs in;
    in.cloud = m_state->cloud();
    in.selectedId = m_state->selectedId;
    if (topic) {
        in.description = topic->description;
        in.colour = topic->color;
    }
    in.visited = m_state->visited;
    in.canGoBack = m_state->canGoBack();
    in.nextId = m_state->nextId();
    in.summaries = m_deps.summaries;
    TopicCloudController *controller = &m_state->controller();
    in.focus = [controller](const QString &id) { controller->focus(id); };
    in.back = [this] { m_state->back(); };
    in.next = [this] { m_state->next(); };
    in.openTopic = [this](const QString &id) { navigate(topicsMapTopicLocation(id)); };
    in.openVerse = [this](const TopicVerseRef &verse) { navigate(topicsMapVerseLocation(verse.bookId, verse.chapter, verse.verse)); };
    in.spotlight = [controller](const std::optional<QString> &id) { controller->spotlight(id); };
    m_panel->setInputs(std::move(in));
}

void TopicsMapDesktop::navigate(const QString &location)
{
    // An injected handler takes precedence over the router. With neither of them, the request is
    // dropped.
    if (m_deps.navigate) {
        m_deps.navigate(location);
    } else if (AppRouter *router = routerOf(this)) {
        router->push(location);
    }
}

bool TopicsMapDesktop::event(QEvent *event)
{
    // The height follows the window's: watch the window the map is shown in.
    if (event->type() == QEvent::Show && window() != this) {
        // Qt keeps one entry per filter object, so showing the map again doesn't make the filter
        // run twice.
        window()->installEventFilter(this);
        fitHeight();
    }
    return QWidget::event(event);
}

bool TopicsMapDesktop::eventFilter(QObject *watched, QEvent *event)
{
    // Comparing with the current window ignores resizes of a window the map has since been moved
    // out of.
    if (watched == window() && event->type() == QEvent::Resize) {
        fitHeight();
    }
    return QWidget::eventFilter(watched, event);
}

void TopicsMapDesktop::fitHeight()
{
    const int height = TopicsMapDesktopState::mapHeight(window() && window() != this ? window()->height() : 900);
    // setFixedHeight sets both limits, so both are compared; an unchanged height then causes no
    // new layout pass.
    if (minimumHeight() != height || maximumHeight() != height) {
        setFixedHeight(height);
    }
}

void TopicsMapDesktop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 18);
}
