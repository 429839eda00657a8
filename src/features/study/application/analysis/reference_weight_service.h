#pragma once

#include "features/study/application/analysis/analysis_service_deps.h"
#include "features/study/application/analysis/reference_weight.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The weight of the link between a source passage and a target passage, kept once it
// succeeded: in this object's memory (the app's object lives for the process) and on the
// device as the function's raw output under "rw_cache_v4:" + key. The key is the
// translation, ":", the source, "→" and the target, all as given ("kjv:John 3:14→Numbers
// 21:9"): the link type is not part of it, and source and target swapped are another
// entry. Two calls for one key at once both ask the function; the later answer stays.
class ReferenceWeightService
{
public:
    static inline const QString kKind = QStringLiteral("reference_weight");
    static inline const QString kCachePrefix = QStringLiteral("rw_cache_v4");
    static inline const QString kFallbackMessage = QStringLiteral("Couldn't analyze this reference — try again.");

    static ReferenceWeightService &instance();
    ReferenceWeightService();
    explicit ReferenceWeightService(AnalysisServiceDeps deps);

    // The memory entry, else the device entry (then kept in memory), else the function
    // asked with the key as its reference and "SOURCE (<ref>): <text>\nTARGET (<ref>):
    // <text>". Each preview with a summary or a dimension reaches `onPartial` (whatever it
    // throws is swallowed). A result without dimensions throws
    // StateError(kFallbackMessage) and is kept nowhere; the client's errors pass as they
    // are. A failed device write is logged and the result still answered.
    Task<ReferenceWeight> generate(std::function<void(const ReferenceWeight &)> onPartial, QString sourceRef, QString sourceText,
        QString targetRef, QString targetText, QString translationId) const;

    static QString cacheKey(const QString &translationId, const QString &sourceRef, const QString &targetRef);

private:
    AnalysisServiceDeps m_deps;
    std::shared_ptr<QHash<QString, ReferenceWeight>> m_memory;
};
