// The voices map over a fixture style index written here: the testament switch and its
// names, a tap that selects a book (caption, "Open Insights" pushing one encoded segment),
// a re-tap and a tap on empty space that clear it, the not-placed sentence, the empty map
// without testaments, and a repaint only when the painter's inputs change.

#include "features/lexicon/presentation/widgets/lexicon_voices_map.h"

#include "features/lexicon/domain/lexicon_voices_geometry.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/insights_toggle.h"
#include "shared/widgets/open_hint_chip.h"
#include "utils/json.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

// Parses the text into an index that is shared and constant, the form in which the map takes it.
StyleIndex::Ptr voicesIndex(const char *json)
{
    return std::make_shared<const StyleIndex>(StyleIndex::fromJson(parseJson(QByteArray(json))));
}

// Each oddity serves a check: "gone" is a neighbour that does not exist, "gospels" has no entry
// among the groups, 3 John is eligible but has no x and y, and the only Old Testament book is not
// eligible.
const char *const kVoicesFixture = R"({"minTokens": 1000,
    "groups": {"paul": "Pauline Epistles"},
    "testaments": {
      "nt": {"books": [
        {"id": "romans", "name": "Romans", "group": "paul", "eligible": true, "x": -0.5, "y": 0.5, "nearest": ["galatians", "gone"]},
        {"id": "galatians", "name": "Galatians", "group": "paul", "eligible": true, "x": -0.4, "y": 0.4, "nearest": ["romans"]},
        {"id": "mark", "name": "Mark", "group": "gospels", "eligible": true, "x": 0.6, "y": -0.5},
        {"id": "3john", "name": "3 John", "group": "gospels", "eligible": true}]},
      "ot": {"books": [{"id": "obadiah", "name": "Obadiah", "eligible": false}]}}})";

} // namespace

// Selection is driven first by mouse taps on the canvas, then by direct calls of the map's tapAt
// with the same canvas coordinates, which need no events pumped.
TEST(LexiconVoicesMap, ATapSelectsABookAndATapOnItOrOnEmptySpaceClearsIt)
{
    StackRouter router(QStringLiteral("/lexicon"));
    LexiconVoicesMap map(voicesIndex(kVoicesFixture), &router);
    map.resize(600, 700);
    map.show();
    TestSupport::pumpEvents();
    ASSERT_TRUE(map.testament());
    EXPECT_EQ(map.testament()->key, "nt");
    auto *toggle = map.findChild<InsightsToggleView *>();
    ASSERT_TRUE(toggle);
    ASSERT_EQ(toggle->segments().size(), 2);
    EXPECT_EQ(toggle->segments().at(0)->text(), "Greek NT");
    EXPECT_EQ(toggle->segments().at(1)->text(), "Hebrew OT");
    QStringList texts = map.shownTexts();
    // Romans, Galatians and Mark have coordinates; 3 John counts among the four but is named in
    // the sentence below.
    EXPECT_TRUE(texts.contains("3 of 4 books placed"));
    EXPECT_TRUE(texts.contains("Pauline Epistles"));
    EXPECT_TRUE(texts.contains("gospels")) << "a group without a label shows its key";
    EXPECT_TRUE(texts.contains("Under 1,000 words, so not placed: 3 John."));
    EXPECT_TRUE(texts.contains(LexiconVoicesGeometry::hint()));

    LexiconVoicesCanvas *canvas = map.canvas();
    ASSERT_TRUE(canvas);
    // The canvas takes its height from its width, so the positions worked out below hold only for
    // the size it has now.
    EXPECT_EQ(canvas->height(), std::lround(LexiconVoicesGeometry::boxHeight(canvas->width())));
    const QPointF romans = LexiconVoicesGeometry::place(map.testament()->books.at(0), QSizeF(canvas->size()));
    // Taps 12 px above the middle of the dot, so a book must answer to a tap near it and not just
    // to an exact hit.
    TestSupport::tapAt(canvas, romans + QPointF(0, -12));
    TestSupport::pumpEvents();
    EXPECT_EQ(map.selectedId(), "romans");
    texts = map.shownTexts();
    EXPECT_TRUE(texts.contains("Romans reads most like Galatians.")) << "the missing id is skipped";
    auto *open = map.findChild<KitTextButton *>(QStringLiteral("voices-open-insights"));
    ASSERT_TRUE(open);
    TestSupport::saveGrab(map.grab().toImage(), "lexicon-voices-map-romans-fixture");
    open->click();
    EXPECT_EQ(router.location(), "/insights/romans");

    // Asks the map for its canvas again, so that nothing rests on the earlier pointer having
    // outlived the selection.
    TestSupport::tapAt(map.canvas(), romans);
    TestSupport::pumpEvents();
    EXPECT_EQ(map.selectedId(), std::nullopt) << "the selected book again";
    map.tapAt(romans);
    EXPECT_EQ(map.selectedId(), "romans");
    // A point 5 px from the left and bottom edges, where no book of the fixture is within reach.
    map.tapAt(QPointF(5, map.canvas()->height() - 5));
    EXPECT_EQ(map.selectedId(), std::nullopt) << "empty space";

    // Selects Romans once more, since otherwise there would be nothing for the change of testament
    // to clear.
    map.tapAt(romans);
    map.selectTestament(QStringLiteral("ot"));
    EXPECT_EQ(map.selectedId(), std::nullopt) << "a new testament clears the selection";
    EXPECT_TRUE(map.shownTexts().contains("0 of 1 books placed"));
    map.selectTestament(QStringLiteral("gone"));
    EXPECT_EQ(map.testament()->key, "nt") << "an unknown key falls back to the first";
}

// A null index and an index read from an empty object must behave alike: no testament or canvas,
// and a size of 0 by 0 without the map ever being shown.
TEST(LexiconVoicesMap, WithoutTestamentsTheMapTakesNoRoom)
{
    LexiconVoicesMap none(nullptr);
    EXPECT_EQ(none.testament(), nullptr);
    EXPECT_EQ(none.size(), QSize(0, 0));
    LexiconVoicesMap empty(voicesIndex("{}"));
    EXPECT_EQ(empty.canvas(), nullptr);
    EXPECT_EQ(empty.size(), QSize(0, 0));
}

// The painter compares the list and the map by the object they point to, not by content. Whoever
// changes the data must therefore hand over a new object, and whoever has not should pass the same
// one on to avoid a repaint.
TEST(LexiconVoicesPainter, RepaintsOnlyWhenItsInputsChange)
{
    auto points = std::make_shared<const QList<StyleBookPoint>>(QList<StyleBookPoint>{});
    auto groups = std::make_shared<const QHash<QString, int>>();
    const Color text = Color::rgb(0xFFFFFF);
    const Color muted = Color::rgb(0x999999);
    const Color axis = Color::argb(0x8C444444);
    const LexiconVoicesPainter base(points, groups, std::nullopt, text, muted, axis);
    struct Case
    {
        const char *what;
        LexiconVoicesPainter next;
        bool repaint;
    };
    // Each row differs from `base` in one input at most, so a failure names the comparison that
    // broke. The copies made with `*points` and `*groups` are equal in content but lie at another
    // address.
    const Case cases[] = {
        {"the same objects", LexiconVoicesPainter(points, groups, std::nullopt, text, muted, axis), false},
        {"an equal but other list",
            LexiconVoicesPainter(std::make_shared<const QList<StyleBookPoint>>(*points), groups, std::nullopt, text, muted, axis), true},
        {"an equal but other map",
            LexiconVoicesPainter(points, std::make_shared<const QHash<QString, int>>(*groups), std::nullopt, text, muted, axis), true},
        {"a selection", LexiconVoicesPainter(points, groups, QStringLiteral("romans"), text, muted, axis), true},
        {"another axis colour", LexiconVoicesPainter(points, groups, std::nullopt, text, muted, Color::argb(0x8C555555)), true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.next.shouldRepaint(base), c.repaint) << c.what;
    }
    // The first painter counts as one repaint. The second is a separate object with the same
    // inputs, so the count stays at 1.
    LexiconVoicesCanvas canvas({});
    canvas.setPainter(base);
    canvas.setPainter(LexiconVoicesPainter(points, groups, std::nullopt, text, muted, axis));
    EXPECT_EQ(canvas.repaints(), 1);
}
