// The synthesis view's state against the local backend: which references it keeps, how it
// reads their texts, what it sends and records, how it fails, what the hub and the tabs are
// given, and how it saves into the study.

#include "features/study/application/analysis/multi_reference_weight_load.h"

#include "analysis_save_study.h"
#include "analysis_service_fixture.h"
#include "features/study/application/analysis/multi_reference_weight_service.h"
#include "utils/async.h"
#include "utils/log.h"

#include <algorithm>

using TestSupport::runTask;

namespace {

// The study's scripted text, read through a source that notes every range asked for, how
// many reads ran at once, and can hold the reads of one book until released.
class MrLoadText final : public BibleTextSource
{
public:
    // Keeps a reference to the scripted text, which must outlive this object.
    explicit MrLoadText(ScriptedBibleText &inner)
        : m_inner(inner)
    { }

    // One entry for each range, in the order asked, such as "john 3:16-17 kjv". Tests that load
    // more than once clear it between loads.
    QStringList asked;
    int inFlight = 0;
    int mostInFlight = 0;
    // Reads of this book wait on the promise below; clearing the name lets later reads go straight
    // through.
    QString heldBook;
    Promise<QString> held;

    Task<> loadBibleData(QString id) override { return m_inner.loadBibleData(id); }
    bool isBibleLoaded(const QString &id) const override { return m_inner.isBibleLoaded(id); }
    const BibleIndex &getBibleIndex(const QString &id) const override { return m_inner.getBibleIndex(id); }
    bool translationHasBook(const QString &book, const QString &id) const override { return m_inner.translationHasBook(book, id); }
    Task<QList<BibleVerseData>> getChapterVerses(QString book, int chapter, QString id) override
    {
        return m_inner.getChapterVerses(book, chapter, id);
    }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &book, int chapter, const QString &id) const override
    {
        return m_inner.getChapterVersesSync(book, chapter, id);
    }
    // The range is noted before the read begins, so a read that is held or never finishes still
    // appears in the list.
    Task<QString> getVerseRange(QString book, int chapter, int first, int last, QString id) override
    {
        asked << QStringLiteral("%1 %2:%3-%4 %5").arg(book).arg(chapter).arg(first).arg(last).arg(id);
        return read(this, book, chapter, first, last, id);
    }

private:
    // The arguments are taken by value because the coroutine keeps them in its frame while it is
    // suspended; references to the caller's strings could dangle by then.
    static Task<QString> read(MrLoadText *self, QString book, int chapter, int first, int last, QString id)
    {
        ++self->inFlight;
        // The peak is taken right after the count rises, so two overlapping reads would leave a 2
        // here even after both have ended.
        self->mostInFlight = std::max(self->mostInFlight, self->inFlight);
        QString text;
        if (book == self->heldBook) {
            // The released value becomes the text of the range, and the scripted text is not
            // consulted.
            text = co_await self->held.future();
        } else {
            auto range = self->m_inner.getVerseRange(book, chapter, first, last, id);
            text = co_await range;
        }
        --self->inFlight;
        co_return text;
    }

    ScriptedBibleText &m_inner;
};

// An end of 0 stands for a single verse and is replaced by the start, so verse 8 becomes the range
// 8 to 8.
MultiRefInput mrInput(const QString &label, const QString &book, int chapter, int verse, int verseEnd = 0,
    ReferenceType type = ReferenceType::support, const QString &text = {})
{
    return MultiRefInput{label, book, chapter, verse, verseEnd ? verseEnd : verse, type, text};
}

QStringList mrLabels(const QList<MultiRefInput> &inputs)
{
    QStringList out;
    for (const MultiRefInput &input : inputs) {
        out << input.label;
    }
    return out;
}

// Entries in the sent order (labels sorted): "Numbers 21:9" is reference 1, "Romans 5:8" 2.
Json mrSynthesisOutput(bool withEntries = true, const QString &summary = QStringLiteral("Love lifted up."))
{
    // The refs in the highlights count from 1 in the sent order. The first entry spells its label
    // in lower case and has an empty summary, which the lookups and the saved links below rely on.
    Json output = Json::parse(R"({"aggregate":{"dimensions":[{"key":"theme","label":"Shared theme","percent":60,"note":"Love."},
        {"key":"typology","label":"Typology","percent":30},{"key":"verbal","label":"Verbal echo","percent":10},
        {"key":"contrast","label":"Contrast","percent":0}]},
        "source_highlights":[{"text":"so loved","dimension":"theme","refs":[2]},{"text":"the world","dimension":"typology","refs":[1,2]},
        {"text":"God so","dimension":"verbal","refs":[1]}],
        "references":[{"ref":"numbers 21:9","type":"typology","summary":"","target_highlights":[{"text":"serpent of brass",
        "dimension":"typology"}]},{"ref":"Romans 5:8","type":"support","summary":"Love shown.","target_highlights":[{"text":
        "commendeth his love","dimension":"theme"}],"evidence":{"theological":"Grace"}}]})");
    // Set separately so that a test can produce a synthesis that differs from the usual one.
    output["aggregate"]["summary"] = ss(summary);
    // Only the entries go. The source highlights keep their refs, so these then point at no entry.
    if (!withEntries) {
        output["references"] = Json::array();
    }
    return output;
}

class MultiReferenceWeightLoadTest : public AnalysisServiceTest
{
protected:
    // The recording source wraps the study's own text, and the service works on the preferences
    // and the backend client of the base fixture.
    MultiReferenceWeightLoadTest()
        : text(study.text)
        , service({&prefs, ai.get()})
    { }

    // Builds a state for John 3:16 without loading it. An end verse of 0 means that the source is
    // no range.
    std::unique_ptr<MultiReferenceWeightLoad> state(QList<MultiRefInput> refs, const QString &translation = QStringLiteral("kjv"),
        int sourceVerseEnd = 0, const QString &mode = QStringLiteral("deep"))
    {
        MultiReferenceWeightArgs args;
        args.refs = std::move(refs);
        args.sourceBookId = QStringLiteral("john");
        args.sourceChapter = 3;
        args.sourceRef = QStringLiteral("John 3:16");
        args.sourceVerse = 16;
        args.translationId = translation;
        args.mode = mode;
        args.sourceVerseEnd = sourceVerseEnd;
        MultiReferenceWeightLoadDeps deps;
        // The state gets plain pointers to members of the fixture, which outlive the views created
        // inside a test body.
        deps.text = &text;
        deps.service = &service;
        deps.activity = &study.activity;
        deps.scheduler = &scheduler;
        deps.prefetchVoices = [this](QList<ConsensusPassage> passages) { prefetched.append(passages); };
        deps.reviewMoment = [this] { ++reviewMoments; };
        deps.save = [this](AnalysisActivityEntry entry, QList<NoteBlock> blocks, QString bookId, int chapter, int verse, QString title,
                        QString translationId, QList<AnalysisSavedReference> references) {
            // Noted before the store is tried, so the list counts every attempt that reaches this
            // callback, failed ones included.
            titles << title;
            AnalysisSaveHost host;
            host.study = &study.store;
            host.activity = &study.activity;
            // Saving reads from the study's text directly, so its reads never show up in the
            // recorded ranges.
            host.text = &study.text;
            return saveAnalysisToStudies(host, std::move(entry), std::move(blocks), std::move(bookId), chapter, verse, std::move(title),
                std::move(translationId), std::move(references));
        };
        return std::make_unique<MultiReferenceWeightLoad>(std::move(args), std::move(deps));
    }

    // Given in the reverse of the sorted label order, so a mix-up between input positions and sent
    // positions shows in the tests.
    static QList<MultiRefInput> romansAndNumbers()
    {
        return {mrInput(QStringLiteral("Romans 5:8"), QStringLiteral("romans"), 5, 8),
            mrInput(QStringLiteral("Numbers 21:9"), QStringLiteral("numbers"), 21, 9, 0, ReferenceType::typology)};
    }

    // A loaded state over Romans 5:8 and Numbers 21:9.
    std::unique_ptr<MultiReferenceWeightLoad> loaded(const Json &output = mrSynthesisOutput(), const QString &mode = QStringLiteral("deep"))
    {
        auto view = state(romansAndNumbers(), QStringLiteral("kjv"), 0, mode);
        // Scripts left by an earlier load are cleared, so an unused one cannot answer in place of
        // the output given here.
        emulator.clearFunctionScripts();
        scriptOutput(output);
        runTask(view->load());
        return view;
    }

    // Declared before the text because members are built in this order and the text refers into
    // the study.
    AnalysisSaveStudy study;
    MrLoadText text;
    MultiReferenceWeightService service;
    QList<ConsensusPassage> prefetched;
    int reviewMoments = 0;
    QStringList titles;
};

} // namespace

TEST(MultiReferenceWeightInputs, RepeatsCollapseIntoTheFirstByLabelOrPlace)
{
    // Either match is enough to drop an input: the first case shares only the place for its second
    // entry, and the second case has no book and so rests on the label alone.
    const struct
    {
        const char *what;
        QList<MultiRefInput> refs;
        QStringList kept;
    } cases[] = {
        {"one passage under two book spellings",
            {mrInput("1 John 4:8", "1_john", 4, 8), mrInput("1 Jn 4:8", "1 John", 4, 8), mrInput("1 Jn 4:8", "1 JOHN", 4, 8)},
            {"1 John 4:8"}},
        {"labels differing in case, spacing, dash or a trailing stop",
            {mrInput("John 3:16–18", "", 3, 16), mrInput("john 3:16-18.", "", 3, 16), mrInput("JOHN 3 : 16 - 18", "", 3, 16)},
            {"John 3:16–18"}},
        {"an empty book id has no place: only the label counts", {mrInput("Romans 5:8", "", 5, 8), mrInput("Rom 5:8", "", 5, 8)},
            {"Romans 5:8", "Rom 5:8"}},
        {"another verse or end is another passage",
            {mrInput("Romans 5:8", "romans", 5, 8), mrInput("Romans 5:8-9", "romans", 5, 8, 9), mrInput("Romans 5:9", "romans", 5, 9)},
            {"Romans 5:8", "Romans 5:8-9", "Romans 5:9"}},
    };
    for (const auto &c : cases) {
        // Comparing labels shows which spelling survives and that the remaining order is
        // unchanged.
        EXPECT_EQ(mrLabels(uniqueMultiRefInputs(c.refs)), c.kept) << c.what;
    }
    // Case is lowered and a run of spaces and underscores becomes one dash, followed by chapter,
    // first and last verse. The last is 8 because the helper fills in the end.
    EXPECT_EQ(multiRefLocationKey(mrInput("1 John 4:8", "1 _ john", 4, 8)), QStringLiteral("1-john|4|8|8"));
    EXPECT_EQ(multiRefLocationKey(mrInput("1 John 4:8", "", 4, 8)), std::nullopt);
}

TEST(MultiReferenceWeightInputs, TabsHubHeightsAndPickedEntries)
{
    // An index outside the five tabs, on either side, lands on the evidence tab.
    const std::pair<int, MrTab> tabs[] = {{0, MrTab::synthesis}, {1, MrTab::references}, {2, MrTab::evidence}, {3, MrTab::map},
        {4, MrTab::voices}, {7, MrTab::evidence}, {-1, MrTab::evidence}};
    for (const auto &[index, tab] : tabs) {
        EXPECT_EQ(mrTabAt(index), tab) << index;
    }
    // 42 for each spoke, held between 126 and 252: four give 168, while nine would give 378 and
    // are cut.
    const std::pair<int, double> heights[] = {{0, 126}, {2, 126}, {3, 126}, {4, 168}, {6, 252}, {9, 252}};
    for (const auto &[spokes, height] : heights) {
        EXPECT_EQ(mrHubBoxHeight(spokes), height) << spokes;
    }
    EXPECT_EQ(mrLoadingStages(3).at(1), QStringLiteral("Comparing all 3 references…"));

    const MultiReferenceWeight weight = MultiReferenceWeight::fromJson(mrSynthesisOutput());
    // An index past the end is pulled back to the last entry, so 7 gives the second of two.
    EXPECT_EQ(mrClampedEntry(weight, 7)->ref, "Romans 5:8");
    EXPECT_EQ(mrClampedEntry(weight, 0)->ref, "numbers 21:9");
    // Without entries there is nothing to clamp to, and callers get a null pointer they must
    // check.
    EXPECT_EQ(mrClampedEntry(MultiReferenceWeight::fromJson(mrSynthesisOutput(false)), 0), nullptr);
    // An entry is found by its label exactly or in its normal form.
    EXPECT_EQ(mrRefHighlights(&weight, QStringLiteral("Numbers 21:9")).size(), 1);
    EXPECT_EQ(mrRefHighlights(&weight, QStringLiteral("ROMANS 5:8.")).at(0).text, "commendeth his love");
    EXPECT_TRUE(mrRefHighlights(&weight, QStringLiteral("Acts 8:32")).isEmpty());
    // No weight at all is a valid argument and gives an empty list, as an unknown label does.
    EXPECT_TRUE(mrRefHighlights(nullptr, QStringLiteral("Romans 5:8")).isEmpty());
}

TEST_F(MultiReferenceWeightLoadTest, ReadsEachTextInTurnSendsThemAndRecordsTheFinishedSynthesis)
{
    // The third input names another verse, but its label equals the second's apart from case, so
    // two references remain.
    auto view = state({mrInput(QStringLiteral("Romans 5:8-9"), QStringLiteral("Romans"), 5, 8, 9),
        mrInput(QStringLiteral("Numbers 21:9"), QStringLiteral("numbers"), 21, 9, 0, ReferenceType::typology),
        mrInput(QStringLiteral("numbers 21:9"), QStringLiteral("numbers"), 21, 5)});
    EXPECT_TRUE(view->isLoading());
    EXPECT_FALSE(view->isDone());
    EXPECT_EQ(view->refs().size(), 2);
    const Json output = mrSynthesisOutput();
    const QString reply = toJsonString(output);
    // The first chunk ends before the source highlights but holds the whole aggregate, enough for
    // a live preview. The chunks never form a complete reply, so the result comes from the output
    // passed beside them.
    scriptStream({reply.left(reply.indexOf(QStringLiteral("\"source_highlights\""))), QStringLiteral("x")}, output);
    int partials = 0;
    // Counts only the changes at which a preview exists and the result does not.
    QObject::connect(view.get(), &MultiReferenceWeightLoad::changed, [&] { partials += view->partial().has_value() && !view->result(); });
    runTask(view->load());

    // The source is its one verse; a book name is read as its id; one read at a time.
    EXPECT_EQ(text.asked, (QStringList{"john 3:16-16 kjv", "romans 5:8-9 kjv", "numbers 21:9-9 kjv"}));
    EXPECT_EQ(text.mostInFlight, 1);
    EXPECT_EQ(view->sourceText(), "16 For God so loved the world");
    EXPECT_EQ(
        view->referenceTexts(), (QStringList{"8 But God commendeth his love 9 Much more then", "9 And Moses made a serpent of brass"}));
    EXPECT_EQ(view->analysisTranslation(), "kjv");
    EXPECT_GE(partials, 1);
    // The numbers follow the sorted labels: Numbers is REF 1, so Romans, first in the input, is
    // sent as REF 2.
    EXPECT_TRUE(QString::fromStdString(lastRequest()["passage_text"].get<std::string>())
                    .contains(QStringLiteral("REF 2 (Romans 5:8-9) [type: support]: 8 But God commendeth his love 9 Much more then")));
    ASSERT_TRUE(view->result());
    EXPECT_TRUE(view->isDone());
    EXPECT_FALSE(view->isLoading());
    EXPECT_FALSE(view->error());

    // The recorded entry may arrive after the load has returned, so the test waits for it.
    TestSupport::waitFor([&] { return !study.activity.recent().isEmpty(); });
    ASSERT_EQ(study.activity.recent().size(), 1);
    const AnalysisActivityEntry entry = study.activity.recent().constFirst();
    EXPECT_EQ(entry.kind, "synthesis");
    // The single-verse source has no end, whereas a single-verse reference carries its own verse
    // as the end, as in 9 to 9.
    EXPECT_EQ(entry.refs,
        (QList<AnalysisActivityRef>{
            {"john", "John", 3, 16, std::nullopt}, {"Romans", "Romans", 5, 8, 9}, {"numbers", "Numbers", 21, 9, 9}}));
    // Contrast stands at 0 percent and gets no share.
    EXPECT_EQ(entry.shares, (QList<AnalysisShare>{{"Shared theme", 60}, {"Typology", 30}, {"Verbal echo", 10}}));
    EXPECT_EQ(entry.type, QStringLiteral("support"));
    // Only the source's comparison is started; it ends at its first verse.
    EXPECT_EQ(prefetched, (QList<ConsensusPassage>{{"John 3:16", "john", 3, 16, 16}}));
    EXPECT_EQ(prefetched.at(0).toVerse, 16);
    EXPECT_EQ(reviewMoments, 1);
    // The source comes first, then the references in input order, not in the sorted order used for
    // sending.
    EXPECT_EQ(view->consensusPassages(),
        (QList<ConsensusPassage>{
            {"John 3:16", "john", 3, 16, 16}, {"Romans 5:8-9", "Romans", 5, 8, 9}, {"Numbers 21:9", "numbers", 21, 9, 9}}));
}

TEST_F(MultiReferenceWeightLoadTest, ASourceRangeReachesTheActivityAndTheVoices)
{
    // The end verse 17 turns the source into the range 16 to 17, which must reach the read, the
    // activity entry and the voices alike.
    auto view = state(romansAndNumbers(), QStringLiteral("kjv"), 17);
    scriptOutput(mrSynthesisOutput());
    runTask(view->load());
    EXPECT_EQ(text.asked.at(0), "john 3:16-17 kjv");
    EXPECT_EQ(view->activityEntry(*view->result()).refs.at(0), (AnalysisActivityRef{"john", "John", 3, 16, 17}));
    EXPECT_EQ(view->consensusPassages().at(0).toVerse, 17);
}

TEST_F(MultiReferenceWeightLoadTest, AReferenceWithoutABookOrTextFallsBackToTheCallersTextOnlyWhereItMayBeSent)
{
    // There is no book id here, so the caller's text is the only one this reference can have.
    const MultiRefInput unknown
        = mrInput(QStringLiteral("Wisdom 3:1"), QString(), 3, 1, 0, ReferenceType::related, QStringLiteral("Souls"));
    // This one has a book id and is looked up, but the read yields no text, so it reaches the same
    // fallback by another way.
    const MultiRefInput unread
        = mrInput(QStringLiteral("Acts 8:32"), QStringLiteral("acts"), 8, 32, 0, ReferenceType::quotation, QStringLiteral("As a sheep"));
    const struct
    {
        const char *translation;
        QStringList texts;
        bool note;
    } cases[] = {
        {"kjv", {"Souls", "As a sheep"}, false},
        {"KJV", {"Souls", "As a sheep"}, false},
        // Read in the KJV, but the caller's own text of it is never sent.
        {"asv", {"", ""}, true},
    };
    for (const auto &c : cases) {
        // The source object is shared by all cases. After clearing it, two reads are expected in
        // each: John for the source and Acts.
        text.asked.clear();
        auto view = state({unknown, unread}, QString::fromLatin1(c.translation));
        scriptOutput(mrSynthesisOutput(false));
        runTask(view->load());
        EXPECT_EQ(view->referenceTexts(), c.texts) << c.translation;
        // The book-less one is never looked up; the unreadable one never fails the load.
        EXPECT_EQ(text.asked.size(), 2) << c.translation;
        EXPECT_TRUE(view->result()) << c.translation;
        // The note appears only in the case where the caller's texts were held back.
        EXPECT_EQ(view->showsTranslationNote(), c.note) << c.translation;
        const QList<AnalysisPassageInput> inputs = view->referenceInputs(view->refTextByRef());
        // An empty book id is passed on as no value, not as an empty string.
        EXPECT_EQ(inputs.at(0).bookId, std::nullopt);
        EXPECT_EQ(inputs.at(0).type, "Related");
        EXPECT_EQ(inputs.at(1).bookId, QStringLiteral("acts"));
        EXPECT_EQ(inputs.at(1).text, c.texts.at(1));
    }
}

TEST_F(MultiReferenceWeightLoadTest, FailuresShowTheirOwnSentenceOrTheFixedOneAndTryAgainRecovers)
{
    // The two inputs name one passage, which leaves one reference.
    auto tooFew = state({mrInput(QStringLiteral("1 John 4:8"), QStringLiteral("1_john"), 4, 8),
        mrInput(QStringLiteral("1 Jn 4:8"), QStringLiteral("1 John"), 4, 8)});
    // The count is checked after repeats have collapsed, and nothing is sent to the backend.
    runTask(tooFew->load());
    EXPECT_EQ(tooFew->error(), QStringLiteral("Select at least two references to synthesize."));
    EXPECT_TRUE(tooFew->isDone());
    EXPECT_FALSE(tooFew->isLoading());
    EXPECT_EQ(generations(), 0);

    // A source read slower than 10 s.
    text.asked.clear();
    // Holding John stalls the very first read, that of the source.
    text.heldBook = QStringLiteral("john");
    auto slow = state(romansAndNumbers());
    auto running = TestSupport::start(slow->load());
    // One millisecond short of the limit the load must still be running; the next step reaches
    // 10000 and ends it.
    scheduler.advance(std::chrono::milliseconds(9999));
    EXPECT_TRUE(slow->isLoading());
    scheduler.advance(std::chrono::milliseconds(1));
    TestSupport::resultOf(running);
    EXPECT_EQ(slow->error(), QStringLiteral("Couldn't analyze this."));
    // Only the source was asked for: once its read has timed out, the references are not read.
    EXPECT_EQ(text.asked.size(), 1);
    EXPECT_EQ(study.activity.recent().size(), 0);

    // Try again, the source read in time.
    text.heldBook.clear();
    scriptOutput(mrSynthesisOutput());
    // The same object loads again, so the earlier error has to be cleared and not just covered by
    // a result.
    runTask(slow->load());
    EXPECT_FALSE(slow->error());
    EXPECT_TRUE(slow->result());
    // The failed load did not count as a review moment; only the finished one did.
    EXPECT_EQ(reviewMoments, 1);
}

TEST_F(MultiReferenceWeightLoadTest, AStateGoneMidLoadDoesNothingMore)
{
    // Numbers is the last text to be read, so the state goes away after the source and Romans but
    // before anything is sent.
    text.heldBook = QStringLiteral("numbers");
    auto view = state(romansAndNumbers());
    auto running = TestSupport::start(view->load());
    // Destroys the state while its load is suspended. The read is released afterwards, so the
    // coroutine resumes with its owner gone and must end without touching it.
    view.reset();
    text.held.setValue(QStringLiteral("9 And Moses"));
    TestSupport::resultOf(running);
    EXPECT_EQ(generations(), 0);
    EXPECT_TRUE(prefetched.isEmpty());
    EXPECT_EQ(reviewMoments, 0);
}

TEST_F(MultiReferenceWeightLoadTest, SpokesAndHighlightByFollowTheResultsEntries)
{
    auto view = state(romansAndNumbers());
    // Also checks the colour on every call, so it is covered both before and after the result.
    auto spokeLabels = [&] {
        QStringList labels;
        for (const MrSpoke &spoke : view->spokes()) {
            labels << spoke.label;
            EXPECT_EQ(spoke.color, AppColors::primary());
        }
        return labels;
    };
    // Before the result: the inputs; a tap focuses only.
    EXPECT_EQ(spokeLabels(), (QStringList{"Romans 5:8", "Numbers 21:9"}));
    // Without a result there are no sent numbers to highlight by, so the focus moves while no
    // spoke counts as selected.
    view->selectSpoke(1);
    EXPECT_EQ(view->focusedReference(), 1);
    EXPECT_EQ(view->highlightBy(), std::nullopt);
    EXPECT_EQ(view->selectedSpoke(), -1);

    scriptOutput(mrSynthesisOutput());
    runTask(view->load());
    // The order now follows the entries, so index 1 changes from Numbers to Romans. The label
    // keeps the input's spelling, though the entry says "numbers 21:9".
    EXPECT_EQ(spokeLabels(), (QStringList{"Numbers 21:9", "Romans 5:8"}));
    // A reference into the state's result, so the state must not load again while it is in use.
    const MultiReferenceWeight &weight = *view->result();
    auto tinted = [&](std::optional<int> by) {
        QStringList phrases;
        for (const ReferenceHighlight &highlight : mrSourceHighlights(weight, by)) {
            phrases << highlight.text;
        }
        return phrases;
    };
    EXPECT_EQ(tinted(std::nullopt), (QStringList{"so loved", "the world", "God so"}));
    view->selectSpoke(1);
    // Spokes count from 0 and the highlight filter from 1, so spoke 1 selects reference 2.
    EXPECT_EQ(view->highlightBy(), 2);
    EXPECT_EQ(view->selectedSpoke(), 1);
    // Kept are the phrases whose refs contain 2, namely [2] and [1,2]; "God so" has only [1].
    EXPECT_EQ(tinted(view->highlightBy()), (QStringList{"so loved", "the world"}));
    EXPECT_EQ(multiRefText(view->refTextByRef(), weight.references.at(1).ref), "8 But God commendeth his love");
    // Removing the filter also deselects the spoke, since the selection follows from it.
    view->setHighlightBy(std::nullopt);
    EXPECT_EQ(view->selectedSpoke(), -1);

    // Without entries the hub keeps the inputs and a tap leaves "All".
    auto quick = loaded(mrSynthesisOutput(false), QStringLiteral("quick"));
    EXPECT_EQ(quick->spokes().size(), 2);
    quick->selectSpoke(0);
    EXPECT_EQ(quick->highlightBy(), std::nullopt);
    // The focus still follows the tap, although no highlight filter can be set.
    EXPECT_EQ(quick->focusedReference(), 0);
}

TEST_F(MultiReferenceWeightLoadTest, TheMapIsBuiltOncePerResult)
{
    auto view = state(romansAndNumbers());
    // There is no map before a result, so callers must check for null.
    EXPECT_EQ(view->map(), nullptr);
    scriptOutput(mrSynthesisOutput());
    runTask(view->load());
    // Held across the tab change to show that the same graph is handed out again, not an equal one
    // built anew.
    const auto graph = view->map()->graph;
    view->setTab(0);
    EXPECT_EQ(view->map()->graph, graph);
    EXPECT_EQ(view->mapBuilds(), 1);
    EXPECT_EQ(view->map()->spec->passages.size(), 2);

    // Another load answered from the memory: another result object, another map.
    auto again = state({mrInput(QStringLiteral("Romans 5:9"), QStringLiteral("romans"), 5, 9), romansAndNumbers().at(1)});
    // One script serves both loads below; the second finds its answer in the memory.
    scriptOutput(mrSynthesisOutput());
    runTask(again->load());
    // The map is built on request, so this call brings the count to 1.
    again->map();
    runTask(again->load());
    // A new result alone builds nothing; the count rises only when the map is next asked for.
    EXPECT_EQ(again->mapBuilds(), 1);
    again->map();
    EXPECT_EQ(again->mapBuilds(), 2);
}

TEST_F(MultiReferenceWeightLoadTest, SavesOnceLinksEachReferenceWithItsOwnSummaryAndSurvivesAThrowingStore)
{
    auto view = loaded();
    Promise<void> gate;
    // The store waits on this gate, which keeps the first save open long enough to try a second.
    study.repository.gate = gate.future();
    auto first = TestSupport::start(view->save());
    // Waits until the save is under way while the store has written nothing, so the next call
    // really overlaps it.
    TestSupport::waitFor([&] { return study.repository.saves == 0 && view->isSaving(); });
    runTask(view->save()); // ignored while the first runs
    gate.setValue();
    // Removed after its release so that the later saves in this test run without a gate.
    study.repository.gate.reset();
    TestSupport::waitFor([&] { return first.isReady(); });
    TestSupport::resultOf(first);
    EXPECT_TRUE(view->isSaved());
    EXPECT_FALSE(view->isSaving());
    runTask(view->save()); // ignored once saved
    // Three calls but one title: neither the overlapping call nor the one after success reached
    // the save callback.
    EXPECT_EQ(titles, QStringList{"Synthesis · John 3:16"});
    // Romans's entry has a summary, Numbers's is empty and gives its link no note.
    EXPECT_EQ(study.links(), (QStringList{"john_3_16->romans_5_8:support:Love shown.", "john_3_16->numbers_21_9:typology:"}));
    const QList<NoteBlock> blocks = study.noteBlocks();
    ASSERT_FALSE(blocks.isEmpty());
    EXPECT_EQ(blocks.first().text, "Multi-reference synthesis — John 3:16");

    // Already in the study: still "Saved".
    auto again = loaded();
    // A new state does not know of the earlier save, so this call does go through to the store and
    // finds the synthesis there.
    runTask(again->save());
    EXPECT_TRUE(again->isSaved());

    // A store that throws: Save is usable again.
    auto failing = loaded(mrSynthesisOutput(true, QStringLiteral("Other.")), QStringLiteral("quick"));
    // The changed summary and mode make this a synthesis of its own, so the store has to write it
    // and meets the failure.
    study.repository.failSaves = true;
    // Must exist before the save starts in order to catch the line logged by it.
    LogCapture log;
    // The exception stays inside the save: the task ends normally, the failure is logged once and
    // the saving flag is lowered.
    runTask(failing->save());
    EXPECT_FALSE(failing->isSaving());
    EXPECT_FALSE(failing->isSaved());
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[MultiReferenceWeightView] save failed")).size(), 1);
    study.repository.failSaves = false;
    // The same state can try again, because a failed attempt does not mark it as saved.
    runTask(failing->save());
    EXPECT_TRUE(failing->isSaved());

    // Nothing to save before a result.
    auto empty = state(romansAndNumbers());
    runTask(empty->save());
    EXPECT_FALSE(empty->isSaving());
    // The four are the first save, the repeat from a new state, the failed attempt and its retry.
    // The save without a result adds none.
    EXPECT_EQ(titles.size(), 4);
}
