#pragma once

#include "constants/bible_books.h"
#include "features/lexicon/application/grammar/grammar_asset_deps.h"
#include "services/asset_packs/asset_packs.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/json_table.h"
#include "utils/task.h"

#include <QByteArray>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The load of one built-in grammar data asset (the sentence structure, the clauses, the
// rule places), shared by its store: read (the installed pack's copy first) and parsed
// on a worker once, however many callers ask while it runs. A read or parse that fails
// in any way is the empty value, and an empty value is dropped at the next asset-pack
// change, so the request after it reads the asset again (the pack that carries it may
// just have been installed); a value with content stays for the process.
// `Value` needs `isEmpty()`; `parse` runs on the worker, touches nothing but its input
// and may throw.
template<typename Value>
class GrammarAssetLoader
{
public:
    using Shared = std::shared_ptr<const Value>;
    using Parse = Value (*)(const QByteArray &utf8);

    GrammarAssetLoader(QString path, Parse parse, GrammarAssetDeps deps)
        : m_path(std::move(path))
        , m_parse(parse)
        , m_deps(std::move(deps))
    {
        if (!m_deps.listenForPackChanges) {
            m_deps.listenForPackChanges = [](std::function<void()> callback) {
                return QObject::connect(&AssetPackChanges::instance(), &AssetPackChanges::changed, &AssetPackChanges::instance(),
                    [callback = std::move(callback)] { runGuarded(callback, QStringLiteral("GrammarAssetLoader")); });
            };
        }
        m_packChanges = m_deps.listenForPackChanges([this] { forgetEmpty(); });
    }

    ~GrammarAssetLoader() { QObject::disconnect(m_packChanges); }
    GrammarAssetLoader(const GrammarAssetLoader &) = delete;
    GrammarAssetLoader &operator=(const GrammarAssetLoader &) = delete;

    // The loaded value; never fails.
    Task<Shared> value()
    {
        if (m_loaded) {
            co_return Shared(m_loaded);
        }
        if (m_inFlight) {
            const SharedFuture<Shared> joined = *m_inFlight;
            co_return co_await joined;
        }
        const SharedFuture<Shared> started = share(load());
        // A load that finished at once has already stored its value.
        if (!started.isReady()) {
            m_inFlight = started;
        }
        co_return co_await started;
    }

    // Drops an empty value, so that the next request reads the asset again.
    void forgetEmpty()
    {
        if (m_loaded && m_loaded->isEmpty()) {
            m_loaded.reset();
        }
    }

private:
    Task<Shared> load()
    {
        Shared loaded;
        try {
            std::function<Shared()> work = [path = m_path, assets = m_deps.assets, parse = m_parse]() -> Shared {
                return std::make_shared<const Value>(parse(AssetPacks::readBytes(path, assets)));
            };
            auto reading = runInBackground(std::move(work));
            loaded = co_await reading;
        } catch (...) {
            loaded = std::make_shared<const Value>();
        }
        m_loaded = loaded;
        m_inFlight.reset();
        co_return loaded;
    }

    QString m_path;
    Parse m_parse;
    GrammarAssetDeps m_deps;
    QMetaObject::Connection m_packChanges;
    Shared m_loaded;
    std::optional<SharedFuture<Shared>> m_inFlight;
};

// One verse's entry in a grammar asset's map (book id -> "<chapter>:<verse>" -> entry); null
// when the book or the verse is not in it.
template<typename Entry>
const Entry *grammarVerseEntry(const QHash<QString, QHash<QString, Entry>> &books, const QString &bookId, int chapter, int verse)
{
    const auto book = books.constFind(bookId);
    if (book == books.constEnd()) {
        return nullptr;
    }
    const auto found = book->constFind(QString::number(chapter) + QLatin1Char(':') + QString::number(verse));
    return found == book->constEnd() ? nullptr : &*found;
}

// Whether a grammar asset's map holds a book of the same testament as `bookId`: the data of
// one language says nothing about verses of the other. False for an unknown id.
template<typename Entry>
bool grammarBooksCoverTestamentOf(const QHash<QString, QHash<QString, Entry>> &books, const QString &bookId)
{
    const BibleBookEntry *asked = bibleBookEntry(bookId);
    if (!asked) {
        return false;
    }
    for (auto book = books.constBegin(); book != books.constEnd(); ++book) {
        const BibleBookEntry *held = bibleBookEntry(book.key());
        if (held && held->testament == asked->testament) {
            return true;
        }
    }
    return false;
}

// A grammar asset's map, {"books": {<book id>: {"<chapter>:<verse>": <entry>}}}: `read`
// turns one verse's value into its entry, or none to leave the verse out; a book that is
// not an object is left out. Text that is not a JSON object, or a "books" that is not one,
// gives the empty map, and so does anything `read` throws: a broken asset is dropped whole.
template<typename Entry, typename Read>
QHash<QString, QHash<QString, Entry>> parseGrammarBooks(const QByteArray &utf8, Read read)
{
    QHash<QString, QHash<QString, Entry>> books;
    try {
        const JsonTable document = parseJsonTable(utf8);
        const auto found = document.find("books");
        if (found == document.end() || !found->is_object()) {
            return books;
        }
        for (auto book = found->begin(); book != found->end(); ++book) {
            if (!book.value().is_object()) {
                continue;
            }
            QHash<QString, Entry> verses;
            verses.reserve(qsizetype(book.value().size()));
            for (auto verse = book.value().begin(); verse != book.value().end(); ++verse) {
                if (std::optional<Entry> entry = read(verse.value())) {
                    verses.insert(QString::fromStdString(verse.key()), std::move(*entry));
                }
            }
            books.insert(QString::fromStdString(book.key()), std::move(verses));
        }
    } catch (...) {
        return {};
    }
    return books;
}
