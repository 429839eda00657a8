// The voices map's geometry and texts over small fixture testaments: the box and where a
// point lands, taps at 18 and 19 px with ties and re-taps, the four label places and the
// fallback, labels larger than the canvas, the caption forms with missing nearest ids, the
// group colours, the testament names and the not-placed sentence.

#include "features/lexicon/domain/lexicon_voices_geometry.h"

#include <gtest/gtest.h>

namespace Geometry = LexiconVoicesGeometry;

namespace {

// The flag eligible follows x alone: a book given no x counts as not placed, which is how the
// not-placed sentence below gets its books. The id must not be empty, because its first letter is
// read to make the name: "romans" becomes "Romans".
StyleBookPoint voicesBook(
    const char *id, std::optional<double> x, std::optional<double> y, QStringList nearest = {}, const char *group = "")
{
    StyleBookPoint book;
    book.id = QString::fromLatin1(id);
    book.name = book.id.at(0).toUpper() + book.id.mid(1);
    book.group = QString::fromLatin1(group);
    book.eligible = x.has_value();
    book.x = x;
    book.y = y;
    book.nearest = std::move(nearest);
    return book;
}

} // namespace

TEST(LexiconVoicesGeometry, TheBoxAndThePlacesInItGrowUpward)
{
    // The height does not grow in proportion to the width: 200 wide gives a box taller than it is
    // wide, 1000 wide one well under half as tall.
    for (const auto &[width, height] : {std::pair{200.0, 220.0}, {500.0, 300.0}, {1000.0, 380.0}}) {
        EXPECT_DOUBLE_EQ(Geometry::boxHeight(width), height) << width;
    }
    const QSizeF canvas(472, 330);
    // Area: 16 .. 416 across, 14 .. 314 down.
    EXPECT_EQ(Geometry::place(voicesBook("a", -1, 1), canvas), QPointF(16, 14));
    // The y axis is turned over: a book's y of 1 is the top edge of the area and -1 the bottom,
    // while Qt counts pixels downward.
    EXPECT_EQ(Geometry::place(voicesBook("b", 1, -1), canvas), QPointF(416, 314));
    // The area is 400 x 300. An x of 0 is halfway, 16 + 200 = 216; a y of 0.5 is a quarter of the
    // way down from the top, 14 + 75 = 89.
    EXPECT_EQ(Geometry::place(voicesBook("c", 0, 0.5), canvas), QPointF(216, 89));
}

TEST(LexiconVoicesGeometry, ATapSelectsWithin18PixelsTheLaterBookOnATieAndAReTapClears)
{
    const QSizeF canvas(472, 330);
    const QList<StyleBookPoint> placed{voicesBook("left", 0, 0), voicesBook("right", 0, 0)};
    // Both books stand at the same pixel, (216, 164), so one position serves for every tap in this
    // test.
    const QPointF at = Geometry::place(placed.first(), canvas);
    EXPECT_EQ(Geometry::pointAt(placed, canvas, at + QPointF(18, 0)), "right") << "18 px hits; a tie goes to the later book";
    EXPECT_EQ(Geometry::pointAt(placed, canvas, at + QPointF(19, 0)), std::nullopt);
    const QList<StyleBookPoint> apart{voicesBook("near", 0, 0), voicesBook("far", 0.2, 0)};
    EXPECT_EQ(Geometry::pointAt(apart, canvas, at + QPointF(15, 0)), "near") << "the nearer of two in range";

    struct Case
    {
        std::optional<QString> selected;
        std::optional<QString> hit;
        std::optional<QString> after;
    };
    // In order: a tap with nothing selected selects, a tap on the selected book clears, a tap on
    // another book moves the selection, and a tap on empty canvas clears it too.
    for (const Case &c : {Case{std::nullopt, "near", "near"}, Case{"near", "near", std::nullopt}, Case{"near", "far", "far"},
             Case{"near", std::nullopt, std::nullopt}}) {
        EXPECT_EQ(Geometry::selectionAfterTap(c.selected, c.hit), c.after);
    }
}

TEST(LexiconVoicesGeometry, CollidingLabelsTakeRightLeftBelowAboveThenRightAgain)
{
    const QSizeF canvas(472, 330);
    // Five books on one point, each label 40 x 12.
    QList<StyleBookPoint> placed;
    for (const char *id : {"a", "b", "c", "d", "e"}) {
        placed.append(voicesBook(id, 0, 0));
    }
    const QPointF p = Geometry::place(placed.first(), canvas);
    // The caller supplies the label sizes, so the placing is tested with round numbers and without
    // measuring a font.
    const QList<QRectF> labels = Geometry::labelRects(placed, canvas, [](const StyleBookPoint &) { return QSizeF(40, 12); });
    ASSERT_EQ(labels.size(), 5);
    // The label starts 8 px right of the point and is centred on its height, 6 being half of 12.
    EXPECT_EQ(labels[0], QRectF(p.x() + 8, p.y() - 6, 40, 12));
    // On the left the same 8 px gap and the label's own width come off: 8 + 40 = 48.
    EXPECT_EQ(labels[1], QRectF(p.x() - 48, p.y() - 6, 40, 12));
    EXPECT_EQ(labels[2], QRectF(p.x() - 20, p.y() + 7, 40, 12));
    // Above and below, the label is centred on the point, 20 being half of 40, with a 7 px gap;
    // above, the height is added to it: 7 + 12 = 19.
    EXPECT_EQ(labels[3], QRectF(p.x() - 20, p.y() - 19, 40, 12));
    EXPECT_EQ(labels[4], labels[0]) << "all four taken: on the right anyway";

    // Labels that only touch once grown do overlap; ones 1 px further do not.
    const QList<StyleBookPoint> row{voicesBook("a", 0, 0), voicesBook("b", 0, 0.1)};
    // A y of 0.1 is 15 px higher on this canvas, 0.05 of 300. Two labels 12 px high then leave 3
    // px between them.
    const QPointF second = Geometry::place(row.at(1), canvas);
    const QList<QRectF> stacked = Geometry::labelRects(row, canvas, [](const StyleBookPoint &) { return QSizeF(40, 12); });
    EXPECT_EQ(stacked[1].left(), second.x() + 8) << "15 px apart: no overlap, stays on the right";

    // At the right edge the label is pulled back inside; a label wider than the canvas is pinned at 0.
    const QList<QRectF> edge = Geometry::labelRects({voicesBook("z", 1, 1)}, canvas, [](const StyleBookPoint &) { return QSizeF(80, 12); });
    // The point is at (416, 14), so a label on the right would run from 424 to 504, past the
    // canvas width of 472. It moves left to start at 392, and its top stays at 14 - 6 = 8.
    EXPECT_EQ(edge[0].right(), canvas.width());
    EXPECT_EQ(edge[0].top(), 8);
    const QList<QRectF> huge
        = Geometry::labelRects({voicesBook("z", 0, 0)}, canvas, [](const StyleBookPoint &) { return QSizeF(900, 400); });
    // A label of 900 x 400 cannot fit in 472 x 330 either way. The left and top edges win, so the
    // start of the text stays visible.
    EXPECT_EQ(huge[0].topLeft(), QPointF(0, 0));
}

TEST(LexiconVoicesGeometry, CaptionsNameTheNearestBooksFoundAndSkipTheRest)
{
    StyleTestament nt{QStringLiteral("nt"),
        {voicesBook("romans", 0, 0, {"galatians", "missing", "ephesians", "hebrews"}), voicesBook("galatians", 0.1, 0),
            voicesBook("ephesians", 0.2, 0), voicesBook("hebrews", 0.3, 0), voicesBook("jude", 0.4, 0, {"missing"}),
            voicesBook("titus", 0.5, 0, {"hebrews"})}};
    EXPECT_EQ(Geometry::caption(nt, nt.books[0]), "Romans reads most like Galatians, Ephesians and Hebrews.");
    // Jude's only nearest id has no book in the testament, so the sentence is dropped and the bare
    // name is left, without a full stop.
    EXPECT_EQ(Geometry::caption(nt, nt.books[4]), "Jude");
    EXPECT_EQ(Geometry::caption(nt, nt.books[5]), "Titus reads most like Hebrews.");
    // Galatians is among the nearest books of the selected Romans and stays lit; Jude is not and
    // dims. A null selection means that nothing is selected, and then even Jude is lit.
    EXPECT_TRUE(Geometry::staysLit(nt.books[1], &nt.books[0]));
    EXPECT_FALSE(Geometry::staysLit(nt.books[4], &nt.books[0]));
    EXPECT_TRUE(Geometry::staysLit(nt.books[4], nullptr));
}

TEST(LexiconVoicesGeometry, TheTextsAroundTheMap)
{
    EXPECT_EQ(Geometry::testamentLabel("nt"), "Greek NT");
    EXPECT_EQ(Geometry::testamentLabel("ot"), "Hebrew OT");
    EXPECT_EQ(Geometry::testamentLabel("lxx"), "Hebrew OT") << "any key but nt";

    const StyleTestament all{
        QStringLiteral("ot"), {voicesBook("obadiah", std::nullopt, std::nullopt), voicesBook("ruth", std::nullopt, std::nullopt)}};
    EXPECT_EQ(Geometry::placedLine(all), "0 of 2 books placed");
    // The limit is written with a thousands separator, and the books are listed by name, not by
    // id.
    EXPECT_EQ(Geometry::unplacedLine(all, 1000), "Under 1,000 words, so not placed: Obadiah, Ruth.");
    const StyleTestament none{QStringLiteral("nt"), {voicesBook("romans", 0, 0)}};
    // With every book placed there is no sentence at all, rather than an empty one.
    EXPECT_EQ(Geometry::unplacedLine(none, 1000), std::nullopt);

    const QList<QPair<QString, QString>> groups{{"paul", "Pauline Epistles"}};
    EXPECT_EQ(Geometry::legendLabel(groups, "paul"), "Pauline Epistles");
    EXPECT_EQ(Geometry::legendLabel(groups, "gospels"), "gospels") << "no label: the key itself";

    const StyleTestament grouped{
        QStringLiteral("nt"), {voicesBook("a", 0, 0, {}, ""), voicesBook("b", 0, 0, {}, "g1"), voicesBook("c", 0, 0, {}, "g2")}};
    const QHash<QString, int> index = Geometry::groupIndex(grouped);
    EXPECT_EQ(Geometry::groupColor(index, "g2"), Color::argb(0xFF2F86C9));
    EXPECT_EQ(Geometry::groupColor(index, ""), Color::argb(0xFFA33716)) << "no group: the first colour";
    // The index is made by hand, so no testament with eight groups is needed: 7 mod 7 is 0, the
    // first colour again.
    QHash<QString, int> eighth{{"g8", 7}};
    EXPECT_EQ(Geometry::groupColor(eighth, "g8"), Color::argb(0xFFA33716)) << "mod 7";

    EXPECT_EQ(Geometry::insightsLocation("1john"), "/insights/1john");
    // Slashes and the question mark are percent-encoded, so an odd id stays one path segment and
    // cannot add a query; dots are left as they are.
    EXPECT_EQ(Geometry::insightsLocation("a/../b?x"), "/insights/a%2F..%2Fb%3Fx");
}
