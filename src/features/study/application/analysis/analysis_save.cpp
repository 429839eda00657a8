/*
 * Saves an analysis as a chain of awaited steps: the history entry, the study passage, the note
 * blocks and then the references. The view is asked for again after each of the first two waits,
 * and its loss there ends the run as failed. From the appending on, the store work continues
 * without it and only the confirmation still depends on the view.
 */
#include "features/study/application/analysis/analysis_save.h"

#include "features/study/application/analysis/analysis_blocks.h"
#include "features/study/application/cross_reference_resolver.h"
#include "services/study/bible_study_store.h"

#include <algorithm>

namespace {

bool analysisSaveOnScreen(const AnalysisSaveHost &host)
{
    return !host.onScreen || host.onScreen();
}

} // namespace

QString analysisSaveMessage(bool alreadyPresent, int linked)
{
    QString message = alreadyPresent ? QStringLiteral("Already in Studies") : QStringLiteral("Saved to Studies");
    if (linked > 0) {
        message += QStringLiteral(" \u00B7 ") + QString::number(linked)
            + (linked == 1 ? QStringLiteral(" reference") : QStringLiteral(" references")) + QStringLiteral(" linked");
    }
    return message;
}

// The parameters are taken by value so that the coroutine owns them; references could dangle once
// it resumes after a wait.
Task<AnalysisSaveResult> saveAnalysisToStudies(AnalysisSaveHost host, AnalysisActivityEntry entry, QList<NoteBlock> blocks,
    QString bookId, int chapter, int verse, QString title, QString translationId, QList<AnalysisSavedReference> references)
{
    BibleStudyStore &study = *host.study;
    AnalysisActivityStore &activity = host.activity ? *host.activity : AnalysisActivityStore::instance();
    auto recording = activity.recordSaved(std::move(entry));
    co_await recording;
    if (!analysisSaveOnScreen(host)) {
        co_return AnalysisSaveResult::failed;
    }

    auto ensuring = study.ensurePassageForRange(bookId, chapter, verse, verse, translationId, host.text);
    const std::optional<QString> passageId = co_await ensuring;
    if (!analysisSaveOnScreen(host) || !passageId) {
        co_return AnalysisSaveResult::failed;
    }

    auto appending = appendAnalysisBlocks(study, std::move(blocks), *passageId, title);
    const bool appended = co_await appending;

    // One after another, so two references to one passage link it once.
    int linked = 0;
    for (const AnalysisSavedReference &reference : references) {
        // A book that cannot be resolved is passed on as it stands.
        const QString book = resolveCrossRefBookId(reference.bookId, host.text).value_or(reference.bookId);
        // Verse 5 with `verseEnd` 0 gives the range 5 to 5.
        auto ensuringOther = study.ensurePassageForRange(
            book, reference.chapter, reference.verse, std::max(reference.verse, reference.verseEnd), translationId, host.text);
        const std::optional<QString> otherId = co_await ensuringOther;
        // Leaves out a passage that could not be made, the saved passage itself and one already
        // linked. The store is asked anew on each turn, after the previous link was awaited.
        if (!otherId || *otherId == *passageId || analysisReferenceAlreadyLinked(study, *passageId, *otherId)) {
            continue;
        }
        auto linking = study.addReference(*passageId, *otherId, reference.type, reference.note);
        if (co_await linking) {
            ++linked;
        }
    }

    if (analysisSaveOnScreen(host) && host.tell) {
        host.tell(analysisSaveMessage(!appended, linked));
    }
    // With no blocks appended but one link made this is `saved`, although the message reads
    // "Already in Studies · 1 reference linked".
    co_return appended || linked > 0 ? AnalysisSaveResult::saved : AnalysisSaveResult::alreadyPresent;
}
