// The sense notice's rows over fixture copy entries, and the missing-data notice for a
// word that a built-in lexicon has and the tagged text lacks, found by search.

#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexeme_notice_texts.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "test_support.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using NoticeRow = LexemeNoticeTexts::SenseRow;

// Checks the conflated flag and the rows together, since the rows are empty exactly where the flag
// is false. The last field of a row marks the leading sense.
TEST(LexemeNoticeTexts, SenseRowsOnlyForAConflatedEntry)
{
    const QStringList four{"John 1:1", "John 1:2", "John 1:3", "John 1:4"};
    const QStringList five = four + QStringList{"John 1:5"};
    const struct
    {
        const char *name;
        QList<LexemeSense> senses;
        bool conflated;
        QList<NoticeRow> rows;
    } cases[] = {
        {"all primary", {{"love", true, {}}, {"charity", true, {"1 Corinthians 13:4"}}}, false, {}},
        {"no senses", {}, false, {}},
        {"no sense marked primary: the first stands twice", {{"word", false, {"John 1:1"}}, {"account", false, {}}}, true,
            {{"word", "the sense in most places", true}, {"word", "John 1:1", false}, {"account", "", false}}},
        {"four and five references", {{"love", true, {"John 3:16"}}, {"feast", false, four}, {"meal", false, five}}, true,
            {{"love", "the sense in most places", true}, {"feast", "John 1:1, John 1:2, John 1:3, John 1:4", false},
                {"meal", "John 1:1, John 1:2, John 1:3, John 1:4 and 1 more", false}}},
        {"the first marked primary leads", {{"a", false, {}}, {"b", true, {}}, {"c", true, {}}}, true,
            {{"b", "the sense in most places", true}, {"a", "", false}}},
    };
    for (const auto &c : cases) {
        const LexemeCopyEntry entry{"label", "", c.senses};
        EXPECT_EQ(entry.isConflated(), c.conflated) << c.name;
        EXPECT_EQ(LexemeNoticeTexts::senseRows(entry), c.rows) << c.name;
    }
    // An entry without senses has nothing to fall back on, so the result is empty.
    EXPECT_FALSE(LexemeCopyEntry{}.primarySense());
}

// The word is searched for rather than fixed, so the test does not depend on which words the
// generated files hold.
TEST(LexemeNoticeTexts, MissingDataNamesAWordOfTheLexiconThatTheTaggedTextLacks)
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    const QString lexiconPath = QStringLiteral("assets/lexicons/greek-primary.json");
    if (!assets.exists(LexemeIndex::kAssetPath) || !assets.exists(lexiconPath)) {
        GTEST_SKIP() << "the lexicons were not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    // Text that does not parse gives an empty object, so the loop finds no headword and the
    // assertion after it fails.
    const QJsonObject lexicon = QJsonDocument::fromJson(AssetPacks::readBytes(lexiconPath, &assets)).object();
    QString headword;
    // Stops at the first entry the index has no record of. One without a lemma leaves the headword
    // empty, and the search goes on.
    for (auto it = lexicon.begin(); it != lexicon.end() && headword.isEmpty(); ++it) {
        if (!index.record(it.key())) {
            headword = it.value().toObject().value("lemma").toString();
        }
    }
    ASSERT_FALSE(headword.isEmpty()) << "every entry of the lexicon is in the tagged text";
    EXPECT_EQ(LexemeNoticeTexts::missingDataHeading(), "Not in the tagged text");
    EXPECT_EQ(LexemeNoticeTexts::missingDataBody(headword),
        headword
            + " has a lexicon entry, but it does not occur in the tagged Greek or Hebrew text — so there is nothing to count, chart or "
              "list.");
}
