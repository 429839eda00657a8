#pragma once

#include "features/library/domain/library_history.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QObject>

#include <optional>

class AssetSource;

// Loads the library's history from its three built-in shelf files, decoded side by side
// on background workers. Each file fails alone: a missing or unreadable one leaves its
// shelf empty while the others load. The council documents, which the creeds shelf does
// not show, are left out of it.
class LibraryHistoryService
{
public:
    static inline const QString kPeoplePath = QStringLiteral("assets/history/people.json");
    static inline const QString kCreedsPath = QStringLiteral("assets/history/creeds.json");
    static inline const QString kHymnsPath = QStringLiteral("assets/history/hymns.json");

    static LibraryHistoryService &instance();
    // Default: AssetSource::instance(), looked up at the load.
    explicit LibraryHistoryService(const AssetSource *assets = nullptr);

    // The one load of the run: the first call starts it, every later call answers the
    // same future. It never fails.
    SharedFuture<LibraryHistory> load();

    // The ids of the council documents dropped from the creeds shelf.
    static const QStringList &droppedCreedIds();

private:
    Task<LibraryHistory> loadAll();
    Task<QList<HistoryEntry>> shelf(HistoryKind kind, QString path);

    const AssetSource *m_assets = nullptr;
    std::optional<SharedFuture<LibraryHistory>> m_load;
};

// The history as views watch it: the empty history until the load has settled, then the
// loaded one; `changed` when it arrives. The first `value()` or `current()` starts the load.
class LibraryHistoryProvider : public QObject
{
    Q_OBJECT

public:
    explicit LibraryHistoryProvider(LibraryHistoryService &service, QObject *parent = nullptr);

    SharedFuture<LibraryHistory> value();
    // The loaded history, or the empty one while it loads.
    const LibraryHistory &current();
    bool hasValue();

Q_SIGNALS:
    void changed();

private:
    LibraryHistoryService &m_service;
    std::optional<SharedFuture<LibraryHistory>> m_load;
    std::optional<LibraryHistory> m_value;
};
