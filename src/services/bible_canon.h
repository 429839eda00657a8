#pragma once

#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class AssetSource;

// One book of the canon file.
struct CanonBook
{
    QString id;
    QString name;
    int chapterCount = 0;

    static CanonBook fromJson(const Json &json);

    bool operator==(const CanonBook &) const = default;
};

// The canon file "assets/bible/bible-index.json": book order, names and chapter counts
// independent of any translation. It starts empty; until the first books() call has
// completed the lookups give their "absent" answers, so callers that need them await
// books() first.
class BibleCanon
{
public:
    static constexpr const char *kAssetPath = "assets/bible/bible-index.json";

    struct Deps
    {
        AssetSource *assets = nullptr;
    };

    static BibleCanon &instance();
    BibleCanon();
    explicit BibleCanon(Deps deps);

    // Reads and decodes the file on the first call and keeps the list; later calls return
    // the kept list at once. A missing or malformed file fails the call and keeps nothing,
    // so the next call reads again. Concurrent first calls each read the file (the file
    // is small and the answer is the same), and the last to finish is kept.
    Task<QList<CanonBook>> books();

    bool isLoaded() const { return m_books.has_value(); }
    // The books in canonical order as loaded; empty before the first books() completed.
    QList<CanonBook> loadedBooks() const { return m_books.value_or(QList<CanonBook>()); }
    // The book's place in `loadedBooks`; none for an unknown id or before loading.
    std::optional<qsizetype> positionOf(const QString &id) const;
    // Exact id comparison.
    std::optional<CanonBook> byId(const QString &id) const;
    // The book's name, else the id itself.
    QString nameOf(const QString &id) const;
    // The book's chapter count, else 0.
    int chapterCount(const QString &id) const;
    // The next book in canonical order; none after the last book or for an unknown id.
    std::optional<CanonBook> nextAfter(const QString &id) const;

private:
    AssetSource *m_assets;
    std::optional<QList<CanonBook>> m_books;
    QHash<QString, qsizetype> m_positions;
};
