#include "features/topic_orbit/presentation/widgets/verse_topic_orbit_card.h"

#include "bootstrap/app_stores.h"
#include "features/study/application/bible_study_store.h"
#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/application/verse_orbit_loader.h"
#include "features/topic_orbit/application/verse_orbit_sources.h"
#include "features/topic_orbit/domain/orbit_relation.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/log.h"
#include "utils/ticker.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kVerseOrbitFrameRadius = 16;
constexpr auto kVerseOrbitHeightRun = 250ms;

// The map's rounded box while the first load runs: the palette's background inside its
// border, a small spinner in the middle.
class VerseOrbitLoadingBox : public QWidget
{
public:
    VerseOrbitLoadingBox(TickerProvider *ticker, QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new CircularProgress(22, 2.5, this, ticker), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath frame;
        frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kVerseOrbitFrameRadius, kVerseOrbitFrameRadius);
        painter.fillPath(frame, toQColor(AppColors::background()));
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawPath(frame);
    }
};

bool sameVerseOrbitSubject(const VerseTopicOrbitCardInputs &a, const VerseTopicOrbitCardInputs &b)
{
    return a.bookId == b.bookId && a.chapter == b.chapter && a.verse == b.verse && a.topicIds == b.topicIds;
}

} // namespace

// One load of the card's graph; its answer reaches the card only while the card exists,
// and the card keeps it only while nothing newer was started.
struct VerseTopicOrbitLoad
{
    static QCoro::Task<> run(QPointer<VerseTopicOrbitCard> card, quint64 generation, VerseOrbitSources *sources, VerseTopicOrbitCardInputs inputs,
        QHash<QString, Topic> topicsById, QList<Topic> userTopics)
    {
        std::optional<VerseOrbitResult> result;
        try {
            auto loading = loadVerseOrbitGraph(*sources, inputs.bookId, inputs.bookLabel, inputs.chapter, std::move(topicsById),
                std::move(userTopics), inputs.verse);
            result = co_await loading;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[VerseTopicOrbitCard] %1 %2:%3 not mapped: %4")
                           .arg(inputs.bookId)
                           .arg(inputs.chapter)
                           .arg(inputs.verse)
                           .arg(QString::fromUtf8(error.what())));
        }
        if (card) {
            card->finishLoad(generation, std::move(result));
        }
    }
};

VerseTopicOrbitCard::VerseTopicOrbitCard(Inputs inputs, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(std::move(deps))
    , m_controller(new OrbitMapController(this))
    , m_layout(new QVBoxLayout(this))
{
    if (!m_deps.study) {
        m_deps.study = &AppStores::instance().study();
    }
    if (!m_deps.sources) {
        m_deps.sources = &VerseOrbitSources::instance();
    }
    TickerProvider &ticker = m_deps.ticker ? *m_deps.ticker : TickerProvider::system();
    m_height = std::make_unique<AnimationController>(ticker, kVerseOrbitHeightRun);
    m_height->setValue(m_inputs.tall ? 1.0 : 0.0);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignTop);

    // While the first load runs: the frame and spinner, 16 px above what follows.
    m_loadingFrame = new QWidget(this);
    auto *loading = new QVBoxLayout(m_loadingFrame);
    loading->setContentsMargins(0, 0, 0, 16);
    auto *box = new VerseOrbitLoadingBox(m_deps.ticker, m_loadingFrame);
    loading->addWidget(box);
    m_layout->addWidget(m_loadingFrame);

    m_content = new QWidget(this);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    m_contentLayout->setAlignment(Qt::AlignTop);
    // The legend's place: index 0, with its 8-px gap after it.
    m_contentLayout->addSpacing(8);
    m_mapFrame = new QWidget(m_content);
    auto *frame = new QVBoxLayout(m_mapFrame);
    frame->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->addWidget(m_mapFrame);
    m_trailBar = new OrbitTrailBar([this](const QString &id) { m_controller->focus(id); }, m_content);
    m_contentLayout->addWidget(m_trailBar);
    m_contentLayout->addSpacing(10);
    m_cardSlot = new QWidget(m_content);
    auto *slot = new QVBoxLayout(m_cardSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->addWidget(m_cardSlot);
    m_contentLayout->addSpacing(16);
    m_layout->addWidget(m_content);

    const auto follow = [this, box] {
        const int height = mapHeight();
        box->setFixedHeight(height);
        m_mapFrame->setFixedHeight(height);
    };
    connect(m_height.get(), &AnimationController::valueChanged, this, follow);
    follow();

    load();
}

VerseTopicOrbitCard::~VerseTopicOrbitCard() = default;

int VerseTopicOrbitCard::mapHeight() const
{
    return int(std::lround(kMapHeight + (kTallMapHeight - kMapHeight) * m_height->value()));
}

QString VerseTopicOrbitCard::footnote(int topics, int letters)
{
    return QStringLiteral("%1 topics on the map · %2 church letters cite this verse. Tap anything to go to it.").arg(topics).arg(letters);
}

void VerseTopicOrbitCard::setInputs(Inputs inputs)
{
    const bool reload = !sameVerseOrbitSubject(m_inputs, inputs);
    const bool tallChanged = inputs.tall != m_inputs.tall;
    m_inputs = std::move(inputs);
    if (tallChanged) {
        MotionPolicy::animate(*m_height, m_inputs.tall ? 1.0 : 0.0, kVerseOrbitHeightRun, Curves::easeInOut());
    }
    if (m_map) {
        m_map->setOnInteract(m_inputs.onInteract);
    }
    if (reload) {
        load();
    } else {
        build();
    }
}

void VerseTopicOrbitCard::load()
{
    QHash<QString, Topic> topicsById;
    for (const Topic &topic : m_deps.study->currentSnapshot().topics) {
        topicsById.insert(topic.id, topic);
    }
    QList<Topic> userTopics;
    for (const QString &id : std::as_const(m_inputs.topicIds)) {
        const auto topic = topicsById.constFind(id);
        if (topic != topicsById.constEnd()) {
            userTopics.append(topic.value());
        }
    }
    m_selectedId.reset();
    m_loading = true;
    ++m_loadsStarted;
    const quint64 generation = ++m_generation;
    build();
    fireAndForget(VerseTopicOrbitLoad::run(QPointer<VerseTopicOrbitCard>(this), generation, m_deps.sources, m_inputs, std::move(topicsById),
                      std::move(userTopics)),
        QStringLiteral("VerseTopicOrbitCard"));
}

void VerseTopicOrbitCard::finishLoad(quint64 generation, std::optional<VerseOrbitResult> result)
{
    if (generation != m_generation) {
        return;
    }
    m_loading = false;
    m_result = std::move(result);
    m_selectedId.reset();
    build();
}

void VerseTopicOrbitCard::select(const OrbitNode &node)
{
    m_selectedId = node.id;
    m_trail.visit(node.id);
    build();
}

void VerseTopicOrbitCard::build()
{
    const bool firstPending = m_loading && !m_result;
    m_loadingFrame->setVisible(firstPending);
    const std::shared_ptr<const OrbitGraph> graph = m_result ? m_result->graph : nullptr;
    const bool shows = graph && !graph->isEmpty();
    m_content->setVisible(shows);
    if (!shows) {
        return;
    }

    m_trail.syncWith(graph);
    if (m_legendGraph != graph) {
        m_legendGraph = graph;
        if (m_legend) {
            m_contentLayout->removeWidget(m_legend);
            m_legend->hide();
            m_legend->deleteLater();
        }
        m_legend = new OrbitLegend(orbitGraphKinds(*graph), orbitGraphHasAiTagged(*graph), m_content);
        m_contentLayout->insertWidget(0, m_legend, 0, Qt::AlignLeft);
    }
    if (!m_map) {
        OrbitMapView::Options options;
        options.onSelect = [this](const OrbitNode &node) { select(node); };
        options.onInteract = m_inputs.onInteract;
        options.controller = m_controller;
        options.background = AppColors::background();
        options.ticker = m_deps.ticker;
        m_map = new OrbitMapView(graph, options, m_mapFrame);
        m_map->setFrame(kVerseOrbitFrameRadius, AppColors::border(), m_deps.backdrop.value_or(AppColors::surface()));
        m_mapFrame->layout()->addWidget(m_map);
    } else {
        m_map->setGraph(graph);
    }
    m_trailBar->setTrail(*graph, m_trail, [graph](const QString &from, const QString &to) { return orbitStepRelation(*graph, from, to); });
    buildNodeCard();
}

void VerseTopicOrbitCard::buildNodeCard()
{
    const std::shared_ptr<const OrbitGraph> &graph = m_result->graph;
    const OrbitNode *shown = m_selectedId ? graph->byId(*m_selectedId) : nullptr;
    if (!shown) {
        shown = &graph->root();
    }
    const bool centre = shown->id == graph->rootId();
    const std::optional<QString> note = centre ? std::optional<QString>(footnote(m_result->topicCount, m_result->letterCount)) : std::nullopt;

    QStringList key = m_trail.ids();
    key << shown->id << m_inputs.translationId.value_or(QString()) << note.value_or(QString())
        << QString::number(quintptr(graph.get()));
    if (m_nodeCard && key == m_cardKey) {
        return;
    }
    m_cardKey = key;
    if (m_nodeCard) {
        // The card's own action may be running: it goes once that has returned.
        m_cardSlot->layout()->removeWidget(m_nodeCard);
        m_nodeCard->hide();
        m_nodeCard->deleteLater();
    }
    m_nodeCard = new OrbitNodeCard(*shown, m_inputs.translationId, centre, note, orbitTrailRelation(*graph, m_trail, shown->id),
        OrbitNodeCardDeps{m_deps.study, m_deps.text, m_deps.router}, m_cardSlot);
    m_cardSlot->layout()->addWidget(m_nodeCard);
    m_nodeCard->show();
}
