// The reference result kit: the verse card's wash and its stop without animations, the
// streaming dimensions keeping their bar and rows, the tab bar's taps and move, the empty
// texts, and a grab of a result of Numbers 21:9 and John 3:14.

#include "constants/bible_theme_palettes.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/analysis_reveal.h"
#include "theme/color_conversion.h"
#include "utils/ticker.h"

#include "generated_kjv_text.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Builds one dimension from plain literals, so the tables below stay short. The dimension lists
// feed the row, bar and streaming tests and the final grab, and the verse texts serve the grab
// alone. The animated widgets get a ManualTickerProvider, so time moves just when a test advances
// it and values in the middle of an animation can be compared exactly.
ReferenceWeightDimension refViewDimension(const char *key, const char *label, int percent, const char *note = "")
{
    return {QString::fromLatin1(key), QString::fromLatin1(label), percent, QString::fromLatin1(note)};
}

QList<ReferenceWeightDimension> refViewDimensions()
{
    // The shares add up to 100 and stand in falling order. The streaming test takes the first two
    // or three with mid(), so their order matters. The last note is white space, which must count
    // as no note.
    return {
        refViewDimension("typology", "Typology", 45, "The lifted serpent prefigures the lifted Son."),
        refViewDimension("verbal", "Verbal echo", 25, "\"Lifted up\" repeats the serpent set upon a pole."),
        refViewDimension("theme", "Shared theme", 20, "Looking in faith and living."),
        refViewDimension("narrative", "Narrative / event", 10, "   "),
    };
}

QPair<QString, QString> refViewTexts()
{
    // A function-local static, so the Bible is loaded once per run however often this is called.
    // Without generated data the pair stays empty, and callers have to check for that before they
    // use it.
    static const QPair<QString, QString> texts = [] {
        TestSupport::GeneratedKjvText kjv;
        if (!kjv.available()) {
            return QPair<QString, QString>();
        }
        // The translation is loaded before its verses are asked for, and runTask waits for each
        // step, so the texts are complete when the static is set.
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        return QPair<QString, QString>(runTask(kjv.text.getVerse(QStringLiteral("numbers"), 21, 9, QStringLiteral("kjv"))),
            runTask(kjv.text.getVerse(QStringLiteral("john"), 3, 14, QStringLiteral("kjv"))));
    }();
    return texts;
}

} // namespace

// The first block follows a wash through a change of text and then a change of the motion setting
// while the card is shown. The second gives the card a text without any words, where dividing by
// the word count or reading a first word would go wrong.
TEST(RwAnimatedVerseCard, WashesWhileShownAndStandsStillWithoutAnimations)
{
    const QString text = QStringLiteral("And as Moses lifted up the serpent in the wilderness");
    {
        ScopedMotionPolicy animated(true);
        ManualTickerProvider frames;
        RwAnimatedVerseCard card(QStringLiteral("John 3:14"), text, nullptr, &frames);
        EXPECT_EQ(card.wordCount(), 10);
        // The card's height depends on its width, because the verse wraps, so it is asked for the
        // height that fits 360 px.
        card.resize(360, card.heightForWidth(360));
        card.show();
        EXPECT_TRUE(card.isWashing());
        frames.advance(650ms); // v = 0.25
        // 650 ms give 0.25 and 1300 ms give 0.5 further down, so one round of the wash takes 2600
        // ms.
        EXPECT_NEAR(card.washValue(), 0.25, 1e-6);
        const QColor before = card.wordColor(0);
        // The expected rise comes from the kit's own functions for word 0 of 10, so this checks
        // that the card feeds them the right word, count and time, not the shape of the curve.
        EXPECT_NEAR(card.wordRise(0), rwWashRise(rwWashCrest(0, 10, 0.25)), 1e-6);
        frames.advance(650ms);
        EXPECT_NE(card.wordColor(0), before);

        // A new text: tokens again, the wash goes on from where it was.
        card.setText(QStringLiteral("even so must the Son of man be lifted up"));
        // This verse half also has ten words, so the count alone would not reveal a stale text.
        // The value of 0.5 in the check below shows that the wash did not restart.
        EXPECT_EQ(card.wordCount(), 10);
        EXPECT_TRUE(card.isWashing());
        EXPECT_NEAR(card.washValue(), 0.5, 1e-6);

        // Turned off while shown: still, every word in the text colour, in place.
        MotionPolicy::setAnimationsEnabled(false);
        EXPECT_FALSE(card.isWashing());
        for (int word = 0; word < card.wordCount(); ++word) {
            // Each word must be back in the plain text colour with no rise. Stopping in the middle
            // of a wash would otherwise leave some words tinted or lifted.
            EXPECT_EQ(card.wordColor(word), toQColor(AppColors::text()));
            EXPECT_DOUBLE_EQ(card.wordRise(word), 0.0);
        }
    }
    {
        // Only white space: the label and that space, nothing to wash, no error.
        ScopedMotionPolicy animated(true);
        ManualTickerProvider frames;
        RwAnimatedVerseCard blank(QStringLiteral("John 3:14"), QStringLiteral("   "), nullptr, &frames);
        blank.resize(360, blank.heightForWidth(360));
        blank.show();
        EXPECT_EQ(blank.wordCount(), 0);
        // 3000 ms go past the 2600 ms round, so the start of a second round is also run with no
        // words.
        frames.advanceInFrames(3000ms, 100ms);
        EXPECT_TRUE(blank.isWashing());
        // Grabbing forces a paint, which is where an empty word list would be used.
        EXPECT_FALSE(blank.grab().isNull());
    }
}

// The widget decides by the set of keys: with the same keys it updates the bar and rows in place,
// and with a new key it builds another bar and fades it in. The pointers taken at the start tell
// these cases apart, since values alone would look the same.
TEST(AnalysisStreamingDimensions, KeepsItsBarWhileTheKeysStayAndCrossFadesWhenOneArrives)
{
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    QList<ReferenceWeightDimension> dims = refViewDimensions().mid(0, 2);
    dims[0].percent = 30;
    AnalysisStreamingDimensions view(dims, nullptr, &frames);
    view.resize(400, 300);
    view.show();
    RwStackedWeightBar *bar = view.bar();
    AnalysisReveal *typology = view.row(QStringLiteral("typology"));
    ASSERT_NE(typology, nullptr);
    EXPECT_EQ(typology->objectName(), QStringLiteral("dim-typology"));
    // Lets the first reveals finish, so that a row revealed again later would show as a value
    // below 1.
    frames.advanceInFrames(500ms);
    EXPECT_DOUBLE_EQ(typology->value(), 1.0);

    // Percents move, keys stay: the same bar and rows, nothing fades.
    dims[0].percent = 45;
    view.setDimensions(dims);
    EXPECT_EQ(view.bar(), bar);
    EXPECT_EQ(view.fadingBar(), nullptr);
    // A segment's part is measured against the sum of the shares present, not against 100:
    // typology 45 and verbal 25 give 45 / 70, about 0.643.
    EXPECT_NEAR(view.bar()->segments().at(0).fraction, 45.0 / 70, 1e-9);
    EXPECT_EQ(view.row(QStringLiteral("typology")), typology);
    EXPECT_DOUBLE_EQ(typology->value(), 1.0);

    // A key arrives: a new bar fades in over the old one; the shown rows are not revealed again.
    view.setDimensions(refViewDimensions().mid(0, 3));
    EXPECT_NE(view.bar(), bar);
    // The old bar has to stay alive under the new one until the fade ends, so comparing with the
    // earlier pointer is still valid here.
    EXPECT_EQ(view.fadingBar(), bar);
    frames.advance(175ms);
    // 175 ms is the middle of the fade. The 400 ms that follow take it past its end.
    EXPECT_NEAR(view.crossFade(), 0.5, 0.01);
    EXPECT_EQ(view.row(QStringLiteral("typology")), typology);
    EXPECT_DOUBLE_EQ(typology->value(), 1.0);
    // Theme is the one row that is new, so it alone is still being revealed.
    EXPECT_LT(view.row(QStringLiteral("theme"))->value(), 1.0);
    frames.advanceInFrames(400ms);
    TestSupport::pumpFrame();
    EXPECT_EQ(view.fadingBar(), nullptr);
}

// The bar reports a tap but leaves the selection to its caller, so the tap and the moving fill are
// checked as two separate steps.
TEST(RwSegmentedTabBar, SegmentsByLabelLengthATapSelectsAndTheFillMoves)
{
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    QList<int> taps;
    RwSegmentedTabBar bar(
        {"Synthesis", "References", "Evidence", "Map", "Voices"}, 0, [&](int index) { taps.append(index); }, nullptr, &frames);
    // The 6 px are 3 px of inset on either side, which leaves 560 px for the segments.
    bar.resize(3 * 2 + 560, 40);
    bar.show();
    // The widths share the 560 px in proportion to label length plus 4: the labels have 9, 10, 8,
    // 3 and 6 letters, giving 13 + 14 + 12 + 7 + 10 = 56 parts of 10 px. "Map" therefore gets 70
    // px and "References" 140.
    const QList<double> widths{130, 140, 120, 70, 100};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(bar.segmentRect(i).width(), widths.at(i), 1e-6) << i;
    }
    // A tap near a segment's edge is still that segment.
    TestSupport::click(&bar, bar.segmentRect(3).topLeft().toPoint() + QPoint(2, 2));
    EXPECT_EQ(taps, QList<int>{3});
    EXPECT_EQ(bar.selected(), 0) << "the caller selects";

    bar.setSelected(3);
    // At 80 ms the fill is still on its way; 100 ms later it has fully arrived at segment 3 and
    // left segment 0.
    frames.advance(80ms);
    EXPECT_GT(bar.selection(3), 0.0);
    EXPECT_LT(bar.selection(3), 1.0);
    frames.advanceInFrames(100ms);
    EXPECT_DOUBLE_EQ(bar.selection(3), 1.0);
    EXPECT_DOUBLE_EQ(bar.selection(0), 0.0);
}

// These checks cover the input that leaves a widget with little or nothing to draw. None of them
// shows a widget, since sizes, flags and texts can be read without that.
TEST(RwKitViews, BlankNotesEmptyListsAndFixedTexts)
{
    RwDimensionRow blank(refViewDimension("narrative", "Narrative / event", 10, "   "));
    EXPECT_FALSE(blank.hasNote());
    RwDimensionRow noted(refViewDimension("verbal", "Verbal echo", 25, " A note. "));
    EXPECT_TRUE(noted.hasNote());
    // The same width is used for both rows, so the extra height comes from the note's line. A
    // blank note must not reserve that space.
    EXPECT_GT(noted.heightForWidth(300), blank.heightForWidth(300));

    // A share of 0 gives no segment, and a bar without segments asks for no height, so it leaves
    // no empty strip in a column.
    RwStackedWeightBar none({refViewDimension("verbal", "Verbal", 0)});
    EXPECT_TRUE(none.segments().isEmpty());
    EXPECT_EQ(none.sizeHint().height(), 0);

    const QString empty = QStringLiteral("No further textual evidence was surfaced for this connection.");
    RwEvidence nothing({}, empty);
    EXPECT_TRUE(nothing.isEmpty());
    const QList<QLabel *> labels = nothing.findChildren<QLabel *>();
    // Exactly one label means the sentence stands alone, with no heading above an empty list.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), empty);

    RwAnalysisTranslationNote note(QStringLiteral("esv"), QStringLiteral("kjv"));
    // The ids are passed in lower case, and the note shows them in capitals.
    EXPECT_EQ(note.text(), QStringLiteral("ESV isn't available for word-level analysis — shown in KJV."));

    AnalysisSkeletonRows skeleton(3);
    EXPECT_EQ(skeleton.rows(), 3);
    EXPECT_GT(skeleton.sizeHint().height(), 12);
}

// Puts the kit's widgets into one column and saves a picture for each palette. It checks that the
// picture was written, not how it looks, so a change of style does not make it fail.
TEST(RwKitViews, GrabOfAReferenceResult)
{
    const auto [numbers, john] = refViewTexts();
    // Without the generated Bible there is nothing to highlight, so the test is skipped and not
    // failed.
    if (numbers.isEmpty() || john.isEmpty()) {
        GTEST_SKIP() << "the build generated no KJV";
    }
    ScopedMotionPolicy still(false);
    for (const char *paletteId : {"dark", "light"}) {
        // The palette is shared by the whole program and is applied before the widgets are built,
        // so they take their colours from it from the start.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(paletteId)));
        TestSupport::PalettePage page;
        // The layout and the widgets added below have the page as their parent. They go with it at
        // the end of each pass, and the next palette starts with a new page.
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(12);
        column->addWidget(new RwSegmentedTabBar({"Synthesis", "References", "Evidence", "Map", "Voices"}, 0, {}, &page));
        column->addWidget(new RwAnalysisTranslationNote(QStringLiteral("esv"), QStringLiteral("kjv"), &page));
        const RwColorOf colorOf = [](const QString &key) { return referenceDimensionColor(key); };
        column->addWidget(new RwHighlightCard(QStringLiteral("Numbers 21:9"), numbers,
            {{QStringLiteral("a serpent of brass"), QStringLiteral("typology")},
                {QStringLiteral("put it upon a pole"), QStringLiteral("verbal")}, {QStringLiteral("he lived"), QStringLiteral("theme")}},
            colorOf, {}, &page));
        // The phrases overlap here: "lifted up" is also the beginning of "lifted up the serpent".
        // This card is the one given RwOverlap::carve and the two extra labels, so the picture
        // shows that case beside the plain card for Numbers.
        column->addWidget(new RwHighlightCard(QStringLiteral("John 3:14"), john,
            {{QStringLiteral("lifted up the serpent"), QStringLiteral("typology")}, {QStringLiteral("lifted up"), QStringLiteral("verbal")},
                {QStringLiteral("the Son of man"), QStringLiteral("theme")}},
            colorOf, {RwOverlap::carve, new QLabel(QStringLiteral("KJV")), new QLabel(QStringLiteral("Jesus to Nicodemus"))}, &page));
        column->addWidget(new RwStackedWeightBar(refViewDimensions(), &page));
        // Uses the same four dimensions as the bar above, so rows and segments match in the
        // picture. The last one shows a row whose note is blank.
        for (const ReferenceWeightDimension &dimension : refViewDimensions()) {
            column->addWidget(new RwDimensionRow(dimension, &page));
        }
        column->addWidget(new RwSummary(
            QStringLiteral("Jesus reads the bronze serpent as a picture of his own lifting up: as Israel looked and lived, so whoever "
                           "believes in the lifted Son lives."),
            &page));
        column->addWidget(new RwEvidence(
            {{QStringLiteral("lexical"), QStringLiteral("Lexical / wording"),
                 QStringLiteral("\"Lifted up\" answers \"set it upon a pole\".")},
                {QStringLiteral("intertextual"), QStringLiteral("Intertextual use"), QStringLiteral("See Numbers 21:8 and John 12:32.")}},
            QStringLiteral("No further textual evidence was surfaced for this connection."), &page));
        page.resize(560, 1180);
        page.show();
        TestSupport::pumpFrame();
        const QString path = TestSupport::saveGrab(page.grab().toImage(), QStringLiteral("reference_result_%1").arg(paletteId));
        EXPECT_FALSE(path.isEmpty());
    }
    // Puts the shared palette back, so tests that run later in the same process do not inherit the
    // light one.
    AppColors::resetToInitial();
}
