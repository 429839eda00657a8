#include "features/study/application/analysis/interpretive_save.h"

#include "constants/bible_translations.h"
#include "features/study/application/analysis/stored_analysis.h"
#include "features/study/application/bible_study_store.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/reference_format.h"
#include "utils/errors.h"
#include "utils/log.h"

std::optional<InterpretiveWeight> interpretiveStoredResult(
    const BibleStudyStore &store, const BiblePassage &passage, const QString &translation)
{
    const std::optional<StudyNote> note = store.getNoteForPassage(passage.id);
    if (!note) {
        return std::nullopt;
    }
    const QString label = formatReference(passage);
    for (const StoredAnalysis &analysis : StoredAnalysis::inNote(note->content)) {
        if (analysis.kind != StoredAnalysisKind::interpretive || analysis.source.ref != label
            || analysis.translation.compare(translation, Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (std::optional<InterpretiveWeight> reading = analysis.interpretive()) {
            return reading;
        }
    }
    return std::nullopt;
}

QCoro::Task<InterpretiveAnalysisText> interpretiveAnalysisText(BibleTextSource &source, BiblePassage passage, QString translation)
{
    if (passage.translationId.compare(translation, Qt::CaseInsensitive) == 0) {
        co_return InterpretiveAnalysisText{passage.text, true};
    }
    try {
        const QString text = co_await source.getPassageById(passage.id, translation);
        if (!text.trimmed().isEmpty()) {
            co_return InterpretiveAnalysisText{text, true};
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[InterpretiveWeightTab] %1 in %2 not read: %3").arg(passage.id, translation, errorMessage(error)));
    }
    // Only text of a translation the AI may be sent is ever analysed.
    co_return InterpretiveAnalysisText{passage.text, isAiEligibleTranslation(passage.translationId)};
}

QList<AnalysisShare> interpretiveShares(const InterpretiveWeight &weight)
{
    QList<AnalysisShare> shares;
    for (const SenseWeight &sense : weight.senses.mid(0, 3)) {
        shares.append({sense.label, sense.percent});
    }
    return shares;
}
