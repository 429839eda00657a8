#pragma once

#include "features/lexicon/application/grammar/grammar_place_reading.h"

#include <QString>

class ConcordanceTrailStore;
class GrammarPlacesProvider;
class ReadingPreferencesStore;
class AppRouter;
class ScreenFactory;
struct RouteMatch;

// What the grammar pages read; a store left null is the application's.
struct GrammarScreenDeps
{
    GrammarPlacesProvider *places = nullptr;
    ReadingPreferencesStore *reading = nullptr;
    ConcordanceTrailStore *trail = nullptr;
    // Where a place's verse is read from; default the process's tagged books.
    GrammarPlaceSources sources;
    // Where rules, places and the reader are opened, and what back returns through; null:
    // the router the page is shown by (the back control then only pops).
    AppRouter *router = nullptr;

    // The same with every null store filled from the application.
    GrammarScreenDeps resolved() const;
};

// The route's arguments: the rule id (empty when missing) and the translation id.
struct GrammarRouteArgs
{
    bool hebrew = false;
    QString ruleId;
    QString translationId;

    static GrammarRouteArgs fromRoute(const RouteMatch &match);
};

// The library, rule and places pages at "/grammar", "/grammar/rule/:rule" and
// "/grammar/places/:rule".
void registerGrammarScreens(ScreenFactory &screens);
