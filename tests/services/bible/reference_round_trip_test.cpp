// Every verse of the built-in KJV, printed as lists and cards print it, must read back
// as the same verse: this catches alias, plural and single-chapter-book mistakes that
// hand-picked cases miss.

#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"
#include "services/bible/reference_format.h"

#include "test_support.h"

#include <gtest/gtest.h>

TEST(ReferenceRoundTrip, EveryPrintedKjvVerseParsesBack)
{
    FileAssetSource generated({TestSupport::generatedAssetRoot()});
    // Stops with a clear message if the generated text is absent, before the load and the loops
    // depend on it.
    ASSERT_TRUE(generated.exists(QStringLiteral("assets/bible/translations/kjv/index.json")));
    BibleJsonService::Deps deps;
    deps.assets = &generated;
    BibleJsonService texts(deps);
    // The index has to be loaded first, since both bookList and getBibleIndex read it from the
    // service.
    TestSupport::runTask(texts.loadBibleData(QStringLiteral("kjv")));
    const QList<BibleBookMeta> names = BibleReferenceParser::bookList(texts);
    ASSERT_EQ(names.size(), 66);

    int verses = 0;
    QStringList failures;
    for (const BibleBookMeta &book : texts.getBibleIndex(QStringLiteral("kjv")).books) {
        // One count per chapter, so the length of the list is the number of chapters.
        const QList<int> counts = TestSupport::runTask(texts.getChapterVerseCounts(book.id, QStringLiteral("kjv")));
        ASSERT_FALSE(counts.isEmpty()) << book.id.toStdString();
        for (int chapter = 1; chapter <= counts.size(); ++chapter) {
            // This read cannot wait for a file, so it relies on the loads awaited above.
            const auto chapterVerses = texts.getChapterVersesSync(book.id, chapter, QStringLiteral("kjv"));
            ASSERT_TRUE(chapterVerses) << book.id.toStdString() << " " << chapter;
            // A whole chapter reads as its first verse, in single-chapter books too.
            const QString chapterOnly = book.name + QLatin1Char(' ') + QString::number(chapter);
            // "Genesis 3" must give chapter 3, verses 1 to 1. "Jude 1" must do so too, where the
            // number could also be taken for a verse.
            if (BibleReferenceParser::parse(chapterOnly, names) != ParsedBibleReference{book.id, chapter, 1, 1}) {
                failures.append(chapterOnly);
            }
            for (const BibleVerseData &verse : *chapterVerses) {
                ++verses;
                BiblePassage passage;
                passage.reference = BibleReference{book.name, chapter, verse.number, std::nullopt};
                // The printed passage has no end verse, but the parser reports a single verse with
                // its end equal to its start.
                const ParsedBibleReference expected{book.id, chapter, verse.number, verse.number};
                for (const QString &printed : {formatReference(passage), formatReferenceShort(passage)}) {
                    if (BibleReferenceParser::parse(printed, names) != expected) {
                        // Failures are collected instead of asserted, so one run shows every kind
                        // of mistake.
                        failures.append(printed);
                    }
                }
                // A range prints and parses back too.
                passage.reference.verseEnd = verse.number + 1;
                const auto range = BibleReferenceParser::parse(formatReference(passage), names);
                if (!range || range->bookId != book.id || range->verseEnd != verse.number + 1) {
                    failures.append(formatReference(passage));
                }
            }
        }
    }
    // Guards against an empty pass: with no verses visited, the failure list would be empty as
    // well.
    EXPECT_GT(verses, 31000);
    EXPECT_TRUE(failures.isEmpty()) << failures.size()
                                    << " failed, first: " << failures.mid(0, 10).join(QStringLiteral("; ")).toStdString();
}
