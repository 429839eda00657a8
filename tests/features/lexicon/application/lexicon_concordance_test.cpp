#include "features/lexicon/application/lexicon_concordance.h"

#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

// A book whose chapter 1 has `verses` verses, each with the lemma G0026 once (twice in
// verse 2) between other words; verse 3 of chapter 2 holds it only outside the
// Nestle-Aland text.
QByteArray bookWith(int verses)
{
    Json chapters = Json::object();
    for (int v = 1; v <= verses; ++v) {
        const int chapter = v <= 3 ? 1 : 2;
        Json rows = Json::array({Json::array({"καὶ", "G2532"}), Json::array({"ἀγάπη", "G0026"})});
        if (v == 2) {
            rows.push_back(Json::array({"ἀγάπην", "G0026"}));
        }
        chapters[std::to_string(chapter)][std::to_string(v)] = rows;
    }
    chapters["2"]["99"] = Json::array({Json::array({"ἀγάπη", "G0026", "N-NSF", "", "", 64})});
    return toJsonBytes(chapters);
}

} // namespace

TEST(LexiconConcordance, PagesAcrossBooksInOrder)
{
    FakeAssetSource assets;
    assets.add("assets/tagged_text/TAGNT_romans.json", bookWith(4));
    assets.add("assets/tagged_text/TAGNT_john.json", bookWith(10));
    assets.add("assets/tagged_text/TAGNT_jude.json", bookWith(6));
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, {}});
    QStringList fetched;
    LexiconConcordanceDeps deps;
    deps.books = &books;
    deps.chapterScripture = [&fetched](QString bookId, int chapter, QString translationId) -> Task<VerseTexts> {
        fetched.append(QStringLiteral("%1 %2 %3").arg(bookId).arg(chapter).arg(translationId));
        co_return VerseTexts{{4, QStringLiteral("four")}, {5, QStringLiteral("five")}};
    };
    LexiconConcordance concordance(std::move(deps));
    const QStringList order{"romans", "john", "matthew", "jude"};
    const auto places = [](const QList<LexemeOccurrence> &rows) {
        QStringList out;
        for (const LexemeOccurrence &row : rows) {
            out.append(QStringLiteral("%1 %2:%3").arg(row.bookId).arg(row.chapter).arg(row.verse));
        }
        return out;
    };

    // Positions 12 to 16: rows 9 and 10 of the second book, 1 to 3 of the third (the book
    // without a file counts nothing).
    const QList<LexemeOccurrence> page = TestSupport::runTask(concordance.load({"TAGNT", "G0026", order, "kjv", 12, 5, true}));
    EXPECT_EQ(places(page), QStringList({"john 2:9", "john 2:10", "jude 1:1", "jude 1:2", "jude 1:3"}));
    // Chapters of the page once each, in the order met.
    EXPECT_EQ(fetched, QStringList({"john 2 kjv", "jude 1 kjv"}));
    EXPECT_EQ(page.at(0).text, "");

    fetched.clear();
    const QList<LexemeOccurrence> all = TestSupport::runTask(concordance.load({"TAGNT", "G0026", order, "kjv", 0, std::nullopt, false}));
    EXPECT_EQ(all.size(), 20);
    EXPECT_TRUE(fetched.isEmpty());
    // A verse with two matches is one row with both positions; tokens are the whole verse.
    EXPECT_EQ(all.at(1).matchIndexes, QList<int>({1, 2}));
    EXPECT_EQ(all.at(1).tokens.size(), 3);
    EXPECT_EQ(all.at(3).text, "");

    const QList<LexemeOccurrence> english = TestSupport::runTask(concordance.load({"TAGNT", "G0026", {"romans"}, "web", 3, 1, true}));
    ASSERT_EQ(english.size(), 1);
    EXPECT_EQ(english.at(0).text, "four");

    EXPECT_TRUE(TestSupport::runTask(concordance.load({"TAGNT", "G0026", order, "kjv", 20, 5, false})).isEmpty());
    // Compared as text: an unpadded id matches nothing.
    EXPECT_TRUE(TestSupport::runTask(concordance.load({"TAGNT", "G26", order, "kjv", 0, std::nullopt, false})).isEmpty());
}
