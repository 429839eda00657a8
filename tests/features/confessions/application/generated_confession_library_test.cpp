// The confession library over the documents the build generates, without a backend: the
// 25 built-in documents that have an open text, in the built-in table's order, and the
// sections whose proof lists cite John 3:16; no Spanish sidecars.

#include "features/confessions/application/confession_spanish_overlay.h"
#include "services/confessions/confession_library_service.h"

#include "services/assets/asset_source.h"

#include "offline_confession_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

QStringList generatedLibrarySectionIds(const QList<ConfessionSection> &sections)
{
    QStringList ids;
    for (const ConfessionSection &section : sections) {
        ids << section.id;
    }
    return ids;
}

TEST(GeneratedConfessionLibrary, ListsTheTwentyFiveOpenTextsAndFindsTheProofsOfAVerse)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_confession.json");
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    OfflineConfessionLibrary offline(assets);

    const QList<ConfessionDocument> documents = runTask(offline.library.loadCatalog());
    QStringList ids;
    for (const ConfessionDocument &document : documents) {
        ids << document.meta.id;
        EXPECT_EQ(document.meta.title, ConfessionLibraryService::bundledEntryById(document.meta.id)->title);
    }
    EXPECT_EQ(ids,
        (QStringList{"westminster-confession", "westminster-larger-catechism", "westminster-shorter-catechism", "apostles-creed",
            "nicene-creed", "athanasian-creed", "chalcedonian-definition", "luthers-small-catechism", "thirty-nine-articles",
            "augsburg-confession", "second-london-baptist-confession", "first-helvetic-confession", "heidelberg-catechism",
            "belgic-confession", "canons-of-dort", "consensus-tigurinus", "directory-public-worship", "form-presbyterial-government",
            "french-confession", "irish-articles", "savoy-declaration", "scots-confession", "zwingli-67-articles", "bcp-1662",
            "bcp-1662-collects"}));
    EXPECT_EQ(documents[2].meta.tradition, QStringLiteral("Reformed"));

    const QList<ConfessionDocumentMatch> found = runTask(offline.library.findDocumentsForVerse(QStringLiteral("john"), 3, 16));
    QStringList foundIds;
    for (const ConfessionDocumentMatch &match : found) {
        foundIds << match.document.meta.id;
        for (const ConfessionSection &section : match.sections) {
            EXPECT_TRUE(std::any_of(section.proofTexts.cbegin(), section.proofTexts.cend(), [](const ConfessionProofText &proof) {
                return proof.matchesVerse(QStringLiteral("john"), 3, 16);
            })) << section.id.toStdString();
        }
        if (match.document.meta.id == QStringLiteral("heidelberg-catechism")) {
            EXPECT_EQ(generatedLibrarySectionIds(match.sections), (QStringList{"hc-17", "hc-20", "hc-33", "hc-37"}));
        }
    }
    // The compendium's 1689 and Savoy proofs cite it as the Westminster Confession's do.
    EXPECT_EQ(foundIds,
        (QStringList{"westminster-confession", "westminster-larger-catechism", "second-london-baptist-confession",
            "heidelberg-catechism", "savoy-declaration"}));

    // No Spanish sidecar ships: every document stays English.
    ConfessionSpanishOverlay overlay(ConfessionSpanishOverlayDeps{&assets});
    for (const ConfessionDocument &document : documents) {
        EXPECT_FALSE(runTask(overlay.has(document.meta.id))) << document.meta.id.toStdString();
        EXPECT_EQ(runTask(overlay.apply(document)), document);
    }

    // The Canons of Dort quote the verse in an article's wording, which is not a proof.
    const ConfessionDocument dort = documents[14];
    ASSERT_EQ(dort.meta.id, QStringLiteral("canons-of-dort"));
    EXPECT_TRUE(std::any_of(dort.chapters.cbegin(), dort.chapters.cend(), [](const ConfessionChapter &chapter) {
        return std::any_of(chapter.sections.cbegin(), chapter.sections.cend(),
            [](const ConfessionSection &section) { return section.text.contains(QStringLiteral("John 3:16")); });
    }));
}

} // namespace
