#pragma once

#include "features/study/application/note_document.h"
#include "utils/json.h"

#include <QString>

#include <optional>

// Stand-in: an AI analysis saved into a note ("Save to Studies") as an embed block of the
// analysis source, read back as far as the study workspace needs it. The analysis views
// replace it with the whole result model.

enum class StoredAnalysisKind { interpretive, reference, synthesis };

// "Interpretive analysis", "Reference weight", "Synthesis".
QString storedAnalysisKindLabel(StoredAnalysisKind kind);

struct StoredAnalysis
{
    StoredAnalysisKind kind = StoredAnalysisKind::interpretive;
    // What was analysed and what came back, both objects, as stored.
    Json source = Json::object();
    Json result = Json::object();
    std::optional<QString> translation;
    std::optional<Json> references;
    std::optional<QString> mode;

    // The analysis an embed block of the analysis source holds: its reference map names a
    // "kind" of "interpretive", "reference" or "synthesis" and holds objects under "source"
    // and "result". Any other block, kind or shape is none.
    static std::optional<StoredAnalysis> fromBlock(const NoteBlock &block);
};
