/*
 * Shows the topic map section and picks its content from the provider's value: nothing after a
 * failed first load, a spinner while waiting, the desktop map, or the compact cloud with legend,
 * trail and card. Each change from the provider runs rebuild(), which reuses the current body when
 * the mode is unchanged and otherwise replaces it. In compact mode a selection goes from the view
 * to m_state, and refreshCompact() then carries it to the trail bar and the card. m_state lives as
 * long as the section, so the trail and selection it holds are not lost when a body is deleted.
 */
#include "features/topics/presentation/widgets/topics_cloud_section.h"

#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/application/topics_cloud_section_state.h"
#include "features/topics/application/topics_map_locations.h"
#include "features/topics/presentation/widgets/topics_cloud_card.h"
#include "features/topics/presentation/widgets/topics_map_desktop.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/rounded_corners_overlay.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kCloudSectionPad = 20;
constexpr double kCloudBoxRadius = 18;

// Plain text is forced, so characters such as "<" are shown as they are. Wrapping is off unless
// asked for, which keeps the heading, count and legend on one line.
QLabel *cloudSectionLabel(const QString &text, QFont font, Color color, QWidget *parent, bool wrap = false)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(wrap);
    setTextColor(label, color);
    return label;
}

// One legend entry: a 9 px dot, 6 px, the label.
QWidget *cloudLegendKey(Color colour, const QString &label)
{
    class Dot : public QWidget
    {
    public:
        explicit Dot(Color colour)
            : m_colour(colour)
        {
            setFixedSize(9, 9);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            paintFilledEllipse(painter, QRectF(rect()), toQColor(m_colour));
        }

    private:
        Color m_colour;
    };
    // Made without a parent, so it belongs to the caller until buildCompact() hands it to the
    // legend's wrap row.
    auto *key = new QWidget;
    key->setObjectName(QStringLiteral("TopicsCloudLegendKey"));
    auto *row = new QHBoxLayout(key);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new Dot(colour), 0, Qt::AlignVCenter);
    row->addWidget(cloudSectionLabel(label, fontPx(12), AppColors::textMuted(), key), 0, Qt::AlignVCenter);
    key->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return key;
}

// Stacks the rounded frame over the cloud view. Both fill the same rectangle, so they are placed
// by hand and not by a layout.
class CloudBox : public QWidget
{
public:
    CloudBox(TopicCloudView *view, QWidget *parent)
        : QWidget(parent)
        , m_view(view)
        , m_frame(new RoundedCornersOverlay(kCloudBoxRadius, std::nullopt, this))
    {
        // Takes ownership of the view, which arrives without a parent. As the later child it now
        // lies above the frame, until resizeEvent() raises the frame.
        view->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        m_view->setGeometry(rect());
        m_frame->setGeometry(rect());
        // The frame has to be on top, or the view would cover its outline and rounded corners.
        m_frame->raise();
    }

private:
    TopicCloudView *m_view;
    // The compact cloud's frame: rounded, outlined, its corners cut to the page's colour.
    RoundedCornersOverlay *m_frame;
};

} // namespace

TopicsCloudSection::TopicsCloudSection(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_state(std::make_unique<TopicsCloudSectionState>())
{
    setObjectName(QStringLiteral("TopicsCloudSection"));
    // Stores passed in by the caller win, and the application's own fill just the gaps. This comes
    // before the connect and the first rebuild(), which use these pointers unchecked.
    if (!m_deps.clouds) {
        m_deps.clouds = &AppStores::instance().topicCloud();
    }
    if (!m_deps.study) {
        m_deps.study = &AppStores::instance().study();
    }
    if (!m_deps.summaries) {
        m_deps.summaries = &AppStores::instance().topicMapPanelData();
    }
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(kCloudSectionPad, 0, kCloudSectionPad, 0);
    m_column->setSpacing(0);
    connect(m_deps.clouds, &TopicCloudProvider::changed, this,
        [this] { runGuarded([this] { rebuild(); }, QStringLiteral("TopicsCloudSection")); });
    // The signal reports later changes, so the value the provider holds already is shown by this
    // first call. It needs m_column to be in place.
    rebuild();
}

// Defined here, where TopicsCloudSectionState is a complete type, as the unique_ptr needs to
// delete it.
TopicsCloudSection::~TopicsCloudSection() = default;

bool TopicsCloudSection::desktop() const
{
    // A mode set in Deps overrides what the shell says.
    return m_deps.desktop.value_or(useDesktopShell(this));
}

bool TopicsCloudSection::wide() const
{
    return shellWindowWidth(this) >= 760;
}

bool TopicsCloudSection::event(QEvent *event)
{
    // The constructor may run before the section sits in its final window, so the mode is checked
    // again when it is shown. While the spinner is up m_builtDesktop is unset, and nothing is
    // rebuilt here.
    if (event->type() == QEvent::Show && m_builtDesktop && *m_builtDesktop != desktop()) {
        rebuild();
    }
    // The compact cloud's height follows the window's width (wide from 760).
    if ((event->type() == QEvent::Show || event->type() == QEvent::Resize) && m_box) {
        m_box->setFixedHeight(wide() ? 460 : 380);
    }
    return QWidget::event(event);
}

void TopicsCloudSection::navigate(const QString &location)
{
    // An injected callback replaces the router entirely. With neither of them the request is
    // dropped.
    if (m_deps.navigate) {
        m_deps.navigate(location);
    } else if (AppRouter *router = routerOf(this)) {
        router->push(location);
    }
}

// The body goes at once, with all the widgets inside it. The pointers must be cleared with it,
// because rebuild() and refreshCompact() test them to learn what is on screen.
void TopicsCloudSection::clearBody()
{
    delete m_body;
    m_body = nullptr;
    m_spinner = nullptr;
    m_desktopMap = nullptr;
    m_box = nullptr;
    m_view = nullptr;
    m_trailBar = nullptr;
    m_card = nullptr;
}

// The cases are tried in order: failed, loading, unchanged, empty, desktop, compact. An error that
// comes with a cloud still loaded is passed over, and that cloud stays in view.
void TopicsCloudSection::rebuild()
{
    const TopicCloudValue &value = m_deps.clouds->value();
    // A failed load with nothing loaded before shows nothing, not even the heading.
    if (!value.cloud && value.error) {
        clearBody();
        delete m_header;
        m_header = nullptr;
        m_heading = m_count = m_instructions = nullptr;
        // Forgetting the cloud and the mode makes the next successful load build everything anew,
        // even if it delivers the same cloud object.
        m_cloud.reset();
        m_builtDesktop.reset();
        return;
    }
    const bool onDesktop = desktop();
    if (!m_header) {
        m_header = new QWidget(this);
        auto *column = new QVBoxLayout(m_header);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *row = new QHBoxLayout;
        m_heading = cloudSectionLabel(QStringLiteral("Topic Map"), fontPx(19, QFont::Bold), AppColors::text(), m_header);
        row->addWidget(m_heading);
        row->addStretch(1);
        m_count = cloudSectionLabel(QString(), fontPx(12.5), AppColors::textMuted(), m_header);
        row->addWidget(m_count, 0, Qt::AlignVCenter);
        column->addLayout(row);
        column->addSpacing(4);
        m_instructions = cloudSectionLabel(QString(), fontPx(13), AppColors::textSecondary(), m_header, true);
        column->addWidget(m_instructions);
        column->addSpacing(12);
        m_column->insertWidget(0, m_header);
    }
    m_instructions->setText(onDesktop ? kDesktopInstructions : kNarrowInstructions);
    // The count unformatted: "1234 topics".
    m_count->setText(value.cloud ? QString::number(value.cloud->nodes().size()) + QStringLiteral(" topics") : QString());

    if (!value.cloud) {
        // A spinner already running is kept, so further change signals during a load don't restart
        // its animation.
        if (!m_spinner) {
            clearBody();
            m_body = new QWidget(this);
            auto *box = new QVBoxLayout(m_body);
            box->setContentsMargins(0, 0, 0, 0);
            m_body->setFixedHeight(120);
            m_spinner = new CircularProgress(36, 3, m_body, m_deps.ticker);
            box->addWidget(m_spinner, 0, Qt::AlignCenter);
            m_column->addWidget(m_body);
        }
        m_builtDesktop.reset();
        return;
    }
    // An unset m_builtDesktop never equals a bool, so after a spinner or a failure this is false
    // and a new body is built. It is also false after an empty cloud, which leaves no body.
    const bool sameMode = m_builtDesktop == onDesktop && m_body && !m_spinner;
    // Compares the shared pointers, not the contents, so a signal that brings no new cloud object
    // costs nothing and leaves the widgets alone.
    if (value.cloud == m_cloud && sameMode) {
        return;
    }
    const std::shared_ptr<const TopicCloud> cloud = value.cloud;
    m_cloud = cloud;
    // An empty cloud keeps the heading, with "0 topics", and has no body. The mode is still
    // recorded, so event() can notice a change of shell.
    if (cloud->nodes().empty()) {
        clearBody();
        m_builtDesktop = onDesktop;
        return;
    }
    if (onDesktop) {
        if (sameMode && m_desktopMap) {
            // The map keeps its camera and selection; only the cloud object changed.
            m_desktopMap->setCloud(cloud);
            return;
        }
        clearBody();
        m_body = new QWidget(this);
        auto *box = new QVBoxLayout(m_body);
        box->setContentsMargins(0, 0, 0, 0);
        TopicsMapDesktop::Deps deps;
        deps.study = m_deps.study;
        deps.summaries = m_deps.summaries;
        // Goes through the section's navigate(), so the map follows the same callback or router as
        // the card.
        deps.navigate = [this](const QString &location) { navigate(location); };
        deps.ticker = m_deps.ticker;
        m_desktopMap = new TopicsMapDesktop(cloud, deps, m_body);
        box->addWidget(m_desktopMap);
        m_column->addWidget(m_body);
        m_builtDesktop = true;
        return;
    }
    if (sameMode && m_view) {
        // m_cloud was already set above, and refreshCompact() reads it, so view, trail and card
        // end up on the same cloud.
        m_view->setCloud(cloud);
        refreshCompact();
        return;
    }
    clearBody();
    buildCompact(cloud);
    m_builtDesktop = false;
}

// Builds from top to bottom and refreshes last, when the trail bar and card exist. Should the view
// report a selection before that, m_card is still null and refreshCompact() returns early.
void TopicsCloudSection::buildCompact(const std::shared_ptr<const TopicCloud> &cloud)
{
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    TopicCloudView::Options options;
    options.onSelected
        = [this](const TopicCloudNode *node) { runGuarded([this, node] { onSelected(node); }, QStringLiteral("TopicsCloudSection")); };
    // The controller belongs to m_state and not to the view, so the card's focus callback reaches
    // whichever view is current.
    options.controller = &m_state->controller();
    options.background = AppColors::background();
    options.layout = TopicCloudChromeLayout::mobile;
    options.ticker = m_deps.ticker;
    m_view = new TopicCloudView(cloud, std::move(options));
    m_box = new CloudBox(m_view, m_body);
    m_box->setObjectName(QStringLiteral("TopicsCloudBox"));
    m_box->setFixedHeight(wide() ? 460 : 380);
    column->addWidget(m_box);
    column->addSpacing(8);

    auto *legend = new WrapRow(14, 4, m_body);
    legend->setObjectName(QStringLiteral("TopicsCloudLegend"));
    legend->add(cloudLegendKey(orbitKindColor(OrbitNodeKind::topic), QStringLiteral("Mostly cited by theologians")));
    legend->add(cloudLegendKey(lerpColor(AppColors::textMuted(), AppColors::background(), 0.45), QStringLiteral("Mostly AI-tagged")));
    column->addWidget(legend);

    m_trailBar = new OrbitTrailBar([this](const QString &id) { m_state->tapStep(id); }, m_body, m_deps.ticker);
    column->addWidget(m_trailBar);
    column->addSpacing(10);

    // Starts with empty inputs and shows its prompt line until refreshCompact() below fills it.
    m_card = new TopicsCloudCard({}, m_body);
    column->addWidget(m_card);
    m_column->addWidget(m_body);
    refreshCompact();
}

void TopicsCloudSection::onSelected(const TopicCloudNode *node)
{
    // The state has to take in the selection first, since the refresh reads the trail and the
    // selected id from it.
    m_state->onSelected(node);
    refreshCompact();
}

void TopicsCloudSection::refreshCompact()
{
    if (!m_card || !m_cloud) {
        return;
    }
    ++m_compactRefreshes;
    const std::shared_ptr<const TopicCloud> cloud = m_cloud;
    const std::shared_ptr<const OrbitGraph> graph = m_state->trailFor(cloud);
    // The callback holds a shared pointer to the cloud, so the bar can go on asking for relations
    // in the cloud it was given after the section has moved to a newer one.
    m_trailBar->setTrail(*graph, m_state->trail,
        [cloud](const QString &from, const QString &to) { return TopicsCloudSectionState::relation(*cloud, from, to); });

    TopicsCloudCard::Inputs in;
    in.cloud = cloud;
    in.selectedId = m_state->selectedId;
    if (m_state->selectedId) {
        // Read once, not watched: the card shows the study topic's description.
        for (const Topic &topic : m_deps.study->currentSnapshot().topics) {
            if (topic.id == *m_state->selectedId) {
                in.description = topic.description;
                break;
            }
        }
    }
    // At the start of a trail there may be no previous step. previousId then stays unset and the
    // card shows no relation box.
    if (const TopicCloudNode *previous = m_state->previousStep(*cloud)) {
        in.previousId = previous->id;
    }
    TopicCloudController *controller = &m_state->controller();
    in.focus = [controller](const QString &id) { controller->focus(id); };
    // Capturing the section is fine for lifetime, because the card that holds these callbacks is a
    // widget inside it.
    in.openTopic = [this](const QString &id) { navigate(topicsMapTopicLocation(id)); };
    in.openVerse = [this](const TopicCloudVerse &verse) { navigate(topicsMapVerseLocation(verse.bookId, verse.chapter, verse.verse)); };
    m_card->setInputs(std::move(in));
}
