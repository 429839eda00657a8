#pragma once

#include "utils/task.h"

#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <functional>

class CommentaryCatalogService;
class CommentaryStorageService;
class ConfessionCatalogService;
class ConfessionStorageService;
class HymnCollectionCatalogService;
class HymnStorageService;
class LetterCollectionCatalogService;
class LetterStorageService;
class LibrarySyncService;
class Scheduler;

// One item of the account's library that this device lacks and the catalogue still offers.
struct RestorableItem
{
    QString type; // "commentary", "letter", "hymn", "confession"
    QString id;
    qint64 bytes = 0; // the expected download size, 0 when unknown (always for a confession)
    // Downloads and installs the item, reporting fractions from 0 to 1; fails with the
    // install's error.
    std::function<Task<>(std::function<void(double)> onProgress)> install;
};

// What can be restored, commentaries first, then letter collections, hymnals and
// confessions, each in catalogue order. A snapshot: later installs do not change it.
struct RestorableLibrary
{
    QList<RestorableItem> items;

    int count() const { return int(items.size()); }
    bool isEmpty() const { return items.isEmpty(); }
    qint64 totalBytes() const;
    // Content type to its number of items, in the order the types first occur.
    QList<QPair<QString, int>> countsByType() const;
};

struct RestoreResult
{
    int restored = 0;
    int failed = 0;

    bool operator==(const RestoreResult &) const = default;
};

// Each left out is the app's own instance.
struct LibraryRecoveryDeps
{
    LibrarySyncService *sync = nullptr;
    CommentaryStorageService *commentaries = nullptr;
    CommentaryCatalogService *commentaryCatalog = nullptr;
    LetterStorageService *letters = nullptr;
    LetterCollectionCatalogService *letterCatalog = nullptr;
    HymnStorageService *hymnals = nullptr;
    HymnCollectionCatalogService *hymnalCatalog = nullptr;
    ConfessionStorageService *confessions = nullptr;
    ConfessionCatalogService *confessionCatalog = nullptr;
    Scheduler *scheduler = nullptr; // the restore's watchdog
};

// The account's installed library in both directions: what this device can download
// again (restore), and what it has installed that the account does not list yet
// (back-fill). Keeps no state.
class LibraryRecoveryService
{
public:
    // The watchdog looks at an install once a slice and gives it up after this long
    // without progress: a long download that keeps reporting is never given up.
    static constexpr std::chrono::seconds kWatchdogSlice{10};
    static constexpr std::chrono::seconds kStallLimit{180};

    static LibraryRecoveryService &instance();
    LibraryRecoveryService();
    explicit LibraryRecoveryService(LibraryRecoveryDeps deps);

    // The items the account lists that are not installed here and that their catalogue
    // still has. Empty when signed out, without a backend or when the account's list
    // cannot be read; a type whose catalogue cannot be read contributes nothing, and a
    // type with nothing missing is not looked up.
    Task<RestorableLibrary> computeRestorable();

    // Installs the items one after another. `onItemProgress` gets each item's fraction
    // (0 first, then clamped to 0..1); `onItemDone` the number finished and the total
    // after each. An install that fails, or that reports nothing for more than
    // kStallLimit, counts as failed and is no longer listened to. Never fails.
    Task<RestoreResult> restoreAll(
        RestorableLibrary library, std::function<void(double)> onItemProgress, std::function<void(int done, int total)> onItemDone);

    // When the installed-library sync is ready: records, one after another, every local
    // commentary, letter collection, hymnal and confession the account lacks. Answers how
    // many were recorded; 0 when signed out or without a backend.
    Task<int> backfillInstalledToServer();

private:
    LibrarySyncService &sync() const;
    Task<bool> restoreOne(RestorableItem item, std::function<void(double)> onItemProgress);

    LibraryRecoveryDeps m_deps;
};
