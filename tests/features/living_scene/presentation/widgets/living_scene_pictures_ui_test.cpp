// The living scene view as a round shows it, pictured at a phone's and a desktop window's
// size: recipe scenes by day, by night, in a storm and in glory, the law's plain region,
// the answer pulses and a moving sequence. The grabs go to grabs/living-scene-*.png (and a
// -screen copy when run on a display).

#include "features/living_scene/presentation/widgets/living_scene_view.h"

#include "features/living_scene/application/living_scene_settings.h"
#include "features/living_scene/application/scene_resolver.h"
#include "models/bible_models.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <QThread>

using namespace std::chrono_literals;

namespace {

// A resolver over the canonical book list, whatever the canon loaded.
SceneResolver livingPictureResolver()
{
    QStringList ids;
    for (const BibleBookMeta &book : kCanonicalBooks()) {
        ids.append(book.id);
    }
    return SceneResolver(ids);
}

// Holds one shown view together with what it borrows. The view gets plain pointers to the ticker
// provider and the settings, so it is declared last and destroyed first; the settings in turn
// point at the preference store, which has to come before them.
struct LivingPictureRig
{
    LivingPictureRig(SceneSpec spec, int beat, QSet<int> missed, QSize size)
    {
        LivingSceneViewParams p;
        p.spec = std::move(spec);
        p.beat = beat;
        p.missed = std::move(missed);
        view = std::make_unique<LivingSceneView>(p, nullptr, LivingSceneViewDeps{&ticks, &settings});
        view->resize(size);
        view->show();
        // Gives the view a first tick, so its clock stands at 0.02 s before a test changes its
        // parameters or grabs a picture.
        ticks.advance(20ms);
    }

    void save(const QString &name)
    {
        // Lets a real display map and paint the window before its screen is grabbed.
        for (int i = 0; i < 5; ++i) {
            // These rounds pass in real time only. Scene time moves through the manual ticker, so
            // waiting here does not change what is pictured.
            TestSupport::pumpFrame();
            QThread::msleep(10);
        }
        TestSupport::saveGrab(view->grab().toImage(), QStringLiteral("living-scene-") + name);
        TestSupport::saveScreenGrab(view.get(), QStringLiteral("living-scene-") + name);
    }

    // Allows motion whatever the desktop prefers; on a machine set to reduce motion the views
    // would otherwise be still.
    ScopedMotionPolicy motion{true};
    ManualTickerProvider ticks;
    MemoryPreferenceStore prefs;
    LivingSceneSettings settings{&prefs};
    std::unique_ptr<LivingSceneView> view;
};

SceneSpec livingPictureSpec(const char *book, int chapter)
{
    const auto spec = livingPictureResolver().forChapter(QString::fromLatin1(book), chapter, false);
    // A function that returns a value cannot use ASSERT, so a missing recipe is recorded as a
    // failure here and the law region is returned instead, which keeps an empty optional from
    // being read.
    EXPECT_TRUE(spec && spec->kind == SceneKind::recipe) << book << " " << chapter;
    return spec ? *spec : SceneResolver::regionSpec(Region::law);
}

const QSize kLivingPictureSizes[] = {QSize(430, 932), QSize(1400, 900)};

} // namespace

TEST(LivingScenePictures, RecipeScenesRegionAndMoods)
{
    struct Case
    {
        const char *name;
        SceneSpec spec;
        int beat;
        QSet<int> missed;
    };
    const Case cases[] = {
        {"genesis-1-beat-0", livingPictureSpec("genesis", 1), 0, {}},
        {"genesis-1-beat-3-missed", livingPictureSpec("genesis", 1), 3, {3}},
        {"genesis-1-beat-7-missed-3", livingPictureSpec("genesis", 1), 7, {3}},
        {"exodus-12-night", livingPictureSpec("exodus", 12), 7, {}},
        {"ezekiel-1-storm", livingPictureSpec("ezekiel", 1), 5, {}},
        {"revelation-21-glory", livingPictureSpec("revelation", 21), 7, {}},
        {"joshua-6-beat-7", livingPictureSpec("joshua", 6), 7, {}},
        {"law-region", SceneResolver::regionSpec(Region::law), 6, {}},
    };
    for (const Case &c : cases) {
        EXPECT_NE(c.spec.id, QString()) << c.name;
        for (const QSize size : kLivingPictureSizes) {
            LivingPictureRig rig(c.spec, c.beat, c.missed, size);
            // The width ends the name, so the two sizes do not overwrite each other:
            // law-region-430 and law-region-1400.
            rig.save(QString::fromLatin1(c.name) + QLatin1Char('-') + QString::number(size.width()));
        }
    }
}

TEST(LivingScenePictures, PulsesAndAMovingSequence)
{
    for (const QSize size : kLivingPictureSizes) {
        const QString width = QString::number(size.width());
        for (const auto &[kind, name] : {std::pair{ScenePulseKind::wrong, "mist"}, std::pair{ScenePulseKind::correct, "sweep"}}) {
            LivingPictureRig rig(livingPictureSpec("genesis", 1), 3, {}, size);
            LivingSceneViewParams p = rig.view->params();
            // The pulse has to arrive after creation, since a view does not play one it was
            // created with. Half a second later, in 20 ms frames, it is still well inside its 2.3
            // s life.
            p.pulse = ScenePulse{kind, 1};
            rig.view->setParams(p);
            rig.ticks.advanceInFrames(500ms, 20ms);
            rig.save(QString::fromLatin1(name) + QStringLiteral("-0.5s-") + width);
        }
        LivingPictureRig rig(livingPictureSpec("genesis", 1), 6, {}, size);
        LivingSceneViewParams p = rig.view->params();
        // The view starts out settled at beat 6, so this step to 7 is what sets the land moving.
        p.beat = 7;
        rig.view->setParams(p);
        // Each pass saves before it advances, so the pictures show the scene 0, 1 and 2 s after
        // the change to beat 7.
        for (int second = 0; second < 3; ++second) {
            rig.save(QStringLiteral("genesis-1-moving-%1s-").arg(second) + width);
            rig.ticks.advanceInFrames(1000ms, 20ms);
        }
    }
}
