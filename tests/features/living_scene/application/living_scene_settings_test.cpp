/*
 * Checks a motion setting that is loaded from and written to a preference store. The fixture store
 * wraps an in-memory one, counts single reads and writes, and can be told to throw. The tests use
 * those counts with a signal spy to separate three things: what is held in memory, what reaches
 * the store, and when listeners are told. A failing store must not stop the setting from working
 * for the session.
 */
#include "features/living_scene/application/living_scene_settings.h"

#include "services/preferences/preference_store.h"
#include "utils/errors.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Counts reads and writes, and fails either on demand.
class LivingSceneCountingStore final : public PreferenceStore
{
public:
    std::optional<PreferenceValue> value(const QString &key) const override
    {
        // Counted before the throw, so a failed attempt counts as well.
        ++reads;
        if (failReads) {
            throw StateError(QStringLiteral("disk gone"));
        }
        return m_inner.value(key);
    }
    void setValue(const QString &key, const PreferenceValue &value) override
    {
        ++writes;
        if (failWrites) {
            throw StateError(QStringLiteral("disk full"));
        }
        m_inner.setValue(key, value);
    }
    // Batch writes go straight to the inner store: they neither raise the write count nor obey
    // failWrites.
    void setValues(const PreferenceWrites &values) override { m_inner.setValues(values); }
    void remove(const QString &key) override { m_inner.remove(key); }
    bool contains(const QString &key) const override { return m_inner.contains(key); }
    QStringList keys() const override { return m_inner.keys(); }
    void clear() override { m_inner.clear(); }

    // Mutable because value() is const and still has to count.
    mutable int reads = 0;
    int writes = 0;
    bool failReads = false;
    bool failWrites = false;

private:
    MemoryPreferenceStore m_inner;
};

} // namespace

TEST(LivingSceneSettings, LoadsOnceAndAMissingKeyMeansOn)
{
    LivingSceneCountingStore store;
    LivingSceneSettings settings(&store);
    // The spy is attached before load(), or a signal sent during loading would be missed.
    QSignalSpy changed(&settings, &LivingSceneSettings::changed);
    settings.load();
    EXPECT_TRUE(settings.motionEnabled());
    EXPECT_TRUE(settings.isLoaded());
    EXPECT_EQ(changed.count(), 0) << "the default held already";
    // The count is compared with this snapshot, so the test does not depend on how many reads a
    // first load takes.
    const int reads = store.reads;
    settings.load();
    EXPECT_EQ(store.reads, reads) << "a second load reads nothing";

    LivingSceneCountingStore off;
    // The value is stored before the settings object loads, so loading moves it from its default
    // of on to off and signals once.
    off.setBool(LivingSceneSettings::kMotionKey, false);
    LivingSceneSettings stored(&off);
    QSignalSpy storedChanged(&stored, &LivingSceneSettings::changed);
    stored.load();
    EXPECT_FALSE(stored.motionEnabled());
    EXPECT_EQ(storedChanged.count(), 1);
}

TEST(LivingSceneSettings, ReadErrorsLeaveMotionOnAndWriteErrorsKeepTheValue)
{
    LivingSceneCountingStore store;
    store.failReads = true;
    LivingSceneSettings settings(&store);
    settings.load();
    EXPECT_TRUE(settings.motionEnabled());

    store.failWrites = true;
    settings.setMotionEnabled(false);
    EXPECT_FALSE(settings.motionEnabled()) << "held in memory when the write fails";
}

TEST(LivingSceneSettings, SetWritesAlwaysAndNotifiesOnlyOnAChange)
{
    LivingSceneCountingStore store;
    LivingSceneSettings settings(&store);
    QSignalSpy changed(&settings, &LivingSceneSettings::changed);
    // The value is on already: the write still happens, no signal follows, and the settings count
    // as loaded without load() having run.
    settings.setMotionEnabled(true);
    EXPECT_EQ(store.writes, 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(settings.isLoaded());
    settings.setMotionEnabled(false);
    EXPECT_EQ(store.writes, 2);
    EXPECT_EQ(changed.count(), 1);
    store.failReads = false;
    EXPECT_EQ(store.getBool(LivingSceneSettings::kMotionKey), false);
}
