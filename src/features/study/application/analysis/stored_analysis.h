#pragma once

#include "features/study/application/analysis/interpretive_weight.h"
#include "services/study/note_document.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct AnalysisOrbitSpec;

// An AI analysis saved into a study note ("Save to Studies") as one embed block of the
// analysis source, and read back by the note editor, the journal and the study workspace.
// Notes arrive from other devices, so reading never throws on a well-formed document: a
// block of another shape is an ordinary embed, not an analysis.

// The wire name is the value's name.
enum class StoredAnalysisKind { interpretive, reference, synthesis };

QString storedAnalysisKindName(StoredAnalysisKind kind);

// One passage as it was fed to an analysis.
struct AnalysisPassageInput
{
    QString ref; // the display reference; "" when unknown
    QString text;
    // The reference type's display label ("Quotation") of a passage weighed against
    // another; "" for the analysed passage itself.
    QString type;
    std::optional<QString> bookId;
    std::optional<int> chapter;
    std::optional<int> verse; // the first verse

    bool operator==(const AnalysisPassageInput &) const = default;

    // {"ref", "text", "type" (when not empty), "bookId", "chapter", "verse" (when known)}.
    Json toJson() const;
    // Never throws: text members of another JSON type read as "", a "bookId" that is not
    // text and a "chapter" or "verse" that is no number (or out of range) as unknown;
    // numbers are truncated.
    static AnalysisPassageInput fromJson(const Json &json);
};

struct StoredAnalysis
{
    StoredAnalysisKind kind = StoredAnalysisKind::interpretive;
    QString translation; // "" when absent
    AnalysisPassageInput source;
    // Empty for an interpretive analysis, the target of a reference weight, the cluster in
    // the analysis's order for a synthesis.
    QList<AnalysisPassageInput> references;
    // The result record's own JSON (interpretive, reference or multi-reference weight).
    Json result = Json::object();
    QString mode; // the synthesis's mode; "" otherwise

    bool operator==(const StoredAnalysis &) const = default;

    // The embed block: its reference map holds "kind", "v" 1, "translation", the single
    // first verse of the source as "bookId", "chapter", "verseStart" and "verseEnd" (each
    // only when known), "translationId", "mode" (when not empty), "source", "references"
    // and "result", in that order, so generic embed handling can place the block.
    NoteBlock toBlock(const QString &label, const QString &snapshot) const;
    // The analysis an embed block of the analysis source holds: its "kind" names a kind
    // exactly and its "source" and "result" are objects; none otherwise. The location keys
    // are not read (the location is the source's), nor is "v"; "references" elements that
    // are not objects are skipped.
    static std::optional<StoredAnalysis> fromBlock(const NoteBlock &block);
    // The analyses of stored note content, in block order; none for blank content or
    // legacy plain text.
    static QList<StoredAnalysis> inNote(const QString &content);

    // The interpretive result when this is an interpretive analysis whose result decodes
    // with at least one sense; none otherwise.
    std::optional<InterpretiveWeight> interpretive() const;
    // The word map's input, built afresh on each call; none when the result no longer
    // decodes into one with senses or dimensions (or a reference weight has no target).
    // Callers include analysis_orbit_map.h.
    std::optional<AnalysisOrbitSpec> spec() const;
};
