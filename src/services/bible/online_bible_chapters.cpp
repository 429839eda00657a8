#include "services/bible/online_bible_chapters.h"

#include "config/build_config.h"
#include "services/backend/supabase_service.h"
#include "services/bible/bible_quotation_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/bible/chapter_mark_wire.h"
#include "utils/log.h"

namespace {

struct BookCode
{
    const char *bookId;
    const char *code;
};

// The 66 canonical books in order.
constexpr BookCode kBookCodes[] = {
    {"genesis", "GEN"},
    {"exodus", "EXO"},
    {"leviticus", "LEV"},
    {"numbers", "NUM"},
    {"deuteronomy", "DEU"},
    {"joshua", "JOS"},
    {"judges", "JDG"},
    {"ruth", "RUT"},
    {"1-samuel", "1SA"},
    {"2-samuel", "2SA"},
    {"1-kings", "1KI"},
    {"2-kings", "2KI"},
    {"1-chronicles", "1CH"},
    {"2-chronicles", "2CH"},
    {"ezra", "EZR"},
    {"nehemiah", "NEH"},
    {"esther", "EST"},
    {"job", "JOB"},
    {"psalms", "PSA"},
    {"proverbs", "PRO"},
    {"ecclesiastes", "ECC"},
    {"song-of-solomon", "SNG"},
    {"isaiah", "ISA"},
    {"jeremiah", "JER"},
    {"lamentations", "LAM"},
    {"ezekiel", "EZK"},
    {"daniel", "DAN"},
    {"hosea", "HOS"},
    {"joel", "JOL"},
    {"amos", "AMO"},
    {"obadiah", "OBA"},
    {"jonah", "JON"},
    {"micah", "MIC"},
    {"nahum", "NAM"},
    {"habakkuk", "HAB"},
    {"zephaniah", "ZEP"},
    {"haggai", "HAG"},
    {"zechariah", "ZEC"},
    {"malachi", "MAL"},
    {"matthew", "MAT"},
    {"mark", "MRK"},
    {"luke", "LUK"},
    {"john", "JHN"},
    {"acts", "ACT"},
    {"romans", "ROM"},
    {"1-corinthians", "1CO"},
    {"2-corinthians", "2CO"},
    {"galatians", "GAL"},
    {"ephesians", "EPH"},
    {"philippians", "PHP"},
    {"colossians", "COL"},
    {"1-thessalonians", "1TH"},
    {"2-thessalonians", "2TH"},
    {"1-timothy", "1TI"},
    {"2-timothy", "2TI"},
    {"titus", "TIT"},
    {"philemon", "PHM"},
    {"hebrews", "HEB"},
    {"james", "JAS"},
    {"1-peter", "1PE"},
    {"2-peter", "2PE"},
    {"1-john", "1JN"},
    {"2-john", "2JN"},
    {"3-john", "3JN"},
    {"jude", "JUD"},
    {"revelation", "REV"},
};

const QHash<QString, QString> &codesByBook()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> result;
        for (const BookCode &entry : kBookCodes) {
            result.insert(QString::fromUtf8(entry.bookId), QString::fromUtf8(entry.code));
        }
        return result;
    }();
    return map;
}

const QHash<QString, QString> &booksByCode()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> result;
        for (auto it = codesByBook().constBegin(); it != codesByBook().constEnd(); ++it) {
            result.insert(it.value(), it.key());
        }
        return result;
    }();
    return map;
}

const Json &memberOrNull(const Json &object, const char *key)
{
    static const Json null;
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

// The backend client's function call, once the boot step "supabase" has created it.
QCoro::Task<Json> callBackendFunction(QString name, Json body)
{
    if (!SupabaseService::instance().isInitialized()) {
        throw StateError(QStringLiteral("backend client not initialized"));
    }
    auto call = SupabaseService::instance().client().invokeFunction(std::move(name), std::move(body));
    co_return co_await call;
}

} // namespace

std::optional<QString> usfmCodeForBookId(const QString &bookId)
{
    const auto it = codesByBook().constFind(bookId.toLower());
    if (it == codesByBook().constEnd()) {
        return std::nullopt;
    }
    return *it;
}

std::optional<QString> bookIdForUsfmCode(const QString &code)
{
    const auto it = booksByCode().constFind(code.toUpper());
    if (it == booksByCode().constEnd()) {
        return std::nullopt;
    }
    return *it;
}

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
    body["chapterId"] = ss(usfmCode + QLatin1Char('.') + QString::number(chapter));
    body["format"] = 3;
    return body;
}

std::optional<OnlineChapter> ApiBibleService::parseReply(const Json &reply)
{
    using ChapterMarkWire::WordIndexRule;
    if (!reply.is_object()) {
        return std::nullopt;
    }
    const Json &verses = memberOrNull(reply, "verses");
    if (!verses.is_array()) {
        return std::nullopt;
    }
    OnlineChapter chapter;
    for (const Json &item : verses) {
        if (!item.is_object()) {
            continue;
        }
        const Json &number = memberOrNull(item, "number");
        const Json &text = memberOrNull(item, "text");
        if (!number.is_number() || !text.is_string()) {
            continue;
        }
        const QString verseText = qs(text.get_ref<const std::string &>());
        if (verseText.trimmed().isEmpty()) {
            continue;
        }
        chapter.verses.append({*ChapterMarkWire::truncatedNumber(number), verseText});
    }
    if (chapter.verses.isEmpty()) {
        return std::nullopt;
    }
    chapter.paragraphs = ChapterMarkWire::parseVerseNumbers(memberOrNull(reply, "paragraphs"), WordIndexRule::AnyNumber);
    chapter.poetry = ChapterMarkWire::parseVerseNumbers(memberOrNull(reply, "poetry"), WordIndexRule::AnyNumber);
    try {
        chapter.lines = ChapterMarkWire::parseLines(memberOrNull(reply, "lines"), WordIndexRule::AnyNumber);
    } catch (const FormatError &) {
        return std::nullopt;
    }
    chapter.headings = ChapterMarkWire::parseHeadings(memberOrNull(reply, "headings"));
    chapter.quotes = BibleQuotationService::parseWire(memberOrNull(reply, "quotes"));
    chapter.smallCaps = BibleSmallCapsService::parseWire(memberOrNull(reply, "smallCaps"));
    const Json &format = memberOrNull(reply, "format");
    chapter.completeLines = format.is_number() && format.get<double>() == 3.0;
    return chapter;
}

QCoro::Task<std::optional<OnlineChapter>> ApiBibleService::fetchChapter(QString bibleId, QString bookId, int chapter)
{
    if (!BuildConfig::isBackendUrlConfigured(*m_deps.baseUrl)) {
        co_return std::nullopt;
    }
    const auto code = usfmCodeForBookId(bookId);
    if (!code) {
        co_return std::nullopt;
    }
    try {
        auto call = m_deps.callFunction(kFunctionName, requestBody(bibleId, *code, chapter));
        const Json reply = co_await call;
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

QString OnlineBibleChapters::key(const QString &translationId, const QString &bookId, int chapter)
{
    return translationId + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter);
}

std::optional<QList<BibleVerseData>> OnlineBibleChapters::cached(const QString &translationId, const QString &bookId, int chapter) const
{
    const auto it = m_chapters.constFind(key(translationId.toLower(), bookId, chapter));
    if (it == m_chapters.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

QCoro::Task<QList<BibleVerseData>> OnlineBibleChapters::verses(BibleTranslation entry, QString bookId, int chapter)
{
    const QString cacheKey = key(entry.id, bookId, chapter);
    if (const auto it = m_chapters.constFind(cacheKey); it != m_chapters.constEnd()) {
        co_return QList<BibleVerseData>(*it); // a copy: GCC 12 moves from a co_return operand
    }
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
    m_chapters.insert(cacheKey, list);
    recordOnlineChapterMarks(bookId, chapter, fetched->completeLines, fetched->headings, fetched->lines, fetched->paragraphs,
        fetched->poetry, fetched->quotes, fetched->smallCaps, entry.id, m_deps.marks);
    co_return list;
}
