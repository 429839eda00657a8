#pragma once

#include "features/study/application/analysis/analysis_service_deps.h"
#include "features/study/application/analysis/multi_reference_weight.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

// The synthesis of a source passage with two to six of its references, kept once it
// succeeded: in this object's memory (the app's object lives for the process) and on the
// device as the function's raw output under "mrw_cache_v2:" + key. The references are
// sorted by label (UTF-16 code units) and the first six kept; those labels, in that order,
// are the sent labels and form the key "<translation>:<source>⇒<label>|<label>…:<mode>".
// Two calls for one key at once both ask the function; the later answer stays.
class MultiReferenceWeightService
{
public:
    static inline const QString kKind = QStringLiteral("multi_reference_weight");
    static inline const QString kCachePrefix = QStringLiteral("mrw_cache_v2");
    static inline const QString kTooFewMessage = QStringLiteral("Select at least two references to synthesize.");
    static inline const QString kFallbackMessage = QStringLiteral("Couldn't analyze these references — try again.");
    static constexpr int kMaxReferences = 6;

    static MultiReferenceWeightService &instance();
    MultiReferenceWeightService();
    explicit MultiReferenceWeightService(AnalysisServiceDeps deps);

    // StateError(kTooFewMessage) for fewer than two references. Else the memory entry, the
    // device entry with an aggregate dimension (labels matched back), or the function
    // asked with the key and the lines "MODE: <mode>", "SOURCE (<ref>): <text>", "REF <n>
    // (<label>)[ [type: <type>]]: <text>". Each preview, its labels matched back, reaches
    // `onPartial` once its aggregate has a summary or a dimension (whatever it throws is
    // swallowed). A result without aggregate dimensions throws
    // StateError(kFallbackMessage) and is kept nowhere; the client's errors pass as they
    // are. A failed device write is logged and the result still answered.
    Task<MultiReferenceWeight> generate(QString mode, std::function<void(const MultiReferenceWeight &)> onPartial,
        QList<MultiReferenceInput> references, QString sourceRef, QString sourceText, QString translationId) const;

    // The references that are sent: sorted by label, the first six.
    static QList<MultiReferenceInput> sentReferences(QList<MultiReferenceInput> references);
    static QString cacheKey(const QString &translationId, const QString &sourceRef, const QStringList &sentLabels, const QString &mode);

private:
    AnalysisServiceDeps m_deps;
    std::shared_ptr<QHash<QString, MultiReferenceWeight>> m_memory;
};
