#pragma once

#include "services/study/note_document.h"
#include "utils/task.h"

class QWidget;

// The word map of an analysis saved in a note, in a bottom sheet on the root navigator:
// a back arrow and the block's label over a scrolling StoredAnalysisMap, at most 88 % of
// the window high. Completes when it closes.
Task<> showStoredAnalysisMapSheet(QWidget *context, NoteBlock block);
