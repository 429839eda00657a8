/*
 * Runs the questionnaire as a set of paged questions over one shared set of answers. Each page
 * builds its question when shown and drops it when hidden; a tapped option goes through choose,
 * which updates the answers and refreshes the pages already built. The footer drives _next and
 * skip, and both end in _submit, which locks the buttons, awaits the save and then leaves the
 * step. The current page number comes from the controller's signal, so the footer follows whatever
 * moved the pages.
 */
#include "features/onboarding/presentation/screens/devotional_setup_screen.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/onboarding/presentation/screens/setup_step_exit.h"
#include "features/onboarding/presentation/widgets/devotional_setup_views.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/curves.h"
#include "utils/log.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// One page of the questionnaire. Its question exists only while the page is in view, so
// that coming back to a page plays its entrance again; while in view it follows the pages'
// position with the parallax fade and scale.
class _DevotionalSetupPage : public QWidget
{
public:
    _DevotionalSetupPage(DevotionalSetupScreen *screen, int index)
        : m_screen(screen)
        , m_index(index)
    {
        bareLayout(this);
        // Without animations there is no effect at all, and _parallax returns early because
        // m_effect stays null.
        if (MotionPolicy::animationsEnabled()) {
            m_effect = new TransformEffect(this);
            setGraphicsEffect(m_effect);
            connect(screen->m_controller, &PageController::positionChanged, this, [this] { _parallax(); });
        }
    }

    DevotionalSetupQuestion *question() const { return m_question; }

    // The answers changed: the same options select in place; other options (the mode page
    // after a new depth) build the question again.
    void refresh()
    {
        if (!m_question) {
            return;
        }
        const DevotionalSetupQ q = devotionalSetupQuestionFor(m_index, m_screen->m_answers);
        // Selecting in place keeps the widget, so its entrance doesn't play again on each tap.
        // Only options and subtitle are compared; a question that differs in title or icon alone
        // would not be rebuilt.
        if (q.options == m_question->options() && q.subtitle == m_question->subtitle()) {
            m_question->setSelectedIndex(devotionalSetupSelectedIndex(m_index, m_screen->m_answers));
        } else {
            build();
        }
    }

protected:
    void showEvent(QShowEvent *) override
    {
        if (!m_question) {
            build();
        }
        _parallax();
    }
    void hideEvent(QHideEvent *) override
    {
        // Clearing the pointer at once, ahead of the deferred delete, makes question() return none
        // and lets the next show event build a fresh one.
        if (m_question) {
            m_question->hide();
            m_question->deleteLater();
            m_question = nullptr;
        }
    }

private:
    void build()
    {
        // A rebuild can start inside the old question's own option callback, by way of choose and
        // refresh. deleteLater keeps that widget alive until the callback has returned; deleting
        // it here would destroy it while it is still running.
        if (m_question) {
            layout()->removeWidget(m_question);
            m_question->hide();
            m_question->deleteLater();
        }
        const DevotionalSetupQ q = devotionalSetupQuestionFor(m_index, m_screen->m_answers);
        DevotionalSetupScreen *screen = m_screen;
        const int index = m_index;
        m_question = new DevotionalSetupQuestion(
            q.icon, q.title, q.subtitle, q.options, devotionalSetupSelectedIndex(m_index, m_screen->m_answers),
            [screen, index](int option) { screen->choose(index, option); }, this, m_screen->m_deps.ticker);
        layout()->addWidget(m_question);
        m_question->show();
    }

    // A page one away from the one in view is at 94 % and 60 % opacity.
    void _parallax()
    {
        if (!m_effect) {
            return;
        }
        const std::optional<double> position = m_screen->m_controller->position();
        // Halfway between two pages d is 0.5, giving scale 0.97 and opacity 0.8. The clamp keeps
        // pages further away at the one-page values, and without a known position the page is
        // drawn at full size and opacity.
        const double d = position ? std::abs(std::clamp(*position - m_index, -1.0, 1.0)) : 0.0;
        m_effect->setScale(1 - 0.06 * d);
        m_effect->setOpacity(1 - 0.4 * d);
    }

    DevotionalSetupScreen *m_screen;
    int m_index;
    TransformEffect *m_effect = nullptr;
    QPointer<DevotionalSetupQuestion> m_question;
};

namespace {

// A save that finishes without doing anything, for when the store is gone by the time it is asked;
// the caller sees it as a success.
Task<> savedNowhere()
{
    co_return;
}

// Fills in the dependencies this screen calls directly. An empty `go` is left alone and handed on
// to leaveSetupStep. The store comes first because the default save captures it.
DevotionalSetupScreenDeps withAppDefaults(DevotionalSetupScreenDeps deps)
{
    if (!deps.store) {
        deps.store = &DevotionalProfileStore::instance();
    }
    if (!deps.save) {
        QPointer<DevotionalProfileStore> store(deps.store);
        // The lambda isn't a coroutine itself: it passes on the task it gets, so its captured
        // pointer is read only during the call.
        deps.save
            = [store](DevotionalProfile profile) -> Task<> { return store ? store->save(std::move(profile)) : savedNowhere(); };
    }
    if (!deps.stepReached) {
        deps.stepReached = [](const QString &step) { OnboardingTelemetry::instance().stepReached(step); };
    }
    if (!deps.clock) {
        deps.clock = &Clock::system();
    }
    return deps;
}

} // namespace

DevotionalSetupScreen::DevotionalSetupScreen(DevotionalSetupScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(withAppDefaults(std::move(deps)))
{
    setObjectName(QStringLiteral("DevotionalSetupScreen"));
    setAutoFillBackground(false);
    // Must exist before the page view, since each page's constructor connects to it and _parallax
    // reads it.
    m_controller = new PageController(0, this);
    QList<PageView::PageBuilder> builders;
    for (int i = 0; i < kDevotionalSetupPages; ++i) {
        builders << [this, i] { return new _DevotionalSetupPage(this, i); };
    }
    m_pages = new PageView(builders, 0, this, m_deps.ticker);
    m_controller->attach(m_pages);
    connect(m_controller, &PageController::pageChanged, this, [this](int page) { pageChanged(page); });
    m_footer = new DevotionalSetupFooter(
        kDevotionalSetupPages, 0, false, [this] { _next(); }, [this] { skip(); }, this, m_deps.ticker);
    auto *layout = bareLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_footer);
    m_deps.stepReached(QStringLiteral("personalize"));
    m_pages->setFocus();
}

DevotionalSetupScreen::~DevotionalSetupScreen() = default;

_DevotionalSetupPage *DevotionalSetupScreen::host(int page) const
{
    // Asks isBuilt first, so looking for a page never relies on one the view hasn't created; such
    // pages give null and pick up the answers when they are built.
    return m_pages->isBuilt(page) ? static_cast<_DevotionalSetupPage *>(m_pages->page(page)) : nullptr;
}

DevotionalSetupQuestion *DevotionalSetupScreen::question(int page) const
{
    _DevotionalSetupPage *built = host(page);
    return built && built->isVisible() ? built->question() : nullptr;
}

void DevotionalSetupScreen::choose(int page, int option)
{
    m_answers = devotionalSetupChoose(m_answers, page, option);
    // One answer can change another page's options, so every built page is refreshed, after
    // m_answers has its new value.
    for (int i = 0; i < kDevotionalSetupPages; ++i) {
        if (_DevotionalSetupPage *built = host(i)) {
            built->refresh();
        }
    }
}

void DevotionalSetupScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}

void DevotionalSetupScreen::pageChanged(int page)
{
    m_page = page;
    m_footer->setCurrentPage(page);
}

void DevotionalSetupScreen::_next()
{
    if (m_busy) {
        return;
    }
    // m_page changes only in pageChanged, so a second press before that signal asks for the same
    // next page rather than skipping one.
    if (m_page >= kDevotionalSetupPages - 1) {
        fireAndForget(_submit(_profileFromAnswers()), QStringLiteral("DevotionalSetupScreen"));
        return;
    }
    if (!MotionPolicy::animationsEnabled()) {
        m_controller->jumpToPage(m_page + 1);
    } else {
        m_controller->animateToPage(m_page + 1, kPageMs, Curves::easeOutCubic());
    }
}

void DevotionalSetupScreen::skip()
{
    if (m_busy) {
        return;
    }
    fireAndForget(_submit(devotionalSetupSkipProfile()), QStringLiteral("DevotionalSetupScreen"));
}

DevotionalProfile DevotionalSetupScreen::_profileFromAnswers() const
{
    // The leading :: is needed: inside the class the bare name finds this member, which takes no
    // arguments, and hides the free function.
    return ::_profileFromAnswers(m_deps.store->profile(), m_answers, *m_deps.clock);
}

Task<> DevotionalSetupScreen::_submit(DevotionalProfile profile)
{
    // The screen can be destroyed while the save is awaited, so after the co_await members are
    // reached only through this pointer, once it has been checked.
    QPointer<DevotionalSetupScreen> self(this);
    m_busy = true;
    m_footer->setBusy(true);
    // A copy in the coroutine's own frame, so the function object outlives the screen if that goes
    // away during the save.
    auto save = m_deps.save;
    try {
        co_await save(std::move(profile));
    } catch (const std::exception &error) {
        // The profile stays as it was; the user may try again or skip.
        debugPrint(QStringLiteral("[DevotionalSetup] saving the profile failed: ") + QString::fromUtf8(error.what()));
        if (self) {
            self->m_busy = false;
            self->m_footer->setBusy(false);
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    // The busy state is deliberately still set here: a successful save leaves both buttons locked,
    // so no second submit can start while the screen is being left.
    leaveSetupStep(self, self->m_deps.go, QStringLiteral("/welcome"));
}
