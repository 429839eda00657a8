/*
 * Reads a saved AI analysis back out of a note's embed block. `fromBlock` checks the block and its
 * required entries first and gives up at the first mismatch, then copies the optional entries one
 * by one.
 */
#include "features/study/application/stored_analysis.h"

namespace {

// Matches the stored names exactly, case included: "Synthesis" is no kind.
std::optional<StoredAnalysisKind> storedAnalysisKindNamed(const std::string &name)
{
    if (name == "interpretive") {
        return StoredAnalysisKind::interpretive;
    }
    if (name == "reference") {
        return StoredAnalysisKind::reference;
    }
    if (name == "synthesis") {
        return StoredAnalysisKind::synthesis;
    }
    return std::nullopt;
}

} // namespace

QString storedAnalysisKindLabel(StoredAnalysisKind kind)
{
    switch (kind) {
    case StoredAnalysisKind::interpretive:
        return QStringLiteral("Interpretive analysis");
    case StoredAnalysisKind::reference:
        return QStringLiteral("Reference weight");
    case StoredAnalysisKind::synthesis:
        return QStringLiteral("Synthesis");
    }
    return {};
}

std::optional<StoredAnalysis> StoredAnalysis::fromBlock(const NoteBlock &block)
{
    if (!block.isEmbed || block.source != NoteEmbedSource::analysis || !block.ref.is_object()) {
        return std::nullopt;
    }
    const Json &ref = block.ref;
    const auto kindAt = ref.find("kind");
    // The type is tested before `get`, so the string is read only from a JSON string.
    if (kindAt == ref.end() || !kindAt->is_string()) {
        return std::nullopt;
    }
    const std::optional<StoredAnalysisKind> kind = storedAnalysisKindNamed(kindAt->get<std::string>());
    const auto source = ref.find("source");
    const auto result = ref.find("result");
    // Each iterator is compared with `end()` before it is dereferenced; keep that order when
    // adding an entry.
    if (!kind || source == ref.end() || !source->is_object() || result == ref.end() || !result->is_object()) {
        return std::nullopt;
    }
    StoredAnalysis analysis;
    analysis.kind = *kind;
    analysis.source = *source;
    analysis.result = *result;
    // From here on a wrong type no longer rejects the block: a "translation" or "mode" that is not
    // text just leaves its field empty.
    if (const auto translation = ref.find("translation"); translation != ref.end() && translation->is_string()) {
        analysis.translation = qs(translation->get<std::string>());
    }
    // Any JSON except null is kept without a look at its shape, so readers of `references` must
    // check it themselves.
    if (const auto references = ref.find("references"); references != ref.end() && !references->is_null()) {
        analysis.references = *references;
    }
    if (const auto mode = ref.find("mode"); mode != ref.end() && mode->is_string()) {
        analysis.mode = qs(mode->get<std::string>());
    }
    return analysis;
}
