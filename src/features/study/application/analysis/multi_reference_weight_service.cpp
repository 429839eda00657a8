/*
 * Produces one weighed synthesis for a passage and several of its references, asking the AI
 * function only when neither cache has an answer. The public method hands copies of its state to a
 * free coroutine, which sorts and cuts the references, derives the key from their labels, then
 * tries memory, then the device store, then the function. The order matters: the key and the
 * request text must both come from the same cut list. Memory holds decoded results, while the
 * device holds the raw output and decodes it again on each read.
 */
#include "features/study/application/analysis/multi_reference_weight_service.h"

#include "services/ai/ai_generation_client.h"
#include "services/ai/analysis_output_store.h"
#include "utils/errors.h"

#include <algorithm>

namespace {

const QString kMultiReferenceTag = QStringLiteral("[MultiReferenceWeight]");

// An entry that no longer decodes, or decodes without dimensions, counts as a miss rather than an
// error. The caller then asks the function again, and a good reply is written under the same key.
std::optional<MultiReferenceWeight> readPersistedSynthesis(PreferenceStore &prefs, const QString &key, const QStringList &sent)
{
    const std::optional<Json> stored = AnalysisOutputStore::read(prefs, key, kMultiReferenceTag);
    if (!stored) {
        return std::nullopt;
    }
    try {
        MultiReferenceWeight weight = MultiReferenceSentLabels::withSentLabels(MultiReferenceWeight::fromJson(*stored), sent);
        if (weight.dimensions.isEmpty()) {
            return std::nullopt;
        }
        return weight;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString synthesisPassageText(
    const QString &mode, const QString &sourceRef, const QString &sourceText, const QList<MultiReferenceInput> &sent)
{
    QStringList lines{QStringLiteral("MODE: ") + mode, QStringLiteral("SOURCE (") + sourceRef + QStringLiteral("): ") + sourceText};
    for (qsizetype i = 0; i < sent.size(); ++i) {
        // The number is filled in before the label is appended, so a percent sign in a label is
        // not taken for a placeholder. A typed first reference reads "REF 1 (Ps 2:7) [type:
        // quote]: ...", an untyped one "REF 1 (Ps 2:7): ...".
        QString line = QStringLiteral("REF %1 (").arg(i + 1) + sent[i].ref + QLatin1Char(')');
        if (!sent[i].type.isEmpty()) {
            line += QStringLiteral(" [type: ") + sent[i].type + QLatin1Char(']');
        }
        lines.append(line + QStringLiteral(": ") + sent[i].text);
    }
    return lines.join(QLatin1Char('\n')).trimmed();
}

// The coroutine holds its own copies: the service object may go before the reply comes.
Task<MultiReferenceWeight> generateSynthesis(AnalysisServiceDeps deps, std::shared_ptr<QHash<QString, MultiReferenceWeight>> memory,
    QString mode, std::function<void(const MultiReferenceWeight &)> onPartial, QList<MultiReferenceInput> references, QString sourceRef,
    QString sourceText, QString translationId)
{
    // Counted on the list as given, before sorting and cutting; the cut to six cannot bring it
    // below two.
    if (references.size() < 2) {
        throw StateError(MultiReferenceWeightService::kTooFewMessage);
    }
    const QList<MultiReferenceInput> sent = MultiReferenceWeightService::sentReferences(std::move(references));
    QStringList labels;
    for (const MultiReferenceInput &reference : sent) {
        labels.append(reference.ref);
    }
    const QString key = MultiReferenceWeightService::cacheKey(translationId, sourceRef, labels, mode);
    const QString persistKey = MultiReferenceWeightService::kCachePrefix + QLatin1Char(':') + key;
    if (const auto remembered = memory->constFind(key); remembered != memory->constEnd()) {
        co_return MultiReferenceWeight(*remembered);
    }
    if (std::optional<MultiReferenceWeight> stored = readPersistedSynthesis(deps.prefsOrApp(), persistKey, labels)) {
        // Copied into memory so that the next call for this key skips the device read and the
        // decoding.
        memory->insert(key, *stored);
        co_return *stored;
    }
    AnalysisRequestOptions options;
    options.fallbackError = MultiReferenceWeightService::kFallbackMessage;
    // The labels are captured by copy because the final decoding below needs them again after the
    // callback has been moved into the options.
    options.onPartial = [onPartial = std::move(onPartial), labels](const Json &partial) {
        if (!onPartial) {
            return;
        }
        try {
            const MultiReferenceWeight preview = MultiReferenceSentLabels::withSentLabels(MultiReferenceWeight::fromJson(partial), labels);
            if (!preview.summary.isEmpty() || !preview.dimensions.isEmpty()) {
                onPartial(preview);
            }
        } catch (...) {
            // A half-written reply, or the caller's own failure, never ends the stream.
        }
    };
    const QString passageText = synthesisPassageText(mode, sourceRef, sourceText, sent);
    auto fetching = deps.aiOrApp().fetchAnalysisOutput(MultiReferenceWeightService::kKind, key, passageText, std::move(options));
    const Json output = co_await fetching;
    MultiReferenceWeight weight = MultiReferenceSentLabels::withSentLabels(MultiReferenceWeight::fromJson(output), labels);
    // Checked before either cache is touched, so an empty result is not remembered and a retry
    // reaches the function again.
    if (weight.dimensions.isEmpty()) {
        throw StateError(MultiReferenceWeightService::kFallbackMessage);
    }
    memory->insert(key, weight);
    // The raw output is stored, not the decoded weight, because reading it back runs the same
    // decoding and label matching as a fresh reply.
    AnalysisOutputStore::write(deps.prefsOrApp(), persistKey, output, kMultiReferenceTag);
    co_return weight;
}

} // namespace

MultiReferenceWeightService &MultiReferenceWeightService::instance()
{
    static MultiReferenceWeightService service;
    return service;
}

MultiReferenceWeightService::MultiReferenceWeightService()
    : MultiReferenceWeightService(AnalysisServiceDeps{})
{ }

// The map sits behind a shared pointer so that a running coroutine can still insert into it after
// the service is gone. It also lets the const generate method fill the cache, since only the
// pointer is const there.
MultiReferenceWeightService::MultiReferenceWeightService(AnalysisServiceDeps deps)
    : m_deps(deps)
    , m_memory(std::make_shared<QHash<QString, MultiReferenceWeight>>())
{ }

Task<MultiReferenceWeight> MultiReferenceWeightService::generate(QString mode,
    std::function<void(const MultiReferenceWeight &)> onPartial, QList<MultiReferenceInput> references, QString sourceRef,
    QString sourceText, QString translationId) const
{
    return generateSynthesis(m_deps, m_memory, std::move(mode), std::move(onPartial), std::move(references), std::move(sourceRef),
        std::move(sourceText), std::move(translationId));
}

// The sort is stable, so references with equal labels keep the caller's order. Labels compare as
// text, not as numbers: "Ps 10" comes before "Ps 2". A list of six or fewer comes back whole.
QList<MultiReferenceInput> MultiReferenceWeightService::sentReferences(QList<MultiReferenceInput> references)
{
    // Code-unit order: QString's operator<, never a locale's.
    std::stable_sort(references.begin(), references.end(), [](const auto &a, const auto &b) { return a.ref < b.ref; });
    return references.mid(0, kMaxReferences);
}

// Expects labels already sorted and cut by sentReferences; otherwise one selection made in two
// orders would get two keys. The passage texts are not part of the key. Changing a separator or
// the order of the parts leaves entries already on the device unreachable.
QString MultiReferenceWeightService::cacheKey(
    const QString &translationId, const QString &sourceRef, const QStringList &sentLabels, const QString &mode)
{
    static const QChar doubleArrow(0x21D2);
    return translationId + QLatin1Char(':') + sourceRef + doubleArrow + sentLabels.join(QLatin1Char('|')) + QLatin1Char(':') + mode;
}
