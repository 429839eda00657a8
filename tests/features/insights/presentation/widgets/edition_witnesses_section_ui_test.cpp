// The Editions card: its notes for the whole book and a chapter without verse list, the
// section's loading and failure, and the body over fixture comparisons: the matrix and its
// linked rows, the switch to the family map and what it hides, the summary, the legend,
// the scrolls line, the translators' notes (a tap opens the verse) and the readings list.

#include "features/insights/presentation/widgets/edition_witnesses_section.h"

#include "features/insights/application/edition_witnesses_service.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/edition_family_orbit_panel.h"
#include "features/insights/presentation/widgets/edition_text_basis_notes.h"
#include "features/insights/presentation/widgets/editions_insights_card.h"
#include "features/insights/presentation/widgets/insights_sections.h"
#include "features/insights/presentation/widgets/variation_readings_list.h"
#include "services/bible/bsb_text_basis.h"
#include "services/connectivity/connectivity_service.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/segmented_tabs.h"
#include "utils/ticker.h"

#include "recording_navigator.h"
#include "scripted_bible_text.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using W = WitnessReading;

// A row reading "λογος θεος" at every verse, "λογος ετερος" at the verses in `changed`.
EditionWitness matrixRow(const char *id, const char *abbreviation, int verses, QSet<int> changed = {})
{
    EditionWitness row;
    row.id = QString::fromLatin1(id);
    row.abbreviation = QString::fromLatin1(abbreviation);
    row.name = row.id + QStringLiteral(" text");
    // With `verses` at 0 the loop never runs and both maps stay empty; the tests then assign
    // `readings` themselves to get a row that is unavailable. Numbers in `changed` above `verses`
    // have no effect.
    for (int verse = 1; verse <= verses; ++verse) {
        row.texts.insert(verse, changed.contains(verse) ? QStringLiteral("λογος ετερος") : QStringLiteral("λογος θεος"));
        // The reading is set by hand from the same test on `changed` as the text. Nothing here
        // compares the texts, so a new kind of row has to keep the two maps in step itself.
        row.readings.insert(verse, changed.contains(verse) ? W::differs : W::agrees);
    }
    return row;
}

// The verse list runs from 1 to `verses` whatever the rows hold, so a row may cover fewer verses
// than the comparison. `base` is only an id and need not name one of the rows. The result stays
// mutable: hebrewComparison changes the book and adds rows, readings and notes afterwards.
std::shared_ptr<EditionWitnesses> matrixComparison(QList<EditionWitness> rows, int verses, const char *base = "sblgnt")
{
    auto comparison = std::make_shared<EditionWitnesses>();
    comparison->bookId = QStringLiteral("john");
    comparison->chapter = 1;
    for (int verse = 1; verse <= verses; ++verse) {
        comparison->verses << verse;
    }
    comparison->baseEdition = QString::fromLatin1(base);
    comparison->rows = std::move(rows);
    return comparison;
}

// Builds a `changed` set for matrixRow: upTo(20) makes a row differ at verses 1 to 20. Empty for
// 0.
QSet<int> upTo(int last)
{
    QSet<int> verses;
    for (int verse = 1; verse <= last; ++verse) {
        verses.insert(verse);
    }
    return verses;
}

// A body on a page, with its own router, navigator and clock.
struct BodyPage
{
    BodyPage(std::shared_ptr<const EditionWitnesses> comparison, QList<int> verses = {})
    {
        // An empty list stands for all verses of the comparison, while {2} narrows the body to
        // one. This has to run before the move into the body below, which leaves `comparison`
        // null.
        if (verses.isEmpty()) {
            verses = comparison->verses;
        }
        auto *layout = new QVBoxLayout(&page);
        // The page, as parent, deletes the body. The router, navigator and clock are lent by
        // address and have to outlive it.
        body = new EditionsBody(std::move(comparison), 1, verses, {nullptr, &router, &navigator, &frames}, &page);
        layout->addWidget(body);
        // Takes the spare height of the tall page, so the body is not pulled out to fill it.
        layout->addStretch(1);
        page.resize(560, 1400);
        // A child of a hidden page reports isVisible() as false, so the visibility checks in the
        // tests need the page shown. The frame after it lets the layout settle before anything is
        // tapped.
        page.show();
        TestSupport::pumpFrame();
    }

    // Members are destroyed in reverse order, so the page and its body go first, while the clock,
    // router and navigator they point to still exist. Keep these three above `page`.
    ManualTickerProvider frames;
    StackRouter router{QStringLiteral("/insights/john?chapter=1")};
    RecordingNavigator navigator;
    TestSupport::PalettePage page;
    EditionsBody *body = nullptr;
};

TEST(EditionsBody, ShowsTheFirstEightContestedVersesAndOpensALinkedRowsPage)
{
    ScopedMotionPolicy still(false);
    // No texts and a single unavailable reading: of the four rows passed in below, this is the one
    // the matrix drops, leaving three.
    EditionWitness unread = matrixRow("srgnt", "SR", 0);
    unread.readings = {{1, W::unavailable}};
    // A row without an edition page, compared by presence only.
    EditionWitness local = matrixRow("local", "LOC", 30);
    local.presenceOnly = true;
    local.texts.clear();
    // Only `tr` differs, at verses 1 to 20 of 30, so 20 verses are contested and the matrix cuts
    // them to the first 8. That gives the 8 dots in each row and both numbers in the summary.
    BodyPage shown(matrixComparison({matrixRow("sblgnt", "SBLGNT", 30), matrixRow("tr", "TR", 30, upTo(20)), unread, local}, 30));
    EditionsBody &body = *shown.body;
    EXPECT_FALSE(body.tabs()) << "two candidates offer no family map";
    ASSERT_EQ(body.matrixRows().size(), 3) << "a row read nowhere is left out";
    for (EditionMatrixRow *row : body.matrixRows()) {
        EXPECT_EQ(row->dots().size(), 8);
    }
    // Row 1 is `tr`, and its first dot stands for verse 1, the first contested verse.
    EXPECT_EQ(body.matrixRows()[1]->dots()[0]->reading(), W::differs);
    EXPECT_EQ(
        body.summaryText(), QStringLiteral("20 of 30 verses read differently, or are lacking, in at least one edition · first 8 shown."));
    EXPECT_EQ(body.legend()->labels().value(0), QStringLiteral("reads with SBLGNT"));
    EXPECT_FALSE(body.scrollsLine());
    EXPECT_FALSE(body.readings()) << "no units anywhere in the book";

    // The edition with a page opens it; one without has none.
    EXPECT_TRUE(body.matrixRows()[1]->linked());
    // Index 2 is `local`, not `srgnt`, because the unread row ahead of it was left out.
    EXPECT_FALSE(body.matrixRows()[2]->linked());
    EXPECT_FALSE(body.matrixRows()[2]->pressable());
    EXPECT_EQ(body.matrixRows()[1]->pressable()->accessibleName(), QStringLiteral("tr text. Read its history."));
    TestSupport::tapCentre(body.matrixRows()[1]->pressable());
    EXPECT_EQ(shown.router.location(), QStringLiteral("/edition/tr"));
    // Going back to the starting location shows that the tap pushed the edition page on top
    // instead of replacing the insights page.
    shown.router.pop();
    EXPECT_EQ(shown.router.location(), QStringLiteral("/insights/john?chapter=1"));

    // No contested verse: the sentence alone, no readings list.
    BodyPage alike(matrixComparison({matrixRow("sblgnt", "SBLGNT", 5), matrixRow("tr", "TR", 5)}, 5));
    EXPECT_EQ(alike.body->summaryText(), QStringLiteral("All 2 editions read these 5 verses alike."));
    EXPECT_FALSE(alike.body->matrix());
    // Nothing readable at all.
    EditionWitness none = matrixRow("tr", "TR", 0);
    none.readings = {{1, W::unavailable}};
    BodyPage empty(matrixComparison({none}, 1));
    EXPECT_EQ(empty.body->noteText(),
        QStringLiteral(
            "The Greek and Hebrew editions are fetched on demand — connect, or download them from the Library, to compare readings."));
}

// An Old Testament comparison of ten verses with every kind of row and all the notes.
std::shared_ptr<EditionWitnesses> hebrewComparison(int verses)
{
    // Four rows with full text, differing only at verses 2 and 3. Their order matters: the family
    // map test removes rows by index, where 1 is `miqra` and 2 is `aleppo`.
    auto comparison = matrixComparison({matrixRow("wlc", "WLC", verses, {2}), matrixRow("miqra", "MAM", verses, {2, 3}),
                                           matrixRow("aleppo", "ALEP", verses, {3}), matrixRow("local", "LOC", verses)},
        verses, "wlc");
    comparison->bookId = QStringLiteral("ruth");
    EditionWitness swete = matrixRow("swete", "LXX", verses);
    swete.presenceOnly = true;
    swete.texts.clear();
    for (int verse = 1; verse <= verses; ++verse) {
        // Verse 2 differs here and also carries the `departs` note that follows the LXX below, so
        // the row and the notes agree on the same single verse.
        swete.readings.insert(verse, verse == 2 ? W::differs : W::present);
    }
    EditionWitness dss;
    dss.id = QStringLiteral("dss");
    dss.abbreviation = QStringLiteral("DSS");
    dss.name = QStringLiteral("Dead Sea Scrolls");
    dss.isSynthetic = true;
    for (int verse = 1; verse <= verses; ++verse) {
        // Only verses 1 and 2 are preserved, which is the "2 of 10" of the scrolls line; the
        // others are marked as not extant, a different reading from absent.
        dss.readings.insert(verse, verse <= 2 ? W::present : W::notExtant);
        if (verse <= 2) {
            // For this row the text is a list of scroll names joined by " · ", not a wording. One
            // scroll occurs in both verses, so the scrolls line has a duplicate to merge.
            dss.texts.insert(verse, verse == 1 ? QStringLiteral("4QRuth b · 2QRuth a") : QStringLiteral("2QRuth a"));
        }
    }
    comparison->rows << swete << dss;
    QString units;
    for (int verse = 1; verse <= verses; ++verse) {
        // Two units for each verse, and units alone are enough to make a verse contested, so all
        // the verses count and not just 2 and 3. The dash as alternative text in the first unit is
        // what the list shows as "omitted".
        units += QStringLiteral(
            R"("%1":[{"base":"אִם","with":["Qere"],"alt":[{"text":"–","with":["Ketiv"]}]},{"base":"כִּי","with":["Qere"],"alt":[{"text":"","with":["Ketiv"]}]}],)")
                     .arg(verse);
    }
    // Each pass ends with a comma; the last one has to go, since JSON allows no trailing comma
    // before the closing brace.
    units.chop(1);
    comparison->readings = BookReadings::parse(QStringLiteral(R"({"source":"oshb","units":{"1":{%1}}})").arg(units));
    // One note of each kind, at verses 2 and 7. Only the first follows the LXX, so the notes list
    // has two rows while its summary counts 1 of 10 verses. The markup in the first note checks
    // that tags are dropped from the shown line.
    const BsbTextBasis bsb = BsbTextBasis::parse(QStringLiteral(R"({"books":{"ruth":{"1":{
        "2":[{"kind":"departs","follows":"LXX","english":"to me","note":"LXX; MT and SP read <i>to her</i>"}],
        "7":[{"kind":"variant","note":"Some manuscripts read otherwise"}]}}}})"));
    comparison->textBasis = ChapterTextBasis::of({bsb}, QStringLiteral("ruth"), 1, comparison->verses);
    return comparison;
}

TEST(EditionsBody, TheFamilyMapTakesTheMatrixsPlaceAndHidesTheLegendAndNotes)
{
    ScopedMotionPolicy still(false);
    const std::shared_ptr<const EditionWitnesses> comparison = hebrewComparison(10);
    BodyPage shown(comparison);
    EditionsBody &body = *shown.body;
    ASSERT_TRUE(body.tabs()) << "three Hebrew editions with full text";
    EXPECT_EQ(body.tabs()->selectedIndex(), 0);
    EXPECT_FALSE(body.familyMapShown());
    // The legend is not limited to readings that occur: no row of this fixture is absent anywhere,
    // yet "absent" is listed.
    EXPECT_EQ(body.legend()->labels(),
        (QStringList{"reads with WLC", "different reading", "has the verse (Greek · a scroll)", "absent", "no scroll preserves it"}));
    ASSERT_TRUE(body.scrollsLine());
    // Verse 1 lists two scrolls and verse 2 repeats one of them; the line names each once, with
    // 2QRuth a first although verse 1 gives it second.
    EXPECT_EQ(body.scrollsLine()->text(), QStringLiteral("Scrolls preserve 2 of 10 verses here: 2QRuth a · 4QRuth b"));
    ASSERT_TRUE(body.notes());
    EXPECT_EQ(body.notes()->summaryText(),
        QStringLiteral("The Septuagint reads against the Masoretic Text in 1 of 10 verses here — the hollow dots on that row, per the BSB "
                       "translators’ notes."));
    EXPECT_EQ(body.notes()->creditText(), QStringLiteral("BSB footnotes · public domain"));
    EXPECT_EQ(body.notes()->rows().size(), 2);
    EXPECT_EQ(body.notes()->rows()[0]->text(), QStringLiteral("to me — LXX; MT and SP read to her"));
    EXPECT_EQ(body.notes()->keys().size(), 2);
    // All three abbreviations come from the note at verse 2, but the line has its own order: the
    // note mentions LXX before MT.
    EXPECT_EQ(body.notes()->abbreviationLine(), QStringLiteral("MT Masoretic Text · LXX Septuagint · SP Samaritan Pentateuch"));
    TestSupport::tapCentre(body.notes()->rows()[0]->pressable());
    ASSERT_EQ(shown.navigator.locations.size(), 1);
    // Only the start of the location is compared, so parameters after the tab may change without
    // breaking this.
    EXPECT_TRUE(shown.navigator.locations[0].startsWith(QStringLiteral("/bible?book=ruth&chapter=1&verse=2&drawer=open&tab=interlinear")))
        << shown.navigator.locations[0].toStdString();

    // Readings of the shown verses only: 3 contested verses (2, 3 and every verse with units).
    ASSERT_TRUE(body.readings());
    EXPECT_EQ(body.readings()->heading(), QStringLiteral("Readings"));
    EXPECT_EQ(body.readings()->credit(), QStringLiteral("Open Scriptures Hebrew Bible · CC BY 4.0"));
    // All ten verses are contested through their units and 8 are shown, which makes 16 units. The
    // list stops at 6 rows and reports the other 10.
    EXPECT_EQ(body.readings()->rows().size(), 6);
    EXPECT_EQ(body.readings()->moreText(), QStringLiteral("+ 10 more in this chapter")) << "16 units of the 8 shown verses";
    const QList<VariationReading *> lines = body.readings()->rows()[1]->lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1]->text(), QStringLiteral("reads differently"));
    EXPECT_EQ(body.readings()->rows()[0]->lines()[1]->text(), QStringLiteral("omitted"));

    TestSupport::saveGrab(TestSupport::renderWidget(&shown.page), QStringLiteral("editions_body_matrix"));
    TestSupport::tapCentre(body.tabs()->buttons()[1]);
    TestSupport::pumpFrame();
    EXPECT_TRUE(body.familyMapShown());
    ASSERT_TRUE(body.familyMap());
    EXPECT_TRUE(body.familyMap()->isVisible());
    // The matrix is hidden, not deleted, so its pointer stays valid and switching back can show it
    // again.
    EXPECT_FALSE(body.matrix()->isVisible());
    EXPECT_FALSE(body.legend()->isVisible());
    EXPECT_FALSE(body.notes()->isVisible());
    EXPECT_TRUE(body.scrollsLine()->isVisible());
    EXPECT_TRUE(body.readings()->isVisible());
    TestSupport::saveGrab(TestSupport::renderWidget(&shown.page), QStringLiteral("editions_body_family_map"));

    // A new comparison keeps the choice; one that no longer offers the map shows the matrix.
    body.setComparison(hebrewComparison(10), comparison->verses);
    EXPECT_TRUE(body.familyMapShown());
    auto two = hebrewComparison(10);
    // The higher index goes first, so that index 1 still means `miqra`. Left are `wlc`, `local`,
    // `swete` and `dss`, too few candidates for the map, although it was the view chosen a moment
    // ago.
    two->rows.removeAt(2);
    two->rows.removeAt(1);
    body.setComparison(two, comparison->verses);
    EXPECT_FALSE(body.familyMapShown());
    EXPECT_FALSE(body.tabs());
    EXPECT_TRUE(body.matrix()->isVisible());
}

TEST(EditionsBody, OneVerseOrOneContestedVerseHeadsTheReadingsWithIt)
{
    ScopedMotionPolicy still(false);
    const std::shared_ptr<const EditionWitnesses> comparison = hebrewComparison(10);
    // A scope of one verse: the singular sentences, the verse in the headings, limit 12.
    BodyPage one(comparison, {2});
    ASSERT_TRUE(one.body->readings());
    EXPECT_EQ(one.body->readings()->heading(), QStringLiteral("Readings · 1:2"));
    EXPECT_EQ(one.body->readings()->rows()[0]->lines()[0]->text(), QStringLiteral("אִם"));
    // Verse 2 has two units, well under the limit of 12 for a single verse, so nothing is left
    // over.
    EXPECT_TRUE(one.body->readings()->moreText().isEmpty());
    EXPECT_EQ(one.body->notes()->titleText(), QStringLiteral("Translators’ notes · 1:2"));
    EXPECT_EQ(one.body->scrollsLine()->text(), QStringLiteral("Preserved in 2QRuth a"));

    // Many verses, one of them contested (the only one with units).
    auto sparse = matrixComparison({matrixRow("wlc", "WLC", 9), matrixRow("miqra", "MAM", 9)}, 9, "wlc");
    // Both rows agree at all nine verses, so the unit at verse 5 is the only thing that makes a
    // verse contested. This gives "1 of 9" and puts 1:5 in the heading though the scope is the
    // whole chapter.
    sparse->readings = BookReadings::parse(
        QStringLiteral(R"({"source":"oshb","units":{"1":{"5":[{"base":"a","with":["Qere"],"alt":[{"text":"b","with":["Ketiv"]}]}]}}})"));
    BodyPage many(sparse);
    ASSERT_TRUE(many.body->readings());
    EXPECT_EQ(many.body->readings()->heading(), QStringLiteral("Readings · 1:5"));
    EXPECT_EQ(many.body->summaryText(), QStringLiteral("1 of 9 verses read differently, or are lacking, in at least one edition."));
}

TEST(EditionsInsightsCard, AsksForAChapterAndSaysWhenAChapterHasNoVerseList)
{
    const EditionsInsightsCard book(
        InsightsScope{QStringLiteral("ruth"), std::nullopt}, QStringLiteral("kjv"), QStringLiteral("4 chapters"));
    EXPECT_EQ(book.noteText(), QStringLiteral("Switch to a chapter to compare how the Greek and Hebrew editions read its verses."));
    EXPECT_EQ(book.texts().caption, QStringLiteral("chapter scope"));
    EXPECT_EQ(book.texts().footnote, QStringLiteral("TR · Byzantine · SBLGNT · SR — from the Library"));

    int asked = 0;
    EditionsInsightsCard::Deps deps;
    // Answers with a future that is already complete and holds an empty list. The counter shows
    // that building the card asks for the verses exactly once.
    deps.chapterVerses = [&asked](const QString &, int) {
        ++asked;
        Promise<QList<int>> none;
        none.setValue({});
        return none.future();
    };
    const EditionsInsightsCard chapter(InsightsScope{QStringLiteral("ruth"), 3}, QStringLiteral("kjv"), QStringLiteral("Ruth 3"), deps);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(chapter.noteText(), QStringLiteral("No verse list for this chapter."));
    EXPECT_FALSE(chapter.section());
    EXPECT_EQ(chapter.texts().hint, QStringLiteral("Tap an edition"));

    // The page's section map holds the card, which brings the Text tab.
    const InsightsSectionMap sections = insightsCardBuilders(
        {InsightsScope{QStringLiteral("ruth"), 3}, QStringLiteral("Ruth"), QStringLiteral("Ruth 3"), QStringLiteral("kjv")});
    EXPECT_TRUE(std::any_of(sections.cbegin(), sections.cend(), [](const auto &row) { return row.first == QLatin1String("editions"); }));
    EXPECT_TRUE(insightsOfferedTabs(sections).contains(InsightsTab::text));
}

// The comparison over scripted editions that hold nothing: every row reads unavailable.
struct EmptyEditions
{
    // The service keeps working with the address of `text`, and the providers with that of the
    // service, so an EmptyEditions has to stay where it was built.
    EmptyEditions()
    {
        EditionWitnessesDeps deps;
        deps.text = &text;
        deps.networkType = [] { return NetworkType::wifi; };
        // The fakes are coroutines without captures that take their argument by value, so nothing
        // they use can go out of scope before they finish.
        deps.isDownloaded = [](QString) -> Task<bool> { co_return true; };
        deps.readings = [](QString) -> Task<BookReadings> { co_return BookReadings(); };
        deps.hebrewMap = []() -> Task<OtVersification> { co_return OtVersification(); };
        deps.greekMap = []() -> Task<LxxVersification> { co_return LxxVersification(); };
        deps.coverage = []() -> Task<DssCoverage> { co_return DssCoverage(); };
        deps.textBasisNotes = []() -> Task<QList<BsbTextBasis>> { co_return QList<BsbTextBasis>(); };
        service = std::make_unique<EditionWitnessesService>(deps);
        InsightsProvidersDeps providerDeps;
        providerDeps.text = &text;
        providerDeps.witnesses = service.get();
        providers = std::make_unique<InsightsProviders>(providerDeps);
    }

    // The order of these members matters: the providers are destroyed before the service they
    // point to, and the service before the text it reads.
    ScriptedBibleText text;
    std::unique_ptr<EditionWitnessesService> service;
    std::unique_ptr<InsightsProviders> providers;
};

TEST(EditionWitnessesSection, ShowsLoadingThenTheBodyAndANoteWhenTheComparisonFails)
{
    // Left open so that the test decides when the list arrives. It is declared before the card, as
    // are the editions, so both outlive it.
    Promise<QList<int>> verses;
    EditionsInsightsCard::Deps deps;
    EmptyEditions editions;
    InsightsProviders &providers = *editions.providers;
    deps.section.providers = &providers;
    deps.chapterVerses = [&verses](const QString &, int) { return verses.future(); };
    EditionsInsightsCard card(InsightsScope{QStringLiteral("ruth"), 3}, QStringLiteral("kjv"), QStringLiteral("Ruth 3"), deps);
    // A pending list and an empty one give the same sentence; the section appears only once verses
    // have arrived.
    EXPECT_EQ(card.noteText(), QStringLiteral("No verse list for this chapter.")) << "while the verse list loads";
    verses.setValue({1, 2});
    TestSupport::pumpFrame();
    ASSERT_TRUE(card.section());
    // The comparison finishes over several turns of the event loop. The limit of 20 frames makes
    // one that never ends fail at the assertion below instead of hanging the test.
    for (int i = 0; i < 20 && card.section()->loading(); ++i) {
        TestSupport::pumpFrame();
    }
    ASSERT_TRUE(card.section()->body());
    EXPECT_TRUE(card.section()->body()->noteText().startsWith(QStringLiteral("The Greek and Hebrew editions are fetched on demand")));

    // A key that cannot be compared fails: the section's own note.
    EditionWitnessesSection failed(QStringLiteral("ruth"), 3, {}, QStringLiteral("kjv"), {&providers, nullptr, nullptr, nullptr});
    // The failure is delivered asynchronously too, so a frame has to pass before the note is read.
    TestSupport::pumpFrame();
    EXPECT_EQ(failed.noteText(), QStringLiteral("Editions unavailable offline."));
    EXPECT_FALSE(failed.body());
}

} // namespace
