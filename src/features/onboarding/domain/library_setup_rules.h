#pragma once

#include "services/library/bulk_install_state.h"

#include <QString>

#include <optional>

// The size part of a starter library button: "up to <budget in whole MiB> MB" for a sized
// tier; for the complete one "about <MiB rounded up to tens> MB" once the estimate is in,
// "size unavailable offline" when it could not be made, "sizing…" while it is asked.
QString libraryTierSizeLabel(qint64 budgetBytes, bool isComplete, std::optional<qint64> completeSizeBytes, bool sizeUnavailable);

// What the download stage shows of the two onboarding jobs together.
struct LibrarySetupStage
{
    bool finished = false; // both jobs ended, whatever their outcome
    std::optional<double> overallProgress; // absent while the kit has not reported
    bool canContinue = false; // finished, or the wait is over

    // The samples are half of the bar, the kit the other half.
    static LibrarySetupStage of(BulkInstallState samples, BulkInstallState kit, std::optional<double> kitProgress, bool waitOver);
};
