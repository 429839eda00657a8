#pragma once

#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>

class Clock;
class SupabaseClient;

// One downloadable item the account has installed.
struct InstalledLibraryItem
{
    // "commentary", "confession", "hymn", "letter", "bible_audio".
    QString contentType;
    QString itemId;

    bool operator==(const InstalledLibraryItem &) const = default;
};

// Which downloadable items the account has installed, so another device can offer to
// restore them. Ready means the backend is configured and a user signed in; otherwise
// every call does nothing. Failures are never visible.
class LibrarySyncService
{
public:
    static inline const QString kTable = QStringLiteral("user_installed_library");

    static LibrarySyncService &instance();
    // Without a client: the process's backend client, resolved at each call.
    explicit LibrarySyncService(SupabaseClient *client = nullptr);

    // A backend is configured and a user signed in.
    bool isReady() const { return readyClient() != nullptr; }

    // The writes of one item go out one after another, in the order they were asked for:
    // sent together they could reach the backend in either order, and a removal passed by
    // the install before it would leave the item recorded.
    Task<> recordInstall(QString contentType, QString itemId);
    // Deletes the row.
    Task<> recordUninstall(QString contentType, QString itemId);
    // The account's items; empty when not ready or on any failure.
    Task<QList<InstalledLibraryItem>> fetchInstalled();

private:
    SupabaseClient *readyClient() const;
    // Runs `write` once the item's write asked for before through the same client has
    // answered.
    static Task<> inTurn(SupabaseClient *client, QString contentType, QString itemId, std::function<Task<>()> write);

    SupabaseClient *m_client;
};
