// The word-study sheet of the reader over the generated KJV, WEB and lexicons.

#include "features/bible/application/word_study/verse_text_word_selection.h"
#include "features/bible/domain/word_study/reference_panel_texts.h"
#include "features/bible/presentation/screens/reader_screen_fixture.h"
#include "features/bible/presentation/screens/word_study_fixture.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/widgets/verse_sheet/reference_panels.h"
#include "features/lexicon/presentation/widgets/lexeme_connections_list.h"
#include "features/lexicon/presentation/widgets/lexicon_definition.h"
#include "features/lexicon/presentation/widgets/lexicon_rich_text.h"
#include "features/lexicon/presentation/widgets/word_renderings_graph.h"
#include "services/asset_packs/asset_packs.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/dictionary_service.h"
#include "services/word_study/isbe_service.h"
#include "services/word_study/latin_lexicon_service.h"
#include "services/word_study/lexicon_service.h"
#include "shared/widgets/animated_reveal.h"
#include "shared/widgets/lexicon_online_notice.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/persistent_sheet.h"

#include "utils/errors.h"

#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

using TestSupport::tapCentre;
using TestSupport::visibleChildren;

// The texts come in the order visibleChildren finds the widgets; the first test relies on that
// when it takes the first one as the headword.
QStringList shrinkTexts(QWidget *root)
{
    QStringList texts;
    for (ShrinkToFitText *text : visibleChildren<ShrinkToFitText>(root)) {
        texts.append(text->text());
    }
    return texts;
}

// Reads QLabel texts as they were set, so markup in a label would show here with its tags. Lexicon
// rich texts and shrinking titles are collected by the other two helpers.
QStringList labelTexts(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : visibleChildren<QLabel>(root)) {
        texts.append(label->text());
    }
    return texts;
}

// What the lexicon rich texts under `root` show.
QStringList lexiconTextsShown(QWidget *root)
{
    // plainText is what remains after the markup was read, so a tag found in this list was shown
    // to the reader as text.
    QStringList texts;
    for (LexiconRichText *text : visibleChildren<LexiconRichText>(root)) {
        texts.append(text->plainText());
    }
    return texts;
}

// Owns what a reader window points into: text, stores, router, frames and the word study. Tests
// keep the window in a local variable, which is destroyed before these members are.
class WordStudySheetsTest : public ::testing::Test
{
protected:
    // Motion is off for the length of each test, and the reading fonts are loaded before a window
    // lays out text with them.
    WordStudySheetsTest()
        : motion(false)
    {
        TestSupport::loadReadingFonts();
    }
    // The colours are static state that outlives the fixture, so they are put back for the next
    // test in the process.
    ~WordStudySheetsTest() override { AppColors::resetToInitial(); }

    std::unique_ptr<ReaderWindow> open(const QString &location)
    {
        // The location is set before the window exists, because the window's constructor already
        // builds the screen on this router and waits for its chapter.
        router.go(location);
        // Narrower than the desktop shell: from 1180 up word study opens in the inspector.
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, QSize(1100, 800));
        window->settle();
        BibleScreenState &state = window->state();
        // The sheets belong to the screen's state, so word study can be plugged in only after the
        // window has built the screen, and before a test selects a word.
        useGeneratedWordStudy(state, words);
        // A second configure call adds to the dependencies set just above. In place of opening a
        // verses drawer, the hook notes the total and the translation it was given, for the test
        // to compare.
        state.wordStudySheets().configure([this](WordStudySheetsDeps &deps) {
            deps.hooks.openVersesDrawer = [this](QWidget *, const WordStudyResult &full, const QString &translation) {
                drawerOpenedWith.append({full.totalOccurrences, translation});
            };
        });
        return window;
    }

    // A long press on the n-th `word` of a verse: the word becomes the one selected word.
    SelectedWord press(BibleScreenState &state, const QString &translation, int verse, const QString &word)
    {
        // The alignment of the verse is loaded before the word is looked up, so the sheet can
        // decide at once what the word carries. Book and chapter are fixed, so the caller must
        // have opened John 3, and `word` must occur in the verse.
        TestSupport::runTask(state.verseTextSelection().prefetchAlignment("john", 3, translation, verse));
        const std::optional<SelectedWord> selected = state.verseTextSelection().wordOf(translation, "john", 3, verse, word);
        EXPECT_TRUE(selected.has_value());
        // Selecting alone is not enough here: the sync call after it is what turns the selection
        // into a decision and a sheet.
        state.verseTextSelection().select({*selected});
        state.wordStudySheets().syncWordStudySheetForSelection();
        return *selected;
    }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
    GeneratedWordStudy words;
    // One pair for each time the verses drawer was asked for: the total occurrences and the
    // translation id.
    QList<std::pair<int, QString>> drawerOpenedWith;
};

} // namespace

// Follows one word through the whole sheet: selection, fast answer, full result, graph, history,
// dictionary, translation switch and close. The steps share one sheet, so each starts from the
// state the last one left, and moving one changes what the next sees.
TEST_F(WordStudySheetsTest, LovedInJohnThreeSixteenOpensItsGreekWordStudy)
{
    REQUIRE_GENERATED_WORD_STUDY();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    BibleScreenWordStudySheets &study = state.wordStudySheets();

    const SelectedWord loved = press(state, "kjv", 16, "loved");
    // The number after the bar is a token index that also counts the gaps between words: For is 0,
    // God 2, so 4 and loved 6.
    EXPECT_EQ(loved.id, "john:3:16|6");
    EXPECT_EQ(study.lastDecision().kind, WordStudySurfaceDecision::Kind::wordStudy);
    ASSERT_TRUE(study.sheet());
    EXPECT_EQ(study.sheetKey(), loved.id);
    // The sheet's key is the word's id without a translation, while the body's identity includes
    // it. That is why a translation switch further down can replace the body within the same kind
    // of sheet.
    auto *live = qobject_cast<LiveWordStudySheet *>(study.sheet()->content());
    ASSERT_TRUE(live);
    EXPECT_EQ(live->bodyIdentity(), "word:kjv:john:3:16|6");

    // There is no result view until the fast lookup has answered, so the pointer below may be
    // taken only after this wait.
    ASSERT_TRUE(TestSupport::waitFor([&] { return live->body()->resultView() != nullptr; }, 30s));
    WordStudyResultView *view = live->body()->resultView();
    // The lexicon header: the headword and its bracketed transliteration.
    const QStringList heads = shrinkTexts(view);
    ASSERT_FALSE(heads.isEmpty());
    // The comparison is made on the normalised form, without accents or breathings, so it does not
    // depend on how the lexicon writes them: ἀγαπάω becomes αγαπαω.
    EXPECT_EQ(TaggedTextService::normalizeAncient(heads.first()), "αγαπαω");
    const QStringList labels = labelTexts(view);
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QString &t) { return t.startsWith('[') && t.contains(']'); }))
        << labels.join(" / ").toStdString();
    EXPECT_EQ(view->shownSections().first(), WordStudySection::lexiconHeader);
    // The parse of ἠγάπησεν, the verse's word with G0025.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !visibleChildren<WordParseLine>(view).isEmpty(); }, 10s));
    EXPECT_EQ(visibleChildren<WordParseLine>(view).first()->lineText(), "Verb · aorist active indicative, 3rd person singular");

    // The verse count arrives with the full result.
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return !visibleChildren<VerseCountPill>(view).isEmpty() && visibleChildren<VerseCountPill>(view).first()->counted(); }, 60s));
    // Takes the same full result the pill counts from, so the expected text is built from the data
    // and no exact total is written into the test.
    const WordStudyResult full = TestSupport::resultOf(view->full());
    VerseCountPill *pill = visibleChildren<VerseCountPill>(view).first();
    EXPECT_EQ(pill->text(), QStringLiteral("Found %1 verses").arg(full.totalOccurrences));
    EXPECT_GT(full.totalOccurrences, 100);
    // The tap ends in the openVersesDrawer hook set by `open`, which must receive the full total
    // and the translation being read.
    tapCentre(pill);
    ASSERT_EQ(drawerOpenedWith.size(), 1);
    EXPECT_EQ(drawerOpenedWith.first(), std::make_pair(full.totalOccurrences, QString("kjv")));

    // The verse's words carrying G0025 form the alignment group.
    EXPECT_EQ(study.activeAlignmentVerseId(), "john:3:16");
    // The set holds the pressed word alone: no other word of this verse belongs to its group.
    EXPECT_EQ(study.activeAlignmentWordIds(), QSet<QString>({loved.id}));

    // The assistant is told about the full result now.
    EXPECT_EQ(view->assistantResult().totalOccurrences, full.totalOccurrences);

    // The renderings card offers the connections beside the graph; the history across the
    // canon comes from the lemma index of the tagged Greek.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !visibleChildren<WordRenderingsMapCard>(view).isEmpty(); }, 10s));
    EXPECT_TRUE(visibleChildren<WordRenderingsMapCard>(view).first()->tabs());
    // The graph of G25's renderings in the KJV, from the Strong's aggregates.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !visibleChildren<WordRenderingsGraph>(view).isEmpty(); }, 10s));
    WordRenderingsGraph *graph = visibleChildren<WordRenderingsGraph>(view).first();
    ASSERT_FALSE(graph->wedges().isEmpty());
    // Every KJV word tagged G25 counts, the rarer renderings beyond the eight as their rest.
    EXPECT_EQ(graph->donut()->centreLabel(), "occurrences in the KJV");
    // The rest wedge has to come last, after the renderings that are shown by name.
    EXPECT_TRUE(graph->wedges().last().isRest);
    // Scrolls until the graph starts 12 pixels below the top of the viewport. The position is
    // measured against the scrolled content widget, since the graph's own coordinates start at its
    // parent.
    view->verticalScrollBar()->setValue(graph->mapTo(view->widget(), QPoint(0, 0)).y() - 12);
    TestSupport::pumpFrame();
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), QStringLiteral("word_study_loved_renderings"));
    view->verticalScrollBar()->setValue(0);
    // The history section needs the lemma index asset. Where that was not generated, these checks
    // are passed over and the rest of the test still runs.
    if (generated().exists(LexemeIndex::kAssetPath)) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return !visibleChildren<WordStudyHistorySection>(view).isEmpty(); }, 30s));
        const std::optional<LexemeStats> stats = visibleChildren<WordStudyHistorySection>(view).first()->stats();
        ASSERT_TRUE(stats);
        EXPECT_EQ(stats->corpus.id, "TAGNT");
        EXPECT_GT(stats->record.count, 100);
        EXPECT_GT(stats->attestedBookCount(), 10);
    }

    // The built-in dictionary index knows "loved" through "love"; its entry is fetched
    // online, which this test has not.
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->model().extraPills().contains("Dictionary"); }, 10s));
    // The dictionary pill is certain by now and the encyclopedia pill depends on its index, so the
    // expected number is 1 or 2.
    EXPECT_EQ(view->model().extraPills().size(), 1 + int(view->model().hasEncyclopedia()));
    // Sources share one numbering, with the lexicon entries first and the extra pills after them.
    // With three entries and the pills Encyclopedia and Dictionary, the dictionary is 3 + 1 = 4.
    view->model().selectSource(int(view->model().entryList().size() + view->model().extraPills().indexOf("Dictionary")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return labelTexts(view).contains(ReferencePanelTexts::dictionaryMissingText()); }, 10s));
    // Returns to the first lexicon entry, so the picture and the steps below see the definition
    // and not the dictionary's message.
    view->model().selectSource(0);
    TestSupport::pumpEvents();

    TestSupport::pumpFrame();
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), QStringLiteral("word_study_loved"));

    // Pressing the same word again changes nothing.
    PersistentSheetController *sheet = study.sheet();
    study.syncWordStudySheetForSelection();
    EXPECT_EQ(study.lastDecision().kind, WordStudySurfaceDecision::Kind::unchanged);
    EXPECT_EQ(study.sheet(), sheet);

    // A translation switch reloads the same word position under the new id, in a fresh view.
    QPointer<WordStudyResultView> kjvView(view);
    stores.translations.setTranslationId("web");
    // No events run between the switch and these two checks: the live sheet takes over the new
    // translation during the store's own notification. The new result arrives later and is waited
    // for.
    EXPECT_EQ(live->selection().translationId, "web");
    EXPECT_EQ(live->bodyIdentity(), "word:web:john:3:16|6");
    ASSERT_TRUE(TestSupport::waitFor([&] { return live->body()->resultView() != nullptr; }, 30s));
    EXPECT_TRUE(kjvView.isNull());
    EXPECT_EQ(live->body()->resultView()->translationId(), "web");
    // The selection model starts afresh with the new view, so the sources picked by hand under the
    // KJV do not count as a manual choice here.
    EXPECT_FALSE(live->body()->resultView()->model().selection().manual());

    // Close resets the selection and the group.
    for (WordSheetIconButton *button : live->findChildren<WordSheetIconButton *>()) {
        if (button->toolTip() == QLatin1String("Close")) {
            tapCentre(button);
            // The tap closes the sheet these buttons belong to, so the loop must not go on to the
            // next pointer in the list.
            break;
        }
    }
    EXPECT_FALSE(study.sheet());
    EXPECT_FALSE(study.sheetKey());
    EXPECT_TRUE(state.verseTextSelection().selectedWords().isEmpty());
    EXPECT_TRUE(study.activeAlignmentWordIds().isEmpty());
}

// The built-in BDB's entries as the definition shows them: its sense numbers are bold, so
// their lines are section headings; its stems are italic, so they are unlabelled rows.
TEST_F(WordStudySheetsTest, BeginningAndCreatedInGenesisOneShowTheirBdbEntriesAsOutlines)
{
    REQUIRE_GENERATED_WORD_STUDY();
    auto window = open("/bible?book=genesis&chapter=1&translation=kjv");
    BibleScreenState &state = window->state();
    BibleScreenWordStudySheets &study = state.wordStudySheets();
    // Both words stand in verse 1, so one prefetch serves both rounds of the loop.
    TestSupport::runTask(state.verseTextSelection().prefetchAlignment("genesis", 1, "kjv", 1));
    // This local list hides the fixture member of the same name. The member is not needed here,
    // since `open` has already connected it to the reader.
    const QList<std::pair<QString, QString>> words = {{"beginning", "H7225"}, {"created", "H1254"}};
    for (const auto &[word, number] : words) {
        SCOPED_TRACE(word.toStdString());
        const std::optional<SelectedWord> selected = state.verseTextSelection().wordOf("kjv", "genesis", 1, 1, word);
        ASSERT_TRUE(selected.has_value());
        // The second round replaces the first word's selection while its sheet is open, so the
        // sheet, its content and its view are fetched anew in each round.
        state.verseTextSelection().select({*selected});
        study.syncWordStudySheetForSelection();
        ASSERT_TRUE(study.sheet());
        auto *live = qobject_cast<LiveWordStudySheet *>(study.sheet()->content());
        ASSERT_TRUE(live);
        ASSERT_TRUE(TestSupport::waitFor([&] { return live->body()->resultView() != nullptr; }, 30s));
        WordStudyResultView *view = live->body()->resultView();
        // The built-in sources settle after the first answer.
        ASSERT_TRUE(TestSupport::waitFor([&] { return !view->model().entryList().isEmpty(); }, 30s));
        const QList<LexiconEntryRecord> entries = view->model().entryList();
        // The position in the entry list is also the number selectSource expects, because entries
        // are numbered before the extra pills.
        const auto bdb
            = std::find_if(entries.begin(), entries.end(), [](const LexiconEntryRecord &e) { return e.sourceId == "hebrew-bdb"; });
        ASSERT_NE(bdb, entries.end());
        // BDB may already be the chosen source. It is selected only if it is not, and then the
        // test waits until the current entry really is BDB's, checking first that there is a
        // current entry at all.
        if (view->model().selected() != int(bdb - entries.begin())) {
            view->model().selectSource(int(bdb - entries.begin()));
            ASSERT_TRUE(TestSupport::waitFor(
                [&] { return view->model().currentEntry() && view->model().currentEntry()->sourceId == "hebrew-bdb"; }, 10s));
            // The sections are rebuilt on the next turn.
            TestSupport::pumpEvents();
        }
        ASSERT_TRUE(TestSupport::waitFor([&] { return !visibleChildren<LexiconDefinition>(view).isEmpty(); }, 10s));
        const std::optional<LexiconEntryRecord> entry = view->model().currentEntry();
        ASSERT_TRUE(entry.has_value());
        // Guards the second round against reading the entry left by the first word: the Strong's
        // number must be that of the word just selected.
        EXPECT_EQ(entry->strongNumber, number);
        ASSERT_FALSE(visibleChildren<LexiconDefinition>(view).isEmpty());
        const LexiconDefinition *definition = visibleChildren<LexiconDefinition>(view).first();
        // An empty outline means the definition could not be split into rows; the entry's source
        // and text are then printed with the failure.
        ASSERT_TRUE(definition->outline().has_value())
            << entry->sourceId.toStdString() << ": " << entry->definition.value_or("").toStdString();
        int sections = 0;
        for (const LexiconOutlineItem &item : *definition->outline()) {
            // Neither kind of row may have a label here. Sections are counted on the same pass,
            // and at least four must be found for the bold sense numbers to have been taken as
            // headings.
            EXPECT_TRUE(item.label().isEmpty()) << item.text.toStdString();
            sections += item.kind == LexiconOutlineKind::section ? 1 : 0;
        }
        EXPECT_GE(sections, 4);
        for (const LexiconRichText *text : definition->rowTexts()) {
            // A remaining angle bracket would mean that a tag of the entry was cut in two or taken
            // for text when the rows were split.
            EXPECT_FALSE(text->plainText().contains(QLatin1Char('<'))) << text->plainText().toStdString();
        }
        ASSERT_FALSE(visibleChildren<LexiconSourceFooter>(view).isEmpty());
        EXPECT_TRUE(visibleChildren<LexiconSourceFooter>(view).first()->text().startsWith("Lexicon: BDB"));
        TestSupport::pumpFrame();
        // The Strong's number is part of the name, so the two rounds save two pictures.
        TestSupport::saveGrab(window->navigator.grab().toImage(), QStringLiteral("word-study-genesis-1-1-") + number);
    }
}

// Goes from the renderings card to its connections, from their map to their list, and taps the
// first verse there. The router's location is the proof that the reader was sent on.
TEST_F(WordStudySheetsTest, AVerseOfTheConnectionsTakesTheReaderThere)
{
    REQUIRE_GENERATED_WORD_STUDY();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    press(state, "kjv", 16, "loved");
    auto *live = qobject_cast<LiveWordStudySheet *>(state.wordStudySheets().sheet()->content());
    ASSERT_TRUE(live);
    ASSERT_TRUE(TestSupport::waitFor([&] { return live->body()->resultView() != nullptr; }, 30s));
    WordStudyResultView *view = live->body()->resultView();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !visibleChildren<WordRenderingsMapCard>(view).isEmpty(); }, 60s));
    // The study rebuilds its sections as its sources settle, so a card (and its chips) held
    // across a wait may be gone: each step finds the current one again.
    const auto currentCard = [&]() -> WordRenderingsMapCard * {
        const QList<WordRenderingsMapCard *> cards = visibleChildren<WordRenderingsMapCard>(view);
        return cards.isEmpty() ? nullptr : cards.first();
    };
    ASSERT_TRUE(currentCard());
    currentCard()->selectTab(WordRenderingsMapCard::Tab::connections);
    ASSERT_TRUE(currentCard()->connections());
    EXPECT_TRUE(currentCard()->connections()->mapShown()) << "the connections open on the map";
    // Sources that settle late (under load, after the chips are there) rebuild or move the
    // list, and a chip that moves between press and release takes no tap: the reader
    // taps once the chip has stood still, and again on the chip that replaced it.
    QPointer<PaintedPressable> chip;
    // Counts taps that were really accepted, as reported by the chip's own signal. Sending a mouse
    // press and release is no proof of that.
    int tapped = 0;
    // At most five tries, ending with the first accepted tap. A further tap after that would be
    // aimed at a sheet that is closing.
    for (int attempt = 0; attempt < 5 && tapped == 0; ++attempt) {
        // This condition also acts: each time it is asked, it moves the current card one step
        // towards showing its list. It can therefore be repeated on a card that was replaced
        // halfway, and it becomes true once the list has at least one chip.
        const auto listShown = [&] {
            WordRenderingsMapCard *card = currentCard();
            // A card built anew opens on its renderings, its connections on the map: the
            // reader picks the tab and the list again.
            if (card && !card->connections()) {
                card->selectTab(WordRenderingsMapCard::Tab::connections);
            }
            if (card && card->connections() && card->connections()->mapShown()) {
                card->connections()->showMap(false);
            }
            return card && card->connections() && card->connections()->list()
                && !card->connections()->list()->verseChips().isEmpty();
        };
        ASSERT_TRUE(TestSupport::waitFor(listShown, 60s));
        // Held through a guarded pointer, because a rebuild during one of the waits below can
        // delete the chip.
        chip = currentCard()->connections()->list()->verseChips().first();
        // Laid out before it is tapped.
        ASSERT_TRUE(TestSupport::waitFor([&] { return chip && chip->isVisible() && chip->width() > 0; }, 5s));
        ASSERT_TRUE(chip->hasAction());
        QObject::connect(chip.data(), &PressableBase::tapped, [&tapped] { ++tapped; });
        // The list lies below the sheet's fold: the reader scrolls to it first.
        view->ensureWidgetVisible(chip.data());
        QPoint lastSeen(-1, -1);
        // Ten checks in a row must find the chip where the previous check saw it. The first check
        // compares with (-1, -1), so a chip resting at (300, 500) gives 0 and then 1, 2 and so on
        // up to 10, on the eleventh check.
        int stillChecks = 0;
        TestSupport::waitFor(
            [&] {
                // A chip that is gone ends the wait early: there is nothing to tap, and the next
                // attempt looks for its replacement.
                if (!chip) {
                    return true;
                }
                const QPoint at = chip->mapToGlobal(QPoint());
                stillChecks = at == lastSeen ? stillChecks + 1 : 0;
                lastSeen = at;
                return stillChecks >= 10;
            },
            5s);
        // The wait may have ended because the chip was deleted, so it is checked once more before
        // the tap.
        if (chip) {
            tapCentre(chip.data());
        }
    }
    EXPECT_EQ(tapped, 1);
    // It moves once the tap is done, which closes the sheet the chip was in.
    ASSERT_TRUE(TestSupport::waitFor([&] { return router.location().contains("&flash="); }, 5s)) << router.location().toStdString();
    // The chosen verse depends on the generated data, so the test checks the form of the location
    // and not a particular book or verse.
    EXPECT_TRUE(router.location().startsWith("/bible?book=")) << router.location().toStdString();
    EXPECT_TRUE(router.location().contains("&verse=")) << router.location().toStdString();
}

// Covers the selections that do not lead to a word study, in order of size: one word too common to
// study, a phrase of several words, and a whole verse. Each reuses the window and replaces the
// selection before it.
TEST_F(WordStudySheetsTest, OtherSelectionsOpenWordActionsOrTheVerse)
{
    REQUIRE_GENERATED_WORD_STUDY();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    BibleScreenWordStudySheets &study = state.wordStudySheets();

    // "the" carries G3588, on the stop list.
    press(state, "kjv", 16, "the");
    EXPECT_EQ(study.lastDecision().kind, WordStudySurfaceDecision::Kind::wordActions);
    ASSERT_TRUE(study.sheet());
    PersistentSheetController *actions = study.sheet();

    // A later sync stores another sheet; the first one's closing resets nothing.
    const SelectedWord god = *state.verseTextSelection().wordOf("kjv", "john", 3, 16, "God");
    const SelectedWord world = *state.verseTextSelection().wordOf("kjv", "john", 3, 16, "world");
    // The later word is given first on purpose. The phrase and the key must still follow the
    // verse: God is token 2 and world token 10, so the key names God first.
    state.verseTextSelection().select({world, god});
    study.syncWordStudySheetForSelection();
    EXPECT_NE(study.sheet(), actions);
    // Two words are selected, yet the phrase takes in those standing between them. The selection
    // itself stays at two words, as the size check below shows.
    EXPECT_EQ(study.lastDecision().selection.word, "God so loved the world");
    EXPECT_EQ(study.sheetKey(), "multi|" + god.id + "|" + world.id);
    EXPECT_EQ(state.verseTextSelection().selectedWords().size(), 2);

    // Every word of the verse: the verse sources.
    const VerseTokenScope *scope = state.verseTextSelection().verseScope("john:3:16");
    ASSERT_TRUE(scope);
    QList<SelectedWord> all;
    // Gaps between words are tokens too, so they are skipped, while `i` still counts them. The ids
    // built here therefore match those the reader makes for the same words.
    for (int i = 0; i < scope->tokens.size(); ++i) {
        if (scope->tokens.at(i).isWord) {
            all.append(SelectedWord{
                wordInteractionId("john", 3, 16, i), "kjv", "john", 3, 16, scope->tokens.at(i).text, scope->tokens.at(i).occurrence, i});
        }
    }
    // The first and last words are enough to mean the whole verse, again given in reverse order.
    state.verseTextSelection().select({all.last(), all.first()});
    study.syncWordStudySheetForSelection();
    EXPECT_EQ(study.lastDecision().kind, WordStudySurfaceDecision::Kind::verseSources);
    // The verse's sources open in a sheet held by the screen's state, so the word-study controller
    // must be left without one.
    EXPECT_FALSE(study.sheet());
    EXPECT_TRUE(state.sourcesSheetOpen());
}

// Drives the body alone, without a reader or services, through two promises. The fast one fails
// and the full one is never answered, so the error view must not depend on the full result.
TEST(WordStudySheetBody, AFailingFastLookupShowsTheErrorView)
{
    Promise<WordStudyResult> fast;
    Promise<WordStudyResult> full;
    int closes = 0;
    WordStudySheetBody body(
        WordStudySurfaceMode::bottomSheet, WordLookup{fast.future(), full.future()}, "loved", "kjv", [&] { ++closes; }, {},
        WordMarkContext{}, WordStudySheetHooks{});
    body.resize(420, 300);
    EXPECT_TRUE(body.loading());
    // The spinner's 160 px under the frame's top 20; a sheet's bottom 20 is cancelled.
    EXPECT_EQ(body.heightForWidth(420), 20 + 160);
    fast.setException(std::make_exception_ptr(StateError("no source")));
    // The failure reaches the body through the event loop, so the error view exists only after
    // events have run.
    TestSupport::pumpEvents();
    ASSERT_TRUE(body.errorView());
    const QList<ShrinkToFitText *> titles = body.errorView()->findChildren<ShrinkToFitText *>();
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles.first()->text(), "loved");
    // 30 pt in room, shrinking to 20 at the least.
    EXPECT_EQ(titles.first()->choiceFor(2000).fontSize.value_or(30), 30);
    EXPECT_EQ(titles.first()->choiceFor(40).fontSize, 20);
    EXPECT_TRUE(labelTexts(body.errorView()).contains("Word study could not be loaded for this word."));
    QPushButton *close = body.errorView()->findChild<QPushButton *>();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text(), "Close");
    close->click();
    // The close callback is the body's only way out here, and one click must call it exactly once.
    EXPECT_EQ(closes, 1);
}

// Puts tags into the word, the source label, the transliteration, the definition and the usage,
// then looks at what each widget makes of them. Lexicon fields may use formatting; plain fields
// must show their characters as they are.
TEST(WordStudySheetBody, LexiconTextNeverBecomesMarkupByAccident)
{
    WordStudyResult fast;
    fast.word = "<b>loved</b>";
    fast.strongNumber = "G0025";
    fast.hasStrongNumber = true;
    fast.sourceId = "kjv";
    fast.alignmentOutcome = WordAlignmentOutcome::exact;
    LexiconEntryRecord entry;
    entry.sourceId = "greek-primary";
    entry.sourceLabel = "<i>Primary</i>";
    entry.lemma = "ἀγαπάω";
    entry.transliteration = "<a href=\"https://example.org\">agapaō</a>";
    entry.definition = "<b>to love</b><br/><img src=\"file:///etc/passwd\"> <a href=\"https://example.org\">here</a>";
    entry.usage = "<img src=x onerror=y>love";
    fast.lexiconEntry = entry;
    Promise<WordStudyResult> fastPromise;
    // Answered before the body is built, while the full result stays open, so what is checked is
    // the view made from the fast answer.
    fastPromise.setValue(fast);
    Promise<WordStudyResult> full;

    WordStudySheetHooks hooks;
    // Stands in for the lexicon service: one batch with the same entry, then the end of the
    // stream. Closing it tells the view that no further sources will come.
    hooks.sources.stagedSources = [entry](QString, QStringList) {
        StreamSink<LexiconSources> sink;
        sink.add(LexiconSources{{entry}, OnlineLexiconState::none, {}});
        sink.close();
        return sink.stream();
    };
    WordStudySheetBody body(WordStudySurfaceMode::bottomSheet, WordLookup{fastPromise.future(), full.future()}, fast.word, "kjv", {}, {},
        WordMarkContext{}, hooks);
    body.resize(420, 900);
    body.show();
    TestSupport::pumpEvents();
    ASSERT_TRUE(body.resultView());
    EXPECT_TRUE(body.resultView()->shownSections().contains(WordStudySection::definition));
    int rich = 0;
    for (QLabel *label : body.findChildren<QLabel *>()) {
        // Plain labels show tags as characters and need no check. Labels on automatic format are
        // judged by Qt's own guess, so their text must not look like rich text. Whatever is left
        // was set to a markup format and is counted.
        if (label->textFormat() == Qt::PlainText) {
            continue;
        }
        if (label->textFormat() == Qt::AutoText) {
            EXPECT_FALSE(Qt::mightBeRichText(label->text())) << label->text().toStdString();
            continue;
        }
        ++rich;
        EXPECT_EQ(label->textFormat(), Qt::RichText);
        EXPECT_FALSE(label->openExternalLinks());
        EXPECT_FALSE(label->text().contains("<img")) << label->text().toStdString();
        EXPECT_FALSE(label->text().contains("<a ")) << label->text().toStdString();
    }
    // No label reads markup: the definition and the usage are lexicon rich texts, which show
    // only the runs of their text.
    EXPECT_EQ(rich, 0);
    const QStringList shown = lexiconTextsShown(&body);
    // The break becomes a new line and the link leaves its words, while the image and the blank
    // after it leave nothing. So the definition reads as two lines, and the usage is reduced to
    // its one word.
    EXPECT_TRUE(shown.contains("to love\nhere")) << shown.join(" / ").toStdString();
    EXPECT_TRUE(shown.contains("love")) << shown.join(" / ").toStdString();
    for (const QString &text : shown) {
        EXPECT_FALSE(text.contains("<img") || text.contains("<a ") || text.contains("passwd")) << text.toStdString();
    }
    // The transliteration goes to an ordinary label, where the brackets are added and the tag is
    // shown letter by letter.
    EXPECT_TRUE(labelTexts(&body).contains("[<a href=\"https://example.org\">agapaō</a>]"));
}

namespace {

// Answers the sheet's reference questions from promises the test keeps, counting the
// lookups.
class PromisedReferences final : public WordStudyReferenceIndex
{
public:
    // The sheet keeps showing its spinner until the test sets these, so a test decides when, and
    // whether, an answer arrives.
    Promise<std::optional<IsbeArticle>> articleAnswer;
    Promise<std::optional<DictionaryResult>> dictionaryAnswer;
    int articleLookups = 0;
    int dictionaryLookups = 0;
    // The language of the latest dictionary lookup, kept so that a test can check which dictionary
    // was asked.
    QString dictionaryLanguage;

    // Both questions are answered with yes for whatever word is asked, so the sheet offers its
    // encyclopedia and dictionary pills without an index.
    Task<bool> hasArticle(QString) override { co_return true; }
    Task<bool> hasEntry(QString, QString) override { co_return true; }
    Task<std::optional<IsbeArticle>> article(QString) override
    {
        // Counted before the wait, so a lookup shows up even while its answer is still open.
        ++articleLookups;
        co_return co_await articleAnswer.future();
    }
    Task<std::optional<DictionaryResult>> dictionaryEntry(QString language, QString) override
    {
        ++dictionaryLookups;
        dictionaryLanguage = language;
        co_return co_await dictionaryAnswer.future();
    }
    // No Latin data is given, so no Latin entries join the sources and disturb their numbering.
    Task<QList<LexiconEntryRecord>> latinEntriesForForm(QString) override { co_return QList<LexiconEntryRecord>(); }
    Task<std::optional<LatinLemmaStats>> latinStats(QString) override { co_return std::nullopt; }
};

} // namespace

// Has one lexicon entry and two extra pills, so the source numbers are fixed: 0 is the definition,
// 1 the encyclopedia and 2 the dictionary. The promises let the test see each section both before
// and after its answer.
TEST(WordStudySheetBody, EncyclopediaAndDictionaryShowWhatTheirLookupsFound)
{
    WordStudyResult fast;
    fast.word = "loved";
    fast.strongNumber = "G0025";
    fast.hasStrongNumber = true;
    fast.sourceId = "kjv";
    fast.alignmentOutcome = WordAlignmentOutcome::exact;
    LexiconEntryRecord entry;
    entry.sourceId = "greek-primary";
    entry.sourceLabel = "Primary";
    entry.lemma = "ἀγαπάω";
    entry.definition = "to love";
    fast.lexiconEntry = entry;
    Promise<WordStudyResult> fastPromise;
    fastPromise.setValue(fast);
    Promise<WordStudyResult> full;

    // Declared before the body, which holds its address through the hooks, and so destroyed after
    // it.
    PromisedReferences references;
    WordStudySheetHooks hooks;
    hooks.sources.references = &references;
    hooks.sources.stagedSources = [entry](QString, QStringList) {
        StreamSink<LexiconSources> sink;
        sink.add(LexiconSources{{entry}, OnlineLexiconState::none, {}});
        sink.close();
        return sink.stream();
    };
    WordStudySheetBody body(WordStudySurfaceMode::bottomSheet, WordLookup{fastPromise.future(), full.future()}, fast.word, "kjv", {}, {},
        WordMarkContext{}, hooks);
    body.resize(420, 900);
    body.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return body.resultView() != nullptr; }, 5s));
    WordStudySourcesModel &model = body.resultView()->model();
    ASSERT_TRUE(TestSupport::waitFor([&] { return model.extraPills().size() == 2; }, 5s));
    EXPECT_EQ(model.extraPills(), QStringList({"Encyclopedia", "Dictionary"}));
    // Nothing is looked up before its pill is chosen.
    EXPECT_EQ(references.articleLookups + references.dictionaryLookups, 0);

    // The encyclopedia, chosen by tapping its pill (which the rebuild replaces): a spinner
    // until the article arrives, then its headword and text.
    ASSERT_EQ(visibleChildren<LexiconSourcePills>(&body).size(), 1);
    // The lexicon entry has a pill as well, which makes three, and the encyclopedia's is the
    // second. This list must not be used after the tap, which has the pills rebuilt.
    const QList<LexiconPill *> pills = visibleChildren<LexiconSourcePills>(&body).first()->pills();
    ASSERT_EQ(pills.size(), 3);
    tapCentre(pills.at(1));
    // The sections are rebuilt once the tap's event is done.
    ASSERT_TRUE(TestSupport::waitFor([&] { return body.resultView()->shownSections().contains(WordStudySection::encyclopedia); }, 5s));
    ASSERT_EQ(visibleChildren<IsbeArticleSection>(&body).size(), 1);
    // The article promise has not been set yet, so the section must still be waiting at this
    // point.
    EXPECT_TRUE(visibleChildren<IsbeArticleSection>(&body).first()->loading());
    references.articleAnswer.setValue(IsbeArticle{"love", "Love", "This word seems to require explanation only in the case of…", {}});
    ASSERT_TRUE(TestSupport::waitFor([&] { return labelTexts(&body).contains("Love"); }, 5s));
    ASSERT_EQ(visibleChildren<IsbeArticleSection>(&body).size(), 1);
    EXPECT_FALSE(visibleChildren<IsbeArticleSection>(&body).first()->loading());
    QStringList labels = labelTexts(&body);
    EXPECT_TRUE(labels.contains("Love"));
    EXPECT_TRUE(lexiconTextsShown(&body).contains("This word seems to require explanation only in the case of…"));
    EXPECT_FALSE(labels.contains(ReferencePanelTexts::encyclopediaMissingText()));

    // The dictionary finds nothing: its fallback sentence.
    // The lookup starts with the rebuilt section and answers a few turns later.
    model.selectSource(2);
    references.dictionaryAnswer.setValue(std::nullopt);
    const QString noEntry = ReferencePanelTexts::dictionaryMissingText();
    EXPECT_TRUE(TestSupport::waitFor([&] { return labelTexts(&body).contains(noEntry); }, 5s));
    EXPECT_EQ(references.dictionaryLanguage, "en");

    // Going back and forth rebuilds the sections but asks each lookup once.
    model.selectSource(1);
    EXPECT_TRUE(TestSupport::waitFor([&] { return labelTexts(&body).contains("Love"); }, 5s));
    ASSERT_EQ(visibleChildren<IsbeArticleSection>(&body).size(), 1);
    EXPECT_FALSE(visibleChildren<IsbeArticleSection>(&body).first()->loading());
    // No events run between these two choices, so the last one decides what is built: the
    // definition must appear, and the passing visit must not start another lookup.
    model.selectSource(2);
    model.selectSource(0);
    EXPECT_TRUE(TestSupport::waitFor([&] { return body.resultView()->shownSections().contains(WordStudySection::definition); }, 5s));
    EXPECT_EQ(references.articleLookups, 1);
    EXPECT_EQ(references.dictionaryLookups, 1);
}

// Builds the two reference sections on their own, each from a future. One is answered in advance
// and the other fails, which shows that an error ends in the same sentence as a word that was not
// found.
TEST(WordStudySheetBody, DictionaryEntriesShowTheirHeadersAsPlainTextAndTheirBodiesAsLexiconText)
{
    Promise<std::optional<DictionaryResult>> found;
    found.setValue(DictionaryResult{"loved",
        {DictionaryEntry{"love-v", "love", QString("verb"), {}, {}, "have a great affection or liking for <b>x</b>", "WordNet 3.0"},
            DictionaryEntry{
                "love-n", "love", QString("noun"), {}, {}, "a strong positive emotion of regard and affection", "WordNet 3.0"}}});
    DictionaryEntrySection section(found.future());
    // The promise was set before the section was built, so its content is there at once and no
    // events need to run first.
    EXPECT_FALSE(section.loading());
    const QStringList labels = labelTexts(&section);
    // Both entries show the same headword, so it must be counted twice: entries are not merged by
    // their word.
    EXPECT_EQ(labels.count("love"), 2);
    EXPECT_TRUE(labels.contains("verb"));
    for (QLabel *label : section.findChildren<QLabel *>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    const QList<LexiconRichText *> bodies = section.findChildren<LexiconRichText *>();
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies.first()->plainText(), "have a great affection or liking for x");
    // The bold tag splits the sentence into two runs, the words up to and including the blank
    // before x, and then x itself with weight 700.
    ASSERT_EQ(bodies.first()->runs().size(), 2);
    EXPECT_EQ(bodies.first()->runs().last().style.weight, 700);

    Promise<std::optional<IsbeArticle>> failed;
    IsbeArticleSection article(failed.future());
    EXPECT_TRUE(article.loading());
    failed.setException(std::make_exception_ptr(StateError("offline")));
    TestSupport::pumpEvents();
    EXPECT_FALSE(article.loading());
    // The whole list is compared, so no heading or other label may stand beside the sentence.
    EXPECT_EQ(labelTexts(&article), QStringList({ReferencePanelTexts::encyclopediaMissingText()}));
}

// Mark mode lays a picker over the result view without destroying the view. The test opens it,
// changes the source underneath, closes it again and checks that the view is back with the later
// choice.
TEST(WordStudySheetBody, MarkModeSwapsTheViewForThePickerAndKeepsItsState)
{
    WordStudyResult fast;
    fast.word = "loved";
    fast.strongNumber = "G0025";
    fast.hasStrongNumber = true;
    fast.sourceId = "kjv";
    fast.alignmentOutcome = WordAlignmentOutcome::exact;
    LexiconEntryRecord first;
    first.sourceId = "greek-primary";
    first.sourceLabel = "Primary";
    first.lemma = "ἀγαπάω";
    first.definition = "to love";
    // A copy that differs in source and definition and keeps the lemma, so the view has two
    // sources to switch between.
    LexiconEntryRecord second = first;
    second.sourceId = "greek-dodson";
    second.sourceLabel = "Dodson";
    second.definition = "I love";
    fast.lexiconEntry = first;
    Promise<WordStudyResult> fastPromise;
    fastPromise.setValue(fast);
    Promise<WordStudyResult> full;

    QStringList counted;
    QList<WordMarkContext> asked;
    // Captured by reference in the picker hook, so the test can turn the picker on between two
    // attempts with the same body.
    bool offerPicker = false;
    WordStudySheetHooks hooks;
    hooks.countAction = [&counted](const QString &action) { counted.append(action); };
    hooks.sources.stagedSources = [first, second](QString, QStringList) {
        StreamSink<LexiconSources> sink;
        sink.add(LexiconSources{{first, second}, OnlineLexiconState::none, {}});
        sink.close();
        return sink.stream();
    };
    hooks.markPicker = [&asked, &offerPicker](const WordMarkContext &context, std::function<void()> close) -> QWidget * {
        // Noted before the answer is decided, so attempts without a picker are recorded too. A
        // null result tells the view to stay as it is.
        asked.append(context);
        if (!offerPicker) {
            return nullptr;
        }
        auto *page = new QPushButton("Back");
        // The button is also the context of the connection, so the connection and its copy of
        // `close` go when the button is deleted.
        QObject::connect(page, &QPushButton::clicked, page, [close] { close(); });
        return page;
    };
    WordMarkContext mark{"john", "John", 3, 16, "kjv", 7};
    WordStudySheetBody body(
        WordStudySurfaceMode::bottomSheet, WordLookup{fastPromise.future(), full.future()}, fast.word, "kjv", {}, {}, mark, hooks);
    body.resize(420, 900);
    body.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return body.resultView() != nullptr; }, 5s));
    // The view stays the same object for the rest of the test, so a reference will do. Its
    // sections are replaced underneath, so those are always fetched again.
    WordStudyResultView &view = *body.resultView();
    ASSERT_TRUE(TestSupport::waitFor([&] { return view.model().entryList().size() == 2; }, 5s));
    // Starts on the second source, so the move to source 0 during mark mode is a real change and
    // has the sections rebuilt.
    view.model().selectSource(1);
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return view.model().currentEntry() && view.model().currentEntry()->sourceId == "greek-dodson"; }, 5s));

    // Without a live reader the picker is not there: nothing changes.
    view.mark();
    EXPECT_FALSE(view.markMode());
    EXPECT_TRUE(view.chromeRow()->isVisible());

    offerPicker = true;
    ASSERT_EQ(visibleChildren<WordDrawerActions>(&body).size(), 1);
    QList<WordSheetIconButton *> actions = visibleChildren<WordDrawerActions>(&body).first()->buttons();
    ASSERT_EQ(actions.size(), 3);
    // The middle one of the three actions is the mark button; it takes the same path as the direct
    // call to mark() above.
    tapCentre(actions.at(1));
    ASSERT_TRUE(view.markMode());
    // One request came from the direct call that got no picker and one from the tap. The action is
    // counted for both, whether a picker opened or not.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.last().tokenIndex, 7);
    EXPECT_EQ(asked.last().bookName, "John");
    EXPECT_EQ(counted, QStringList({"mark_open", "mark_open"}));
    EXPECT_FALSE(view.chromeRow()->isVisible());
    EXPECT_FALSE(view.sectionsColumn()->isVisible());
    auto *back = qobject_cast<QPushButton *>(view.markPicker());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isVisible());

    // A change of the sources meanwhile rebuilds the sections out of sight.
    const QPointer<QWidget> before(view.sectionsColumn());
    view.model().selectSource(0);
    // Waits until the old column has been deleted and a new one stands in its place; either alone
    // could be true halfway through the rebuild.
    ASSERT_TRUE(TestSupport::waitFor([&] { return before.isNull() && view.sectionsColumn(); }, 5s));
    EXPECT_TRUE(view.markMode());
    // The new column has to start out hidden, or it would appear beside the picker.
    EXPECT_FALSE(view.sectionsColumn()->isVisible());
    EXPECT_TRUE(back->isVisible());

    // The picker's own button ends mark mode; the view comes back as it was left.
    QPointer<QPushButton> gone(back);
    back->click();
    // The button calls `close` directly, so the view has already left mark mode when click()
    // returns and no events are needed.
    EXPECT_FALSE(view.markMode());
    EXPECT_TRUE(view.chromeRow()->isVisible());
    EXPECT_TRUE(view.sectionsColumn()->isVisible());
    // Source 0 was chosen while the picker was open. The view comes back with that choice and not
    // with source 1, which was showing when mark mode began.
    EXPECT_EQ(view.model().selected(), 0);
    // Deferred deletions are carried out by name here, since no event loop is running that would
    // do it, and the pointer is checked right after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST(WordStudySheetBody, AnEntryOpeningWithItsHebrewHeadwordStillReadsLeftToRight)
{
    // The entry begins with a right-to-left letter and goes on in English, with a line break in
    // the middle, so more than one line has to keep its direction.
    LexiconRichText text("אֱלֹהִים n.m.pl. 2570<br/><b>1</b> <i>pl.</i> in number.", LexiconTextStyle{Color::rgb(0), 14, 400, false, 1.45});
    const QTextDocument &document = text.document();
    ASSERT_TRUE(document.begin().isValid());
    // Left to its own first letter, the block would run right to left.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.blockFormat().layoutDirection(), Qt::LeftToRight);
    }
    // The default is checked as well, because it applies to text whose block sets no direction of
    // its own.
    EXPECT_EQ(document.defaultTextOption().textDirection(), Qt::LeftToRight);
}
