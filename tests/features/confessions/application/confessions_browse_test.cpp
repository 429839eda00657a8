// The Creeds tab's discovery derivations over fixture documents: the facets, the saved
// sections, the centuries and the daily teaser's cache.

#include "features/confessions/application/confessions_browse.h"

#include "features/review/application/quiz_teaser.h"
#include "features/review/application/review_store.h"

#include <gtest/gtest.h>

namespace {

// Builds documents of one chapter with two sections and runs the browse derivations over them:
// filtering, centuries, saved sections, the teaser cache and the link texts. Most tests share the
// four fixture documents, which differ in kind, period and tradition so that each facet picks a
// different subset. What is saved comes from outside the documents, as a predicate on document ids
// or as a list of bookmarks. The cache is observed through its build counter, so the order of its
// calls matters.
ConfessionDocument browseDocument(
    const QString &id, const QString &kind, std::optional<QString> period, std::optional<QString> tradition = std::nullopt)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = id;
    document.meta.kind = kind;
    document.meta.period = std::move(period);
    document.meta.tradition = std::move(tradition);
    ConfessionChapter chapter;
    chapter.number = 1;
    for (int i = 1; i <= 2; ++i) {
        ConfessionSection section;
        // Section ids are the document id plus "-1" or "-2". The bookmark test relies on this:
        // "lit-2" exists, "cat-9" does not.
        section.id = id + QStringLiteral("-%1").arg(i);
        section.label = QStringLiteral("Article %1").arg(i);
        section.text = QStringLiteral("We believe in one God, the Father Almighty, maker of heaven and earth, number %1.").arg(i);
        chapter.sections.push_back(section);
    }
    document.chapters = {chapter};
    return document;
}

// An empty optional leaves that facet unset, so facets({}, {}, {}, false) lets every fixture
// document through.
ConfessionFilters facets(std::optional<QString> kindGroup, std::optional<QString> tradition, std::optional<int> century, bool savedOnly)
{
    ConfessionFilters filters;
    filters.kindGroup = std::move(kindGroup);
    filters.tradition = std::move(tradition);
    filters.century = century;
    filters.savedOnly = savedOnly;
    return filters;
}

QStringList idsOf(const QList<ConfessionDocument> &documents)
{
    QStringList out;
    for (const ConfessionDocument &document : documents)
        out << document.meta.id;
    return out;
}

// The periods cover the three shapes the century derivation meets here: "4th century" in words, a
// plain year such as "1647", and none at all. GoogleTest builds the fixture anew for each test, so
// a change to the list in one test cannot reach another.
struct BrowseDerivations : ::testing::Test
{
    QList<ConfessionDocument> documents{
        browseDocument(QStringLiteral("creed"), QStringLiteral("creed"), QStringLiteral("4th century")),
        browseDocument(QStringLiteral("cat"), QStringLiteral("catechism"), QStringLiteral("1647"), QStringLiteral("Presbyterian")),
        browseDocument(QStringLiteral("lit"), QStringLiteral("liturgy"), QStringLiteral("1662")),
        browseDocument(QStringLiteral("undated"), QStringLiteral("confession"), std::nullopt),
    };
};

TEST_F(BrowseDerivations, EverySetFacetMustHold)
{
    auto none = [](const QString &) { return false; };
    // Stands in for the saved state: "cat" is the one saved document. It is used in the cases that
    // set savedOnly.
    auto catSaved = [](const QString &id) { return id == QLatin1String("cat"); };
    // Facets combine with "and". In the last row the creed group and savedOnly each match a
    // document on their own, but the creed is not saved and the saved one is a catechism, so
    // nothing is left.
    const struct
    {
        ConfessionFilters filters;
        bool savedCat;
        QStringList expected;
    } cases[] = {
        {facets({}, {}, {}, false), false,
            {QStringLiteral("creed"), QStringLiteral("cat"), QStringLiteral("lit"), QStringLiteral("undated")}},
        // A liturgy is in the "confession" group.
        {facets(QStringLiteral("confession"), {}, {}, false), false, {QStringLiteral("lit"), QStringLiteral("undated")}},
        {facets(QStringLiteral("catechism"), {}, {}, false), false, {QStringLiteral("cat")}},
        {facets({}, QStringLiteral("Presbyterian"), {}, false), false, {QStringLiteral("cat")}},
        // A document without a century fails a century facet.
        {facets({}, {}, 17, false), false, {QStringLiteral("cat"), QStringLiteral("lit")}},
        {facets({}, {}, 4, false), false, {QStringLiteral("creed")}},
        {facets({}, {}, {}, true), true, {QStringLiteral("cat")}},
        {facets(QStringLiteral("creed"), {}, {}, true), true, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(idsOf(browseFor(documents, c.filters, c.savedCat ? ConfessionDocumentSaved(catSaved) : ConfessionDocumentSaved(none))),
            c.expected);
    }
    // These two take no filters: featuredFor goes by the documents alone, savedFor by the
    // predicate.
    EXPECT_EQ(idsOf(featuredFor(documents)), QStringList{QStringLiteral("creed")});
    EXPECT_EQ(idsOf(savedFor(documents, catSaved)), QStringList{QStringLiteral("cat")});
}

TEST_F(BrowseDerivations, CenturiesAscendWithoutTheUndated)
{
    // 1647 and 1662 both fall in century 17, which is listed once; "4th century" gives 4, and the
    // document without a period adds nothing.
    EXPECT_EQ(centuriesFor(documents), (QList<int>{4, 17}));
}

TEST_F(BrowseDerivations, SavedSectionsKeepTheBookmarkOrderAndSkipWhatIsGone)
{
    // The bookmarks name "lit" before "cat", the reverse of the document list, so the result shows
    // whose order wins. "cat-9" is a missing section of a known document, "gone" a missing
    // document; both are passed over without ending the walk.
    const QList<ConfessionBookmarkRef> bookmarks{{QStringLiteral("lit"), QStringLiteral("lit-2")},
        {QStringLiteral("cat"), QStringLiteral("cat-9")}, {QStringLiteral("gone"), QStringLiteral("gone-1")},
        {QStringLiteral("cat"), QStringLiteral("cat-1")}};
    const QList<ConfessionSavedSection> saved = savedSectionsFor(documents, bookmarks);
    // Asserted, not just expected, because the lines below index the list.
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].section.id, QStringLiteral("lit-2"));
    EXPECT_EQ(saved[1].section.id, QStringLiteral("cat-1"));

    // With default filters the list stays empty although two bookmarks resolve. With savedOnly and
    // the catechism group set, "lit-2" drops out by its document's kind and "cat-1" remains.
    EXPECT_TRUE(browseSavedSectionsFor(documents, bookmarks, {}).isEmpty());
    const QList<ConfessionSavedSection> catechisms
        = browseSavedSectionsFor(documents, bookmarks, facets(QStringLiteral("catechism"), {}, {}, true));
    ASSERT_EQ(catechisms.size(), 1);
    EXPECT_EQ(catechisms[0].section.id, QStringLiteral("cat-1"));
}

TEST_F(BrowseDerivations, TheTeaserIsReusedForTheSameListAndDayOnly)
{
    // Month and day carry no leading zeros: 5 January gives "1-5", not "01-05".
    EXPECT_EQ(confessionTeaserDayKey(QDate(2026, 1, 5)), QStringLiteral("2026-1-5"));

    // Held by shared pointer because the cache tells lists apart by object and not by content;
    // "full" below holds equal documents in another object.
    auto preview = std::make_shared<const QList<ConfessionDocument>>(documents);
    ConfessionTeaserCache cache;
    const QDateTime morning(QDate(2026, 6, 1), QTime(9, 0));
    cache.teaserFor(preview, morning);
    // One hour later is still 1 June and the list is the same object, so the first build is
    // reused.
    cache.teaserFor(preview, morning.addSecs(3600));
    EXPECT_EQ(cache.builds(), 1);
    // After midnight.
    cache.teaserFor(preview, QDateTime(QDate(2026, 6, 2), QTime(0, 1)));
    // Only about fifteen hours have passed since the first call, but the calendar day differs, and
    // that is what counts.
    EXPECT_EQ(cache.builds(), 2);
    // The full list replaces the preview: another object, even with the same documents.
    auto full = std::make_shared<const QList<ConfessionDocument>>(documents);
    // The day is unchanged from the call before, so the third build can come only from the new
    // list object.
    cache.teaserFor(full, QDateTime(QDate(2026, 6, 2), QTime(0, 2)));
    EXPECT_EQ(cache.builds(), 3);
}

// The query is trimmed before it is tested for being empty, so three blanks add no "q" at all.
// What remains is percent-encoded: a bare "&" would end the parameter early, hence "%26", and
// inner blanks become "%20".
TEST(BrowseLocations, ASectionCarriesTheQueryOnlyWhenOneIsTyped)
{
    const struct
    {
        const char *query;
        const char *location;
    } cases[] = {
        {"grace", "/confessions/wsc?section=wsc-33&q=grace"},
        {"", "/confessions/wsc?section=wsc-33"},
        {"   ", "/confessions/wsc?section=wsc-33"},
        {" \"a/b\" & c ", "/confessions/wsc?section=wsc-33&q=%22a%2Fb%22%20%26%20c"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(confessionSectionLocation(QStringLiteral("wsc"), QStringLiteral("wsc-33"), QString::fromUtf8(c.query)),
            QString::fromUtf8(c.location))
            << c.query;
    }
    EXPECT_EQ(confessionDocumentLocation(QStringLiteral("nicene-creed")), QStringLiteral("/confessions/nicene-creed"));
}

TEST_F(BrowseDerivations, QuizProgressCountsNothingWithoutATeaser)
{
    // Without a teaser there are no cards to count, so both numbers are zero at whatever time the
    // test runs.
    const QuizProgress progress = confessionQuizProgress(std::nullopt, LeitnerStateMap(), QDateTime::currentDateTime());
    EXPECT_EQ(progress.due, 0);
    EXPECT_EQ(progress.learned, 0);
}

} // namespace
