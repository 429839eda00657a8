// The dictionary and encyclopedia panels: over the generated headword indexes and seed rows
// of the local backend, and over hand-made answers for the edges the seeds do not have.

#include "features/bible/presentation/widgets/verse_sheet/reference_panels.h"

#include "backend_test_fixture.h"
#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/atlas/presentation/widgets/isbe_article_card.h"
#include "features/bible/domain/word_study/reference_panel_texts.h"
#include "features/bible/presentation/widgets/word_study/word_actions_sheet.h"
#include "features/lexicon/presentation/widgets/lexicon_rich_text.h"
#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using TestSupport::tapCentre;

// Both the row reader and the check for generated seeds build their paths here, so they look at
// the same files.
QString referenceSeedPath(const QString &relative)
{
    return TestSupport::generatedAssetRoot() + QLatin1Char('/') + relative;
}

// The generated seed rows of `table` whose `column` is one of `values`.
Json referenceSeedRows(const QString &file, const char *table, const char *column, const QSet<QString> &values)
{
    // A missing seed file gives an empty array instead of a failure. The fixture's constructor
    // reads the seeds before a test has had the chance to skip itself.
    QFile seed(referenceSeedPath(file));
    if (!seed.open(QIODevice::ReadOnly)) {
        return Json::array();
    }
    const Json root = parseJsonObject(seed.readAll());
    Json rows = Json::array();
    for (const Json &row : root["tables"][table]) {
        // The type is checked before the conversion, which would throw on a value that is not a
        // string; such rows are passed over.
        if (row[column].is_string() && values.contains(QString::fromStdString(row[column].get<std::string>()))) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Visibility is judged relative to root, so this also works on a widget that was never shown.
// Along the way it expects each visible label to be plain text, which keeps markup in an entry
// from being rendered; a mismatch fails the test but the collecting goes on.
QStringList referenceLabels(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisibleTo(root)) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            texts.append(label->text());
        }
    }
    return texts;
}

// Finishes without waiting for anything, so a widget given this task can have its answer at once.
// The article is taken by value and so lives in the coroutine's own frame.
Task<std::optional<IsbeArticle>> answeredArticle(std::optional<IsbeArticle> article)
{
    co_return article;
}

Task<std::optional<DictionaryResult>> failedEntry()
{
    throw StateError(QStringLiteral("offline"));
    // Never reached, but the co_return makes this function a coroutine. Without it the exception
    // would leave at the call itself instead of travelling through the task to whoever awaits it.
    co_return std::nullopt;
}

// Runs the dictionary and encyclopedia services against the emulated backend, which holds just a
// few seed rows. Tests reach the services either directly or through the lookups, the pair of
// callbacks that the panels take.
class ReferencePanelsTest : public BackendTest
{
protected:
    ReferencePanelsTest()
    {
        installFeatureViews();
        TestSupport::loadReadingFonts();
        // Rows are stored under the headword, so "dog" is what a lookup of "dogs" ends at. For the
        // encyclopedia both "righteousness" and "justification" are seeded, because the first
        // leads to the article of the second.
        emulator.seed(QStringLiteral("dictionary_entries"),
            referenceSeedRows(
                QStringLiteral("seed/dictionary_entries.json"), "dictionary_entries", "lookup_key", {"dog", "love", "grace"}));
        emulator.seed(QStringLiteral("isbe_entries"),
            referenceSeedRows(QStringLiteral("seed/isbe_entries.json"), "isbe_entries", "id", {"love", "righteousness", "justification"}));
        // The callbacks capture the fixture, and copies of them are handed to the panels, so no
        // panel may outlive the test that made it.
        lookups.dictionary = [this](QString language, QString word) { return dictionary.lookup(std::move(language), std::move(word)); };
        lookups.encyclopedia = [this](QString word) { return encyclopedia.lookupWord(std::move(word)); };
    }
    // The palette is global state that one test changes. Resetting it in the destructor also
    // covers a test that stops early at a failed assertion.
    ~ReferencePanelsTest() override { AppColors::resetToInitial(); }

    // Both files are needed, since the tests guarded by this use the dictionary and the
    // encyclopedia together.
    static bool seeded()
    {
        return QFile::exists(referenceSeedPath(QStringLiteral("seed/dictionary_entries.json")))
            && QFile::exists(referenceSeedPath(QStringLiteral("seed/isbe_entries.json")));
    }

    ScopedMotionPolicy motion{false};
    // The two services take the addresses of the asset source and the client, so these are
    // declared first and destroyed last.
    FileAssetSource assets{{TestSupport::generatedAssetRoot()}};
    std::unique_ptr<SupabaseClient> client = makeClient(secrets);
    DictionaryService dictionary{DictionaryServiceDeps{&assets, client.get(), &scheduler}};
    IsbeService encyclopedia{IsbeServiceDeps{&assets, client.get(), &scheduler}};
    ReferencePanelLookups lookups;
};

// GTEST_SKIP returns from the function it stands in, so the check has to expand inside the test
// body; in a helper function it would end only the helper.
#define REQUIRE_REFERENCE_SEEDS()                                                                                                          \
    if (!seeded()) {                                                                                                                       \
        GTEST_SKIP() << "the dictionary and encyclopedia seeds were not generated";                                                        \
    }

} // namespace

TEST_F(ReferencePanelsTest, TheWordActionsCardsShowWhatTheSeedsHoldAndRememberTheirState)
{
    REQUIRE_REFERENCE_SEEDS();
    // The memory is shared with the panels and outlives them, which lets a rebuilt panel find the
    // earlier answer and its collapsed state.
    auto memory = std::make_shared<ReferencePanelMemory>();
    TestSupport::PalettePage host;
    auto *column = new QVBoxLayout(&host);
    auto *panel = new DictionaryPanel(QStringLiteral("dogs"), QStringLiteral("en"), true, lookups, memory, &host);
    auto *article = new IsbePanel(QStringLiteral("righteousness"), true, lookups, memory, &host);
    column->addWidget(panel);
    column->addWidget(article);
    host.resize(460, 900);
    host.show();
    EXPECT_FALSE(panel->isVisibleTo(&host)) << "nothing while the lookup runs";
    // An assertion that ends the test, because the lines below use the cards without a null check.
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->hasResult() && article->hasResult(); }, 20s));
    EXPECT_TRUE(panel->isVisibleTo(&host));
    EXPECT_EQ(panel->card()->caption(), "DICTIONARY");
    // The headword line names both forms when the word asked for differs from the entry found, as
    // with "dogs" and "dog"; for "love" further down it is the word alone.
    EXPECT_EQ(panel->card()->headwordLine(), "dogs → dog");
    ASSERT_TRUE(panel->card()->body());
    EXPECT_EQ(panel->card()->body()->sourceLine(), "Source: WordNet 3.0 (Princeton University), under the WordNet licence");
    EXPECT_EQ(panel->card()->body()->headers().first()->partOfSpeech(), "noun");
    auto *articleCard = qobject_cast<IsbeArticleCard *>(article->card());
    ASSERT_TRUE(articleCard);
    EXPECT_EQ(articleCard->headwordLine(), "Righteousness → Justification");
    EXPECT_EQ(articleCard->sourceLine(), "Easton's Bible Dictionary (1897)");
    // The page grows to the height its content needs at a width of 460, but to no more than 2400,
    // so that a long article cannot make the grab huge.
    host.resize(460, std::min(2400, column->totalHeightForWidth(460)));
    TestSupport::pumpFrame();
    TestSupport::saveGrab(TestSupport::renderWidget(&host), QStringLiteral("word_actions_cards_dogs_righteousness"));

    // Collapsed, then the sheet rebuilt for the same word: still collapsed, no new lookup.
    tapCentre(panel->card()->toggle());
    TestSupport::pumpFrame();
    EXPECT_FALSE(panel->isExpanded());
    // Collapsing removes the body rather than hiding it, so body() is null until the card opens
    // again.
    EXPECT_FALSE(panel->card()->body());
    // Deleting a panel also takes it out of the layout; its replacement goes in at index 0 to
    // stand above the article again.
    delete panel;
    panel = new DictionaryPanel(QStringLiteral("dogs"), QStringLiteral("en"), true, lookups, memory, &host);
    column->insertWidget(0, panel);
    // No events are pumped between building the panel and this check, so the answer can only come
    // from the memory. The lookup count staying at 1 confirms it.
    ASSERT_TRUE(panel->hasResult()) << "the kept answer shows at once";
    EXPECT_FALSE(panel->card()->expanded());
    EXPECT_EQ(memory->dictionaryLookups(), 1);
    // Another word opens again.
    delete panel;
    panel = new DictionaryPanel(QStringLiteral("love"), QStringLiteral("en"), true, lookups, memory, &host);
    column->insertWidget(0, panel);
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->hasResult(); }, 20s));
    // The collapsed state was kept for "dogs" and does not carry over: "love" starts expanded and
    // raises the lookup count to 2.
    EXPECT_TRUE(panel->card()->expanded());
    EXPECT_EQ(panel->card()->headwordLine(), "love");
    EXPECT_EQ(memory->dictionaryLookups(), 2);

    // A Spanish word: no Spanish dictionary is built in, so the card stays away.
    auto *spanish = new DictionaryPanel(QStringLiteral("amor"), QStringLiteral("es"), true, lookups, {}, &host);
    column->addWidget(spanish);
    // There is no result to wait for, so a fixed number of frames gives the lookup time to finish
    // before the card is checked to be still hidden.
    for (int i = 0; i < 10; ++i) {
        TestSupport::pumpFrame();
    }
    EXPECT_FALSE(spanish->hasResult());
    EXPECT_FALSE(spanish->isVisibleTo(&host));
}

TEST_F(ReferencePanelsTest, TheWordStudySectionsShowTheEntriesTheArticleOrWhyNot)
{
    REQUIRE_REFERENCE_SEEDS();
    // Unlike the panels, a section takes a lookup that is already started and shared, and has a
    // loading state that can be watched.
    DictionaryEntrySection entries(share(dictionary.lookup(QStringLiteral("en"), QStringLiteral("dogs"))));
    EXPECT_TRUE(entries.loading());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !entries.loading(); }, 20s));
    ASSERT_TRUE(entries.body());
    EXPECT_EQ(entries.body()->headers().first()->lineText(), "dog") << "WordNet gives no syllables or pronunciation";

    IsbeArticleSection redirected(share(encyclopedia.lookupWord(QStringLiteral("righteousness"))));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !redirected.loading(); }, 20s));
    ASSERT_TRUE(redirected.body());
    EXPECT_EQ(redirected.body()->headwordLine(), "Righteousness → Justification");
    EXPECT_EQ(redirected.body()->sourceLine(), "Easton's Bible Dictionary (1897)");

    DictionaryEntrySection spanish(share(dictionary.lookup(QStringLiteral("es"), QStringLiteral("amor"))));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !spanish.loading(); }, 20s));
    // Where the panel stays hidden, the section explains itself: the message is its only visible
    // label.
    EXPECT_EQ(spanish.message(), "The dictionary entry could not be loaded. It is fetched online and is not stored on this device.");
    EXPECT_EQ(referenceLabels(&spanish), QStringList{spanish.message()});

    // A word without an article ends in the same message as an article that could not be fetched.
    IsbeArticleSection none(share(encyclopedia.lookupWord(QStringLiteral("zzzz"))));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !none.loading(); }, 20s));
    EXPECT_EQ(none.message(), "The encyclopedia article could not be loaded. It is fetched online and is not stored on this device.");
}

TEST_F(ReferencePanelsTest, HandMadeAnswersForTheEdgesTheSeedsLack)
{
    // An entry without syllables, pronunciation and part of speech: its headword alone.
    DictionaryEntry bare;
    bare.id = "1";
    bare.headword = "selah";
    bare.body = "a pause";
    DictionaryEntryHeader header(bare);
    EXPECT_EQ(header.lineText(), "selah");
    // Absent parts leave no empty labels behind; the headword is the only visible one.
    EXPECT_EQ(referenceLabels(&header), QStringList{"selah"});
    DictionaryEntry full = bare;
    full.syllables = "se·lah";
    full.pronunciation = "ˈsiːlə";
    full.pos = "interjection";
    DictionaryEntryHeader detailed(full);
    // Two spaces follow the headword and a middle dot separates syllables from pronunciation. The
    // part of speech is kept out of this line and read separately.
    EXPECT_EQ(detailed.lineText(), "selah  se·lah · ˈsiːlə");
    EXPECT_EQ(detailed.partOfSpeech(), "interjection");

    // Spanish labels follow the language, the source line the first entry's source.
    DictionaryEntry amor = bare;
    amor.headword = "amor";
    amor.source = "eswiktionary";
    // The language argument sets the caption, while the source line depends on the entry. Below,
    // the same Spanish card with a WordNet entry carries the WordNet line.
    DictionaryCard card(DictionaryResult{"amores", {amor}}, "es", true, {});
    EXPECT_EQ(card.caption(), "DICCIONARIO");
    EXPECT_EQ(card.headwordLine(), "amores → amor");
    EXPECT_EQ(card.body()->sourceLine(), "Wikcionario (https://es.wiktionary.org), CC BY-SA");
    amor.source = "WordNet 3.0";
    EXPECT_EQ(DictionaryCard(DictionaryResult{"amor", {amor}}, "es", true, {}).body()->sourceLine(),
        "Source: WordNet 3.0 (Princeton University), under the WordNet licence");

    // An article with an empty body counts as none; a failed lookup shows the message.
    ReferencePanelLookups empty;
    // The body is three spaces, so a plain check for an empty string would let it through and show
    // a blank card.
    empty.encyclopedia = [](QString word) { return answeredArticle(IsbeArticle{word, "Selah", "   ", std::nullopt, QString()}); };
    // The panel has to absorb the exception from this lookup and stay hidden; it must not escape
    // into the event loop.
    empty.dictionary = [](QString, QString) { return failedEntry(); };
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    auto *article = new IsbePanel(QStringLiteral("selah"), true, empty, {}, &host);
    auto *dictionaryPanel = new DictionaryPanel(QStringLiteral("selah"), QStringLiteral("en"), true, empty, {}, &host);
    column->addWidget(article);
    column->addWidget(dictionaryPanel);
    host.show();
    // One frame is enough, since both answers are complete without any backend work.
    TestSupport::pumpFrame();
    EXPECT_FALSE(article->hasResult());
    EXPECT_FALSE(article->isVisibleTo(&host));
    EXPECT_FALSE(dictionaryPanel->hasResult());
    IsbeArticleSection section(share(answeredArticle(IsbeArticle{"selah", "Selah", "", std::nullopt, QString()})));
    // The message is read straight after construction with no events pumped, so a section must
    // take over an already finished answer at once.
    EXPECT_EQ(section.message(), ReferencePanelTexts::encyclopediaMissingText());
    DictionaryEntrySection failed(share(failedEntry()));
    EXPECT_EQ(failed.message(), ReferencePanelTexts::dictionaryMissingText());

    // A card of the 1913 line, for a source that names no work; an article whose index names
    // no work carries the encyclopedia's own line.
    DictionaryEntry unnamed = bare;
    EXPECT_EQ(DictionaryCard(DictionaryResult{"selah", {unnamed}}, "en", true, {}).body()->sourceLine(),
        "Source: Webster's Revised Unabridged Dictionary (1913), public domain");
    EXPECT_EQ(IsbeArticleCard(IsbeArticle{"a", "A", "Alpha.", std::nullopt, QString()}, true, {}).sourceLine(),
        "International Standard Bible Encyclopedia (1915)");
}

TEST_F(ReferencePanelsTest, TheWordActionsSheetWithBothCards)
{
    REQUIRE_REFERENCE_SEEDS();
    for (const char *palette : {"light", "dark"}) {
        // The palette is applied before the sheet is built, and the sheet is local to the loop, so
        // each pass builds a new one under its own colours.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        WordActionsInputs in;
        in.word = QStringLiteral("love");
        in.markContext = WordMarkContext{"john", "John", 3, 16, "kjv", 6};
        in.lookups = lookups;
        WordActionsSheetBody body(in);
        body.resize(480, 900);
        body.show();
        // Both lookups must have answered before the cards are used below; a timeout here ends the
        // test, including the remaining palette.
        ASSERT_TRUE(
            TestSupport::waitFor([&] { return body.dictionaryPanel()->hasResult() && body.encyclopediaPanel()->hasResult(); }, 20s));
        EXPECT_EQ(qobject_cast<IsbeArticleCard *>(body.encyclopediaPanel()->card())->sourceLine(), "Easton's Bible Dictionary (1897)");
        // The cards open at once; the dictionary closed here, so that the grab shows both.
        body.dictionaryPanel()->toggle();
        // The height is measured only after these frames, so that the layout has taken in the
        // closed card. Measured earlier, it could still include the open dictionary body.
        for (int i = 0; i < 4; ++i) {
            TestSupport::pumpFrame();
        }
        // The sheet takes the height its content needs at this width, but at least 600.
        body.resize(480, std::max(600, body.heightForWidth(480)));
        TestSupport::pumpFrame();
        // The palette name is part of the file name, so the dark grab does not replace the light
        // one.
        TestSupport::saveGrab(TestSupport::renderWidget(&body, 2.0), QStringLiteral("word_actions_reference_cards_%1").arg(palette));
    }
}
