// The devotional walk over scripted stop providers, as a user sees it: the six stops in
// their order, numbered from 1 with the last one marked; stops that close up when their
// content is missing or their provider fails; the Scripture stop alone done and opening its
// step; labels in Spanish; and a walk that builds no stop again when nothing it shows
// changed, keeping a value on screen while its provider works it out again.

#include "features/devotional/presentation/widgets/devotional_walk.h"

#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/presentation/widgets/devotional_walk_stop.h"
#include "features/devotional/presentation/widgets/devotional_walk_stops.h"
#include "services/assets/asset_source.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/bible/bible_text_source.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/study_language_scope.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/errors.h"

#include <QLabel>
#include <QSet>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Advent Sunday: the fixture's prayer book has its collect.
const QDate kWalkAdvent(2025, 11, 30);

// Loaded by the fixture's constructor under the asset path that CollectLibrary reads. The single
// entry has the id of the first Sunday in Advent, which is why the tests run on kWalkAdvent; its
// text comes back unchanged as the prayer stop's body.
const QByteArray kWalkCollects = R"json({"meta": {"work": "The Book of Common Prayer (1662)"}, "collects": [
    {"id": "advent-1", "title": "The First Sunday in Advent", "text": "Almighty God, give us grace"}]})json";

// The second paragraph of the scripted letter. The order test expects exactly this sentence on the
// quote stop, wrapped in curly quotation marks, so a change here carries over to that check by
// itself.
const QString kWalkQuotable
    = QStringLiteral("Let me be given to the wild beasts, for through them I can attain unto God, who is my hope and stay.");

// A Bible source that holds book names but no verses: each translation counts as loaded, chapter
// reads give an empty list, and the synchronous read reports nothing at hand. The commentary
// provider can resolve a book through it without any asset being read.
class WalkBooks final : public BibleTextSource
{
public:
    // Empty until the fixture's constructor puts Psalms in it; public so that it can be filled
    // directly.
    BibleIndex index;

    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString) override { co_return QList<BibleVerseData>(); }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
};

// Builds the Scripture step around one link, stored as both the route and the source link. The
// subtitle names verse 1 whatever the link says, so the case whose link has no verse shows that
// the anchor is not taken from the subtitle.
DevotionalStep walkScripture(const QString &link)
{
    DevotionalStep step;
    step.id = QStringLiteral("scripture");
    step.kind = DevotionalStepKind::scripture;
    step.title = QStringLiteral("Scripture");
    step.subtitle = QStringLiteral("Psalm 23:1");
    step.minutes = 2;
    step.icon = QStringLiteral("menu_book");
    step.route = link;
    step.sourceLink = link;
    return step;
}

// A step without route or source link. Passing such steps alone leaves the walk with neither a
// passage to show nor a verse to look up commentary for.
DevotionalStep walkPractice(const QString &id)
{
    DevotionalStep step;
    step.id = id;
    step.kind = DevotionalStepKind::practice;
    step.title = QStringLiteral("Catechism Practice");
    step.subtitle = QStringLiteral("Review decks");
    step.minutes = 2;
    return step;
}

// Carries book, chapter and verse, which the walk turns into the anchor psalms, 23, 1. The book
// parameter has to match the id placed in WalkBooks::index.
const QString kPsalmLink = QStringLiteral("/bible?book=psalms&chapter=23&verse=1&translation=kjv");

// The full walk in English. Labels are compared as whole lists, so a stop that is missing, extra
// or out of place makes the comparison fail.
const QStringList kAllWalkLabels
    = {QStringLiteral("SCRIPTURE"), QStringLiteral("FROM THE COMMENTATORS"), QStringLiteral("QUOTE OF THE DAY"),
        QStringLiteral("HYMN OF THE DAY"), QStringLiteral("A PRAYER TO CLOSE"), QStringLiteral("GO DEEPER IN PATHS")};

// Holds real providers fed by scripted loaders, plus the switches the loaders read. A test sets
// its switches first, then calls makeWalk(), which builds the providers on demand, and then
// setDay().
class DevotionalWalkTest : public ::testing::Test
{
protected:
    // Prepares what is the same for all tests here: one book, one collect, an English scope on the
    // page and a size tall enough for six stops. Providers are left out because tests may still
    // change the switches.
    DevotionalWalkTest()
    {
        books.index.books = {BibleBookMeta{QStringLiteral("psalms"), QStringLiteral("Psalms")}};
        assets.add(CollectLibrary::kTraditionalAsset, kWalkCollects);
        setStudyLanguageScope(&page, StudyLanguage::en);
        page.resize(430, 1600);
    }

    // Replaces all four providers together. The loaders capture the fixture and read its switches
    // when they run, not when they are created, so a switch has to be set before the load it is
    // meant to affect.
    void makeProviders()
    {
        DevotionalCommentaryProviderDeps commentaryDeps;
        commentaryDeps.text = &books;
        // Answers any passage with the same single entry, or throws when commentaryFails is set.
        // The lambda is a coroutine because of its co_return, so the exception travels through the
        // Task to whoever awaits it instead of leaving the call itself.
        commentaryDeps.catalog = [this](QString, QString, int, int) -> Task<QList<CommentaryEntry>> {
            if (commentaryFails) {
                throw StateError(QStringLiteral("offline"));
            }
            CommentaryEntry entry;
            entry.id = QStringLiteral("aug-1");
            entry.category = CommentaryCategory::earlyFathers;
            entry.author = QStringLiteral("Augustine");
            entry.text = QStringLiteral("The Lord rules me, and I shall lack nothing.");
            co_return QList<CommentaryEntry>{entry};
        };
        commentary = std::make_unique<DevotionalCommentaryProvider>(commentaryDeps);

        DevotionalQuoteProviderDeps quoteDeps;
        // With heldQuote empty the catalog is answered without waiting. Once a test has emplaced a
        // promise, the next load suspends here until that promise is settled, which keeps the
        // provider in its loading state for as long as the test wants.
        quoteDeps.loadCatalog = [this]() -> Task<LetterLibrary> {
            if (heldQuote) {
                const SharedFuture<bool> waiting = heldQuote->future();
                co_await waiting;
            }
            LetterLibrary library;
            // Without a letter the library stays empty but the load still succeeds. That is a
            // different route to a missing stop than the commentary's exception.
            if (withLetter) {
                Letter letter;
                letter.id = QStringLiteral("ign-rom");
                letter.title = QStringLiteral("To the Romans");
                letter.author = QStringLiteral("Ignatius");
                library.letters.append(letter);
            }
            co_return library;
        };
        // The body has a greeting as its first paragraph and the quotable sentence as its second.
        // The expected quote is the second one, so the provider must pass over the opening line to
        // satisfy the order test.
        quoteDeps.loadBody = [](Letter letter) -> Task<std::optional<LetterBody>> {
            co_return LetterBody{letter.id, letter.title, std::nullopt, letter.author,
                {LetterSection{QStringLiteral("s1"), std::nullopt, {QStringLiteral("Ignatius, to the church:"), kWalkQuotable}}}};
        };
        quotes = std::make_unique<DevotionalQuoteProvider>(quoteDeps);

        DevotionalDayHymnProviderDeps hymnDeps;
        hymnDeps.load = []() -> Task<HymnLibrary> {
            HymnLibrary library;
            Hymn hymn;
            hymn.id = QStringLiteral("h-1");
            hymn.title = QStringLiteral("O God, Our Help in Ages Past");
            library.hymns.append(hymn);
            co_return library;
        };
        // The catalog is empty while the load above gives one hymn, so the hymn stop rests on that
        // hymn alone.
        hymnDeps.loadCatalog = []() -> Task<HymnLibrary> { co_return HymnLibrary{}; };
        hymns = std::make_unique<DevotionalDayHymnProvider>(hymnDeps);
        collects = std::make_unique<DevotionalCollectProvider>(&collectLibrary);
    }

    // Gives back a walk owned by its Qt parent, the English page unless another is passed. The
    // walk receives bare pointers to the providers, so those must not be replaced while a walk
    // that uses them is still at work.
    DevotionalWalk *makeWalk(QWidget *parent = nullptr)
    {
        // The commentary pointer stands for all four providers: resetting it makes the next call
        // build the whole set again, while a second call without a reset shares the existing set.
        if (!commentary) {
            makeProviders();
        }
        DevotionalWalk::Deps deps;
        deps.commentary = commentary.get();
        deps.quotes = quotes.get();
        deps.hymns = hymns.get();
        deps.collects = collects.get();
        deps.playback = &playback;
        // A plain label takes the place of the paths card, so the last stop needs no provider and
        // is expected in each scenario of these tests.
        deps.pathsCard = [](QWidget *parent) { return new QLabel(QStringLiteral("Paths card"), parent); };
        auto *walk = new DevotionalWalk(deps, parent ? parent : &page);
        // Looks into the fixture's set at the moment of the call. Inserting an id tells the walk
        // nothing; refreshDone() has to follow.
        walk->setIsStepDone([this](const QString &id) { return done.contains(id); });
        walk->setOnOpen([this](const DevotionalStep &step) { opened << step.id; });
        walk->resize(430, 1600);
        return walk;
    }

    // The walk once its labels read `labels` (every provider has answered by then).
    bool showsLabels(DevotionalWalk *walk, const QStringList &labels)
    {
        // The providers answer asynchronously, so the labels pass through shorter lists first.
        // Comparing the complete list inside the wait avoids judging one of those intermediate
        // states.
        return waitFor([&] { return walk->stopLabels() == labels; });
    }

    // Reads the numbers in display order, so a gap or a swap shows up as a different list.
    static QList<int> numbers(const DevotionalWalk *walk)
    {
        QList<int> result;
        for (const DevotionalWalkStop *stop : walk->stops()) {
            result.append(stop->number());
        }
        return result;
    }

    QWidget page;
    WalkBooks books;
    FakeAssetSource assets;
    // Takes the address of assets, so it has to stay declared after it: members are initialised in
    // declaration order.
    CollectLibrary collectLibrary{&assets};
    HymnAudioPlaybackStore playback;
    // This switch and withLetter start with the values of a complete walk;
    // MissingStopsCloseUpTheNumbers changes them for each case.
    bool commentaryFails = false;
    bool withLetter = true;
    // An empty optional means that quote loads are not held. It stays empty during a test's first
    // load and is filled just before a refresh that should hang.
    std::optional<Promise<bool>> heldQuote;
    std::unique_ptr<DevotionalCommentaryProvider> commentary;
    std::unique_ptr<DevotionalQuoteProvider> quotes;
    std::unique_ptr<DevotionalDayHymnProvider> hymns;
    std::unique_ptr<DevotionalCollectProvider> collects;
    QSet<QString> done;
    QStringList opened;
};

TEST_F(DevotionalWalkTest, SixStopsInOrderNumberedFromOneTheLastMarked)
{
    DevotionalWalk *walk = makeWalk();
    walk->setDay(kWalkAdvent, {walkScripture(kPsalmLink)});
    ASSERT_TRUE(showsLabels(walk, kAllWalkLabels)) << walk->stopLabels().join(", ").toStdString();
    EXPECT_EQ(numbers(walk), (QList<int>{1, 2, 3, 4, 5, 6}));
    for (const DevotionalWalkStop *stop : walk->stops()) {
        // Compares addresses, so the mark must sit on the final stop and on no other. The streamed
        // number tells which stop failed.
        EXPECT_EQ(stop->isLast(), stop == walk->stops().last()) << stop->number();
        EXPECT_FALSE(stop->isDone()) << stop->number();
    }
    // The three parts come from the query of kPsalmLink: book psalms, chapter 23, verse 1.
    EXPECT_EQ(walk->anchor(), (DevotionalWalkAnchor{QStringLiteral("psalms"), 23, 1}));
    // Positions follow kAllWalkLabels counted from 0: 1 is commentary, 2 the quote, 4 the prayer.
    // The casts also prove that the right kind of widget sits under the label, and the assertions
    // stop the test before a null pointer is used.
    auto *commentaryStop = qobject_cast<DevotionalCommentaryStop *>(walk->stops().at(1)->child());
    ASSERT_NE(commentaryStop, nullptr);
    EXPECT_EQ(commentaryStop->authorText(), QStringLiteral("Augustine"));
    auto *quoteStop = qobject_cast<DevotionalQuoteStop *>(walk->stops().at(2)->child());
    ASSERT_NE(quoteStop, nullptr);
    EXPECT_EQ(quoteStop->quoteText(), QStringLiteral("\u201C") + kWalkQuotable + QStringLiteral("\u201D"));
    auto *collectStop = qobject_cast<DevotionalCollectStop *>(walk->stops().at(4)->child());
    ASSERT_NE(collectStop, nullptr);
    EXPECT_EQ(collectStop->bodyText(), QStringLiteral("Almighty God, give us grace"));

    // A tap on the hero opens the step.
    page.show();
    walk->show();
    // Lets the shown widgets get their layout first, since the tap is aimed at the centre of the
    // card.
    pumpFrame();
    auto *hero = qobject_cast<DevotionalScriptureHero *>(walk->stops().first()->child());
    ASSERT_NE(hero, nullptr);
    tapCentre(hero->card());
    EXPECT_EQ(opened, QStringList{QStringLiteral("scripture")});
}

TEST_F(DevotionalWalkTest, OnlyTheScriptureStopIsDoneAndOnlyItIsBuiltAgain)
{
    DevotionalWalk *walk = makeWalk();
    walk->setDay(kWalkAdvent, {walkScripture(kPsalmLink)});
    ASSERT_TRUE(showsLabels(walk, kAllWalkLabels));
    // A copy of the pointers, kept to tell a reused stop from a rebuilt one that looks the same.
    const QList<DevotionalWalkStop *> before = walk->stops();
    // The count grows with each stop that is built and does not drop when one is replaced: after
    // the rebuild below it is one higher, although the list is as long as before.
    const int views = walk->stopViewCount();

    // Nothing changed: nothing is built.
    walk->refreshDone();
    // The step list is a new object with equal contents, so the walk has to compare by value;
    // comparing identity would rebuild all stops here.
    walk->setDay(kWalkAdvent, {walkScripture(kPsalmLink)});
    EXPECT_EQ(walk->stopViewCount(), views);
    EXPECT_EQ(walk->stops(), before);

    done.insert(QStringLiteral("scripture"));
    walk->refreshDone();
    // Exactly one more build: the Scripture stop. A walk that rebuilt all six would give views +
    // 6.
    EXPECT_EQ(walk->stopViewCount(), views + 1);
    ASSERT_EQ(walk->stops().size(), before.size());
    EXPECT_TRUE(walk->stops().first()->isDone());
    // Starts at 1 because the first stop was replaced. The old pointers are merely compared as
    // addresses and never followed; isDone() is asked of the current stops.
    for (qsizetype i = 1; i < before.size(); ++i) {
        EXPECT_EQ(walk->stops().at(i), before.at(i)) << i;
        EXPECT_FALSE(walk->stops().at(i)->isDone()) << i;
    }
    auto *hero = qobject_cast<DevotionalScriptureHero *>(walk->stops().first()->child());
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->buttonShowsCheck());
}

TEST_F(DevotionalWalkTest, MissingStopsCloseUpTheNumbers)
{
    // Each case names the day's steps, the two provider switches and the labels that must remain.
    // Together they cover a stop lost through the steps, through the link, through an exception
    // and through an empty answer.
    const struct
    {
        const char *name;
        QList<DevotionalStep> steps;
        bool commentaryFails;
        bool withLetter;
        QStringList labels;
    } cases[] = {
        {"a practice level has no Scripture and no commentary",
            {walkPractice(QStringLiteral("practice-catechism~L4")), walkPractice(QStringLiteral("practice-vocab~L4"))}, false, true,
            {QStringLiteral("QUOTE OF THE DAY"), QStringLiteral("HYMN OF THE DAY"), QStringLiteral("A PRAYER TO CLOSE"),
                QStringLiteral("GO DEEPER IN PATHS")}},
        {"a link without a verse anchors no commentary", {walkScripture(QStringLiteral("/bible?book=psalms&chapter=23"))}, false, true,
            {QStringLiteral("SCRIPTURE"), QStringLiteral("QUOTE OF THE DAY"), QStringLiteral("HYMN OF THE DAY"),
                QStringLiteral("A PRAYER TO CLOSE"), QStringLiteral("GO DEEPER IN PATHS")}},
        {"a failing commentary and no letter of the day", {walkScripture(kPsalmLink)}, true, false,
            {QStringLiteral("SCRIPTURE"), QStringLiteral("HYMN OF THE DAY"), QStringLiteral("A PRAYER TO CLOSE"),
                QStringLiteral("GO DEEPER IN PATHS")}},
    };
    for (const auto &c : cases) {
        // Forces makeWalk() to build fresh providers, so an answer kept from the previous case
        // cannot hide the new switches. The previous walk is already gone, as it was destroyed at
        // the end of its pass through the loop.
        commentary.reset();
        commentaryFails = c.commentaryFails;
        withLetter = c.withLetter;
        // The walk is also a child of the page. Deleting it here is fine because a QObject takes
        // itself off its parent's list when destroyed; it must happen before the providers it
        // points to are replaced.
        std::unique_ptr<DevotionalWalk> walk(makeWalk());
        walk->setDay(kWalkAdvent, c.steps);
        EXPECT_TRUE(showsLabels(walk.get(), c.labels)) << c.name << ": " << walk->stopLabels().join(", ").toStdString();
        // Held a moment: a late answer would add a stop.
        pumpEvents();
        EXPECT_EQ(walk->stopLabels(), c.labels) << c.name;
        // Counts up to the number of labels: four remaining stops must read 1, 2, 3, 4, not keep
        // the places they have in the full walk.
        QList<int> expected;
        for (int n = 1; n <= c.labels.size(); ++n) {
            expected.append(n);
        }
        EXPECT_EQ(numbers(walk.get()), expected) << c.name;
        // The end mark has to belong to the last stop present, whatever the length of the walk.
        EXPECT_TRUE(walk->stops().last()->isLast()) << c.name;
    }
}

TEST_F(DevotionalWalkTest, SpanishLabels)
{
    // The fixture's page stays English, so Spanish labels can come only from the scope set on this
    // parent. It is set before the walk is created beneath it.
    QWidget spanish;
    setStudyLanguageScope(&spanish, StudyLanguage::es);
    DevotionalWalk *walk = makeWalk(&spanish);
    walk->setDay(kWalkAdvent, {walkScripture(kPsalmLink)});
    EXPECT_TRUE(showsLabels(walk,
        {QStringLiteral("ESCRITURA"), QStringLiteral("DE LOS COMENTARISTAS"), QStringLiteral("CITA DEL DÍA"),
            QStringLiteral("HIMNO DEL DÍA"), QStringLiteral("UNA ORACIÓN PARA TERMINAR"), QStringLiteral("PROFUNDIZA EN SENDAS")}))
        << walk->stopLabels().join(", ").toStdString();
}

TEST_F(DevotionalWalkTest, AReloadingProviderKeepsItsStopOnScreen)
{
    DevotionalWalk *walk = makeWalk();
    walk->setDay(kWalkAdvent, {walkScripture(kPsalmLink)});
    ASSERT_TRUE(showsLabels(walk, kAllWalkLabels));
    // Taken after the first complete answer, so any later build would raise the count above it.
    const int views = walk->stopViewCount();

    // The order matters: the promise must exist before refresh(), because the loader looks for it
    // when it runs. Otherwise the reload would finish without being held.
    heldQuote.emplace();
    quotes->refresh();
    // Makes sure the reload is really pending; without this the label check below could pass
    // simply because the provider had finished.
    ASSERT_TRUE(quotes->value(devotionalDateKey(kWalkAdvent)).loading);
    pumpEvents();
    EXPECT_EQ(walk->stopLabels(), kAllWalkLabels);

    // The same answer again builds nothing.
    heldQuote->setValue(true);
    // Settling the promise resumes the loader, which ignores the value and gives the same letter.
    // The wait is on the provider because the labels do not change and so cannot signal the end of
    // the reload.
    ASSERT_TRUE(waitFor([&] { return !quotes->value(devotionalDateKey(kWalkAdvent)).loading; }));
    EXPECT_EQ(walk->stopLabels(), kAllWalkLabels);
    EXPECT_EQ(walk->stopViewCount(), views);
}

} // namespace
