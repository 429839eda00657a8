#pragma once

#include "services/backend/bounded_select.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class AssetSource;
class Scheduler;
class SupabaseClient;

struct IsbeServiceDeps
{
    // The headword index, read through the asset-pack reader. Default: AssetSource::instance().
    const AssetSource *assets = nullptr;
    // Default: the process's client once SupabaseService has one.
    SupabaseClient *client = nullptr;
    // Times the backend reads. Default: the client's scheduler.
    Scheduler *scheduler = nullptr;
};

// One Bible-encyclopedia article.
struct IsbeArticle
{
    QString id;
    QString headword;
    QString body;
    // The headword of the row that was asked for, when the article was reached through
    // that row's redirect.
    std::optional<QString> viaHeadword;
    // The work the articles come from as the headword index names it ("Easton's Bible
    // Dictionary (1897)"); empty when it names none.
    QString source = {};

    bool operator==(const IsbeArticle &) const = default;
};

// The built-in headword index: normalised words to article ids, and the work it indexes.
struct IsbeHeadwords
{
    QHash<QString, QStringList> words;
    QString source;
};

// The Bible-encyclopedia article of a word or of an article id. A built-in headword index
// ("assets/isbe/headwords.json", decoded once on a worker) maps normalised words to article
// ids; the articles are rows of the backend table "isbe_entries", some of which redirect
// (one step) to another article.
//
// Nothing fails outward or logs: a phrase, a missing index, an unconfigured or unreachable
// backend and a missing row answer an empty list, false or none. Articles found are kept for
// the process; misses and failed reads are not. Every backend read gives up after
// kReadLimit. All calls run on the UI loop.
class IsbeService : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kReadLimit{15};
    static inline const QString kIndexPath = QStringLiteral("assets/isbe/headwords.json");
    static inline const QString kTable = QStringLiteral("isbe_entries");

    static IsbeService &instance();
    IsbeService();
    explicit IsbeService(IsbeServiceDeps deps);
    ~IsbeService() override;

    // Lower-cased, the right single quotation mark made an apostrophe, trimmed, and every
    // leading and trailing run outside a–z and 0–9 removed (accented edge letters too).
    static QString normalizeWord(QStringView word);
    // The index asset's word -> article ids and its "source"; a missing "words" gives an
    // empty map, ids that are not text are dropped, a "source" that is no text counts as
    // none. Throws FormatError for text that is no object.
    static IsbeHeadwords decodeIndex(const QByteArray &json);

    // The article ids of the word, through its noun forms (angel finds "angels").
    Task<QStringList> entryIdsFor(QString word);
    // Whether the index names an article for the word; never asks the backend.
    Task<bool> hasArticle(QString word);
    // The article of the word's first id, or none; its source is the index's.
    Task<std::optional<IsbeArticle>> lookupWord(QString word);
    Task<std::optional<IsbeArticle>> articleForId(QString id);

private:
    using Index = std::shared_ptr<const IsbeHeadwords>;

    Task<Index> loadIndex();
    Task<Index> readIndex();
    // The row of an id, or none when there is none or the read failed.
    Task<std::optional<Json>> fetchRow(QString id);

    const AssetSource *m_assets;
    BackendReader m_backend;
    Index m_index;
    std::optional<SharedFuture<Index>> m_indexLoad;
    QHash<QString, IsbeArticle> m_articles;
    std::shared_ptr<bool> m_alive;
};
