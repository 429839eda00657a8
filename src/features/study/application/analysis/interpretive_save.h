#pragma once

#include "features/study/application/analysis/interpretive_weight.h"
#include "models/bible_models.h"
#include "services/analysis/analysis_activity_store.h"
#include "utils/task.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BibleStudyStore;
class BibleTextSource;
class PreferenceStore;

// What the interpretive tab reads and keeps of a study passage.

// The first interpretive analysis saved in the passage's note for exactly this reference
// and for `translation` (ignoring case) that holds a reading; none otherwise.
std::optional<InterpretiveWeight> interpretiveStoredResult(
    const BibleStudyStore &store, const BiblePassage &passage, const QString &translation);

// The passage's text to analyse, and whether it may be sent to the AI function.
struct InterpretiveAnalysisText
{
    QString text;
    bool analysable = true;
};

// The stored text when the passage is kept in `translation` (ignoring case); else the text
// in `translation`; when that is blank or fails, the stored text — but only a stored text
// of a translation the AI may be sent counts as analysable, so no other text ever goes out.
Task<InterpretiveAnalysisText> interpretiveAnalysisText(BibleTextSource &source, BiblePassage passage, QString translation);

// The first three senses of a result, in its order, as the shares of a saved analysis.
QList<AnalysisShare> interpretiveShares(const InterpretiveWeight &weight);

// How the tab's Save ended.
enum class InterpretiveStudySave {
    noResult, // nothing generated yet: nothing stored
    added, // the analysis went into the passage's note
    alreadyPresent, // the note held it already
    failed, // the study store failed (logged); the user may try again
    gone, // the tab went while saving: nothing more to do
};

struct InterpretiveStudySaveDeps
{
    BibleStudyStore *study = nullptr; // required
    BibleTextSource *text = nullptr; // default: the app's
    AnalysisActivityStore *activity = nullptr; // default: the app's
    PreferenceStore *prefs = nullptr; // the device copies of analyses; default: the app's
    // Whether the tab is still shown; asked after every wait. Empty: always.
    std::function<bool()> onScreen;
    std::function<QDateTime()> now; // default: the local time
};

// The tab's Save: the analysis of `passage` kept for `translation`, its blocks appended to
// the passage's note titled "Interpretive Analysis · <reference>" and the save recorded
// with the first three senses as shares.
Task<InterpretiveStudySave> saveInterpretiveToStudy(InterpretiveStudySaveDeps deps, BiblePassage passage, QString translation);
