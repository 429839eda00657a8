#pragma once

#include "models/study_records.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class SupabaseClient;

// Community cross references ("verse A points to verses B") from the backend table
// "cross_references", most votes first. Every answer is kept for the process (the table
// is shared, not per user), so revisiting a verse costs no request, and callers asking
// for one key while it is being fetched share that request; a failed lookup is an empty
// list that is not kept, so the next call asks again.
class CrossReferenceService
{
public:
    struct Deps
    {
        // Default: the process's backend client once it exists; none means no backend.
        SupabaseClient *client = nullptr;
    };

    static CrossReferenceService &instance();
    CrossReferenceService();
    explicit CrossReferenceService(Deps deps);

    // The cross references of one verse.
    Task<QList<CrossReference>> lookup(QString bookId, int chapter, int verse);
    // Those of a whole chapter, or of the whole book when no chapter is given.
    Task<QList<CrossReference>> lookupRange(QString bookId, std::optional<int> chapter);

private:
    Task<QList<CrossReference>> fetch(QString key, QString bookId, std::optional<int> chapter, std::optional<int> verse);
    // None when the request failed.
    static Task<std::optional<QList<CrossReference>>> request(
        SupabaseClient *backend, QString key, QString bookId, std::optional<int> chapter, std::optional<int> verse);
    SupabaseClient *client() const;

    Deps m_deps;
    QHash<QString, QList<CrossReference>> m_cache;
    QHash<QString, SharedFuture<std::optional<QList<CrossReference>>>> m_inFlight;
};
