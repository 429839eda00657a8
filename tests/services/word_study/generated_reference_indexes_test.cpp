// The dictionary and encyclopedia over the headword indexes the build generates from
// WordNet and Easton's Bible Dictionary: printed KJV words reach their keys and articles.

#include "services/assets/asset_source.h"
#include "services/word_study/dictionary_service.h"
#include "services/word_study/isbe_service.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

TEST(GeneratedReferenceIndexes, PrintedWordsReachTheirDictionaryKeysAndArticles)
{
    const FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(DictionaryService::indexAssetPath(QStringLiteral("en"))) || !assets.exists(IsbeService::kIndexPath)) {
        GTEST_SKIP() << "the generated indexes are missing";
    }
    DictionaryService dictionary(DictionaryServiceDeps{&assets, nullptr, nullptr});
    const struct
    {
        const char16_t *word;
        const char *key;
    } keys[] = {
        {u"Loveth", "love"},
        {u"mercies", "mercy"},
        {u"\u201cFaith,\u201d", "faith"},
        {u"begotten", "begotten"},
        {u"Saviour's", "saviour"},
    };
    for (const auto &c : keys) {
        EXPECT_EQ(runTask(dictionary.keyFor(QStringLiteral("en"), QString::fromUtf16(c.word))), QString::fromUtf8(c.key))
            << ss(QString::fromUtf16(c.word));
    }
    EXPECT_FALSE(runTask(dictionary.hasEntry(QStringLiteral("en"), QStringLiteral("in the beginning"))));

    // The encyclopedia's articles come from Easton's, an open data set the build may lack.
    if (TestSupport::generatedAssetExists("seed/isbe_entries.json")) {
        IsbeService encyclopedia(IsbeServiceDeps{&assets, nullptr, nullptr});
        for (const char *word : {"Jerusalem,", "Aaron", "angels"}) {
            EXPECT_TRUE(runTask(encyclopedia.hasArticle(QString::fromUtf8(word)))) << word;
        }
    }
}
