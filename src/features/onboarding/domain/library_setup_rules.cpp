/*
 * Turns byte counts and job states into what the library setup shows, a tier's size label and the
 * joint stage of two jobs, using the arguments alone.
 */
#include "features/onboarding/domain/library_setup_rules.h"

#include <cmath>

namespace {

constexpr qint64 kSizeLabelMiB = 1048576;

bool ended(BulkInstallState state)
{
    return state == BulkInstallState::done || state == BulkInstallState::failed;
}

} // namespace

QString libraryTierSizeLabel(qint64 budgetBytes, bool isComplete, std::optional<qint64> completeSizeBytes, bool sizeUnavailable)
{
    if (!isComplete) {
        return QStringLiteral("up to %1 MB").arg(budgetBytes / kSizeLabelMiB);
    }
    if (completeSizeBytes) {
        const double mib = double(*completeSizeBytes) / double(kSizeLabelMiB);
        // Rounds up to tens: 41.2 MiB gives ceil(4.12) * 10 = 50, while exactly 40 stays 40.
        return QStringLiteral("about %1 MB").arg(qint64(std::ceil(mib / 10.0)) * 10);
    }
    return sizeUnavailable ? QStringLiteral("size unavailable offline") : QStringLiteral("sizing…");
}

LibrarySetupStage LibrarySetupStage::of(BulkInstallState samples, BulkInstallState kit, std::optional<double> kitProgress, bool waitOver)
{
    LibrarySetupStage stage;
    const bool samplesEnded = ended(samples);
    stage.finished = samplesEnded && ended(kit);
    if (stage.finished) {
        stage.overallProgress = 1.0;
    } else if (kitProgress) {
        // With the kit at 0.5 the bar stands at 0.25 while the samples run and at 0.75 once they
        // have ended, even by failing.
        stage.overallProgress = ((samplesEnded ? 1.0 : 0.0) + *kitProgress) / 2.0;
    }
    stage.canContinue = stage.finished || waitOver;
    return stage;
}
