// The analyze hub's two generated assets: starter clusters from the BSB's section
// parallels and the classic verses the confessions cite most.

#include "analyze_assets.h"
#include "bsb_cross_references.h"

#include "features/analyze/data/analyze_asset_loaders.h"
#include "generated_kjv_text.h"
#include "source_files.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using TestSupport::runTask;

namespace {

// The generated text of a translation, one chapter read once.
class GeneratedAnalyzeText
{
public:
    // Keeps a reference to the caller's text, which must therefore outlive this object.
    explicit GeneratedAnalyzeText(TestSupport::GeneratedKjvText &text, QString translation)
        : m_text(text)
        , m_translation(std::move(translation))
    { }

    // Returns an empty string when the chapter can't be read or has no verse of that number, so
    // callers test for emptiness to learn whether a reference is real.
    QString verse(const QString &bookId, int chapter, int verse)
    {
        const QString key = bookId + QLatin1Char(':') + QString::number(chapter);
        // Tests for the key and not for a non-empty list, so a chapter that failed to load is
        // remembered as empty and not read again for each verse.
        if (!m_chapters.contains(key)) {
            QList<BibleVerseData> verses;
            // A failed read leaves the list empty, and the test then reports a missing verse with
            // its label instead of ending on an exception.
            try {
                verses = runTask(m_text.text.getChapterVerses(bookId, chapter, m_translation));
            } catch (const std::exception &) { }
            m_chapters.insert(key, verses);
        }
        for (const BibleVerseData &each : m_chapters.value(key)) {
            if (each.number == verse) {
                return each.text;
            }
        }
        return {};
    }

private:
    TestSupport::GeneratedKjvText &m_text;
    QString m_translation;
    QHash<QString, QList<BibleVerseData>> m_chapters;
};

// Writes references in the form the expected strings below use: a range becomes "matthew 1:1-17",
// and a reference with no end verse stops after the start verse.
QString generatedAnalyzeRefs(const QList<PassageRef> &refs)
{
    QStringList labels;
    for (const PassageRef &ref : refs) {
        labels << ref.bookId + QLatin1Char(' ') + QString::number(ref.chapter) + QLatin1Char(':') + QString::number(ref.verseStart)
                + (ref.verseEnd ? QLatin1Char('-') + QString::number(*ref.verseEnd) : QString());
    }
    return labels.join(QStringLiteral(", "));
}

} // namespace

// Checks the written asset in two passes. The first goes over every cluster for shape, real verses
// and duplicates, and fills byTheme; the second rebuilds Matthew's clusters from the source file
// and compares three of them with what byTheme holds.
TEST(GeneratedAnalyzeAssets, StarterClustersAreRealSectionsWithTheirParallels)
{
    TestSupport::GeneratedKjvText generated;
    const QString bsbUsfm = TestSupport::sharedDataDir() + QStringLiteral("/bsb/usfm");
    if (!generated.available() || !generated.assets.exists(StarterClustersLoader::kAssetPath) || !QFileInfo::exists(bsbUsfm)) {
        GTEST_SKIP() << "the analyze assets or the shared BSB were not generated here";
    }
    // The loader is a temporary, which lives until the end of this full expression, so runTask
    // finishes while it still exists.
    const QList<StarterCluster> clusters = runTask(StarterClustersLoader(StarterClustersLoader::kAssetPath, &generated.assets).load());
    ASSERT_GT(clusters.size(), 100);
    GeneratedAnalyzeText kjv(generated, QStringLiteral("kjv"));
    QSet<QString> sets;
    QHash<QString, StarterCluster> byTheme;
    for (const StarterCluster &cluster : clusters) {
        EXPECT_GE(cluster.refs.size(), 3) << qPrintable(cluster.label);
        EXPECT_LE(cluster.refs.size(), 6) << qPrintable(cluster.label);
        // Hues go with passages one to one.
        EXPECT_EQ(cluster.hues.size(), cluster.refs.size());
        // The label starts with the theme, then a spaced middle dot; section 0 to 0 takes the part
        // before the first dot.
        const QString theme = cluster.label.section(QStringLiteral(" \u00B7 "), 0, 0);
        EXPECT_EQ(theme, theme.toUpper());
        EXPECT_FALSE(cluster.hook.isEmpty()) << qPrintable(cluster.label);
        QStringList passages;
        for (const PassageRef &ref : cluster.refs) {
            EXPECT_FALSE(kjv.verse(ref.bookId, ref.chapter, ref.verseStart).isEmpty()) << qPrintable(ref.label());
            // Checks the last verse too, so a range running past the end of its chapter fails. A
            // single verse has no end and is looked up by its start again.
            EXPECT_FALSE(kjv.verse(ref.bookId, ref.chapter, ref.verseEnd.value_or(ref.verseStart)).isEmpty()) << qPrintable(ref.label());
            // The key holds only where each passage starts. Once sorted, two clusters with the
            // same starts in another order, or with other end verses, count as duplicates.
            passages << ref.bookId + QLatin1Char(':') + QString::number(ref.chapter) + QLatin1Char(':') + QString::number(ref.verseStart);
        }
        passages.sort();
        EXPECT_FALSE(sets.contains(passages.join(QLatin1Char('|')))) << qPrintable(cluster.label);
        sets.insert(passages.join(QLatin1Char('|')));
        // A later cluster with the same theme replaces the earlier one.
        byTheme.insert(theme, cluster);
    }

    // Three sections of Matthew read again from the publisher's file.
    const QDir usfm(bsbUsfm);
    const QStringList matthew = usfm.entryList({QStringLiteral("*MAT*.SFM")}, QDir::Files);
    // The file name is matched by pattern, so exactly one hit is required before first() is used.
    ASSERT_EQ(matthew.size(), 1);
    const BsbCrossReferences::Book book = BsbCrossReferences::readUsfmBook(SourceFiles::read(usfm.filePath(matthew.first())));
    GeneratedAnalyzeText bsb(generated, QStringLiteral("bsb"));
    // Only Matthew is passed in, so its own headings produce the clusters, with no earlier book to
    // claim a set of passages first. The callback supplies the generated BSB text, cleaned of USFM
    // markup.
    const AnalyzeAssets::ClusterOutput reread = AnalyzeAssets::starterClusters({book},
        [&bsb](const QString &id, int chapter, int verse) { return AnalyzeAssets::cleanUsfmText(bsb.verse(id, chapter, verse)); },
        {{book.bookId, book.verseCounts}});
    // Goes through the app's parser so that these clusters have the same type as the loaded ones
    // and can be compared directly.
    const QList<StarterCluster> fromMatthew = StarterClustersLoader::parse(toJsonBytes(reread.asset));
    // The genealogy's passages were met first under Ruth's heading, in canon order, so the
    // asset holds that cluster and not Matthew's.
    const struct
    {
        QString theme;
        QString refs;
        // The theme under which the full asset holds the same passages; it differs from theme only
        // for the genealogy.
        QString writtenAs;
    } known[] = {
        {"THE GENEALOGY OF JESUS", "matthew 1:1-17, ruth 4:18-22, luke 3:23-38", "THE LINE OF DAVID"},
        {"THE BAPTISM OF JESUS", "matthew 3:13-17, mark 1:9-11, luke 3:21-22, john 1:29-34", "THE BAPTISM OF JESUS"},
        {"THE FEEDING OF THE FIVE THOUSAND", "matthew 14:13-21, mark 6:30-44, luke 9:10-17, john 6:1-15",
            "THE FEEDING OF THE FIVE THOUSAND"},
    };
    for (const auto &[theme, refs, writtenAs] : known) {
        // The separator is part of the prefix, so a longer heading that merely begins with the
        // same words doesn't match.
        const auto found = std::find_if(fromMatthew.cbegin(), fromMatthew.cend(),
            [&](const StarterCluster &cluster) { return cluster.label.startsWith(theme + QStringLiteral(" \u00B7 ")); });
        ASSERT_NE(found, fromMatthew.cend()) << qPrintable(theme);
        EXPECT_EQ(generatedAnalyzeRefs(found->refs), refs);
        ASSERT_TRUE(byTheme.contains(writtenAs)) << qPrintable(writtenAs);
        const StarterCluster &written = byTheme.value(writtenAs);
        // Under the same theme the whole cluster must be equal. Under another heading the label
        // differs and the passages may be in another order, so only the sorted references are
        // compared.
        if (writtenAs == theme) {
            EXPECT_EQ(written, *found);
        } else {
            QStringList a = generatedAnalyzeRefs(written.refs).split(QStringLiteral(", "));
            QStringList b = generatedAnalyzeRefs(found->refs).split(QStringLiteral(", "));
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(a, b) << qPrintable(writtenAs);
        }
    }
    // The same inputs give the same bytes.
    const AnalyzeAssets::AnalyzeVerseText noText = [](const QString &, int, int) { return QString(); };
    // Each side is a separate run. The verse text is left empty because only repeatability matters
    // here, not content.
    EXPECT_EQ(toJsonBytes(AnalyzeAssets::starterClusters({book}, noText, {{book.bookId, book.verseCounts}}).asset),
        toJsonBytes(AnalyzeAssets::starterClusters({book}, noText, {{book.bookId, book.verseCounts}}).asset));
}

TEST(GeneratedAnalyzeAssets, ClassicVersesAreTheOnesTwoConfessionsCiteWithTheirKjvText)
{
    TestSupport::GeneratedKjvText generated;
    if (!generated.available() || !generated.assets.exists(ClassicVersesLoader::kAssetPath)) {
        GTEST_SKIP() << "the analyze assets were not generated here";
    }
    const QList<FeaturedVerse> verses = runTask(ClassicVersesLoader(ClassicVersesLoader::kAssetPath, &generated.assets).load());
    // Without the shared confessions the asset still exists but must hold no verses, so the test
    // ends here instead of reaching the non-empty assertion.
    if (!QFileInfo::exists(TestSupport::sharedDataDir() + QStringLiteral("/confessions"))) {
        EXPECT_TRUE(verses.isEmpty());
        return;
    }
    ASSERT_FALSE(verses.isEmpty());
    EXPECT_LE(verses.size(), AnalyzeAssets::kMaxClassicVerses);
    GeneratedAnalyzeText kjv(generated, QStringLiteral("kjv"));
    QSet<QString> seen;
    for (const FeaturedVerse &verse : verses) {
        // The hook is the whole KJV verse with runs of whitespace reduced to single spaces;
        // simplified() puts the generated text in the same form before comparing.
        EXPECT_EQ(verse.hook, kjv.verse(verse.passage.bookId, verse.passage.chapter, verse.passage.verseStart).simplified())
            << qPrintable(verse.passage.label());
        EXPECT_FALSE(verse.passage.verseEnd);
        EXPECT_EQ(verse.kindLabel, QStringLiteral("Interpretive Analysis"));
        EXPECT_TRUE(verse.distribution.isEmpty());
        // Labels identify the passages, so a verse cited by several confessions may still appear
        // only once.
        EXPECT_FALSE(seen.contains(verse.passage.label()));
        seen.insert(verse.passage.label());
    }
}
