/*
 * Downloads one study pack from backend storage and parses it, turning a failure into a log line
 * and an empty result. Client lookup, download, time limit and decoding all sit in one try block,
 * so a caller only has to handle nullopt.
 */
#include "services/study_pack/sample_pack_service.h"

#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/network/network_errors.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/json_decode.h"
#include "utils/log.h"

SamplePackService &SamplePackService::instance()
{
    static SamplePackService service;
    return service;
}

SamplePackService::SamplePackService(SupabaseClient *client)
    : m_client(client)
{ }

Task<std::optional<StudyPack>> SamplePackService::fetchOnboardingPack()
{
    try {
        SupabaseClient *client = m_client;
        if (!client) {
            // Tested before client() is asked for, so that a missing backend takes the same logged
            // path as a failed download.
            if (!SupabaseService::instance().isInitialized()) {
                throw StateError(QStringLiteral("the backend client is not initialised"));
            }
            client = &SupabaseService::instance().client();
        }
        auto download = client->downloadObject(kBucket, kObject);
        auto limited = withTimeout(client->scheduler(), kDownloadLimit, std::move(download));
        const std::optional<QByteArray> bytes = co_await limited;
        // No value means the limit ran out first; throwing sends that case through the shared
        // catch below.
        if (!bytes) {
            throw TimeoutError(QStringLiteral("the sample download took longer than %1 s").arg(kDownloadLimit.count()), kDownloadLimit);
        }
        co_return StudyPack::fromJson(parseJsonObject(decodeUtf8Strictly(*bytes, QStringLiteral("sample pack"))));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[SamplePackService] fetch failed: ") + errorMessage(error));
        co_return std::nullopt;
    }
}
