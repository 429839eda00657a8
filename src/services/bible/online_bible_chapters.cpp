/*
 * Fetches chapters of online translations from a backend function and keeps their verses in
 * memory. OnlineBibleChapters::verses() answers from its cache or calls
 * ApiBibleService::fetchChapter(), which builds the request and has parseReply() check and convert
 * the answer. A usable chapter is cached and its marks go to the mark services, so a cache hit
 * does not send them again. Failures travel as nullopt and reach the caller as an empty list that
 * is not cached.
 */
#include "services/bible/online_bible_chapters.h"

#include "config/build_config.h"
#include "services/backend/supabase_service.h"
#include "services/bible/bible_quotation_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/bible/chapter_mark_wire.h"
#include "utils/log.h"

namespace {

// The backend client's function call, once the boot step "supabase" has created it.
Task<Json> callBackendFunction(QString name, Json body)
{
    if (!SupabaseService::instance().isInitialized()) {
        throw StateError(QStringLiteral("backend client not initialized"));
    }
    auto call = SupabaseService::instance().client().invokeFunction(std::move(name), std::move(body));
    co_return co_await call;
}

} // namespace

ApiBibleService &ApiBibleService::instance()
{
    static ApiBibleService service;
    return service;
}

ApiBibleService::ApiBibleService()
    : ApiBibleService(Deps{})
{ }

ApiBibleService::ApiBibleService(Deps deps)
    : m_deps(std::move(deps))
{
    // The URL serves only as the check in fetchChapter(); the request itself goes through
    // `callFunction`. A custom `callFunction` is thus reached only if this URL counts as
    // configured.
    if (!m_deps.baseUrl) {
        m_deps.baseUrl = BuildConfig::supabaseUrl();
    }
    if (!m_deps.callFunction) {
        m_deps.callFunction = &callBackendFunction;
    }
}

Json ApiBibleService::requestBody(const QString &bibleId, const QString &usfmCode, int chapter)
{
    Json body = Json::object();
    body["bibleId"] = ss(bibleId);
    // Code "GEN" and chapter 3 give "GEN.3".
    body["chapterId"] = ss(usfmCode + QLatin1Char('.') + QString::number(chapter));
    body["format"] = 3;
    return body;
}

// Verses decide whether there is a chapter at all, so they are read first and the marks only once
// a verse has been kept. Bad verse items are skipped singly.
std::optional<OnlineChapter> ApiBibleService::parseReply(const Json &reply)
{
    using ChapterMarkWire::WordIndexRule;
    if (!reply.is_object()) {
        return std::nullopt;
    }
    const Json &verses = JsonRead::memberOrNull(reply, "verses");
    if (!verses.is_array()) {
        return std::nullopt;
    }
    OnlineChapter chapter;
    for (const Json &item : verses) {
        if (!item.is_object()) {
            continue;
        }
        const Json &number = JsonRead::memberOrNull(item, "number");
        const Json &text = JsonRead::memberOrNull(item, "text");
        if (!number.is_number() || !text.is_string()) {
            continue;
        }
        // Trimming serves the emptiness test alone; the text is stored with its white space.
        const QString verseText = qs(text.get_ref<const std::string &>());
        if (verseText.trimmed().isEmpty()) {
            continue;
        }
        // Dereferencing without a test relies on the is_number() check above. A number such as 3.7
        // becomes verse 3.
        chapter.verses.append({*ChapterMarkWire::truncatedNumber(number), verseText});
    }
    if (chapter.verses.isEmpty()) {
        return std::nullopt;
    }
    chapter.paragraphs = ChapterMarkWire::parseVerseNumbers(JsonRead::memberOrNull(reply, "paragraphs"), WordIndexRule::AnyNumber);
    chapter.poetry = ChapterMarkWire::parseVerseNumbers(JsonRead::memberOrNull(reply, "poetry"), WordIndexRule::AnyNumber);
    // A line level that is not a number rejects the entire reply, including the verses already
    // read.
    try {
        chapter.lines = ChapterMarkWire::parseLines(JsonRead::memberOrNull(reply, "lines"), WordIndexRule::AnyNumber);
    } catch (const FormatError &) {
        return std::nullopt;
    }
    chapter.headings = ChapterMarkWire::parseHeadings(JsonRead::memberOrNull(reply, "headings"));
    chapter.quotes = BibleQuotationService::parseWire(JsonRead::memberOrNull(reply, "quotes"));
    chapter.smallCaps = BibleSmallCapsService::parseWire(JsonRead::memberOrNull(reply, "smallCaps"));
    const Json &format = JsonRead::memberOrNull(reply, "format");
    // Compared as a double, so 3 and 3.0 both count. A missing or non-numeric format leaves the
    // lines marked as incomplete.
    chapter.completeLines = format.is_number() && format.get<double>() == 3.0;
    return chapter;
}

Task<std::optional<OnlineChapter>> ApiBibleService::fetchChapter(QString bibleId, QString bookId, int chapter)
{
    if (!BuildConfig::isBackendUrlConfigured(*m_deps.baseUrl)) {
        co_return std::nullopt;
    }
    // A book id without a USFM code ends here, before any request is made.
    const auto code = usfmCodeForBookId(bookId);
    if (!code) {
        co_return std::nullopt;
    }
    try {
        auto call = m_deps.callFunction(kFunctionName, requestBody(bibleId, *code, chapter));
        const Json reply = co_await call;
        // Parsing stays inside the try block, so a std::exception thrown while reading the reply
        // is logged and answered with none, like a failed call.
        co_return parseReply(reply);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ApiBibleService] %1 %2.%3 failed: %4").arg(bibleId, *code).arg(chapter).arg(errorMessage(error)));
        co_return std::nullopt;
    }
}

OnlineBibleChapters::OnlineBibleChapters()
    : OnlineBibleChapters(Deps{})
{ }

OnlineBibleChapters::OnlineBibleChapters(Deps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.api) {
        m_deps.api = &ApiBibleService::instance();
    }
}

// Translation "web", book "gen" and chapter 3 give "web:gen:3".
QString OnlineBibleChapters::key(const QString &translationId, const QString &bookId, int chapter)
{
    return translationId + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter);
}

// Looks only in memory and never fetches. The id is lower-cased here while verses() stores under
// `entry.id` as it stands, so a hit depends on entry ids being lower case.
std::optional<QList<BibleVerseData>> OnlineBibleChapters::cached(const QString &translationId, const QString &bookId, int chapter) const
{
    const auto it = m_chapters.constFind(key(translationId.toLower(), bookId, chapter));
    if (it == m_chapters.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

Task<QList<BibleVerseData>> OnlineBibleChapters::verses(BibleTranslation entry, QString bookId, int chapter)
{
    const QString cacheKey = key(entry.id, bookId, chapter);
    if (const auto it = m_chapters.constFind(cacheKey); it != m_chapters.constEnd()) {
        co_return QList<BibleVerseData>(*it); // a copy: GCC 12 moves from a co_return operand
    }
    // A translation without an online id has nothing to request and gives an empty list.
    if (!entry.onlineBibleId) {
        co_return {};
    }
    auto fetch = m_deps.api->fetchChapter(*entry.onlineBibleId, bookId, chapter);
    const std::optional<OnlineChapter> fetched = co_await fetch;
    if (!fetched || fetched->verses.isEmpty()) {
        co_return {};
    }
    QList<BibleVerseData> list;
    list.reserve(fetched->verses.size());
    for (const OnlineChapter::Verse &verse : fetched->verses) {
        list.append(BibleVerseData{verse.number, verse.text, std::nullopt});
    }
    // When two reads of one chapter overlap, the later one to finish replaces the entry and
    // records the marks again.
    m_chapters.insert(cacheKey, list);
    // Service pointers left null in `m_deps.marks` are replaced by the shared services inside this
    // call.
    recordOnlineChapterMarks(bookId, chapter, fetched->completeLines, fetched->headings, fetched->lines, fetched->paragraphs,
        fetched->poetry, fetched->quotes, fetched->smallCaps, entry.id, m_deps.marks);
    co_return list;
}
