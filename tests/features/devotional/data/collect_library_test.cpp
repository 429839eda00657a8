/*
 * Checks the path of the day's collect from two JSON assets to the provider that serves it. The
 * parser joins the traditional collects with an optional modern wording by id, the library loads
 * and caches the resulting book, and the provider looks up the collect for a date key. Errors are
 * strict below and mild above: parsing and loading throw, while the provider answers with no
 * collect.
 */
#include "async_test_support.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/data/collect_library.h"
#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Advent Sunday 2025 and the Sunday next before it, and a day whose id the fixture lacks.
const QDate kCollectAdvent(2025, 11, 30);
// This is the 23rd Sunday after Trinity Sunday, 15 June 2025, yet it takes the collect of the
// 25th, because the last Sunday before Advent has that one whatever the count.
const QDate kCollectStirUp(2025, 11, 23);
const QDate kCollectLent(2025, 3, 9);

// One id appears twice on purpose, so three entries make a book of two collects.
const QByteArray kCollectTraditional = R"json({"meta": {"work": "The Book of Common Prayer (1662)"}, "collects": [
    {"id": "advent-1", "title": "First draft", "text": "Almighty God, (replaced)"},
    {"id": "trinity-25", "title": "The Five and Twentieth Sunday after Trinity", "text": "Stir up, we beseech thee, O Lord"},
    {"id": "advent-1", "title": "The First Sunday in Advent", "text": "Almighty God, give us grace"}]})json";

} // namespace

TEST(CollectBookParse, TraditionalAndModernWording)
{
    const CollectBook plain = parseCollectBook(kCollectTraditional, std::nullopt);
    EXPECT_EQ(plain.work, QStringLiteral("The Book of Common Prayer (1662)"));
    // Without a modern file there is no label, and an empty string stands for that.
    EXPECT_EQ(plain.label, QString());
    ASSERT_EQ(plain.collects.size(), 2);
    // A later duplicate replaces the earlier one.
    EXPECT_EQ(plain.collects.value(QStringLiteral("advent-1")).title, QStringLiteral("The First Sunday in Advent"));
    EXPECT_EQ(plain.forDay(kCollectAdvent)->text, QStringLiteral("Almighty God, give us grace"));
    EXPECT_EQ(plain.forDay(kCollectStirUp)->id, QStringLiteral("trinity-25"));
    EXPECT_EQ(plain.forDay(kCollectLent), std::nullopt);
    EXPECT_EQ(plain.forDay(kCollectAdvent)->modernText, std::nullopt);

    // The modern file has another shape from the traditional one: its collects are an object keyed
    // by id, not an array of entries.
    const QByteArray modern = R"json({"meta": {"label": "Modern wording"}, "collects": {
        "advent-1": {"text": "Almighty God, give us grace to cast away"}, "trinity-25": {"text": ""}, "lent-1": {"text": "unused"}}})json";
    const CollectBook both = parseCollectBook(kCollectTraditional, modern);
    EXPECT_EQ(both.label, QStringLiteral("Modern wording"));
    EXPECT_EQ(both.collects.value(QStringLiteral("advent-1")).modernText, QStringLiteral("Almighty God, give us grace to cast away"));
    // An empty modern text is no wording.
    EXPECT_EQ(both.collects.value(QStringLiteral("trinity-25")).modernText, std::nullopt);
    // The modern file can add wording to a known collect but cannot add a collect, which would
    // have no traditional text or title.
    EXPECT_FALSE(both.collects.contains(QStringLiteral("lent-1")));

    // Absent meta and list give the empty book.
    const CollectBook empty = parseCollectBook("{}", QByteArray("{}"));
    EXPECT_TRUE(empty.collects.isEmpty());
    EXPECT_EQ(empty.work, QString());
}

// A missing meta or list is accepted, but one of the wrong type is not, so a damaged file is not
// mistaken for an empty one.
TEST(CollectBookParse, WrongTypesFail)
{
    // The rows fail at different depths: the root, the syntax, a field of an entry, the list
    // itself and the meta block. A missing text and a null title are refused just like a number.
    const char *traditional[] = {
        "[]",
        "not json",
        R"json({"collects": [{"id": 1, "title": "t", "text": "x"}]})json",
        R"json({"collects": [{"id": "a", "title": "t"}]})json",
        R"json({"collects": [{"id": "a", "title": null, "text": "x"}]})json",
        R"json({"collects": {"a": {}}})json",
        R"json({"meta": {"work": 3}, "collects": []})json",
        R"json({"meta": [], "collects": []})json",
    };
    for (const char *text : traditional) {
        EXPECT_ANY_THROW(parseCollectBook(QByteArray(text), std::nullopt)) << text;
    }
    // A bad modern file fails the whole parse, even though the traditional text beside it is
    // sound.
    EXPECT_ANY_THROW(parseCollectBook(kCollectTraditional, QByteArray(R"json({"meta": {"label": 1}})json")));
}

TEST(CollectLibraryLoad, OneLoadCachedAFailedOneReadAgain)
{
    FakeAssetSource assets;
    CollectLibrary library(&assets);
    EXPECT_ANY_THROW(runTask(library.load()));
    // The failure is not remembered: the second call reads the asset again, which the count of 2
    // shows.
    EXPECT_ANY_THROW(runTask(library.load()));
    EXPECT_EQ(assets.readCount(CollectLibrary::kTraditionalAsset), 2);

    // A malformed file fails too, and is read again.
    assets.add(CollectLibrary::kTraditionalAsset, R"json({"collects": [{"id": "a"}]})json");
    EXPECT_ANY_THROW(runTask(library.load()));
    EXPECT_EQ(assets.readCount(CollectLibrary::kTraditionalAsset), 3);

    assets.add(CollectLibrary::kTraditionalAsset, kCollectTraditional);
    const std::shared_ptr<const CollectBook> book = runTask(library.load());
    ASSERT_TRUE(book);
    EXPECT_EQ(book->collects.size(), 2);
    // No modern asset: no modern wording and no label.
    EXPECT_EQ(book->label, QString());
    EXPECT_EQ(book->collects.value(QStringLiteral("advent-1")).modernText, std::nullopt);
    // The same pointer comes back, so callers share one book that they cannot change.
    EXPECT_EQ(runTask(library.load()), book);
    // The reads add up to two without the asset, one malformed and one good. The last load came
    // from the cache and added none.
    EXPECT_EQ(assets.readCount(CollectLibrary::kTraditionalAsset), 4);
}

TEST(CollectLibraryLoad, TheModernAssetAddsItsWording)
{
    FakeAssetSource assets;
    assets.add(CollectLibrary::kTraditionalAsset, kCollectTraditional);
    assets.add(CollectLibrary::kModernAsset,
        R"json({"meta": {"label": "Contemporary"}, "collects": {"advent-1": {"text": "Give us grace"}}})json");
    CollectLibrary library(&assets);
    const std::shared_ptr<const CollectBook> book = runTask(library.load());
    EXPECT_EQ(book->label, QStringLiteral("Contemporary"));
    EXPECT_EQ(book->collects.value(QStringLiteral("advent-1")).modernText, QStringLiteral("Give us grace"));
}

TEST(DevotionalCollectProviderTest, TheDaysCollectNoneForAMissingIdOrAFailure)
{
    FakeAssetSource assets;
    CollectLibrary library(&assets);
    DevotionalCollectProvider provider(&library);
    QStringList changes;
    QObject::connect(&provider, &DevotionalCollectProvider::changed, [&](const QString &key) { changes.append(key); });

    // Without the asset: none, not an error.
    EXPECT_EQ(runTask(DevotionalCollectProvider::collectFor(&library, QStringLiteral("2025-11-30"))), std::nullopt);
    // The failed load reaches the caller as a day without a collect, so a screen needs no error
    // path for it.
    EXPECT_EQ(TestSupport::awaitResult((provider.collect(QStringLiteral("2025-11-30")))), std::nullopt);

    assets.add(CollectLibrary::kTraditionalAsset, kCollectTraditional);
    // This day was already answered with none, so the provider is refreshed before it is asked
    // again.
    provider.refresh();
    const std::optional<DevotionalCollect> advent = TestSupport::awaitResult((provider.collect(QStringLiteral("2025-11-30"))));
    // Pending events are run first, so that the change signal has arrived before it is checked.
    TestSupport::pumpEvents();
    ASSERT_TRUE(advent);
    EXPECT_EQ(advent->collect.id, QStringLiteral("advent-1"));
    EXPECT_EQ(advent->work, QStringLiteral("The Book of Common Prayer (1662)"));
    EXPECT_EQ(advent->modernLabel, QString());
    // The value can also be read without waiting once the result is in, and it must agree with
    // what the future gave.
    EXPECT_EQ(provider.value(QStringLiteral("2025-11-30")).collect, advent);
    EXPECT_FALSE(provider.value(QStringLiteral("2025-11-30")).loading);
    // The check looks for the key and not for a number of signals, since loading and refreshing
    // may each announce a change.
    EXPECT_TRUE(changes.contains(QStringLiteral("2025-11-30")));

    // A day whose id the book lacks, and a key that is no date.
    EXPECT_EQ(runTask(DevotionalCollectProvider::collectFor(&library, QStringLiteral("2025-03-09"))), std::nullopt);
    // A key that cannot be read as a date gives none and does not throw.
    EXPECT_EQ(runTask(DevotionalCollectProvider::collectFor(&library, QStringLiteral("someday"))), std::nullopt);
}
