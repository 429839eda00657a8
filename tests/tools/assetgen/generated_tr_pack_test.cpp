// The Textus Receptus pack as the build generates it from the KJV2006 markup of
// bibledit-data, and made again from the package to the same bytes.

#include "tr_pack.h"

#include "services/bible/remote_bible_service.h"
#include "utils/json.h"

#include "backend_emulator.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file that can't be opened yields empty bytes instead of an error, so in the byte comparison
// further down a missing book shows up as a mismatch against the rebuilt JSON, reported with its
// book id.
QByteArray generatedTrBook(const QString &bookId)
{
    QFile file(
        TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles/translations/tr/books/") + bookId + QStringLiteral(".json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks up by the printed chapter and verse numbers, not by position in the arrays. A reference
// the book doesn't list gives the marker "(absent)", which keeps a dropped verse distinct from one
// that is present with empty text.
QString generatedTrVerse(const QString &bookId, int chapter, int verse)
{
    const Json book = parseJsonObject(generatedTrBook(bookId));
    for (const Json &c : book.at("chapters")) {
        if (c.at("number") == chapter) {
            for (const Json &v : c.at("verses")) {
                if (v.at("number") == verse) {
                    return qs(v.at("text").get<std::string>());
                }
            }
        }
    }
    return QStringLiteral("(absent)");
}

TEST(GeneratedTrPack, CarriesTheTextusReceptusOfTheKingJamesNewTestament)
{
    // The index stands for the whole pack: without it the test is skipped, and with it every check
    // below is binding.
    if (!QFile::exists(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles/translations/tr/index.json"))) {
        GTEST_SKIP() << "the tr pack is not generated";
    }
    QDir books(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles/translations/tr/books"));
    // One JSON file for each of the 27 New Testament books.
    EXPECT_EQ(books.entryList({QStringLiteral("*.json")}, QDir::Files).size(), 27);
    EXPECT_EQ(generatedTrVerse(QStringLiteral("john"), 1, 1),
        QStringLiteral("εν αρχη ην ο λογος και ο λογος ην προς τον θεον και θεος ην ο λογος"));
    // The words "in heaven" in 1 John 5:7 belong to the Textus Receptus and are missing from
    // modern critical texts, so they show which Greek text the pack carries.
    EXPECT_TRUE(generatedTrVerse(QStringLiteral("1-john"), 5, 7).contains(QStringLiteral("εν τω ουρανω")));
    // Both checks are needed. The helper answers a missing verse with "(absent)", which is not
    // empty, so this line alone would also pass for a verse that isn't there.
    EXPECT_FALSE(generatedTrVerse(QStringLiteral("acts"), 8, 37).isEmpty());
    EXPECT_NE(generatedTrVerse(QStringLiteral("acts"), 8, 37), QStringLiteral("(absent)"));
    // 2 Corinthians 1:7 renders words 29 to 35 of 1:6 ("and our hope of you is stedfast").
    EXPECT_TRUE(generatedTrVerse(QStringLiteral("2-corinthians"), 1, 6).endsWith(QStringLiteral("και η ελπις ημων βεβαια υπερ υμων")))
        << ss(generatedTrVerse(QStringLiteral("2-corinthians"), 1, 6));
    // The other half of the move: once the hope clause stands at the end of 1:6, verse 7 has to
    // open with its own first word and not with the moved ones.
    EXPECT_TRUE(generatedTrVerse(QStringLiteral("2-corinthians"), 1, 7).startsWith(QStringLiteral("ειδοτες")));

    QFile manifestFile(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/bible/generated-manifest.json"));
    ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
    const Json report = parseJsonObject(manifestFile.readAll()).at("textusReceptus");
    // Exact totals, not lower bounds: a change in the input or in the conversion that drops, adds
    // or moves a word differently has to be looked at and the figures updated on purpose.
    EXPECT_EQ(report.at("verses"), 7957);
    EXPECT_EQ(report.at("moved_words"), 37);
    EXPECT_EQ(report.at("verses_with_gaps").size(), 11u);
    EXPECT_EQ(report.at("missing_words"), 12);

    // The package read again gives the very bytes the build wrote.
    QFile osis(QStringLiteral("/usr/share/bibledit/sources/kjv.xml"));
    // The rebuild runs only where the source file can be opened. Elsewhere the test ends with the
    // checks above.
    if (osis.open(QIODevice::ReadOnly)) {
        const TrPack::Output again = TrPack::convert(osis.readAll(), QStringLiteral("again"));
        for (const GeneratedBook &book : again.reading.books) {
            // Goes through the books of the new reading, so it can't notice a surplus file on
            // disk; the count of 27 above covers that side.
            EXPECT_EQ(AssetWriter::bookJson(again.reading, book), generatedTrBook(book.id)) << ss(book.id);
        }
    }
}

// The pack as the local backend's "bibles" bucket serves it downloads and then counts as
// present, as it does from the translation picker on a local run.
TEST(GeneratedTrPack, DownloadsFromTheBucketLayout)
{
    const QString folder = TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles/translations/tr");
    if (!QFile::exists(folder + QStringLiteral("/index.json"))) {
        GTEST_SKIP() << "the tr pack is not generated";
    }
    BackendEmulator emu;
    emu.start();
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The object key is the path below packs/bibles, for example
        // "translations/tr/books/john.json". The folder levels above the pack must stay in the
        // key, since they are the bucket layout under test.
        emu.putObject(QStringLiteral("bibles"),
            QDir(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles")).relativeFilePath(file.fileName()), file.readAll());
    }
    TestSupport::ScopedAppPaths paths;
    RemoteBibleService packs(RemoteBibleService::Deps{nullptr, nullptr, emu.baseUrl()});
    // Asked before the download as well, so that the later true can only come from the download
    // and not from a pack that was already there.
    EXPECT_FALSE(TestSupport::runTask(packs.isDownloaded(QStringLiteral("tr"))));
    TestSupport::runTask(packs.download(QStringLiteral("tr"), [](double) {}));
    EXPECT_TRUE(TestSupport::runTask(packs.isDownloaded(QStringLiteral("tr"))));
    EXPECT_EQ(QDir(RemoteBibleService::packDir(QStringLiteral("tr")) + QStringLiteral("/books")).entryList(QDir::Files).size(), 27);
}

} // namespace
