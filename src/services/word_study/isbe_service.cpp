/*
 * Finds the encyclopedia article for a word in two stages: a local headword index turns the word
 * into article ids, then the backend row of the first id supplies the text. lookupWord passes that
 * id from entryIdsFor to articleForId, which follows at most one redirect and caches the article.
 * The index is loaded on first need, and calls arriving during the load share it. Coroutines that
 * write members after a wait first test their own copy of m_alive, because the service may be gone
 * by then.
 */
#include "services/word_study/isbe_service.h"

#include "services/backend/postgrest_query.h"
#include "services/word_study/asset_index_read.h"
#include "services/word_study/dictionary_keys.h"
#include "utils/errors.h"

#include <algorithm>

namespace {

const QString kArticleColumns = QStringLiteral("id,headword,body,redirect_to,see_also");

bool isPlain(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The queried columns do not name the work, so source stays empty until articleForId fills it from
// the index.
IsbeArticle toArticle(const Json &row, std::optional<QString> viaHeadword = std::nullopt)
{
    return IsbeArticle{JsonRead::textOrEmpty(row, "id"), JsonRead::textOrEmpty(row, "headword"), JsonRead::textOrEmpty(row, "body"),
        std::move(viaHeadword), QString()};
}

} // namespace

IsbeService &IsbeService::instance()
{
    static IsbeService service;
    return service;
}

IsbeService::IsbeService()
    : IsbeService(IsbeServiceDeps())
{ }

IsbeService::IsbeService(IsbeServiceDeps deps)
    : m_assets(deps.assets)
    , m_backend{deps.client, deps.scheduler}
    , m_alive(std::make_shared<bool>(true))
{ }

// Tells coroutines still waiting in readIndex or articleForId that the members are gone.
IsbeService::~IsbeService()
{
    *m_alive = false;
}

QString IsbeService::normalizeWord(QStringView word)
{
    QString text = word.toString().toLower();
    text.replace(QChar(0x2019), QLatin1Char('\''));
    text = text.trimmed();
    qsizetype begin = 0;
    qsizetype end = text.size();
    // "(Aaron’s)" comes out as "aaron's", since only the edges are stripped. Without a plain
    // character, begin reaches end here and the result is empty.
    while (begin < end && !isPlain(text.at(begin))) {
        ++begin;
    }
    while (end > begin && !isPlain(text.at(end - 1))) {
        --end;
    }
    return text.mid(begin, end - begin);
}

IsbeHeadwords IsbeService::decodeIndex(const QByteArray &json)
{
    const Json root = parseJsonObject(json);
    IsbeHeadwords headwords;
    headwords.source = JsonRead::textOrEmpty(root, "source");
    QHash<QString, QStringList> &index = headwords.words;
    const Json &words = JsonRead::memberOrNull(root, "words");
    if (!words.is_object()) {
        return headwords;
    }
    index.reserve(qsizetype(words.size()));
    for (auto it = words.begin(); it != words.end(); ++it) {
        if (!it->is_array()) {
            continue;
        }
        QStringList ids;
        for (const Json &id : *it) {
            if (id.is_string()) {
                ids.append(qs(id.get_ref<const std::string &>()));
            }
        }
        // A word whose ids were all dropped is still stored, with an empty list that entryIdsFor
        // passes over.
        index.insert(qs(it.key()), ids);
    }
    return headwords;
}

Task<IsbeService::Index> IsbeService::loadIndex()
{
    if (m_index) {
        co_return Index(m_index);
    }
    if (!m_indexLoad) {
        const SharedFuture<Index> load = share(readIndex());
        // A load that finished without suspending has already run the reset in readIndex. Storing
        // it now would keep a finished load in m_indexLoad, and after a failure later calls would
        // get its empty result instead of trying again.
        if (load.isReady()) {
            co_return co_await load;
        }
        m_indexLoad = load;
    }
    const SharedFuture<Index> load = *m_indexLoad;
    co_return co_await load;
}

Task<IsbeService::Index> IsbeService::readIndex()
{
    const std::shared_ptr<bool> alive = m_alive;
    auto reading = readAssetIndex(kIndexPath, m_assets, &IsbeService::decodeIndex);
    Index index = co_await reading;
    if (*alive) {
        if (index) {
            m_index = index;
        }
        // Cleared on success and failure alike: m_index answers from now on, or the next call
        // starts a new read.
        m_indexLoad.reset();
    }
    co_return index;
}

Task<QStringList> IsbeService::entryIdsFor(QString word)
{
    const QString normalized = normalizeWord(word);
    if (normalized.isEmpty() || std::any_of(normalized.begin(), normalized.end(), [](QChar c) { return c.isSpace(); })) {
        co_return QStringList();
    }
    auto loading = loadIndex();
    const Index index = co_await loading;
    if (!index) {
        co_return QStringList();
    }
    for (const QString &form : DictionaryKeys::nounForms(normalized)) {
        const auto found = index->words.constFind(form);
        // The order of nounForms decides: the first form with ids wins and later forms are not
        // merged in.
        if (found != index->words.constEnd() && !found->isEmpty()) {
            co_return QStringList(found.value());
        }
    }
    co_return QStringList();
}

Task<bool> IsbeService::hasArticle(QString word)
{
    auto finding = entryIdsFor(std::move(word));
    co_return !(co_await finding).isEmpty();
}

Task<std::optional<IsbeArticle>> IsbeService::lookupWord(QString word)
{
    auto finding = entryIdsFor(std::move(word));
    const QStringList ids = co_await finding;
    if (ids.isEmpty()) {
        co_return std::nullopt;
    }
    auto reading = articleForId(ids.front());
    co_return co_await reading;
}

Task<std::optional<Json>> IsbeService::fetchRow(QString id)
{
    if (!m_backend.isConfigured()) {
        co_return std::nullopt;
    }
    PostgrestQuery query(kTable);
    query.select(kArticleColumns).eq(QStringLiteral("id"), ss(id)).limit(1);
    auto reading = m_backend.trySelect(std::move(query), kReadLimit);
    const std::optional<QList<Json>> rows = co_await reading;
    if (!rows || rows->isEmpty() || !rows->front().is_object()) {
        co_return std::nullopt;
    }
    co_return Json(rows->front());
}

Task<std::optional<IsbeArticle>> IsbeService::articleForId(QString id)
{
    const auto cached = m_articles.constFind(id);
    if (cached != m_articles.constEnd()) {
        co_return cached.value();
    }
    const std::shared_ptr<bool> alive = m_alive;
    // The index names the work its articles come from.
    auto indexing = loadIndex();
    const Index index = co_await indexing;
    if (!*alive) {
        co_return std::nullopt;
    }
    auto reading = fetchRow(id);
    const std::optional<Json> row = co_await reading;
    if (!row) {
        co_return std::nullopt;
    }
    IsbeArticle article = toArticle(*row);
    const QString redirect = JsonRead::textOrEmpty(*row, "redirect_to");
    // A row that redirects to itself counts as the article. If the target redirects too, its own
    // text is returned; if it cannot be read, the asked row stays the answer.
    if (!redirect.isEmpty() && redirect != id) {
        auto following = fetchRow(redirect);
        const std::optional<Json> target = co_await following;
        if (target) {
            article = toArticle(*target, JsonRead::textOrEmpty(*row, "headword"));
        }
    }
    article.source = index ? index->source : QString();
    if (*alive) {
        m_articles.insert(id, article);
    }
    co_return article;
}
