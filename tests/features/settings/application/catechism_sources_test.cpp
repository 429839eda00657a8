// The documents a user can follow as catechism or confession: built-in ones ranked by kind
// and title, installs after them, council texts and liturgies never, and their labels.

#include "features/settings/application/catechism_sources.h"

#include <gtest/gtest.h>

namespace {

ConfessionManifestEntry catechismSourcesInstall(const QString &id, const QString &kind, const QString &title)
{
    ConfessionManifestEntry entry;
    entry.id = id;
    entry.kind = kind;
    entry.title = title;
    return entry;
}

QStringList catechismSourceTitles(const QList<CatechismSource> &sources)
{
    QStringList titles;
    for (const CatechismSource &source : sources) {
        titles << source.title;
    }
    return titles;
}

TEST(CatechismSources, RanksBuiltInDocumentsByKindAndTitleThenAppendsInstalls)
{
    const QList<CatechismSource> sources = catechismSourceOptions({
        catechismSourcesInstall("zz-catechism", "catechism", "A Catechism Installed Last"),
        catechismSourcesInstall("heidelberg-catechism", "catechism", "Heidelberg (catalogue copy)"),
        catechismSourcesInstall("bcp-1928", "liturgy", "Prayer Book 1928"),
        catechismSourcesInstall("nicaea-ii-canons", "canon", "Canons of Nicaea II"),
        catechismSourcesInstall("savoy-platform", "polity", "Cambridge Platform"),
    });
    EXPECT_EQ(catechismSourceTitles(sources.mid(0, 9)),
        (QStringList{"Geneva Catechism", "Heidelberg Catechism", "Luther's Small Catechism", "Westminster Larger Catechism",
            "Westminster Shorter Catechism", "Apostles' Creed", "Athanasian Creed", "Definition of Chalcedon", "Nicene Creed"}));
    // Then every other kind together, by title; the liturgies of the built-in table are left out.
    EXPECT_EQ(sources[9].title, QStringLiteral("Augsburg Confession"));
    EXPECT_EQ(sources[9].kind, QStringLiteral("confession"));
    EXPECT_EQ(catechismSourceTitles(sources.mid(sources.size() - 3)),
        (QStringList{"Westminster Confession of Faith", "A Catechism Installed Last", "Cambridge Platform"}));
    EXPECT_EQ(sources.size(), 26 + 2);
    for (const CatechismSource &source : sources) {
        EXPECT_NE(source.kind, QStringLiteral("liturgy")) << source.id.toStdString();
        EXPECT_NE(source.id, QStringLiteral("nicaea-ii-canons"));
    }
    EXPECT_EQ(std::count_if(sources.cbegin(), sources.cend(), [](const CatechismSource &s) { return s.id == "heidelberg-catechism"; }), 1);
}

TEST(CatechismSources, LabelsBySourceTitleWithTheShorterCatechismAsFallback)
{
    const QList<CatechismSource> sources
        = catechismSourceOptions({catechismSourcesInstall("zz-catechism", "catechism", "A Catechism Installed Last")});
    EXPECT_EQ(catechismSourceLabel("heidelberg-catechism", sources), QStringLiteral("Heidelberg Catechism"));
    EXPECT_EQ(catechismSourceLabel("zz-catechism", sources), QStringLiteral("A Catechism Installed Last"));
    EXPECT_EQ(catechismSourceLabel("no-such-document", sources), QStringLiteral("Westminster Shorter Catechism"));
    EXPECT_EQ(
        catechismSourceLabel("westminster-larger-catechism", sources, StudyLanguage::es), QStringLiteral("Catecismo Mayor de Westminster"));
    EXPECT_EQ(catechismSourceLabel("zz-catechism", sources, StudyLanguage::es), QStringLiteral("A Catechism Installed Last"));
    EXPECT_EQ(catechismSourceLabel("no-such-document", sources, StudyLanguage::es), QStringLiteral("Westminster Shorter Catechism"));
}

TEST(CatechismSources, GroupHeadingsByKind)
{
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
        EXPECT_EQ(catechismSourceGroup(QString::fromUtf8(c.kind), StudyLanguage::es), QString::fromUtf8(c.es)) << c.kind;
    }
}

} // namespace
