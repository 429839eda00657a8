#pragma once

#include "features/lexicon/application/grammar/grammar_place_reading.h"

#include <QObject>
#include <QString>

#include <optional>

class ConcordanceTrailStore;
struct GrammarRuleDef;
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

// Whether the sentence-structure data of the Greek and of the Hebrew text is on this device,
// as the grammar pages learn it: unknown until the store answers, then `answered`. A page
// asks again when the places index changes (an asset pack came or went).
class GrammarStructureWatch : public QObject
{
    Q_OBJECT

public:
    explicit GrammarStructureWatch(GrammarStructureStore *store, QObject *parent = nullptr);

    // Asks the store about the language, once until `forget`.
    void ask(bool hebrew);
    void forget();
    std::optional<bool> onDevice(bool hebrew) const { return m_onDevice[hebrew ? 1 : 0]; }
    // The rule has no data to be found in: it reads the structure of a language whose
    // structure data is known not to be on this device.
    bool lacksData(const GrammarRuleDef &def, bool hebrew) const;

signals:
    void answered();

private:
    GrammarStructureStore *m_store;
    std::optional<bool> m_onDevice[2];
    bool m_asked[2] = {false, false};
    int m_generation = 0;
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
