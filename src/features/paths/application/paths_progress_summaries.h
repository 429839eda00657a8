#pragma once

#include "features/settings/application/catechism_sources.h"
#include "models/confession_document.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PathProgressStore;
class PathsForSetProvider;
class PathsOfSet;
class ReviewStore;

// How far the user has walked one catechism: its completed paths of all it is cut into.
struct PathSetProgress
{
    int done = 0;
    int total = 0;

    bool operator==(const PathSetProgress &) const = default;
};

// How much of one creed or confession the user has learned in review: its quiz cards (in
// order) and how many of them sit in box 5 or above.
struct PathDocumentProgress
{
    QStringList cardIds;
    int learned = 0;
    int total = 0;

    bool operator==(const PathDocumentProgress &) const = default;
};

using PathSetProgressMap = QHash<QString, PathSetProgress>;
using PathDocumentProgressMap = QHash<QString, PathDocumentProgress>;

// Each catechism of the sources with its done and total paths. A set whose paths fail to
// load is left out and the others go on. Recomputed whenever the progress store notifies
// (or a watched set reloads in another language); a value still loading or failed counts
// as empty for its readers.
class PathsSetProgressProvider : public QObject
{
    Q_OBJECT

public:
    using Options = std::function<QList<CatechismSource>()>;

    // Left out, `options` are catechismSourceOptions().
    PathsSetProgressProvider(PathProgressStore &progress, PathsForSetProvider &paths, Options options = {}, QObject *parent = nullptr);
    ~PathsSetProgressProvider() override;

    SharedFuture<PathSetProgressMap> value();

Q_SIGNALS:
    void changed();

private:
    void invalidate();
    Task<PathSetProgressMap> compute();

    PathProgressStore &m_progress;
    PathsForSetProvider &m_paths;
    Options m_options;
    std::vector<std::shared_ptr<PathsOfSet>> m_watched;
    std::optional<SharedFuture<PathSetProgressMap>> m_value;
};

// Each creed or confession of the catalogue (every kind but "catechism") with its quiz
// cards and how many are learned. Fails as a whole when the catalogue cannot be loaded.
// Recomputed whenever the review store notifies.
class PathsDocumentProgressProvider : public QObject
{
    Q_OBJECT

public:
    using Catalog = std::function<Task<QList<ConfessionDocument>>()>;

    // Left out, `catalog` is ConfessionLibraryService::instance().loadCatalog().
    explicit PathsDocumentProgressProvider(ReviewStore &review, Catalog catalog = {}, QObject *parent = nullptr);

    SharedFuture<PathDocumentProgressMap> value();

Q_SIGNALS:
    void changed();

private:
    Task<PathDocumentProgressMap> compute();

    ReviewStore &m_review;
    Catalog m_catalog;
    std::optional<SharedFuture<PathDocumentProgressMap>> m_value;
};
