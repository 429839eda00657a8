// Writing several keys at once: all or nothing, unchanged values left alone, and each
// altered key announced only once every value is stored, in every store the app or the
// tests build, wrappers included.

#include "recording_preference_store.h"
#include "refused_preference_key.h"
#include "services/preferences/lazy_preference_store.h"
#include "services/preferences/sqlite_preference_store.h"
#include "utils/errors.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// One way of building a store. The name labels failures and picks out the recording store below;
// kinds that keep nothing on disk ignore the path.
struct BatchStoreKind
{
    const char *name;
    std::function<std::unique_ptr<PreferenceStore>(const QString &dbPath)> make;
};

// The first test runs against each entry, so a new kind of store is covered by adding a line here.
const BatchStoreKind kBatchStoreKinds[] = {
    {"memory", [](const QString &) { return std::make_unique<MemoryPreferenceStore>(); }},
    {"sqlite", [](const QString &path) { return std::make_unique<SqlitePreferenceStore>(path); }},
    {"lazy sqlite", [](const QString &path) { return std::make_unique<LazyPreferenceStore>(LazyPreferenceStore::sqliteFile(path)); }},
    {"recording", [](const QString &) { return std::make_unique<RecordingPreferenceStore>(); }},
};

} // namespace

TEST(PreferenceBatchTest, ABatchWritesOnlyWhatChangedAndAnnouncesItAfterwards)
{
    for (const BatchStoreKind &kind : kBatchStoreKinds) {
        SCOPED_TRACE(kind.name);
        // A new directory per kind keeps the two SQLite kinds from seeing each other's rows. It is
        // declared before the store, so the store is closed before the directory is removed.
        QTemporaryDir dir;
        std::unique_ptr<PreferenceStore> store = kind.make(dir.path() + QStringLiteral("/prefs.sqlite"));
        store->setString(QStringLiteral("a"), QStringLiteral("old"));
        store->setInt(QStringLiteral("b"), 2);

        QStringList announced;
        QStringList seenAtFirstSignal;
        // Connected after the two starting values are written, so those do not show up among the
        // announced keys.
        QObject::connect(store.get(), &PreferenceStore::changed, [&](const QString &key) {
            // Key c is announced after a, so finding c's value already at the first signal shows
            // that storing was finished before announcing began.
            if (announced.isEmpty()) {
                seenAtFirstSignal = {
                    store->getString(QStringLiteral("a")).value_or(QString()), store->getString(QStringLiteral("c")).value_or(QString())};
            }
            announced.append(key);
        });
        // One changed value, one equal to what is stored and two new keys: b keeps its 2 and must
        // not be announced.
        store->setValues({{QStringLiteral("a"), PreferenceValue(QStringLiteral("new"))}, {QStringLiteral("b"), PreferenceValue(qint64(2))},
            {QStringLiteral("c"), PreferenceValue(QStringLiteral("added"))}, {QStringLiteral("d"), PreferenceValue(true)}});
        // Comparing with a std::string compares the text; two char pointers would be compared by
        // address. The recording store is left out of the announcement checks only, its stored
        // values are checked like the others.
        if (kind.name != std::string("recording")) {
            EXPECT_EQ(announced, (QStringList{"a", "c", "d"}));
            EXPECT_EQ(seenAtFirstSignal, (QStringList{"new", "added"})) << "announced only once all are stored";
        }
        EXPECT_EQ(store->getString(QStringLiteral("a")), QStringLiteral("new"));
        EXPECT_EQ(store->getInt(QStringLiteral("b")), 2);
        EXPECT_EQ(store->getBool(QStringLiteral("d")), true);

        announced.clear();
        // Neither a batch that repeats the stored value nor an empty one may announce anything.
        store->setValues({{QStringLiteral("a"), PreferenceValue(QStringLiteral("new"))}});
        store->setValues({});
        EXPECT_TRUE(announced.isEmpty());
    }
}

TEST(PreferenceBatchTest, AFailedWriteLeavesTheWholeBatchUnwritten)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/prefs.sqlite");
    LazyPreferenceStore store(LazyPreferenceStore::sqliteFile(path));
    // Gives k1 an earlier value, so the test can tell a restored value from one that was merely
    // never written.
    store.setString(QStringLiteral("k1"), QStringLiteral("before"));
    // The refused key comes last in the batch, so k1 and k2 precede the failure and have to be
    // undone.
    TestSupport::refusePreferenceKey(path, QStringLiteral("k3"));

    QStringList announced;
    QObject::connect(&store, &PreferenceStore::changed, [&](const QString &key) { announced.append(key); });
    EXPECT_THROW(store.setValues({{QStringLiteral("k1"), PreferenceValue(QStringLiteral("after"))},
                     {QStringLiteral("k2"), PreferenceValue(QStringLiteral("after"))},
                     {QStringLiteral("k3"), PreferenceValue(QStringLiteral("after"))}}),
        StateError);
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(store.getString(QStringLiteral("k1")), QStringLiteral("before"));
    EXPECT_FALSE(store.contains(QStringLiteral("k2")));
    // The store goes on working after the rollback.
    store.setValues({{QStringLiteral("k2"), PreferenceValue(QStringLiteral("later"))}});
    // Reads through a second store on the same file, which shows that the later batch reached the
    // disk and not just the first store's memory.
    EXPECT_EQ(SqlitePreferenceStore(path).getString(QStringLiteral("k2")), QStringLiteral("later"));
}

TEST(PreferenceBatchTest, WrappersHandTheBatchOnWhole)
{
    // Filled in when the lazy store first calls its factory, and owned by that store, so it is
    // valid only after the first use and while `lazy` lives.
    RecordingPreferenceStore *inner = nullptr;
    LazyPreferenceStore lazy([&inner] {
        auto store = std::make_unique<RecordingPreferenceStore>();
        inner = store.get();
        return store;
    });
    lazy.setValues(
        {{QStringLiteral("x"), PreferenceValue(QStringLiteral("1"))}, {QStringLiteral("y"), PreferenceValue(QStringLiteral("2"))}});
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->batches, 1);
    // The wrapper passes on one batch instead of two single writes. The two sets after it are the
    // recording store's own notes of the keys inside the batch.
    EXPECT_EQ(inner->writes, (QStringList{"batch", "set x", "set y"}));

    RecordingPreferenceStore recording;
    // Fails on the second key. The first must be absent afterwards, so tests that use the
    // recording store meet the same all-or-nothing rule as with the real ones.
    recording.failWrite = [](const QString &key) { return key == QStringLiteral("y"); };
    EXPECT_ANY_THROW(recording.setValues(
        {{QStringLiteral("x"), PreferenceValue(QStringLiteral("1"))}, {QStringLiteral("y"), PreferenceValue(QStringLiteral("2"))}}));
    EXPECT_FALSE(recording.contains(QStringLiteral("x")));
}
