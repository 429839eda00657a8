#pragma once

#include "utils/async.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class AssetSource;

// The prayer book's collects as the devotional closes a day with them: the traditional
// wording and, where an asset gives one, a modern wording.

struct Collect
{
    QString id;
    QString title;
    // The traditional wording.
    QString text;
    // None unless the modern asset holds non-empty text under this id.
    std::optional<QString> modernText;

    bool operator==(const Collect &) const = default;
};

struct CollectBook
{
    // The source work's name; empty when the traditional asset names none.
    QString work;
    // The modern wording's label; empty when there is no modern asset or it names none.
    QString label;
    // By collect id.
    QHash<QString, Collect> collects;

    // The collect of the date's church-year id; none when the book lacks that id.
    std::optional<Collect> forDay(const QDate &date) const;

    bool operator==(const CollectBook &) const = default;
};

// The book of the traditional asset's text and the modern asset's (none without one).
// Throws FormatError for text that is no JSON object and JsonDecodeError for a field of
// the wrong type.
CollectBook parseCollectBook(const QByteArray &traditional, const std::optional<QByteArray> &modern);

// The collect book of the built-in assets, loaded once per process and shared by every
// caller. A failed load is forgotten, so the next call reads the assets again.
class CollectLibrary
{
public:
    static inline const QString kTraditionalAsset = QStringLiteral("assets/prayers/collects_1662.json");
    static inline const QString kModernAsset = QStringLiteral("assets/prayers/collects_1662_modern.json");

    // Reads through `assets`; the process's asset source when none is given.
    explicit CollectLibrary(const AssetSource *assets = nullptr);

    static CollectLibrary &instance();

    // The book; a missing traditional asset or any parse failure is thrown. A missing or
    // unreadable modern asset only means no modern wording.
    Task<std::shared_ptr<const CollectBook>> load();

private:
    const AssetSource *m_assets;
    std::optional<SharedFuture<std::shared_ptr<const CollectBook>>> m_book;
};
