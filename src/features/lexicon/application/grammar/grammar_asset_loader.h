#pragma once

#include "features/lexicon/application/grammar/grammar_asset_deps.h"
#include "services/asset_packs/asset_packs.h"
#include "utils/async.h"
#include "utils/background.h"

#include <QByteArray>
#include <QCoroTask>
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
    QCoro::Task<Shared> value()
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
    QCoro::Task<Shared> load()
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
