#pragma once

#include "services/asset_packs/asset_packs.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/json_table.h"
#include "utils/task.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class AssetSource;

// Reading the lexicon indexes' JSON: every value a document may hold in the wrong type is
// read the one forgiving way.
namespace LexiconJson {
// The document as a table; none for valid JSON that is not an object (the wrong shape,
// which loads as the empty value). Throws FormatError on text that is not JSON.
std::optional<JsonTable> parseDocument(const QByteArray &utf8);
// Strings as they are, null as the empty text, other values in their JSON form.
QString text(const JsonTable &value);
// A number truncated towards zero; none for any other value.
std::optional<int> truncated(const JsonTable &value);
// The member under `key` when it is an object or array as asked, else null.
const JsonTable *objectAt(const JsonTable &document, const char *key);
const JsonTable *arrayAt(const JsonTable &document, const char *key);
} // namespace LexiconJson

// One built-in lexicon asset, read and parsed once per run and shared among every caller
// (the asset packs' copy first, else the built-in one). The read and the parse run on a
// worker, so the asset source must be safe to read from another thread. A
// missing asset, text that is not JSON or a failed parse answers the empty value and is
// tried again on the next call; a value that parsed, even an empty one from a document of
// the wrong shape, stays for the run.
template<typename T>
class LexiconAssetLoader
{
public:
    // Runs on a worker: it must touch nothing but its input.
    using Parse = T (*)(const QByteArray &utf8);

    LexiconAssetLoader(QString path, Parse parse, const AssetSource *assets = nullptr)
        : m_path(std::move(path))
        , m_parse(parse)
        , m_assets(assets)
    { }

    Task<std::shared_ptr<const T>> load()
    {
        if (!m_slot) {
            m_slot = share(read());
        }
        const SharedFuture<std::shared_ptr<const T>> slot = *m_slot;
        std::shared_ptr<const T> value = co_await slot;
        if (!value) {
            // The next call reads again; this one answers the empty value.
            if (m_slot && m_slot->state() == slot.state()) {
                m_slot.reset();
            }
            co_return std::make_shared<const T>();
        }
        co_return value;
    }

private:
    Task<std::shared_ptr<const T>> read()
    {
        try {
            // The read happens on the worker too: the indexes run to megabytes, and turning
            // their text into a string and back would hold up the UI loop.
            std::function<std::shared_ptr<const T>()> parse = [path = m_path, assets = m_assets, run = m_parse] {
                return std::make_shared<const T>(run(AssetPacks::readBytes(path, assets)));
            };
            auto work = runInBackground(std::move(parse));
            co_return co_await work;
        } catch (const std::exception &) {
            co_return std::shared_ptr<const T>();
        }
    }

    QString m_path;
    Parse m_parse;
    const AssetSource *m_assets;
    std::optional<SharedFuture<std::shared_ptr<const T>>> m_slot;
};
