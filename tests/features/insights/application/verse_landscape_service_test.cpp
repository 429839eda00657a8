// The verse landscape over a book's index: one log line for the verses the translation
// lacks, and a failed index that fails the landscape.

#include "features/insights/application/verse_landscape_service.h"

#include "utils/errors.h"
#include "utils/log.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the index loader: every book id but "broken" gets verses 1 to 5 of chapter 150,
// each with one topic link. The co_return below makes this a coroutine, so the throw goes to the
// task's promise.
Task<BookInsightsIndex::Ptr> landscapeServiceIndex(QString bookId)
{
    if (bookId == QLatin1String("broken")) {
        throw StateError(QStringLiteral("no index"));
    }
    BookInsightsIndex::Links links;
    for (int verse = 1; verse <= 5; ++verse) {
        links[150][verse] = {VerseTopicLink{QStringLiteral("worship"), QStringLiteral("c")}};
    }
    co_return std::make_shared<const BookInsightsIndex>(links);
}

} // namespace

TEST(VerseLandscapeService, LogsOneLineForTheVersesATranslationLacks)
{
    const VerseLandscapeService service(&landscapeServiceIndex);
    LogCapture log;
    // The filter refuses verses 2 and 5, so 1, 3 and 4 stay as highlights and both losses are
    // counted on a single line.
    const VerseLandscape landscape = TestSupport::runTask(
        service.build({}, InsightsScope{QStringLiteral("psalms"), std::nullopt}, [](int, int verse) { return verse != 2 && verse != 5; }));
    EXPECT_EQ(landscape.highlights.size(), 3);
    EXPECT_EQ(log.lines().filter(QStringLiteral("VerseLandscape:")),
        QStringList({"VerseLandscape: dropped 2 reference(s) in psalms pointing at verses the translation does not have"}));

    // A fresh capture keeps the first build's line out of this check; with no filter given,
    // nothing is dropped.
    LogCapture quiet;
    TestSupport::runTask(service.build({}, InsightsScope{QStringLiteral("psalms"), std::nullopt}));
    EXPECT_TRUE(quiet.lines().filter(QStringLiteral("VerseLandscape:")).isEmpty());

    // The loader's own error type has to reach the caller through build.
    EXPECT_THROW(TestSupport::runTask(service.build({}, InsightsScope{QStringLiteral("broken"), std::nullopt})), StateError);
}
