// What stands before a prose paragraph: a dated section's heading, an era's card, and a
// verse's artwork opened from its marker; and justified prose.

#include "reader_screen_fixture.h"

#include "bootstrap/feature_views.h"
#include "features/bible/domain/reading_surface/verse_plates.h"
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "features/chronology/application/chronology_fixture.h"
#include "features/chronology/presentation/widgets/era_gateway_card.h"
#include "features/plates/application/plate_index.h"
#include "shared/widgets/feature_views/plates_views.h"
#include "shared/widgets/reader_plate_block.h"
#include "shared/widgets/view_factory.h"

#include <QHelpEvent>
#include <QToolTip>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

// One plate, anchored at John 3:16.
class FakePlates final : public PlateIndex
{
public:
    // Tests can clear this to act as an index that hasn't loaded; it is read on every query.
    bool loaded = true;
    bool isLoaded() const override { return loaded; }
    bool isLoading() const override { return false; }
    // Finishes at once and leaves loaded alone, so a reader that asks for loading can't turn a
    // deliberately unloaded index into a loaded one.
    Task<> ensureLoaded() override { co_return; }
    QList<PlateEntry> markersForVerse(const QString &bookId, int chapter, int verse) const override
    {
        // Any place other than John 3:16 gives an empty list, so a marker elsewhere in the chapter
        // would be an error of the reader.
        if (!loaded || bookId != QLatin1String("john") || chapter != 3 || verse != 16) {
            return {};
        }
        return {PlateEntry{.ref = QStringLiteral("John 3:16"),
            .bookId = QStringLiteral("john"),
            .chapter = 3,
            .verse = 16,
            .title = QStringLiteral("The Serpent of Brass"),
            .artist = QStringLiteral("Anonymous"),
            .dateText = QStringLiteral("c. 1700")}};
    }
};

class ProseLeadInsTest : public ::testing::Test
{
protected:
    ProseLeadInsTest()
        : motion(true)
    {
        // Without the reading fonts, the line breaks and rectangles measured by these tests would
        // depend on other fonts.
        TestSupport::loadReadingFonts();
        // The era's card is the chronology's, painted through its slot.
        installFeatureViews();
        // Prose in one chapter, so the rows are the chapter's blocks only.
        stores.prefs.setBool(ReadingPreferencesStore::kVerseByVerseKey, false);
        // The preference is written first because initializing is what reads the stored values.
        stores.reading.initialize();
        // Starts without a drop cap; the justification test turns it back on.
        stores.reading.setChapterDropCap(false);
    }

    std::unique_ptr<ReaderWindow> open(const QString &location, QSize size = QSize(1280, 1100))
    {
        router.go(location);
        // Asked for here and not in the constructor, so a test can change the fixture's eras and
        // pericopes before opening a window.
        ChronologyIndex *index = &chronology.loaded();
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, size, [this, index](BibleScreenDeps &deps) {
            // The window's dependencies are pointed at the fixture's own objects, which outlive
            // any window a test holds in a local variable.
            deps.chronology = index;
            deps.plates = &plates;
        });
        window->settle();
        return window;
    }

    // A prose row with its top in the list's viewport. A null row means not found.
    struct Slot
    {
        ProseBlockRow *row = nullptr;
        double top = 0.0;
    };

    // Collects the prose rows the list has built, in the list's order. Rows that aren't built are
    // absent, so the result can cover less than the chapter.
    static QList<Slot> proseRows(ReaderWindow &window)
    {
        QList<Slot> rows;
        for (const RowSlot &slot : window.list().builtRows()) {
            if (auto *row = dynamic_cast<ProseBlockRow *>(slot.row)) {
                rows.append(Slot{row, slot.top});
            }
        }
        return rows;
    }

    // Returns the first built block holding the verse. The row is null when there is none, and its
    // pointer is good only until the rows are rebuilt.
    static Slot rowOfVerse(ReaderWindow &window, int verse)
    {
        for (const Slot &slot : proseRows(window)) {
            for (const ProseRowVerse &v : slot.row->content().verses) {
                if (v.number == verse) {
                    return slot;
                }
            }
        }
        return {};
    }

    // Rectangles such as the marker's and the button's are relative to the content, while a tap is
    // relative to the row, so the content's corner is added.
    static void tapContent(ProseBlockRow &row, QPointF contentPoint) { row.tap(contentPoint + row.contentRect().topLeft()); }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
    ChronologyFixture chronology;
    FakePlates plates;
};

} // namespace

TEST_F(ProseLeadInsTest, AnEraOpeningShowsItsCardThenTheSectionHeadingAndTheCardOpensTheEra)
{
    REQUIRE_GENERATED_TEXT();
    stores.reading.setPassageHeadings(true);
    // A local copy of the era used for measuring a card. The reader gets its era from the JSON
    // below.
    BibleEra era;
    era.id = 4;
    era.name = "The Ministry of Jesus";
    era.from = -26;
    era.to = -30;
    era.reading = "The gospels";
    for (int i = 0; i < 5; ++i) {
        // The years run from -20 to -24, and the same five events are copied into the JSON.
        era.world.append(BibleEraWorldEvent{QStringLiteral("Event %1").arg(i), -20 - i});
    }
    // The fourth era opens at John 3:22; the passages around it stay in the first, which
    // Exodus opens.
    Json eraJson = fixtureEra(4, "The Ministry of Jesus", -26, -30);
    eraJson["reading"] = "The gospels";
    eraJson["short"] = "";
    eraJson["textShare"] = 1;
    for (const BibleEraWorldEvent &event : era.world) {
        eraJson["world"].push_back(Json{{"event", ss(event.event)}, {"year", event.year}});
    }
    chronology.eras = Json::array({fixtureEra(1, "The Exodus", 1500, 1400), eraJson});
    // All passages go to the first era before one is moved to the fourth, so exactly one passage
    // in the fixture belongs to era 4.
    for (Json &pericope : chronology.pericopes) {
        pericope["era"] = 1;
    }
    chronology.pericopes[3]["era"] = 4;
    chronology.pericopes[3]["low"] = -27;
    chronology.pericopes[3]["confidence"] = "disputed";
    // Opens near verse 22, so the blocks around the era's start are among the built rows.
    auto window = open("/bible?book=john&chapter=3&verse=20&translation=kjv");

    QList<Slot> rows = proseRows(*window);
    const auto card = std::find_if(rows.begin(), rows.end(),
        [](const Slot &slot) { return slot.row->content().lead && slot.row->content().lead->kind == ProseLeadIn::Kind::era; });
    ASSERT_NE(card, rows.end());
    // The card stands alone in an empty block; the heading opens the block of verse 22.
    EXPECT_TRUE(card->row->content().verses.isEmpty());
    // The card must not be the last row, or reading the one after it would run past the end of the
    // list.
    ASSERT_NE(card + 1, rows.end());
    const ProseRowContent &next = (card + 1)->row->content();
    ASSERT_TRUE(next.lead);
    EXPECT_EQ(next.lead->kind, ProseLeadIn::Kind::pericope);
    ASSERT_FALSE(next.verses.isEmpty());
    EXPECT_EQ(next.verses.first().number, 22);
    // Verse 1 carries no heading of its own pericope.
    EXPECT_FALSE(rowOfVerse(*window, 1).row && rowOfVerse(*window, 1).row->content().lead);
    // Three of the era's five events fit the card: it is shorter than one with all five.
    EXPECT_LT(EraGatewayCard(era).height(800), [&] {
        BibleEra all = era;
        all.world.append(all.world);
        return EraGatewayCard(all).height(800) + 1.0;
    }());
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "prose_era_card_and_heading");

    const QRectF button = card->row->leadButtonRect();
    ASSERT_FALSE(button.isEmpty());
    // The button's rectangle is in content coordinates and this query wants row coordinates, hence
    // the shift. tapContent makes the same shift itself.
    EXPECT_TRUE(card->row->hasActionAt(button.center() + card->row->contentRect().topLeft()));
    tapContent(*card->row, button.center());
    EXPECT_EQ(router.location(), "/chronology/era/4");
}

TEST_F(ProseLeadInsTest, AVerseMarkerOpensItsArtworkBelowItAndHideArtworkFoldsItAway)
{
    REQUIRE_GENERATED_TEXT();
    // Short enough that the chapter can scroll the artwork up to its place.
    auto window = open("/bible?book=john&chapter=3&translation=kjv", QSize(1280, 640));
    BibleScreenState &state = window->state();
    Slot verse16 = rowOfVerse(*window, 16);
    ASSERT_TRUE(verse16.row);
    // Empty for a verse without a marker, as for verse 15 below.
    const QRectF marker = verse16.row->plateMarkerRect(16);
    ASSERT_FALSE(marker.isEmpty()) << "the verse with artwork carries a marker";
    EXPECT_TRUE(verse16.row->plateMarkerRect(15).isEmpty());
    // The marker rides on the line of the verse's last word, after it.
    const QList<FlowItem> &items = verse16.row->flow().items();
    int lastWord = -1;
    // Keeps overwriting the index, so it ends at the last word whose centre lies in verse 16.
    for (int i = 0; i < items.size(); ++i) {
        // Item rectangles start at the flow's own top. Adding flowTop turns them into the content
        // coordinates that verseAt expects, which matters when something stands above the text.
        if (items[i].kind == FlowItem::Kind::token
            && verse16.row->verseAt(verse16.row->flow().itemRect(i).center() + QPointF(0, verse16.row->flowTop())) == 16) {
            lastWord = i;
        }
    }
    ASSERT_GE(lastWord, 0);
    // Half a pixel of slack allows for rounding between the word's right edge and the marker's
    // left.
    EXPECT_GE(marker.left(), verse16.row->flow().itemRect(lastWord).right() - 0.5);

    // Hovering the marker names what a tap does.
    const QPointF onMarker = marker.center() + verse16.row->contentRect().topLeft();
    EXPECT_EQ(verse16.row->plateMarkerToolTip(onMarker), "Show artwork for this passage");
    EXPECT_TRUE(verse16.row->hasActionAt(onMarker));
    QWidget *listViewport = window->list().viewport();
    // A third step of coordinates: the row's top is added to reach the viewport, which is where
    // the help event is delivered.
    const QPoint hover = (onMarker + QPointF(0, verse16.top)).toPoint();
    QHelpEvent help(QEvent::ToolTip, hover, listViewport->mapToGlobal(hover));
    QCoreApplication::sendEvent(listViewport, &help);
    EXPECT_EQ(QToolTip::text(), "Show artwork for this passage");
    // The tooltip is global, so it is hidden before the layout changes and the picture is taken.
    QToolTip::hideText();

    tapContent(*verse16.row, marker.center());
    // The key is book, chapter and verse joined by bars. The state changes with the tap itself,
    // before any frame runs.
    EXPECT_TRUE(state.plateSets().isExpanded("john|3|16"));
    ASSERT_TRUE(window->settle());
    // Plays the unfolding to its end, so the height and scroll position below are final values.
    frames.advanceInFrames(400ms);
    window->pumpFrames(3);
    // Verse 16 now ends its paragraph; the artwork heads the next block.
    verse16 = rowOfVerse(*window, 16);
    ASSERT_TRUE(verse16.row);
    EXPECT_EQ(verse16.row->content().verses.last().number, 16);
    EXPECT_EQ(verse16.row->plateMarkerToolTip(verse16.row->plateMarkerRect(16).center() + verse16.row->contentRect().topLeft()),
        "Hide the artwork");
    Slot artwork;
    for (const Slot &slot : proseRows(*window)) {
        if (slot.row->content().lead && slot.row->content().lead->kind == ProseLeadIn::Kind::plates) {
            artwork = slot;
        }
    }
    ASSERT_TRUE(artwork.row);
    EXPECT_TRUE(artwork.row->content().lead->expanded);
    // With the artwork between them, verse 16 closes one block and verse 17 opens the next.
    EXPECT_EQ(artwork.row->content().verses.first().number, 17);
    // Unfolded, and scrolled a tenth of the viewport below its top.
    EXPECT_NEAR(artwork.row->leadRect().height(),
        ViewFactory<InlinePlateBlockView>::make(artwork.row->content().lead->plates, nullptr, 1.0)
            ->contentHeight(artwork.row->leadRect().width()),
        0.5);
    // The offset is read through this key, so it has to be attached to a built row first.
    ASSERT_TRUE(state.openPlateKey().isMounted());
    const double viewport = window->list().viewport()->height();
    // The anchor's offset counts from the start of the list, so subtracting the scroll position
    // gives its distance below the viewport's top. In a viewport 500 pixels high that distance
    // must be 50, give or take 2.
    EXPECT_NEAR(*window->list().anchorOffset(state.openPlateKey()) - window->list().pixels(), 0.1 * viewport, 2.0);
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "prose_artwork_open");

    const QRectF hide = artwork.row->leadButtonRect();
    ASSERT_FALSE(hide.isEmpty());
    tapContent(*artwork.row, hide.center());
    // Expanded and mounted are separate states. The tap ends the first at once, but the artwork
    // must stay mounted or there would be nothing left to fold.
    EXPECT_FALSE(state.plateSets().isExpanded("john|3|16"));
    EXPECT_TRUE(state.plateSets().isMounted("john|3|16")) << "it stays while it folds";
    window->settle();
    // Plays the fold to its end. The second settle then takes in the rebuild that removes the
    // artwork's block.
    frames.advanceInFrames(250ms);
    window->pumpFrames(3);
    window->settle();
    EXPECT_FALSE(state.plateSets().isMounted("john|3|16"));
    for (const Slot &slot : proseRows(*window)) {
        EXPECT_FALSE(slot.row->content().lead && slot.row->content().lead->kind == ProseLeadIn::Kind::plates);
    }
}

TEST_F(ProseLeadInsTest, WithoutLoadedArtworkOrWithPlateMarksOffNoMarkerShows)
{
    REQUIRE_GENERATED_TEXT();
    const struct
    {
        const char *name;
        bool loaded;
        bool marks;
    } cases[] = {{"index not loaded", false, true}, {"plate marks off", true, false}};
    // Each case breaks just one of the two conditions for a marker, so a marker that ignored
    // either of them would be caught.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are written in each round, before the window opens, so nothing carries
        // over from the case before.
        plates.loaded = c.loaded;
        stores.reading.setPlateMarks(c.marks);
        auto window = open("/bible?book=john&chapter=3&translation=kjv");
        const Slot verse16 = rowOfVerse(*window, 16);
        ASSERT_TRUE(verse16.row);
        EXPECT_TRUE(verse16.row->plateMarkerRect(16).isEmpty());
    }
}

TEST_F(ProseLeadInsTest, JustifiedProseFillsEveryLineButAParagraphsLast)
{
    REQUIRE_GENERATED_TEXT();
    stores.reading.setJustifyText(true);
    // Adds the drop cap, so the first paragraph is laid out beside it and must still fill its
    // lines.
    stores.reading.setChapterDropCap(true);
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    const QList<Slot> rows = proseRows(*window);
    ASSERT_FALSE(rows.isEmpty());
    int filled = 0;
    for (const Slot &slot : rows) {
        const HangingIndentFlow &flow = slot.row->flow();
        const double width = flow.size().width();
        // Each line's right end, by its top.
        QMap<double, double> ends;
        for (int i = 0; i < flow.items().size(); ++i) {
            const FlowItem &item = flow.items()[i];
            // Only words count: other items in the flow could otherwise be taken for a line's
            // right end.
            if (item.kind == FlowItem::Kind::token) {
                const QRectF rect = flow.itemRect(i);
                // A line not yet seen starts at 0, and each word can only push its end further
                // right. Words at 0 to 40 and 45 to 90 leave the end at 90.
                ends[rect.top()] = std::max(ends.value(rect.top()), rect.right());
            }
        }
        const QList<double> tops = ends.keys();
        for (int l = 0; l + 1 < tops.size(); ++l) {
            EXPECT_NEAR(ends[tops[l]], width, 1.0) << "line " << l;
            ++filled;
        }
        EXPECT_LT(ends[tops.last()], width - 1.0) << "a paragraph's last line stays ragged";
    }
    // Proves that the loop had real lines to measure; otherwise a chapter of one-line paragraphs
    // would pass without testing justification.
    EXPECT_GT(filled, 10);
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "prose_john_3_justified");
}
