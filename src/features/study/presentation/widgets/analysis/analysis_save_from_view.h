#pragma once

#include "features/study/application/analysis/analysis_save.h"
#include "utils/task.h"

class QWidget;

// The save of an analysis view: the view counts as on screen while it exists, and the
// confirmation is a brief (2 s) snack bar of its window. Stores left out of `stores` are
// the app's; its callbacks are replaced.
Task<AnalysisSaveResult> saveAnalysisToStudies(QWidget *view, AnalysisActivityEntry entry, QList<NoteBlock> blocks, QString bookId,
    int chapter, int verse, QString title, QString translationId, QList<AnalysisSavedReference> references = {},
    AnalysisSaveHost stores = {});
