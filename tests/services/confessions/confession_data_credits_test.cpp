// The Data Sources rows of the confession documents: one per data set, kept only while the
// build ships a document made from it.

#include "services/confessions/confession_data_credits.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

QStringList confessionCreditTitles(const QList<ConfessionDataCredit> &credits)
{
    QStringList titles;
    for (const ConfessionDataCredit &credit : credits) {
        titles << credit.title;
    }
    return titles;
}

TEST(ConfessionDataCredits, EachSetIsCreditedOnlyWhileOneOfItsDocumentsShips)
{
    const struct
    {
        std::vector<const char *> shipped;
        std::vector<const char *> credited; // the start of each title
    } cases[] = {
        {{}, {}},
        {{"bcp-1662"}, {"Book of Common Prayer 1662"}},
        // The Shorter Catechism is Creeds.json's text with the compendium's proofs.
        {{"westminster-shorter-catechism"}, {"Creeds, confessions", "Westminster, Savoy"}},
        {{"luthers-small-catechism", "irish-articles"}, {"Augsburg Confession and Small Catechism", "Irish Articles"}},
    };
    for (const auto &[shipped, credited] : cases) {
        QSet<QString> ids;
        for (const char *id : shipped) {
            ids.insert(QString::fromLatin1(id));
        }
        const QStringList titles = confessionCreditTitles(confessionDataCredits([&ids](const QString &id) { return ids.contains(id); }));
        ASSERT_EQ(titles.size(), qsizetype(credited.size())) << titles.join(QLatin1Char('|')).toStdString();
        for (size_t i = 0; i < credited.size(); ++i) {
            EXPECT_TRUE(titles[qsizetype(i)].startsWith(QLatin1String(credited[i]))) << titles[qsizetype(i)].toStdString();
        }
    }
    // Every set with every document: each row names its licence and its address.
    const QList<ConfessionDataCredit> all = confessionDataCredits([](const QString &) { return true; });
    EXPECT_EQ(all.size(), 6);
    for (const ConfessionDataCredit &credit : all) {
        EXPECT_FALSE(credit.licence.isEmpty()) << credit.title.toStdString();
        EXPECT_TRUE(credit.url.startsWith(QStringLiteral("https://"))) << credit.title.toStdString();
    }
    EXPECT_TRUE(all[2].licence.startsWith(QStringLiteral("Apache-2.0")));
    EXPECT_TRUE(all[5].licence.contains(QStringLiteral("Crown rights in the UK")));
}

} // namespace
