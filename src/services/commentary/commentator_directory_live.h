#pragma once

#include "services/commentary/commentator_directory.h"
#include "services/backend/bounded_select.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

class CommentaryCatalogService;

struct CommentatorDirectoryLiveDeps
{
    // Decides whether there is a backend, gives its address and the time limits' scheduler.
    BackendReader backend;
    // Default: CommentaryCatalogService::instance().
    CommentaryCatalogService *catalog = nullptr;
};

// The backend's widening of the commentator directory: the commentary catalogue's rows
// with the hosted copy of the directory file over them. One fetch runs at a time for the
// process; a non-empty result stays for the run, an empty one is forgotten so that the
// next fetch asks again.
class CommentatorDirectoryLive
{
public:
    static constexpr std::chrono::seconds kLimit{15};
    static inline const QString kHostedPath = QStringLiteral("/storage/v1/object/public/commentaries/insights/commentators.json");

    // The live records, catalogue order then hosted ids that the catalogue lacks; a hosted
    // record replaces the catalogue's in place. Empty without a backend (nothing is sent)
    // or when both halves failed; each half fails alone, within kLimit. Never fails.
    static Task<QList<Commentator>> fetch();
    // The result of the last finished fetch, if any.
    static std::optional<QList<Commentator>> lastResult();

    // Replaces the dependencies and forgets the pending fetch and the last result.
    static void setDepsForTesting(CommentatorDirectoryLiveDeps deps);
};
