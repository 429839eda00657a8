// The reference diagram's geometry apart from its painter: the radii, where the nodes sit
// and how wide they are, which links get a node, the far-end label, the type fallbacks,
// the point on a pill's edge, the arrowhead and the flowing marks.

#include "features/study/domain/reference_diagram_layout.h"

#include "features/study/application/add_reference_rules.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using TestSupport::runTask;

namespace {

// Every character 5 px wide at 11 pt and 4 px at 9 pt, so widths follow the text lengths.
double diagramTestWidth(const QString &text, double pointSize)
{
    // The choice depends on an exact match with 11.0, so a size other than 11 is measured at 4 px
    // a character. Labels are set at 11 and type names at 9, which is why the width cases below
    // multiply by 5 and by 4.
    return text.size() * (pointSize == 11.0 ? 5.0 : 4.0);
}

ReferenceLink diagramTestLink(const char *id, const char *from, const char *to, ReferenceType type = ReferenceType::parallel)
{
    // The sample supplies the remaining fields, including the note "love shown" that the node test
    // reads back.
    ReferenceLink link = StudySamples::reference(QString::fromUtf8(id), QString::fromUtf8(from), QString::fromUtf8(to));
    link.type = type;
    return link;
}

// A store over in-memory parts, holding five passages and two verse notes. No deleted_1_1 is
// stored, so a link to that id stands for one whose passage is gone.
class ReferenceDiagramLayoutTest : public ::testing::Test
{
protected:
    ReferenceDiagramLayoutTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        BibleStudySnapshot data;
        data.passages = {StudySamples::passageAt("john_3_16", "John", 3, 16), StudySamples::passageAt("romans_5_8", "Romans", 5, 8),
            StudySamples::passageAt("genesis_22_1", "Genesis", 22, 1, 14), StudySamples::passageAt("isaiah_53_5", "Isaiah", 53, 5),
            StudySamples::passageAt("1_john_4_9", "1 John", 4, 9)};
        // The spaces around this title must be trimmed away in the label, while the title made of
        // spaces alone must count as no title and fall back to the short reference.
        VerseNote titled = StudySamples::verseNote("vn-titled", "{}");
        titled.title = QStringLiteral("  The ram provided ");
        VerseNote blank = StudySamples::verseNote("vn-blank", "{}");
        blank.title = QStringLiteral("   ");
        data.verseNotes = {titled, blank};
        // The repository has to be filled before initialize() runs, because that is when the store
        // reads it.
        repository.stored = data;
        runTask(store.initialize());
    }

    // The preferences and the repository come before the store, since members are built in this
    // order and destroyed in reverse: the addresses handed to the store belong to finished objects
    // that outlive it.
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store;
};

} // namespace

// The expected numbers fit half the width less 80, held between 120 and 150, and half the height
// less 40, held between 80 and 120. For 440 x 300 that is 220 - 80 = 140 and 150 - 40 = 110. A
// width of 360 would give 100 and is raised to 120, and 1000 x 1000 meets both upper bounds.
TEST(ReferenceDiagramRadiiTest, FollowTheCanvasWithinTheirBounds)
{
    struct Case
    {
        QSizeF canvas;
        QSizeF radii;
    };
    for (const Case &c : {Case{{440, 300}, {140, 110}}, Case{{360, 320}, {120, 120}}, Case{{200, 100}, {120, 80}},
             Case{{1000, 1000}, {150, 120}}}) {
        EXPECT_EQ(diagramRadii(c.canvas), c.radii) << c.canvas.width() << "x" << c.canvas.height();
    }
}

TEST_F(ReferenceDiagramLayoutTest, NodesStartAboveTheCentreAndGoClockwiseSkippingMissingPassages)
{
    const QSizeF canvas(440, 300);
    const QPointF centre(220, 150);
    const QList<ReferenceLink> one = {diagramTestLink("a", "john_3_16", "romans_5_8")};
    const QList<DiagramNodeLayout> single = computeDiagramNodeLayout("john_3_16", one, canvas, store, diagramTestWidth);
    ASSERT_EQ(single.size(), 1);
    EXPECT_NEAR(single[0].center.x(), 220, 1e-9);
    // Widget y grows downwards, so a node above the centre has the smaller y: 150 less the
    // vertical radius of 110 gives 40.
    EXPECT_NEAR(single[0].center.y(), 150 - 110, 1e-9);

    // A link to a deleted passage gets no node; the four others are top, right, bottom, left.
    const QList<ReferenceLink> five = {diagramTestLink("a", "john_3_16", "romans_5_8"), diagramTestLink("gone", "john_3_16", "deleted_1_1"),
        diagramTestLink("b", "genesis_22_1", "john_3_16"), diagramTestLink("c", "john_3_16", "isaiah_53_5"),
        diagramTestLink("d", "john_3_16", "1_john_4_9")};
    // The count has to agree with the layout on which links are dropped, so both are checked
    // against the same five links.
    EXPECT_EQ(connectedReferenceNodeCount("john_3_16", five, store), 4);
    const QList<DiagramNodeLayout> nodes = computeDiagramNodeLayout("john_3_16", five, canvas, store, diagramTestWidth);
    ASSERT_EQ(nodes.size(), 4);
    // The centre (220, 150) moved by the radii 140 and 110. The circle is divided by the four
    // nodes that are drawn and not by the five links, so the steps are 90 degrees and the missing
    // passage leaves no gap.
    const QList<QPointF> expected = {{220, 40}, {360, 150}, {220, 260}, {80, 150}};
    for (int i = 0; i < 4; ++i) {
        // Compared with a tolerance because positions on an ellipse carry rounding from the
        // trigonometry.
        EXPECT_NEAR(nodes[i].center.x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(nodes[i].center.y(), expected[i].y(), 1e-9) << i;
        EXPECT_EQ(nodes[i].rect.center(), nodes[i].center) << i;
        EXPECT_EQ(nodes[i].rect.height(), 48) << i;
    }
    // A node carries the id of its link, not of the passage it shows, and the nodes keep the order
    // of the links. Link "b" ends at the studied passage, yet it gets a node like the outgoing
    // ones.
    EXPECT_EQ(QStringList({nodes[0].id, nodes[1].id, nodes[2].id, nodes[3].id}), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(nodes[0].note, std::optional<QString>("love shown"));

    // With its one link leading to a missing passage the layout is empty, so a caller must be
    // ready for no nodes even when the list of links is not empty.
    EXPECT_TRUE(computeDiagramNodeLayout("john_3_16", {five[1]}, canvas, store, diagramTestWidth).isEmpty());
}

// Both expected widths are the longer text plus 28: 35 + 28 = 63, where the label decides, and 76
// + 28 = 104, where the type name does.
TEST_F(ReferenceDiagramLayoutTest, TheLongerOfLabelAndTypeSetsTheWidthAtLeastSixty)
{
    struct Case
    {
        const char *to;
        ReferenceType type;
        double width;
    };
    // "Rom 5:8" (7 × 5 = 35) with "Echo" (4 × 4 = 16): 63; "Isa 53:5" (8 × 5 = 40) with
    // "Promise/Fulfillment" (19 × 4 = 76): 104; a short pair stays at 60.
    const std::vector<Case> cases = {{"romans_5_8", ReferenceType::echo, 63}, {"isaiah_53_5", ReferenceType::fulfillment, 104}};
    for (const Case &c : cases) {
        const auto nodes = computeDiagramNodeLayout(
            "john_3_16", {diagramTestLink("a", "john_3_16", c.to, c.type)}, QSizeF(440, 320), store, diagramTestWidth);
        ASSERT_EQ(nodes.size(), 1);
        EXPECT_EQ(nodes[0].rect.width(), c.width) << c.to;
    }
    // A measure that returns 3 for every text gives 3 + 28 = 31, which is below the minimum, so
    // the pill is widened to 60.
    const auto narrow = computeDiagramNodeLayout("john_3_16", {diagramTestLink("a", "john_3_16", "romans_5_8", ReferenceType::echo)},
        QSizeF(440, 320), store, [](const QString &, double) { return 3.0; });
    EXPECT_EQ(narrow[0].rect.width(), 60);
    // The arguments are the centre, the text width, the height and the minimum width. Here 20 + 28
    // = 48 is less than 64, so the rectangle takes 64 and starts at 100 - 32 = 68.
    EXPECT_EQ(measureDiagramNodeRect(QPointF(100, 50), 20, 40, 64), QRectF(68, 30, 64, 40));
    // Here 72 + 28 = 100 exceeds the minimum of 64, so the rectangle starts at 100 - 50 = 50. The
    // top is 50 - 20 = 30 in both cases.
    EXPECT_EQ(measureDiagramNodeRect(QPointF(100, 50), 72, 40, 64), QRectF(50, 30, 100, 40));
}

TEST_F(ReferenceDiagramLayoutTest, TheFarEndIsNamedByItsVerseNoteTitleOrItsShortReference)
{
    struct Case
    {
        const char *name;
        ReferenceLink link;
        const char *label;
    };
    // The two ends carry different notes on purpose: taking the note of the near end would find
    // the blank title and give "Gen 22:1-14" instead of "The ram provided".
    ReferenceLink titled = diagramTestLink("t", "john_3_16", "genesis_22_1");
    titled.toVerseNoteId = QStringLiteral("vn-titled");
    titled.fromVerseNoteId = QStringLiteral("vn-blank");
    ReferenceLink blank = diagramTestLink("b", "john_3_16", "genesis_22_1");
    blank.toVerseNoteId = QStringLiteral("vn-blank");
    ReferenceLink unknownNote = diagramTestLink("u", "john_3_16", "romans_5_8");
    unknownNote.toVerseNoteId = QStringLiteral("vn-gone");
    // Ending at the passage: the far side is its start, whose note is the blank one.
    ReferenceLink incoming = diagramTestLink("i", "genesis_22_1", "john_3_16");
    // The mirror of the first link. If the code took the "to" note regardless of direction, this
    // label would wrongly become "The ram provided".
    incoming.fromVerseNoteId = QStringLiteral("vn-blank");
    incoming.toVerseNoteId = QStringLiteral("vn-titled");
    // The label falls back in steps: the trimmed title of the far note, then the short reference
    // of the far passage, then the raw passage id when that passage is not stored. A note id that
    // finds no note behaves like a blank title.
    const std::vector<Case> cases = {
        {"anchored far note", titled, "The ram provided"},
        {"blank title", blank, "Gen 22:1-14"},
        {"note not stored", unknownNote, "Rom 5:8"},
        {"far passage missing", diagramTestLink("m", "john_3_16", "deleted_1_1"), "deleted_1_1"},
        {"ending at the passage", incoming, "Gen 22:1-14"},
        {"one-word book", diagramTestLink("j", "1_john_4_9", "john_3_16"), "1 John 4:9"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(referenceTargetLabel("john_3_16", c.link, store), c.label)
            << c.name;
    }
    // The other end is the one that differs from the given passage, so a link in either direction
    // yields genesis_22_1.
    EXPECT_EQ(referenceOtherPassageId("john_3_16", incoming), "genesis_22_1");
    EXPECT_EQ(referenceOtherPassageId("john_3_16", titled), "genesis_22_1");
}

TEST(ReferenceDiagramTypeTest, EveryTypeHasItsTableColourAndLabelWithTheFallbacksOfAMissingRow)
{
    EXPECT_EQ(referenceTypeDisplayColor(ReferenceType::parallel), Color::argb(0xFF3498DB));
    EXPECT_EQ(referenceTypeDisplayColor(ReferenceType::disputed), Color::argb(0xFFB2BEC3));
    EXPECT_EQ(referenceTypeLabel(ReferenceType::support), "Support/Proof");
    // A value outside the table has neither row: the teal and its own name.
    const auto missing = static_cast<ReferenceType>(99);
    EXPECT_EQ(referenceTypeDisplayColor(missing), Color::argb(0xFF00D4AA));
    EXPECT_EQ(referenceTypeLabel(missing), referenceTypeName(missing));
}

TEST(ReferenceDiagramEdgeTest, TheRayLeavesThePillWhereItCrossesItsSide)
{
    const QRectF pill(80, 130, 80, 40); // centre (120, 150)
    // The target is straight above, so the horizontal distance is zero and must not be divided by.
    // The ray meets the top side at y = 130.
    EXPECT_EQ(pointOnRectFromCenter(pill, QPointF(120, 40)), QPointF(120, 130));
    EXPECT_EQ(pointOnRectFromCenter(pill, QPointF(320, 150)), QPointF(160, 150));
    // The offset is (100, 100) and the half sizes are 40 and 20. The sides would be reached at
    // 40/100 and 20/100 of the way; the smaller, 0.2, wins and gives (120 + 20, 150 + 20).
    EXPECT_EQ(pointOnRectFromCenter(pill, QPointF(220, 250)), QPointF(140, 170));
    // A target on the centre itself has no direction, and the centre comes back unchanged.
    EXPECT_EQ(pointOnRectFromCenter(pill, QPointF(120, 150)), QPointF(120, 150));

    const auto arrow = diagramArrowTriangle(QPointF(0, 0), QPointF(100, 0));
    ASSERT_TRUE(arrow);
    // The tip lies on the end point, and the two base corners sit 10 px back along the line and 5
    // px to either side.
    EXPECT_EQ((*arrow)[0], QPointF(100, 0));
    EXPECT_EQ((*arrow)[1], QPointF(90, 5));
    EXPECT_EQ((*arrow)[2], QPointF(90, -5));
    // These points are about 0.7 px apart, too close to give a direction, so there is no arrowhead
    // and callers must test the result before using it.
    EXPECT_FALSE(diagramArrowTriangle(QPointF(0, 0), QPointF(0.5, 0.5)));
}

TEST(ReferenceDiagramFlowTest, MarksTravelFromLeaveToArriveAndFadeNearTheEnds)
{
    const QPointF arrive(0, 0);
    const QPointF leave(100, 0);
    // t = 0.5: the marks stand at 0.5, 0.84 and 0.18 of the way.
    const auto marks = referenceFlowMarks(arrive, leave, 0.5, 0.0);
    ASSERT_EQ(marks.size(), 3U);
    // A mark at share m of the way stands at x = 100 * (1 - m), since the path runs from leave at
    // 100 to arrive at 0. The third share is 0.5 + 0.68 = 1.18, which wraps round to 0.18 and
    // gives 82.
    EXPECT_NEAR(marks[0].center.x(), 50, 1e-9);
    // The opacity follows 1.35 - 1.6 * |m - 0.5|, capped at 0.98. At the middle the formula gives
    // 1.35, so the cap applies; at 0.84 it gives 0.806, which stands as it is.
    EXPECT_NEAR(marks[0].opacity, 0.98, 1e-9);
    EXPECT_NEAR(marks[1].center.x(), 16, 1e-9);
    EXPECT_NEAR(marks[1].opacity, 1.35 - 1.6 * 0.34, 1e-9);
    EXPECT_NEAR(marks[2].center.x(), 82, 1e-9);
    // The dash runs along the edge, 8 px each way.
    EXPECT_NEAR(marks[0].dashFrom.x(), 58, 1e-9);
    EXPECT_NEAR(marks[0].dashTo.x(), 42, 1e-9);
    EXPECT_NEAR(marks[0].strokeWidth, 3, 1e-9);
    EXPECT_NEAR(marks[0].dotOpacity, 0.3 * 0.98, 1e-9);

    struct Case
    {
        double t;
        size_t drawn;
    };
    // m of the first mark: 0.05 is skipped, 0.95 is skipped, 0.08 and 0.94 are drawn.
    for (const Case &c : {Case{0.05, 2}, Case{0.95, 2}, Case{0.08, 3}, Case{0.94, 3}}) {
        const auto at = referenceFlowMarks(arrive, leave, c.t, 0.0);
        EXPECT_EQ(at.size(), c.drawn) << c.t;
    }
    // The opacity floor, and intensity widening the stroke.
    const auto bright = referenceFlowMarks(arrive, leave, 0.1, 0.0, 1.8);
    EXPECT_NEAR(bright[0].strokeWidth, 5.4, 1e-9);
    EXPECT_NEAR(bright[0].opacity, 0.98, 1e-9);
    const auto faint = referenceFlowMarks(arrive, leave, 0.1, 0.0, 0.2);
    EXPECT_NEAR(faint[0].opacity, 0.25, 1e-9);
    // A phase shifts the marks.
    EXPECT_NEAR(referenceFlowMarks(arrive, leave, 0.4, 0.11)[0].center.x(), 49, 1e-9);
    // An edge 1 px long is too short to carry marks.
    EXPECT_TRUE(referenceFlowMarks(arrive, QPointF(1, 0), 0.5, 0).empty());
}

TEST(ReferenceDiagramFlowTest, TheDotSwellsInFromLeaveAndFadesOutAtArrive)
{
    const QPointF arrive(0, 0);
    const QPointF leave(0, 200);
    const auto middle = referenceFlowDot(arrive, leave, 0.5, 0.0);
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->center.y(), 100, 1e-9);
    EXPECT_NEAR(middle->coreOpacity, 0.9, 1e-9);
    EXPECT_NEAR(middle->haloOpacity, 0.16, 1e-9);
    EXPECT_NEAR(middle->haloRadius, 6, 1e-9);
    const auto early = referenceFlowDot(arrive, leave, 0.1, 0.0);
    ASSERT_TRUE(early);
    EXPECT_NEAR(early->center.y(), 180, 1e-9);
    // A tenth of the way in, the dot has a fifth of its full core opacity of 0.9, and y is 200 *
    // (1 - 0.1) = 180.
    EXPECT_NEAR(early->coreOpacity, 0.9 * 0.2, 1e-9);
    // At the very start nothing is drawn, which is reported as an empty result and not as a dot of
    // zero opacity.
    EXPECT_FALSE(referenceFlowDot(arrive, leave, 0.0, 0.0));
    EXPECT_FALSE(referenceFlowDot(arrive, QPointF(0.5, 0.5), 0.5, 0.0));
    // Intensity 2 would take the core from 0.9 to 1.8, so it is held at 1.0.
    EXPECT_NEAR(referenceFlowDot(arrive, leave, 0.5, 0.0, 2.0)->coreOpacity, 1.0, 1e-9);
}
