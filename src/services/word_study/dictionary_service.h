#pragma once

#include "services/backend/bounded_select.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/sorted_text_set.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class AssetSource;
class Scheduler;
class SupabaseClient;

struct DictionaryServiceDeps
{
    // The headword indexes, read through the asset-pack reader. Default: AssetSource::instance().
    const AssetSource *assets = nullptr;
    // Default: the process's client once SupabaseService has one.
    SupabaseClient *client = nullptr;
    // Times the backend reads. Default: the client's scheduler.
    Scheduler *scheduler = nullptr;
};

// One sense or article of a general-language dictionary.
struct DictionaryEntry
{
    QString id;
    QString headword;
    std::optional<QString> pos;
    std::optional<QString> syllables;
    std::optional<QString> pronunciation;
    QString body;
    QString source;

    bool operator==(const DictionaryEntry &) const = default;
};

// What the dictionary holds for a word: the word as the caller gave it and its entries
// (never empty), in row order.
struct DictionaryResult
{
    QString word;
    QList<DictionaryEntry> entries;

    // True when the entry was reached through another form of the word (loved → love).
    bool viaForm() const;

    bool operator==(const DictionaryResult &) const = default;
};

// A word of the English or Spanish text in the dictionary. The word is turned into its
// candidate keys (DictionaryKeys); the first one the language's built-in headword index
// ("assets/dictionary/<language>.json", decoded once on a worker) knows is its key, and
// the entries of that key are rows of the backend table "dictionary_entries", whose alias
// rows are followed one step.
//
// Nothing fails outward or logs: a language other than "en" and "es", a phrase, a missing
// or malformed index, an unconfigured or unreachable backend all answer none (false).
// Answers of the backend, "no entry" included, are remembered per language and key for the
// process; failed reads (and a failed index load) are tried again. Every backend read gives
// up after kReadLimit. All calls run on the UI loop.
class DictionaryService : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kReadLimit{15};
    // The most rows read for a key.
    static constexpr int kRowLimit = 6;
    static inline const QString kTable = QStringLiteral("dictionary_entries");

    static DictionaryService &instance();
    DictionaryService();
    explicit DictionaryService(DictionaryServiceDeps deps);
    ~DictionaryService() override;

    // "assets/dictionary/<language>.json".
    static QString indexAssetPath(const QString &language);
    static bool isSupportedLanguage(const QString &language);
    // The keys of an index asset ({"words": [...]}); a missing "words" gives an empty set.
    // Throws FormatError for text that is no object or a key that is no text.
    static SortedTextSet decodeIndex(const QByteArray &json);

    // The first candidate key of the word that the language's index holds, or none.
    Task<std::optional<QString>> keyFor(QString language, QString word);
    // Whether keyFor finds a key; never asks the backend, so it also answers offline.
    Task<bool> hasEntry(QString language, QString word);
    // The entries of the word's key, or none.
    Task<std::optional<DictionaryResult>> lookup(QString language, QString word);

private:
    using Index = std::shared_ptr<const SortedTextSet>;

    Task<Index> loadIndex(QString language);
    Task<Index> readIndex(QString language);
    Task<std::optional<QList<Json>>> fetchRows(QString language, QString key);
    Task<std::optional<QList<Json>>> fetchByIds(QStringList ids);

    const AssetSource *m_assets;
    BackendReader m_backend;
    QHash<QString, Index> m_indexes;
    QHash<QString, SharedFuture<Index>> m_indexLoads;
    // "<language>:<key>" -> entries, or none when the rows held no entry.
    QHash<QString, std::optional<QList<DictionaryEntry>>> m_results;
    std::shared_ptr<bool> m_alive;
};
