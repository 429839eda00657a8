// The documents a user can follow as catechism or confession: built-in ones ranked by kind
// and title, installs after them, council texts and liturgies never, and their labels.

#include "features/settings/application/catechism_sources.h"

#include "services/assets/asset_source.h"
#include "services/confessions/confession_library_service.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

// The built-in documents are generated from the shared data; a build without it ships none.
#define REQUIRE_BUILT_IN_CONFESSIONS()                                                                                                     \
    if (!AssetSource::instance().exists(QStringLiteral("assets/confessions/westminster_confession.json"))) {                              \
        GTEST_SKIP() << "no built-in confession documents in this build";                                                                  \
    }

// Sets just the three fields these tests depend on; every other field of the entry keeps its
// default.
ConfessionManifestEntry catechismSourcesInstall(const QString &id, const QString &kind, const QString &title)
{
    ConfessionManifestEntry entry;
    entry.id = id;
    entry.kind = kind;
    entry.title = title;
    return entry;
}

// Keeps the order of the list, so a comparison with the result checks the ranking as well as the
// content.
QStringList catechismSourceTitles(const QList<CatechismSource> &sources)
{
    QStringList titles;
    for (const CatechismSource &source : sources) {
        titles << source.title;
    }
    return titles;
}

// Five installs go in and two come out. The liturgy and the council canon are not offered, and the
// Heidelberg copy gives way to the built-in document with the same id. The Larger and Shorter
// Catechism show the title order within a kind.
TEST(CatechismSources, RanksBuiltInDocumentsByKindAndTitleThenAppendsInstalls)
{
    const QList<CatechismSource> sources = catechismSourceOptions({
        catechismSourcesInstall("zz-catechism", "catechism", "A Catechism Installed Last"),
        catechismSourcesInstall("heidelberg-catechism", "catechism", "Heidelberg (catalogue copy)"),
        catechismSourcesInstall("bcp-1928", "liturgy", "Prayer Book 1928"),
        catechismSourcesInstall("nicaea-ii-canons", "canon", "Canons of Nicaea II"),
        catechismSourcesInstall("savoy-platform", "polity", "Cambridge Platform"),
    });
    // The skip returns from the function it stands in, so it has to be in the test body itself and
    // not in a helper that returns a value.
    REQUIRE_BUILT_IN_CONFESSIONS();
    // Four catechisms, then four creeds, each group sorted by title. The first row is the built-in
    // title and not "Heidelberg (catalogue copy)", which shows which of the two entries was kept.
    EXPECT_EQ(catechismSourceTitles(sources.mid(0, 8)),
        (QStringList{"Heidelberg Catechism", "Luther's Small Catechism", "Westminster Larger Catechism", "Westminster Shorter Catechism",
            "Apostles' Creed", "Athanasian Creed", "Definition of Chalcedon", "Nicene Creed"}));
    // Then every other kind together, by title; the liturgies of the built-in table are left out.
    EXPECT_EQ(sources[8].title, QStringLiteral("Augsburg Confession"));
    // Index 8 is the first row after the eight catechisms and creeds, so a change in the size of
    // either group moves it.
    EXPECT_EQ(sources[8].kind, QStringLiteral("confession"));
    // The last built-in row followed by the two installs. "A Catechism Installed Last" would sort
    // before every built-in catechism by kind and title, yet it stays behind them all: installs
    // are not merged into the ranking.
    EXPECT_EQ(catechismSourceTitles(sources.mid(sources.size() - 3)),
        (QStringList{"Westminster Confession of Faith", "A Catechism Installed Last", "Cambridge Platform"}));
    // The 26 quizzable rows less the three without a text in this build.
    EXPECT_EQ(sources.size(), 23 + 2);
    for (const CatechismSource &source : sources) {
        EXPECT_NE(source.kind, QStringLiteral("liturgy")) << source.id.toStdString();
        EXPECT_NE(source.id, QStringLiteral("nicaea-ii-canons"));
    }
    // A duplicate further down the list would escape the title checks above, hence the count by id
    // over the whole list.
    EXPECT_EQ(std::count_if(sources.cbegin(), sources.cend(), [](const CatechismSource &s) { return s.id == "heidelberg-catechism"; }), 1);
}

// An install whose id is in the built-in table is dropped only when the built-in document can be
// opened. Heidelberg in the test above is such a case; Geneva here is the opposite one, where the
// install fills the gap.
TEST(CatechismSources, OffersOnlyTheBuiltInDocumentsThatOpenAndAnInstallOfOneThatDoesNot)
{
    REQUIRE_BUILT_IN_CONFESSIONS();
    const auto ids = [](const QList<CatechismSource> &sources) {
        QStringList list;
        for (const CatechismSource &source : sources) {
            list << source.id;
        }
        return list;
    };
    const QStringList offered = ids(catechismSourceOptions({}));
    for (const QString &id : offered) {
        // Asks the library and not a fixed list of names, so a document added to the built-in
        // table later is checked as well.
        EXPECT_TRUE(ConfessionLibraryService::instance().hasBundledText(id)) << ss(id);
    }
    // No public-domain text of these ships: offering them would open "could not be loaded".
    for (const char *id : {"geneva-catechism", "second-helvetic-confession", "first-london-baptist-confession"}) {
        EXPECT_FALSE(offered.contains(QLatin1String(id))) << id;
    }
    // The loop over the offered ids would pass on an empty list, so one document that has to be
    // there is named.
    EXPECT_TRUE(offered.contains(QStringLiteral("luthers-small-catechism")));
    // Installed from a catalogue, such a document opens and is offered after the built-in ones.
    const QStringList withInstall = ids(catechismSourceOptions({catechismSourcesInstall("geneva-catechism", "catechism", "Geneva")}));
    // Last place although its kind is catechism: filling a gap in the built-in table does not earn
    // the built-in rank.
    EXPECT_EQ(withInstall.last(), QStringLiteral("geneva-catechism"));
}

TEST(CatechismSources, LabelsBySourceTitleWithTheShorterCatechismAsFallback)
{
    const QList<CatechismSource> sources
        = catechismSourceOptions({catechismSourcesInstall("zz-catechism", "catechism", "A Catechism Installed Last")});
    EXPECT_EQ(catechismSourceLabel("heidelberg-catechism", sources), QStringLiteral("Heidelberg Catechism"));
    EXPECT_EQ(catechismSourceLabel("zz-catechism", sources), QStringLiteral("A Catechism Installed Last"));
    EXPECT_EQ(catechismSourceLabel("no-such-document", sources), QStringLiteral("Westminster Shorter Catechism"));
    // The language is an argument of the label, so the same list of sources serves both languages.
    EXPECT_EQ(
        catechismSourceLabel("westminster-larger-catechism", sources, StudyLanguage::es), QStringLiteral("Catecismo Mayor de Westminster"));
    // An install carries the one title from its catalogue entry, which is shown whatever the
    // language.
    EXPECT_EQ(catechismSourceLabel("zz-catechism", sources, StudyLanguage::es), QStringLiteral("A Catechism Installed Last"));
    // The fallback for an unknown id stays in English even when Spanish is asked for.
    EXPECT_EQ(catechismSourceLabel("no-such-document", sources, StudyLanguage::es), QStringLiteral("Westminster Shorter Catechism"));
}

TEST(CatechismSources, GroupHeadingsByKind)
{
    // Catechisms and creeds have headings of their own and every other kind in the table shares
    // one, which matches the three ranks of the built-in documents.
    const struct
    {
        const char *kind;
        const char *en;
        const char *es;
    } cases[] = {{"catechism", "Catechisms", "Catecismos"}, {"creed", "Creeds", "Credos"},
        {"confession", "Confessions & more", "Confesiones y más"}, {"articles", "Confessions & more", "Confesiones y más"},
        {"canons", "Confessions & more", "Confesiones y más"}, {"", "Confessions & more", "Confesiones y más"}};
    for (const auto &c : cases) {
        EXPECT_EQ(catechismSourceGroup(QString::fromUtf8(c.kind)), QString::fromUtf8(c.en)) << c.kind;
        // The Spanish headings hold accented letters of two bytes each in UTF-8; reading them as
        // Latin-1 would break the comparison.
        EXPECT_EQ(catechismSourceGroup(QString::fromUtf8(c.kind), StudyLanguage::es), QString::fromUtf8(c.es)) << c.kind;
    }
}

} // namespace
