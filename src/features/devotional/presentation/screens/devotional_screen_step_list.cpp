// The day's walk under the gate: the plan's steps for today at level 1, the loading rows
// while the first build runs, nothing after a failure; and opening a step in the session.

#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/presentation/screens/devotional_screen_state.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QPainter>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// Handed to fireAndForget along with the task started below.
const QString kStepListContext = QStringLiteral("DevotionalScreen");
constexpr int kStepSkeletonCircle = 28;
constexpr int kStepSkeletonGap = 12;
constexpr int kStepSkeletonCardHeight = 66;
constexpr int kStepSkeletonRowGap = 10;
constexpr double kStepSkeletonCardRadius = 16;
constexpr double kStepSkeletonCardPadding = 14;

// Paints all the rows in one widget, so the loading face needs no child widgets for its circles,
// cards and bars.
class StepListSkeletonRows : public QWidget
{
public:
    explicit StepListSkeletonRows(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Each row takes 66 + 10 = 76, so five rows make 380, the gap under the last one included.
        // paintEvent steps by the same sum; change both together or rows get cut off.
        setFixedHeight(DevotionalStepListSkeleton::kRows * (kStepSkeletonCardHeight + kStepSkeletonRowGap));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor surface = toQColor(AppColors::surface());
        const QColor border = toQColor(AppColors::border());
        QColor bar = toQColor(AppColors::textMuted());
        // Scales the alpha the colour already has, so a theme's translucent muted text gives a
        // fainter bar still.
        bar.setAlphaF(bar.alphaF() * 0.18F);
        for (int row = 0; row < DevotionalStepListSkeleton::kRows; ++row) {
            const double top = row * (kStepSkeletonCardHeight + kStepSkeletonRowGap);
            const double middle = top + kStepSkeletonCardHeight / 2.0;
            // The half-pixel shift and the size less one keep the 1-wide outline on whole pixels.
            // In row 0 the middle is 33, so the circle runs from 19.5 to 46.5 and its stroke
            // covers 19 to 47.
            const QRectF circle(0.5, middle - kStepSkeletonCircle / 2.0 + 0.5, kStepSkeletonCircle - 1, kStepSkeletonCircle - 1);
            painter.setPen(QPen(border, 1));
            painter.setBrush(surface);
            painter.drawEllipse(circle);
            const double left = kStepSkeletonCircle + kStepSkeletonGap;
            // Left is 28 + 12 = 40. In a widget 300 wide the card runs from 40.5 to 299.5, so its
            // right border stays inside the widget.
            const QRectF card(left + 0.5, top + 0.5, width() - left - 1, kStepSkeletonCardHeight - 1);
            painter.drawRoundedRect(card, kStepSkeletonCardRadius, kStepSkeletonCardRadius);
            // Two bars, 8 apart, centred in the card.
            const double barsTop = middle - (10 + 8 + 8) / 2.0;
            // In row 0 the bars start at 33 - 13 = 20: the first covers 20 to 30, the second 38 to
            // 46, which leaves 20 free above and below in the 66-high card.
            const QRectF first(left + kStepSkeletonCardPadding, barsTop, 132, 10);
            const QRectF second(left + kStepSkeletonCardPadding, barsTop + 18, 88, 8);
            painter.setPen(Qt::NoPen);
            painter.setBrush(bar);
            painter.drawRoundedRect(first, 5, 5);
            painter.drawRoundedRect(second, 4, 4);
        }
    }
};

} // namespace

DevotionalStepListSkeleton::DevotionalStepListSkeleton(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalStepListSkeleton"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new StepListSkeletonRows(this));
}

// Shows the walk, the skeleton or neither, by what the plan holds. Both views are made on first
// need and from then on only hidden and shown. With `shown` false the slot is hidden as a whole
// and the plan isn't asked for. The slot and its column must exist before the call.
void DevotionalScreenState::_stepList(bool shown)
{
    m_stepSlot->setVisible(shown);
    if (!shown) {
        return;
    }
    const DevotionalPlanValue value = m_plans.value(todayKey(), 1);
    if (value.steps) {
        if (!m_walk) {
            m_walk = new DevotionalWalk(m_deps.walk, m_stepSlot);
            m_walk->setObjectName(QStringLiteral("DevotionalWalk"));
            // The callbacks are set once but the walk stays through later builds, so they hold
            // guarded pointers and look up the state when called. With the store gone, a step
            // counts as not done.
            QPointer<DevotionalStreakStore> streaks(&streak());
            m_walk->setIsStepDone([streaks](const QString &stepId) { return streaks && streaks->isStepDone(stepId); });
            QPointer<DevotionalScreenState> self(this);
            m_walk->setOnOpen([self](const DevotionalStep &step) {
                if (self) {
                    self->_openStep(step);
                }
            });
            m_stepColumn->addWidget(m_walk);
        }
        // Runs on each build that has steps, not just the first, so a walk kept from an earlier
        // build gets the current date and steps.
        m_walk->setDay(devotionalLocalDate(now()), *value.steps);
        m_walk->refreshDone();
        m_walk->show();
        if (m_skeleton) {
            m_skeleton->hide();
        }
        return;
    }
    // A walk from an earlier build is hidden, not deleted, and comes back when there are steps
    // again.
    if (m_walk) {
        m_walk->hide();
    }
    if (value.failure) {
        // No walk and no message until the plan is built again.
        if (m_skeleton) {
            m_skeleton->hide();
        }
        return;
    }
    // Neither steps nor a failure means the plan is still being built.
    if (!m_skeleton) {
        m_skeleton = new DevotionalStepListSkeleton(m_stepSlot);
        m_stepColumn->addWidget(m_skeleton);
    }
    m_skeleton->show();
}

void DevotionalScreenState::_openStep(const DevotionalStep &step)
{
    fireAndForget(_openStepTask(QPointer<DevotionalScreenState>(this), step), kStepListContext);
}

// Static, with both arguments by value: the task's frame keeps its own guarded pointer and its own
// step, so neither the screen nor the caller's step has to last until the session closes.
Task<> DevotionalScreenState::_openStepTask(QPointer<DevotionalScreenState> self, DevotionalStep step)
{
    if (!self) {
        co_return;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("step"), step.id);
    // The home always opens the day's first level.
    query.addQueryItem(QStringLiteral("level"), QStringLiteral("1"));
    // Encoding keeps an id from breaking the query: "a b" becomes "step=a%20b&level=1".
    const QString location = QStringLiteral("/devotional/session?") + query.toString(QUrl::FullyEncoded);
    SharedFuture<QVariant> closed;
    if (self->m_deps.open) {
        closed = self->m_deps.open(location);
    } else if (AppRouter *router = routerOf(&self->m_screen)) {
        closed = router->pushForResult(location);
    } else {
        co_return;
    }
    co_await closed;
    // The home may have been destroyed during the wait, so the pointer is tested again before
    // m_finish is read.
    if (!self) {
        co_return;
    }
    if (const std::optional<DevotionalBookFinishNotice> pending = self->m_finish.takePending()) {
        self->_showBookFinish(*pending);
    }
}
