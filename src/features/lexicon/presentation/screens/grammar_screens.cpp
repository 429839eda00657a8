#include "features/lexicon/presentation/screens/grammar_screens.h"

#include "bootstrap/app_stores.h"
#include "features/lexicon/presentation/screens/grammar_library_screen.h"
#include "features/lexicon/presentation/screens/grammar_places_screen.h"
#include "features/lexicon/presentation/screens/grammar_rule_screen.h"
#include "routes/router.h"
#include "routes/screen_factory.h"

GrammarScreenDeps GrammarScreenDeps::resolved() const
{
    GrammarScreenDeps deps = *this;
    if (!deps.places) {
        deps.places = &AppStores::instance().grammarPlacesProvider();
    }
    if (!deps.reading) {
        deps.reading = &AppStores::instance().reading();
    }
    if (!deps.trail) {
        deps.trail = &AppStores::instance().trail();
    }
    return deps;
}

GrammarRouteArgs GrammarRouteArgs::fromRoute(const RouteMatch &match)
{
    GrammarRouteArgs args;
    if (const RouteArgument *hebrew = match.argument(QStringLiteral("hebrew"))) {
        args.hebrew = hebrew->value.toBool();
    }
    if (const RouteArgument *rule = match.argument(QStringLiteral("ruleId"))) {
        args.ruleId = rule->value.toString();
    }
    if (const RouteArgument *translation = match.argument(QStringLiteral("translationId"))) {
        args.translationId = translation->value.toString();
    }
    return args;
}

void registerGrammarScreens(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("GrammarLibraryScreen"), [](const RouteMatch &match, Router &router) -> QWidget * {
        const GrammarRouteArgs args = GrammarRouteArgs::fromRoute(match);
        GrammarScreenDeps deps;
        deps.router = &router;
        return new GrammarLibraryScreen(args.hebrew, args.translationId, deps);
    });
    screens.registerScreen(QStringLiteral("GrammarRuleScreen"), [](const RouteMatch &match, Router &router) -> QWidget * {
        const GrammarRouteArgs args = GrammarRouteArgs::fromRoute(match);
        GrammarScreenDeps deps;
        deps.router = &router;
        return new GrammarRuleScreen(args.ruleId, args.translationId, deps);
    });
    screens.registerScreen(QStringLiteral("GrammarPlacesScreen"), [](const RouteMatch &match, Router &router) -> QWidget * {
        const GrammarRouteArgs args = GrammarRouteArgs::fromRoute(match);
        GrammarScreenDeps deps;
        deps.router = &router;
        return new GrammarPlacesScreen(args.ruleId, args.translationId, deps);
    });
}
