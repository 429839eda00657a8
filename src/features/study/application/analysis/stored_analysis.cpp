/*
 * Turns a finished AI analysis into an embed block of a study note and back again, and prepares a
 * stored one for drawing. toBlock() writes the block's reference map; fromBlock() and inNote()
 * read it through one shared check that leaves the result for them to fill in, by copy or by move.
 * The result stays raw JSON all the way, so a note can be listed without decoding it. Only
 * interpretive() and spec() decode it, and both turn a decoding failure into an empty optional.
 */
#include "features/study/application/analysis/stored_analysis.h"

#include "features/study/application/analysis/analysis_orbit_map.h"
#include "features/study/application/analysis/interpretive_sense_colors.h"
#include "features/study/application/analysis/multi_reference_weight.h"
#include "features/study/application/analysis/reference_weight.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The order must match StoredAnalysisKind: storedAnalysisKindName() indexes the table with the
// enum value, and storedAnalysisKindNamed() casts the index back. With "reference" at index 1, a
// stored "reference" becomes StoredAnalysisKind(1). Renaming an entry would leave notes saved
// under the old word unrecognised.
const char *const kStoredAnalysisKindNames[] = {"interpretive", "reference", "synthesis"};

// The match is exact and case-sensitive, so "Reference" or a number gives none and the block stays
// an ordinary embed.
std::optional<StoredAnalysisKind> storedAnalysisKindNamed(const Json &name)
{
    if (!name.is_string()) {
        return std::nullopt;
    }
    const std::string &text = name.get_ref<const std::string &>();
    for (int i = 0; i < 3; ++i) {
        if (text == kStoredAnalysisKindNames[i]) {
            return StoredAnalysisKind(i);
        }
    }
    return std::nullopt;
}

// A number truncated to an int; none for anything else or a number no verse can be.
std::optional<int> storedAnalysisInt(const Json &object, const char *key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    if (value.is_number_integer()) {
        // An unsigned value above the qint64 maximum is capped first; cast directly,
        // 18446744073709551615 would become -1 and pass the range check below. Capped, it is still
        // far above int's maximum and is refused.
        const qint64 whole = value.is_number_unsigned()
            ? qint64(std::min<quint64>(value.get<quint64>(), quint64(std::numeric_limits<qint64>::max())))
            : value.get<qint64>();
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return int(whole);
    }
    if (value.is_number_float()) {
        const double truncated = std::trunc(value.get<double>());
        // Truncation comes before the range check, so 16.9 gives 16 and -3.9 gives -3. The
        // condition is written as a negated "inside" test because every comparison with NaN is
        // false, which sends NaN to the refusal instead of to an undefined cast.
        if (!(truncated >= std::numeric_limits<int>::min() && truncated <= std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return int(truncated);
    }
    return std::nullopt;
}

} // namespace

QString storedAnalysisKindName(StoredAnalysisKind kind)
{
    return QString::fromLatin1(kStoredAnalysisKindNames[int(kind)]);
}

// Optional members are left out rather than written as null, and fromJson() reads an absent member
// back as unknown (or as "" for the type), so a passage survives the round trip unchanged.
Json AnalysisPassageInput::toJson() const
{
    Json json = Json::object();
    json["ref"] = ss(ref);
    json["text"] = ss(text);
    if (!type.isEmpty()) {
        json["type"] = ss(type);
    }
    if (bookId) {
        json["bookId"] = ss(*bookId);
    }
    if (chapter) {
        json["chapter"] = *chapter;
    }
    if (verse) {
        json["verse"] = *verse;
    }
    return json;
}

AnalysisPassageInput AnalysisPassageInput::fromJson(const Json &json)
{
    AnalysisPassageInput input;
    // Anything but an object gives a passage with empty texts and no location, not an error.
    if (!json.is_object()) {
        return input;
    }
    input.ref = JsonRead::textOrEmpty(json, "ref");
    input.text = JsonRead::textOrEmpty(json, "text");
    input.type = JsonRead::textOrEmpty(json, "type");
    if (const Json &bookId = JsonRead::memberOrNull(json, "bookId"); bookId.is_string()) {
        input.bookId = qs(bookId.get<std::string>());
    }
    input.chapter = storedAnalysisInt(json, "chapter");
    input.verse = storedAnalysisInt(json, "verse");
    return input;
}

// The location is written twice: flat keys on the block's map, and again inside "source".
// fromBlock() rebuilds the passage from "source" alone, so a change to the flat keys does not
// alter what is read back.
NoteBlock StoredAnalysis::toBlock(const QString &label, const QString &snapshot) const
{
    Json ref = Json::object();
    ref["kind"] = ss(storedAnalysisKindName(kind));
    ref["v"] = 1;
    ref["translation"] = ss(translation);
    if (source.bookId) {
        ref["bookId"] = ss(*source.bookId);
    }
    if (source.chapter) {
        ref["chapter"] = *source.chapter;
    }
    if (source.verse) {
        // A passage knows only its first verse, so start and end are the same: verse 16 is stored
        // as 16 to 16.
        ref["verseStart"] = *source.verse;
        ref["verseEnd"] = *source.verse;
    }
    ref["translationId"] = ss(translation);
    if (!mode.isEmpty()) {
        ref["mode"] = ss(mode);
    }
    ref["source"] = source.toJson();
    Json list = Json::array();
    for (const AnalysisPassageInput &reference : references) {
        list.push_back(reference.toJson());
    }
    ref["references"] = std::move(list);
    // The result is copied, since this method is const and the analysis remains usable afterwards.
    ref["result"] = result;
    return NoteBlock::embed(NoteEmbedSource::analysis, std::move(ref), label, snapshot);
}

namespace {

// The analysis of an embed block but its result, which the caller copies or moves (a
// large stored result is most of a note's bytes).
std::optional<StoredAnalysis> storedAnalysisWithoutResult(const NoteBlock &block)
{
    if (!block.isEmbed || block.source != NoteEmbedSource::analysis || !block.ref.is_object()) {
        return std::nullopt;
    }
    const Json &ref = block.ref;
    const std::optional<StoredAnalysisKind> kind = storedAnalysisKindNamed(JsonRead::memberOrNull(ref, "kind"));
    const Json &source = JsonRead::memberOrNull(ref, "source");
    // Checking here that "result" is an object is what lets both callers use at("result") without
    // a missing-key exception. Keep the check if this function is rearranged.
    if (!kind || !source.is_object() || !JsonRead::memberOrNull(ref, "result").is_object()) {
        return std::nullopt;
    }
    StoredAnalysis analysis;
    analysis.kind = *kind;
    analysis.translation = JsonRead::textOrEmpty(ref, "translation");
    analysis.source = AnalysisPassageInput::fromJson(source);
    // References are optional for reading: a missing or non-array member leaves the list empty,
    // and the analysis is still accepted.
    if (const Json &references = JsonRead::memberOrNull(ref, "references"); references.is_array()) {
        for (const Json &element : references) {
            if (element.is_object()) {
                analysis.references.append(AnalysisPassageInput::fromJson(element));
            }
        }
    }
    analysis.mode = JsonRead::textOrEmpty(ref, "mode");
    return analysis;
}

} // namespace

std::optional<StoredAnalysis> StoredAnalysis::fromBlock(const NoteBlock &block)
{
    std::optional<StoredAnalysis> analysis = storedAnalysisWithoutResult(block);
    if (analysis) {
        // Copied because the block belongs to the caller and is const.
        analysis->result = block.ref.at("result");
    }
    return analysis;
}

QList<StoredAnalysis> StoredAnalysis::inNote(const QString &content)
{
    QList<StoredAnalysis> found;
    if (content.trimmed().isEmpty()) {
        return found;
    }
    // The decoded document is local and not const, so its blocks can be emptied below without
    // touching the caller's note.
    NoteDocument document = NoteDocument::decode(content);
    for (NoteBlock &block : document.blocks) {
        if (std::optional<StoredAnalysis> analysis = storedAnalysisWithoutResult(block)) {
            // The move must follow storedAnalysisWithoutResult(), which needs "result" to be an
            // object still. The returned analysis holds its own values, so changing the block does
            // not disturb it.
            analysis->result = std::move(block.ref.at("result"));
            found.append(std::move(*analysis));
        }
    }
    return found;
}

std::optional<InterpretiveWeight> StoredAnalysis::interpretive() const
{
    if (kind != StoredAnalysisKind::interpretive) {
        return std::nullopt;
    }
    try {
        InterpretiveWeight weight = InterpretiveWeight::fromJson(result);
        // A result that decodes but has no senses counts as no reading, the same as one that fails
        // to decode.
        if (weight.hasSenses()) {
            return weight;
        }
    } catch (const std::exception &) {
        // A result stored by another version that no longer decodes has no reading.
    }
    return std::nullopt;
}

// Each kind is decoded with its own record type and refused when there is nothing to draw. The try
// covers the building of the spec as well as the decoding, so a standard exception from either
// ends in none.
std::optional<AnalysisOrbitSpec> StoredAnalysis::spec() const
{
    try {
        switch (kind) {
        case StoredAnalysisKind::synthesis: {
            const MultiReferenceWeight weight = MultiReferenceWeight::fromJson(result);
            if (weight.dimensions.isEmpty()) {
                return std::nullopt;
            }
            return synthesisOrbitSpec(references, weight, source);
        }
        case StoredAnalysisKind::reference: {
            const ReferenceWeight weight = ReferenceWeight::fromJson(result);
            // The test for an empty list has to come before references.first(), which requires an
            // element. A synthesis takes the whole list; a reference weight uses just the first
            // entry.
            if (weight.dimensions.isEmpty() || references.isEmpty()) {
                return std::nullopt;
            }
            return referenceOrbitSpec(weight, source, references.first());
        }
        case StoredAnalysisKind::interpretive:
            if (const std::optional<InterpretiveWeight> weight = interpretive()) {
                return interpretiveOrbitSpec(analysisSenseColor, source, *weight);
            }
            return std::nullopt;
        }
    } catch (const std::exception &) {
        // A damaged stored result cannot be drawn; the map says so.
    }
    return std::nullopt;
}
