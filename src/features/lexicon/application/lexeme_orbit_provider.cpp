/*
 * Hands out shared orbit values, one for each mix of word, translation and preferred sources, so
 * that repeated requests share one load. m_values refers to them weakly, while m_kept holds each
 * strongly for kKeepAlive; afterwards a value lives only as long as someone uses it.
 */
#include "features/lexicon/application/lexeme_orbit_provider.h"

#include "features/lexicon/application/lexeme_orbit_loader.h"
#include "features/lexicon/application/lexicon_preferences_store.h"
#include "services/bible/translation_store.h"

LexemeOrbitProvider::LexemeOrbitProvider(LexemeOrbitProviderDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    if (!m_deps.scheduler) {
        m_deps.scheduler = &Scheduler::system();
    }
    if (!m_deps.load) {
        m_deps.load = [](QStringList sources, QString strongId, QString translationId) {
            return loadLexemeOrbitGraph(std::move(sources), std::move(strongId), std::move(translationId));
        };
    }
    // Unlike the scheduler and the loader, these two have no default and must be supplied.
    connect(m_deps.translations, &TranslationStore::changed, this, &LexemeOrbitProvider::changed);
    connect(m_deps.preferences, &LexiconPreferencesStore::changed, this, &LexemeOrbitProvider::changed);
}

LexemeOrbitProvider::~LexemeOrbitProvider()
{
    // The pending timers capture `this`, so they must not fire after destruction.
    for (const auto &kept : std::as_const(m_kept)) {
        m_deps.scheduler->cancel(kept.second);
    }
}

QString LexemeOrbitProvider::keyOf(const QString &strongId) const
{
    // A unit separator cannot occur in an id, a translation id or a source id.
    const QChar sep(0x1F);
    return strongId + sep + m_deps.translations->translationId() + sep + m_deps.preferences->preferredSourceIds().join(sep);
}

std::shared_ptr<const LexemeOrbitValue> LexemeOrbitProvider::lexemeOrbitFor(const QString &strongId)
{
    const QString key = keyOf(strongId);
    // A hit does not restart the timer; the keep-alive period runs from creation.
    if (auto held = m_values.value(key).lock()) {
        return held;
    }
    auto value = std::make_shared<LexemeOrbitValue>();
    value->strongId = strongId;
    value->translationId = m_deps.translations->translationId();
    value->preferredSourceIds = m_deps.preferences->preferredSourceIds();
    value->graph = share(m_deps.load(value->preferredSourceIds, strongId, value->translationId));
    std::shared_ptr<const LexemeOrbitValue> shared = value;
    m_values.insert(key, shared);
    const Scheduler::TimerId timer = m_deps.scheduler->schedule(kKeepAlive, [this, key] {
        // Released before the sweep, so this entry can already count as expired there if nobody
        // else holds it.
        m_kept.remove(key);
        // Drop expired entries so the map does not grow with every word looked at.
        for (auto it = m_values.begin(); it != m_values.end();) {
            it = it.value().expired() ? m_values.erase(it) : std::next(it);
        }
    });
    m_kept.insert(key, {shared, timer});
    return shared;
}
