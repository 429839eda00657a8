#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/study_path.h"
#include "features/settings/application/catechism_sources.h"
#include "models/confession_document.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class ConfessionLibraryService;
class ConfessionSpanishOverlay;
class PathsLanguageProvider;

// Where the study paths read their catechisms.
struct PathsPlanDeps
{
    ConfessionLibraryService *library = nullptr; // default: ConfessionLibraryService::instance()
    ConfessionSpanishOverlay *overlay = nullptr; // default: ConfessionSpanishOverlay::instance()
};

// The catechism the Paths screen shows: the chosen set while it is a catechism, else the
// widget's catechism source while that is one, else the Westminster Shorter Catechism. A
// removed download is no longer among the sources, so a set chosen from it falls back.
QString pathsDefaultSetId(const std::optional<QString> &chosenSetId, const QString &widgetCatechismSourceId);
QString pathsDefaultSetId(
    const std::optional<QString> &chosenSetId, const QString &widgetCatechismSourceId, const QList<CatechismSource> &options);

// Whether the sources list the id with a kind other than "catechism": a creed, a confession,
// articles or an installed document's own kind. An id they lack is none of these.
bool isPathsCreedOrConfession(const QString &documentId);
bool isPathsCreedOrConfession(const QString &documentId, const QList<CatechismSource> &options);

// The creed or confession the paths draw their confession questions from: the widget's
// confession source while it is one, else the Westminster Confession of Faith.
QString pathsConfessionDocumentId(const QString &widgetConfessionSourceId);
QString pathsConfessionDocumentId(const QString &widgetConfessionSourceId, const QList<CatechismSource> &options);

namespace StudyPathPlan {
// Whether the sources hold the id with the kind "catechism".
bool _isCatechism(const QString &id, const QList<CatechismSource> &options);
} // namespace StudyPathPlan

// The set's document in the language: loaded through the confession library and, for
// Spanish, laid under the Spanish overlay (unchanged without a sidecar). Fails as the
// library does, "Unknown confession document: <id>" for an id it does not know.
Task<ConfessionDocument> loadPathsDocument(QString setId, StudyLanguage language, PathsPlanDeps deps = {});

// One set's paths in the Paths language, shared by everyone who holds it. The value is
// loaded at its first ask and again at the first ask after the language changed, which
// `changed` announces; a failed load is the value's error until the last holder lets go.
class PathsOfSet : public QObject
{
    Q_OBJECT

public:
    PathsOfSet(QString setId, PathsLanguageProvider &language, PathsPlanDeps deps);

    QString setId() const { return m_setId; }
    SharedFuture<QList<StudyPath>> value();

Q_SIGNALS:
    void changed();

private:
    QString m_setId;
    PathsLanguageProvider &m_language;
    PathsPlanDeps m_deps;
    std::optional<StudyLanguage> m_for;
    std::optional<SharedFuture<QList<StudyPath>>> m_value;
};

// The paths of each set that some view holds: one `PathsOfSet` per set id, handed to every
// holder of that id and disposed on the next turn of the event loop once the last one
// lets go, so a set asked for again later is loaded again.
class PathsForSetProvider
{
public:
    explicit PathsForSetProvider(PathsLanguageProvider &language, PathsPlanDeps deps = {});
    PathsForSetProvider(const PathsForSetProvider &) = delete;
    PathsForSetProvider &operator=(const PathsForSetProvider &) = delete;

    std::shared_ptr<PathsOfSet> watch(const QString &setId);
    // The set's value while someone holds it; none otherwise, and nothing is made.
    std::shared_ptr<PathsOfSet> existing(const QString &setId) const;

private:
    PathsLanguageProvider &m_language;
    PathsPlanDeps m_deps;
    QHash<QString, std::weak_ptr<PathsOfSet>> m_sets;
};
