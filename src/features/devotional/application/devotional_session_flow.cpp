/*
 * Drives a reading session from loading to its finish: it builds the items, picks the one to open
 * and moves an index forward as steps are banked. An index equal to the item count means the walk
 * is over. Banking writes the streak first and then the reading plan, and may earn a flourish that
 * is shown at once or kept pending. While a flourish shows, telemetry counts the step as left and
 * review moments wait. The flow can be destroyed during a co_await, so coroutines that touch it
 * afterwards check a QPointer first.
 */
#include "features/devotional/application/devotional_session_flow.h"

#include "constants/bible_translations.h"
#include "features/devotional/application/devotional_level_progress.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/application/devotional_synthesis_loader.h"
#include "features/devotional/application/devotional_telemetry.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <exception>

namespace {

const QString kContext = QStringLiteral("DevotionalSessionFlow");

// A missing key and a value that is not a whole number both give none: chapter=3 gives 3, while
// chapter=3a and an empty chapter give nothing.
std::optional<int> integerOf(const QUrlQuery &query, const QString &key)
{
    if (!query.hasQueryItem(key)) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = query.queryItemValue(key, QUrl::FullyDecoded).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QUrlQuery queryOf(const QString &link)
{
    // The query is taken still encoded, so an escaped & or = inside a value does not split it.
    // Values are decoded when they are read.
    return QUrlQuery(QUrl(link).query(QUrl::FullyEncoded));
}

// The libraries hymn and letter steps resolve against, then the builder's session.
Task<DevotionalSession> buildWithLibraries(QString catechismSourceId, int level, DevotionalProfile profile, QString translationId)
{
    // Each library has its own try, so a failure in one is logged and neither stops the other from
    // loading nor the session from being built.
    try {
        co_await HymnDataService::instance().load();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DevotionalSession] hymns unavailable: ") + QString::fromUtf8(error.what()));
    }
    try {
        co_await LetterDataService::instance().loadCatalogFull();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DevotionalSession] letters unavailable: ") + QString::fromUtf8(error.what()));
    }
    auto building
        = DevotionalSessionBuilder::instance().build(std::move(catechismSourceId), level, std::move(profile), std::move(translationId));
    co_return co_await building;
}

} // namespace

DevotionalSessionTelemetry DevotionalSessionTelemetry::of(DevotionalTelemetry &telemetry)
{
    // The callbacks hold this pointer, so the telemetry object must outlive every copy of the
    // struct, including the copy that banking makes. They are matched to the fields by position:
    // several share a signature, so a swapped pair would still compile and report the wrong event.
    DevotionalTelemetry *t = &telemetry;
    return {[t](int level) { t->sessionStarted(level); }, [t] { t->sessionEnded(); }, [t] { t->sessionCompleted(); },
        [t](DevotionalStepKind kind) { t->stepViewed(kind); }, [t](DevotionalStepKind kind) { t->stepResumed(kind); },
        [t] { t->stepLeft(); }, [t](DevotionalStepKind kind) { t->stepCompleted(kind); }};
}

DevotionalSessionFlow::DevotionalSessionFlow(DevotionalSessionArgs args, DevotionalSessionFlowDeps deps, QObject *parent)
    : QObject(parent)
    , m_args(std::move(args))
    , m_deps(std::move(deps))
{
    // Unset dependencies are filled once here, and the rest of the class uses them without a
    // check. Only changed, playComplete and push may stay empty, and each is tested where it is
    // called.
    if (!m_deps.streak) {
        m_deps.streak = &DevotionalStreakStore::instance();
    }
    if (!m_deps.readingPlan) {
        m_deps.readingPlan = &DevotionalReadingPlanStore::instance();
    }
    if (!m_deps.profile) {
        m_deps.profile = &DevotionalProfileStore::instance();
    }
    if (!m_deps.telemetry) {
        m_deps.telemetry = DevotionalSessionTelemetry::of(DevotionalTelemetry::instance());
    }
    if (!m_deps.review) {
        m_deps.review = &AppReviewService::instance();
    }
    if (!m_deps.synthesis) {
        m_deps.synthesis = &DevotionalSynthesisLoader::instance();
    }
    if (!m_deps.translationId) {
        m_deps.translationId = [] { return QStringLiteral("kjv"); };
    }
    if (!m_deps.catechismSourceId) {
        m_deps.catechismSourceId = [] { return QStringLiteral("westminster-shorter-catechism"); };
    }
    if (!m_deps.build) {
        m_deps.build = buildWithLibraries;
    }
    if (!m_deps.afterFrame) {
        // Queued on this object, so the work runs on a later turn of the event loop, and Qt drops
        // it if the flow is destroyed first.
        m_deps.afterFrame = [this](std::function<void()> work) { QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection); };
    }
}

DevotionalSessionFlow::~DevotionalSessionFlow()
{
    m_deps.telemetry->sessionEnded();
}

void DevotionalSessionFlow::start()
{
    m_deps.telemetry->sessionStarted(m_args.level);
    fireAndForget(_load(), kContext);
}

void DevotionalSessionFlow::notify()
{
    if (m_deps.changed) {
        m_deps.changed();
    }
}

std::optional<DevotionalStep> DevotionalSessionFlow::currentStep() const
{
    // The upper bound matters after the last step, when _advance() has left the index equal to the
    // item count.
    if (m_loading || m_index < 0 || m_index >= m_items.size()) {
        return std::nullopt;
    }
    return m_items.at(m_index).step;
}

QString DevotionalSessionFlow::stepViewKey(const DevotionalStep &step) const
{
    // Because the translation is part of the key, a step with id s1 changes from s1#kjv to another
    // key after a reload in a new translation, and the page can tell the two views apart.
    return step.id + QLatin1Char('#') + m_loadedTranslation;
}

void DevotionalSessionFlow::watchTranslation(const QString &translationId)
{
    if (m_loading || m_loadedTranslation.isEmpty() || translationId == m_loadedTranslation) {
        return;
    }
    // Set before the reload runs, so repeated calls with the same id do not queue it again.
    // m_loading stays false meanwhile, which keeps the old items in use until the new ones arrive.
    m_loadedTranslation = translationId;
    QPointer<DevotionalSessionFlow> self(this);
    m_deps.afterFrame([self] {
        if (self) {
            fireAndForget(self->_load(true), kContext);
        }
    });
}

bool DevotionalSessionFlow::_reportFinish()
{
    if (m_finishReported) {
        return false;
    }
    m_finishReported = true;
    m_deps.telemetry->sessionCompleted();
    return true;
}

Task<> DevotionalSessionFlow::_load(bool keepIndex)
{
    QPointer<DevotionalSessionFlow> self(this);
    // Read once before the wait, so m_loadedTranslation names the translation these items were
    // built with even if the setting changes during the build.
    const QString translationId = m_deps.translationId();
    DevotionalSession session;
    try {
        auto building = _buildSession(translationId);
        session = co_await building;
    } catch (const std::exception &error) {
        // No session for today: the page shows the finish card rather than a spinner forever.
        debugPrint(QStringLiteral("[DevotionalSession] the session could not be built: ") + QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return;
    }
    // A later load (a translation change) may finish before an earlier one: the last one to
    // finish sets the items.
    m_items = devotionalSessionForReader(session.items);
    if (keepIndex) {
        // The new list may be shorter: index 5 with 4 items becomes 3. The empty case is handled
        // apart because std::clamp needs its upper bound to be no less than its lower one, and
        // here it would be -1.
        m_index = m_items.isEmpty() ? 0 : std::clamp(m_index, 0, int(m_items.size()) - 1);
    } else {
        m_index = _startIndex(m_items);
    }
    m_loading = false;
    m_loadedTranslation = translationId;
    // The items, index and loading flag are all in place by now, because the page reads them from
    // the callback and the two calls below depend on them.
    notify();
    _syncTelemetryView();
    _maybeWarmSynthesis();
}

Task<DevotionalSession> DevotionalSessionFlow::_buildSession(QString translationId)
{
    const DevotionalProfile profile = m_deps.profile->profile();
    auto building = m_deps.build(m_deps.catechismSourceId(), m_args.level, profile, std::move(translationId));
    co_return co_await building;
}

int DevotionalSessionFlow::_startIndex(const QList<SessionItem> &items) const
{
    // A step named by the route wins even when it is already done today. If its id is not in the
    // session, the first item opens, not the first undone one.
    if (m_args.step && !m_args.step->isEmpty()) {
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i).step.id == *m_args.step) {
                return i;
            }
        }
        return 0;
    }
    // Without a requested step, the walk resumes at the first one not done today. When all are
    // done it starts again from the beginning.
    const QSet<QString> done = m_deps.streak->todaySteps();
    for (int i = 0; i < items.size(); ++i) {
        if (!done.contains(items.at(i).step.id)) {
            return i;
        }
    }
    return 0;
}

std::optional<std::pair<QString, int>> DevotionalSessionFlow::_bookChapterOf(const QString &link)
{
    const QUrlQuery query = queryOf(link);
    if (!query.hasQueryItem(QStringLiteral("book"))) {
        return std::nullopt;
    }
    const std::optional<int> chapter = integerOf(query, QStringLiteral("chapter"));
    if (!chapter) {
        return std::nullopt;
    }
    return std::pair<QString, int>(query.queryItemValue(QStringLiteral("book"), QUrl::FullyDecoded), *chapter);
}

void DevotionalSessionFlow::_maybeWarmSynthesis()
{
    const QString translation = resolveAnalysisTranslation(m_deps.translationId());
    for (int i = 0; i < m_items.size(); ++i) {
        const DevotionalStep &step = m_items.at(i).step;
        // Limits warming to at most one place ahead: with m_index at 2, a synthesis step at 3
        // passes, while one at 4 waits for the next advance.
        if (step.kind != DevotionalStepKind::synthesis || i - m_index > 1) {
            continue;
        }
        const QUrlQuery query = queryOf(step.route);
        const std::optional<int> chapter = integerOf(query, QStringLiteral("chapter"));
        const std::optional<int> verse = integerOf(query, QStringLiteral("verse"));
        if (!query.hasQueryItem(QStringLiteral("book")) || !chapter || !verse) {
            continue;
        }
        const bool hard = query.queryItemValue(QStringLiteral("hard")) == QLatin1String("1");
        m_deps.synthesis->warm(query.queryItemValue(QStringLiteral("book"), QUrl::FullyDecoded), *chapter, hard, translation, *verse);
    }
}

void DevotionalSessionFlow::_advance()
{
    // On the last item this makes the index equal the item count, so finished() can become true.
    // Telemetry then gets stepLeft, and a waiting review moment is kept because no step is
    // showing.
    ++m_index;
    notify();
    _syncTelemetryView();
    _flushReviewMoment();
    _maybeWarmSynthesis();
}

Task<> DevotionalSessionFlow::_continueRead(DevotionalStep step)
{
    QPointer<DevotionalSessionFlow> self(this);
    // Copied now because the step is moved into the banking call below.
    const QString stepId = step.id;
    auto banking = _bankStep(std::move(step), true);
    co_await banking;
    if (!self) {
        co_return;
    }
    // Sessions hold reading items only, so no quiz item ever follows.
    if (!m_shownFlourish && !devotionalStepHasQuiz(m_items, stepId)) {
        // Banking with celebrate set plays a newly earned flourish itself. This call shows one
        // left pending earlier by _openRead() or _markSynthesisSolved().
        _showPendingFlourish();
    }
    // Runs even while a flourish is showing, so the next step is already in place behind it and is
    // reported as viewed once the flourish is dismissed.
    _advance();
}

Task<> DevotionalSessionFlow::_openRead(DevotionalStep step)
{
    QPointer<DevotionalSessionFlow> self(this);
    const QString link = step.route;
    // The step is banked before its link opens. A flourish earned here stays pending until
    // _continueRead() shows it.
    auto banking = _bankStep(std::move(step), false);
    co_await banking;
    if (!self || !m_deps.push) {
        co_return;
    }
    auto pushing = m_deps.push(link);
    co_await pushing;
}

Task<> DevotionalSessionFlow::_markSynthesisSolved(DevotionalStep step)
{
    auto banking = _bankAndCelebrate(std::move(step), false);
    co_await banking;
}

Task<> DevotionalSessionFlow::_bankAndCelebrate(DevotionalStep step, bool celebrate)
{
    QPointer<DevotionalSessionFlow> self(this);
    // Kept apart from `this`: the streak is written even when the page has gone.
    DevotionalStreakStore *streak = m_deps.streak;
    const DevotionalSessionTelemetry telemetry = *m_deps.telemetry;
    const int level = m_args.level;
    // This and the count below must be read before setStepDone(): afterwards the step would look
    // done already, and the crossing of the halfway point could not be seen.
    const bool wasDone = streak->isStepDone(step.id);
    const int before = devotionalLevelProgress(*streak, level).first;
    auto banking = streak->setStepDone(step.id);
    const bool bankedDay = co_await banking;
    // Repeating a step done earlier today counts no completion, moves no review progress and earns
    // no flourish.
    if (wasDone) {
        co_return;
    }
    telemetry.stepCompleted(step.kind);
    const auto [done, total] = devotionalLevelProgress(*streak, level);
    // The completion above is reported through the local copy even when the flow has gone;
    // everything from here on touches members.
    if (!self) {
        co_return;
    }
    m_review.stepBanked(done, before, total);
    // True only when this very step turned the day into a banked one, so later steps of a banked
    // day stop here.
    if (!bankedDay) {
        co_return;
    }
    const DevotionalFlourishRecord record{done, streak->currentStreak(), total};
    if (celebrate) {
        _playFlourish(record);
    } else {
        m_pendingFlourish = record;
    }
}

Task<> DevotionalSessionFlow::_bankStep(DevotionalStep step, bool celebrate)
{
    // These values are taken before the wait, since the step is moved away and the flow may be
    // gone afterwards. The plan is then written through the local pointer alone.
    DevotionalReadingPlanStore *plan = m_deps.readingPlan;
    const bool canonical = m_deps.profile->profile().readingMode == ScriptureReadingMode::canonical;
    const bool scripture = step.kind == DevotionalStepKind::scripture;
    const QString link = step.route;
    auto banking = _bankAndCelebrate(std::move(step), celebrate);
    co_await banking;
    if (!scripture || !canonical) {
        co_return;
    }
    // Reached also for a step that was already done, as only _bankAndCelebrate() returns early for
    // it. A link without a book or a whole-number chapter marks nothing.
    if (const std::optional<std::pair<QString, int>> place = _bookChapterOf(link)) {
        auto marking = plan->markChapterRead(place->first, place->second);
        co_await marking;
    }
}

void DevotionalSessionFlow::_showPendingFlourish()
{
    // Emptied before it is played, so a callback that leads back here finds nothing to play a
    // second time.
    const std::optional<DevotionalFlourishRecord> pending = std::exchange(m_pendingFlourish, std::nullopt);
    if (pending) {
        _playFlourish(*pending);
    }
}

void DevotionalSessionFlow::_playFlourish(DevotionalFlourishRecord record)
{
    _setFlourish(record);
    if (m_deps.playComplete) {
        m_deps.playComplete();
    }
}

void DevotionalSessionFlow::_setFlourish(std::optional<DevotionalFlourishRecord> record)
{
    // Serves both showing and clearing. The counted flag is reset each time, so the next flourish
    // starts uncounted.
    m_shownFlourish = record;
    m_flourishCounted = false;
    notify();
    _syncTelemetryView();
    _flushReviewMoment();
}

void DevotionalSessionFlow::_dismissFlourish()
{
    // Armed before the flourish is cleared, because _setFlourish() ends by flushing review
    // moments: with a step showing again and a long enough streak, the moment goes out at once.
    m_review.flourishDismissed();
    _setFlourish(std::nullopt);
}

void DevotionalSessionFlow::_markFlourishCounted()
{
    m_flourishCounted = true;
    notify();
}

void DevotionalSessionFlow::_syncTelemetryView()
{
    if (m_loading || m_shownFlourish) {
        m_deps.telemetry->stepLeft();
        return;
    }
    if (m_index < m_items.size()) {
        const DevotionalStepKind kind = m_items.at(m_index).step.kind;
        // The same index again, as after a reload that keeps the place, resumes the earlier view
        // instead of counting a new one. m_lastViewedIndex starts at -1, so the first step shown
        // counts as viewed.
        if (m_index == m_lastViewedIndex) {
            m_deps.telemetry->stepResumed(kind);
        } else {
            m_lastViewedIndex = m_index;
            m_deps.telemetry->stepViewed(kind);
        }
        return;
    }
    m_deps.telemetry->stepLeft();
}

void DevotionalSessionFlow::_flushReviewMoment()
{
    // Calm means that a step is in plain view: loaded, not covered by a flourish and not past the
    // end. Otherwise take() keeps the moment for a later flush.
    const bool showingStep = !m_loading && !m_shownFlourish && m_index < m_items.size();
    if (const std::optional<AppReviewTrigger> trigger = m_review.take(showingStep, m_deps.streak->currentStreak())) {
        fireAndForget(m_deps.review->recordDelight(*trigger), kContext);
    }
}
