// The source-text panel: the words view over a hand-made verse (taps on both sides, what
// lights and what the breakdown says), the breakdown's lexicon card as answers come, the
// view switch, restyling, the message state, the verse sheet's tab; then real verses and
// grabs of them.

#include "features/bible/presentation/widgets/word_study/original_text_panel.h"

#include "features/bible/presentation/widgets/commentary/commentary_sheet_body.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/lexicon/application/source_text/original_text_labels.h"
#include "features/lexicon/presentation/widgets/grammar_clause_card.h"
#include "features/lexicon/presentation/widgets/grammar_clauses_view.h"
#include "features/lexicon/presentation/widgets/grammar_original_grid.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "features/lexicon/presentation/widgets/grammar_rule_body.h"
#include "features/lexicon/presentation/widgets/lexicon_speak_button.h"
#include "features/lexicon/presentation/widgets/original_text_breakdown.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/grammar_segmented_switch.h"
#include "shared/widgets/lexicon_online_notice.h"
#include "shared/widgets/navigator_test_page.h"
#include "utils/async.h"

#include "generated_source_text.h"
#include "original_text_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// An engine that speaks nothing, so that no test reaches the system's voices.
class SilentSpeechEngine : public SpeechEngine
{
public:
    // Nothing is ever playing here, so stopping finishes at once. Like the other two tasks below,
    // it completes without suspending on anything.
    Task<> stop() override { co_return; }
    // Answers no for whatever language is asked, so a caller that checks first learns that there
    // is no voice to speak with.
    Task<bool> isLanguageAvailable(QString) override { co_return false; }
    void setLanguage(const QString &) override { }
    void setSpeechRate(double) override { }
    void setVolume(double) override { }
    Task<QString> speak(QString) override { co_return QString(); }
};

// Builds a new engine on each call of the returned factory, so two speak buttons given the same
// factory would not share one. The factory captures nothing and may outlive the caller.
SpeechEngineFactory silentSpeech()
{
    return [] { return std::make_unique<SilentSpeechEngine>(); };
}

// A panel over the hand-made verse (or a real one), its lexicon reads answered by the test.
struct PanelUiHarness
{
    // Declared before the reading store, which is constructed from it; members are built in order
    // of declaration, so swapping the two lines would hand the store an object not yet
    // constructed.
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading{prefs};
    // Stands behind the breakdown's lexicon lookups: it notes each id in asked and keeps a sink
    // for each read, in the order of the reads, so sinks.at(1) belongs to the second read.
    OriginalTextFixture::LexiconFeed feed;
    // What a load returns as long as load below is empty. Resetting it to no value plays a verse
    // that the tagged text lacks.
    std::optional<OriginalTextAlignment> answer = OriginalTextFixture::greekVerse();
    // When set, it takes the place of answer; the real-verse test points it at the generated text.
    // The loads counter goes up in either case.
    std::function<Task<std::optional<OriginalTextAlignment>>(QString, int, int, QString)> load;
    int loads = 0;
    // Counts how often the panel asks to be expanded or collapsed. The harness does not act on the
    // request, so the panel stays as its inputs or setExpanded left it.
    int toggles = 0;
    QStringList counted;

    // Builds the panel's dependencies from lambdas that hold this harness by pointer. The harness
    // must therefore outlive every panel made from them and must not be moved in the meantime; the
    // tests declare it ahead of their panels. A test that needs other behaviour overwrites fields
    // of the returned value before building the panel.
    OriginalTextPanelDeps deps()
    {
        OriginalTextPanelDeps d;
        // A plain lambda that passes on a task made elsewhere, so the count rises when the panel
        // calls it, whether or not the task has finished by then.
        d.state.load = [this](QString book, int chapter, int verse, QString translation) {
            ++loads;
            return load ? load(book, chapter, verse, translation) : OriginalTextFixture::answerAlignment(answer);
        };
        d.state.grammar = OriginalTextFixture::quietGrammar();
        d.state.countAction = [this](const QString &name) { counted.append(name); };
        // Ignores the preferred sources and passes on the id alone; the tests decide order and
        // content of the answers through the feed's sinks.
        d.lexicon = [this](QString id, QStringList) { return feed.read(id); };
        d.preferredSourceIds = [] { return QStringList(); };
        d.reading = &reading;
        d.speech = silentSpeech();
        return d;
    }

    // Gives John 1:1 in the KJV, collapsed unless the caller changes it. The occurrence counts
    // from zero: in the hand-made verse "Word" with 0 seeds the English word at index 10, and with
    // 1 the one at index 17.
    OriginalTextPanelInputs inputs(std::optional<QString> focusWord = std::nullopt, int occurrence = 0)
    {
        OriginalTextPanelInputs inputs;
        inputs.bookId = QStringLiteral("john");
        inputs.bookName = QStringLiteral("John");
        inputs.chapter = 1;
        inputs.verse = 1;
        inputs.translationId = QStringLiteral("kjv");
        inputs.focusWord = std::move(focusWord);
        inputs.focusOccurrence = occurrence;
        inputs.onToggleExpanded = [this] { ++toggles; };
        return inputs;
    }

    // Shows the panel and settles it, so that with the hand-made answer the caller gets it loaded.
    // A load from real assets can take longer, and its caller still has to wait until loading()
    // turns false. The panel has no parent and belongs to the returned pointer.
    std::unique_ptr<OriginalTextPanel> make(OriginalTextPanelInputs inputs, QSize size = QSize(460, 900))
    {
        auto panel = std::make_unique<OriginalTextPanel>(std::move(inputs), deps());
        panel->resize(size);
        panel->show();
        settle();
        return panel;
    }

    // Pumps three times, so that work queued while one round runs is handled by the next. It is a
    // fixed count and not a condition: anything that depends on a slower load needs waitFor first.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            TestSupport::pumpEvents();
        }
    }
};

// Taps the English word with this index, the same numbering that litWords() reports. The rectangle
// is asked for at the moment of the tap, so an earlier relayout does no harm. The words view must
// be showing, since wordsView() is null in the grammar views and under a message.
void panelUiTapWord(OriginalTextPanel &panel, int word)
{
    OriginalTextEnglishVerse *english = panel.wordsView()->englishVerse();
    TestSupport::tapAt(english, english->wordRect(word).center());
    PanelUiHarness::settle();
}

// Taps the cell at this place in the grid, counted from zero in the order of the original text. As
// with the English side, the words view has to be showing.
void panelUiTapCell(OriginalTextPanel &panel, int position)
{
    TestSupport::tapCentre(panel.wordsView()->grid()->cells().at(position));
    PanelUiHarness::settle();
}

// Collects the positions from the models the cells are drawn from, not from the panel's state, so
// a check on it also proves that the selection reached the grid. The result follows the order of
// the cells.
QList<int> panelUiSelectedCells(const OriginalTextPanel &panel)
{
    QList<int> selected;
    for (GrammarOriginalCell *cell : panel.wordsView()->grid()->cells()) {
        if (cell->model().selected) {
            selected.append(cell->model().position);
        }
    }
    return selected;
}

// Wraps entries as one stage of a lexicon answer. The default state says that no online lookup is
// involved; a test that wants unavailable sources sets them on the result.
LexiconSources panelUiAnswer(QList<LexiconEntryRecord> entries, OnlineLexiconState state = OnlineLexiconState::none)
{
    return LexiconSources{std::move(entries), state, {}};
}

// A panel over a verse of the generated text and the built-in grammar data, set in a page
// the width of the reader's side column, shown and loaded.
struct PanelUiRealPage
{
    // The order of these members matters. The layout makes the page the parent of the panel, so
    // destroying the page deletes the panel, and as members go in reverse order this happens while
    // the harness, which the panel's dependencies point to, still exists.
    PanelUiHarness harness;
    TestSupport::PalettePage page;
    OriginalTextPanel *panel = nullptr;

    // The generated text is captured by reference and must outlive this object. Without lexicons
    // the lookups still go to the harness's feed, which nobody answers here, so a breakdown's card
    // would stay waiting; a test that waits for entries has to pass true.
    PanelUiRealPage(TestSupport::GeneratedSourceText &g, const char *book, int chapter, int verse, int height, bool lexicons = false)
    {
        OriginalTextPanelDeps deps = harness.deps();
        // Replaces the harness's own load, so harness.loads stays at zero for these pages.
        deps.state.load = [&g](QString b, int c, int v, QString t) { return OriginalTextAlignment::load(b, c, v, t, g.deps()); };
        if (lexicons) {
            deps.lexicon = [&g](QString id, QStringList preferred) { return g.lexicon.lookupSourcesStaged(id, preferred); };
        }
        // Clears the quiet grammar that the harness puts in; leaving it would keep the structure
        // and clauses of the built-in data out of the grammar views.
        deps.state.grammar = {};
        OriginalTextPanelInputs inputs = harness.inputs();
        inputs.bookId = QString::fromUtf8(book);
        inputs.bookName = QString::fromUtf8(book);
        inputs.chapter = chapter;
        inputs.verse = verse;
        // Starts expanded, so that the grabs show the open panel without a host having to answer
        // its toggle.
        inputs.expanded = true;
        auto *column = new QVBoxLayout(&page);
        // With the page 480 wide, margins of 20 on each side leave the panel 440.
        column->setContentsMargins(20, 0, 20, 0);
        panel = new OriginalTextPanel(inputs, deps);
        column->addWidget(panel);
        page.resize(480, height);
        page.show();
        // An EXPECT because gtest's ASSERT macros return a value-less statement that a constructor
        // cannot use. A timeout is thus recorded, but the test goes on, and the checks after
        // construction have to catch a panel that did not load.
        EXPECT_TRUE(TestSupport::waitFor([&] { return !panel->loading(); }, 60s));
    }
};

} // namespace

TEST(OriginalTextPanelUi, BothSidesSelectAndTheBreakdownFollows)
{
    PanelUiHarness harness;
    // Occurrence 1 is the second "Word", so the checks below can tell the seeded word from the
    // first match in the verse.
    std::unique_ptr<OriginalTextPanel> panel = harness.make(harness.inputs(QStringLiteral("Word"), 1));
    ASSERT_TRUE(panel->wordsView());
    EXPECT_EQ(harness.loads, 1);
    // Seeding a selection from the inputs is not a tap, so it must not ask the host to expand.
    EXPECT_EQ(harness.toggles, 0);
    EXPECT_EQ(panel->header()->title(), QStringLiteral("Interlinear"));
    EXPECT_EQ(panel->sourceNote(), QStringLiteral("KJV"));
    EXPECT_TRUE(panel->attribution().contains(QStringLiteral("Alignment: King James Version")));

    // Seeded on the second "Word": both lit, the first λόγος broken down, no cell tapped.
    OriginalTextBreakdown *breakdown = panel->wordsView()->breakdown();
    // What lights goes by the id and not by the tapped place: the focus is word 17, but word 10
    // carries the same id, and so do cells 2 and 4 on the other side.
    EXPECT_EQ(panel->wordsView()->englishVerse()->litWords(), (QList<int>{10, 17}));
    EXPECT_EQ(panelUiSelectedCells(*panel), (QList<int>{2, 4}));
    EXPECT_TRUE(breakdown->card()->isActive());
    EXPECT_EQ(breakdown->glossText()->shownText(), QStringLiteral("→ word"));
    EXPECT_EQ(breakdown->parseLines()->lineText(), QStringLiteral("Noun · nominative singular masculine"));
    ASSERT_TRUE(breakdown->lexiconCard());
    EXPECT_TRUE(breakdown->lexiconCard()->waiting());
    // Two cells are selected, yet one id is read, once.
    EXPECT_EQ(harness.feed.asked, QStringList{"G3056"});
    ASSERT_TRUE(breakdown->speakButton());
    EXPECT_TRUE(breakdown->speakButton()->isShown());

    // An English word without an id: nothing behind it.
    panelUiTapWord(*panel, 6);
    // The first tap on a collapsed panel also asks the host to expand it, besides selecting the
    // word.
    EXPECT_EQ(harness.toggles, 1);
    EXPECT_EQ(panel->wordsView()->englishVerse()->litWords(), QList<int>{6});
    EXPECT_TRUE(panelUiSelectedCells(*panel).isEmpty());
    EXPECT_FALSE(breakdown->card()->isActive());
    EXPECT_EQ(breakdown->promptText(),
        QStringLiteral("No original-language word behind “was” — a supplied word, an article, or a seam between verses."));

    // An id no Greek word carries: the word alone lights, the prompt shows.
    panelUiTapWord(*panel, 4);
    EXPECT_EQ(panel->wordsView()->englishVerse()->litWords(), QList<int>{4});
    EXPECT_EQ(breakdown->promptText(), QStringLiteral("Tap a word above to see its breakdown."));

    // A Greek word without an id: it is selected, no English lights, no lexicon card.
    panelUiTapCell(*panel, 3);
    // Without an id there is nothing to match against the English side, so the cell is selected by
    // its position alone. The parse still shows, as it comes from the word itself and not from the
    // lexicon.
    EXPECT_TRUE(panel->wordsView()->englishVerse()->litWords().isEmpty());
    EXPECT_EQ(panelUiSelectedCells(*panel), QList<int>{3});
    EXPECT_TRUE(breakdown->card()->isActive());
    EXPECT_FALSE(breakdown->lexiconCard());
    ASSERT_TRUE(breakdown->parseLines());
    EXPECT_EQ(breakdown->parseLines()->lineText(), QStringLiteral("Conjunction"));

    // The two λόγος one after the other: one read.
    panelUiTapCell(*panel, 2);
    panelUiTapCell(*panel, 4);
    // The first read came from the seed. The taps in between moved the selection off that id, so
    // cell 2 reads it anew; cell 4 has the same id as cell 2 and adds no third read.
    EXPECT_EQ(harness.feed.asked, (QStringList{"G3056", "G3056"}));
    EXPECT_EQ(panel->wordsView()->englishVerse()->litWords(), (QList<int>{10, 17}));
    EXPECT_EQ(panelUiSelectedCells(*panel), (QList<int>{2, 4}));
    // One breakdown widget lives through all these selections and takes new inputs. That is also
    // why the pointer fetched at the start could be used down to here.
    EXPECT_EQ(panel->wordsView()->breakdown(), breakdown);
}

TEST(OriginalTextPanelUi, TheLexiconCardAsAnswersCome)
{
    OriginalTextFixture::LexiconFeed feed;
    OriginalTextBreakdownDeps deps;
    // Feed and lookup are used by reference, so the feed is declared before the breakdown and is
    // destroyed after it.
    deps.lookup = [&](QString id) { return feed.read(id); };
    deps.speech = silentSpeech();
    OriginalTextBreakdown::Inputs inputs;
    inputs.token = OriginalTextFixture::original(
        QStringLiteral("אֱלֹהִים"), QStringLiteral("H0430"), QStringLiteral("HNcmpa"), QStringLiteral("God"), QStringLiteral("ʼĕlôhîym"));
    inputs.scriptStyle = fontPx(24);
    OriginalTextBreakdown breakdown(inputs, deps);
    breakdown.resize(420, 600);
    breakdown.show();
    TestSupport::pumpEvents();

    // A Hebrew plural common noun: its gender is the lexicon's, so no parse before an answer.
    EXPECT_FALSE(breakdown.parseLines());
    LexiconSpeakButton *speak = breakdown.speakButton();
    ASSERT_TRUE(speak);
    ASSERT_TRUE(breakdown.lexiconCard());
    EXPECT_TRUE(breakdown.lexiconCard()->waiting());

    const LexiconEntryRecord brief = OriginalTextFixture::entry("hebrew-primary", "Brief Hebrew", "H0430", "אֱלֹהִים");
    const LexiconEntryRecord bdb = OriginalTextFixture::entry("hebrew-bdb", "BDB", "H0430", "אֱלֹהִים");
    // Adds a first stage to the read without ending it. Pending tells the card that an online
    // answer is still to come, but the entry already at hand ends the waiting and supplies what
    // the parse needed.
    feed.sinks.at(0).add(panelUiAnswer({brief}, OnlineLexiconState::pending));
    TestSupport::pumpEvents();
    ASSERT_TRUE(breakdown.parseLines());
    EXPECT_TRUE(breakdown.parseLines()->lineText().startsWith(QStringLiteral("Noun")));
    // With a single entry there is nothing to choose, so the card names the source itself and
    // shows no pills.
    EXPECT_EQ(breakdown.lexiconCard()->namedSource(), QStringLiteral("Brief Hebrew"));
    EXPECT_FALSE(breakdown.lexiconCard()->showsPills());
    // The word's own row, speech and all, stays across answers.
    EXPECT_EQ(breakdown.speakButton(), speak);

    // Two entries: pills name them, the entry does not.
    feed.sinks.at(0).add(panelUiAnswer({brief, bdb}, OnlineLexiconState::pending));
    TestSupport::pumpEvents();
    EXPECT_TRUE(breakdown.lexiconCard()->showsPills());
    EXPECT_TRUE(breakdown.lexiconCard()->namedSource().isEmpty());
    // The pills are looked up afresh after each answer or tap instead of being kept, because the
    // card may have rebuilt them by then.
    QList<LexiconPill *> pills = breakdown.lexiconCard()->findChild<LexiconSourcePills *>()->pills();
    ASSERT_EQ(pills.size(), 2);
    EXPECT_TRUE(pills.at(0)->isSelected());
    TestSupport::tapCentre(pills.at(1));
    TestSupport::pumpEvents();
    pills = breakdown.lexiconCard()->findChild<LexiconSourcePills *>()->pills();
    EXPECT_TRUE(pills.at(1)->isSelected());

    // The online answer puts a third source first; the reader's choice stays.
    const LexiconEntryRecord online = OriginalTextFixture::entry("hebrew-online", "Online", "H0430", "אֱלֹהִים");
    // The last stage reports that the online lookup failed while still carrying entries. The
    // failed state and the unavailable source are what the notice with its retry button is there
    // to show.
    LexiconSources failed = panelUiAnswer({online, brief, bdb}, OnlineLexiconState::failed);
    failed.unavailableSources = {LexiconSourceConfig{"hebrew-x", "Extra Lexicon (online)", "t", 9, "H"}};
    feed.sinks.at(0).add(failed);
    // Ends the read, so no further stage can follow and the card is settled.
    feed.sinks.at(0).close();
    TestSupport::pumpEvents();
    pills = breakdown.lexiconCard()->findChild<LexiconSourcePills *>()->pills();
    ASSERT_EQ(pills.size(), 3);
    // The choice is kept by source and not by place: BDB was pill 1 of Brief Hebrew and BDB, and
    // with Online in front it is pill 2 of three. Keeping the number would have switched the
    // reader to Brief Hebrew.
    EXPECT_TRUE(pills.at(2)->isSelected());
    // The notice's retry reads again.
    LexiconOnlineNotice *notice = breakdown.lexiconCard()->findChild<LexiconOnlineNotice *>();
    ASSERT_TRUE(notice && notice->retryButton());
    TestSupport::tapCentre(notice->retryButton());
    TestSupport::pumpEvents();
    EXPECT_EQ(feed.asked, (QStringList{"H0430", "H0430"}));
    // A retry starts over: the entries of the first read are gone and the card waits again, now on
    // the feed's second sink.
    EXPECT_TRUE(breakdown.lexiconCard()->waiting());

    // Settled without an entry.
    feed.sinks.at(1).close();
    TestSupport::pumpEvents();
    // The message drops the padding zero of the id, so H0430 is written H430, while the lookup
    // above is still asked with the padded form.
    EXPECT_EQ(breakdown.lexiconCard()->statusText(), QStringLiteral("No lexicon entry for H430 on this device."));

    // A word without an id after one with: the read is cancelled, no card.
    inputs.token = OriginalTextFixture::original(QStringLiteral("וְ"), QString(), QStringLiteral("HC"));
    // Gives the same widget a new word. The count of reads stays at two, since a word without an
    // id asks for nothing.
    breakdown.setInputs(inputs);
    TestSupport::pumpEvents();
    EXPECT_FALSE(breakdown.lexiconCard());
    EXPECT_EQ(feed.asked.size(), 2);
}

TEST(OriginalTextPanelUi, GlossLinesAndTheSpeakButton)
{
    OriginalTextFixture::LexiconFeed feed;
    OriginalTextBreakdownDeps deps;
    deps.lookup = [&](QString id) { return feed.read(id); };
    deps.speech = silentSpeech();
    // One gloss and what should be shown for it. The phrase is the English matched to the word;
    // shown is empty when no gloss line is expected, and untranslated says whether the separate
    // remark on an untranslated word appears.
    struct Case
    {
        QString gloss;
        std::optional<QString> phrase;
        QString shown;
        bool untranslated;
    };
    // Brackets around supplied words are taken off, so "[he] said" reads "→ he said". An empty
    // gloss falls back to the English phrase. The object marker does not fall back: it gives no
    // gloss line even though the phrase "the" is there, and the untranslated remark takes its
    // place. With neither gloss nor phrase both stay away.
    const QList<Case> cases = {
        {QStringLiteral("[he] said"), std::nullopt, QStringLiteral("→ he said"), false},
        {QStringLiteral("[the]"), std::nullopt, QStringLiteral("→ the"), false},
        {QStringLiteral("<obj.>"), QStringLiteral("the"), QString(), true},
        {QString(), QStringLiteral("Word"), QStringLiteral("→ Word"), false},
        {QString(), std::nullopt, QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gloss.toStdString());
        OriginalTextBreakdown::Inputs inputs;
        inputs.token = OriginalTextFixture::original(QStringLiteral("λόγος"), QStringLiteral("G3056"), QStringLiteral("N-NSM"), c.gloss);
        inputs.englishPhrase = c.phrase;
        OriginalTextBreakdown breakdown(inputs, deps);
        // There may be no gloss widget at all; that counts as an empty text here, so one
        // comparison serves every case.
        EXPECT_EQ(breakdown.glossText() ? breakdown.glossText()->shownText() : QString(), c.shown);
        EXPECT_EQ(breakdown.untranslatedText().isEmpty(), !c.untranslated);
    }

    // A word in Latin letters gets no speech. The button is hidden and its size hint is zero, so a
    // layout leaves no gap for it.
    LexiconSpeakButton latin(QStringLiteral("logos"), QStringLiteral("logos"), nullptr, silentSpeech());
    EXPECT_FALSE(latin.isShown());
    EXPECT_EQ(latin.sizeHint(), QSize(0, 0));
    LexiconSpeakButton greek(QStringLiteral("λόγος"), QStringLiteral("lógos"), nullptr, silentSpeech());
    EXPECT_TRUE(greek.isShown());
    EXPECT_EQ(greek.toolTip(), QStringLiteral("Pronounce"));
    EXPECT_GE(greek.sizeHint().width(), 34);
    // The engine is made late: a button that is merely built, and even counts as shown, has not
    // yet called its factory.
    EXPECT_FALSE(greek.speaker()->hasEngine());
}

TEST(OriginalTextPanelUi, TheViewSwitchKeepsTheSelectionAndStartsANewBreakdown)
{
    PanelUiHarness harness;
    std::unique_ptr<OriginalTextPanel> panel = harness.make(harness.inputs());
    panelUiTapCell(*panel, 2);
    EXPECT_EQ(harness.toggles, 1);
    // A copy, not a reference, so that the comparison after the two switches is against the
    // selection as it was before them.
    const OriginalTextSelection selected = panel->state().selection();
    EXPECT_EQ(harness.feed.asked, QStringList{"G3056"});

    QList<GrammarSegment *> segments = panel->viewSwitch()->segmentedSwitch()->segments();
    // The segments stand in the order words, rules, clauses, so index 1 opens the rules view.
    segments.at(1)->click();
    PanelUiHarness::settle();
    EXPECT_EQ(harness.counted, QStringList{"grammar_rules"});
    // The harness only counts the request and leaves the panel collapsed, so going to a grammar
    // view asks for expansion a second time. Going back to the words asks for none, which is why
    // the count is still 2 further down.
    EXPECT_EQ(harness.toggles, 2);
    // The words view is gone while a grammar view is showing. Pointers into it must not be kept
    // across the switch; the test fetches the view again afterwards.
    EXPECT_FALSE(panel->wordsView());
    ASSERT_TRUE(panel->grammarView());

    panel->viewSwitch()->segmentedSwitch()->segments().at(0)->click();
    PanelUiHarness::settle();
    EXPECT_EQ(harness.counted, QStringList{"grammar_rules"});
    EXPECT_EQ(harness.toggles, 2);
    ASSERT_TRUE(panel->wordsView());
    // A fresh breakdown reads again; the selection is as it was.
    EXPECT_EQ(harness.feed.asked, (QStringList{"G3056", "G3056"}));
    EXPECT_EQ(panel->state().selection(), selected);
    EXPECT_EQ(panelUiSelectedCells(*panel), (QList<int>{2, 4}));
}

// Waits for the shared future and passes on its value. The future is taken by value so that it
// lives in the coroutine's own frame while suspended; a lambda that is itself a coroutine would
// keep its captures in the lambda object, which may be gone by the time it resumes.
Task<std::optional<QList<VerseClause>>> panelUiHeldClauses(SharedFuture<std::optional<QList<VerseClause>>> answer)
{
    co_return co_await answer;
}

TEST(OriginalTextPanelUi, TheClausesViewFillsWhenTheClausesArriveAndOpensRulesFromItsFlags)
{
    PanelUiHarness harness;
    harness.answer = OriginalTextFixture::hebrewVerse();
    // Holds the answer back until setValue, which lets the test look at the clauses view while the
    // load is still open.
    Promise<std::optional<QList<VerseClause>>> clauses;
    OriginalTextPanelDeps deps = harness.deps();
    deps.state.grammar.clausesFor = [&clauses](QString, int, int) { return panelUiHeldClauses(clauses.future()); };
    // Every verb of the verse in one story-sequence match, so that a card flags it.
    deps.state.grammar.readingOf = [](const GrammarVerse &verse) {
        GrammarMatch match;
        match.rule.id = QStringLiteral("hebrew.story-sequence");
        match.rule.name = QStringLiteral("Story sequence");
        match.grammarSlots = {GrammarSlot{QStringLiteral("VERB"), {0}}, GrammarSlot{QStringLiteral("VERB"), {4}}};
        return GrammarReading::withMatches(verse, {match});
    };
    OriginalTextPanel panel(harness.inputs(), deps);
    panel.resize(460, 1200);
    panel.show();
    PanelUiHarness::settle();

    // Index 2 is the clauses view, opened while its data is still missing.
    panel.viewSwitch()->segmentedSwitch()->segments().at(2)->click();
    PanelUiHarness::settle();
    auto *waiting = qobject_cast<GrammarClausesView *>(panel.grammarView());
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->cards().isEmpty());
    // A load that has not ended is not the same as clauses that are absent: no message may show
    // yet, and the verse's English stands there in the meantime.
    EXPECT_EQ(waiting->messageText(), QString());
    EXPECT_FALSE(waiting->englishText().isEmpty());

    // Three clauses separated by semicolons, hence three cards and the count of 3 in the segment's
    // label.
    clauses.setValue(parseVerseClauses(u"v=0|s=1;^0|v=2|s=3;v=4|s=5"));
    PanelUiHarness::settle();
    // The view is fetched and cast again after each step, since an arriving load or a tap may have
    // replaced the widget.
    auto *list = qobject_cast<GrammarClausesView *>(panel.grammarView());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->cards().size(), 3);
    EXPECT_EQ(panel.viewSwitch()->segmentedSwitch()->segments().at(2)->text(), QStringLiteral("Clauses · 3"));

    // A card opens its detail; its rule flag opens the rules view at that rule.
    TestSupport::tapCentre(list->cards().at(2)->head()->button());
    PanelUiHarness::settle();
    auto *open = qobject_cast<GrammarClausesView *>(panel.grammarView());
    ASSERT_TRUE(open && open->detail());
    // The open clause is counted from one, so the card at index 2 is clause 3.
    EXPECT_EQ(panel.state().grammar().openClause, 3);
    // Goes back to the list first, because the rule flags tapped next sit on the cards and not in
    // the detail.
    open->detail()->allClausesButton()->click();
    PanelUiHarness::settle();
    auto *back = qobject_cast<GrammarClausesView *>(panel.grammarView());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->cards().at(0)->ruleFlags().size(), 1);
    TestSupport::tapCentre(back->cards().at(0)->ruleFlags().first()->button());
    PanelUiHarness::settle();
    auto *rules = qobject_cast<GrammarRulesView *>(panel.grammarView());
    ASSERT_TRUE(rules);
    // Rules are counted from one as well: the reading holds a single match, and it is rule 1.
    EXPECT_EQ(rules->shownRule(), 1);
    rules->detail()->allRulesButton()->click();
    PanelUiHarness::settle();
    auto *ruleList = qobject_cast<GrammarRulesView *>(panel.grammarView());
    ASSERT_TRUE(ruleList && ruleList->list());
    // Zero stands for no rule open, which is what shows the list again.
    EXPECT_EQ(panel.state().grammar().openRule, 0);
}

TEST(OriginalTextPanelUi, AnotherReadingFontRestylesWithoutLoadingAgain)
{
    // The families have to be registered before the panel is styled; with an unknown family Qt
    // would fall back to another font, and the comparisons below would prove little.
    TestSupport::loadReadingFonts();
    PanelUiHarness harness;
    harness.reading.setFontFamily(QStringLiteral("Cardo"));
    std::unique_ptr<OriginalTextPanel> panel = harness.make(harness.inputs(QStringLiteral("Word")));
    // Taken as a copied string, so it still holds the old family after the restyle.
    const QString before = panel->wordsView()->englishVerse()->style().font.family();
    harness.reading.setFontFamily(QStringLiteral("EB Garamond"));
    harness.reading.setFontWeight(600);
    PanelUiHarness::settle();
    // A change of font or weight must reach the widgets without another load of the verse.
    EXPECT_EQ(harness.loads, 1);
    const OriginalTextStyle english = panel->wordsView()->englishVerse()->style();
    EXPECT_NE(english.font.family(), before);
    // 600 on the preference's scale is Qt's DemiBold.
    EXPECT_EQ(english.font.weight(), QFont::DemiBold);
    EXPECT_EQ(english.lineHeight, 1.65);
    // The Greek takes the family, never the weight.
    const OriginalTextStyle greek = originalTextScriptStyle(harness.reading, false);
    EXPECT_EQ(greek.font.family(), english.font.family());
    EXPECT_EQ(greek.font.weight(), QFont::Normal);
    EXPECT_EQ(greek.lineHeight, 1.6);
    // The second argument picks the script: false gave the Greek style with a line height of 1.6,
    // and true gives the taller 1.8.
    EXPECT_EQ(originalTextScriptStyle(harness.reading, true).lineHeight, 1.8);
    // The seeded selection also survives: index 10 is the first "Word".
    EXPECT_EQ(panel->state().selection().englishIndex, 10);
}

TEST(OriginalTextPanelUi, AVerseTheTaggedTextLacksShowsTheMessageUnderAWorkingHeader)
{
    PanelUiHarness harness;
    harness.answer.reset();
    std::unique_ptr<OriginalTextPanel> panel = harness.make(harness.inputs());
    EXPECT_EQ(panel->message(), OriginalTextPanel::kMissingText);
    EXPECT_FALSE(panel->wordsView());
    // The header does not depend on the verse having loaded, so its control still reports the tap
    // when there is only a message below it.
    TestSupport::tapCentre(panel->header()->expandControl());
    EXPECT_EQ(harness.toggles, 1);
    // The tap merely reports to the host, and it is the host that sets the state; the test plays
    // that part here.
    panel->setExpanded(true);
    EXPECT_EQ(panel->header()->expandControl()->toolTip(), QStringLiteral("Collapse"));
}

TEST(OriginalTextPanelUi, TheVerseSheetHostsThePanelAndKeepsItAcrossExpanding)
{
    ScopedMotionPolicy motion(false);
    PanelUiHarness harness;
    NavigatorWindow window(QSize(460, 900));
    CommentarySheetInputs inputs;
    inputs.bookId = QStringLiteral("john");
    inputs.bookName = QStringLiteral("John");
    inputs.chapter = 1;
    inputs.verse = 1;
    inputs.translationId = QStringLiteral("kjv");
    inputs.hinge = false;
    inputs.initialTab = CommentarySheetTab::original;
    // The pair is occurrence first and then word. It reaches the panel as focusOccurrence 1 and
    // focusWord "Word", which is checked below.
    inputs.sourceWord = std::make_pair(1, QStringLiteral("Word"));
    inputs.ticker = &window.frames;
    inputs.model.onlineLookup = [](QString, QString, int, int) -> Task<OnlineVerseCommentary> { co_return OnlineVerseCommentary{}; };
    inputs.model.installedEntries = [](const QString &, int, int) { return QList<CommentaryEntry>(); };
    inputs.model.panelShown = [](const QString &) {};
    inputs.model.panelHidden = [] {};
    inputs.model.countAction = [](const QString &) {};
    // Keeps the inputs of each panel the sheet builds. Its size at the end shows that expanding
    // and collapsing built no second one.
    QList<OriginalTextPanelInputs> made;
    inputs.interlinearPanel = [&](const OriginalTextPanelInputs &panelInputs) -> QWidget * {
        made.append(panelInputs);
        // Returned without a parent; the sheet puts it into its tab.
        return new OriginalTextPanel(panelInputs, harness.deps());
    };
    auto *body = new CommentarySheetBody(std::move(inputs));
    auto *layout = new QVBoxLayout(window.page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body);
    PanelUiHarness::settle();

    auto *panel = qobject_cast<OriginalTextPanel *>(body->tabContent());
    ASSERT_TRUE(panel);
    ASSERT_EQ(made.size(), 1);
    // The key is made of the view, translation, book, chapter and verse. The focus word is not
    // part of it.
    EXPECT_EQ(made.at(0).identityKey(), QStringLiteral("original:kjv:john:1:1"));
    EXPECT_EQ(made.at(0).focusWord, QStringLiteral("Word"));
    EXPECT_EQ(made.at(0).focusOccurrence, 1);
    EXPECT_EQ(panel->state().selection().englishIndex, 17);
    EXPECT_FALSE(body->state().expanded());

    // A tap on a collapsed sheet expands it; the panel stays, with its selection.
    panelUiTapCell(*panel, 3);
    PanelUiHarness::settle();
    EXPECT_TRUE(body->state().expanded());
    // The same pointer as before: the sheet passes the new state on to the living panel. Building
    // another would lose the tapped cell, seed "Word" again and load a second time.
    EXPECT_EQ(body->tabContent(), panel);
    EXPECT_EQ(panel->header()->expandControl()->toolTip(), QStringLiteral("Collapse"));
    EXPECT_EQ(panel->state().selection().originalIndex, 3);
    EXPECT_EQ(harness.loads, 1);
    // The same control now asks for the opposite, and the sheet collapses, again around the same
    // panel.
    TestSupport::tapCentre(panel->header()->expandControl());
    PanelUiHarness::settle();
    EXPECT_FALSE(body->state().expanded());
    EXPECT_EQ(body->tabContent(), panel);
    EXPECT_EQ(made.size(), 1);
}

// The generated assets: John 1:1 and Genesis 1:1 in the KJV, a verse the Greek lacks, and
// the ESV standing on the BSB.
TEST(OriginalTextPanelUi, RealVerses)
{
    if (!TestSupport::generatedAssetExists("assets/tagged_text/TAGNT_john.json")
        || !TestSupport::generatedAssetExists("assets/tagged_text/TAHOT_genesis.json")) {
        GTEST_SKIP() << "the tagged text was not generated";
    }
    // Declared before the harness and the panels, whose loads read from it by reference.
    TestSupport::GeneratedSourceText g;
    PanelUiHarness harness;
    harness.load = [&g](QString book, int chapter, int verse, QString translation) {
        return OriginalTextAlignment::load(book, chapter, verse, translation, g.deps());
    };
    // Opens a verse of the real text and waits for it. The wait comes after make, whose few pumps
    // need not be enough for a load from the assets; the last settle lets the loaded verse be laid
    // out.
    const auto open = [&](const char *book, int chapter, int verse, const char *translation, std::optional<QString> word) {
        OriginalTextPanelInputs inputs = harness.inputs(std::move(word));
        inputs.bookId = QString::fromUtf8(book);
        inputs.chapter = chapter;
        inputs.verse = verse;
        inputs.translationId = QString::fromUtf8(translation);
        std::unique_ptr<OriginalTextPanel> panel = harness.make(inputs);
        EXPECT_TRUE(TestSupport::waitFor([&] { return !panel->loading(); }, 60s));
        PanelUiHarness::settle();
        return panel;
    };

    std::unique_ptr<OriginalTextPanel> john = open("john", 1, 1, "kjv", QStringLiteral("Word"));
    ASSERT_TRUE(john->wordsView());
    // A reference into the panel's state, valid as long as this panel lives and keeps its verse.
    const OriginalTextAlignment &johnVerse = *john->state().alignment();
    const int word = *john->state().selection().englishIndex;
    EXPECT_EQ(johnVerse.english.at(word).text, QStringLiteral("Word"));
    EXPECT_EQ(johnVerse.english.at(word).strong, QStringLiteral("G3056"));
    ASSERT_TRUE(john->state().breakdownIndex());
    EXPECT_EQ(johnVerse.original.at(*john->state().breakdownIndex()).text, QStringLiteral("λόγος"));
    EXPECT_FALSE(johnVerse.isHebrew);

    std::unique_ptr<OriginalTextPanel> genesis = open("genesis", 1, 1, "kjv", QStringLiteral("God"));
    ASSERT_TRUE(genesis->wordsView());
    const OriginalTextAlignment &creation = *genesis->state().alignment();
    EXPECT_TRUE(creation.isHebrew);
    // The id keeps its padding zero inside the state, in the same form as in the tagged words.
    EXPECT_EQ(genesis->state().selection().focusStrong, QStringLiteral("H0430"));
    ASSERT_TRUE(genesis->state().breakdownIndex());
    EXPECT_EQ(creation.original.at(*genesis->state().breakdownIndex()).strong, QStringLiteral("H0430"));
    const QList<GrammarOriginalCell *> cells = genesis->wordsView()->grid()->cells();
    ASSERT_GE(cells.size(), 2);
    // Hebrew runs from right to left, so the first word must lie to the right of the second. Both
    // corners are mapped to the panel, because positions relative to different parents could not
    // be compared.
    EXPECT_GT(cells.at(0)->mapTo(genesis.get(), QPoint()).x(), cells.at(1)->mapTo(genesis.get(), QPoint()).x());

    // The Greek text behind this build lacks the verse the KJV has here.
    std::unique_ptr<OriginalTextPanel> lacking = open("acts", 8, 37, "kjv", std::nullopt);
    EXPECT_EQ(lacking->message(), OriginalTextPanel::kMissingText);

    // The ESV is aligned through the BSB, an open data set the build may lack.
    if (TestSupport::generatedAssetExists("assets/word_study/strong_index_bsb.json")) {
        std::unique_ptr<OriginalTextPanel> esv = open("john", 3, 16, "esv", std::nullopt);
        EXPECT_EQ(esv->sourceNote(), QStringLiteral("Shown in the BSB, which carries the alignment — ESV has no tagged edition."));
    }
}

// Grabs looked at by eye: John 3:16 in the KJV with "loved" tapped, over the built-in
// lexicons; Genesis 1:1 with a Hebrew word tapped, over the built-in sentence structure,
// whose credit then closes the panel.
TEST(OriginalTextPanelUi, GrabsOfTheInterlinear)
{
    if (!TestSupport::generatedAssetExists("assets/tagged_text/TAGNT_john.json")
        || !TestSupport::generatedAssetExists("assets/tagged_text/TAHOT_genesis.json")) {
        GTEST_SKIP() << "the tagged text was not generated";
    }
    TestSupport::loadReadingFonts();
    TestSupport::GeneratedSourceText g;
    // Opens one verse, lets the caller tap something and saves the page once all its parts have
    // arrived. An ASSERT in here leaves this lambda and not the whole test, so a failure on one
    // verse does not keep the next from being grabbed.
    const auto grab
        = [&g](const char *book, int chapter, int verse, const std::function<void(OriginalTextPanel &)> &tap, const QString &name) {
              PanelUiRealPage real(g, book, chapter, verse, 1400, true);
              TestSupport::PalettePage &page = real.page;
              OriginalTextPanel *panel = real.panel;
              PanelUiHarness::settle();
              ASSERT_TRUE(panel->wordsView());
              tap(*panel);
              // The lexicons answer in their own time, and a grab taken earlier would show a
              // waiting card. The breakdown is fetched anew on every poll, so a rebuilt one is no
              // problem.
              EXPECT_TRUE(TestSupport::waitFor(
                  [&] {
                      OriginalTextBreakdown *breakdown = panel->wordsView()->breakdown();
                      return breakdown->lexiconCard() && !breakdown->lexiconCard()->waiting();
                  },
                  30s));
              PanelUiHarness::settle();
              const bool hebrew = panel->state().alignment()->isHebrew;
              // The credit appears when the sentence structure has been loaded, separately from
              // the lexicon answer. Waiting for it keeps the picture from missing its last line.
              EXPECT_TRUE(TestSupport::waitFor([&] { return panel->attribution().contains(grammarStructureCredit(hebrew)); }, 30s));
              // Checks both directions: the ETCBC4 credit must be there for Hebrew and must not be
              // there for Greek.
              EXPECT_EQ(panel->attribution().contains(QLatin1String("ETCBC4")), hebrew);
              PanelUiHarness::settle();
              TestSupport::saveGrab(page.grab().toImage(), name);
          };

    grab(
        "john", 3, 16,
        [](OriginalTextPanel &panel) {
            const OriginalTextAlignment &verse = *panel.state().alignment();
            // Taps the first "loved" and stops. If the verse had none, nothing would be tapped and
            // the check on the selection after the loop would fail.
            for (qsizetype i = 0; i < verse.english.size(); ++i) {
                if (verse.english.at(i).text == QLatin1String("loved")) {
                    panelUiTapWord(panel, int(i));
                    break;
                }
            }
            ASSERT_TRUE(panel.state().selection().englishIndex);
            ASSERT_TRUE(panel.state().breakdownIndex());
            EXPECT_FALSE(panel.wordsView()->englishVerse()->litWords().isEmpty());
        },
        QStringLiteral("interlinear_john_3_16_loved"));
    // Cell 2 is the third word of the verse, counted from its beginning on the right.
    grab(
        "genesis", 1, 1, [](OriginalTextPanel &panel) { panelUiTapCell(panel, 2); }, QStringLiteral("interlinear_genesis_1_1"));
}

// Looked at by eye: John 3:16 over the built-in grammar data, which has no Greek structure
// or clauses: the rules view with its note, the clauses view with its message.
TEST(OriginalTextPanelUi, GrabsOfTheGrammarViewsOfAGreekVerseWithoutItsData)
{
    if (!TestSupport::generatedAssetExists("assets/tagged_text/TAGNT_john.json")) {
        GTEST_SKIP() << "the tagged text was not generated";
    }
    TestSupport::loadReadingFonts();
    TestSupport::GeneratedSourceText g;
    // Built without the lexicons, as no word is tapped and no entry is shown in these pictures.
    PanelUiRealPage real(g, "john", 3, 16, 1100);
    TestSupport::PalettePage &page = real.page;
    OriginalTextPanel *panel = real.panel;
    // The structure and the clauses are two loads that end in either order; the rules view's
    // note needs the first, the clauses view's message the second.
    EXPECT_TRUE(
        TestSupport::waitFor([&] { return panel->state().grammar().clausesLoaded && panel->state().grammar().structureMissing; }, 30s));
    PanelUiHarness::settle();

    // The page is shared by both grabs, so each view is opened in turn and saved before the next
    // replaces it.
    panel->viewSwitch()->segmentedSwitch()->segments().at(2)->click();
    PanelUiHarness::settle();
    auto *clauses = qobject_cast<GrammarClausesView *>(panel->grammarView());
    ASSERT_TRUE(clauses);
    EXPECT_EQ(clauses->messageText(),
        QStringLiteral("The clauses are not on this device yet: they come with the Lexicon indexes (Library → Lexicon)."));
    TestSupport::saveGrab(page.grab().toImage(), QStringLiteral("grammar_clauses_john_3_16"));

    panel->viewSwitch()->segmentedSwitch()->segments().at(1)->click();
    PanelUiHarness::settle();
    auto *rules = qobject_cast<GrammarRulesView *>(panel->grammarView());
    ASSERT_TRUE(rules);
    EXPECT_TRUE(rules->showsStructureNote());
    TestSupport::saveGrab(page.grab().toImage(), QStringLiteral("grammar_rules_john_3_16"));
}

// Looked at by eye: Hebrew verses over the built-in sentence structure, the rules view's
// list and one rule opened in each: the subject set first in Genesis 6:8, the clause with
// no verb in Deuteronomy 6:4, “holy” three times in Isaiah 6:3, “in the day” with an
// infinitive in Genesis 2:17.
TEST(OriginalTextPanelUi, GrabsOfTheGrammarRulesOfHebrewVerses)
{
    if (!TestSupport::generatedAssetExists("assets/tagged_text/TAHOT_genesis.json")
        || !TestSupport::generatedAssetExists("assets/lexicons/grammar_structure.json")) {
        GTEST_SKIP() << "the tagged Hebrew text or its structure was not generated";
    }
    TestSupport::loadReadingFonts();
    TestSupport::GeneratedSourceText g;
    // Saves two pictures for a verse: the list of rules under the given name, and the wanted rule
    // opened under the same name with "_rule" added. As above, a failed ASSERT ends this verse
    // only.
    const auto grab = [&g](const char *book, int chapter, int verse, const char *ruleId, const QString &name) {
        PanelUiRealPage real(g, book, chapter, verse, 1100);
        TestSupport::PalettePage &page = real.page;
        OriginalTextPanel *panel = real.panel;
        // The rules are read from the structure, so the list is opened only after it has arrived.
        EXPECT_TRUE(TestSupport::waitFor([&] { return panel->state().grammar().structure.has_value(); }, 30s)) << name.toStdString();
        PanelUiHarness::settle();

        panel->viewSwitch()->segmentedSwitch()->segments().at(1)->click();
        PanelUiHarness::settle();
        auto *rules = qobject_cast<GrammarRulesView *>(panel->grammarView());
        ASSERT_TRUE(rules && rules->list());
        const GrammarReading &reading = *panel->state().grammar().cachedReading();
        // Stays at -1 when the verse has no match for the rule, and the ASSERT after the loop then
        // names the missing rule id.
        qsizetype row = -1;
        // A rule can match more than once in a verse; the first match is taken.
        for (qsizetype k = 0; k < reading.matches.size(); ++k) {
            if (reading.matches.at(k).rule.id == QLatin1String(ruleId)) {
                row = k;
                break;
            }
        }
        ASSERT_GE(row, 0) << ruleId;
        // The rows must stand one to one with the matches, since an index found among the matches
        // is used below to tap a row.
        ASSERT_EQ(rules->list()->rows().size(), reading.matches.size());
        TestSupport::saveGrab(page.grab().toImage(), name);

        TestSupport::tapCentre(rules->list()->rows().at(row));
        PanelUiHarness::settle();
        // Fetched again, because the view that held the list may have been replaced by the tap.
        // The row was kept as a plain number and is still good.
        auto *open = qobject_cast<GrammarRulesView *>(panel->grammarView());
        ASSERT_TRUE(open && open->detail());
        // Rows count from zero and shown rules from one, so the match in row 0 opens as rule 1.
        EXPECT_EQ(open->shownRule(), int(row) + 1);
        PanelUiHarness::settle();
        TestSupport::saveGrab(page.grab().toImage(), name + QStringLiteral("_rule"));
    };
    grab("genesis", 6, 8, "hebrew.fronted", QStringLiteral("grammar_rules_genesis_6_8"));
    grab("deuteronomy", 6, 4, "hebrew.verbless", QStringLiteral("grammar_rules_deuteronomy_6_4"));
    grab("isaiah", 6, 3, "hebrew.repetition", QStringLiteral("grammar_rules_isaiah_6_3"));
    grab("genesis", 2, 17, "hebrew.beyom", QStringLiteral("grammar_rules_genesis_2_17"));
}
