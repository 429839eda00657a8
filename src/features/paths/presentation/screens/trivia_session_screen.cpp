/*
 * Sets up the trivia session screen and registers it with the screen factory. Dependencies left
 * empty are filled with the app's own, then the page is built, drawn once in its initial state,
 * and load() started to deal the round. Changes of language and streak arrive as signals and
 * redraw what they affect. The small accessors and questionKey() serve the body and footer code,
 * which compares keys to decide whether a widget can stay.
 */
#include "features/paths/presentation/screens/trivia_session_screen.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "features/living_scene/application/keyword_fallback.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/application/trivia_library.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_settings.h"
#include "services/bible/translation_store.h"
#include "services/bible_canon.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/screen_factory.h"
#include "utils/async.h"

#include <QDateTime>

namespace {

// Fills only the empty slots, so a caller can replace one dependency and keep the rest. close,
// replaceLocation and ticker pass through as given; the first two fall back to the router when
// they are used.
TriviaSessionDeps triviaSessionDepsOrApp(TriviaSessionDeps deps)
{
    AppStores &stores = AppStores::instance();
    if (!deps.library) {
        deps.library = &TriviaLibrary::instance();
    }
    if (!deps.progress) {
        deps.progress = &stores.triviaProgressStoreProvider();
    }
    if (!deps.settings) {
        deps.settings = &TriviaSettings::instance();
    }
    if (!deps.telemetry) {
        deps.telemetry = &PathsTelemetry::instance();
    }
    if (!deps.streak) {
        deps.streak = &stores.devotionalStreak();
    }
    if (!deps.translations) {
        deps.translations = &stores.translations();
    }
    if (!deps.language) {
        deps.language = &stores.pathsLanguageProvider();
    }
    if (!deps.canon) {
        deps.canon = &BibleCanon::instance();
    }
    if (!deps.keywords) {
        deps.keywords = &KeywordFallback::instance();
    }
    if (!deps.sfx) {
        deps.sfx = &QuizSfx::instance();
    }
    if (!deps.sceneFor) {
        // The resolver, the palette and the clock are asked at each call, not captured here, so
        // later changes are seen.
        deps.sceneFor
            = [](const QString &bookId, int chapter, bool dark) { return SceneResolver::app().forChapter(bookId, chapter, dark); };
    }
    if (!deps.darkPalette) {
        deps.darkPalette = [] { return AppColors::isDark(); };
    }
    if (!deps.nowMs) {
        deps.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }
    return deps;
}

} // namespace

// m_state takes its first seed from m_deps.nowMs, so m_deps has to stay declared before m_state in
// the class.
TriviaSessionScreen::TriviaSessionScreen(TriviaPlayRequest request, TriviaSessionDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(triviaSessionDepsOrApp(std::move(deps)))
    , m_state(std::move(request), m_deps.nowMs())
{
    setObjectName(QStringLiteral("TriviaSessionScreen"));
    // Has to precede rebuild(), which fills the holders made here.
    buildPage();
    // The keys do not contain the language, so without clearing them the footer would see an
    // unchanged key and keep its old texts.
    connect(m_deps.language, &PathsLanguageProvider::changed, this, [this] {
        m_bodyKey.clear();
        m_footerKey.clear();
        rebuild();
    });
    connect(m_deps.streak, &DevotionalStreakStore::changed, this, &TriviaSessionScreen::rebuildTopRow);
    // Draws the page before the questions are there; load() rebuilds it when they arrive.
    rebuild();
    fireAndForget(load(), QStringLiteral("TriviaSession"));
}

TriviaSessionScreen::~TriviaSessionScreen() = default;

StudyLanguage TriviaSessionScreen::language() const
{
    return m_deps.language->language();
}

bool TriviaSessionScreen::darkPalette() const
{
    return m_deps.darkPalette();
}

// Null when m_state has no foreground for the current palette; callers then use their ordinary
// colours.
const SceneForeground *TriviaSessionScreen::foreground() const
{
    return m_state.hasForeground(darkPalette()) ? &SceneForeground::instance() : nullptr;
}

// Question q7 with seed 1000 at index 2 gives "q7#1000#2", and no question gives "#1000#2". Seed
// and index keep the keys apart when a question comes back in another round or at another place.
QString TriviaSessionScreen::questionKey() const
{
    const TriviaQuestion *question = m_state.current();
    return (question ? question->id : QString()) + QLatin1Char('#') + QString::number(m_state.roundSeed) + QLatin1Char('#')
        + QString::number(m_state.index);
}

// The dependencies are copied into the factory's function, and their empty slots are filled each
// time a screen is opened. A route without a usable request opens with a default one.
void registerTriviaSessionScreens(ScreenFactory &screens, TriviaSessionDeps deps)
{
    screens.registerScreen(QStringLiteral("TriviaSessionScreen"), [deps](const RouteMatch &match, AppRouter &) -> QWidget * {
        TriviaPlayRequest request;
        if (const RouteArgument *argument = match.argument(QStringLiteral("request"));
            argument && argument->value.canConvert<TriviaPlayRequest>()) {
            request = argument->value.value<TriviaPlayRequest>();
        }
        // Created without a parent; whoever calls the function has to place it.
        return new TriviaSessionScreen(request, deps);
    });
}
