/*
 * Checks the online lookups for a verse's hymns and for the letters library, with answers held in
 * promises until the test settles them. For hymns, show() starts a lookup when online and the
 * verse is not the one last looked up. An answer with hymns then loads the catalogue, and loading
 * stays true until both are in. Letters need no verse and load at most once. In both, a failure
 * ends the loading and leaves nothing to show instead of raising an error.
 */
#include "features/bible/application/verse_sheet/verse_online_sources.h"

#include "utils/errors.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::pumpEvents;

namespace {

// Turns a promise's future into the task that the dependencies return; it ends when the test sets
// a value or an exception.
Task<QList<Hymn>> onlineHeldHymns(SharedFuture<QList<Hymn>> answer)
{
    co_return co_await answer;
}

Task<HymnLibrary> onlineHeldCatalog(SharedFuture<HymnLibrary> answer)
{
    co_return co_await answer;
}

Task<LetterLibrary> onlineHeldLetters(SharedFuture<LetterLibrary> answer)
{
    co_return co_await answer;
}

Hymn onlineHymn(const QString &id)
{
    Hymn hymn;
    hymn.id = id;
    hymn.title = id;
    return hymn;
}

// Lookups that wait until the test answers them, in the order they were asked.
struct OnlineHymnsRig
{
    QStringList asked;
    // Runs in step with asked: answers[1] settles the lookup for asked[1]. A verse asked for twice
    // has two entries, so an old and a new lookup can be answered apart.
    QList<Promise<QList<Hymn>>> answers;
    int catalogueLoads = 0;
    // One promise serves each catalogue load, so once it is settled a later load gets the same
    // result.
    Promise<HymnLibrary> catalogue;

    OnlineHymnsDeps deps()
    {
        OnlineHymnsDeps deps;
        deps.hymnsForVerse = [this](QString bookId, int chapter, int verse) {
            asked.append(QStringLiteral("%1 %2:%3").arg(bookId).arg(chapter).arg(verse));
            answers.append(Promise<QList<Hymn>>());
            return onlineHeldHymns(answers.last().future());
        };
        deps.loadCatalog = [this] {
            ++catalogueLoads;
            return onlineHeldCatalog(catalogue.future());
        };
        return deps;
    }
};

} // namespace

TEST(OnlineHymnsForVerse, LooksUpEachNewVerseOnceAndOnlyOnline)
{
    OnlineHymnsRig rig;
    OnlineHymnsForVerse online(rig.deps());
    // Being shown offline does not count as a lookup, so the same verse is still asked for when it
    // is shown online below.
    online.show(QStringLiteral("romans"), 8, 3, false);
    EXPECT_TRUE(rig.asked.isEmpty());
    EXPECT_FALSE(online.loading());

    online.show(QStringLiteral("romans"), 8, 3, true);
    // The repeated call asks nothing, but going to verse 4 and back to 3 asks a third time: only
    // the latest verse is remembered, not those before it.
    online.show(QStringLiteral("romans"), 8, 3, true);
    online.show(QStringLiteral("romans"), 8, 4, true);
    online.show(QStringLiteral("romans"), 8, 3, true);
    EXPECT_EQ(rig.asked, QStringList({QStringLiteral("romans 8:3"), QStringLiteral("romans 8:4"), QStringLiteral("romans 8:3")}));
    EXPECT_EQ(online.lookups(), 3);
    EXPECT_TRUE(online.loading());

    // An answer for a verse the section has left is dropped.
    rig.answers[1].setValue({onlineHymn(QStringLiteral("stale"))});
    // answers[1] belongs to 8:4, while the section is back at 8:3 and waits for answers[2]. The
    // stale answer must neither show its hymns nor end the loading.
    pumpEvents();
    EXPECT_TRUE(online.loading());
    EXPECT_TRUE(online.hymns().isEmpty());

    HymnLibrary catalogue;
    catalogue.hymns = {onlineHymn(QStringLiteral("h1"))};
    rig.answers[2].setValue({onlineHymn(QStringLiteral("h1"))});
    pumpEvents();
    EXPECT_TRUE(online.loading()) << "waits for the catalogue's traditions";
    rig.catalogue.setValue(catalogue);
    pumpEvents();
    EXPECT_FALSE(online.loading());
    ASSERT_EQ(online.hymns().size(), 1);
    EXPECT_EQ(online.hymns().first().id, QStringLiteral("h1"));
    EXPECT_EQ(online.catalog(), catalogue);
    // The stale lookup's hymns never asked for the catalogue.
    EXPECT_EQ(rig.catalogueLoads, 1);
}

TEST(OnlineHymnsForVerse, FailuresReadAsNothingFoundAndAreNotRetried)
{
    OnlineHymnsRig rig;
    OnlineHymnsForVerse online(rig.deps());
    online.show(QStringLiteral("psalms"), 23, 1, true);
    rig.answers[0].setException(std::make_exception_ptr(StateError(QStringLiteral("offline"))));
    pumpEvents();
    EXPECT_FALSE(online.loading());
    EXPECT_TRUE(online.hymns().isEmpty());
    // The failed verse stays the remembered one, so showing it again does not ask a second time.
    online.show(QStringLiteral("psalms"), 23, 1, true);
    EXPECT_EQ(rig.asked.size(), 1);

    // No hymns: no catalogue. A failed catalogue keeps the hymns without traditions.
    online.show(QStringLiteral("psalms"), 23, 2, true);
    rig.answers[1].setValue({});
    pumpEvents();
    EXPECT_EQ(rig.catalogueLoads, 0);
    online.show(QStringLiteral("psalms"), 23, 3, true);
    rig.answers[2].setValue({onlineHymn(QStringLiteral("h2"))});
    // The catalogue's failure is set before the hymns have been handled. The load that follows
    // them therefore finds it waiting, and one run of events settles both steps.
    rig.catalogue.setException(std::make_exception_ptr(StateError(QStringLiteral("catalogue down"))));
    pumpEvents();
    EXPECT_EQ(online.hymns().size(), 1);
    EXPECT_FALSE(online.catalog());
}

TEST(OnlineLettersLibrary, LoadsOnceWhenFirstShownOnline)
{
    int loads = 0;
    Promise<LetterLibrary> answer;
    OnlineLettersDeps deps;
    // Captures the two locals by reference; they are declared before the library and so outlive
    // it.
    deps.loadFull = [&loads, &answer] {
        ++loads;
        return onlineHeldLetters(answer.future());
    };
    OnlineLettersLibrary letters(deps);
    // Being shown offline does not use up the single load, so the first online call below still
    // starts it.
    letters.show(false);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(letters.loading());
    letters.show(true);
    letters.show(true);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(letters.loading());
    answer.setException(std::make_exception_ptr(StateError(QStringLiteral("down"))));
    pumpEvents();
    EXPECT_FALSE(letters.loading());
    EXPECT_FALSE(letters.library());
    // A failed load still counts as the one load: the library stays empty and showing it again
    // does not ask anew.
    letters.show(true);
    EXPECT_EQ(loads, 1);
}
