#pragma once

#include "features/lexicon/application/lexeme_insight_cache.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The AI's explanation of one chart of one word. Its texts come from the AI function or the
// preference store and are shown as plain text only.
struct LexemeChartInsight
{
    QString headline;
    QStringList points;
    QString caution;

    // A caution alone explains nothing.
    bool isEmpty() const { return headline.trimmed().isEmpty() && points.isEmpty(); }

    // The function's output object (also the stored form): "headline", "reading" (objects
    // with a "point"; other elements skipped) and "caution". A present "headline", "caution"
    // or "point" that is not a text throws JsonDecodeError.
    static LexemeChartInsight fromJson(const Json &json);

    bool operator==(const LexemeChartInsight &) const = default;
};

using LexemeChartInsightDeps = LexemeInsightDeps;

// Explains a chart of the lexeme page once per device: finished explanations are kept for
// the process in one memory map that every instance shares, and device-wide in the
// preference store under "li_cache_v1:chart:<chart>:<id>". Holds no state of its own.
class LexemeChartInsightService
{
public:
    static inline const QString kCachePrefix = LexemeInsightCommon::kCachePrefix;
    static inline const QString kKind = LexemeInsightCommon::kKind;
    static inline const QString kSignedOutMessage = LexemeInsightCommon::kSignedOutMessage;
    static inline const QString kFallbackError = QStringLiteral("Couldn't explain this chart — try again.");
    static inline const QString kEmptyChartMessage = QStringLiteral("Analysis unavailable for this chart.");
    static inline const QString kUnknownWordMessage = QStringLiteral("Analysis unavailable for this word.");

    LexemeChartInsightService();
    explicit LexemeChartInsightService(LexemeChartInsightDeps deps);

    // "chart:canon_distribution:G0026", for "G26" as for "G0026".
    static QString chartKey(const QString &chartId, const QString &strongId);
    // The memory entry, or none.
    static std::optional<LexemeChartInsight> cachedChart(const QString &chartId, const QString &strongId);
    // The memory entry, else the stored one (then kept in memory); a stored value that does
    // not decode, or explains nothing, is none.
    Task<std::optional<LexemeChartInsight>> persistedChart(QString chartId, QString strongId);

    // The cached explanation, else the AI function's. `onPartial` gets each non-empty preview
    // while the reply streams. Throws StateError with the sentence the panel shows; a
    // failure caches nothing.
    Task<LexemeChartInsight> generateChart(QString chartId, std::optional<QString> identity,
        std::function<void(const LexemeChartInsight &)> onPartial, QString chartData, QString strongId);

    // "G0026 ἀγάπη (agapē) — gloss: love"; throws StateError for a word the finder lacks.
    Task<QString> lemmaIdentity(QString strongId);

private:
    LexemeChartInsightDeps m_deps;
};
