/*
 * Keeps a teaser card fed from the model and decides how tall it stands. A model change goes
 * through refresh() into the card; the card's own layout request comes back through eventFilter()
 * to followHeight(), which records the target height and starts the height controller. Each value
 * of that controller makes the parent layout measure again through heightForWidth(). A change of
 * width stops the controller and takes the new height at once.
 */
#include "features/topics/presentation/widgets/topics_quiz_card.h"

#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/router_scope.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QResizeEvent>
#include <QTimer>

#include <cmath>

namespace {

TopicsQuizCardModelDeps topicsQuizCardModelDeps(TopicsQuizCardModelDeps deps)
{
    // Only what the caller left empty is filled in; the topics function takes a fresh snapshot
    // each time it is called.
    if (!deps.topics) {
        deps.topics = [] { return AppStores::instance().study().currentSnapshot().topics; };
    }
    if (!deps.review) {
        deps.review = &AppStores::instance().review();
    }
    return deps;
}

} // namespace

// The later initializers read m_deps because deps has already been moved from.
TopicsQuizCard::TopicsQuizCard(TopicsQuizCardDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_model(new TopicsQuizCardModel(topicsQuizCardModelDeps(m_deps.model), this))
    , m_resize(new AnimationController(m_deps.ticker ? *m_deps.ticker : TickerProvider::system(), kResizeDuration, this))
{
    const QuizProgress progress = m_model->progress();
    QuizTeaserCardSpec spec;
    spec.title = TopicsQuizCardModel::kTitle;
    spec.subtitle = TopicsQuizCardModel::kSubtitle;
    spec.onStart = [this] { startRound(); };
    spec.questionCount = TopicsQuizCardModel::kRoundSize;
    spec.detail = TopicsQuizCardModel::kDetail;
    spec.dueCount = progress.due;
    spec.learnedCount = progress.learned;
    spec.compact = false;
    spec.ticker = m_deps.ticker;
    m_card = new QuizTeaserCard(std::move(spec), this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    // The teaser card shows its new parts a turn after it rebuilds: its height is read once
    // its layout asks again.
    m_card->installEventFilter(this);
    connect(m_model, &TopicsQuizCardModel::changed, this, &TopicsQuizCard::refresh);
    connect(m_resize, &AnimationController::valueChanged, this, [this] { updateGeometry(); });
    // Started last, so a change the model reports while starting finds refresh() connected.
    fireAndForget(m_model->start(), QStringLiteral("TopicsQuizCard"));
}

TopicsQuizCard::~TopicsQuizCard() = default;

void TopicsQuizCard::startRound()
{
    if (m_deps.navigate) {
        m_deps.navigate(TopicsQuizCardModel::kLocation);
    } else if (AppRouter *router = routerOf(this)) {
        router->push(TopicsQuizCardModel::kLocation);
    }
}

void TopicsQuizCard::refresh()
{
    const QuizProgress progress = m_model->progress();
    m_card->setCounts(progress.due, progress.learned);
    if (m_card->spec().teaser != m_model->teaser()) {
        m_card->setTeaser(m_model->teaser());
    }
}

int TopicsQuizCard::targetHeight(int width) const
{
    return m_card->hasHeightForWidth() ? m_card->heightForWidth(width) : m_card->sizeHint().height();
}

void TopicsQuizCard::followHeight()
{
    const int w = width() > 0 ? width() : m_card->sizeHint().width();
    const double target = targetHeight(w);
    if (target <= 0) {
        // The teaser card between a rebuild and the showing of its new parts.
        return;
    }
    // The first height measured, or the same one again, is taken over without a new run; a run
    // already heading there goes on.
    if (m_toHeight < 0 || std::abs(target - m_toHeight) < 0.5) {
        m_toHeight = target;
        updateGeometry();
        return;
    }
    // From wherever the height stands now.
    m_fromHeight = heightForWidth(w);
    m_toHeight = target;
    // A finished run leaves the value at 1, so it is rewound before it can run to 1 again.
    m_resize->setValue(0);
    m_resize->animateTo(1, kResizeDuration, Curves::easeOutCubic());
    updateGeometry();
}

int TopicsQuizCard::heightForWidth(int width) const
{
    const double target = targetHeight(width);
    if (!m_resize->isAnimating() || m_fromHeight < 0) {
        return static_cast<int>(std::lround(target));
    }
    // With a start of 100, a target of 160 and the value at 0.5, this gives 130.
    return static_cast<int>(std::lround(m_fromHeight + (target - m_fromHeight) * m_resize->value()));
}

QSize TopicsQuizCard::sizeHint() const
{
    const QSize card = m_card->sizeHint();
    return {card.width(), heightForWidth(card.width() > 0 ? card.width() : 400)};
}

QSize TopicsQuizCard::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

bool TopicsQuizCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_card && event->type() == QEvent::LayoutRequest) {
        // Waits one turn, until the card has handled the request; `this` as the context drops the
        // call if the widget is destroyed first. Further requests in the same turn find the target
        // already recorded.
        QTimer::singleShot(0, this, [this] { followHeight(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TopicsQuizCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // While this widget is shorter than its target the card still gets its full height and is
    // clipped: at 130 of 160, the lower 30 pixels stay hidden.
    m_card->setGeometry(0, 0, width(), std::max(height(), targetHeight(width())));
    if (event->oldSize().width() != event->size().width()) {
        // A new width is no change to animate.
        m_resize->stop();
        m_toHeight = targetHeight(width());
        updateGeometry();
    }
}
