/*
 * Supplies what the grammar pages share at their edges: it fills in their dependencies, reads
 * their route arguments, registers them with the screen factory and keeps track of whether
 * sentence structure data is on the device. The watch asks the store once per language, in a
 * coroutine, and signals a page only when the answer changes. forget() starts a new generation of
 * questions, so that late answers to old ones are ignored.
 */
#include "features/lexicon/presentation/screens/grammar_screens.h"

#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/presentation/screens/grammar_library_screen.h"
#include "features/lexicon/presentation/screens/grammar_places_screen.h"
#include "features/lexicon/presentation/screens/grammar_rule_screen.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/screen_factory.h"
#include "utils/async.h"

#include <QPointer>

namespace {

// `apply` holds a bare pointer to the watch, so it may run only while the QPointer shows the watch
// still there. The store is not guarded and must outlive the question.
Task<> grammarAskStructure(
    QPointer<GrammarStructureWatch> watch, GrammarStructureStore *store, bool hebrew, int generation, std::function<void(bool, int)> apply)
{
    auto asking = store->onDeviceForLanguage(hebrew);
    const bool onDevice = co_await asking;
    if (watch) {
        apply(onDevice, generation);
    }
}

} // namespace

GrammarScreenDeps GrammarScreenDeps::resolved() const
{
    // Only unset members are filled, so a caller can pass its own. The router has no default and
    // stays null when not given.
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
    if (!deps.sources.structure) {
        deps.sources.structure = &GrammarStructureStore::instance();
    }
    return deps;
}

GrammarStructureWatch::GrammarStructureWatch(GrammarStructureStore *store, QObject *parent)
    : QObject(parent)
    , m_store(store ? store : &GrammarStructureStore::instance())
{ }

void GrammarStructureWatch::ask(bool hebrew)
{
    const int at = hebrew ? 1 : 0;
    if (m_asked[at]) {
        return;
    }
    m_asked[at] = true;
    // An answer equal to the last one is dropped as well, so the page is not rebuilt for nothing.
    // Example: asked in generation 0, then forget() makes it 1; the answer that comes back with 0
    // changes nothing, the one with 1 counts.
    std::function<void(bool, int)> apply = [this, at](bool onDevice, int generation) {
        // An answer to a question asked before the data changed says nothing of it now.
        if (generation == m_generation && m_onDevice[at] != onDevice) {
            m_onDevice[at] = onDevice;
            // After the event in hand: a store that knows at once answers inside the page's
            // own rebuild, which must not start another.
            QMetaObject::invokeMethod(this, &GrammarStructureWatch::answered, Qt::QueuedConnection);
        }
    };
    fireAndForget(grammarAskStructure(this, m_store, hebrew, m_generation, std::move(apply)), QStringLiteral("GrammarPages"));
}

void GrammarStructureWatch::forget()
{
    // Raised before the new questions go out, since ask() stamps them with it. The last answers
    // stay in m_onDevice until new ones arrive, and a language not asked about before is not asked
    // about now.
    ++m_generation;
    for (int at : {0, 1}) {
        if (m_asked[at]) {
            m_asked[at] = false;
            ask(at == 1);
        }
    }
}

bool GrammarStructureWatch::lacksData(const GrammarRuleDef &def, bool hebrew) const
{
    return def.readsStructure && onDevice(hebrew) == false;
}

GrammarRouteArgs GrammarRouteArgs::fromRoute(const RouteMatch &match)
{
    GrammarRouteArgs args;
    // An argument missing from the route leaves the member at its default.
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
    screens.registerScreen(QStringLiteral("GrammarLibraryScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        const GrammarRouteArgs args = GrammarRouteArgs::fromRoute(match);
        GrammarScreenDeps deps;
        deps.router = &router;
        return new GrammarLibraryScreen(args.hebrew, args.translationId, deps);
    });
    screens.registerScreen(QStringLiteral("GrammarRuleScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        const GrammarRouteArgs args = GrammarRouteArgs::fromRoute(match);
        GrammarScreenDeps deps;
        // The router is the one dependency set here; the rule page's constructor fills the others
        // through resolved().
        deps.router = &router;
        return new GrammarRuleScreen(args.ruleId, args.translationId, deps);
    });
    screens.registerScreen(QStringLiteral("GrammarPlacesScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        const GrammarRouteArgs args = GrammarRouteArgs::fromRoute(match);
        GrammarScreenDeps deps;
        deps.router = &router;
        return new GrammarPlacesScreen(args.ruleId, args.translationId, deps);
    });
}
