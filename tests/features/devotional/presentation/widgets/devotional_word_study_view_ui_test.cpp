// The word-study step and the lexeme sheet over the generated KJV with its word-study
// source, lexicons and tagged text: which word opens by itself, what a tap opens, what the
// familiarity shows, and the honest states of a verse without text or alignment.

#include "async_test_support.h"
#include "bootstrap/feature_views.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/domain/devotional_stop_words.h"
#include "features/devotional/presentation/widgets/devotional_lexicon_header.h"
#include "features/devotional/presentation/widgets/devotional_word_study_view.h"
#include "features/lexicon/presentation/widgets/word_renderings_graph.h"
#include "recording_preference_store.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/widgets/study_language_scope.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace TestSupport;

namespace {

// The verse text of one translation as the tests set it; every other read is the real one.
class ScriptedVerseText final : public BibleJsonTextSource
{
public:
    using BibleJsonTextSource::BibleJsonTextSource;

    // Steps in for one translation, and only while a text is set. The test is whether the optional
    // holds something, not whether the string has characters: an empty string is a scripted answer
    // too, while KJV reads go to the real source in either case.
    Task<QString> getVerse(QString bookId, int chapter, int verse, QString translationId) override
    {
        if (scripted && translationId == QStringLiteral("nbla")) {
            co_return *scripted;
        }
        co_return co_await BibleJsonTextSource::getVerse(bookId, chapter, verse, translationId);
    }

    // Starts without a value, which lets all reads through. Set it before creating the view that
    // is to see it.
    std::optional<QString> scripted;
};

// The generated assets read by services of the test's own.
struct GeneratedWordStudyWorld
{
    // Members are initialised in declaration order, not in the order of this list. The feature
    // views are therefore installed first, through the comma expression, and the services come
    // after the objects whose addresses they take. The two loaders that would go beyond the
    // generated files give empty answers.
    GeneratedWordStudyWorld()
        : views((installFeatureViews(), true))
        , files({generatedAssetRoot()})
        , bible(BibleJsonService::Deps{&files, nullptr, nullptr, {}, {}})
        , offline(OfflineTaggedText::Deps{[this](QString path) { return AssetPacks::loadString(std::move(path), &files); },
              [](QString) -> Task<QString> { co_return QString(); }, {}})
        , tagged(TaggedTextService::Deps{
              &offline, [](QString, QString, int) -> Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); }})
        , lexicon(LexiconServiceDeps{&files, nullptr, nullptr, nullptr, &changes})
        , service(serviceDeps())
        , text(bible)
    { }

    // Called from the constructor's initialiser list. It may take these addresses because files,
    // changes, bible, tagged and lexicon are all declared before service. The service gets the
    // plain Bible, not the scripted text, so scripting a verse does not change what it aligns.
    WordStudyServiceDeps serviceDeps()
    {
        WordStudyServiceDeps deps;
        deps.assets = &files;
        deps.text = &bible;
        deps.taggedText = &tagged;
        deps.lexicon = &lexicon;
        deps.packChanges = &changes;
        return deps;
    }

    // Replaces the familiarity and keeps the rest of the stored profile by copying it first. It
    // runs the update to its end, so the store holds the new value on return; widgets still need a
    // frame to show it.
    void setFamiliarity(ScriptureFamiliarity familiarity)
    {
        runTask(profiles.update([familiarity](const DevotionalProfile &profile) {
            DevotionalProfile changed = profile;
            changed.familiarity = familiarity;
            return changed;
        }));
    }

    // Hands out pointers into this object, so the world must outlive the view. The tests declare
    // it before the page: locals are destroyed in reverse order, so the page goes first and takes
    // its child view along.
    DevotionalWordStudyViewDeps viewDeps(const QString &translationId = QStringLiteral("kjv"))
    {
        DevotionalWordStudyViewDeps deps;
        deps.wordStudy = {&service, &profiles};
        deps.text = &text;
        deps.translationId = translationId;
        return deps;
    }

    // Exists for its initialiser and must stay the first member, so that the installation runs
    // before any service is built.
    bool views;
    FileAssetSource files;
    AssetPackChanges changes;
    BibleJsonService bible;
    OfflineTaggedText offline;
    TaggedTextService tagged;
    LexiconService lexicon;
    WordStudyService service;
    // Wraps bible, hence declared after it. The view reads its verse through this object, which is
    // where a scripted text comes in.
    ScriptedVerseText text;
    FakeClock clock{QDateTime(QDate(2026, 3, 29), QTime(10, 0))};
    RecordingPreferenceStore prefs;
    // Uses the addresses of prefs and clock, so both must be declared above it.
    DevotionalProfileStore profiles{DevotionalStoreDeps{&prefs, &clock}};
};

// The generated sources are parsed on workers: a cold first read takes seconds.
constexpr std::chrono::seconds kLookupLimit{60};

// Finds the first token whose displayed text matches exactly, punctuation and case included: the
// verse has "world,", so "world" would give -1. The word row must already exist, so wait for it
// before calling.
int tokenIndex(const DevotionalWordStudyView &view, const QString &text)
{
    const QList<DevotionalWordToken> &tokens = view.wordRow()->tokens();
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].text == text) {
            return i;
        }
    }
    return -1;
}

// A macro and not a function because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave the helper while the test ran on without its data.
#define REQUIRE_GENERATED_KJV_WORD_STUDY()                                                                                                 \
    if (!generatedAssetExists("assets/bible/translations/kjv/index.json")) {                                                               \
        GTEST_SKIP() << "the KJV was not generated";                                                                                       \
    }

} // namespace

TEST(DevotionalWordStudyViewTest, JohnThreeSixteenOpensTheFirstWordPastTheStopListWithItsRenderings)
{
    REQUIRE_GENERATED_KJV_WORD_STUDY();
    GeneratedWordStudyWorld world;
    world.setFamiliarity(ScriptureFamiliarity::some);
    // What the view must open, worked out from the alignment itself.
    const QString text
        = WordStudyService::cleanDisplayText(runTask(world.text.getVerse(QStringLiteral("john"), 3, 16, QStringLiteral("kjv"))));
    // Maps a normalised word and its occurrence to a Strong's number, as in "for|0". The number
    // after the bar tells repeated words apart.
    const VerseAlignmentMap alignment = runTask(world.service.alignVerseTokens(QStringLiteral("john"), 3, QStringLiteral("kjv"), 16));
    ASSERT_FALSE(alignment.isEmpty());
    QString expected;
    // Counts per normalised form, so words that differ only in what the normalisation removes
    // share one counter.
    QHash<QString, int> seen;
    for (const QString &token : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QString form = WordStudyService::normalizeWord(token);
        // A token with nothing left after normalisation has no key and must not disturb the
        // counters.
        if (form.isEmpty()) {
            continue;
        }
        // The counter moves on before the word is judged, so words without a number or on the stop
        // list are counted too. In this verse "that" comes up twice: the first gets 0, the second
        // 1. A missing form starts at 0 through QHash's default value.
        const int occurrence = seen[form]++;
        const QString strong = alignment.value(form + QLatin1Char('|') + QString::number(occurrence));
        if (!strong.isEmpty() && !devotionalStopWords().contains(strong)) {
            // The view's key keeps the word as displayed, unlike the alignment's: the token "For"
            // is looked up as "for|0" but would be selected as "For|0".
            expected = token + QLatin1Char('|') + QString::number(occurrence);
            break;
        }
    }
    ASSERT_FALSE(expected.isEmpty());
    // Checks the computed expectation itself: when the opening "For" is aligned to G1063, the stop
    // list has to pass over it. The condition leaves the check out if the generated data aligns
    // that word differently.
    if (alignment.value(QStringLiteral("for|0")) == QStringLiteral("G1063")) {
        EXPECT_FALSE(expected.startsWith(QStringLiteral("For|")));
    }

    QWidget page;
    page.resize(420, 800);
    auto *view = new DevotionalWordStudyView(QStringLiteral("john"), 3, 16, &page, world.viewDeps());
    page.show();
    // The header appears once the word opened by itself has been looked up, so no tap is needed.
    // Waiting for it also covers the selection checked next.
    ASSERT_TRUE(waitFor([&] { return view->lexiconHeader() != nullptr; }, kLookupLimit));
    EXPECT_EQ(view->selectedKey(), expected);
    EXPECT_EQ(view->wordRow()->selectedKey(), expected);
    EXPECT_EQ(view->hintText(), QStringLiteral("Tap a highlighted word to see how it’s rendered across the canon."));
    auto *graph = qobject_cast<WordRenderingsGraph *>(view->renderingsGraph());
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->title(), QStringLiteral("Top Renderings"));

    // A beginner: the plain hint and no graph, at once.
    world.setFamiliarity(ScriptureFamiliarity::beginner);
    // One frame is enough here, with no wait for a lookup: the open word and its header stay, and
    // just the hint and the graph follow the new level.
    pumpFrame();
    EXPECT_EQ(view->hintText(), QStringLiteral("Tap a highlighted word to see what it means."));
    EXPECT_TRUE(view->lexiconHeader());
    EXPECT_FALSE(view->renderingsGraph());
    EXPECT_EQ(view->selectedKey(), expected);
}

TEST(DevotionalWordStudyViewTest, ASecondTapDuringTheFirstLookupShowsOnlyTheSecondWord)
{
    REQUIRE_GENERATED_KJV_WORD_STUDY();
    GeneratedWordStudyWorld world;
    QWidget page;
    page.resize(420, 800);
    auto *view = new DevotionalWordStudyView(QStringLiteral("john"), 3, 16, &page, world.viewDeps());
    page.show();
    // Waits for the words and not for a header, so that the taps can come while the first lookups
    // may still be running.
    ASSERT_TRUE(waitFor([&] { return view->wordRow() != nullptr; }, kLookupLimit));
    const int loved = tokenIndex(*view, QStringLiteral("loved"));
    // The trailing underscore keeps this index apart from the world object above.
    const int world_ = tokenIndex(*view, QStringLiteral("world,"));
    ASSERT_GE(loved, 0);
    ASSERT_GE(world_, 0);
    // Both words must be open to taps; if either were not, the selection would stay put and the
    // rest would test nothing.
    ASSERT_TRUE(view->wordRow()->tokens()[loved].studiable);
    ASSERT_TRUE(view->wordRow()->tokens()[world_].studiable);

    // Tapped on its painted box, then the next word at once, before the first settles.
    tapAt(view->wordRow(), view->wordRow()->tokenRects()[loved].center());
    EXPECT_EQ(view->selectedKey(), QStringLiteral("loved|0"));
    // Follows with no frame in between, so the lookup of "loved" has had no chance to settle
    // through the event loop before "world," takes its place.
    view->openWord(world_);
    EXPECT_EQ(view->selectedKey(), QStringLiteral("world,|0"));
    EXPECT_TRUE(view->renderingsLoading());
    ASSERT_TRUE(waitFor([&] { return view->lexiconHeader() != nullptr; }, kLookupLimit));
    // Asks the service for the same word directly, so the expected lemma comes from the data and
    // is not written into the test.
    const WordLookup direct = world.service.lookupWord(QStringLiteral("john"), 3, QStringLiteral("world,"), 0, QStringLiteral("kjv"), 16);
    const WordStudyResult worldResult = awaitResult(direct.full, std::chrono::seconds(60));
    ASSERT_TRUE(worldResult.lexiconEntry && worldResult.lexiconEntry->lemma);
    // Let the first lookup settle too: it must not take the place of the second.
    pumpFrame();
    // The header must carry the second word's lemma. Had the late answer for "loved" been
    // accepted, its lemma would stand here while the row still marked "world,".
    EXPECT_EQ(view->lexiconHeader()->headwordText(), *worldResult.lexiconEntry->lemma);
    EXPECT_EQ(view->wordRow()->selectedKey(), QStringLiteral("world,|0"));
    // A tap on a word that is not studiable changes nothing.
    const int the = tokenIndex(*view, QStringLiteral("the"));
    // The article is shown in the row but is not studiable, so a tap in the middle of its box must
    // leave the selection where it was.
    ASSERT_GE(the, 0);
    tapAt(view->wordRow(), view->wordRow()->tokenRects()[the].center());
    EXPECT_EQ(view->selectedKey(), QStringLiteral("world,|0"));
}

TEST(DevotionalWordStudyViewTest, AVerseWithoutTextOrAlignmentShowsItsHonestState)
{
    REQUIRE_GENERATED_KJV_WORD_STUDY();
    GeneratedWordStudyWorld world;
    QWidget page;
    page.resize(420, 800);
    page.show();

    // Engages the optional with an empty string, so the read succeeds without text. Leaving it
    // unset would send the read to the real source.
    world.text.scripted = QString();
    auto *empty = new DevotionalWordStudyView(QStringLiteral("john"), 3, 16, &page, world.viewDeps(QStringLiteral("nbla")));
    // Waits for the end of loading, not for a word row, since this view never gets one.
    ASSERT_TRUE(waitFor([&] { return !empty->isLoading(); }, kLookupLimit));
    pumpFrame();
    EXPECT_EQ(empty->unavailableText(), QStringLiteral("Verse unavailable."));
    EXPECT_FALSE(empty->wordRow());
    // Removes the first view before the script changes, so the next text is read by the second
    // view alone.
    delete empty;

    // A Spanish text, which has no word-study source: plain words, no hint, nothing opens.
    world.text.scripted = QStringLiteral("Porque de tal manera amó Dios al mundo");
    auto *plain = new DevotionalWordStudyView(QStringLiteral("john"), 3, 16, &page, world.viewDeps(QStringLiteral("nbla")));
    ASSERT_TRUE(waitFor([&] { return !plain->isLoading(); }, kLookupLimit));
    pumpFrame();
    ASSERT_TRUE(plain->wordRow());
    // The scripted sentence has eight words separated by spaces, and each becomes a token even
    // though none of them can be studied.
    EXPECT_EQ(plain->wordRow()->tokens().size(), 8);
    EXPECT_EQ(plain->hintText(), QString());
    EXPECT_EQ(plain->selectedKey(), QString());
    EXPECT_FALSE(plain->renderingsLoading());
    // Index 2 is the third word, "tal". The row is painted and takes the tap, but the selection
    // must stay empty.
    tapAt(plain->wordRow(), plain->wordRow()->tokenRects()[2].center());
    EXPECT_EQ(plain->selectedKey(), QString());
}

TEST(DevotionalLexemeSheetTest, TheSheetShowsTheQuickHeaderThenRenderingsPastTheBeginnerLevel)
{
    REQUIRE_GENERATED_KJV_WORD_STUDY();
    GeneratedWordStudyWorld world;
    world.setFamiliarity(ScriptureFamiliarity::seasoned);
    // One lookup with two futures: a quick one for the header and a full one for the renderings.
    // The sheet gets the same lookup the test waits on, so both look at one result.
    const WordLookup lookup = world.service.lookupWord(QStringLiteral("john"), 3, QStringLiteral("world,"), 0, QStringLiteral("kjv"), 16);
    DevotionalLexemeSheetContent sheet(QStringLiteral("world,"), lookup, world.profiles);
    sheet.resize(420, 600);
    sheet.show();
    // The wait is on the lookup, not on the sheet; the frame after it gives the sheet its turn to
    // take in the result.
    ASSERT_TRUE(waitFor([&] { return lookup.full.isReady(); }, kLookupLimit));
    pumpFrame();
    ASSERT_TRUE(sheet.header());
    EXPECT_FALSE(sheet.header()->definitionText().isEmpty());
    ASSERT_TRUE(sheet.renderings());
    // The sheet must ask for more height than its header alone, otherwise the renderings below
    // would get no room.
    EXPECT_GT(sheet.heightForWidth(420), sheet.header()->height());

    // Changing the level on an open sheet removes the renderings but keeps the header, without a
    // new lookup.
    world.setFamiliarity(ScriptureFamiliarity::beginner);
    pumpFrame();
    EXPECT_TRUE(sheet.header());
    EXPECT_FALSE(sheet.renderings());
}

TEST(DevotionalLexemeSheetTest, AFailedQuickLookupSaysThereIsNoEntryInTheSheetsLanguage)
{
    // Needs no generated assets: the lookups are bare promises, so this test runs even where the
    // others are skipped.
    FakeClock clock{QDateTime(QDate(2026, 3, 29), QTime(10, 0))};
    RecordingPreferenceStore prefs;
    DevotionalProfileStore profiles{DevotionalStoreDeps{&prefs, &clock}};
    // The languages differ in their quotation marks as well as their words, curly in English and
    // angled in Spanish, so the full message is compared.
    for (const auto &[language, expected] : {std::pair{StudyLanguage::en, QStringLiteral("No lexicon entry for “selah”.")},
             std::pair{StudyLanguage::es, QStringLiteral("No hay entrada del léxico para «selah».")}}) {
        // New promises for each language, because a promise can be settled once. The test holds
        // both ends and so decides when the lookup fails.
        Promise<WordStudyResult> fast;
        Promise<WordStudyResult> full;
        QWidget holder;
        // The scope is set before the sheet is created beneath the holder, which also owns the
        // sheet and deletes it at the end of the pass.
        StudyLanguageScope::set(&holder, language);
        auto *sheet
            = new DevotionalLexemeSheetContent(QStringLiteral("selah"), WordLookup{fast.future(), full.future()}, profiles, &holder);
        // Neither promise is settled yet, so the sheet must show that it is waiting and not report
        // a missing entry too early.
        EXPECT_TRUE(sheet->isLoading());
        // Both futures fail, so neither the header nor the renderings have anything to show. The
        // sheet has to turn the failure into its message, not let the exception out.
        fast.setException(std::make_exception_ptr(std::runtime_error("no entry")));
        full.setException(std::make_exception_ptr(std::runtime_error("no entry")));
        pumpFrame();
        EXPECT_FALSE(sheet->isLoading());
        EXPECT_FALSE(sheet->header());
        EXPECT_FALSE(sheet->renderings());
        EXPECT_EQ(sheet->messageText(), expected);
    }
}
