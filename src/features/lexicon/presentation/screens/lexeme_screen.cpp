/*
 * Connects the lexeme page to its surroundings: it fills unset stores from the application,
 * creates the state object that does the page's work, and registers the lexicon's screens. The
 * word arrives as the route argument "strongId", read by the factory lambda for a new page and by
 * `routeChanged` for one already shown; a missing argument becomes an empty string in both. The
 * widget itself only forwards the word to its state and paints the background.
 */
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/screens/lexicon_screen.h"

#include "features/lexicon/presentation/screens/lexeme_screen_state.h"
#include "features/lexicon/presentation/screens/lexicon_quiz_screen.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPainter>

// Works on a copy, so the caller's struct keeps its nulls. `router` is not filled here and may
// still be null in the result.
LexemeScreenDeps LexemeScreenDeps::resolved() const
{
    LexemeScreenDeps deps = *this;
    if (!deps.lexicon) {
        deps.lexicon = &AppStores::instance().lexicon();
    }
    if (!deps.computations) {
        deps.computations = &AppStores::instance().lexiconComputations();
    }
    if (!deps.packs) {
        deps.packs = &AppStores::instance().assetPacks();
    }
    if (!deps.translations) {
        deps.translations = &AppStores::instance().translations();
    }
    if (!deps.trail) {
        deps.trail = &AppStores::instance().trail();
    }
    if (!deps.insights) {
        deps.insights = &AppStores::instance().insights();
    }
    if (!deps.orbits) {
        deps.orbits = &AppStores::instance().lexemeOrbitForProvider();
    }
    return deps;
}

LexemeScreen::LexemeScreen(const QString &strong, LexemeScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<LexemeScreenState>(*this, strong, deps.resolved()))
{ }

// Defined here because the `unique_ptr` needs the complete LexemeScreenState to delete it, and the
// header only declares that class.
LexemeScreen::~LexemeScreen() = default;

void LexemeScreen::setStrong(const QString &strong)
{
    m_state->setStrong(strong);
}

void LexemeScreen::routeChanged(const RouteMatch &match)
{
    const RouteArgument *strong = match.argument(QStringLiteral("strongId"));
    setStrong(strong ? strong->value.toString() : QString());
}

void LexemeScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}

void registerLexiconScreens(ScreenFactory &screens, LexemeScreenDeps deps)
{
    // The lambda keeps `deps` unresolved; each page resolves its own copy in the constructor, so
    // the application's stores are not touched at registration.
    screens.registerScreen(QStringLiteral("LexemeScreen"), [deps](const RouteMatch &match, AppRouter &) -> QWidget * {
        const RouteArgument *strong = match.argument(QStringLiteral("strongId"));
        return new LexemeScreen(strong ? strong->value.toString() : QString(), deps);
    });
    registerLexiconQuizScreen(screens);
    registerLexiconLandingScreen(screens);
}
