/*
 * Shows a devotional session as one page whose body follows the state of a session flow: a
 * spinner, a step's card, a flourish or the finish card. The constructor fills in the flow's
 * missing dependencies, lays out the page, frames it once and then starts the flow. From then on
 * the flow's `changed` callback leads to _frame, which compares a key for the current state with
 * the key of the body on show and builds a new body only when they differ. Taps go the other way,
 * from the body's widgets into the flow. The callbacks hold guarded pointers, since bodies, flow
 * and queued work can end at different times.
 */
#include "features/devotional/presentation/screens/devotional_session_screen.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_journey_checkpoints.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_read_card.h"
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "l10n/devotional_strings.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/widget_preferences_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/page_link_button.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kContext = QStringLiteral("DevotionalSessionScreen");
// Wide windows keep the one column at a reading width.
constexpr int kSessionColumnWidth = 760;

QString continueLabel(const QWidget *view)
{
    return DevotionalStrings::of(view).isSpanish() ? QStringLiteral("Continuar") : QStringLiteral("Continue");
}

// The continue pill under the step and under the flourish.
PrimaryButton *sessionPill(const QString &label, std::function<void()> onTap, QWidget *parent)
{
    PrimaryButton::Look look;
    look.radius = 26;
    look.verticalPadding = 15;
    look.fontSize = 16;
    look.weight = QFont::Bold;
    return new PrimaryButton(label, std::move(onTap), look, parent);
}

// Has nothing to wait for, so it ends as soon as the push is made, not when the pushed page
// closes. Without a view or a router nothing is pushed.
Task<> pushLink(QPointer<QWidget> view, QString link)
{
    if (view) {
        if (AppRouter *router = routerOf(view)) {
            router->push(link);
        }
    }
    co_return;
}

} // namespace

// The order matters: the language scope is set before any text is chosen, the flow is made before
// _frame reads it, and m_column and m_bodyHolder exist before start(), after which the flow may
// call back into _frame. `args` is moved into the flow, so later code reads it through
// m_flow->args().
DevotionalSessionScreen::DevotionalSessionScreen(DevotionalSessionArgs args, DevotionalSessionScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("DevotionalSessionScreen"));
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, toQColor(AppColors::background()));
    setPalette(page);
    // Every step view below picks the devotional language.
    setStudyLanguageScope(this, m_deps.language ? *m_deps.language : AppStores::instance().devotionalLanguageProvider().language());

    // Serves both as the source of the default translation id and as the sender of the change
    // signal connected below, so the two agree unless the caller supplies its own translationId.
    DevotionalTranslationIdProvider *translation
        = m_deps.translation ? m_deps.translation : &AppStores::instance().devotionalTranslationIdProvider();
    // Works on a copy and fills only the empty places: a caller that gives just a streak store
    // still gets the app's profile and reading plan.
    DevotionalSessionFlowDeps flowDeps = m_deps.flow;
    if (!flowDeps.streak) {
        flowDeps.streak = &AppStores::instance().devotionalStreak();
    }
    if (!flowDeps.profile) {
        flowDeps.profile = &AppStores::instance().devotionalProfile();
    }
    if (!flowDeps.readingPlan) {
        flowDeps.readingPlan = &AppStores::instance().devotionalReadingPlan();
    }
    if (!flowDeps.translationId) {
        QPointer<DevotionalTranslationIdProvider> provider(translation);
        // Asks the provider at each call, so a later change of translation is seen; once the
        // provider is gone the answer is "kjv".
        flowDeps.translationId = [provider] { return provider ? provider->translationId() : QStringLiteral("kjv"); };
    }
    if (!flowDeps.catechismSourceId) {
        flowDeps.catechismSourceId = [] { return AppStores::instance().widgetPreferences().catechismSourceId(); };
    }
    QPointer<DevotionalSessionScreen> self(this);
    // `changed` and `playComplete` are set without a test, replacing anything the caller put
    // there, because the page can't follow its flow without them. `push` and `afterFrame` below
    // are only defaults.
    flowDeps.changed = [self] {
        if (self) {
            self->refresh();
        }
    };
    flowDeps.playComplete = [self] {
        if (self) {
            self->_playComplete();
        }
    };
    if (!flowDeps.push) {
        flowDeps.push = [self](QString link) { return pushLink(QPointer<QWidget>(self.data()), std::move(link)); };
    }
    if (!flowDeps.afterFrame) {
        flowDeps.afterFrame = [self](std::function<void()> work) { FrameScheduler::instance().postFrame(self, std::move(work)); };
    }
    m_flow = new DevotionalSessionFlow(std::move(args), std::move(flowDeps), this);

    const bool spanish = DevotionalStrings::of(this).isSpanish();
    m_header = new PageHeader(spanish ? QStringLiteral("El recorrido de hoy") : QStringLiteral("Today's Journey"), 22);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_header);
    auto *centred = new QHBoxLayout;
    centred->setContentsMargins(0, 0, 0, 0);
    auto *columnBox = new QWidget(this);
    columnBox->setMaximumWidth(kSessionColumnWidth);
    m_column = new QVBoxLayout(columnBox);
    m_column->setContentsMargins(16, 4, 16, 16);
    m_column->setSpacing(12);
    m_bodyHolder = new QVBoxLayout;
    m_bodyHolder->setContentsMargins(0, 0, 0, 0);
    m_column->addLayout(m_bodyHolder, 1);
    centred->addWidget(columnBox, 1);
    outer->addLayout(centred, 1);

    connect(translation, &DevotionalTranslationIdProvider::changed, this,
        [this, translation] { m_flow->watchTranslation(translation->translationId()); });
    // Gives the page a body before the flow starts; later states arrive through `changed`.
    _frame();
    m_flow->start();
}

// The flow is also a child of the page, so without this delete it would end in the QWidget
// destructor, when m_deps, m_chime and the other members are already destroyed. Here its last
// callbacks still find them alive.
DevotionalSessionScreen::~DevotionalSessionScreen()
{
    // The flow reports the end of the session; the page's views go first.
    delete m_flow;
}

// Names the view the flow's state calls for. Loading comes before a flourish, a flourish before a
// step, and "finish" is what remains; _body must choose in the same order, or a key would stand
// for the wrong view. A record with 1 step done and a streak of 1 gives "flourish-1-1".
QString DevotionalSessionScreen::currentKey() const
{
    if (m_flow->loading()) {
        return QStringLiteral("loading");
    }
    if (const std::optional<DevotionalFlourishRecord> shown = m_flow->shownFlourish()) {
        return QStringLiteral("flourish-%1-%2").arg(shown->done).arg(shown->streak);
    }
    if (const std::optional<DevotionalStep> step = m_flow->currentStep()) {
        return m_flow->stepViewKey(*step);
    }
    return QStringLiteral("finish");
}

void DevotionalSessionScreen::refresh()
{
    _frame();
}

// Brings the page in line with the flow and can be called at any time after the layout is made.
// While the key stays the same the body is left alone, so what the reader has done inside a step's
// card isn't lost to an unrelated change.
void DevotionalSessionScreen::_frame()
{
    // The checkpoints, once loaded and while there are items.
    const bool showCheckpoints = !m_flow->loading() && !m_flow->items().isEmpty();
    if (showCheckpoints && !m_checkpoints) {
        m_checkpoints = new DevotionalJourneyCheckpoints(m_flow->items(), m_flow->index(), this, m_deps.ticker);
        // The body's layout is already in the column, so index 0 puts the checkpoints above it.
        m_column->insertWidget(0, m_checkpoints);
    } else if (m_checkpoints) {
        m_checkpoints->setVisible(showCheckpoints);
        m_checkpoints->setPosition(m_flow->index());
    }
    const QString key = currentKey();
    // The guarded m_body is tested too: if the widget has been destroyed, an equal key doesn't
    // stop a new one from being built.
    if (key == m_bodyKey && m_body) {
        // Same view: only the flourish's button may have unlocked.
        if (m_flow->shownFlourish() && m_flow->flourishCounted() && m_pill && !m_pill->hasAction()) {
            // The end of the count-up doesn't alter the key, so the pill on show has to get its
            // action here. The hasAction test makes this happen once per pill.
            QPointer<DevotionalSessionFlow> flow(m_flow);
            m_pill->setOnTap([flow] {
                if (flow) {
                    flow->_dismissFlourish();
                }
            });
        }
        return;
    }
    if (m_body) {
        // This may run inside a tap on a button of the old body, by way of the flow and `changed`.
        // Deleting that body at once would destroy the button while its handler is still running,
        // so it's taken out, hidden and deleted later.
        m_bodyHolder->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // The old pill goes with the old body. Cleared before _body runs, the pointer stays null for
    // the spinner and the finish card, which have no pill.
    m_pill = nullptr;
    m_bodyKey = key;
    m_body = _body();
    m_bodyHolder->addWidget(m_body, 1);
}

// Builds the view for the flow's current state and sets m_pill where the view has one. It isn't a
// plain getter: the finish branch reports the finish and may queue the chime and celebration, so
// it should run only when _frame has found a new key.
QWidget *DevotionalSessionScreen::_body()
{
    if (const std::optional<DevotionalFlourishRecord> shown = m_flow->shownFlourish(); shown && !m_flow->loading()) {
        return _flourishSlide(*shown);
    }
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (m_flow->loading()) {
        column->addWidget(new CircularProgress(28, 3, body, m_deps.ticker), 0, Qt::AlignCenter);
        return body;
    }
    if (const std::optional<DevotionalStep> step = m_flow->currentStep()) {
        QPointer<DevotionalSessionFlow> flow(m_flow);
        // The handlers capture this copy, so a tap acts on the step its card was built for,
        // whatever the flow's current step is by then.
        const DevotionalStep current = *step;
        DevotionalReadCardActions actions;
        // A step without a route has nothing to open, and a synthesis step gets a link button
        // under its card instead.
        if (!current.route.isEmpty() && current.kind != DevotionalStepKind::synthesis) {
            actions.onOpen = [flow, current] {
                if (flow) {
                    fireAndForget(flow->_openRead(current), kContext);
                }
            };
        }
        // One handler serves the four kinds of game, since the flow is handed the step itself.
        auto solved = [flow, current] {
            if (flow) {
                fireAndForget(flow->_markSynthesisSolved(current), kContext);
            }
        };
        actions.onSynthesisSolved = solved;
        actions.onTopicQuizSolved = solved;
        actions.onLexiconQuizSolved = solved;
        actions.onConfessionQuizSolved = solved;
        auto *card = new DevotionalReadCard(current, std::move(actions), body);
        // The same string as the body's key for this step.
        card->setObjectName(m_flow->stepViewKey(current));
        column->addWidget(card, 1);
        if (current.kind == DevotionalStepKind::synthesis && !current.route.isEmpty()) {
            // The same game on a page of its own, which banks the step when it is solved there.
            const bool spanish = DevotionalStrings::of(this).isSpanish();
            auto *page = new PageLinkButton(spanish ? QStringLiteral("Abrir como página") : QStringLiteral("Open as a page"), current.route,
                QStringLiteral("open_in_full"), body);
            page->setObjectName(QStringLiteral("devotional-synthesis-open"));
            column->addWidget(page, 0, Qt::AlignLeft);
        }
        m_pill = sessionPill(
            continueLabel(this),
            [flow, current] {
                if (flow) {
                    fireAndForget(flow->_continueRead(current), kContext);
                }
            },
            body);
        column->addWidget(m_pill);
        return body;
    }
    // _reportFinish decides whether this finish is celebrated. The work waits a frame because the
    // finish card isn't made yet at this point, and the celebration would otherwise open before
    // the page shows it.
    if (m_flow->_reportFinish()) {
        QPointer<DevotionalSessionScreen> self(this);
        FrameScheduler::instance().postFrame(this, [self] {
            if (self) {
                self->_playComplete();
                fireAndForget(_celebrate(self), kContext);
            }
        });
    }
    QPointer<DevotionalSessionScreen> self(this);
    auto *finish = new DevotionalFinishCard(
        [self] {
            if (!self) {
                return;
            }
            // A caller's own close action takes the place of popping the navigator.
            if (self->m_deps.close) {
                self->m_deps.close();
            } else if (Navigator *navigator = Navigator::of(self)) {
                navigator->maybePop();
            }
        },
        m_deps.finish, body);
    // A finished level leads on to the next one of the same day, as the home leads to the first.
    const int next = m_flow->args().level + 1;
    // From level 1 the card offers 2 and opens "/devotional/session?level=2", with no step named.
    // The new session replaces this page, so finished levels don't pile up behind it.
    finish->offerNextLevel(next, [self, next] {
        if (AppRouter *router = self ? routerOf(self) : nullptr) {
            router->pushReplacement(QStringLiteral("/devotional/session?level=") + QString::number(next));
        }
    });
    column->addWidget(finish, 1);
    return body;
}

// Builds the flourish with a pill that can't be used yet. The card reports the end of its count to
// the flow, and _frame gives the pill its action once flourishCounted() is true.
QWidget *DevotionalSessionScreen::_flourishSlide(const DevotionalFlourishRecord &record)
{
    auto *slide = new QWidget(this);
    auto *column = new QVBoxLayout(slide);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addStretch(1);
    QPointer<DevotionalSessionFlow> flow(m_flow);
    // The record holds the numbers after banking, so the card gets each one less one to count up
    // from. With streak 3, done 1 and total 5 it goes from 2 to 3 and from 0 to 1 of 5. The max
    // keeps a done of 0 from starting at -1.
    auto *card = new DevotionalStepFlourishCard(
        record.streak - 1, record.streak, std::max(0, record.done - 1), record.done, record.total,
        [flow] {
            if (flow) {
                flow->_markFlourishCounted();
            }
        },
        slide, m_deps.ticker);
    card->setObjectName(QStringLiteral("flourish-%1-%2").arg(record.done).arg(record.streak));
    column->addWidget(card);
    column->addStretch(1);
    // Disabled until the count-up has ended.
    m_pill = sessionPill(continueLabel(this), {}, slide);
    column->addWidget(m_pill);
    return slide;
}

// The player is made at the first chime and kept for later ones, so a session that never plays one
// doesn't create it.
void DevotionalSessionScreen::_playComplete()
{
    if (!m_chime) {
        m_chime.emplace();
    }
    m_chime->play();
}

// Shows the streak celebration, then records the delight for the review service. Without today
// banked it does neither.
Task<> DevotionalSessionScreen::_celebrate(QPointer<DevotionalSessionScreen> self)
{
    if (!self) {
        co_return;
    }
    // Both pointers are taken before the wait, because the page may be closed while the
    // celebration is up; after it `self` isn't used again.
    DevotionalStreakStore *streak = self->m_flow->deps().streak;
    AppReviewService *review = self->m_flow->deps().review;
    if (!streak->isTodayBanked()) {
        co_return;
    }
    auto celebration = self->m_deps.celebration ? self->m_deps.celebration(self, streak->weekMarks(), streak->currentStreak())
                                                : showDevotionalStreakCelebration(self, streak->weekMarks(), streak->currentStreak());
    co_await celebration;
    // The streak is read anew after the celebration. A streak of 2 ends here; from 3 on the
    // delight is recorded.
    if (streak->currentStreak() > 2) {
        auto delight = review->recordDelight(AppReviewTrigger::devotionalDayBanked);
        co_await delight;
    }
}

void DevotionalSessionScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("DevotionalSessionScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        DevotionalSessionArgs args;
        // A step that is missing, null or empty leaves args.step as it was, so the flow isn't
        // handed an empty id to look for.
        if (const RouteArgument *step = match.argument(QStringLiteral("step")); step && step->value.isValid() && !step->value.isNull()) {
            const QString id = step->value.toString();
            if (!id.isEmpty()) {
                args.step = id;
            }
        }
        // Without a level in the route the default in DevotionalSessionArgs stands; "level=2"
        // gives 2.
        if (const RouteArgument *level = match.argument(QStringLiteral("level")); level && level->value.isValid()) {
            args.level = level->value.toInt();
        }
        // Made without dependencies, so the constructor falls back on the app's stores, and
        // without a parent, so whoever asked for the screen has to take it over.
        return new DevotionalSessionScreen(std::move(args));
    });
}
