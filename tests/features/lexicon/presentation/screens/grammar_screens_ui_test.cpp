// The grammar library, rule and places pages, over small indexes and over the generated
// data; grabs of the real pages are saved under grabs/.

#include "bootstrap/feature_views.h"
#include "features/ai_chat/presentation/widgets/verse_actions_sheet.h"
#include "features/lexicon/application/concordance_trail_store.h"
#include "features/lexicon/application/grammar/grammar_places.h"
#include "features/lexicon/application/grammar/grammar_places_provider.h"
#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/domain/grammar_view_texts.h"
#include "features/lexicon/presentation/grammar_navigation.h"
#include "features/lexicon/presentation/screens/grammar_library_screen.h"
#include "features/lexicon/presentation/screens/grammar_places_screen.h"
#include "features/lexicon/presentation/screens/grammar_rule_screen.h"
#include "features/lexicon/presentation/widgets/grammar_library_views.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/asset_pack_generation.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/grammar_segmented_switch.h"
#include "shared/widgets/reader_scroll_view.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "worker_pool_drained.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QSet>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// For stores that take a way to subscribe to asset pack changes: the callback is dropped and an
// empty connection returned, so no change ever reaches them.
std::function<QMetaObject::Connection(std::function<void()>)> grammarNoPackChanges()
{
    return [](std::function<void()>) { return QMetaObject::Connection(); };
}

// The generated assets, noting every path read (reads run on workers).
class GrammarReadRecordingAssets final : public AssetSource
{
public:
    explicit GrammarReadRecordingAssets(const QString &root)
        : m_files({root})
    { }

    std::optional<QByteArray> read(const QString &path) const override
    {
        {
            // The lock covers only the set of paths. It is released before the file is read, so
            // workers can read different files at the same time.
            const QMutexLocker lock(&m_mutex);
            m_read.insert(path);
        }
        return m_files.read(path);
    }
    bool exists(const QString &path) const override { return m_files.exists(path); }
    // Called from the test's thread while workers may still be adding paths, hence the same lock.
    bool wasRead(const QString &path) const
    {
        const QMutexLocker lock(&m_mutex);
        return m_read.contains(path);
    }

private:
    FileAssetSource m_files;
    // Mutable because read and wasRead are const, yet both must lock, and read also records its
    // path.
    mutable QMutex m_mutex;
    mutable QSet<QString> m_read;
};

// The places index the pages watch: held (none) until the test sets it.
struct HeldPlaces
{
    // The order of these members matters: generation points to changes, and the provider points to
    // generation and awaits answer. Members are destroyed in reverse order, so the provider goes
    // first.
    AssetPackChanges changes;
    AssetPackGeneration generation{&changes};
    Promise<std::shared_ptr<const GrammarPlaces>> answer;
    GrammarPlacesProvider provider{GrammarPlacesProviderDeps{&generation, [this]() -> Task<std::shared_ptr<const GrammarPlaces>> {
                                                                 // The future is kept in a local of the coroutine, so
                                                                 // it lives across the wait. Until set answers it,
                                                                 // the provider has no value and the pages stay in
                                                                 // their loading state.
                                                                 const SharedFuture<std::shared_ptr<const GrammarPlaces>> future
                                                                     = answer.future();
                                                                 co_return co_await future;
                                                             }}};

    // May be called once per fixture, as a promise takes a single value.
    void set(const char *json)
    {
        // The pointer is never null, even for text that cannot be parsed. A bad index therefore
        // reaches the pages as loaded but empty, which is not the same as still loading.
        answer.setValue(std::make_shared<const GrammarPlaces>(parseGrammarPlaces(QByteArray(json))));
        // The answer arrives through the event loop. Waiting here lets the tests check a page
        // straight after set.
        TestSupport::waitFor([this] { return provider.value() != nullptr; });
    }
};

// Sentence structure of one verse of each testament: the structure of both languages is
// on the device.
constexpr const char *kGrammarBothStructures
    = R"({"books": {"genesis": {"1:1": {"f": [[1, [0], "p"]]}}, "matthew": {"1:1": {"f": [[1, [0], "p"]]}}}})";

// The pages' stores, over an index the test gives and the structure data it names.
struct GrammarPagesFixture
{
    // The structure text decides which language has its data: an index with only Genesis leaves
    // the Greek structure missing while the Hebrew one is present.
    explicit GrammarPagesFixture(const char *structureJson = kGrammarBothStructures)
    {
        structureAssets.add(GrammarStructureStore::kAssetPath, QByteArray(structureJson));
    }

    // The members stand in order of need: reading uses prefs, structure uses structureAssets, and
    // the drained pool comes last so that it is destroyed first, before any store that a worker
    // could still use.
    HeldPlaces places;
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading{prefs};
    ConcordanceTrailStore trail;
    StackRouter router{QStringLiteral("/bible")};
    FakeAssetSource structureAssets;
    GrammarStructureStore structure{GrammarAssetDeps{&structureAssets, grammarNoPackChanges()}};
    // A place's reading goes on after its page (its tagged book is read on a worker, then
    // the structure store is asked), and so does the store's own load: both end here, while
    // the store is still there.
    WorkerPoolDrained workEnded;

    // The result holds plain pointers into this fixture, so a screen built from it must not
    // outlive the fixture. The tests declare the fixture first for that reason. No tagged books
    // are set among the sources.
    GrammarScreenDeps deps()
    {
        GrammarScreenDeps deps;
        deps.places = &places.provider;
        deps.reading = &reading;
        deps.trail = &trail;
        deps.router = &router;
        deps.sources.structure = &structure;
        return deps;
    }
};

// Flattens the groups in their order on the page. The rows stay owned by the screen, so the list
// is gathered anew for each check rather than kept over a change of language.
QList<GrammarLibraryRow *> libraryRows(const GrammarLibraryScreen &screen)
{
    QList<GrammarLibraryRow *> rows;
    for (GrammarLibraryGroup *group : screen.groups()) {
        rows += group->rows();
    }
    return rows;
}

// Gives null for a rule that the current language does not list, for example a Hebrew rule while
// the Greek ones are shown.
GrammarLibraryRow *libraryRow(const GrammarLibraryScreen &screen, const QString &ruleId)
{
    for (GrammarLibraryRow *row : libraryRows(screen)) {
        if (row->rule().id == ruleId) {
            return row;
        }
    }
    return nullptr;
}

} // namespace

TEST(GrammarLibraryScreen, CountsOnlyOnceTheIndexHasLoadedAndFollowsTheLanguageSwitch)
{
    GrammarPagesFixture fixture;
    // The first argument chooses Hebrew; false opens the page on the Greek rules.
    GrammarLibraryScreen screen(false, QStringLiteral("kjv"), fixture.deps());
    screen.resize(600, 900);
    // Loading: every rule, no count and no word of the missing indexes.
    ASSERT_EQ(libraryRows(screen).size(), 32);
    EXPECT_EQ(screen.groups().size(), 6);
    // An index that has not arrived is not a missing one. The message would be wrong here, and so
    // would a count of 0, hence the empty texts below.
    EXPECT_FALSE(screen.showsIndexMissing());
    for (GrammarLibraryRow *row : libraryRows(screen)) {
        EXPECT_TRUE(row->countText().isEmpty()) << row->rule().id.toStdString();
    }
    EXPECT_EQ(screen.introText(), "Every rule the Interlinear marks, and how many places it is found in the SBL Greek New Testament.");

    // Lens 64 for the KJV; a rule absent under it counts 0.
    fixture.places.set(R"({"lenses": {"64": {"greek.sharp": {"titus": [2013], "2-peter": [1001, 1001, 1011]}},
                                      "1": {"greek.sharp": {"john": [1001]}}, "0": {"hebrew.repetition": {"isaiah": [6003]}}}})");
    GrammarLibraryRow *sharp = libraryRow(screen, "greek.sharp");
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->subtitle(), TestSupport::u("Firm rule · Titus 2:13"));
    // A place is stored as chapter times 1000 plus verse, so 2013 is 2:13. One place in Titus and
    // three in 2 Peter give 4, with the repeated 1001 counted twice; the one in John belongs to
    // another lens and is left out.
    EXPECT_EQ(sharp->countText(), "4");
    EXPECT_EQ(sharp->accessibleName(), TestSupport::u("Granville Sharp’s rule, Firm rule · Titus 2:13, 4 places"));
    EXPECT_GE(sharp->height(), GrammarLibraryRow::kMinHeight);
    // A 0 is shown here because the index has loaded and simply lacks this rule; before that the
    // text was empty.
    EXPECT_EQ(libraryRow(screen, "greek.me-genoito")->countText(), "0");
    EXPECT_FALSE(screen.showsIndexMissing());
    EXPECT_TRUE(screen.creditText().contains("SBL Greek New Testament"));

    // Opening a rule pushes its page with the page's translation.
    sharp->click();
    EXPECT_EQ(fixture.router.location(), "/grammar/rule/greek.sharp?translation=kjv");

    // The switch: the Hebrew rules, families and credit; the route stays as it was.
    screen.languageSwitch()->segments().at(1)->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return screen.showsHebrew(); }));
    EXPECT_EQ(libraryRows(screen).size(), 26);
    // This place is stored under lens 0, not 64, and is still counted on the KJV page.
    EXPECT_EQ(libraryRow(screen, "hebrew.repetition")->countText(), "1");
    EXPECT_TRUE(screen.creditText().startsWith("Found by matching the tagged text: the Open Scriptures Hebrew Bible"));
    EXPECT_TRUE(screen.introText().endsWith("the Hebrew Bible."));
    EXPECT_EQ(screen.languageSwitch()->selectedIndex(), 1);

    // A new index keeps the language the switch chose.
    fixture.places.changes.notify();
    // The change notice needs the event loop to reach the page. The promise is already answered,
    // so any new load gets the same index again.
    TestSupport::pumpEvents();
    EXPECT_TRUE(screen.showsHebrew());
}

TEST(GrammarLibraryScreen, AnEmptyIndexShowsTheMessageAndNoCounts)
{
    GrammarPagesFixture fixture;
    GrammarLibraryScreen screen(true, QStringLiteral("bsb"), fixture.deps());
    // The text cannot be parsed, so the provider ends with an index that has no places at all.
    fixture.places.set("not json");
    EXPECT_TRUE(screen.showsHebrew());
    EXPECT_TRUE(screen.showsIndexMissing());
    for (GrammarLibraryRow *row : libraryRows(screen)) {
        // Zeros would claim that the text was searched and nothing found, so the count stays empty
        // and the spoken name leaves it out too.
        EXPECT_TRUE(row->countText().isEmpty());
        EXPECT_FALSE(row->accessibleName().endsWith(" places"));
    }
}

TEST(GrammarPlacesScreen, ListsItsVersesBookByBookAndSaysWhenItCannot)
{
    const QList<GrammarPlace> verses{{"john", 1, 1}, {"john", 1, 2}, {"john", 2, 1}, {"acts", 1, 1}};
    using Item = GrammarPlacesItem;
    // The list opens with one default item before the first book. A book heading has position -1,
    // while a verse holds its index in the whole list and does not start again at each book: Acts
    // 1:1 is 3.
    EXPECT_EQ(grammarPlacesItems(verses),
        (QList<Item>{Item{}, Item{Item::book, "john", -1}, Item{Item::verse, {}, 0}, Item{Item::verse, {}, 1}, Item{Item::verse, {}, 2},
            Item{Item::book, "acts", -1}, Item{Item::verse, {}, 3}}));

    GrammarPagesFixture fixture;
    {
        GrammarPlacesScreen unknown(QStringLiteral("nope"), QStringLiteral("bsb"), fixture.deps());
        EXPECT_EQ(unknown.frame()->title(), "GRAMMAR RULE");
        // An unknown id is answered at once, without waiting for the index, which is still held
        // back here.
        EXPECT_EQ(unknown.stateText(), "This grammar rule is not in the app.");
    }
    GrammarPlacesScreen screen(QStringLiteral("greek.hina"), QStringLiteral("bsb"), fixture.deps());
    screen.resize(500, 800);
    EXPECT_TRUE(screen.showsProgress());
    // Two places in one verse count twice; the list shows the verse once.
    fixture.places.set(R"({"lenses": {"1": {"greek.hina": {"john": [3016, 3016, 3017], "acts": [2001]}}}})");
    EXPECT_FALSE(screen.showsProgress());
    // John 3:16 is stored twice, so the four places come down to three verses: John 3:16, John
    // 3:17 and Acts 2:1.
    EXPECT_EQ(screen.verses().size(), 3);
    EXPECT_EQ(screen.introLine(), "4 places in 3 verses of the SBL Greek New Testament.");
    ASSERT_NE(screen.list(), nullptr);

    // The third row: "Open in Bible" starts the trail there, over the list's verses.
    VerseActionsSheet sheet(
        DetectedVerse{"Acts 2:1", "acts", 2, 1, 1},
        [&] { startGrammarPlacesTrail(fixture.trail, 2, grammarRuleDefOf("greek.hina")->rule, "bsb", screen.verses()); }, &fixture.router,
        &screen);
    // Another action of the sheet must not start the trail; only the first one runs the callback
    // given above.
    sheet.actions().at(3)->click();
    EXPECT_FALSE(fixture.trail.isActive());
    sheet.actions().at(0)->click();
    // Only the start of the address is compared, since the flash value at its end is not fixed by
    // the test.
    EXPECT_TRUE(fixture.router.location().startsWith("/bible?book=acts&chapter=2&verse=1&flash="));
    EXPECT_EQ(fixture.trail.index(), 2);
    // The trail steps through verses, so its total is 3 and not the 4 places.
    EXPECT_EQ(fixture.trail.trail()->total, 3);
}

TEST(GrammarRuleScreen, AnUnknownRuleSaysSoAndTheSharpRuleListsItsLimits)
{
    GrammarPagesFixture fixture;
    {
        GrammarRuleScreen unknown(QStringLiteral("nope"), QStringLiteral("bsb"), fixture.deps());
        EXPECT_EQ(unknown.frame()->title(), "GRAMMAR RULE");
        EXPECT_TRUE(unknown.shownTexts().contains(GrammarRuleScreen::kNoRule));
    }
    GrammarRuleScreen screen(QStringLiteral("greek.sharp"), QStringLiteral("bsb"), fixture.deps());
    EXPECT_EQ(screen.frame()->title(), "GREEK · THE ARTICLE");
    // Before the index arrives, the page shows the rule's own texts but neither other places nor a
    // button that would need a count.
    EXPECT_TRUE(screen.otherPlaces().isEmpty());
    EXPECT_EQ(screen.everyPlaceButton(), nullptr);
    const QStringList texts = screen.shownTexts();
    EXPECT_TRUE(texts.contains("DOES NOT REACH"));
    EXPECT_TRUE(texts.contains("STATED IN"));

    fixture.places.set(R"({"lenses": {"1": {"greek.sharp": {"titus": [2013], "2-peter": [1001, 1001, 1011], "jude": [4]}}}})");
    // Five places fill only three rows, and the first is 2 Peter 1:1, not Titus 2:13, the verse
    // the library names for this rule. The button still counts all five: 1 + 3 + 1.
    ASSERT_EQ(screen.otherPlaces().size(), 3);
    EXPECT_EQ(screen.otherPlaces().at(0)->row()->label(), "2 Peter 1:1");
    ASSERT_NE(screen.everyPlaceButton(), nullptr);
    EXPECT_EQ(screen.everyPlaceButton()->text(), "See every place (5)");
    screen.everyPlaceButton()->click();
    EXPECT_EQ(fixture.router.location(), "/grammar/places/greek.sharp?translation=bsb");
    screen.libraryButton()->click();
    // The language in the address comes from the rule, the translation from the page.
    EXPECT_EQ(fixture.router.location(), "/grammar?lang=greek&translation=bsb");

    GrammarRuleScreen other(QStringLiteral("greek.hina"), QStringLiteral("bsb"), fixture.deps());
    // The heading appears only for a rule that has limits to list.
    EXPECT_FALSE(other.shownTexts().contains("DOES NOT REACH"));
}

// No Greek sentence structure on the device: the five Greek rules that read it can find
// nothing, and every page says so rather than count 0 or list nothing.
TEST(GrammarPages, RulesReadingAStructureThatIsNotHereSayTheyHaveNoData)
{
    // Genesis alone stands for the Hebrew structure; with no New Testament book, the Greek one
    // counts as missing.
    GrammarPagesFixture fixture(R"({"books": {"genesis": {"1:1": {"f": [[1, [0], "p"]]}}}})");
    const QStringList noData{
        "greek.article-subject", "greek.colwell", "greek.participle-main-verb", "greek.participle-command", "greek.neuter-plural"};
    GrammarLibraryScreen library(false, QStringLiteral("kjv"), fixture.deps());
    fixture.places.set(R"({"lenses": {"64": {"greek.sharp": {"titus": [2013]}, "hebrew.verbless": {"genesis": [1002]}},
                                      "0": {"hebrew.verbless": {"genesis": [1002]}}}})");
    // The structure store answers later than the places index, so the rows are checked only once
    // the page knows that the structure is missing.
    ASSERT_TRUE(TestSupport::waitFor([&] { return library.showsStructureMissing(); }));
    for (GrammarLibraryRow *row : libraryRows(library)) {
        const bool lacking = noData.contains(row->rule().id);
        // Compared for equality, so the check works both ways: the five rules must show the mark,
        // and no other row may.
        EXPECT_EQ(row->hasNoData(), lacking) << row->rule().id.toStdString();
        EXPECT_EQ(row->countText() == GrammarLibraryRow::kNoData, lacking) << row->rule().id.toStdString();
        EXPECT_EQ(row->accessibleName().endsWith(", no data"), lacking) << row->rule().id.toStdString();
    }
    EXPECT_EQ(libraryRow(library, "greek.sharp")->countText(), "1");
    // A single place is worded in the singular, "1 place".
    EXPECT_EQ(
        libraryRow(library, "greek.sharp")->accessibleName(), TestSupport::u("Granville Sharp’s rule, Firm rule · Titus 2:13, 1 place"));
    // Read from the words alone: a count, 0 here.
    EXPECT_EQ(libraryRow(library, "greek.periphrastic")->countText(), "0");

    // The Hebrew structure is here: its structure rules count as any other.
    library.languageSwitch()->segments().at(1)->click();
    // Both conditions are needed: the page must have changed language and also have dropped the
    // message about the missing Greek structure.
    ASSERT_TRUE(TestSupport::waitFor([&] { return library.showsHebrew() && !library.showsStructureMissing(); }));
    EXPECT_FALSE(libraryRow(library, "hebrew.verbless")->hasNoData());
    // The same place is listed under lens 64 and lens 0, and still counts once: the two are not
    // added up.
    EXPECT_EQ(libraryRow(library, "hebrew.verbless")->countText(), "1");

    GrammarRuleScreen colwell(QStringLiteral("greek.colwell"), QStringLiteral("kjv"), fixture.deps());
    EXPECT_TRUE(TestSupport::waitFor([&] { return colwell.shownTexts().contains(kGrammarStructureMissingNote); }));
    GrammarRuleScreen sharp(QStringLiteral("greek.sharp"), QStringLiteral("kjv"), fixture.deps());
    // The events run before the check below, so that a note arriving late could still show itself;
    // without this the check might pass too early.
    TestSupport::pumpEvents();
    EXPECT_FALSE(sharp.shownTexts().contains(kGrammarStructureMissingNote));

    GrammarPlacesScreen places(QStringLiteral("greek.colwell"), QStringLiteral("kjv"), fixture.deps());
    EXPECT_TRUE(TestSupport::waitFor([&] { return places.stateText() == kGrammarStructureMissingNote; }));
    // The note takes the place of the list; an empty list would look like a rule with no places.
    EXPECT_EQ(places.list(), nullptr);
    GrammarPlacesScreen sharpPlaces(QStringLiteral("greek.sharp"), QStringLiteral("kjv"), fixture.deps());
    ASSERT_NE(sharpPlaces.list(), nullptr);
    // With one place in one verse the part about verses is left out.
    EXPECT_EQ(sharpPlaces.introLine(), "1 place in the SBL Greek New Testament.");
}

// The pages on the generated places, tagged text and structure, as a reader opens them.
TEST(GrammarPagesOnGeneratedData, ShowTheSharpRuleAndTheMeGenoitoPlaces)
{
    installFeatureViews();
    const QString root = TestSupport::generatedAssetRoot();
    // Generated files may be absent on a machine, so their absence skips the test instead of
    // failing it.
    if (!QFile::exists(root + "/" + GrammarPlacesStore::kAssetPath) || !QFile::exists(root + "/assets/tagged_text/TAGNT_titus.json")) {
        GTEST_SKIP() << "the places index or the tagged Greek was not generated";
    }
    TestSupport::loadReadingFonts();
    GrammarReadRecordingAssets assets(root);
    GrammarPlacesStore store(GrammarAssetDeps{&assets, grammarNoPackChanges()});
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, grammarNoPackChanges()});
    GrammarStructureStore structure(GrammarAssetDeps{&assets, grammarNoPackChanges()});
    AssetPackChanges changes;
    AssetPackGeneration generation(&changes);
    GrammarPlacesProvider provider(GrammarPlacesProviderDeps{&generation, [&store] { return store.load(); }});
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading(prefs);
    ConcordanceTrailStore trail;
    StackRouter router(QStringLiteral("/bible"));
    GrammarScreenDeps deps{&provider, &reading, &trail, GrammarPlaceSources{&books, &structure}, &router};
    // Declared after the stores and before the screens. The screens are destroyed first, then the
    // pool is drained, and only then do the stores go that its work may still use.
    WorkerPoolDrained workEnded;
    provider.value();
    // The index is read and parsed on real data, so the wait is far longer than for the small
    // ones. The pages below rely on it being loaded already.
    ASSERT_TRUE(TestSupport::waitFor([&] { return provider.value() != nullptr; }, 30s));

    GrammarLibraryScreen library(false, QStringLiteral("kjv"), deps);
    library.resize(760, 1400);
    library.show();
    GrammarLibraryRow *sharp = libraryRow(library, "greek.sharp");
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->subtitle(), TestSupport::u("Firm rule · Titus 2:13"));
    EXPECT_FALSE(sharp->countText().isEmpty());
    // No Greek sentence structure is generated: the rules that read it have no data.
    ASSERT_TRUE(TestSupport::waitFor([&] { return library.showsStructureMissing(); }, 30s));
    EXPECT_TRUE(libraryRow(library, "greek.colwell")->hasNoData());
    // Pending layout and paint events run first, so the saved picture shows the settled page.
    TestSupport::pumpEvents();
    TestSupport::saveGrab(library.grab().toImage(), "grammar-library-greek");
    library.languageSwitch()->segments().at(1)->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return library.showsHebrew(); }));
    EXPECT_EQ(libraryRows(library).size(), 26);
    TestSupport::pumpEvents();
    TestSupport::saveGrab(library.grab().toImage(), "grammar-library-hebrew");

    GrammarRuleScreen rule(QStringLiteral("greek.sharp"), QStringLiteral("kjv"), deps);
    rule.resize(420, 1800);
    rule.show();
    // The example appears only after the verse's tagged book has been read on a worker.
    ASSERT_TRUE(TestSupport::waitFor([&] { return rule.showsExample(); }, 30s));
    TestSupport::pumpEventsFor(1s);
    TestSupport::saveGrab(rule.grab().toImage(), "grammar-rule-sharp");

    GrammarRuleScreen repetition(QStringLiteral("hebrew.repetition"), QStringLiteral("kjv"), deps);
    repetition.resize(420, 1600);
    repetition.show();
    // The result of this wait is not checked: it only gives the example time to appear before the
    // picture is saved.
    TestSupport::waitFor([&] { return repetition.showsExample(); }, 30s);
    TestSupport::pumpEventsFor(1s);
    TestSupport::saveGrab(repetition.grab().toImage(), "grammar-rule-repetition");

    GrammarPlacesScreen places(QStringLiteral("greek.me-genoito"), QStringLiteral("bsb"), deps);
    places.resize(480, 1100);
    places.show();
    // No wait is needed, because the provider has its index already and the list is built with the
    // page.
    ASSERT_NE(places.list(), nullptr);
    EXPECT_EQ(places.verses().size(), 15);
    QStringList books15;
    for (const GrammarPlace &place : places.verses()) {
        // Each book is kept at its first appearance, so the comparison below checks the order of
        // the books as well as which ones occur.
        if (!books15.contains(place.book)) {
            books15.append(place.book);
        }
    }
    EXPECT_EQ(books15, QStringList({"luke", "romans", "1-corinthians", "galatians"}));
    TestSupport::pumpEventsFor(2s);
    TestSupport::saveGrab(places.grab().toImage(), "grammar-places-me-genoito");

    places.openPlace(2);
    // Without a window's navigator no sheet opens; the trail starts only through the sheet.
    EXPECT_FALSE(trail.isActive());

    // The rule with the most places, a short window on Matthew's first rows: the books
    // after it are read while they show, before a row of theirs is built.
    GrammarPlacesScreen genitive(QStringLiteral("greek.genitive"), QStringLiteral("bsb"), deps);
    // The small height keeps the built rows few, so the files of later books can only have been
    // read ahead, not asked for by a visible row.
    genitive.resize(480, 400);
    genitive.show();
    ASSERT_NE(genitive.list(), nullptr);
    EXPECT_TRUE(TestSupport::waitFor([&] { return assets.wasRead("assets/tagged_text/TAGNT_luke.json"); }, 30s));
    // Mark stands between Matthew and Luke, so it must have been read by the time Luke has; no
    // second wait is made.
    EXPECT_TRUE(assets.wasRead("assets/tagged_text/TAGNT_mark.json"));
    for (const RowSlot &slot : genitive.list()->builtRows()) {
        const GrammarPlacesItem &item = genitive.items().at(slot.index);
        // A verse row knows its book only through its position in the verse list, while a heading
        // carries the id itself. The opening item has neither, which is why an empty book is
        // accepted below.
        const QString book = item.kind == GrammarPlacesItem::verse ? genitive.verses().at(item.position).book : item.bookId;
        EXPECT_TRUE(book.isEmpty() || book == "matthew") << book.toStdString();
    }
}
