/*
 * Checks which sections, pills and entry a word-study sheet shows as its sources arrive. A harness
 * builds the model from a quick first result, fake reference lookups, a fake clock and a stream
 * that the test feeds. Starting the model asks for the stream and for the availability of an
 * article and a dictionary entry; fed lists then change the view. Replies and stream events need
 * the event loop, so tests pump it before they look, except where the state before that turn is
 * the point.
 */
#include "features/bible/application/word_study/word_study_reference_index.h"
#include "features/bible/application/word_study/word_study_sources_model.h"

#include "utils/clock.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using S = WordStudySection;

namespace {

// The two availability answers and the Latin entries can be set by a test, before the model
// starts. The remaining lookups find nothing, since the tests look at which sections appear and
// not at their content.
class FakeReferences final : public WordStudyReferenceIndex
{
public:
    bool hasArticleAnswer = false;
    bool dictionary = false;
    QList<LexiconEntryRecord> latin;
    QString askedLanguage;

    Task<bool> hasArticle(QString) override { co_return hasArticleAnswer; }
    Task<bool> hasEntry(QString language, QString) override
    {
        askedLanguage = language;
        co_return dictionary;
    }
    Task<QList<LexiconEntryRecord>> latinEntriesForForm(QString) override { co_return latin; }
    Task<std::optional<IsbeArticle>> article(QString) override { co_return std::nullopt; }
    Task<std::optional<DictionaryResult>> dictionaryEntry(QString, QString) override { co_return std::nullopt; }
    Task<std::optional<LatinLemmaStats>> latinStats(QString) override { co_return std::nullopt; }
};

LexiconEntryRecord entry(const QString &source, const QString &definition = QStringLiteral("to love"))
{
    LexiconEntryRecord e;
    e.sourceId = source;
    e.sourceLabel = source;
    e.strongNumber = "G0025";
    e.lemma = "ἀγαπάω";
    e.definition = definition;
    e.usage = "love";
    return e;
}

WordStudyResult fastResult()
{
    WordStudyResult result;
    result.word = "loved";
    result.strongNumber = "G0025";
    result.hasStrongNumber = true;
    result.sourceId = "kjv";
    result.alignmentOutcome = WordAlignmentOutcome::exact;
    result.lexiconEntry = entry("greek-primary");
    return result;
}

// A model over a stream the test feeds.
struct Harness
{
    // The dependencies hold the addresses of members and functions that capture the harness, so it
    // must stay where it was built. The model is the last member and is destroyed before what it
    // points to.
    explicit Harness(WordStudyResult fast = fastResult(), QString translation = "kjv")
    {
        WordStudySourcesDeps deps;
        deps.references = &references;
        deps.clock = &clock;
        deps.preferredSourceIds = [this] {
            ++orderReads;
            return QStringList{"greek-primary"};
        };
        deps.stagedSources = [this](QString number, QStringList) {
            asked.append(number);
            // A fresh sink for each request, so feed() reaches the newest stream; a test that
            // wants the previous one has to copy the sink first.
            sink = StreamSink<LexiconSources>();
            return sink.stream();
        };
        model = std::make_unique<WordStudySourcesModel>(std::move(fast), std::move(translation), deps);
    }

    void feed(const QList<LexiconEntryRecord> &entries)
    {
        sink.add(LexiconSources{entries, OnlineLexiconState::none, {}});
        // The event reaches the model through the event loop; without this the checks would still
        // see the old state.
        TestSupport::pumpEvents();
    }

    FakeClock clock;
    FakeReferences references;
    StreamSink<LexiconSources> sink;
    QStringList asked;
    int orderReads = 0;
    std::unique_ptr<WordStudySourcesModel> model;
};

} // namespace

TEST(WordStudySourcesModel, OneEntryShowsItsDefinitionWithoutPills)
{
    Harness h;
    h.model->start();
    TestSupport::pumpEvents();
    EXPECT_EQ(h.asked, QStringList({"G0025"}));
    EXPECT_EQ(h.orderReads, 1);
    // The stream is open but has delivered nothing, so the sources do not count as settled yet.
    EXPECT_FALSE(h.model->sourcesSettled());
    h.feed({entry("greek-primary")});
    EXPECT_TRUE(h.model->sourcesSettled());
    // One entry and no extras leave nothing to choose between, so there is no pills section.
    EXPECT_EQ(h.model->sections(),
        QList<S>({S::lexiconHeader, S::divider, S::definition, S::history, S::renderings, S::usageEtymology, S::footer}));
    EXPECT_EQ(h.model->pageKey(), "G0025");
    EXPECT_EQ(h.references.askedLanguage, "en");
}

TEST(WordStudySourcesModel, EncyclopediaReplacesOnlyTheDefinition)
{
    Harness h;
    h.references.hasArticleAnswer = true;
    h.model->start();
    h.feed({entry("greek-primary")});
    EXPECT_EQ(h.model->extraPills(), QStringList({"Encyclopedia"}));
    EXPECT_TRUE(h.model->sections().contains(S::pills));
    EXPECT_TRUE(h.model->sections().contains(S::definition));

    // Sources are numbered entries first, then extras: 0 is the only entry and 1 the encyclopedia.
    h.model->selectSource(1);
    EXPECT_TRUE(h.model->isbeSelected());
    EXPECT_EQ(h.model->sections(),
        QList<S>({S::lexiconHeader, S::divider, S::pills, S::encyclopedia, S::history, S::renderings, S::usageEtymology, S::footer}));
    // The entry behind usage, etymology and credit stays the source's.
    EXPECT_EQ(h.model->currentEntry()->sourceId, "greek-primary");
    // A split sheet shows tabs instead of pills.
    EXPECT_FALSE(h.model->sections(true).contains(S::pills));
}

TEST(WordStudySourcesModel, ExtrasFollowTheEntriesInOrder)
{
    Harness h;
    h.references.hasArticleAnswer = true;
    h.references.dictionary = true;
    h.model->start();
    h.feed({entry("greek-primary"), entry("greek-dodson")});
    EXPECT_EQ(h.model->extraPills(), QStringList({"Encyclopedia", "Dictionary"}));
    // Two entries take 0 and 1, the encyclopedia 2 and the dictionary 3.
    h.model->selectSource(3);
    EXPECT_TRUE(h.model->dictionarySelected());
    EXPECT_TRUE(h.model->sections().contains(S::dictionary));
    EXPECT_EQ(h.model->currentEntry()->sourceId, "greek-dodson");
}

TEST(WordStudySourcesModel, WithoutEntriesTheEncyclopediaShowsOnceSettled)
{
    WordStudyResult fast;
    fast.word = "so";
    Harness h(fast);
    h.references.hasArticleAnswer = true;
    h.model->start();
    TestSupport::pumpEvents();
    // No number and no Latin entry: no stream, settled on the next turn.
    EXPECT_TRUE(h.asked.isEmpty());
    EXPECT_TRUE(h.model->sourcesSettled());
    // A single extra is shown straight away without pills. With two of them, as below, pills and a
    // divider appear and the encyclopedia comes first.
    EXPECT_EQ(h.model->sections(), QList<S>({S::resultHeader, S::encyclopedia}));

    Harness both(fast);
    both.references.hasArticleAnswer = true;
    both.references.dictionary = true;
    both.model->start();
    TestSupport::pumpEvents();
    EXPECT_EQ(both.model->sections(), QList<S>({S::resultHeader, S::divider, S::pills, S::encyclopedia}));
}

TEST(WordStudySourcesModel, ExtraStaysNoneUntilSourcesSettle)
{
    WordStudyResult fast;
    fast.word = "so";
    Harness h(fast);
    h.references.hasArticleAnswer = true;
    // The availability answer is in, the sources not yet.
    h.model->start();
    // The event loop is deliberately not run after the start, so settling, which takes a turn even
    // without a stream, has not happened.
    EXPECT_FALSE(h.model->sourcesSettled());
    EXPECT_EQ(h.model->extraSelected(), std::nullopt);
}

TEST(WordStudySourcesModel, LateListsMoveTheViewOnlyEarlyAndUntouched)
{
    // The later list puts another entry first, so the current entry tells whether the view moved
    // to the new front or stayed with the entry being read.
    const QList<LexiconEntryRecord> later{entry("greek-dodson"), entry("greek-primary")};
    {
        Harness h;
        h.model->start();
        h.feed({entry("greek-primary")});
        // At 2000 ms after the first list the view still follows a new one; at 3000 ms, in the
        // next block, it no longer does.
        h.clock.advance(2000ms);
        h.feed(later);
        EXPECT_EQ(h.model->currentEntry()->sourceId, "greek-dodson");
    }
    {
        Harness h;
        h.model->start();
        h.feed({entry("greek-primary")});
        h.clock.advance(3000ms);
        h.feed(later);
        // The entry now stands second in the list. The view holds on to the entry itself and not
        // to its position.
        EXPECT_EQ(h.model->currentEntry()->sourceId, "greek-primary");
    }
    {
        Harness h;
        h.model->start();
        h.feed({entry("greek-primary")});
        // The clock has not advanced, so the scroll alone is what pins the view.
        h.model->noteUserScroll();
        h.feed(later);
        EXPECT_EQ(h.model->currentEntry()->sourceId, "greek-primary");
    }
}

TEST(WordStudySourcesModel, EmptyEventsKeepEntriesAndAnswersAfterCloseAreDropped)
{
    Harness h;
    h.model->start();
    h.feed({entry("greek-primary")});
    // No entries, but a failed state and one source. The earlier entry must survive this, and the
    // online notice joins it.
    LexiconSources failed{{}, OnlineLexiconState::failed, {LexiconSourceConfig{"greek-online", "Online (x)", "t", 1, "G"}}};
    h.sink.add(failed);
    TestSupport::pumpEvents();
    EXPECT_EQ(h.model->entryList().size(), 1);
    EXPECT_TRUE(h.model->sections().contains(S::onlineNotice));

    // Retry starts a new stream; the old one is no longer listened to.
    StreamSink<LexiconSources> old = h.sink;
    h.model->loadSources();
    EXPECT_EQ(h.asked.size(), 2);
    old.add(LexiconSources{{entry("stale")}, OnlineLexiconState::none, {}});
    TestSupport::pumpEvents();
    EXPECT_EQ(h.model->entryList().first().sourceId, "greek-primary");

    h.model->close();
    // This goes into the stream opened by the retry, the one the model was listening to until it
    // was closed.
    h.feed({entry("late")});
    EXPECT_EQ(h.model->entryList().first().sourceId, "greek-primary");
}

TEST(WordStudySourcesModel, LatinEntriesGetTheFormsPanelAndNoPageKey)
{
    WordStudyResult fast;
    fast.word = "dilexit";
    fast.languageLabel = "Latin";
    fast.sourceId = "vulgate";
    LexiconEntryRecord latin;
    latin.sourceId = "latin-whitaker";
    latin.sourceLabel = "Whitaker";
    latin.lemma = "diligo";
    latin.definition = "love";
    fast.lexiconEntry = latin;
    Harness h(fast, "vulgate");
    // The same entry as in the quick result, so the list holds one entry and no pills appear.
    h.references.latin = {latin};
    h.model->start();
    TestSupport::pumpEvents();
    // Latin entries come from the reference lookup, so no stream is requested and the sources
    // settle without one.
    EXPECT_TRUE(h.asked.isEmpty());
    EXPECT_TRUE(h.model->sourcesSettled());
    EXPECT_TRUE(h.model->latin());
    EXPECT_EQ(h.model->pageKey(), std::nullopt);
    // Compared with a Greek entry, the forms panel stands where history and renderings would be.
    EXPECT_EQ(h.model->sections(), QList<S>({S::lexiconHeader, S::divider, S::definition, S::latinForms, S::usageEtymology, S::footer}));
    EXPECT_EQ(h.references.askedLanguage, "la");
}
