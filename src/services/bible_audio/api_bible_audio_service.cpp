/*
 * Asks the backend function for chapter narration in two steps: a Bible id is first turned into an
 * audio Bible id, then that id and a chapter code are traded for a stream URL. Both public lookups
 * go through one table of shared futures, so the first step is made once per Bible id. Replies are
 * checked field by field, and a missing field, a wrong type or a thrown error ends as null.
 */
#include "services/bible_audio/api_bible_audio_service.h"

#include "constants/bible_translations.h"
#include "constants/usfm_codes.h"
#include "utils/json.h"

ApiBibleAudioService &ApiBibleAudioService::instance()
{
    static ApiBibleAudioService service;
    return service;
}

ApiBibleAudioService::ApiBibleAudioService()
    : ApiBibleAudioService(Deps{})
{ }

ApiBibleAudioService::ApiBibleAudioService(Deps deps)
    : m_deps(std::move(deps))
{
    // A Deps with empty members gets the real backend, so a caller can replace one function and
    // keep the other.
    if (!m_deps.call) {
        m_deps.call = &BackendFunctions::invoke;
    }
    if (!m_deps.isConfigured) {
        m_deps.isConfigured = &BackendFunctions::isConfigured;
    }
}

std::optional<QString> ApiBibleAudioService::onlineAudioBibleIdFor(const QString &translationId)
{
    const BibleTranslation *translation = translationById(translationId);
    if (!translation || translation->noOnlineAudio) {
        return std::nullopt;
    }
    // The narration id wins when both ids are set; the text id returned last may itself be unset,
    // which also answers none.
    if (translation->narrationBibleId) {
        return translation->narrationBibleId;
    }
    return translation->onlineBibleId;
}

Task<std::optional<QString>> ApiBibleAudioService::fetchAudioBibleId(QString bibleId)
{
    try {
        Json body = Json::object();
        body["action"] = "audio-bibles";
        body["bibleId"] = ss(bibleId);
        auto call = m_deps.call(kFunctionName, body);
        const Json reply = co_await call;
        if (reply.is_object()) {
            // Only the first listed audio Bible is looked at; an empty list, or a first item
            // without a string id, falls through to null.
            const auto list = reply.find("audioBibles");
            if (list != reply.end() && list->is_array() && !list->empty() && list->front().is_object()) {
                const auto id = list->front().find("id");
                if (id != list->front().end() && id->is_string()) {
                    co_return qs(id->get<std::string>());
                }
            }
        }
    } catch (...) { }
    co_return std::nullopt;
}

SharedFuture<std::optional<QString>> ApiBibleAudioService::audioBibleIdFor(const QString &bibleId)
{
    const auto cached = m_audioBibleIds.constFind(bibleId);
    if (cached != m_audioBibleIds.constEnd()) {
        return *cached;
    }
    // The future is stored before its request has to be finished, so a second caller for the same
    // id joins the running lookup. fetchAudioBibleId catches its errors itself, so what is shared
    // is a value or null, not an exception.
    auto future = share(fetchAudioBibleId(bibleId));
    m_audioBibleIds.insert(bibleId, future);
    return future;
}

Task<std::optional<QString>> ApiBibleAudioService::chapterStreamUrl(QString bookId, int chapter, QString bibleId)
{
    if (!m_deps.isConfigured()) {
        co_return std::nullopt;
    }
    const auto code = usfmCodeForBookId(bookId);
    if (!code) {
        co_return std::nullopt;
    }
    const auto lookup = audioBibleIdFor(bibleId);
    const std::optional<QString> audioBibleId = co_await lookup;
    if (!audioBibleId) {
        co_return std::nullopt;
    }
    try {
        Json body = Json::object();
        body["action"] = "chapter";
        body["audioBibleId"] = ss(*audioBibleId);
        // The chapter id joins the USFM book code and the number with a dot: code JHN and chapter
        // 3 give "JHN.3".
        body["chapterId"] = ss(*code + QLatin1Char('.') + QString::number(chapter));
        auto call = m_deps.call(kFunctionName, body);
        const Json reply = co_await call;
        if (reply.is_object()) {
            const auto url = reply.find("resourceUrl");
            if (url != reply.end() && url->is_string() && !url->get<std::string>().empty()) {
                co_return qs(url->get<std::string>());
            }
        }
    } catch (...) { }
    co_return std::nullopt;
}

Task<bool> ApiBibleAudioService::hasAudio(QString bibleId)
{
    const auto lookup = audioBibleIdFor(bibleId);
    const std::optional<QString> audioBibleId = co_await lookup;
    co_return audioBibleId.has_value();
}
