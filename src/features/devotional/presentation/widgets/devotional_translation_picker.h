#pragma once

#include "utils/task.h"

#include <QString>

class BibleTextSource;
class QWidget;
class TranslationStore;

// Where the devotional's translation picker reads and writes; each left out is the app's.
struct DevotionalTranslationPickerDeps
{
    TranslationStore *translations = nullptr;
    BibleTextSource *text = nullptr;
};

// The devotional's translation picker. It opens the app's translation sheet
// titled `title` with only the translations that hold the whole canon (the devotional
// reads every book) and the note on narrated translations; the choice becomes the app's
// translation, so the Bible page follows. Completes when the sheet has closed.
Task<> pickDevotionalTranslation(QWidget *context, DevotionalTranslationPickerDeps deps, QString title);
