// The interpretive result views: the streamed highlight stack keeping what it shows, the
// legend's faint zero shares, the radar repainting only on new shares, the evidence's genre
// badge and cross-reference list, and grabs of a whole result of John 3:16.

#include "constants/bible_theme_palettes.h"
#include "features/study/presentation/widgets/analysis/analysis_linked_text.h"
#include "features/study/presentation/widgets/analysis/analysis_progress_views.h"
#include "features/study/presentation/widgets/analysis/interpretive_result_views.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/analysis_reveal.h"
#include "theme/color_conversion.h"
#include "utils/ticker.h"

#include "generated_kjv_text.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// The key and label are read as Latin-1 and the note as UTF-8. A label with characters beyond
// Latin-1 would come out garbled here.
SenseWeight interpretiveViewSense(const char *key, const char *label, int percent, const char *note)
{
    return {QString::fromLatin1(key), QString::fromLatin1(label), percent, QString::fromUtf8(note)};
}

// A result of John 3:16 as the analysis gives it: four senses, the Reformation leaving out
// "allegorical", highlights of three senses, all five evidence rows.
InterpretiveWeight interpretiveViewResult()
{
    InterpretiveWeight weight;
    weight.primaryReading = QStringLiteral("Literal");
    // The senses' own shares add up to 55 + 25 + 12 + 8 = 100. The partial records take them from
    // the front, so their order decides what arrives first. The note of "allegorical" is two
    // spaces, for the case of a blank note.
    weight.senses = {
        interpretiveViewSense("literal", "Literal / Historical", 55, "God's love given in the sending of the Son."),
        interpretiveViewSense("typological", "Typological", 25, "The lifted serpent of verse 14 behind the gift."),
        interpretiveViewSense("symbolic", "Symbolic", 12, "\"The world\" as humanity turned from God."),
        interpretiveViewSense("allegorical", "Allegorical", 8, "  "),
    };
    // The Reformation row is the one the legend's figures agree with: literal 70, and allegorical
    // 0 because it is absent there. It has to stay at index 2, with literal first, since the radar
    // test changes traditions[2].second[0].
    weight.traditions = {
        {QStringLiteral("ante_nicene"), {{QStringLiteral("literal"), 45}, {QStringLiteral("typological"), 40}}},
        {QStringLiteral("medieval"), {{QStringLiteral("literal"), 35}, {QStringLiteral("allegorical"), 30}}},
        {QStringLiteral("reformation"),
            {{QStringLiteral("literal"), 70}, {QStringLiteral("typological"), 20}, {QStringLiteral("symbolic"), 10}}},
        {QStringLiteral("modern"), {{QStringLiteral("literal"), 75}, {QStringLiteral("symbolic"), 25}}},
    };
    // The rows cover the panel's special cases: a genre with a remark in brackets, an empty
    // Context, and a list of three references closed by a full stop.
    weight.evidence = {
        {QStringLiteral("Genre"), QStringLiteral("Gospel discourse (the narrator's comment on Jesus' words to Nicodemus).")},
        {QStringLiteral("Grammar"), QStringLiteral("\"So\" (houtōs) marks the manner of the love: it gave.")},
        {QStringLiteral("Context"), QString()},
        {QStringLiteral("Cross-references"), QStringLiteral("Numbers 21:9; Romans 5:8; 1 John 4:9.")},
        {QStringLiteral("OT / NT usage"), QStringLiteral("Numbers 21:9.")},
    };
    // The order matters to the partial records. The first highlight alone brings the passage in,
    // and the first two cut the test's sentence into five runs.
    weight.highlights = {
        {QStringLiteral("so loved the world"), QStringLiteral("literal")},
        {QStringLiteral("only begotten Son"), QStringLiteral("typological")},
        {QStringLiteral("the world"), QStringLiteral("symbolic")}, // inside the first: dropped
        {QStringLiteral("everlasting life"), QStringLiteral("allegorical")},
    };
    return weight;
}

QString interpretiveViewJohn316()
{
    // The text is loaded once, at the first call, and kept for later ones. An empty string means
    // that the build has no KJV, and the caller skips its test on it.
    static const QString text = [] {
        TestSupport::GeneratedKjvText kjv;
        if (!kjv.available()) {
            return QString();
        }
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        return runTask(kjv.text.getVerse(QStringLiteral("john"), 3, 16, QStringLiteral("kjv")));
    }();
    return text;
}

// The result's first `senses` senses and `highlights` highlights, as a reply still arriving.
InterpretiveWeight interpretivePartial(int senses, int highlights)
{
    InterpretiveWeight full = interpretiveViewResult();
    // Traditions and evidence stay empty, as if they had not arrived. The shares then come from
    // the senses themselves: 55 for one sense, 55 + 25 = 80 for two. Asking for more entries than
    // there are gives them all, since mid() stops at the end.
    InterpretiveWeight partial;
    partial.senses = full.senses.mid(0, senses);
    partial.highlights = full.highlights.mid(0, highlights);
    return partial;
}

// Blank means that each pixel has an alpha of 0, so the image must be filled with transparent
// before painting. Even a faint antialiased edge makes it not blank.
bool interpretiveImageBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST(InterpretiveHighlightStack, StreamedPartsRevealEachViewOnceAndTheResultShowsTheLegend)
{
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    const QString text = QStringLiteral("For God so loved the world, that he gave his only begotten Son.");
    auto *body = new QLabel(QStringLiteral("Body"));
    auto *map = new QLabel(QStringLiteral("Word map"));
    InterpretiveWeight partial = interpretivePartial(1, 0);
    // The fourth argument says that the reply is still streaming. setRecord takes the same flag
    // last, and false there turns the stack into its finished form.
    InterpretiveHighlightStack stack(text, partial, InterpretiveDisplay::sensePercents(partial), true, body, map, nullptr, &frames);
    stack.resize(420, 600);
    stack.show();

    // 55 % and no highlight yet: no passage, the legend's first row fading in.
    EXPECT_EQ(stack.streamingPassage(), nullptr);
    ASSERT_NE(stack.streamingLegend(), nullptr);
    // The pointer is kept to compare with later. A row that was built anew would have another
    // address and would fade in a second time.
    AnalysisReveal *literal = stack.streamingLegend()->reveal(QStringLiteral("literal"));
    ASSERT_NE(literal, nullptr);
    // 500 ms is long enough for the fade to end, so the row stands at 1.0 before the next part
    // comes.
    frames.advanceInFrames(500ms);
    EXPECT_DOUBLE_EQ(literal->value(), 1.0);

    // The next part: the literal row stays as it is, the new row fades in.
    partial = interpretivePartial(2, 0);
    stack.setRecord(partial, InterpretiveDisplay::sensePercents(partial), true);
    EXPECT_EQ(stack.streamingLegend()->reveal(QStringLiteral("literal")), literal);
    EXPECT_DOUBLE_EQ(literal->value(), 1.0);
    AnalysisReveal *typological = stack.streamingLegend()->reveal(QStringLiteral("typological"));
    ASSERT_NE(typological, nullptr);
    // No frame has passed since the row was added, so its fade cannot have ended yet. Together
    // with the check above, it shows that new rows fade while old ones stand still.
    EXPECT_LT(typological->value(), 1.0);
    EXPECT_EQ(stack.streamingPassage(), nullptr) << "80 % is not complete";

    // A highlight has arrived: the passage fades in, once.
    partial = interpretivePartial(2, 1);
    stack.setRecord(partial, InterpretiveDisplay::sensePercents(partial), true);
    AnalysisReveal *passage = stack.streamingPassage();
    ASSERT_NE(passage, nullptr);
    EXPECT_EQ(passage->objectName(), QStringLiteral("streaming-passage"));
    // While the reply streams, the legend is a view of its own and the passage card has none.
    // Otherwise the senses would be listed twice.
    EXPECT_EQ(stack.passageCard()->legend(), nullptr);
    frames.advanceInFrames(500ms);
    // Two senses and a highlight arrive at once. The passage keeps its reveal at 1.0 and takes the
    // new highlight into the card it already has.
    partial = interpretivePartial(4, 2);
    stack.setRecord(partial, InterpretiveDisplay::sensePercents(partial), true);
    EXPECT_EQ(stack.streamingPassage(), passage);
    EXPECT_DOUBLE_EQ(passage->value(), 1.0);
    // Two highlights cut the sentence into five runs: "For God ", "so loved the world", ", that he
    // gave his ", "only begotten Son" and the final ".".
    EXPECT_EQ(stack.passageCard()->runs().size(), 5);

    // The result: the framed card with its legend, the word map, the body.
    const InterpretiveWeight result = interpretiveViewResult();
    // From here the streaming accessors return null. The reveals fetched earlier belong to the
    // streaming form and are not read again.
    stack.setRecord(result, InterpretiveDisplay::sensePercents(result), false);
    EXPECT_EQ(stack.streamingPassage(), nullptr);
    EXPECT_EQ(stack.streamingLegend(), nullptr);
    ASSERT_NE(stack.passageCard(), nullptr);
    ASSERT_NE(stack.passageCard()->legend(), nullptr);
    // The keys follow the order of the senses. "sense-allegorical" is among them although its
    // share in this result is 0: the legend keeps the row.
    EXPECT_EQ(
        stack.passageCard()->legend()->keys(), (QStringList{"sense-literal", "sense-typological", "sense-symbolic", "sense-allegorical"}));
    EXPECT_TRUE(stack.wordMap()->isVisible());

    // A result without highlights: the body alone.
    InterpretiveWeight plain = result;
    // Only the highlights are taken out. The senses and traditions remain, so it is the lack of
    // highlights that leaves the card away.
    plain.highlights.clear();
    InterpretiveHighlightStack bare(text, plain, InterpretiveDisplay::sensePercents(plain), false, new QLabel(QStringLiteral("Body")),
        new QLabel(QStringLiteral("Map")), nullptr, &frames);
    EXPECT_EQ(bare.passageCard(), nullptr);
    // The accessor could be null while a card still sat among the children, so the widget tree is
    // searched as well.
    EXPECT_EQ(bare.findChildren<InterpretivePassageHighlightCard *>().size(), 0);
}

TEST(InterpretiveHighlightStack, WithoutAnimationsStreamedRowsAndThePassageAppearAtOnce)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider frames;
    // All four senses and one highlight are there from the start, so both the legend and the
    // passage have something to reveal.
    const InterpretiveWeight partial = interpretivePartial(4, 1);
    InterpretiveHighlightStack stack(QStringLiteral("For God so loved the world."), partial, InterpretiveDisplay::sensePercents(partial),
        true, new QLabel(QStringLiteral("Body")), nullptr, nullptr, &frames);
    stack.show();
    ASSERT_NE(stack.streamingPassage(), nullptr);
    // No frame is advanced in this test. A value of 1.0 can therefore come only from skipping the
    // fade, not from finishing it.
    EXPECT_DOUBLE_EQ(stack.streamingPassage()->value(), 1.0);
    EXPECT_DOUBLE_EQ(stack.streamingLegend()->reveal(QStringLiteral("allegorical"))->value(), 1.0);
}

TEST(SenseLegendDot, AZeroShareIsFaintAndMutedAndABlankNoteShowsNoLine)
{
    const InterpretiveWeight result = interpretiveViewResult();
    SenseLegendInset legend(result.senses, InterpretiveDisplay::sensePercents(result), false);
    SenseLegendDot *literal = legend.dot(QStringLiteral("literal"));
    SenseLegendDot *allegorical = legend.dot(QStringLiteral("allegorical"));
    ASSERT_TRUE(literal && allegorical);
    // The legend shows the share from the percentages, not the sense's own: 70 in place of 55 for
    // literal, and 0 in place of 8 for allegorical.
    EXPECT_EQ(literal->text(), QStringLiteral("Literal / Historical · 70%"));
    EXPECT_EQ(allegorical->text(), QStringLiteral("Allegorical · 0%"));
    EXPECT_FALSE(literal->isMuted());
    EXPECT_TRUE(allegorical->isMuted());
    // Colour channels are stored as whole numbers, so an alpha such as 0.85 may come back slightly
    // rounded. The margin of 0.01 is wider than one step of 1/255.
    EXPECT_NEAR(literal->swatchColor().alphaF(), 0.85, 0.01);
    EXPECT_NEAR(allegorical->swatchColor().alphaF(), 0.18, 0.01);
    EXPECT_TRUE(literal->hasNote());
    // The note is not empty but two spaces, so the check for a note has to look past white space.
    EXPECT_FALSE(allegorical->hasNote());
    // A key the percentages lack shows the sense's own share.
    SenseLegendInset own({interpretiveViewSense("poetic", "Poetic", 9, "")}, {}, false);
    EXPECT_EQ(own.dot(QStringLiteral("poetic"))->text(), QStringLiteral("Poetic · 9%"));
}

TEST(SensesRadarView, RepaintsOnlyForNewSharesAndDrawsNothingInASmallBox)
{
    const InterpretiveWeight result = interpretiveViewResult();
    SensesRadarView radar(InterpretiveDisplay::radarRows(&result), true);
    // The rows are computed afresh but hold equal values. The view compares what is in them, so no
    // repaint is asked for.
    radar.setRows(InterpretiveDisplay::radarRows(&result), true);
    EXPECT_EQ(radar.repaintRequests(), 0);
    InterpretiveWeight moved = result;
    // One share of the Reformation goes from 70 to 65, in a copy, so result keeps its values. A
    // single changed number has to be enough for a repaint.
    moved.traditions[2].second[0].second = 65;
    radar.setRows(InterpretiveDisplay::radarRows(&moved), true);
    EXPECT_EQ(radar.repaintRequests(), 1);
    // The rows are the same as before and just the flag differs. It counts as a change too, which
    // brings the requests to 2.
    radar.setRows(InterpretiveDisplay::radarRows(&moved), false);
    EXPECT_EQ(radar.repaintRequests(), 2);

    QImage small(88, 88, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without the fill the blank check would read leftovers.
    small.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&small);
        // 88 by 88 is too small a box for the radar, and it leaves the image untouched rather than
        // drawing something cramped.
        radar.paintRadar(painter, QSizeF(88, 88));
    }
    EXPECT_TRUE(interpretiveImageBlank(small));
    QImage full(400, 280, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    {
        QPainter painter(&full);
        radar.paintRadar(painter, QSizeF(400, 280));
    }
    EXPECT_FALSE(interpretiveImageBlank(full));

    // A box about as wide as it is high: painted with 60 spare pixels on each side, nothing
    // lands outside it, so a panel that clips to the box cuts no side label.
    radar.setRows(InterpretiveDisplay::radarRows(&moved), true);
    // The image is 300 + 2 · 60 = 420 pixels wide and the box covers x from 60 to 359. In an image
    // just as wide as the box, a label running over the edge would be cut off and go unnoticed.
    constexpr int kSpare = 60;
    QImage narrow(300 + 2 * kSpare, 280, QImage::Format_ARGB32_Premultiplied);
    narrow.fill(Qt::transparent);
    {
        QPainter painter(&narrow);
        // Moves the box's left edge to x = 60, while the radar is still told that its box is 300
        // wide.
        painter.translate(kSpare, 0);
        radar.paintRadar(painter, QSizeF(300, 280));
    }
    TestSupport::saveGrab(narrow, QStringLiteral("senses-radar-300"));
    EXPECT_TRUE(interpretiveImageBlank(narrow.copy(0, 0, kSpare, 280)));
    EXPECT_TRUE(interpretiveImageBlank(narrow.copy(kSpare + 300, 0, kSpare, 280)));
    // The middle must have paint in it. Otherwise a radar that drew nothing at all would pass the
    // two checks of the margins.
    EXPECT_FALSE(interpretiveImageBlank(narrow.copy(kSpare, 0, 300, 280)));
}

TEST(InterpretiveEvidencePanel, GenreBadgeCrossReferenceListAndEmptyRowsLeftOut)
{
    const InterpretiveWeight result = interpretiveViewResult();
    InterpretiveEvidencePanel panel(result.evidence);
    EXPECT_EQ(panel.rowCount(), 4) << "the empty Context row is left out";
    const QList<GenreBadge *> badges = panel.findChildren<GenreBadge *>();
    ASSERT_EQ(badges.size(), 1);
    // The badge takes the words before the bracket. The remark about the narrator is not part of
    // its text.
    EXPECT_EQ(badges.first()->text(), QStringLiteral("Gospel discourse"));
    // The list is found by its object name, so changing that name in the panel breaks this search
    // and would let the check for no list below pass without testing anything.
    const QList<QWidget *> lists = panel.findChildren<QWidget *>(QStringLiteral("InterpretiveCrossReferenceList"));
    ASSERT_EQ(lists.size(), 1);
    QStringList pieces;
    for (auto *text : lists.first()->findChildren<AnalysisLinkedText *>()) {
        pieces.append(text->text());
    }
    // The text is cut at the semicolons, and the full stop after the last reference is dropped: "1
    // John 4:9." gives "1 John 4:9".
    EXPECT_EQ(pieces, (QStringList{"Numbers 21:9", "Romans 5:8", "1 John 4:9"}));

    // Both rows fall just short of the special form. "Numbers 21:9; " holds one reference once the
    // empty piece is left out, so no list is made, and a bracket with nothing but a space gives no
    // badge.
    InterpretiveEvidencePanel single({{QStringLiteral("Cross-references"), QStringLiteral("Numbers 21:9; ")},
        {QStringLiteral("Genre"), QStringLiteral("Gospel discourse ( )")}});
    EXPECT_TRUE(single.findChildren<QWidget *>(QStringLiteral("InterpretiveCrossReferenceList")).isEmpty());
    EXPECT_TRUE(single.findChildren<GenreBadge *>().isEmpty());

    InterpretiveEvidencePanel none({{QStringLiteral("Genre"), QString()}});
    EXPECT_EQ(none.rowCount(), 0);
    // With no rows left, the inner panel is not built at all, so no empty frame is shown.
    EXPECT_TRUE(none.findChildren<AnalysisEvidencePanel *>().isEmpty());
}

TEST(InterpretiveResultViews, GrabOfAJohn316Result)
{
    const QString john316 = interpretiveViewJohn316();
    if (john316.isEmpty()) {
        GTEST_SKIP() << "the build generated no KJV";
    }
    // With animations off, the views stand in their final state at once and the picture cannot
    // catch a fade halfway.
    ScopedMotionPolicy still(false);
    for (const char *paletteId : {"dark", "light"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(paletteId)));
        const InterpretiveWeight result = interpretiveViewResult();
        const InterpretiveSensePercents percents = InterpretiveDisplay::sensePercents(result);
        TestSupport::PalettePage page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(12);
        // The evidence panel serves as the stack's body here, and there is no word map: the null
        // before the page stands in its place.
        auto *stack = new InterpretiveHighlightStack(
            john316, result, percents, false, new InterpretiveEvidencePanel(result.evidence), nullptr, &page);
        auto *graphs = new InterpretiveSenseGraphs(InterpretiveDisplay::radarRows(&result), &result, &page);
        auto *columns = new QHBoxLayout;
        columns->setSpacing(16);
        // The stretch factors divide the width 3 to 2 between passage and graphs. Aligning both to
        // the top keeps the shorter one from being stretched to the other's height.
        columns->addWidget(stack, 3, Qt::AlignTop);
        columns->addWidget(graphs, 2, Qt::AlignTop);
        column->addLayout(columns);
        page.resize(1100, 1000);
        page.show();
        TestSupport::pumpFrame();
        ASSERT_NE(graphs->traditionCard(), nullptr);
        // One bar for each of the four traditions, including those whose shares do not add up to
        // 100, such as the medieval 35 + 30.
        EXPECT_EQ(graphs->traditionCard()->bars().size(), 4);
        const QString path = TestSupport::saveGrab(page.grab().toImage(), QStringLiteral("interpretive_result_%1").arg(paletteId));
        EXPECT_FALSE(path.isEmpty());
    }
    AppColors::resetToInitial();
}
