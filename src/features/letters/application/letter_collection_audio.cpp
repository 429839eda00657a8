/*
 * Fetches the narration of a collection's bodies one after another and adds up the bytes of the
 * records it gets back. A body without a record does not end the run: the time it took goes into
 * one total that is checked against the failure budget.
 */
#include "features/letters/application/letter_collection_audio.h"

#include "features/letters/application/letter_audio_download_service.h"
#include "utils/clock.h"

QList<LetterBody> _bodiesIn(const QString &collectionPath)
{
    return letterBodiesIn(collectionPath);
}

namespace {

Task<std::optional<DownloadedLetterAudio>> appBodyDownload(LetterBody body, std::function<void(double)> onProgress)
{
    auto fetching = LetterAudioDownloadService::instance().download(std::move(body), 0, std::move(onProgress));
    co_return co_await fetching;
}

} // namespace

Task<qint64> bundleCollectionAudio(QString collectionPath, std::function<void(double)> onProgress, LetterCollectionBundleDeps deps)
{
    const auto report = [&onProgress](double share) {
        if (onProgress) {
            onProgress(share);
        }
    };
    const QList<LetterBody> bodies = _bodiesIn(collectionPath);
    if (bodies.isEmpty()) {
        report(1.0);
        co_return qint64(0);
    }
    if (!deps.download) {
        deps.download = appBodyDownload;
    }
    const Clock &clock = deps.clock ? *deps.clock : Clock::system();
    const qint64 budgetUs = std::chrono::duration_cast<std::chrono::microseconds>(kLetterBundleFailureBudget).count();
    qint64 failedUs = 0;
    qint64 bytes = 0;
    const int n = int(bodies.size());
    for (int i = 0; i < n; ++i) {
        const qint64 startedUs = clock.nowUs();
        // Maps one body's share onto the whole: with n = 4 and i = 1, a share of 0.5 reports (1 +
        // 0.5) / 4 = 0.375.
        std::function<void(double)> bodyProgress = [onProgress, i, n](double share) {
            if (onProgress) {
                onProgress((i + share) / n);
            }
        };
        auto fetching = deps.download(bodies.at(i), std::move(bodyProgress));
        const std::optional<DownloadedLetterAudio> record = co_await fetching;
        if (!record) {
            // Only time lost on letters that stay incomplete counts against the budget.
            failedUs += clock.nowUs() - startedUs;
            // Checked only after a body has ended, so a slow one is not cut short: failures of 100
            // s and 90 s stop the bundle after the second, at 190 s.
            if (failedUs > budgetUs) {
                report(1.0);
                co_return qint64(bytes);
            }
        }
        bytes += record ? record->sizeBytes : 0;
        report(double(i + 1) / n);
    }
    co_return qint64(bytes);
}
