#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;
struct LetterScriptureRef;

// What other features show of the letters (features/letters), filled by `installFeatureViews`.

// The verses of a passage in a translation, as a sheet over `host` with "Open In Bible";
// completes when it closes.
struct LetterScripturePreviewSheetView
{
    static constexpr const char *name = "letter scripture preview sheet";
    using Signature = QCoro::Task<>(QWidget *host, LetterScriptureRef ref, QString translationId);
};
