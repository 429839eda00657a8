// The family map under the Editions card: its note below two placed editions, the legend
// and the sentence of rows it cannot place, the orbit built once per comparison and theme
// brightness, and the card of a selected edition (its sentence, nearest chips, the edition
// page), with grabs over the generated John 1 and a seven-edition chapter.

#include "features/insights/presentation/widgets/edition_family_orbit_panel.h"

#include "constants/bible_theme_palettes.h"
#include "features/insights/application/edition_witnesses_service.h"
#include "features/insights/presentation/widgets/edition_map_views.h"
#include "features/topic_orbit/application/orbit_map_view_state.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "services/bible/bsb_text_basis.h"
#include "services/connectivity/connectivity_service.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "utils/ticker.h"

#include "scripted_bible_text.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A row reading "λογος θεος" at every verse, "λογος ετερος" at the verses in `changed`.
EditionWitness panelRow(const char *id, const char *abbreviation, int verses, QSet<int> changed = {})
{
    // Text and reading are set together for each verse and must stay in step: a changed verse has
    // the other wording and is marked as differing. Every changed verse gets the same wording, so
    // two rows changed at the same verse agree with each other there.
    EditionWitness row;
    row.id = QString::fromLatin1(id);
    row.abbreviation = QString::fromLatin1(abbreviation);
    row.name = row.id + QStringLiteral(" edition");
    for (int verse = 1; verse <= verses; ++verse) {
        row.texts.insert(verse, changed.contains(verse) ? QStringLiteral("λογος ετερος") : QStringLiteral("λογος θεος"));
        row.readings.insert(verse, changed.contains(verse) ? WitnessReading::differs : WitnessReading::agrees);
    }
    return row;
}

EditionWitness presenceRow(const char *id, const char *abbreviation, int verses)
{
    EditionWitness row;
    row.id = QString::fromLatin1(id);
    row.abbreviation = QString::fromLatin1(abbreviation);
    row.name = row.id;
    // This row has readings but no texts, so there is nothing to measure a distance from. The map
    // leaves such a row out and names it in the sentence below.
    row.presenceOnly = true;
    for (int verse = 1; verse <= verses; ++verse) {
        row.readings.insert(verse, WitnessReading::present);
    }
    return row;
}

std::shared_ptr<EditionWitnesses> panelComparison(QList<EditionWitness> rows, int verses)
{
    // The result is not const, so a test can add rows before handing it to a panel, which takes it
    // as const.
    auto comparison = std::make_shared<EditionWitnesses>();
    comparison->bookId = QStringLiteral("john");
    comparison->chapter = 1;
    for (int verse = 1; verse <= verses; ++verse) {
        comparison->verses << verse;
    }
    // The base is named by id, so the rows should include "sblgnt" for the map to have its centre.
    comparison->baseEdition = QStringLiteral("sblgnt");
    comparison->rows = std::move(rows);
    return comparison;
}

// Seven printed editions of a twelve-verse chapter, one without a profile, and a Targum.
std::shared_ptr<EditionWitnesses> sevenEditions()
{
    // The distance between two rows is the number of verses changed in only one of them. Byz {2,
    // 5, 8} and TR {2, 5, 8, 11} are 1 apart, while TR is 4 from the base. WH changes nothing and
    // is identical to it. The chips, counts and verse lists in the card tests all follow from
    // these sets, so a change here has to be carried through them.
    return panelComparison(
        {panelRow("sblgnt", "SBLGNT", 12), panelRow("wh", "WH", 12), panelRow("tisch", "Tisch", 12, {5}),
            panelRow("byz", "Byz", 12, {2, 5, 8}), panelRow("tr", "TR", 12, {2, 5, 8, 11}), panelRow("gnt1904", "GNT1904", 12, {8}),
            panelRow("local", "LOC", 12, {1, 2, 3, 4, 6}), presenceRow("onkelos", "ONK", 12)},
        12);
}

// The panel on a page of the palette, with a clock of its own.
struct FamilyPanelPage
{
    explicit FamilyPanelPage(std::shared_ptr<const EditionWitnesses> witnesses, int width = 560)
    {
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(16, 16, 16, 16);
        // The page is the panel's parent and deletes it. The router and clock are handed over as
        // plain pointers, so they must outlive the page.
        panel = new EditionFamilyOrbitPanel(std::move(witnesses), 1, {&router, &frames}, &page);
        layout->addWidget(panel);
        layout->addStretch(1);
        page.resize(width, 1000);
        page.show();
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
    }

    // Valid only when the panel shows a map; below two placed editions mapPanel() is null.
    OrbitMapView *map() const { return panel->mapPanel()->map(); }

    void tapNode(const QString &id)
    {
        // The map is drawn before its hits are read, so the rectangles belong to the current
        // layout and rotation. The tap goes to the centre of the matching one.
        TestSupport::renderWidget(map());
        for (const OrbitHit &hit : map()->state().hits()) {
            if (hit.node && hit.node->id == id) {
                TestSupport::tapAt(map(), hit.rect.center());
                TestSupport::pumpFrame();
                return;
            }
        }
        // This records a failure without leaving the test, so callers still assert that the card
        // appeared before they use it.
        ADD_FAILURE() << "no hit for " << id.toStdString();
    }

    void grab(const QString &name)
    {
        // The manual clock only moves when told to, so a second and a half is stepped through in
        // frames to let running animations finish. The page then takes the height its content asks
        // for, which includes an open card, and keeps its width.
        frames.advanceInFrames(1500ms);
        page.resize(page.width(), page.sizeHint().height());
        TestSupport::pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(&page), name);
    }

    // The clock and router are declared before the page, so they are destroyed after it and the
    // panel's pointers hold to the end.
    ManualTickerProvider frames;
    StackRouter router{QStringLiteral("/insights/john?chapter=1")};
    TestSupport::PalettePage page;
    EditionFamilyOrbitPanel *panel = nullptr;
};

struct PaletteRestore
{
    // The palette is global state. Restoring it in a destructor also covers a test that leaves
    // early through a failed ASSERT or a skip. Tests declare this first, so it runs after the page
    // is gone.
    ~PaletteRestore() { AppColors::resetToInitial(); }
};

TEST(EditionFamilyOrbitPanel, BelowTwoPlacedEditionsShowsOnlyItsNote)
{
    // Only one of the two rows has text. Two rows are therefore not enough by themselves; two
    // placed ones are.
    FamilyPanelPage shown(panelComparison({panelRow("sblgnt", "SBLGNT", 4), presenceRow("onkelos", "ONK", 4)}, 4));
    ASSERT_TRUE(shown.panel->note());
    EXPECT_EQ(shown.panel->note()->text(), QStringLiteral("Two editions with full text are needed to map the families."));
    EXPECT_FALSE(shown.panel->mapPanel());
    EXPECT_FALSE(shown.panel->legend());
    EXPECT_FALSE(shown.panel->unplacedLine()) << "the rows it cannot place are named only under a map";
}

TEST(EditionFamilyOrbitPanel, NamesTheFamiliesInNodeOrderAndTheRowsItCannotPlace)
{
    PaletteRestore restore;
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    auto comparison = sevenEditions();
    // A second row without text shows that the sentence lists all such rows in the order of the
    // comparison.
    comparison->rows.append(presenceRow("targum-jonathan", "TGJ", 12));
    FamilyPanelPage shown(comparison);
    ASSERT_TRUE(shown.panel->mapPanel());
    EXPECT_EQ(shown.panel->mapPanel()->hint()->text(), QStringLiteral("Drag to turn · tap an edition"));
    EXPECT_EQ(shown.panel->mapPanel()->map()->height(), int(EditionFamilyOrbitPanel::kMapHeight));
    const EditionMapPalette palette = editionMapPalette(true);
    ASSERT_TRUE(shown.panel->legend());
    // Families follow the first node of each: SBLGNT, Byz, TR, and then LOC, which has no profile
    // and falls under the grey entry. The three named families take their colours from the palette
    // by index, so the legend and the nodes must use the same order.
    EXPECT_EQ(shown.panel->legend()->entries(),
        (QList<EditionMapLegend::Entry>{{palette[0], QStringLiteral("Critical editions")}, {palette[1], QStringLiteral("Byzantine text")},
            {palette[2], QStringLiteral("Received Text")}, {Color::argb(0xFF7F8C8D), QStringLiteral("Other witnesses")}}));
    EXPECT_GT(shown.panel->legend()->height(), 0);
    ASSERT_TRUE(shown.panel->unplacedLine());
    EXPECT_EQ(shown.panel->unplacedLine()->text(),
        QStringLiteral("ONK, TGJ carry the verses in another language or as scrolls, so they are not placed."));
}

TEST(EditionFamilyOrbitPanel, BuildsTheOrbitOnlyForAnotherComparisonOrBrightness)
{
    PaletteRestore restore;
    TestSupport::loadReadingFonts();
    ScopedMotionPolicy still(false);
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    const std::shared_ptr<const EditionWitnesses> comparison = sevenEditions();
    FamilyPanelPage shown(comparison);
    EXPECT_EQ(shown.panel->orbitBuilds(), 1);
    // Keeping this pointer also keeps the first graph alive, so a rebuilt graph could not land at
    // the same address and pass the comparison below.
    const std::shared_ptr<const OrbitGraph> first = shown.panel->orbit().graph;

    // The section rebuilding with the same comparison object: no layout, the same map.
    shown.panel->setWitnesses(comparison, 1);
    shown.panel->refresh();
    EXPECT_EQ(shown.panel->orbitBuilds(), 1);
    EXPECT_EQ(shown.panel->orbit().graph, first);

    shown.tapNode(QStringLiteral("tr"));
    ASSERT_TRUE(shown.panel->mapPanel()->card());
    shown.grab(QStringLiteral("edition_family_orbit_seven_dark"));

    // An equal comparison in another object is built again.
    shown.panel->setWitnesses(std::make_shared<const EditionWitnesses>(*comparison), 1);
    // The copy has the same rows but another address, and the count goes from 1 to 2.
    EXPECT_EQ(shown.panel->orbitBuilds(), 2);

    // A light theme: built again with the light palette, and the card shows after a tap.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    QEvent change(QEvent::PaletteChange);
    // The event is sent directly and handled before the call returns, so the build count can be
    // checked on the next line. Changing AppColors alone does not stand for a Qt palette change.
    QCoreApplication::sendEvent(shown.panel, &change);
    EXPECT_EQ(shown.panel->orbitBuilds(), 3);
    // Byz belongs to the second family, so its node must carry index 1 of the light palette. An
    // orbit kept from the dark theme would still have the old colour.
    EXPECT_EQ(shown.panel->orbit().graph->byId(QStringLiteral("byz"))->color, editionMapPalette(false)[1]);
    // Setting the page's palette can send further palette events to its children, so it comes
    // after the count has been checked.
    shown.page.setPalette(QPalette(toQColor(AppColors::background())));
    TestSupport::pumpFrame();
    shown.tapNode(QStringLiteral("byz"));
    ASSERT_TRUE(shown.panel->mapPanel()->card());
    shown.grab(QStringLiteral("edition_family_orbit_seven_light"));
}

// The card of a node of the seven-edition map, with the taps it reports.
struct FamilyCardHarness
{
    explicit FamilyCardHarness(const char *id)
        : orbit(buildEditionFamilyOrbit(*sevenEditions(), editionMapPalette(true)))
    {
        // The two callbacks only record: closing adds to a counter, and a chip tap appends the id
        // it wants to fly to. They capture this object, so the harness must stay where it was
        // built.
        OrbitCardScope scope{*orbit.graph->byId(QString::fromLatin1(id)), std::nullopt, [this] { ++closed; },
            [this](const QString &to) { focused.append(to); }};
        card = std::make_unique<EditionFamilyOrbitCard>(scope, orbit.graph, 1, EditionFamilyOrbitDeps{&router, nullptr});
        // The width is fixed and the height comes from the card's own size hint, so the chips and
        // buttons have room to be tapped.
        card->resize(420, card->sizeHint().height());
        card->show();
        TestSupport::pumpFrame();
    }

    QStringList chipLabels() const
    {
        QStringList labels;
        for (const EditionMapChip *chip : card->chips()) {
            labels.append(chip->label());
        }
        return labels;
    }

    EditionFamilyOrbit orbit;
    StackRouter router{QStringLiteral("/insights/john?chapter=1")};
    int closed = 0;
    QStringList focused;
    // Declared last, the card is destroyed first, while the router it points to and the records
    // its callbacks write to still exist.
    std::unique_ptr<EditionFamilyOrbitCard> card;
};

TEST(EditionFamilyOrbitCard, SaysHowTheEditionReadsAndFliesToItsNearestEditions)
{
    {
        FamilyCardHarness base("sblgnt");
        ASSERT_TRUE(base.card->frame());
        EXPECT_EQ(base.card->frame()->kindLabel(), QStringLiteral("Critical editions"));
        EXPECT_EQ(base.card->shownTexts().value(0), QStringLiteral("The Greek New Testament: SBL Edition"));
        // For an edition with a profile the texts start with the name and the line of year and
        // editor, so the sentence is at index 2. value() gives an empty string for a missing
        // index, which turns a short list into a failed comparison instead of an abort.
        EXPECT_EQ(base.card->shownTexts().value(2),
            QStringLiteral("The base for this map. Every other edition sits as far away as the number of verses it reads differently."));
        // At most the three nearest are offered: WH at 0, then Tisch and GNT1904 at 1 each, the
        // tie kept in row order. Byz at 3, TR at 4 and LOC at 5 are left out.
        EXPECT_EQ(base.chipLabels(), (QStringList{"WH · identical", "Tisch · 1 apart", "GNT1904 · 1 apart"}));
        TestSupport::tapCentre(base.card->chips().value(1));
        // The chip reports the node's id, not its label, since the map looks nodes up by id.
        EXPECT_EQ(base.focused, QStringList{"tisch"});
        TestSupport::tapCentre(base.card->frame()->closeButton());
        EXPECT_EQ(base.closed, 1);
    }
    {
        // No differing verse: the sentence stops at the count.
        FamilyCardHarness same("wh");
        EXPECT_EQ(same.card->shownTexts().value(2), QStringLiteral("Reads with SBLGNT in 12 of 12 verses."));
        ASSERT_TRUE(same.card->aboutButton());
        TestSupport::tapCentre(same.card->aboutButton());
        EXPECT_EQ(same.router.location(), QStringLiteral("/edition/wh"));
        // The edition page is pushed on top of the section, so a single pop must restore the full
        // location with its chapter query.
        same.router.pop();
        EXPECT_EQ(same.router.location(), QStringLiteral("/insights/john?chapter=1")) << "back returns to the section";
    }
    {
        FamilyCardHarness received("tr");
        EXPECT_EQ(received.card->frame()->kindLabel(), QStringLiteral("Received Text"));
        // TR is changed at four of the twelve verses, which leaves 8. Each departure is written as
        // chapter and verse, with the chapter taken from the comparison.
        EXPECT_EQ(
            received.card->shownTexts().value(2), QStringLiteral("Reads with SBLGNT in 8 of 12 verses — departs at 1:2, 1:5, 1:8, 1:11."));
        EXPECT_EQ(received.chipLabels().value(0), QStringLiteral("Byz · 1 apart"));
    }
    {
        // Without a profile: the row's name, no year and editor, no edition page.
        FamilyCardHarness local("local");
        EXPECT_EQ(local.card->frame()->kindLabel(), QStringLiteral("Other witnesses"));
        // The line of year and editor is missing here, so the sentence moves up to index 1. Five
        // changed verses out of twelve leave 7.
        EXPECT_EQ(local.card->shownTexts(),
            (QStringList{"local edition", "Reads with SBLGNT in 7 of 12 verses — departs at 1:1, 1:2, 1:3, 1:4, 1:6.",
                "Closest to it in this chapter:"}));
        // Without a profile there is no page to open, so neither the button nor the frame's action
        // may appear.
        EXPECT_FALSE(local.card->aboutButton());
        EXPECT_FALSE(local.card->frame()->action());
    }
    // A node of another kind: an empty card of no size.
    const FamilyCardHarness harness("sblgnt");
    // The payload is empty, so the card has no edition to describe. It must cope with that and
    // with empty callbacks, and take no room on the page.
    OrbitNode plain(QStringLiteral("x"), OrbitNodeKind::reference, QStringLiteral("X"), QString(), OrbitPayload(), std::nullopt);
    EditionFamilyOrbitCard empty({plain, std::nullopt, {}, {}}, harness.orbit.graph, 1);
    EXPECT_FALSE(empty.frame());
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
}

// Reads one chapter of a generated edition pack into the scripted text; false without it.
bool readGeneratedChapter(ScriptedBibleText &text, const QString &edition, const QString &book, int chapter)
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles/translations/%1/books/%2.json").arg(edition, book));
    // A missing pack is an ordinary result and not an error, because the packs are generated
    // separately. Broken JSON ends the same way: it parses to an empty document, no chapter
    // matches, and the function returns false.
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QJsonArray chapters = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("chapters")).toArray();
    for (const QJsonValue &entry : chapters) {
        // The chapter is found by its number and not by its place in the array, so a pack with
        // gaps or another order is still read correctly.
        if (entry.toObject().value(QStringLiteral("number")).toInt() != chapter) {
            continue;
        }
        QList<BibleVerseData> verses;
        for (const QJsonValue &verse : entry.toObject().value(QStringLiteral("verses")).toArray()) {
            verses.append(BibleVerseData{verse.toObject().value(QStringLiteral("number")).toInt(),
                verse.toObject().value(QStringLiteral("text")).toString(), std::nullopt});
        }
        // The scripted text is keyed by edition, book and chapter joined with colons, as in
        // "sblgnt:john:1".
        text.chapters.insert(edition + QLatin1Char(':') + book + QLatin1Char(':') + QString::number(chapter), verses);
        return true;
    }
    return false;
}

TEST(EditionFamilyOrbitPanel, MapsJohnOneOfTheGeneratedGreekEditions)
{
    PaletteRestore restore;
    TestSupport::loadReadingFonts();
    ScopedMotionPolicy still(false);
    ScriptedBibleText text;
    // Both editions are needed, because one alone would give only the note. If either cannot be
    // read the test is skipped, not failed.
    if (!readGeneratedChapter(text, QStringLiteral("sblgnt"), QStringLiteral("john"), 1)
        || !readGeneratedChapter(text, QStringLiteral("tr"), QStringLiteral("john"), 1)) {
        GTEST_SKIP() << "the SBLGNT and TR packs were not generated";
    }
    EditionWitnessesDeps deps;
    // The text source is passed as a pointer and is declared before the service, so it outlives
    // it.
    deps.text = &text;
    deps.networkType = [] { return NetworkType::wifi; };
    // Every edition counts as downloaded, so what the comparison finds depends only on the two
    // chapters put into the scripted text. The remaining sources answer with empty data.
    deps.isDownloaded = [](QString) -> Task<bool> { co_return true; };
    deps.readings = [](QString) -> Task<BookReadings> { co_return BookReadings(); };
    deps.hebrewMap = []() -> Task<OtVersification> { co_return OtVersification(); };
    deps.greekMap = []() -> Task<LxxVersification> { co_return LxxVersification(); };
    deps.coverage = []() -> Task<DssCoverage> { co_return DssCoverage(); };
    deps.textBasisNotes = []() -> Task<QList<BsbTextBasis>> { co_return QList<BsbTextBasis>(); };
    EditionWitnessesService service(deps);
    QList<int> verses;
    // John 1 has 51 verses in the King James numbering, and the comparison is asked for each of
    // them.
    for (int verse = 1; verse <= 51; ++verse) {
        verses << verse;
    }
    // runTask drives the coroutine to its end, so the panel gets a finished comparison and no
    // loading state is involved.
    const auto comparison = std::make_shared<const EditionWitnesses>(
        TestSupport::runTask(service.compare(QStringLiteral("john"), 1, QStringLiteral("kjv"), verses)));

    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    FamilyPanelPage shown(comparison);
    ASSERT_TRUE(shown.panel->mapPanel());
    // Of all the editions the service may ask for, only the two loaded ones have text and get a
    // node.
    EXPECT_EQ(shown.panel->orbit().graph->nodes().size(), 2u);
    // The comparison was asked for with "kjv" as the edition being read, and the centre is then
    // the TR, not SBLGNT as in the scripted comparisons above.
    EXPECT_EQ(shown.panel->orbit().graph->rootId(), QStringLiteral("tr"));
    // SBLGNT is the node away from the centre, so its card has real differences from the base to
    // report.
    shown.tapNode(QStringLiteral("sblgnt"));
    ASSERT_TRUE(shown.panel->mapPanel()->card());
    shown.grab(QStringLiteral("edition_family_orbit_john1"));
}

} // namespace
