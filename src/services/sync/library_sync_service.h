#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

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

    QCoro::Task<> recordInstall(QString contentType, QString itemId);
    // Deletes the row.
    QCoro::Task<> recordUninstall(QString contentType, QString itemId);
    // The account's items; empty when not ready or on any failure.
    QCoro::Task<QList<InstalledLibraryItem>> fetchInstalled();

private:
    SupabaseClient *readyClient() const;

    SupabaseClient *m_client;
};
