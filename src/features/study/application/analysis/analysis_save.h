#pragma once

#include "models/study_records.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/study/note_document.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BibleStudyStore;
class BibleTextSource;

enum class AnalysisSaveResult { saved, alreadyPresent, failed };

// A passage linked to the saved one when an analysis is saved.
struct AnalysisSavedReference
{
    QString bookId; // a book id or a book name
    int chapter = 0;
    int verse = 0; // the first verse
    int verseEnd = 0; // the last verse; one before `verse` means `verse`
    ReferenceType type = ReferenceType::parallel;
    std::optional<QString> note;

    bool operator==(const AnalysisSavedReference &) const = default;
};

// What saving needs of the app and of the view that asked.
struct AnalysisSaveHost
{
    BibleStudyStore *study = nullptr; // required
    // Default: the app's.
    AnalysisActivityStore *activity = nullptr;
    // Where book names are resolved and passages built from; default: the store's and the
    // app's.
    BibleTextSource *text = nullptr;
    // Whether the view is still shown; asked after every wait that precedes a use of it.
    // Empty: always.
    std::function<bool()> onScreen;
    // Shows the confirmation; called only while the view is shown.
    std::function<void(const QString &)> tell;
};

// Records the save in the analysis history (first, always), appends the blocks to the note
// of the single first verse of the analysed passage, then links each reference to that
// passage one after another. Tells "Saved to Studies" or "Already in Studies", with
// " · <n> reference(s) linked" when links were made. `failed` when the view went before
// the passage was found or the verse cannot be made a study passage; `saved` when blocks
// were appended or a link made; else `alreadyPresent`. Store errors reach the caller.
Task<AnalysisSaveResult> saveAnalysisToStudies(AnalysisSaveHost host, AnalysisActivityEntry entry, QList<NoteBlock> blocks,
    QString bookId, int chapter, int verse, QString title, QString translationId, QList<AnalysisSavedReference> references = {});

// The confirmation of a save: "Saved to Studies" or "Already in Studies", then
// " · <n> reference linked" (or "references") when `linked` is above 0.
QString analysisSaveMessage(bool alreadyPresent, int linked);
