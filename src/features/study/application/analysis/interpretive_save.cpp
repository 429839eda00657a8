/*
 * Finds an interpretive analysis already kept for a passage, picks the text a new one is made
 * from, and writes a finished one into the study note. The save works from the device copy in the
 * preferences, not from a result handed in by the view, so an analysis has to be persisted before
 * it can be saved. It then appends blocks to the note and records the save as an activity, in that
 * order, so a failed append leaves no activity behind.
 */
#include "features/study/application/analysis/interpretive_save.h"

#include "constants/bible_translations.h"
#include "features/study/application/analysis/analysis_blocks.h"
#include "features/study/application/analysis/interpretive_weight_service.h"
#include "features/study/application/analysis/stored_analysis.h"
#include "features/study/application/cross_reference_resolver.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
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
        // An entry that matches but yields no reading does not end the search; a later entry of
        // the note may still hold one.
        if (std::optional<InterpretiveWeight> reading = analysis.interpretive()) {
            return reading;
        }
    }
    return std::nullopt;
}

Task<InterpretiveAnalysisText> interpretiveAnalysisText(BibleTextSource &source, BiblePassage passage, QString translation)
{
    if (passage.translationId.compare(translation, Qt::CaseInsensitive) == 0) {
        co_return InterpretiveAnalysisText{passage.text, true};
    }
    try {
        // Blank text and an exception end the same way: both fall through to the stored text
        // below.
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
    // mid() stops at the end of the list, so a result with fewer than three senses simply gives
    // fewer shares.
    for (const SenseWeight &sense : weight.senses.mid(0, 3)) {
        shares.append({sense.label, sense.percent});
    }
    return shares;
}

Task<InterpretiveStudySave> saveInterpretiveToStudy(InterpretiveStudySaveDeps deps, BiblePassage passage, QString translation)
{
    // The reference to deps stays valid across the waits because deps is a by-value parameter and
    // so lives in the coroutine's frame.
    const auto onScreen = [&deps] { return !deps.onScreen || deps.onScreen(); };
    const QString label = formatReference(passage);
    const std::optional<InterpretiveWeight> result = InterpretiveWeightService::persistedFor(label, translation, deps.prefs);
    if (!result) {
        co_return InterpretiveStudySave::noResult;
    }
    BibleTextSource &source = deps.text ? *deps.text : BibleTextSource::app();
    auto reading = interpretiveAnalysisText(source, passage, translation);
    const InterpretiveAnalysisText text = co_await reading;
    // Last exit before anything is written. Once the append has started, a closed tab no longer
    // stops the save: the activity is still recorded, and only the returned outcome changes.
    if (!onScreen()) {
        co_return InterpretiveStudySave::gone;
    }
    // The resolved id goes into both the blocks and the activity reference, so the two name the
    // same book; a name that can't be resolved is used as it stands.
    const QString bookId = resolveCrossRefBookId(passage.reference.book, &source).value_or(passage.reference.book);
    const AnalysisPassageInput input{label, text.text, QString(), bookId, passage.reference.chapter, passage.reference.verseStart};
    bool added = false;
    try {
        auto appending = appendAnalysisBlocks(*deps.study, interpretiveAnalysisBlocks(input, *result, translation), passage.id,
            QStringLiteral("Interpretive Analysis \u00B7 ") + label);
        added = co_await appending;
    } catch (const std::exception &error) {
        // The button must come back: the user may try again.
        debugPrint(QStringLiteral("[InterpretiveWeightTab] save of %1 failed: %2").arg(label, errorMessage(error)));
        co_return InterpretiveStudySave::failed;
    }
    // Reached also when the append reported nothing added, so saving the same analysis again still
    // records an activity.
    AnalysisActivityEntry entry;
    entry.kind = QStringLiteral("interpretive");
    entry.refs = {AnalysisActivityRef::fromLabel(bookId, passage.reference.chapter, label, passage.reference.verseStart)};
    entry.shares = interpretiveShares(*result);
    entry.at = deps.now ? deps.now() : QDateTime::currentDateTime();
    AnalysisActivityStore &activity = deps.activity ? *deps.activity : AnalysisActivityStore::instance();
    auto recording = activity.recordSaved(std::move(entry));
    co_await recording;
    if (!onScreen()) {
        co_return InterpretiveStudySave::gone;
    }
    co_return added ? InterpretiveStudySave::added : InterpretiveStudySave::alreadyPresent;
}
