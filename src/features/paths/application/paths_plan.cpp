/*
 * Chooses which catechism or confession to show and loads a catechism's paths, sharing the work
 * between its holders. Choosing checks an id against the source options and falls back to a
 * Westminster document. Loading fetches the document, lays the Spanish text over it when asked,
 * and builds the paths from the result. A provider hands out one live object per set, and that
 * object keeps a shared load for the current language. When the language changes it drops the load
 * and notifies, and its holders must ask for the value again.
 */
#include "features/paths/application/paths_plan.h"

#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/paths/application/paths_settings.h"
#include "services/confessions/confession_library_service.h"

#include <algorithm>

#include <algorithm>

namespace {

const QString kPathsFallbackSetId = QStringLiteral("westminster-shorter-catechism");

// The arguments are taken by value because a coroutine can outlive its caller's variables while
// suspended. The services that `deps` points to are not copied and must live until the load ends.
Task<QList<StudyPath>> pathsOfSetLoad(QString setId, StudyLanguage language, PathsPlanDeps deps)
{
    auto loading = loadPathsDocument(setId, language, deps);
    const ConfessionDocument document = co_await loading;
    co_return buildPaths(document, language);
}

} // namespace

namespace StudyPathPlan {

bool _isCatechism(const QString &id, const QList<CatechismSource> &options)
{
    return std::any_of(options.cbegin(), options.cend(),
        [&id](const CatechismSource &source) { return source.id == id && source.kind == QLatin1String("catechism"); });
}

} // namespace StudyPathPlan

QString pathsDefaultSetId(const std::optional<QString> &chosenSetId, const QString &widgetCatechismSourceId)
{
    return pathsDefaultSetId(chosenSetId, widgetCatechismSourceId, catechismSourceOptions());
}

QString pathsDefaultSetId(
    const std::optional<QString> &chosenSetId, const QString &widgetCatechismSourceId, const QList<CatechismSource> &options)
{
    // A chosen id counts only while the options list it as a catechism; a confession's id or an
    // unknown one moves on to the widget's source.
    if (chosenSetId && StudyPathPlan::_isCatechism(*chosenSetId, options)) {
        return *chosenSetId;
    }
    if (StudyPathPlan::_isCatechism(widgetCatechismSourceId, options)) {
        return widgetCatechismSourceId;
    }
    // Returned without a check against the options, so the caller gets an id even when the list is
    // empty.
    return kPathsFallbackSetId;
}

bool isPathsCreedOrConfession(const QString &documentId)
{
    return isPathsCreedOrConfession(documentId, catechismSourceOptions());
}

bool isPathsCreedOrConfession(const QString &documentId, const QList<CatechismSource> &options)
{
    // Not the plain opposite of _isCatechism: an id missing from the options answers false to
    // both.
    return std::any_of(options.cbegin(), options.cend(),
        [&documentId](const CatechismSource &source) { return source.id == documentId && source.kind != QLatin1String("catechism"); });
}

QString pathsConfessionDocumentId(const QString &widgetConfessionSourceId)
{
    return pathsConfessionDocumentId(widgetConfessionSourceId, catechismSourceOptions());
}

QString pathsConfessionDocumentId(const QString &widgetConfessionSourceId, const QList<CatechismSource> &options)
{
    return isPathsCreedOrConfession(widgetConfessionSourceId, options) ? widgetConfessionSourceId
                                                                       : QStringLiteral("westminster-confession");
}

Task<ConfessionDocument> loadPathsDocument(QString setId, StudyLanguage language, PathsPlanDeps deps)
{
    ConfessionLibraryService &library = deps.library ? *deps.library : ConfessionLibraryService::instance();
    auto loading = library.loadDocument(setId);
    ConfessionDocument document = co_await loading;
    // The overlay runs before the paths are built, so they are cut from the Spanish text where
    // there is one.
    if (language == StudyLanguage::es) {
        ConfessionSpanishOverlay &overlay = deps.overlay ? *deps.overlay : ConfessionSpanishOverlay::instance();
        auto overlaying = overlay.apply(document);
        document = co_await overlaying;
    }
    co_return document;
}

PathsOfSet::PathsOfSet(QString setId, PathsLanguageProvider &language, PathsPlanDeps deps)
    : m_setId(std::move(setId))
    , m_language(language)
    , m_deps(deps)
{
    connect(&m_language, &PathsLanguageProvider::changed, this, [this] {
        // The next ask loads the set in the new language; holders ask again on `changed`.
        if (m_for != m_language.language()) {
            m_value.reset();
            m_for.reset();
            Q_EMIT changed();
        }
    });
}

SharedFuture<QList<StudyPath>> PathsOfSet::value()
{
    const StudyLanguage language = m_language.language();
    // Repeated asks in one language share a single load. The language is compared here as well, so
    // an ask that arrives before the change notification does not get paths in the old language.
    if (!m_value || m_for != language) {
        m_for = language;
        m_value = share(pathsOfSetLoad(m_setId, language, m_deps));
    }
    return *m_value;
}

PathsForSetProvider::PathsForSetProvider(PathsLanguageProvider &language, PathsPlanDeps deps)
    : m_language(language)
    , m_deps(deps)
{ }

std::shared_ptr<PathsOfSet> PathsForSetProvider::existing(const QString &setId) const
{
    // An unknown id yields an empty weak pointer, and locking that gives null, just as for a set
    // whose last holder has let go.
    return m_sets.value(setId).lock();
}

std::shared_ptr<PathsOfSet> PathsForSetProvider::watch(const QString &setId)
{
    if (std::shared_ptr<PathsOfSet> held = existing(setId)) {
        return held;
    }
    // The last holder may let go inside the value's own notification, so the object goes
    // on the next turn of the event loop.
    std::shared_ptr<PathsOfSet> made(new PathsOfSet(setId, m_language, m_deps), [](PathsOfSet *set) {
        // Cuts the object's outgoing signals at once, so former holders hear nothing from it while
        // it waits for deletion.
        QObject::disconnect(set, nullptr, nullptr, nullptr);
        set->deleteLater();
    });
    // The map holds weak pointers and keeps no set alive, so entries of released sets are swept
    // out here before a new one is added.
    m_sets.removeIf([](const auto &entry) { return entry.value().expired(); });
    m_sets.insert(setId, made);
    return made;
}
