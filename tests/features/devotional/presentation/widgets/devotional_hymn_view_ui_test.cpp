// The hymn step over the shipped sample: its own header and score with piano then organ
// and three passes when the link names no hymn, the header folding at the first listened
// fraction above 0 and staying folded, zoom past 1 × only once folded, and the player alone
// with no score when the sample cannot be read.

#include "fake_media_backend.h"
#include "features/devotional/presentation/widgets/devotional_hymn_view.h"
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "services/assets/asset_source.h"
#include "services/audio/hymn_audio_focus.h"
#include "services/hymns/hymn_score_loader.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/feature_views/hymn_views.h"
#include "shared/widgets/view_factory.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

struct HymnStepRig
{
    explicit HymnStepRig(bool withSample = true)
    {
        const FileAssetSource files({generatedAssetRoot(), sourceRoot()});
        if (withSample) {
            for (const QString &path : {kSampleHymnSvgAsset, kSampleHymnMapAsset}) {
                if (const std::optional<QByteArray> bytes = files.read(path)) {
                    assets.add(path, *bytes);
                }
            }
        }
    }

    // The slots hold this rig: nothing may reach them once it is gone.
    ~HymnStepRig()
    {
        ViewFactory<HymnScorePlayerView>::install({});
        ViewFactory<HymnScorePlayerZoomLimitView>::install({});
    }

    DevotionalHymnView *show(const QString &route)
    {
        // The hymns' player on a fake media backend, as the app's slot builds it otherwise.
        ViewFactory<HymnScorePlayerView>::install([this](HymnScorePlayerViewInputs given) -> QWidget * {
            HymnScorePlayerNative::Inputs inputs;
            inputs.svg = given.svg;
            inputs.map = given.map;
            inputs.lyrics = given.lyrics;
            inputs.sources = given.sources;
            inputs.passes = given.passes;
            inputs.autoplay = given.autoplay;
            inputs.onListened = given.onListened;
            sources = given.sources;
            passes = given.passes;
            HymnScorePlayerNative::Deps playerDeps;
            playerDeps.makePlayer = [] { return std::make_unique<FakeMediaBackend>(); };
            playerDeps.preferences = &preferences;
            playerDeps.ticker = &ticker;
            playerDeps.session = HymnScorePlayerDeps{&focus, &prefs, nullptr, {}};
            auto *player = new HymnScorePlayerNative(std::move(inputs), playerDeps);
            maxZoom = given.maxZoom;
            return player;
        });
        ViewFactory<HymnScorePlayerZoomLimitView>::install([this](QWidget *, double limit) { maxZoom = limit; });
        DevotionalHymnViewDeps deps;
        deps.assets = &assets;
        page.resize(430, 900);
        auto *view = new DevotionalHymnView(route, &page, deps);
        (new QVBoxLayout(&page))->addWidget(view);
        page.show();
        EXPECT_TRUE(waitFor([&] { return !view->isLoading(); }));
        pumpFrame();
        return view;
    }

    bool hasSample() const { return assets.exists(kSampleHymnSvgAsset) && assets.exists(kSampleHymnMapAsset); }

    FakeAssetSource assets;
    MemoryPreferenceStore prefs;
    HymnPreferencesStore preferences{prefs};
    HymnAudioFocus focus;
    ManualTickerProvider ticker;
    HymnInstruments sources;
    int passes = 0;
    double maxZoom = 0;
    QWidget page;
};

} // namespace

TEST(DevotionalHymnViewTest, TheSampleShowsItsOwnHeaderAndFoldsItOnceListeningStarts)
{
    ScopedMotionPolicy motion{false};
    HymnStepRig rig;
    if (!rig.hasSample()) {
        GTEST_SKIP() << "the sample hymn was not generated";
    }
    DevotionalHymnView *view = rig.show(QStringLiteral("/hymns"));
    ASSERT_TRUE(view->header());
    EXPECT_EQ(view->header()->titleText(), QStringLiteral("'Tis Midnight, and on Olive's Brow"));
    EXPECT_EQ(view->header()->firstLineText(), QStringLiteral("“’Tis midnight, and on Olive’s brow the star is dimmed that lately shone”"));
    EXPECT_EQ(view->header()->metaLineText(), QStringLiteral("William Bingham Tappan · 1822 · Meter L.M."));
    ASSERT_TRUE(view->bundle());
    EXPECT_EQ(view->bundle()->lyrics, std::nullopt);
    auto *player = qobject_cast<HymnScorePlayerNative *>(view->player());
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->hasScore());
    EXPECT_TRUE(player->transport());
    EXPECT_EQ(rig.sources.labels(), (QStringList{QStringLiteral("Piano"), QStringLiteral("Organ")}));
    EXPECT_EQ(rig.sources.sourceFor(QStringLiteral("Piano")), QStringLiteral("assets/hymns/sample/tismid_piano.mp3"));
    EXPECT_EQ(rig.passes, 3);
    EXPECT_EQ(rig.maxZoom, 1.0);

    view->onFraction(0.0);
    pumpFrame();
    EXPECT_TRUE(view->header());
    view->onFraction(0.02);
    pumpFrame();
    EXPECT_TRUE(view->headerCollapsed());
    EXPECT_FALSE(view->header());
    EXPECT_EQ(rig.maxZoom, 3.0);
    // A pause reports the same share again; the header does not come back.
    view->onFraction(0.02);
    pumpFrame();
    EXPECT_FALSE(view->header());
}

TEST(DevotionalHymnViewTest, WithoutTheSampleThePlayerShowsNoScoreAndTheHeaderNeverFolds)
{
    HymnStepRig rig(false);
    DevotionalHymnView *view = rig.show(QStringLiteral("/hymns"));
    auto *player = qobject_cast<HymnScorePlayerNative *>(view->player());
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->hasScore());
    EXPECT_TRUE(rig.sources.isEmpty());
    EXPECT_EQ(rig.passes, 1);
    // No day hymn either: no title, no header.
    EXPECT_FALSE(view->header());
    view->onFraction(0.5);
    pumpFrame();
    EXPECT_FALSE(view->headerCollapsed());
}
