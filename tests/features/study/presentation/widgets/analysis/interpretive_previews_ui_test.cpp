// The interpretive previews: the washed passage's tokens and crests, its wash going on
// across a new text and without animations, the map preview still at 0.5 then and painted
// on its own layer, and a grab of the three over John 3:16.

#include "constants/bible_theme_palettes.h"
#include "features/study/presentation/widgets/analysis/interpretive_previews.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "theme/color_conversion.h"
#include "utils/ticker.h"

#include "generated_kjv_text.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QPaintEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// A card that counts its own paints, around a preview.
class PreviewPaintCountingCard : public QWidget
{
public:
    // Counts the card's own paint events. paintEvent draws nothing, so the number is its sole
    // effect.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

TEST(InterpretivePassagePreview, TokensCrestsAndAWashThatGoesOnWhateverTheMotionSwitch)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider frames;
    // The spaces around the text yield no tokens: "In", "the" and "beginning" make 3 words.
    InterpretivePassagePreview preview(QStringLiteral("  In the beginning  "), nullptr, &frames);
    EXPECT_EQ(preview.wordCount(), 3);
    EXPECT_FALSE(preview.showsDash());
    preview.resize(360, 300);
    preview.show();
    EXPECT_TRUE(preview.isWashing()) << "the wash runs with animations off";
    EXPECT_TRUE(preview.palette()->isPulsing());
    // The cycle lasts 2600 ms, so 650 ms brings the wash to 650 / 2600 = 0.25.
    frames.advance(650ms);
    EXPECT_NEAR(preview.washValue(), 0.25, 1e-6);
    // m = (0 − 0.25) mod 1 = 0.75, c = 0.5, d = 0.5: halfway lit, in place.
    EXPECT_NEAR(preview.wordDrop(0), 0.0, 1e-6);

    preview.setText(QStringLiteral("Ye must be born again"));
    EXPECT_EQ(preview.wordCount(), 5);
    EXPECT_TRUE(preview.isWashing());
    // A new text keeps the phase: the value is still 0.25 after setText. A wash that started again
    // would read 0 here and jump on the screen.
    EXPECT_NEAR(preview.washValue(), 0.25, 1e-6);

    // Text made of spaces alone counts as empty: no words, and a dash in their place.
    preview.setText(QStringLiteral("   "));
    EXPECT_TRUE(preview.showsDash());
    EXPECT_EQ(preview.wordCount(), 0);

    // One word lights once per 2.6 s cycle: its drop reaches −1 once.
    preview.setText(QStringLiteral("Jesus"));
    int crests = 0;
    bool lit = false;
    // 130 frames of 20 ms make 2600 ms, exactly one cycle, so the word has to crest once wherever
    // in the cycle the loop starts.
    for (int frame = 0; frame < 130; ++frame) {
        frames.advance(20ms);
        // The limit is a little short of −1 because 20 ms steps need not land on the peak itself.
        // Several frames in a row may pass it, and lit makes them count as one crest.
        const bool now = preview.wordDrop(0) < -0.99;
        if (now && !lit) {
            ++crests;
        }
        lit = now;
    }
    EXPECT_EQ(crests, 1);
}

TEST(InterpretiveMapPreview, StillAtHalfWithoutAnimationsAndItsPulseRepaintsOnlyItsLayer)
{
    {
        // This half has its own block so that its preview, frames and motion policy are gone
        // before the animated policy below is set.
        ScopedMotionPolicy still(false);
        ManualTickerProvider frames;
        InterpretiveMapPreview preview(plainCardColor(), nullptr, &frames);
        preview.resize(400, 240);
        preview.show();
        // A whole second of frames passes to show that the pulse stays at 0.5, and does not merely
        // start there.
        frames.advanceInFrames(1000ms);
        EXPECT_FALSE(preview.isPulsing());
        EXPECT_DOUBLE_EQ(preview.layer()->pulse(), 0.5);
    }
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    PreviewPaintCountingCard card;
    auto *column = new QVBoxLayout(&card);
    auto *preview = new InterpretiveMapPreview(plainCardColor(), &card, &frames);
    column->addWidget(preview);
    card.resize(420, 300);
    card.show();
    // The first paint has to be over before the counters are read, or the card's initial paint
    // would be taken for one caused by the pulse.
    TestSupport::pumpFrame();
    ASSERT_TRUE(preview->isPulsing());
    const int cardPaints = card.paints;
    const int layerPaints = preview->layer()->paintCount();
    for (int i = 0; i < 10; ++i) {
        // The ticker moves the pulse, and the pumped frame lets Qt deliver the paint it asked for.
        // Without the pump the updates would stay queued and both counters would stand still.
        frames.advance(16ms);
        TestSupport::pumpFrame();
    }
    EXPECT_GT(preview->layer()->paintCount(), layerPaints);
    // Qt also paints the parent beneath a child that is not opaque. An unchanged count on the card
    // therefore shows that the pulse's repaint ends at the layer.
    EXPECT_EQ(card.paints, cardPaints);
}

TEST(InterpretivePreviews, GrabOverJohn316)
{
    TestSupport::GeneratedKjvText kjv;
    if (!kjv.available()) {
        GTEST_SKIP() << "the build generated no KJV";
    }
    // The translation has to be loaded before getVerse can read the verse from it.
    runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
    const QString john316 = runTask(kjv.text.getVerse(QStringLiteral("john"), 3, 16, QStringLiteral("kjv")));
    ScopedMotionPolicy animated(true);
    for (const char *paletteId : {"dark", "light"}) {
        // The palette is set before the widgets are built, since AppColors::background() is read
        // once, as a constructor argument.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(paletteId)));
        ManualTickerProvider frames;
        TestSupport::PalettePage page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(20);
        column->addWidget(new InterpretivePassagePreview(john316, &page, &frames));
        column->addWidget(new InterpretiveMapPreview(AppColors::background(), &page, &frames));
        column->addWidget(new InterpretiveEvidencePreview(&page));
        column->addStretch(1);
        page.resize(460, 640);
        page.show();
        // 700 ms puts the wash at about 0.27 of its cycle, so the picture shows it under way.
        frames.advance(700ms);
        TestSupport::pumpFrame();
        // The check is that a picture was written, not what it shows. The palette's id in the name
        // keeps the dark and light pictures apart.
        EXPECT_FALSE(TestSupport::saveGrab(page.grab().toImage(), QStringLiteral("interpretive_previews_%1").arg(paletteId)).isEmpty());
    }
    // The palette is shared by the whole process, so it is put back for the tests that follow.
    AppColors::resetToInitial();
}
