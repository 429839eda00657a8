#pragma once

#include "utils/async.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <optional>

class AssetSource;

// The two built-in lists a verse of the day is drawn from.
enum class DailyVersePool { curated, wholeCanon };

QString dailyVersePoolName(DailyVersePool pool);

// One verse (or a short run of verses) of a daily pool.
struct DailyVerseRef
{
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0;
    QString citation; // as shown: "John 3:16"

    // Strict: every key is required; JsonDecodeError names the one missing or mistyped.
    static DailyVerseRef fromJson(const Json &json);
    Json toJson() const;

    bool operator==(const DailyVerseRef &) const = default;
};

// The pools as loaded from their assets, once per process. A failed load keeps nothing,
// so the next call reads the asset again.
class DailyVersePools
{
public:
    static constexpr const char *kCuratedAsset = "assets/widgets/votd_curated.json";
    static constexpr const char *kWholeCanonAsset = "assets/devotional/chapter_key_verses.json";

    struct Deps
    {
        AssetSource *assets = nullptr; // default: AssetSource::instance()
    };

    static DailyVersePools &instance();
    DailyVersePools();
    explicit DailyVersePools(Deps deps);

    static QString assetPathOf(DailyVersePool pool);

    // The pool's entries in file order. An asset without "entries" is an empty pool; a
    // missing asset, malformed JSON or a bad entry fails the call.
    Task<QList<DailyVerseRef>> load(DailyVersePool pool);

    // The whole-canon entry of the chapter (the later one when the asset names a chapter
    // twice), else verse 1 of it cited as "<book id> <chapter>:1".
    Task<DailyVerseRef> keyVerseFor(QString bookId, int chapter);

private:
    Task<QList<DailyVerseRef>> readPool(DailyVersePool pool);

    AssetSource *m_assets;
    std::map<DailyVersePool, QList<DailyVerseRef>> m_loaded;
    std::map<DailyVersePool, SharedFuture<QList<DailyVerseRef>>> m_loading;
    std::optional<QHash<QString, DailyVerseRef>> m_keyVerses;
};
