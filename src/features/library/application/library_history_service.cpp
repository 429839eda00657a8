/*
 * Reads three history files once per service and offers the combined result to Qt views. load()
 * keeps the shared future of loadAll(), which runs shelf() for each file and then filters the
 * creeds. LibraryHistoryProvider asks the service on first use and stores the settled value before
 * it emits changed(), so its getters answer without waiting. It holds the service by reference, so
 * the service must outlive it.
 */
#include "features/library/application/library_history_service.h"

#include "services/assets/asset_source.h"
#include "utils/background.h"
#include "utils/log.h"

LibraryHistoryService &LibraryHistoryService::instance()
{
    // Never deleted, so it stays valid while other static objects are destroyed at exit.
    static LibraryHistoryService *service = new LibraryHistoryService;
    return *service;
}

LibraryHistoryService::LibraryHistoryService(const AssetSource *assets)
    : m_assets(assets)
{ }

const QStringList &LibraryHistoryService::droppedCreedIds()
{
    static const QStringList ids
        = {QStringLiteral("nicaea-i-creed"), QStringLiteral("nicaea-i-canons"), QStringLiteral("constantinople-i-canons"),
            QStringLiteral("ephesus-canons"), QStringLiteral("chalcedon-canons"), QStringLiteral("constantinople-ii-capitula"),
            QStringLiteral("constantinople-iii-definition"), QStringLiteral("nicaea-ii-decree"), QStringLiteral("nicaea-ii-canons")};
    return ids;
}

SharedFuture<LibraryHistory> LibraryHistoryService::load()
{
    // The future is kept, not the result, so calls made during the load share it too.
    if (!m_load) {
        m_load = share(loadAll());
    }
    return *m_load;
}

Task<LibraryHistory> LibraryHistoryService::loadAll()
{
    // Started together; each decodes on its own worker.
    auto people = shelf(HistoryKind::person, kPeoplePath);
    auto creeds = shelf(HistoryKind::creed, kCreedsPath);
    auto hymns = shelf(HistoryKind::hymn, kHymnsPath);
    LibraryHistory history;
    history.people = co_await people;
    history.creeds = co_await creeds;
    history.hymns = co_await hymns;
    // Compares whole ids, and runs before the history is handed out, so no reader sees the dropped
    // entries.
    history.creeds.removeIf([](const HistoryEntry &entry) { return droppedCreedIds().contains(entry.id); });
    co_return history;
}

Task<QList<HistoryEntry>> LibraryHistoryService::shelf(HistoryKind kind, QString path)
{
    const AssetSource *assets = m_assets ? m_assets : &AssetSource::instance();
    try {
        // Captures copies, since the work runs on another thread.
        std::function<QList<HistoryEntry>()> work = [assets, kind, path]() -> QList<HistoryEntry> {
            const std::optional<QByteArray> bytes = assets->read(path);
            if (!bytes) {
                return {};
            }
            return parseHistory(kind, QString::fromUtf8(*bytes));
        };
        auto parsing = runInBackground(std::move(work));
        QList<HistoryEntry> entries = co_await parsing;
        // A missing file ends up here as well, as an empty list and not as an exception.
        if (entries.isEmpty()) {
            debugPrint(QStringLiteral("[LibraryHistory] %1: no entries read").arg(path));
        }
        co_return entries;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LibraryHistory] %1: %2").arg(path, QString::fromUtf8(error.what())));
    }
    co_return QList<HistoryEntry>{};
}

LibraryHistoryProvider::LibraryHistoryProvider(LibraryHistoryService &service, QObject *parent)
    : QObject(parent)
    , m_service(service)
{ }

SharedFuture<LibraryHistory> LibraryHistoryProvider::value()
{
    if (!m_load) {
        m_load = m_service.load();
        whenSettled(this, *m_load, [this] {
            m_value = settledValue(*m_load);
            Q_EMIT changed();
        });
    }
    return *m_load;
}

const LibraryHistory &LibraryHistoryProvider::current()
{
    // Static, so the returned reference stays valid after the call.
    static const LibraryHistory empty;
    // Called only to start the load; the future is not needed here.
    value();
    return m_value ? *m_value : empty;
}

bool LibraryHistoryProvider::hasValue()
{
    value();
    return m_value.has_value();
}
