#pragma once

#include "utils/task.h"

#include <QString>

class AppRouter;
class BibleTextSource;
class QWidget;
class TranslationStore;

struct TranslationSheetDeps
{
    TranslationStore *store = nullptr;
    BibleTextSource *text = nullptr;
    // Where "Translation copyright notices" leads.
    AppRouter *router = nullptr;
};

inline const QString kTranslationAudioNote = QStringLiteral(
    "Audio narration is available for public-domain translations — marked with the speaker icon. Copyrighted translations (NKJV, "
    "CSB, NASB) are text-only.");

// The translation picker as a bottom sheet, for places with no control to hang the
// dropdown from (the reading settings): the title, the audio note when asked for, and the
// translation list. A choice closes the sheet and is applied with applyTranslationChoice.
// Completes when the sheet has closed.
Task<> showTranslationSheet(
    QWidget *context, TranslationSheetDeps deps, QString title, bool showAudioNote = false, bool wholeCanonOnly = false);

// Makes `id` the main translation at once and loads its text. When the text cannot be
// loaded the store goes back to the one before, unless a newer choice was made meanwhile,
// and a snack bar under `context` (when it still lives) says why.
Task<> applyTranslationChoice(QWidget *context, TranslationSheetDeps deps, QString id);
