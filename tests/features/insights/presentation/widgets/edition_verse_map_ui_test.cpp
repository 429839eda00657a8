// The Witness map card: its notes, the strip of verses with variants (chips, fades,
// chevrons, paging), one English load per verse shown, the stemma's dimming, layouts and
// graph cache, and grabs of Ruth 3 on the generated Ketiv and Qere.

#include "features/insights/presentation/widgets/edition_verse_map_section.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/domain/edition_verse_orbit.h"
#include "features/insights/presentation/widgets/edition_map_views.h"
#include "features/insights/presentation/widgets/edition_verse_stemma.h"
#include "features/insights/presentation/widgets/edition_verse_views.h"
#include "features/insights/presentation/widgets/insights_sections.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include "generated_source_text.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A comparison whose readings hold one unit at each of `withUnits`.
std::shared_ptr<EditionWitnesses> mapComparison(const QList<int> &withUnits, int verses = 20)
{
    // The readings are keyed to chapter 3 further down, so this chapter number and that key have
    // to stay equal for the units to be found.
    auto comparison = std::make_shared<EditionWitnesses>();
    comparison->bookId = QStringLiteral("ruth");
    comparison->chapter = 3;
    comparison->baseEdition = QStringLiteral("wlc");
    EditionWitness wlc{QStringLiteral("wlc"), QStringLiteral("WLC"), QStringLiteral("Westminster"), {}, {}};
    for (int verse = 1; verse <= verses; ++verse) {
        comparison->verses << verse;
        wlc.texts.insert(verse, QStringLiteral("אם כי %1").arg(verse));
    }
    // The braces copy wlc, so this has to follow the loop that fills its texts; a verse inserted
    // into wlc afterwards would not reach the comparison.
    comparison->rows = {wlc};
    QStringList units;
    for (const int verse : withUnits) {
        // One JSON member per verse: {2, 7} gives "2":[…] and "7":[…], which the join below turns
        // into one object. In both, Qere reads the base word and Ketiv has the dash that stands
        // for an omission.
        units << QStringLiteral(R"("%1":[{"base":"אם","with":["Qere"],"alt":[{"text":"–","with":["Ketiv"]}]}])").arg(verse);
    }
    // With no verses the join is empty and chapter 3 becomes {}, still valid JSON. The case of a
    // chapter without units rests on this: it gets a full comparison whose readings hold nothing.
    comparison->readings = BookReadings::parse(QStringLiteral(R"({"source":"oshb","units":{"3":{%1}}})").arg(units.join(QLatin1Char(','))));
    return comparison;
}

// English loads that answer when the test says, counted.
struct HeldEnglish
{
    // The loader captures this, and the router and ticker go out as plain pointers, so the
    // HeldEnglish must stay where it is and outlive the section that uses them. The tests declare
    // it before the page or card for that reason: locals are destroyed in reverse order.
    EditionVerseMapDeps deps()
    {
        EditionVerseMapDeps made;
        // Of the request just the verse number is kept. asked and promises grow together, so
        // promises[i] answers the request recorded in asked[i].
        made.loadEnglish = [this](QString, int, bool, QString, QList<VariationUnit>, int verse) {
            asked.append(verse);
            // The list holds shared pointers, so a promise keeps its address when the list grows,
            // and its load stays pending until the test sets a value or an exception on it.
            promises.append(std::make_shared<Promise<EditionVerseEnglish>>());
            return promises.back()->future();
        };
        made.router = &router;
        made.ticker = &frames;
        return made;
    }

    QList<int> asked;
    QList<std::shared_ptr<Promise<EditionVerseEnglish>>> promises;
    StackRouter router{QStringLiteral("/insights/ruth?chapter=3")};
    ManualTickerProvider frames;
};

// Puts a section on a shown page and pumps frames before the constructor returns, so a test can
// read the strip and the first request at once. The page is the section's parent and deletes it;
// the raw pointer here is for access and owns nothing.
struct MapPage
{
    MapPage(std::shared_ptr<const EditionWitnesses> comparison, EditionVerseMapDeps deps, int width = 420)
    {
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(14, 14, 14, 14);
        // These twenty verses match mapComparison's default count. A comparison built with another
        // count would need another list here.
        section = new EditionVerseMapSection(std::move(comparison), 3,
            QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, QStringLiteral("kjv"), std::move(deps),
            &page);
        layout->addWidget(section);
        // The stretch takes up the spare height of the 1100 pixel page, so the section is not
        // pulled taller than its content.
        layout->addStretch(1);
        page.resize(width, 1100);
        page.show();
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
    }

    TestSupport::PalettePage page;
    EditionVerseMapSection *section = nullptr;
};

// Takes one section from a pending load to an answered one, a second through a failed load and a
// changed comparison, and gives a third no units at all. Every page has its own HeldEnglish, so
// the recorded requests of one cannot mix with those of another.
TEST(EditionVerseMapSection, OneVerseWithVariantsLoadsItsEnglishOnceAndFallsBack)
{
    ScopedMotionPolicy still(false);
    HeldEnglish english;
    MapPage one(mapComparison({5}), english.deps());
    EditionVerseMapSection &section = *one.section;
    EXPECT_EQ(section.countText(), QStringLiteral("1 verse with variants"));
    ASSERT_TRUE(section.strip());
    EXPECT_EQ(section.strip()->chips().size(), 1);
    // A single chip fits the width, so there is nothing to scroll to: both chevrons and both fades
    // stay away.
    EXPECT_FALSE(section.strip()->leading()->shown());
    EXPECT_FALSE(section.strip()->trailing()->shown());
    EXPECT_EQ(section.strip()->fades(), (StripFades{false, false}));
    EXPECT_TRUE(section.panelLoading());
    // The request goes out as the page opens, before any tap: the one unit is at verse 5, so the
    // list holds 5 and nothing else.
    EXPECT_EQ(english.asked, QList<int>{5});

    // Tapping the chosen chip again starts no second load.
    TestSupport::tapCentre(section.strip()->chips()[0]);
    TestSupport::pumpFrame();
    EXPECT_EQ(section.englishLoads(), 1);

    // A default English, with no units and no alignment, counts as a full answer: it ends the
    // loading state and brings up the panel.
    english.promises[0]->setValue(EditionVerseEnglish());
    TestSupport::pumpFrame();
    ASSERT_TRUE(section.panel());
    EXPECT_FALSE(section.panelLoading());

    // A failed load shows the stemma without English.
    HeldEnglish failing;
    MapPage other(mapComparison({2, 7}), failing.deps());
    // The first request belongs to verse 2, the first verse with a unit. Its exception must end
    // the wait as an answer would, or the panel would never appear.
    failing.promises[0]->setException(std::make_exception_ptr(std::runtime_error("offline")));
    TestSupport::pumpFrame();
    ASSERT_TRUE(other.section->panel());

    // The chosen verse gone from a new comparison: the first verse shows.
    other.section->choose(7);
    EXPECT_EQ(other.section->shownVerse(), 7);
    // The shown verse changes at once, without waiting for its English. The request for 7 is left
    // unanswered, so the comparison below is replaced while a load is still pending.
    EXPECT_EQ(failing.asked, (QList<int>{2, 7}));
    // Verse 7 has no unit in the new comparison, so the choice falls back to the first verse that
    // has one, here 3. The section is kept and given new input; it is not built again.
    other.section->setComparison(mapComparison({3, 9}));
    EXPECT_EQ(other.section->shownVerse(), 3);

    // No unit at all: the apparatus note.
    HeldEnglish none;
    MapPage empty(mapComparison({}), none.deps());
    EXPECT_EQ(empty.section->noteText(), QStringLiteral("The apparatus records no variation units in this chapter."));
    EXPECT_TRUE(none.asked.isEmpty());
}

// Drives the strip on its own, without a section: first at the left end, then by scroll bar, by
// page, by tap and by a new selection. The steps build on the scroll position left by the one
// before, so their order matters.
TEST(EditionVerseChipStrip, FadesAndChevronsFollowTheScrollAndPagingJumpsWithAnimationsOff)
{
    // With animations off, a jump of the bar and a chevron's opacity reach their end values at
    // once. The checks can therefore follow a call directly, without advancing the manual ticker.
    ScopedMotionPolicy still(false);
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    QList<int> verses;
    // Forty chips are far wider than the 360 pixel page. Without that overflow the bar would have
    // no range, and neither paging nor the trailing fade could be seen.
    for (int verse = 1; verse <= 40; ++verse) {
        verses << verse;
    }
    ManualTickerProvider frames;
    int chosen = 0;
    auto *strip = new EditionVerseChipStrip(
        3, verses, 1, [&chosen](int verse) { chosen = verse; }, &page, &frames);
    layout->addWidget(strip);
    page.resize(360, 120);
    page.show();
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    QScrollBar *bar = strip->scroller()->horizontalScrollBar();
    EXPECT_EQ(bar->value(), 0);
    // At the left end there is nothing before the first chip, so the fade and the chevron show on
    // the trailing side alone.
    EXPECT_EQ(strip->fades(), (StripFades{false, true}));
    EXPECT_FALSE(strip->leading()->shown());
    EXPECT_TRUE(strip->trailing()->shown());
    EXPECT_EQ(strip->trailing()->opacity(), 1.0) << "at once with animations off";
    EXPECT_EQ(strip->chips()[0]->accessibleName(), QStringLiteral("Map verse 3:1"));
    // Three pixels off the start are already enough for the leading fade and chevron; a whole chip
    // need not be hidden first.
    bar->setValue(3);
    EXPECT_TRUE(strip->fades().before);
    EXPECT_TRUE(strip->leading()->shown());
    bar->setValue(0);
    // The width comes from the viewport and not from the page, because the layout's margins make
    // the strip narrower than 360.
    const int viewport = strip->scroller()->viewport()->width();
    strip->page(1);
    // A page is 0.8 of the viewport, rounded, so a fifth of what was visible stays in sight. A
    // viewport of 300 moves from 0 to 240.
    EXPECT_EQ(bar->value(), int(std::lround(0.8 * viewport)));
    TestSupport::tapCentre(strip->trailing());
    const int first = int(std::lround(0.8 * viewport));
    // The second page starts where the first one landed: with a viewport of 300, 240 + 240 = 480,
    // cut to the bar's maximum if the chips end sooner.
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), int(std::lround(first + 0.8 * viewport))));
    TestSupport::tapCentre(strip->chips()[1]);
    // Chips count from 0 and verses from 1, so chip 1 reports 2. The callback hands over the verse
    // and not the chip's index.
    EXPECT_EQ(chosen, 2);

    // A new selection far along is brought to the centre.
    strip->setInputs(verses, 30);
    TestSupport::pumpFrame();
    const QRect chip = strip->chips()[29]->geometry();
    // The chip's geometry is in the coordinates of the scrolled content, so taking off the bar's
    // value gives its place in the viewport. The tolerance of 2 absorbs the integer halving here
    // and in QRect::center.
    EXPECT_NEAR(chip.center().x() - bar->value(), viewport / 2, 2);
    TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("edition_verse_strip_middle"));

    strip->resize(40, strip->height());
    // On a strip just 40 wide the fade takes 0.45 of the width. Being under one half, two such
    // fades cannot meet in the middle.
    EXPECT_DOUBLE_EQ(strip->fadeFraction(), 0.45);
}

// Two units of one verse. The first has an omission carried by RP; the second takes its base
// witnesses from the caller and has an alternative with no witness, which gives a reading column
// without chips. The list is shared so that a test can hand the same object to the panel again.
std::shared_ptr<const QList<VariationUnit>> stemmaUnits(QStringList secondWitnesses)
{
    return std::make_shared<const QList<VariationUnit>>(
        QList<VariationUnit>{VariationUnit{QStringLiteral("θεὸν"), {QStringLiteral("WH"), QStringLiteral("NA28")},
                                 {AltReading{QStringLiteral("–"), {QStringLiteral("RP")}, std::nullopt}}},
            VariationUnit{QStringLiteral("πώποτε"), std::move(secondWitnesses), {AltReading{QStringLiteral("ποτε"), {}, std::nullopt}}}});
}

// The ticker and the router are declared before the page, so they are destroyed after it and after
// the panel it owns, which was given pointers to both.
struct StemmaPage
{
    explicit StemmaPage(EditionVerseStemmaPanel::Inputs inputs, int width = 420)
    {
        auto *layout = new QVBoxLayout(&page);
        panel = new EditionVerseStemmaPanel(std::move(inputs), {&router, &frames}, &page);
        layout->addWidget(panel);
        layout->addStretch(1);
        page.resize(width, 1000);
        page.show();
        TestSupport::pumpFrame();
    }

    ManualTickerProvider frames;
    StackRouter router{QStringLiteral("/insights/john?chapter=1")};
    TestSupport::PalettePage page;
    EditionVerseStemmaPanel *panel = nullptr;
};

// Node ids pick the selection: v is the verse, u0 the first unit, u0r0 its base reading, u0r1 its
// first alternative, and w: with a siglum a witness. The test goes through these kinds, then
// through the inputs that keep or drop the graph and the selection.
TEST(EditionVerseStemmaPanel, DimsWhatTheSelectionDoesNotReachAndKeepsItsGraph)
{
    ScopedMotionPolicy still(false);
    auto english = std::make_shared<const EditionVerseEnglish>();
    const auto units = stemmaUnits({QStringLiteral("Treg"), QStringLiteral("Ketiv1")});
    StemmaPage shown(
        {QStringLiteral("1:18"), 1, 18, units, QStringLiteral("θεὸν οὐδεὶς ἑώρακεν πώποτε"), QStringLiteral("SBL"), true, false, english});
    EditionVerseStemmaPanel &panel = *shown.panel;
    ASSERT_EQ(panel.units().size(), 2);
    // Looks at the pill of each reading column and at its witness chips, and stops at the first
    // dimmed one. The brackets between them are not looked at.
    const auto allBright = [&panel] {
        for (EditionVerseStemmaUnit *unit : panel.units()) {
            for (StemmaReadingColumn *column : unit->columns()) {
                if (column->pill()->dimmed()) {
                    return false;
                }
                for (StemmaWitnessChip *chip : column->chips()) {
                    if (chip->dimmed()) {
                        return false;
                    }
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(allBright());
    panel.select(QStringLiteral("v"));
    EXPECT_TRUE(allBright()) << "the verse lights everything";
    ASSERT_TRUE(panel.card());

    // A reading: its siblings fade; only its own witness stays bright.
    panel.select(QStringLiteral("u0r1"));
    // Column 0 holds the base reading and column 1 the alternative. Selecting u0r1 therefore dims
    // column 0 and leaves column 1 with its RP chip bright.
    StemmaReadingColumn *base = panel.units()[0]->columns()[0];
    EXPECT_TRUE(base->pill()->dimmed());
    EXPECT_FALSE(panel.units()[0]->columns()[1]->pill()->dimmed());
    EXPECT_FALSE(panel.units()[0]->columns()[1]->chips()[0]->dimmed());
    EXPECT_EQ(base->pill()->opacity(), 0.4);

    // A witness: the readings it carries in every unit stay bright.
    panel.select(QStringLiteral("w:SBL"));
    // Neither unit lists SBL among its witnesses. It is the base siglum passed with the inputs,
    // and the graph adds it to the base reading of both units, so column 0 stays bright in each.
    EXPECT_FALSE(panel.units()[0]->columns()[0]->pill()->dimmed());
    EXPECT_FALSE(panel.units()[1]->columns()[0]->pill()->dimmed());
    EXPECT_TRUE(panel.units()[0]->columns()[1]->pill()->dimmed());
    for (StemmaWitnessChip *chip : panel.units()[0]->columns()[0]->chips()) {
        // Sharing a reading is not enough: WH and NA28 carry the same base word as SBL, yet their
        // chips dim, and the selected one alone stays bright.
        EXPECT_EQ(chip->dimmed(), chip->id() != QLatin1String("w:SBL")) << chip->id().toStdString();
    }

    // Layouts: SBL, WH and NA28 in a row of three drops; a six-letter siglum wraps under one
    // stem; a reading without witness nodes has no bracket and no chips.
    EXPECT_TRUE(panel.units()[0]->columns()[0]->rowLayout());
    EXPECT_EQ(panel.units()[0]->columns()[0]->bracket()->count(), 3);
    EXPECT_EQ(panel.units()[0]->columns()[1]->bracket()->count(), 1) << "one witness in a row: a full stem";
    EXPECT_FALSE(panel.units()[1]->columns()[0]->rowLayout());
    EXPECT_EQ(panel.units()[1]->columns()[0]->bracket()->count(), 1);
    EXPECT_EQ(panel.units()[1]->columns()[1]->bracket()->count(), 0);
    EXPECT_TRUE(panel.units()[1]->columns()[1]->chips().isEmpty());
    TestSupport::saveGrab(TestSupport::renderWidget(&shown.page), QStringLiteral("edition_verse_stemma_witness"));

    // The graph is built again only for another English or units; the selection stays.
    EXPECT_EQ(panel.graphBuilds(), 1);
    // The same units and English objects come in again, so the graph is reused although the whole
    // input struct is new.
    panel.setInputs(
        {QStringLiteral("1:18"), 1, 18, units, QStringLiteral("θεὸν οὐδεὶς ἑώρακεν πώποτε"), QStringLiteral("SBL"), true, false, english});
    EXPECT_EQ(panel.graphBuilds(), 1);
    // This English has the same empty content as the first but is another object. The graph is
    // built again all the same, so a caller that wants it kept has to pass the same pointer.
    panel.setInputs({QStringLiteral("1:18"), 1, 18, units, QStringLiteral("θεὸν οὐδεὶς ἑώρακεν πώποτε"), QStringLiteral("SBL"), true, false,
        std::make_shared<const EditionVerseEnglish>()});
    EXPECT_EQ(panel.graphBuilds(), 2);
    // The selection is held as an id, so it outlives the old graph's nodes and finds the witness
    // again in the new one.
    EXPECT_EQ(panel.selectedId(), QStringLiteral("w:SBL"));
    // Another verse clears it; the card's close does too.
    panel.setInputs({QStringLiteral("1:19"), 1, 19, units, QString(), QStringLiteral("SBL"), true, false, english});
    EXPECT_FALSE(panel.selectedId());
    EXPECT_FALSE(panel.tintedVerse()) << "no verse text, no tinted verse";
    panel.select(QStringLiteral("u1"));
    ASSERT_TRUE(panel.card());
    TestSupport::tapCentre(panel.card()->frame()->closeButton());
    TestSupport::pumpFrame();
    EXPECT_FALSE(panel.selectedId());

    // No units: the head, the hint and the verse's card.
    StemmaPage bare({QStringLiteral("1:20"), 1, 20, std::make_shared<const QList<VariationUnit>>(), QString(), QStringLiteral("base"),
        false, true, nullptr});
    EXPECT_TRUE(bare.panel->units().isEmpty());
    EXPECT_EQ(bare.panel->hint(), QStringLiteral("Filled = the base text · tap a reading or a witness"));
    bare.panel->select(QStringLiteral("v"));
    EXPECT_TRUE(bare.panel->card());
}

// Goes through the card's three ways to end in a note, in the order it meets them: no chapter in
// the scope, no verses for the chapter, and a comparison that fails to load.
TEST(EditionVerseMapCard, AsksForAChapterAndReadsNoComparisonWithoutVerses)
{
    int reads = 0;
    EditionVerseMapCard::Deps deps;
    // The promise is answered before its future is returned. The card settles while it is being
    // built, so its note can be read on the next line without running the event loop.
    deps.chapterVerses = [](const QString &, int) {
        Promise<QList<int>> none;
        none.setValue({});
        return none.future();
    };
    deps.witnesses = [&reads](const QString &) {
        ++reads;
        Promise<EditionWitnesses> failed;
        failed.setException(std::make_exception_ptr(std::runtime_error("offline")));
        return failed.future();
    };
    const EditionVerseMapCard book(
        InsightsScope{QStringLiteral("ruth"), std::nullopt}, QStringLiteral("kjv"), QStringLiteral("4 chapters"), deps);
    EXPECT_EQ(book.noteText(), QStringLiteral("Switch to a chapter to map a verse's readings and the editions that carry each one."));
    EXPECT_EQ(book.texts().caption, QStringLiteral("chapter scope"));
    EXPECT_EQ(book.texts().footnote, QStringLiteral("Open Scriptures Hebrew Bible (Ketiv and Qere)"));
    const EditionVerseMapCard empty(InsightsScope{QStringLiteral("ruth"), 3}, QStringLiteral("kjv"), QStringLiteral("Ruth 3"), deps);
    EXPECT_EQ(empty.noteText(), QStringLiteral("No verse list for this chapter."));
    // Neither card got as far as the comparison: the first has no chapter to ask for, the second
    // has an empty verse list.
    EXPECT_EQ(reads, 0);

    deps.chapterVerses = [](const QString &, int) {
        Promise<QList<int>> some;
        some.setValue({1, 2});
        return some.future();
    };
    const EditionVerseMapCard failed(InsightsScope{QStringLiteral("ruth"), 3}, QStringLiteral("kjv"), QStringLiteral("Ruth 3"), deps);
    // With two verses the card goes on to read the comparison, exactly once, and the failure turns
    // into a note instead of leaving the constructor as an exception.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(failed.noteText(), QStringLiteral("Readings unavailable offline."));
    EXPECT_EQ(failed.texts().hint, QStringLiteral("Tap a reading"));

    const InsightsSectionMap sections = insightsCardBuilders(
        {InsightsScope{QStringLiteral("ruth"), 3}, QStringLiteral("Ruth"), QStringLiteral("Ruth 3"), QStringLiteral("kjv")});
    // This looks for the key alone; the builder behind it is not called.
    EXPECT_TRUE(std::any_of(sections.cbegin(), sections.cend(), [](const auto &row) { return row.first == QLatin1String("witness_map"); }));
}

// Ruth 3 as the comparison holds it: the generated readings and the WLC text.
std::shared_ptr<EditionWitnesses> generatedRuthThree()
{
    QFile readings(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/readings/ruth.json"));
    QFile wlc(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles/translations/wlc/books/ruth.json"));
    // Null covers files that cannot be opened. A file that opens but holds no readings gives a
    // comparison with empty readings, so the callers check for both before they go on.
    if (!readings.open(QIODevice::ReadOnly) || !wlc.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    auto comparison = std::make_shared<EditionWitnesses>();
    comparison->bookId = QStringLiteral("ruth");
    comparison->chapter = 3;
    comparison->baseEdition = QStringLiteral("wlc");
    comparison->readings = BookReadings::parse(QString::fromUtf8(readings.readAll()));
    EditionWitness row{QStringLiteral("wlc"), QStringLiteral("WLC"), QStringLiteral("Westminster Leningrad Codex"), {}, {}};
    // Text that is not valid JSON gives a null document, whose object and array are empty. The
    // loop then does nothing, and the comparison is returned without verses.
    for (const QJsonValue &chapter : QJsonDocument::fromJson(wlc.readAll()).object().value(QStringLiteral("chapters")).toArray()) {
        if (chapter.toObject().value(QStringLiteral("number")).toInt() == 3) {
            for (const QJsonValue &verse : chapter.toObject().value(QStringLiteral("verses")).toArray()) {
                const int number = verse.toObject().value(QStringLiteral("number")).toInt();
                comparison->verses << number;
                row.texts.insert(number, verse.toObject().value(QStringLiteral("text")).toString());
            }
        }
    }
    // The row is copied here, after the loop has put in its texts by verse number.
    comparison->rows = {row};
    return comparison;
}

// Runs the section on real data, with the English still answered by hand, and grabs the verses
// 3:3, 3:5 and 3:12.
TEST(EditionVerseMapSection, RuthThreeShowsItsSixVersesAndTheStemmaRightToLeft)
{
    TestSupport::loadReadingFonts();
    ScopedMotionPolicy still(false);
    const auto ruth = generatedRuthThree();
    if (!ruth || ruth->readings.isEmpty()) {
        // GTEST_SKIP returns from the test, so below this point ruth can be dereferenced and its
        // readings are not empty.
        GTEST_SKIP() << "Ruth's readings or the WLC were not generated";
    }
    HeldEnglish english;
    auto *deps = &english;
    EditionVerseMapDeps mapDeps = deps->deps();
    TestSupport::PalettePage page;
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(14, 14, 14, 14);
    auto *section = new EditionVerseMapSection(ruth, 3, ruth->verses, QStringLiteral("kjv"), mapDeps, &page);
    layout->addWidget(section);
    layout->addStretch(1);
    page.resize(420, 1400);
    page.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(section->countText(), QStringLiteral("6 verses with variants"));
    QStringList labels;
    for (EditionVerseChip *chip : section->strip()->chips()) {
        labels << chip->label();
    }
    // Six of the chapter's eighteen verses have units, listed in verse order as chapter:verse. The
    // taps below use positions in this list.
    EXPECT_EQ(labels, (QStringList{"3:3", "3:4", "3:5", "3:12", "3:14", "3:17"}));
    // The latest promise belongs to the verse on show, because a newly chosen verse adds its
    // request at the end of the list.
    english.promises.back()->setValue(EditionVerseEnglish());
    TestSupport::pumpFrame();
    ASSERT_TRUE(section->panel());
    EXPECT_EQ(section->panel()->units().size(), 2);
    TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("edition_verse_map_ruth_3_3"));
    for (const int verse : {5, 12}) {
        // By the labels checked above, 3:5 is chip 2 and 3:12 is chip 3. Both differ from the
        // verse shown before, so each tap starts a new load for promises.back() to answer.
        TestSupport::tapCentre(section->strip()->chips()[verse == 5 ? 2 : 3]);
        TestSupport::pumpFrame();
        english.promises.back()->setValue(EditionVerseEnglish());
        TestSupport::pumpFrame();
        ASSERT_TRUE(section->panel());
        // Choosing the first alternative brings the dimmed siblings and the reading's card into
        // the grab.
        section->panel()->select(QStringLiteral("u0r1"));
        TestSupport::pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("edition_verse_map_ruth_3_%1").arg(verse));
    }
}

// Leaves deps.chapterVerses unset, so the verse list has to come from the providers' term scan.
// The comparison is still handed in by the test, with its key recorded.
TEST(EditionVerseMapCard, TakesRuthThreesVersesFromTheTermScanOfTheGeneratedTaggedText)
{
    ScopedMotionPolicy still(false);
    const auto ruth = generatedRuthThree();
    if (!ruth || ruth->readings.isEmpty() || !TestSupport::generatedAssetExists("assets/tagged_text/TAHOT_ruth.json")) {
        GTEST_SKIP() << "Ruth's tagged text, readings or the WLC were not generated";
    }
    // The objects below refer to one another by reference or pointer: the scans to generated, the
    // provider's loader to scans, the card to providers. This order of declaration lets the card
    // go first and the source text last.
    TestSupport::GeneratedSourceText generated;
    BookTermScans scans(
        [&generated](QString bookId, QString corpus) { return generated.books.book(std::move(bookId), std::move(corpus)); });
    InsightsProvidersDeps providerDeps;
    providerDeps.loadScan = [&scans](QString bookId) -> Task<BookTermScan::Ptr> {
        // Turns a shared future into a Task with a coroutine lambda called on the spot. The future
        // is a parameter, so it lives in the coroutine's frame; a capture would die with the
        // temporary lambda while the coroutine still needed it.
        return
            [](SharedFuture<BookTermScan::Ptr> future) -> Task<BookTermScan::Ptr> { co_return co_await future; }(scans.load(bookId));
    };
    InsightsProviders providers(providerDeps);
    QStringList keys;
    EditionVerseMapCard::Deps deps;
    deps.providers = &providers;
    deps.witnesses = [&keys, ruth](const QString &key) {
        keys.append(key);
        Promise<EditionWitnesses> answer;
        answer.setValue(*ruth);
        return answer.future();
    };
    HeldEnglish english;
    deps.section = english.deps();
    EditionVerseMapCard card(InsightsScope{QStringLiteral("ruth"), 3}, QStringLiteral("kjv"), QStringLiteral("Ruth 3"), deps);
    // The scan reads the tagged book on a worker.
    QElapsedTimer waited;
    waited.start();
    // The result comes back through this thread's event loop, so the loop has to be run while
    // waiting. The short sleep keeps it from spinning, and after 30 seconds the check below fails
    // with the card's note as its message.
    while (!card.section() && waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    ASSERT_TRUE(card.section()) << card.noteText().toStdString();
    ASSERT_EQ(keys.size(), 1);
    // The key joins book, chapter, verses and translation with bars. Its list of 1 to 18 shows
    // that the scan gave the whole chapter, including verses without variants.
    EXPECT_EQ(keys[0], QStringLiteral("ruth|3|1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18|kjv"));
    EXPECT_EQ(card.section()->countText(), QStringLiteral("6 verses with variants"));
}

} // namespace
