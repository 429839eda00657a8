/*
 * Drives the verse demo as a reader would, by clicking words, the toggle and the tabs, and then
 * reads the state of the slide and its child widgets. The fixture swaps the score player's factory
 * for one that builds the real player on a fake media backend and keeps a handle on both, so
 * playback can be checked without sound. Animations run on the fixture's ticker, while layout and
 * queued signals need the event loop to be pumped before a result is read. Most tests turn motion
 * off so that a change settles without advancing frames.
 */
#include "bootstrap/feature_views.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "features/onboarding/presentation/widgets/lexicon_donut.h"
#include "features/onboarding/presentation/widgets/tap_demo_panels.h"
#include "features/onboarding/presentation/widgets/welcome_demo_slide.h"
#include "services/assets/asset_source.h"
#include "services/audio/hymn_audio_focus.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/hymn_views.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "shared/widgets/view_factory.h"
#include "utils/ticker.h"

#include "fake_media_backend.h"
#include "test_support.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class ReaderDemoSlideTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { installFeatureViews(); }

    // The factory lambda captures this fixture, so it is valid for the running test alone and is
    // installed anew for each one.
    void SetUp() override
    {
        // The sample score plays through a player the test holds.
        ViewFactory<HymnScorePlayerView>::install([this](HymnScorePlayerViewInputs given) -> QWidget * {
            // The view's inputs are copied across field by field; a field added to the view's
            // inputs reaches the player in these tests only if it is copied here too.
            HymnScorePlayerNative::Inputs inputs;
            inputs.svg = given.svg;
            inputs.map = given.map;
            inputs.sources = given.sources;
            inputs.passes = given.passes;
            inputs.autoplay = given.autoplay;
            inputs.showLyrics = given.showLyrics;
            inputs.lyricsToggle = given.lyricsToggle;
            HymnScorePlayerNative::Deps deps;
            deps.makePlayer = [this] {
                auto backend = std::make_unique<FakeMediaBackend>();
                backend->autoLoad = 60s;
                // The raw pointer is noted before ownership leaves with the returned unique_ptr.
                // It may be used only while the player that received the backend is alive.
                backends << backend.get();
                return backend;
            };
            // The player keeps time by the fixture's ticker, which outlives the widgets a test
            // body holds as locals.
            deps.ticker = &frames;
            auto *player = new HymnScorePlayerNative(std::move(inputs), std::move(deps));
            // Held through QPointer, so an entry turns null once its player is deleted. The list
            // itself does not shrink, which lets a test count how many players were ever built.
            players << player;
            return player;
        });
    }
    // Puts the regular factories back, so that no lambda pointing at a finished fixture stays
    // installed.
    void TearDown() override { installFeatureViews(); }

    // The slide has no parent and belongs to the caller. Events are pumped once after show() so
    // that the layout is done before a test clicks at a widget's position.
    std::unique_ptr<WelcomeDemoSlide> shown()
    {
        auto slide = std::make_unique<WelcomeDemoSlide>(nullptr, &frames);
        slide->resize(680, 1400);
        slide->show();
        TestSupport::pumpEvents();
        return slide;
    }

    // Finds the first word whose token matches exactly, punctuation and case included: "Son," is
    // found, "Son" is not. Returns null when nothing matches, so callers that click the result
    // must pass a token the verse really has.
    static _VerseWord *word(WelcomeDemoSlide &slide, const QString &text)
    {
        for (_VerseWord *w : slide.card()->words()) {
            if (w->token().text == text) {
                return w;
            }
        }
        return nullptr;
    }

    // Returns tokens in the card's word order, with their punctuation. An empty list means no word
    // is highlighted.
    static QStringList selectedWords(WelcomeDemoSlide &slide)
    {
        QStringList out;
        for (_VerseWord *w : slide.card()->words()) {
            if (w->selected()) {
                out << w->token().text;
            }
        }
        return out;
    }

    ManualTickerProvider frames;
    QList<FakeMediaBackend *> backends;
    QList<QPointer<HymnScorePlayerNative>> players;
};

} // namespace

TEST_F(ReaderDemoSlideTest, OpensOnWorldThenFollowsTapsBetweenWordsAndTheVerse)
{
    ScopedMotionPolicy motion(false);
    auto slide = shown();
    EXPECT_EQ(selectedWords(*slide), QStringList{QStringLiteral("world,")});
    ASSERT_TRUE(slide->callout());
    EXPECT_EQ(slide->callout()->panel()->entry().lemma, QString::fromUtf8("κόσμος"));
    EXPECT_EQ(slide->callout()->panel()->entry().strongs, QStringLiteral("G2889"));
    EXPECT_EQ(slide->callout()->panel()->headerLine(), QStringLiteral("The word \"world\" in John 3:16"));

    QTest::mouseClick(word(*slide, QStringLiteral("Son,")), Qt::LeftButton);
    TestSupport::pumpEvents();
    ASSERT_TRUE(slide->callout());
    // The entry's word has no comma although the clicked token does, so the token is reduced to
    // its key on the way to the lexicon entry.
    EXPECT_EQ(slide->callout()->panel()->entry().word, QStringLiteral("Son"));
    EXPECT_EQ(selectedWords(*slide), QStringList{QStringLiteral("Son,")});

    // An unkeyed word tints the verse and clears the word's highlight.
    QTest::mouseClick(word(*slide, QStringLiteral("For")), Qt::LeftButton);
    TestSupport::pumpEvents();
    EXPECT_EQ(slide->state().scope, WordVerseScope::verse);
    EXPECT_TRUE(slide->card()->verseMode());
    EXPECT_TRUE(selectedWords(*slide).isEmpty());
    ASSERT_TRUE(slide->verseTabs());
    EXPECT_EQ(slide->verseTabs()->selected(), 0);

    // "Word" brings the last word back.
    QTest::mouseClick(slide->toggle()->wordSegment(), Qt::LeftButton);
    TestSupport::pumpEvents();
    ASSERT_TRUE(slide->callout());
    // The word was remembered through the verse mode even though its highlight had been cleared;
    // falling back to the opening "world" would fail here.
    EXPECT_EQ(slide->callout()->panel()->entry().word, QStringLiteral("Son"));

    // A keyed word in verse mode goes straight to its entry.
    slide->showVerse();
    TestSupport::pumpEvents();
    QTest::mouseClick(word(*slide, QStringLiteral("life.")), Qt::LeftButton);
    TestSupport::pumpEvents();
    // Both halves of the state matter: one tap has to leave verse mode and also replace the
    // remembered "Son" with the key of the tapped token.
    EXPECT_EQ(slide->state(), (DemoScopeState{WordVerseScope::word, QStringLiteral("life")}));
}

TEST_F(ReaderDemoSlideTest, TheActiveSegmentAndTheSelectedTabChangeNothing)
{
    ScopedMotionPolicy motion(true);
    auto slide = shown();
    // The panel is compared by address before and after the click. The same pointer means the
    // panel was not rebuilt, which a comparison of its contents could not tell.
    QWidget *panel = slide->panelBox()->child();
    QTest::mouseClick(slide->toggle()->wordSegment(), Qt::LeftButton);
    TestSupport::pumpEvents();
    EXPECT_EQ(slide->panelBox()->child(), panel);

    slide->showVerse();
    TestSupport::pumpEvents();
    // Lets the switch to the verse panel run to its end, so a fade seen later can come only from
    // the tab clicks.
    frames.advanceInFrames(300ms);
    TapDemoVerseTabs *tabs = slide->verseTabs();
    ASSERT_TRUE(tabs);
    QWidget *cards = tabs->fade()->current();
    QTest::mouseClick(tabs->tabs().first(), Qt::LeftButton);
    TestSupport::pumpEvents();
    EXPECT_EQ(tabs->fade()->current(), cards);
    EXPECT_FALSE(tabs->fade()->isSwitching());

    // Another tab cross-fades; a new verse mode starts on Commentaries again.
    QTest::mouseClick(tabs->tabs().at(2), Qt::LeftButton);
    TestSupport::pumpEvents();
    // One 16 ms frame is enough to start the cross-fade and far too short to finish it.
    frames.advance(16ms);
    EXPECT_TRUE(tabs->fade()->isSwitching());
    EXPECT_EQ(tabs->fade()->key(), QStringLiteral("source-2"));
    // The modes change back to back with no events pumped in between, and the tab chosen before
    // must still be forgotten.
    slide->showWord();
    slide->showVerse();
    TestSupport::pumpEvents();
    EXPECT_EQ(slide->verseTabs()->selected(), 0);
}

TEST_F(ReaderDemoSlideTest, SourceCardsFollowTheTab)
{
    ScopedMotionPolicy motion(false);
    TapDemoVerseTabs tabs(nullptr, &frames);
    tabs.resize(640, 900);
    tabs.show();
    TestSupport::pumpEvents();
    // Cards expected for each tab by index: tabs 1 and 5 carry three, the others one. Adding or
    // reordering tabs shifts these figures and the indices used below.
    const int expected[] = {1, 3, 1, 1, 1, 3, 1, 1, 1};
    for (int i = 0; i < 9; ++i) {
        tabs.select(i);
        TestSupport::pumpEvents();
        EXPECT_EQ(tabs.cards().size(), expected[i]) << i;
    }
    tabs.select(2);
    TestSupport::pumpEvents();
    ASSERT_EQ(tabs.cards().size(), 1);
    TapDemoSourceCard *references = tabs.cards().first();
    EXPECT_EQ(references->record().name, QStringLiteral("References"));
    EXPECT_TRUE(references->sourceLine().isEmpty());
    // qobject_cast gives null both for a missing view and for one of another type, so this one
    // check covers the two cases.
    EXPECT_TRUE(qobject_cast<ReferenceMapDemo *>(references->embedded()));
    tabs.select(1);
    TestSupport::pumpEvents();
    EXPECT_EQ(tabs.cards()[0]->sourceLine(), QString::fromUtf8("Source: Shorter Catechism · Q.21"));
    EXPECT_EQ(tabs.cards()[2]->record().name, QStringLiteral("Scots Confession"));
    // Only the first card of a tab carries its view.
    tabs.select(6);
    TestSupport::pumpEvents();
    EXPECT_TRUE(qobject_cast<TapDemoWeightsBody *>(tabs.cards()[0]->embedded()));
}

TEST_F(ReaderDemoSlideTest, TheHymnsTabPlaysOnPianoFirstAndPausesWhenAnotherPlayerClaimsTheFocus)
{
    ScopedMotionPolicy motion(false);
    TapDemoVerseTabs tabs(nullptr, &frames);
    tabs.resize(640, 900);
    tabs.show();
    tabs.select(4);
    auto *preview = tabs.findChild<DemoHymnPreview *>();
    ASSERT_TRUE(preview);
    // The score loads asynchronously, so the test waits for loading to end before it looks for a
    // player. The preview is asked whether it failed only after that.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !preview->isLoading(); }));
    TestSupport::pumpEvents();
    ASSERT_FALSE(preview->failed());
    ASSERT_EQ(players.size(), 1);
    HymnScorePlayerNative *player = players.first();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->session().sources().labels().first(), QStringLiteral("Piano"));
    EXPECT_EQ(player->session().instrument(), QStringLiteral("Piano"));
    ASSERT_FALSE(backends.isEmpty());
    // Opening the tab must not start playback; the backend plays only once togglePlay() is called.
    EXPECT_FALSE(backends.last()->playing);
    player->session().togglePlay();
    TestSupport::pumpEvents();
    EXPECT_TRUE(backends.last()->playing);
    // The address of this local serves as the identity of the rival that claims the audio focus.
    const int other = 0;
    HymnAudioFocus::instance().claim(&other);
    TestSupport::pumpEvents();
    EXPECT_FALSE(backends.last()->playing);

    // Leaving the tab disposes the player; coming back loads again.
    tabs.select(0);
    TestSupport::pumpEvents();
    // Objects released with deleteLater() are destroyed when their DeferredDelete event is
    // delivered, so it is sent explicitly here. After that the QPointer in the list reads as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(players.first());
    tabs.select(4);
    // The preview has to be looked up again, because the earlier one belonged to the tab that was
    // left.
    auto *again = tabs.findChild<DemoHymnPreview *>();
    ASSERT_TRUE(again);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !again->isLoading(); }));
    EXPECT_EQ(players.size(), 2);
}

TEST_F(ReaderDemoSlideTest, AScoreMapThatDoesNotParseShowsTheErrorLine)
{
    FakeAssetSource assets;
    // The drawing is well-formed SVG and only the map is broken, so the failure can be put down to
    // parsing the map.
    assets.add(QStringLiteral("assets/hymns/sample/tismid.svg"), QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"));
    assets.add(QStringLiteral("assets/hymns/sample/tismid.scoremap.json"), QByteArrayLiteral("not a score map"));
    // The fake source has to be in place before the preview is built, since the preview starts
    // loading without being asked.
    AssetSource::setInstance(&assets);
    DemoHymnPreview preview;
    ASSERT_TRUE(TestSupport::waitFor([&] { return !preview.isLoading(); }));
    TestSupport::pumpEvents();
    AssetSource::setInstance(nullptr);
    EXPECT_TRUE(preview.failed());
    EXPECT_EQ(preview.player(), nullptr);
    auto *message = preview.findChild<ElidedTextLabel *>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), QStringLiteral("Could not load the sample score."));
    EXPECT_TRUE(players.isEmpty());
}

TEST_F(ReaderDemoSlideTest, TheRenderingBarsOfBegottenAndItsDonutRemainder)
{
    const DemoLexEntry *begotten = demoLexEntry(QStringLiteral("begotten"));
    ASSERT_TRUE(begotten);
    TapDemoLexiconPanel panel(*begotten);
    const QList<_RenderingRow *> rows = panel.findChildren<_RenderingRow *>();
    ASSERT_EQ(rows.size(), 4);
    // Each bar is measured against the largest count, not the total: counts of 4, 2, 1 and 1 give
    // 4/4, 2/4, 1/4 and 1/4.
    const double fractions[] = {1.0, 0.5, 0.25, 0.25};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(rows[i]->fraction(), fractions[i]);
    }
    ASSERT_TRUE(panel.donut());
    EXPECT_EQ(panel.donut()->painter().total, 9);
    // The counts add up to 8 of 9, which leaves one ninth of the ring to the remainder.
    EXPECT_EQ(panel.donut()->painter().counts, (QList<int>{4, 2, 1, 1}));
    // The lemma, the count and "occurrences" stand in the ring's middle.
    panel.resize(360, 700);
    panel.show();
    TestSupport::pumpEvents();
    const QRect centre = panel.donut()->centre()->geometry();
    // The donut is 150 px wide, so its middle is at 75. The tolerance of 1 absorbs the rounding of
    // QRect::center() to whole pixels.
    EXPECT_NEAR(centre.center().x(), 75, 1);
    EXPECT_NEAR(centre.center().y(), 75, 1);
    EXPECT_LE(centre.width(), 114);
}
