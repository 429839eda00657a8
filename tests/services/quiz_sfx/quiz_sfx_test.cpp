/*
 * Runs a QuizSfx through its load, setEnabled and play tasks and checks the on/off switch, how
 * many players get made and what a fake player was told to do. The rig joins the parts: a memory
 * store holds the switch, a factory hands out fakes while keeping pointers to them, and a URL
 * function turns a sound into a local path. A play heeds the stored switch without a load before
 * it, so some tests go straight to play.
 */
#include "services/quiz_sfx/quiz_sfx.h"

#include "fake_media_backend.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// A QuizSfx over a memory store whose players are fakes kept for the test to read.
struct QuizSfxRig
{
    // Members are destroyed in reverse order, so `sfx` goes first, while the store, list and
    // counter its deps point at are still alive.
    MemoryPreferenceStore prefs;
    // Borrowed pointers: ownership goes out with the unique_ptr the factory returns, so an entry
    // is valid only while its new owner keeps the player.
    QList<FakeMediaBackend *> players;
    int made = 0;
    std::unique_ptr<QuizSfx> sfx;

    QuizSfxRig()
    {
        QuizSfxDeps deps;
        deps.prefs = &prefs;
        // The factory captures the rig's address, so a rig has to stay where it was built.
        deps.makePlayer = [this] {
            ++made;
            auto player = std::make_unique<FakeMediaBackend>();
            players.append(player.get());
            return std::unique_ptr<MediaBackend>(std::move(player));
        };
        deps.urlOf = [](QuizSound sound) { return QUrl::fromLocalFile(QStringLiteral("/sounds/") + quizSoundAsset(sound)); };
        sfx = std::make_unique<QuizSfx>(deps);
    }
};

} // namespace

TEST(QuizSfx, NamesItsTwoSoundAssets)
{
    EXPECT_EQ(quizSoundAsset(QuizSound::correct), QStringLiteral("review/correct.wav"));
    EXPECT_EQ(quizSoundAsset(QuizSound::wrong), QStringLiteral("review/wrong.wav"));
}

TEST(QuizSfx, ReadsTheDeviceSwitchOnceAndAnythingButFalseIsOn)
{
    // Only a stored boolean false turns the sounds off. The text "false" and the integer 0 are of
    // another kind and count as on, as does a store with no value.
    const struct
    {
        std::optional<PreferenceValue> stored;
        bool enabled;
    } cases[] = {
        {std::nullopt, true},
        {PreferenceValue(true), true},
        {PreferenceValue(false), false},
        {PreferenceValue(QStringLiteral("false")), true},
        {PreferenceValue(qint64(0)), true},
    };
    for (const auto &c : cases) {
        QuizSfxRig rig;
        if (c.stored) {
            rig.prefs.setValue(QuizSfx::kEnabledKey, *c.stored);
        }
        // Until the load the switch reads as on, even in the case where false is already stored.
        EXPECT_TRUE(rig.sfx->enabled());
        EXPECT_FALSE(rig.sfx->loaded());
        QSignalSpy changed(rig.sfx.get(), &QuizSfx::changed);
        TestSupport::runTask(rig.sfx->load());
        EXPECT_EQ(rig.sfx->enabled(), c.enabled);
        EXPECT_TRUE(rig.sfx->loaded());
        // The load signals once even when the answer stays the same: with nothing stored, the
        // switch is on before and after, and the count is still 1.
        EXPECT_EQ(changed.count(), 1);
        // Read once: a later change of the stored value is not picked up by `load`.
        rig.prefs.setBool(QuizSfx::kEnabledKey, !c.enabled);
        TestSupport::runTask(rig.sfx->load());
        EXPECT_EQ(rig.sfx->enabled(), c.enabled);
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST(QuizSfx, WithTheSwitchOffNoPlayerIsEverMade)
{
    QuizSfxRig stored;
    stored.prefs.setBool(QuizSfx::kEnabledKey, false);
    TestSupport::runTask(stored.sfx->play(QuizSound::correct));
    TestSupport::runTask(stored.sfx->play(QuizSound::wrong));
    EXPECT_EQ(stored.made, 0);
    EXPECT_FALSE(stored.sfx->hasPlayer());

    // Turned off before anything was read: the stored "on" is never read afterwards.
    QuizSfxRig set;
    set.prefs.setBool(QuizSfx::kEnabledKey, true);
    QSignalSpy changed(set.sfx.get(), &QuizSfx::changed);
    // Setting the switch counts as loading it: it marks the state loaded, signals once and writes
    // false over the stored true.
    TestSupport::runTask(set.sfx->setEnabled(false));
    EXPECT_TRUE(set.sfx->loaded());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(set.prefs.getBool(QuizSfx::kEnabledKey), false);
    TestSupport::runTask(set.sfx->play(QuizSound::correct));
    EXPECT_EQ(set.made, 0);
}

TEST(QuizSfx, ANewSoundStopsTheLastAndPlaysAloneOnTheOnePlayer)
{
    QuizSfxRig rig;
    TestSupport::runTask(rig.sfx->play(QuizSound::correct));
    ASSERT_EQ(rig.made, 1);
    FakeMediaBackend *player = rig.players.first();
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(player->sources, QStringList{QStringLiteral("/sounds/review/correct.wav")});

    // Connected only after the first sound has started, so the flag can be set only by a stop that
    // comes later.
    bool stopped = false;
    QObject::connect(player, &MediaBackend::playingChanged, [&](bool playing) {
        if (!playing) {
            stopped = true;
        }
    });
    TestSupport::runTask(rig.sfx->play(QuizSound::wrong));
    EXPECT_EQ(rig.made, 1);
    EXPECT_TRUE(stopped) << "the first sound was stopped before the second";
    EXPECT_EQ(player->sources, (QStringList{QStringLiteral("/sounds/review/correct.wav"), QStringLiteral("/sounds/review/wrong.wav")}));
    EXPECT_EQ(player->plays, 2);
    EXPECT_TRUE(player->playing);
}

TEST(QuizSfx, AMissingSoundOrPlayerPlaysNothingAndBreaksNothing)
{
    // The asset could not be made into a file: nothing is loaded or played.
    QuizSfxRig missing;
    QuizSfxDeps deps;
    deps.prefs = &missing.prefs;
    int made = 0;
    FakeMediaBackend *kept = nullptr;
    // The lambda writes to `made` and `kept` by reference, so both are declared before `silent`
    // and outlive it.
    deps.makePlayer = [&] {
        ++made;
        auto player = std::make_unique<FakeMediaBackend>();
        kept = player.get();
        return std::unique_ptr<MediaBackend>(std::move(player));
    };
    deps.urlOf = [](QuizSound) { return QUrl(); };
    QuizSfx silent(deps);
    TestSupport::runTask(silent.play(QuizSound::correct));
    // The player is made even though the URL is empty; it is the playing that is skipped.
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->plays, 0);

    // A file the player cannot decode reports a failure, which goes nowhere.
    QuizSfxRig failing;
    TestSupport::runTask(failing.sfx->play(QuizSound::correct));
    failing.players.first()->failing.append(QStringLiteral("/sounds/review/wrong.wav"));
    TestSupport::runTask(failing.sfx->play(QuizSound::wrong));
    EXPECT_TRUE(failing.sfx->enabled());

    // A factory that throws, or makes nothing, leaves the quiz silent.
    QuizSfxDeps throwing;
    throwing.prefs = &missing.prefs;
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit the factory's signature.
    throwing.makePlayer = []() -> std::unique_ptr<MediaBackend> { throw std::runtime_error("no sound server"); };
    QuizSfx broken(throwing);
    TestSupport::runTask(broken.play(QuizSound::wrong));
    EXPECT_FALSE(broken.hasPlayer());
    QuizSfxDeps none;
    none.prefs = &missing.prefs;
    none.makePlayer = [] { return std::unique_ptr<MediaBackend>(); };
    QuizSfx empty(none);
    TestSupport::runTask(empty.play(QuizSound::wrong));
    EXPECT_FALSE(empty.hasPlayer());
}
