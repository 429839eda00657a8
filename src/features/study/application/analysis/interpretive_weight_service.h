#pragma once

#include "features/study/application/analysis/analysis_service_deps.h"
#include "features/study/application/analysis/interpretive_weight.h"
#include "utils/task.h"

#include <QString>

#include <functional>
#include <optional>

class PreferenceStore;

using InterpretiveWeightDeps = AnalysisServiceDeps;

// The interpretive-weight analysis of one passage in one translation, kept twice once it
// succeeded: in one memory map for the process (shared by every service object, never
// emptied) and on the device as the function's raw output under "iw_cache_v3:" + key.
// The key is the translation lower-cased, ":" and the reference exactly as given
// ("bsb:John 3:16"). The object holds nothing itself; callers may make one per use.
// Two calls for the same key at once both ask the function; the later answer stays.
class InterpretiveWeightService
{
public:
    static inline const QString kKind = QStringLiteral("interpretive_weight");
    static inline const QString kCachePrefix = QStringLiteral("iw_cache_v3");
    static inline const QString kSignedOutMessage = QStringLiteral("Sign in to use AI analysis.");
    static inline const QString kUnavailableMessage = QStringLiteral("Analysis unavailable for this passage.");

    InterpretiveWeightService();
    explicit InterpretiveWeightService(InterpretiveWeightDeps deps);

    // The memory entry, else the device entry (then kept in memory), unless `force`; else
    // the function asked with the reference, "<reference> — <text>" and the translation.
    // Each preview with at least one sense reaches `onPartial` (whatever it throws is
    // swallowed). A result without senses throws StateError(kUnavailableMessage) and is
    // kept nowhere; the client's errors pass as they are. `force` asks even when both
    // caches hold the key and replaces both. A failed device write is logged and ignored.
    Task<InterpretiveWeight> generate(std::function<void(const InterpretiveWeight &)> onPartial, QString reference,
        QString passageText, QString translationId, bool force = false) const;

    // The memory entry, else the device entry (then kept in memory), else none. A device
    // entry that is not JSON, not an object or has no senses is none.
    static std::optional<InterpretiveWeight> persistedFor(
        const QString &reference, const QString &translationId, PreferenceStore *prefs = nullptr);
    // The memory entry or none.
    static std::optional<InterpretiveWeight> cachedFor(const QString &reference, const QString &translationId);
    // Puts a result into the memory map.
    static void seed(const QString &reference, const InterpretiveWeight &weight, const QString &translationId);

    // "bsb:John 3:16".
    static QString cacheKey(const QString &reference, const QString &translationId);
    // "iw_cache_v3:" + cacheKey.
    static QString persistKey(const QString &reference, const QString &translationId);

    // Empties the memory map, as a new process starts.
    static void forgetMemoryForTesting();

private:
    InterpretiveWeightDeps m_deps;
};
