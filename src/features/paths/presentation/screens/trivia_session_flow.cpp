/*
 * Runs a trivia round from the deal to the finish. load() gathers the questions, the next chapter
 * and the scenes, hands them to m_state and rebuilds the page; pick, check and advance then change
 * m_state, rebuild and report the result. The work is done in coroutines that can outlive the
 * screen, so they either test a QPointer after a wait or go on with local copies alone. Keywords
 * missing from the dealt questions are looked up afterwards, without holding up the first frame.
 * Leaving, or starting another session, goes through a callback or the router.
 */
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/living_scene/application/keyword_fallback.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/application/trivia_library.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_settings.h"
#include "features/paths/domain/trivia_deal.h"
#include "features/paths/presentation/screens/trivia_session_screen.h"
#include "services/bible/translation_store.h"
#include "services/bible_canon.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/haptics.h"
#include "shared/widgets/feature_views/devotional_views.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QDateTime>

namespace {

// Keeps the order of the books, which both the deal and the search for the next chapter take as
// their list of ids.
QStringList triviaSessionCanonIds(const QList<CanonBook> &books)
{
    QStringList ids;
    ids.reserve(books.size());
    for (const CanonBook &book : books) {
        ids.append(book.id);
    }
    return ids;
}

} // namespace

Task<> TriviaSessionScreen::load()
{
    // The screen may be deleted while a wait is pending; self turns null then, and is tested
    // before a member is touched again.
    QPointer<TriviaSessionScreen> self = this;
    // Wording and language are read before the first wait, so one round cannot mix two choices if
    // the user switches while it loads.
    const bool modern = modernWordingFor(m_deps.translations->translationId());
    const StudyLanguage language = this->language();
    QList<TriviaQuestion> dealt = co_await deal();
    if (!self) {
        co_return;
    }
    // The wording is settled first, because the language step takes the finished list by move.
    for (TriviaQuestion &question : dealt) {
        question = question.inWording(modern);
    }
    QList<TriviaQuestion> round = co_await m_deps.library->_inLanguage(std::move(dealt), language);
    if (!self) {
        co_return;
    }
    std::optional<TriviaPlayRequest> next;
    if (m_state.isChapterRound()) {
        next = co_await findNextChapter();
    }
    if (!self) {
        co_return;
    }
    // An empty round is not counted as started, yet it is still handed to m_state below so the
    // page can leave its loading state.
    if (!round.isEmpty()) {
        m_deps.telemetry->triviaStarted(m_state.request);
    }
    // Both palettes are resolved now, so refreshScene can change between them without asking the
    // resolver again.
    std::optional<SceneSpec> light = resolveScene(round, false);
    std::optional<SceneSpec> dark = resolveScene(round, true);
    // The round is copied here rather than moved, since the keyword lookup below still needs it.
    m_state.dealt(round, std::move(next), std::move(light), std::move(dark));
    rebuild();
    resolveFallbackKeywords(std::move(round));
}

// Copies what it needs from the members before the first wait and uses only those locals
// afterwards, so it can finish even if the screen is gone. A std::exception from a store, the
// canon or the library ends in an empty round instead of reaching load().
Task<QList<TriviaQuestion>> TriviaSessionScreen::deal()
{
    const TriviaPlayRequest request = m_state.request;
    const qint64 seed = m_state.roundSeed;
    TriviaProgressStore *progress = m_deps.progress;
    TriviaSettings *settings = m_deps.settings;
    TriviaLibrary *library = m_deps.library;
    BibleCanon *canon = m_deps.canon;
    QList<TriviaQuestion> round;
    try {
        // missedIds() is read further down, so the progress has to be loaded by then.
        if (!progress->isLoaded()) {
            co_await progress->initialize();
        }
        const QList<CanonBook> books = co_await canon->books();
        const QStringList ids = triviaSessionCanonIds(books);
        round = co_await loadTriviaRound(request, ids, *library, progress->missedIds(), seed);
        // The user's count and level apply to chapter rounds alone; another scope keeps the count
        // and level of its request.
        if (request.scope == TriviaScopeKind::chapter) {
            co_await settings->load();
            round = applyTriviaRoundSettings(round, settings->count(), settings->level(), seed);
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TriviaSession] The round could not be dealt: ") + QString::fromUtf8(error.what()));
        round.clear();
    }
    co_return round;
}

// Works on local copies for the same reason as deal(). The result is empty when triviaNextChapter
// finds nothing to follow the request.
Task<std::optional<TriviaPlayRequest>> TriviaSessionScreen::findNextChapter()
{
    const TriviaPlayRequest request = m_state.request;
    TriviaLibrary *library = m_deps.library;
    BibleCanon *canon = m_deps.canon;
    const TriviaIndex index = co_await library->index();
    const QList<CanonBook> books = co_await canon->books();
    co_return triviaNextChapter(request, index, triviaSessionCanonIds(books));
}

// A chapter round takes its scene from the request, even with no questions; another round takes it
// from its first question. If that question is from chapter 3 of a book, chapter 3 is the backdrop
// of the whole round. A missing book becomes an empty string and a missing chapter 0, and both
// give no scene.
std::optional<SceneSpec> TriviaSessionScreen::resolveScene(const QList<TriviaQuestion> &questions, bool dark) const
{
    QString book;
    int chapter = 0;
    if (m_state.isChapterRound()) {
        book = m_state.request.book.value_or(QString());
        chapter = m_state.request.chapter.value_or(0);
    } else if (!questions.isEmpty()) {
        book = questions.first().book;
        chapter = questions.first().chapter;
    }
    if (book.isEmpty() || chapter < 1) {
        return std::nullopt;
    }
    return m_deps.sceneFor(book, chapter, dark);
}

// Sends only the questions without a keyword of their own to the slower lookup, and starts nothing
// when there are none.
void TriviaSessionScreen::resolveFallbackKeywords(QList<TriviaQuestion> questions)
{
    QList<TriviaQuestion> missing;
    for (const TriviaQuestion &question : questions) {
        if (!keywordForQuestion(question)) {
            missing.append(question);
        }
    }
    if (missing.isEmpty() || !m_deps.keywords) {
        return;
    }
    fireAndForget(scanKeywords(std::move(missing)), QStringLiteral("TriviaSession"));
}

Task<> TriviaSessionScreen::scanKeywords(QList<TriviaQuestion> questions)
{
    QPointer<TriviaSessionScreen> self = this;
    // The round the scan belongs to: a newer deal makes its result stale.
    const QList<TriviaQuestion> scanned = m_state.questions;
    QHash<QString, KeywordMatch> found = co_await m_deps.keywords->resolveAll(std::move(questions));
    // self comes first in the test, so m_state is not read once the screen has been deleted.
    if (!self || found.isEmpty() || m_state.questions != scanned) {
        co_return;
    }
    m_state.fallbackKeywords.insert(found);
    refreshQuestion();
}

// A checked question is locked: a late tap gives neither a haptic nor a change. Before that, the
// page is rebuilt only if m_state reports that the pick changed something.
void TriviaSessionScreen::pick(const QString &option)
{
    if (m_state.checked) {
        return;
    }
    Haptics::selectionClick();
    if (m_state.pick(option)) {
        rebuild();
    }
}

Task<> TriviaSessionScreen::check()
{
    // Needs a pick, and stops a second tap on a checked question from recording the answer twice.
    if (!m_state.picked || m_state.checked) {
        co_return;
    }
    const TriviaQuestion *current = m_state.current();
    if (!current) {
        co_return;
    }
    // A copy, because the pointer comes from m_state, which changes below while the question is
    // still needed for the telemetry and the store.
    const TriviaQuestion question = *current;
    const bool right = *m_state.picked == question.answer;
    if (right) {
        Haptics::mediumImpact();
    } else {
        Haptics::heavyImpact();
    }
    fireAndForget(m_deps.sfx->play(right ? QuizSound::correct : QuizSound::wrong), QStringLiteral("TriviaSession"));
    m_state.check();
    rebuild();
    m_deps.telemetry->triviaAnswered(question.difficulty, right);
    // The frame already shows the result; the write follows it.
    TriviaProgressStore *progress = m_deps.progress;
    // The last use of anything here; no member is touched after the wait, so no self test follows.
    co_await progress->recordAnswer(question, right);
}

// Goes on to the next question or closes the round. An ignored step changes nothing, a moved step
// only redraws, and what remains is the finish: telemetry, then the store, then perhaps the streak
// celebration.
Task<> TriviaSessionScreen::advance()
{
    QPointer<TriviaSessionScreen> self = this;
    const TriviaAdvance step = m_state.advance();
    if (step == TriviaAdvance::ignored) {
        co_return;
    }
    rebuild();
    if (step == TriviaAdvance::moved) {
        co_return;
    }
    const bool chapterRound = m_state.isChapterRound();
    m_deps.telemetry->triviaCompleted(chapterRound);
    TriviaProgressStore *progress = m_deps.progress;
    DevotionalStreakStore *streak = m_deps.streak;
    bool banked = false;
    if (chapterRound) {
        // Four right out of five are stored as 4 and 5. The arguments are read before the wait,
        // while the screen is still there.
        banked = co_await progress->completeChapter(
            m_state.request.book.value_or(QString()), m_state.request.chapter.value_or(1), m_state.correct, int(m_state.questions.size()));
    } else {
        banked = co_await progress->bankStreak();
    }
    // The store's answer decides whether there is a celebration; the screen must also still exist,
    // as it is passed to the view below.
    if (!banked || !self) {
        co_return;
    }
    auto showing = ViewFactory<DevotionalStreakCelebrationView>::make(this, streak->weekMarks(), streak->currentStreak());
    co_await showing;
}

Task<> TriviaSessionScreen::again()
{
    // Must come before load(), because deal() reads its seed from m_state. The rebuild in between
    // clears the old result while the new round is fetched.
    m_state.again(m_deps.nowMs());
    rebuild();
    co_await load();
}

void TriviaSessionScreen::startNext()
{
    // Does nothing unless there is a next request that also names a chapter.
    if (m_state.nextChapter && m_state.nextChapter->chapter) {
        replaceWith(m_state.nextChapter->toLocation());
    }
}

// Replaces this session with one over the missed questions. The scope is not a chapter, so deal()
// leaves the user's settings out and the 20 questions of any level set here stand.
void TriviaSessionScreen::reviewMissed()
{
    TriviaPlayRequest review;
    review.scope = TriviaScopeKind::missed;
    review.level = TriviaLevel::any;
    review.count = 20;
    replaceWith(review.toLocation());
}

// A callback that was handed in wins over the router; with neither, the call has no effect.
void TriviaSessionScreen::closeScreen()
{
    if (m_deps.close) {
        m_deps.close();
    } else if (AppRouter *router = routerOf(this)) {
        router->pop();
    }
}

void TriviaSessionScreen::replaceWith(const QString &location)
{
    if (m_deps.replaceLocation) {
        m_deps.replaceLocation(location);
    } else if (AppRouter *router = routerOf(this)) {
        router->pushReplacement(location);
    }
}

QString TriviaSessionScreen::whyTranslationId() const
{
    return triviaWhyTranslationId(m_deps.translations->translationId());
}
