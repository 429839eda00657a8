// The audio toaster: which tracks get a card, what a card holds by kind, the caption by
// instruments and choir, the handle's nudge and the card sliding away on "Stop".

#include "../../hymns/presentation/hymn_now_playing_fixture.h"
#include "features/audio/presentation/widgets/hymn_audio_toaster.h"
#include "features/hymns/presentation/widgets/hymn_instrument_toggle.h"
#include "features/hymns/presentation/widgets/hymn_scrub_row.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "ui_test_support.h"

using namespace std::chrono_literals;

namespace {

struct ToasterRig : NowPlayingRig
{
    StackRouter router{QStringLiteral("/hymns")};
    std::unique_ptr<HymnAudioToaster> toaster;

    ToasterRig()
    {
        toaster = std::make_unique<HymnAudioToaster>(store, router, &frames);
        toaster->resize(420, 200);
        toaster->setBottomPadding(70);
        toaster->show();
    }
};

HymnTrack toasterTrack(const QString &kind)
{
    if (kind == HymnTrack::kHymn) {
        return nowPlayingHymn(QStringLiteral("a"));
    }
    HymnTrack track;
    track.id = kind + QStringLiteral(":1");
    track.title = QStringLiteral("Title of ") + kind;
    track.kind = kind;
    track.author = QStringLiteral("Someone");
    track.uri = QStringLiteral("https://host/x.mp3");
    if (kind != HymnTrack::kJournal) {
        track.queue = QStringList{track.uri};
    }
    return track;
}

} // namespace

TEST(HymnAudioToaster, BibleNeverGetsACardAndConfessionsHideUnderAPinnedConfession)
{
    ScopedMotionPolicy still(false);
    ToasterRig rig;
    rig.store.setCurrentTrack(toasterTrack(HymnTrack::kBible));
    EXPECT_FALSE(rig.toaster->showsCard());
    rig.store.setCurrentTrack(toasterTrack(HymnTrack::kConfession));
    EXPECT_TRUE(rig.toaster->showsCard());
    rig.toaster->setHideConfessionTracks(true);
    EXPECT_FALSE(rig.toaster->showsCard());
    rig.toaster->setHideConfessionTracks(false);
    EXPECT_TRUE(rig.toaster->showsCard());
}

TEST(HymnAudioToaster, OnlyAHymnCardHasTheHandleAndTheAskButtonAndOpensTheScreen)
{
    ScopedMotionPolicy still(false);
    for (const QString &kind : {HymnTrack::kLetter, HymnTrack::kConfession, HymnTrack::kJournal}) {
        ToasterRig rig;
        rig.store.setCurrentTrack(toasterTrack(kind));
        HymnToasterCard *card = rig.toaster->card();
        ASSERT_NE(card, nullptr) << kind.toStdString();
        EXPECT_EQ(card->handle(), nullptr);
        EXPECT_EQ(card->askButton(), nullptr);
        EXPECT_FALSE(card->tappable());
        EXPECT_NE(card->downloadButton(), nullptr);
        EXPECT_NE(card->stopButton(), nullptr);
        EXPECT_NE(card->scrubRow(), nullptr);
        TestSupport::sendMouse(card, QEvent::MouseButtonPress, QPointF(60, 30));
        TestSupport::sendMouse(card, QEvent::MouseButtonRelease, QPointF(60, 30));
        EXPECT_EQ(rig.router.location(), "/hymns");
    }
    ToasterRig rig;
    rig.store.setCurrentTrack(toasterTrack(HymnTrack::kHymn));
    HymnToasterCard *card = rig.toaster->card();
    ASSERT_NE(card->handle(), nullptr);
    EXPECT_EQ(card->handle()->accessibleName(), "Open Sheet music & lyrics");
    EXPECT_NE(card->askButton(), nullptr);
    TestSupport::sendMouse(card, QEvent::MouseButtonPress, QPointF(60, 30));
    TestSupport::sendMouse(card, QEvent::MouseButtonRelease, QPointF(60, 30));
    EXPECT_EQ(rig.router.location(), "/now-playing");
}

TEST(HymnAudioToaster, OneInstrumentIsTheCaptionTwoMakeTheToggleAndAChoirShowsTheRobot)
{
    ScopedMotionPolicy still(false);
    ToasterRig rig;
    rig.store.setCurrentTrack(nowPlayingHymn(QStringLiteral("one"), 1));
    EXPECT_EQ(rig.toaster->card()->instrumentToggle(), nullptr);
    EXPECT_EQ(rig.toaster->card()->secondLine(), "Piano  ·  John Newton · Meter C.M.");

    rig.store.setCurrentTrack(nowPlayingHymn(QStringLiteral("two"), 2));
    ASSERT_NE(rig.toaster->card()->instrumentToggle(), nullptr);
    EXPECT_EQ(rig.toaster->card()->instrumentToggle()->labels(), (QStringList{"Piano", "Organ"}));
    EXPECT_EQ(rig.toaster->card()->secondLine(), "John Newton · Meter C.M.");
    TestSupport::saveGrab(TestSupport::renderWidget(rig.toaster.get(), 1.0), QStringLiteral("hymn-audio-toaster"));

    HymnTrack choir = nowPlayingHymn(QStringLiteral("choir"), 1);
    choir.aiChoir = true;
    rig.store.setCurrentTrack(choir);
    EXPECT_TRUE(rig.toaster->card()->showsRobot());
    EXPECT_EQ(rig.toaster->card()->secondLine(), "A.I. - rendered choir  ·  John Newton · Meter C.M.");
}

TEST(HymnAudioToaster, TheChevronHopsOnceUnlessAnimationsAreOff)
{
    {
        ScopedMotionPolicy moving(true);
        ToasterRig rig;
        rig.store.setCurrentTrack(toasterTrack(HymnTrack::kHymn));
        HymnToasterExpandHandle *handle = rig.toaster->card()->handle();
        ASSERT_TRUE(handle->started());
        rig.frames.advance(560ms + 2240ms / 6);
        EXPECT_NEAR(handle->chevronLift(), 3.0, 0.05);
        rig.frames.advanceInFrames(3000ms);
        EXPECT_DOUBLE_EQ(handle->chevronLift(), 0.0);
    }
    ScopedMotionPolicy still(false);
    ToasterRig rig;
    rig.store.setCurrentTrack(toasterTrack(HymnTrack::kHymn));
    HymnToasterExpandHandle *handle = rig.toaster->card()->handle();
    EXPECT_TRUE(handle->started());
    rig.frames.advance(560ms + 2240ms / 6);
    EXPECT_DOUBLE_EQ(handle->chevronLift(), 0.0);
}

TEST(HymnAudioToaster, StopUnloadsAndTheCardSlidesAway)
{
    ScopedMotionPolicy moving(true);
    ToasterRig rig;
    rig.store.setCurrentTrack(toasterTrack(HymnTrack::kLetter));
    rig.frames.advanceInFrames(300ms);
    HymnToasterCard *card = rig.toaster->card();
    ASSERT_NE(card, nullptr);
    const int rest = card->y();
    card->stopButton()->click();
    EXPECT_FALSE(rig.store.track().has_value());
    EXPECT_FALSE(rig.toaster->showsCard());
    ASSERT_EQ(rig.toaster->leavingCard(), card);
    rig.frames.advance(110ms);
    EXPECT_GT(card->y(), rest);
    rig.frames.advanceInFrames(200ms);
    EXPECT_EQ(rig.toaster->leavingCard(), nullptr);
    EXPECT_EQ(rig.toaster->preferredHeight(), 70);
}
