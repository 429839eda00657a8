#pragma once

#include "models/study_pack.h"
#include "utils/task.h"

#include <QString>

#include <chrono>
#include <optional>

class SupabaseClient;

// The onboarding sample: a study pack kept in the backend's public storage, which an empty
// study library is filled from (BibleStudyStore::seedStudyPack).
class SamplePackService
{
public:
    static inline const QString kBucket = QStringLiteral("samples");
    static inline const QString kObject = QStringLiteral("onboarding-sample-pack.json");
    static constexpr std::chrono::seconds kDownloadLimit{10};

    static SamplePackService &instance();
    // Without a client: the process's backend client, looked up at each call.
    explicit SamplePackService(SupabaseClient *client = nullptr);

    // The sample pack, downloaded within kDownloadLimit (on the client's scheduler) and
    // read as strict UTF-8 JSON. Nullopt on any failure (no backend client, time-out,
    // download, decoding, an unsupported format), logged as "[SamplePackService] fetch
    // failed: <error>".
    Task<std::optional<StudyPack>> fetchOnboardingPack();

private:
    SupabaseClient *m_client;
};
