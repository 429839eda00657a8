// The text service serves the generated translations as the app reads them.

#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"

#include "test_support.h"

#include <gtest/gtest.h>

TEST(GeneratedAssetsInTextService, VersesRangesAndCountsComeFromTheGeneratedFiles)
{
    // The service receives a plain pointer to this source. Declaring it first means it is
    // destroyed after the service.
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    BibleJsonService::Deps deps;
    deps.assets = &assets;
    BibleJsonService service(std::move(deps));

    // Both loads are run to completion before the index is read, because getBibleIndex answers
    // directly and not through a task. Loading as "KJV" and then asking for "kjv" also shows that
    // the case of the id doesn't matter.
    auto loadKjv = service.loadBibleData(QStringLiteral("KJV"));
    TestSupport::runTask(std::move(loadKjv));
    auto loadWeb = service.loadBibleData(QStringLiteral("web"));
    TestSupport::runTask(std::move(loadWeb));
    EXPECT_EQ(service.getBibleIndex(QStringLiteral("kjv")).books.size(), 66);

    auto verse = service.getVerse(QStringLiteral("john"), 3, 16, QStringLiteral("web"));
    EXPECT_EQ(TestSupport::runTask(std::move(verse)),
        QString::fromUtf8("For God so loved the world, that he gave his only born Son, that whoever believes in "
                          "him should not perish, but have eternal life."));

    // A psalm keeps its superscription in the heading-free chapter.
    auto psalm = service.getVerse(QStringLiteral("psalms"), 23, 1, QStringLiteral("kjv"));
    // The superscription is part of verse 1, in square brackets ahead of its text.
    EXPECT_EQ(TestSupport::runTask(std::move(psalm)), QStringLiteral("[A Psalm of David.] The LORD is my shepherd; I shall not want."));

    // An omitted verse is left out of a range.
    auto range = service.getVerseRange(QStringLiteral("acts"), 8, 36, 38, QStringLiteral("web"));
    const QString text = TestSupport::runTask(std::move(range));
    EXPECT_TRUE(text.startsWith(QStringLiteral("36 "))) << ss(text);
    // The spaces around the number keep it from matching digits inside a longer number.
    EXPECT_FALSE(text.contains(QStringLiteral(" 37 "))) << ss(text);
    EXPECT_TRUE(text.contains(QStringLiteral(" 38 "))) << ss(text);

    auto counts = service.getChapterVerseCounts(QStringLiteral("romans"), QStringLiteral("web"));
    const QList<int> romans = TestSupport::runTask(std::move(counts));
    ASSERT_EQ(romans.size(), 16);
    // The list starts at zero, so index 13 is Romans 14 with 23 verses and index 15 is Romans 16
    // with 27.
    EXPECT_EQ(romans[13], 23);
    EXPECT_EQ(romans[15], 27);
}
