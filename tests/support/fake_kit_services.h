/*
 * Each install goes through work(), which logs the call, counts it as running, reports the set
 * fractions, sleeps for installTime and then ends or throws. Catalogue fetches go through
 * answer(), which waits a millisecond before it gives the list or fails, while the installed lists
 * and pack queries answer or throw at once. Holds write to the same log as installs, so a test can
 * check what ran between "hold" and "release". Installs leave the installed sets and versions
 * unchanged. The object must outlive its unfinished installs and holds, since both use its fields
 * after waiting.
 */
#pragma once

// Content services for the starter kit and the install-all walks that answer from hand-set
// catalogues and record every call in order ("confession:<id>", "hymnal:<id>",
// "letters:<id>", "commentary:<id>", "pack:<id>", "hold", "release"). An install waits a
// moment on the event loop, so that the pool's concurrency shows in `maxRunning`.

#include "services/library/library_starter_kit.h"

#include <QCoroTimer>
#include <QStringList>

#include <chrono>
#include <stdexcept>

class FakeKitServices : public KitServices
{
public:
    // nullopt: the fetch throws.
    std::optional<QList<ConfessionCatalogEntry>> confessions = QList<ConfessionCatalogEntry>{};
    std::optional<QList<HymnalCatalogEntry>> hymnals = QList<HymnalCatalogEntry>{};
    std::optional<QList<LetterCollectionCatalogEntry>> letters = QList<LetterCollectionCatalogEntry>{};
    std::optional<QList<CatalogEntry>> commentaries = QList<CatalogEntry>{};

    QMap<QString, int> confessionVersions;
    QMap<QString, int> hymnalVersions;
    QMap<QString, int> letterVersions;
    QSet<QString> commentaryIds;
    // Makes all four installed lists throw, the commentary ids as well as the three version maps.
    bool installedListsFail = false;

    std::optional<QList<AssetPack>> missing = QList<AssetPack>{}; // nullopt: the query throws
    QSet<QString> installedPacks;
    bool packQueryFails = false;

    // Ids whose install throws; the fractions an install reports before it ends.
    QSet<QString> failing;
    // Keyed by the bare id, like `failing`, so a confession and a hymnal with the same id share
    // one entry.
    QMap<QString, QList<double>> reports;
    std::chrono::milliseconds installTime{2};

    QStringList calls;
    int running = 0;
    // Nothing here resets this, so a test that measures a second walk on the same object sets it
    // back to 0 first.
    int maxRunning = 0;
    bool holding = false;

    Task<QList<ConfessionCatalogEntry>> fetchConfessions() override { return answer(confessions); }
    Task<QList<HymnalCatalogEntry>> fetchHymnals() override { return answer(hymnals); }
    Task<QList<LetterCollectionCatalogEntry>> fetchLetters() override { return answer(letters); }
    Task<QList<CatalogEntry>> fetchCommentaries() override { return answer(commentaries); }

    Task<> installConfession(ConfessionCatalogEntry entry, KitProgress p) override
    {
        return work(QStringLiteral("confession:") + entry.id, std::move(p));
    }
    Task<> installHymnal(HymnalCatalogEntry entry, KitProgress p) override
    {
        return work(QStringLiteral("hymnal:") + entry.id, std::move(p));
    }
    Task<> installLetters(LetterCollectionCatalogEntry entry, KitProgress p) override
    {
        return work(QStringLiteral("letters:") + entry.id, std::move(p));
    }
    Task<> installCommentary(CatalogEntry entry, KitProgress p) override
    {
        return work(QStringLiteral("commentary:") + entry.id, std::move(p));
    }

    QMap<QString, int> installedConfessions() override { return listed(confessionVersions); }
    QMap<QString, int> installedHymnals() override { return listed(hymnalVersions); }
    QMap<QString, int> installedLetters() override { return listed(letterVersions); }
    QSet<QString> installedCommentaries() override
    {
        if (installedListsFail) {
            throw std::runtime_error("installed list unreadable");
        }
        return commentaryIds;
    }

    QList<AssetPack> missingPacks() override
    {
        // Thrown from the call itself and not through a task, so it reaches the caller before
        // anything is awaited.
        if (!missing) {
            throw std::runtime_error("pack query failed");
        }
        return *missing;
    }
    bool isPackInstalled(const QString &packId) override
    {
        if (packQueryFails) {
            throw std::runtime_error("pack query failed");
        }
        return installedPacks.contains(packId);
    }
    Task<> downloadPack(AssetPack pack, KitProgress p) override { return work(QStringLiteral("pack:") + pack.id, std::move(p)); }

    Task<> holdCommentaryNotifications(std::function<Task<>()> action) override { return hold(this, std::move(action)); }

private:
    // Static and given the list by value, so a fetch works on the catalogue as it was at the call
    // and a later change to the field does not reach it. An empty list is a successful answer;
    // only nullopt throws.
    template<typename T>
    static Task<QList<T>> answer(std::optional<QList<T>> list)
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (!list) {
            throw std::runtime_error("catalogue unavailable");
        }
        co_return QList<T>(*list);
    }

    QMap<QString, int> listed(const QMap<QString, int> &versions) const
    {
        if (installedListsFail) {
            throw std::runtime_error("installed list unreadable");
        }
        return versions;
    }

    Task<> work(QString call, KitProgress onProgress)
    {
        calls.append(call);
        // Counted before the sleep, so overlapping installs add up: when a second starts before
        // the first wakes, running goes from 1 to 2, and maxRunning stays 2 after both end.
        ++running;
        maxRunning = std::max(maxRunning, running);
        // Takes everything after the first colon, so "hymnal:a:b" gives "a:b".
        const QString id = call.section(QLatin1Char(':'), 1);
        // An id without an entry gives an empty list and reports nothing.
        for (const double fraction : reports.value(id)) {
            if (onProgress) {
                onProgress(fraction);
            }
        }
        co_await QCoro::sleepFor(installTime);
        // Lowered before the possible throw, so a failed install does not stay counted and raise
        // maxRunning for later ones.
        --running;
        if (failing.contains(id)) {
            throw std::runtime_error("install failed");
        }
    }

    // The action is a by-value parameter, so the function object and what it captured live in this
    // coroutine's frame until its task has finished.
    static Task<> hold(FakeKitServices *self, std::function<Task<>()> action)
    {
        self->calls.append(QStringLiteral("hold"));
        self->holding = true;
        std::exception_ptr failure;
        try {
            auto running = action();
            co_await running;
        } catch (...) {
            // Kept for later, so that `holding` is cleared and "release" logged for a failed
            // action too; the caller still gets the same exception afterwards.
            failure = std::current_exception();
        }
        self->holding = false;
        self->calls.append(QStringLiteral("release"));
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
};

namespace KitFixtures {

inline ConfessionCatalogEntry confession(const QString &id)
{
    ConfessionCatalogEntry entry;
    entry.id = id;
    entry.title = id;
    return entry;
}

// A nullopt size is stored as it is, which gives an entry without a size.
inline HymnalCatalogEntry hymnal(const QString &id, std::optional<qint64> size, int hymns = 0, int version = 1)
{
    HymnalCatalogEntry entry;
    entry.id = id;
    entry.name = id;
    entry.fileSizeBytes = size;
    entry.hymnCount = hymns;
    entry.version = version;
    return entry;
}

inline LetterCollectionCatalogEntry letters(const QString &id, std::optional<qint64> size, int version = 1)
{
    LetterCollectionCatalogEntry entry;
    entry.id = id;
    entry.fileSizeBytes = size;
    entry.version = version;
    return entry;
}

// Sets only the id and size; the other fields keep the defaults of CatalogEntry.
inline CatalogEntry commentary(const QString &id, std::optional<qint64> size)
{
    CatalogEntry entry;
    entry.id = id;
    entry.fileSizeBytes = size;
    return entry;
}

} // namespace KitFixtures
