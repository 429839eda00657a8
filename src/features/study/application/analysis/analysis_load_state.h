#pragma once

#include "features/study/application/analysis/analysis_save.h"

#include <QString>

#include <exception>
#include <optional>
#include <utility>

// The sentence a failed analysis shows: a StateError's own, else `fallback` once the
// failure is logged as "<context> failed: <message>".
QString analysisFailureMessage(const std::exception &error, const QString &fallback, const QString &context);

// Where one analysis of a view stands: loading, done (with a result or an error), the
// streamed preview, the result and its save. `Held` is how the result is kept (a view that
// compares result objects keeps a shared pointer). The owner signals each step's change.
template<typename Weight, typename Held = std::optional<Weight>>
struct AnalysisLoadState
{
    bool loading = true;
    bool done = false;
    std::optional<QString> error;
    std::optional<Weight> partial;
    Held result{};
    bool saving = false;
    bool saved = false;

    // A load (or "Try again") starts: no error and no preview until it answers; a result
    // already there stays until the new one replaces it.
    void begin()
    {
        loading = true;
        error.reset();
        partial.reset();
    }

    void takePartial(Weight weight) { partial = std::move(weight); }

    void finish(Held weight)
    {
        result = std::move(weight);
        done = true;
        loading = false;
    }

    void fail(QString message)
    {
        done = true;
        loading = false;
        error = std::move(message);
    }

    // Whether a save may start (a result, not saving, not saved); when so it has.
    bool beginSave()
    {
        if (!result || saving || saved) {
            return false;
        }
        saving = true;
        return true;
    }

    // A failed save leaves "Save" for another try.
    void endSave(AnalysisSaveResult outcome)
    {
        saving = false;
        saved = outcome != AnalysisSaveResult::failed;
    }
};
