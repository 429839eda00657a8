#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "utils/async.h"
#include "utils/scheduler.h"
#include "utils/task.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class LexiconPreferencesStore;
class TranslationStore;

// One word's orbit map for one translation and lexicon source order.
struct LexemeOrbitValue
{
    QString strongId;
    QString translationId;
    QStringList preferredSourceIds;
    // None for a word with neither a lexicon entry nor statistics; a service's failure is
    // its error.
    SharedFuture<std::optional<OrbitGraph>> graph;
};

struct LexemeOrbitProviderDeps
{
    // Required: the reader's translation and the lexicon source order, watched.
    TranslationStore *translations = nullptr;
    LexiconPreferencesStore *preferences = nullptr;
    // Default: the system scheduler.
    Scheduler *scheduler = nullptr;
    // Default: loadLexemeOrbitGraph over the process's services.
    std::function<Task<std::optional<OrbitGraph>>(QStringList preferredSourceIds, QString strongId, QString translationId)> load;
};

// The word orbit maps per Strong's id, for the translation and sources in force. A view holds
// the value it was handed; a value built stays at least 180 seconds (a page opened again
// meanwhile shows the same map at once), then goes with its last holder. A change of
// translation or sources builds new maps; `changed` tells the views to ask again.
class LexemeOrbitProvider : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kKeepAlive{180};

    explicit LexemeOrbitProvider(LexemeOrbitProviderDeps deps, QObject *parent = nullptr);
    ~LexemeOrbitProvider() override;

    std::shared_ptr<const LexemeOrbitValue> lexemeOrbitFor(const QString &strongId);

signals:
    // The translation or the source order changed: a held value is stale.
    void changed();

private:
    QString keyOf(const QString &strongId) const;

    LexemeOrbitProviderDeps m_deps;
    QHash<QString, std::weak_ptr<const LexemeOrbitValue>> m_values;
    // The keep-alive holds, each with its timer.
    QHash<QString, std::pair<std::shared_ptr<const LexemeOrbitValue>, Scheduler::TimerId>> m_kept;
};
