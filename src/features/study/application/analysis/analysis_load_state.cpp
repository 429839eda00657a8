#include "features/study/application/analysis/analysis_load_state.h"

#include "utils/errors.h"
#include "utils/log.h"

QString analysisFailureMessage(const std::exception &error, const QString &fallback, const QString &context)
{
    // A StateError already says what the user can do about it; anything else is ours to log.
    if (const auto *state = dynamic_cast<const StateError *>(&error)) {
        return state->message();
    }
    debugPrint(context + QStringLiteral(" failed: ") + errorMessage(error));
    return fallback;
}
