#pragma once

#include "features/study/application/note_document.h"

#include <QCoroTask>

class QWidget;

// Stand-in: the word map of an analysis saved into a note. Until the analysis views
// come, a sheet showing the block's label and snapshot; completes when it closes.
QCoro::Task<> showStoredAnalysisMapSheet(QWidget *context, NoteBlock block);
