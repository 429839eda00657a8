/*
 * Shows the orbit map of one verse and keeps it in step with loads that finish later. The
 * constructor and setInputs lead to load, which gathers the verse's topics from the study store,
 * starts a coroutine and returns at once. The answer comes back through finishLoad, where the
 * generation number decides whether it still counts. Both ends call build, the one place that
 * chooses between the spinner, the map and nothing. The map's height runs apart from this, through
 * an animation that sizes the loading box and the map frame together.
 */
#include "features/topic_orbit/presentation/widgets/verse_topic_orbit_card.h"

#include "features/topic_orbit/application/verse_orbit_loader.h"
#include "features/topic_orbit/application/verse_orbit_sources.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/count_label.h"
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
        // The border's 1 px pen is centred on the path, so half a pixel of inset keeps its outer
        // half inside the widget instead of clipped at the edge.
        frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kVerseOrbitFrameRadius, kVerseOrbitFrameRadius);
        painter.fillPath(frame, toQColor(AppColors::background()));
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawPath(frame);
    }
};

// True when two inputs need the same graph. The ids are compared in order, so the same topics in
// another order count as a new subject; height, translation and callback are left out, since they
// change only how a loaded graph is shown.
bool sameVerseOrbitSubject(const VerseTopicOrbitCardInputs &a, const VerseTopicOrbitCardInputs &b)
{
    return a.bookId == b.bookId && a.chapter == b.chapter && a.verse == b.verse && a.topicIds == b.topicIds;
}

} // namespace

// One load of the card's graph; its answer reaches the card only while the card exists,
// and the card keeps it only while nothing newer was started.
struct VerseTopicOrbitLoad
{
    // The inputs and topics are taken by value so the coroutine owns them after load has returned.
    // The sources are a plain pointer and must outlive the load.
    static Task<> run(QPointer<VerseTopicOrbitCard> card, quint64 generation, VerseOrbitSources *sources,
        VerseTopicOrbitCardInputs inputs, QHash<QString, Topic> topicsById, QList<Topic> userTopics)
    {
        std::optional<VerseOrbitResult> result;
        // A failure is logged and leaves the result empty. finishLoad still runs, so the spinner
        // does not stay up after an error.
        try {
            auto loading = loadVerseOrbitGraph(
                *sources, inputs.bookId, inputs.bookLabel, inputs.chapter, std::move(topicsById), std::move(userTopics), inputs.verse);
            result = co_await loading;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[VerseTopicOrbitCard] %1 %2:%3 not mapped: %4")
                           .arg(inputs.bookId)
                           .arg(inputs.chapter)
                           .arg(inputs.verse)
                           .arg(QString::fromUtf8(error.what())));
        }
        // The card may have been destroyed during the wait; the QPointer is then null and the
        // result is dropped.
        if (card) {
            card->finishLoad(generation, std::move(result));
        }
    }
};

VerseTopicOrbitCard::VerseTopicOrbitCard(Inputs inputs, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(std::move(deps))
    , m_layout(new QVBoxLayout(this))
{
    if (!m_deps.study) {
        m_deps.study = &AppStores::instance().study();
    }
    if (!m_deps.sources) {
        m_deps.sources = &VerseOrbitSources::instance();
    }
    // The controller needs a real ticker, so the default is resolved here, while the child widgets
    // are handed the pointer as it came, null included.
    TickerProvider &ticker = m_deps.ticker ? *m_deps.ticker : TickerProvider::system();
    m_height = std::make_unique<AnimationController>(ticker, kVerseOrbitHeightRun);
    // Set directly rather than animated, so a card made tall opens at 350 px at once.
    m_height->setValue(m_inputs.tall ? 1.0 : 0.0);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    // While the first load runs: the frame and spinner, 16 px above what follows.
    m_loadingFrame = new QWidget(this);
    auto *loading = new QVBoxLayout(m_loadingFrame);
    loading->setContentsMargins(0, 0, 0, 16);
    auto *box = new VerseOrbitLoadingBox(m_deps.ticker, m_loadingFrame);
    loading->addWidget(box);
    m_layout->addWidget(m_loadingFrame);

    m_content = new QWidget(this);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 16);
    m_stack = new OrbitMapStack(OrbitMapStackOptions{kVerseOrbitFrameRadius, m_deps.backdrop.value_or(AppColors::surface()), m_deps.ticker,
                                    m_inputs.onInteract, OrbitNodeCardDeps{m_deps.study, m_deps.text, m_deps.router}},
        m_content);
    content->addWidget(m_stack);
    m_layout->addWidget(m_content);

    // The loading box and the map frame get the same height, so nothing below jumps when the map
    // replaces the spinner.
    const auto follow = [this, box] {
        const int height = mapHeight();
        box->setFixedHeight(height);
        m_stack->mapFrame()->setFixedHeight(height);
    };
    connect(m_height.get(), &AnimationController::valueChanged, this, follow);
    // The starting value was set before the connection existed, so the first sizing is done by
    // hand.
    follow();

    // Comes last because load clears the stack's selection and build touches both frames, which
    // must exist by now.
    load();
}

VerseTopicOrbitCard::~VerseTopicOrbitCard() = default;

int VerseTopicOrbitCard::mapHeight() const
{
    // Interpolates between the two heights and rounds to whole pixels: 0.5 gives 320 + 30 * 0.5 =
    // 335, and 0.25 gives 327.5, shown as 328.
    return int(std::lround(kMapHeight + (kTallMapHeight - kMapHeight) * m_height->value()));
}

QString VerseTopicOrbitCard::footnote(int topics, int letters)
{
    return countLabel(topics, QStringLiteral("topic")) + QStringLiteral(" on the map · ")
        + countLabel(letters, QStringLiteral("church letter cites"), QStringLiteral("church letters cite"))
        + QStringLiteral(" this verse. Tap anything to go to it.");
}

void VerseTopicOrbitCard::setInputs(Inputs inputs)
{
    // Both comparisons need the old inputs, so they come before the move that overwrites them.
    const bool reload = !sameVerseOrbitSubject(m_inputs, inputs);
    const bool tallChanged = inputs.tall != m_inputs.tall;
    m_inputs = std::move(inputs);
    if (tallChanged) {
        MotionPolicy::animate(*m_height, m_inputs.tall ? 1.0 : 0.0, kVerseOrbitHeightRun, Curves::easeInOut());
    }
    m_stack->setOnInteract(m_inputs.onInteract);
    if (reload) {
        load();
    } else {
        // Without a reload the present graph is shown again, so that a changed translation reaches
        // the stack.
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
    // Keeps the order of the ids and skips those the store does not know. It must finish before
    // topicsById is moved into the load.
    for (const QString &id : std::as_const(m_inputs.topicIds)) {
        const auto topic = topicsById.constFind(id);
        if (topic != topicsById.constEnd()) {
            userTopics.append(topic.value());
        }
    }
    m_stack->clearSelection();
    m_loading = true;
    ++m_loadsStarted;
    // Numbers this load so that older ones can be told apart. If load 1 is still running when load
    // 2 starts, m_generation is 2 and the answer carrying 1 is ignored, whichever arrives first.
    const quint64 generation = ++m_generation;
    // m_result is not reset here, so an earlier map stays visible while the new load runs.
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
    // A failed load replaces the earlier result with none, which hides the map.
    m_result = std::move(result);
    m_stack->clearSelection();
    build();
}

void VerseTopicOrbitCard::build()
{
    // The spinner appears only when there is no earlier result to keep showing, which is also the
    // case for a load that follows a failed one.
    const bool firstPending = m_loading && !m_result;
    m_loadingFrame->setVisible(firstPending);
    const std::shared_ptr<const OrbitGraph> graph = m_result ? m_result->graph : nullptr;
    const bool shows = graph && !graph->isEmpty();
    m_content->setVisible(shows);
    if (!shows) {
        return;
    }

    m_stack->showGraph(graph, m_inputs.translationId, footnote(m_result->topicCount, m_result->letterCount));
}
