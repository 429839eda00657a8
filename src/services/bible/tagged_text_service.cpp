/*
 * Turns source-language Bible chapters into per-verse word tokens and answers which Strong's
 * number a given word carries. A word lookup builds the map of its verse, which awaits the
 * chapter's tokens; these come from the process cache, from a load already running, or from a new
 * load that asks the offline reader before the backend. The cache and the in-flight table share
 * one key, source|book|chapter, and an entry leaves the in-flight table when its load ends.
 * Exceptions from either reader pass through the loading steps and stop in chapterTokens, which
 * turns them into an empty chapter.
 */
#include "services/bible/tagged_text_service.h"

#include "constants/bible_translations.h"
#include "services/backend/paged_select.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/versification.h"
#include "utils/log.h"

namespace {

// The parameters are values because a coroutine keeps its own copies across suspension, while a
// reference could outlive the caller's string.
Task<QList<TaggedRow>> rowsFromProcessBackend(QString source, QString bookId, int chapter)
{
    SupabaseService &backend = SupabaseService::instance();
    if (!backend.isInitialized()) {
        co_return QList<TaggedRow>();
    }
    co_return co_await TaggedTextService::backendTaggedRows(backend.client(), source, bookId, chapter);
}

} // namespace

TaggedTextService &TaggedTextService::instance()
{
    static TaggedTextService service;
    return service;
}

TaggedTextService::TaggedTextService()
    : TaggedTextService(Deps())
{ }

// Each dependency left empty is filled separately, so a caller may replace one reader and keep the
// default for the other. After this both are set, and chapterRows uses them without checking.
TaggedTextService::TaggedTextService(Deps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.offline) {
        m_deps.offline = &OfflineTaggedText::instance();
    }
    if (!m_deps.backendRows) {
        m_deps.backendRows = [](QString source, QString bookId, int chapter) {
            return rowsFromProcessBackend(std::move(source), std::move(bookId), chapter);
        };
    }
}

std::optional<QString> TaggedTextService::sourceForTranslation(const QString &translationId)
{
    const QString id = translationId.toLower();
    // Answered before the table lookup, so this id has a source whether or not the table lists it.
    if (id == QLatin1String("lxxgr")) {
        return QStringLiteral("LXXGK");
    }
    const BibleTranslation *entry = translationById(id);
    if (!entry) {
        return std::nullopt;
    }
    if (entry->language == QLatin1String("grc")) {
        return QStringLiteral("TAGNT");
    }
    if (entry->language == QLatin1String("hbo")) {
        return QStringLiteral("TAHOT");
    }
    return std::nullopt;
}

// Token lists of all converted verses are joined before the map is built, so occurrences are
// counted across them. A form found once in each of two verses gets the keys "form|0" and
// "form|1".
Task<QHash<QString, QString>> TaggedTextService::verseStrongMap(
    QString bookId, int chapter, QString source, QString translationId, int verse)
{
    QList<ChapterVerse> verses;
    if (MasoreticVersification::usesMasoreticNumbering(translationId)) {
        verses = MasoreticVersification::toCanonical(bookId, chapter, verse);
    } else {
        verses = {ChapterVerse{chapter, verse}};
    }
    QList<TaggedToken> tokens;
    for (const ChapterVerse &pair : verses) {
        // The chapter comes from the converted pair, since conversion can move a verse into
        // another chapter. A verse without tokens yields an empty list and adds nothing.
        const ChapterTokens shaped = co_await chapterTokens(source, bookId, pair.chapter);
        tokens += shaped.value(pair.verse);
    }
    co_return strongMapForTokens(tokens);
}

// foldedWord must already be folded the way the tokens are, because it is compared as plain text.
// Asking for occurrence 2 of a form whose map holds only "form|0" returns that first number. If
// the first appearance carries no number, "form|0" is absent and the fallback finds nothing.
Task<std::optional<QString>> TaggedTextService::strongForWord(
    QString bookId, int chapter, QString foldedWord, int occurrence, QString source, QString translationId, int verse)
{
    const QHash<QString, QString> map = co_await verseStrongMap(bookId, chapter, source, translationId, verse);
    const QString key = foldedWord + QLatin1Char('|');
    if (const auto hit = map.constFind(key + QString::number(occurrence)); hit != map.constEnd()) {
        co_return *hit;
    }
    if (const auto first = map.constFind(key + QLatin1Char('0')); first != map.constEnd()) {
        co_return *first;
    }
    co_return std::nullopt;
}

Task<TaggedTextService::ChapterTokens> TaggedTextService::chapterTokens(QString source, QString bookId, int chapter)
{
    const QString key = source + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(chapter);
    if (const auto cached = m_chapters.constFind(key); cached != m_chapters.constEnd()) {
        co_return *cached;
    }
    if (const auto pending = m_inFlight.constFind(key); pending != m_inFlight.constEnd()) {
        // Copied out of the table because the call that started the load removes the entry when it
        // ends, which would leave the iterator dangling across the await.
        const SharedFuture<ChapterTokens> joined = *pending;
        try {
            co_return co_await joined;
        } catch (const std::exception &) {
            // The failure is logged by the call that started the load; those that joined it just
            // get an empty chapter.
            co_return ChapterTokens();
        }
    }
    const SharedFuture<ChapterTokens> load = share(loadChapterTokens(source, bookId, chapter));
    // A load that has already finished needs no entry. Otherwise the entry lets later calls for
    // the same key await this load instead of starting a second one.
    if (!load.isReady()) {
        m_inFlight.insert(key, load);
    }
    try {
        ChapterTokens tokens = co_await load;
        m_inFlight.remove(key);
        // Any load that ends without an exception is kept, including one that found no rows.
        m_chapters.insert(key, tokens);
        co_return tokens;
    } catch (const std::exception &error) {
        // Not cached: the next request for the chapter asks again.
        m_inFlight.remove(key);
        debugPrint(QStringLiteral("[TaggedText] %1 failed: %2").arg(key, errorMessage(error)));
        co_return ChapterTokens();
    }
}

Task<TaggedTextService::ChapterTokens> TaggedTextService::loadChapterTokens(QString source, QString bookId, int chapter)
{
    const QList<TaggedRow> rows = co_await chapterRows(source, bookId, chapter);
    co_return shapeChapterTokens(rows);
}

Task<QList<TaggedRow>> TaggedTextService::chapterRows(QString source, QString bookId, int chapter)
{
    // An offline file that answers, even without the chapter, is the whole truth.
    std::optional<QList<TaggedRow>> offline = co_await m_deps.offline->rows(bookId, chapter, source);
    if (offline) {
        co_return std::move(*offline);
    }
    co_return co_await m_deps.backendRows(source, bookId, chapter);
}

// The client is held by reference across the awaits, so it must outlive the task.
Task<QList<TaggedRow>> TaggedTextService::backendTaggedRows(SupabaseClient &client, QString source, QString bookId, int chapter)
{
    if (!client.isConfigured()) {
        co_return QList<TaggedRow>();
    }
    PostgrestQuery query(QStringLiteral("tagged_original_text"));
    query.select(QStringLiteral("verse,position,form,strong_number"))
        .eq(QStringLiteral("source"), ss(source))
        .eq(QStringLiteral("book_id"), ss(bookId))
        .eq(QStringLiteral("chapter"), chapter)
        // (verse, position) is unique within a chapter, so pages neither skip nor repeat.
        .order(QStringLiteral("verse"))
        .order(QStringLiteral("position"));
    // Position is requested for ordering only and is not copied into the rows. The order of the
    // list carries it from here on, and occurrence counting depends on that order.
    const QList<Json> rows = co_await selectAllPages(client, std::move(query));
    QList<TaggedRow> out;
    out.reserve(rows.size());
    for (const Json &row : rows) {
        if (!row.is_object()) {
            continue;
        }
        const auto verse = row.find("verse");
        const auto form = row.find("form");
        // A row without a numeric verse or a text form cannot be placed or folded, so it is
        // dropped alone and the rest of the chapter stands.
        if (verse == row.end() || !verse->is_number() || form == row.end() || !form->is_string()) {
            continue;
        }
        const auto strong = row.find("strong_number");
        // A missing Strong's number still produces a row, because unnumbered words count as
        // occurrences too.
        out.append(TaggedRow{qs(form->get<std::string>()), strong == row.end() ? QString() : jsonText(*strong), int(verse->get<double>())});
    }
    co_return out;
}
