// What the scripture preview of a letter's passage shows in the built-in KJV, and where its
// button opens the Bible reader.

#include "features/letters/domain/letter_scripture_preview.h"

#include "scripted_bible_text.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "test_support.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

LetterScriptureRef previewRef(const QString &book, int chapter, std::optional<int> verse = std::nullopt,
    std::optional<int> chapterEnd = std::nullopt, std::optional<int> verseEnd = std::nullopt)
{
    LetterScriptureRef ref;
    ref.bookId = book;
    ref.chapterStart = chapter;
    ref.verseStart = verse;
    ref.chapterEnd = chapterEnd;
    ref.verseEnd = verseEnd;
    return ref;
}

// The generated KJV, read the way the app reads it.
struct GeneratedKjv
{
    GeneratedKjv()
        : assets({TestSupport::generatedAssetRoot()})
        , service([this] {
            BibleJsonService::Deps deps;
            deps.assets = &assets;
            return deps;
        }())
        , text(service)
    { }
    FileAssetSource assets;
    BibleJsonService service;
    BibleJsonTextSource text;
};

} // namespace

TEST(LetterScripturePreview, VersesAndMessagesOverTheGeneratedKjv)
{
    if (!TestSupport::generatedAssetExists("assets/bible/translations/kjv/index.json")) {
        GTEST_SKIP() << "the build generated no KJV";
    }
    GeneratedKjv kjv;
    const QString john316 = runTask(letterScripturePreviewText(kjv.text, previewRef("john", 3, 16), "kjv"));
    EXPECT_TRUE(john316.startsWith(QStringLiteral("For God so loved the world"))) << john316.toStdString();
    // An end on the start verse is that one verse.
    EXPECT_EQ(runTask(letterScripturePreviewText(kjv.text, previewRef("john", 3, 16, 3, 16), "kjv")), john316);

    const QString range = runTask(letterScripturePreviewText(kjv.text, previewRef("john", 3, 16, 3, 18), "kjv"));
    const QString v17 = runTask(kjv.text.getVerse("john", 3, 17, "kjv"));
    const QString v18 = runTask(kjv.text.getVerse("john", 3, 18, "kjv"));
    EXPECT_TRUE(range.contains(john316 + QLatin1Char(' ')));
    EXPECT_TRUE(range.contains(QLatin1Char(' ') + v17 + QLatin1Char(' ')));
    EXPECT_TRUE(range.endsWith(QLatin1Char(' ') + v18));
    EXPECT_FALSE(range.contains(QStringLiteral("  ")));

    EXPECT_EQ(runTask(letterScripturePreviewText(kjv.text, previewRef("john", 3), "kjv")), LetterScripturePreview::kSpansMore);
    EXPECT_EQ(runTask(letterScripturePreviewText(kjv.text, previewRef("john", 3, 16, 4, 2), "kjv")), LetterScripturePreview::kSpansMore);
    // A verse the chapter does not have: an empty box.
    EXPECT_EQ(runTask(letterScripturePreviewText(kjv.text, previewRef("john", 3, 99), "kjv")), QString());
    // A book the translation lacks.
    EXPECT_EQ(runTask(letterScripturePreviewText(kjv.text, previewRef("tobit", 1, 1), "kjv")), LetterScripturePreview::kBookMissing);
}

TEST(LetterScripturePreview, MissingBookAndFailingLoad)
{
    ScriptedBibleText nt;
    nt.missingBooks.insert("genesis");
    EXPECT_EQ(runTask(letterScripturePreviewText(nt, previewRef("genesis", 1, 1), "web")), LetterScripturePreview::kBookMissing);
    // No chapter scripted: the read throws.
    EXPECT_EQ(runTask(letterScripturePreviewText(nt, previewRef("john", 3, 16), "web")), LetterScripturePreview::kLoadFailed);
    // The translation handed in is the one read.
    EXPECT_EQ(nt.reads, (QStringList{"verse web:john:3:16"}));
}

TEST(LetterScripturePreview, OpenInBibleLocation)
{
    EXPECT_EQ(_openInBible(previewRef("john", 3), "kjv"), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    // Across chapters the reader still opens at the start verse, flashing it.
    EXPECT_TRUE(_openInBible(previewRef("john", 3, 16, 4, 2), "kjv")
                    .startsWith(QStringLiteral("/bible?book=john&chapter=3&translation=kjv&verse=16&flash=")));

    const QUrlQuery verse(_openInBible(previewRef("romans", 8, 28), "web").section(QLatin1Char('?'), 1));
    EXPECT_EQ(verse.queryItemValue("verse"), QStringLiteral("28"));
    EXPECT_EQ(verse.queryItemValue("translation"), QStringLiteral("web"));
    EXPECT_FALSE(verse.queryItemValue("flash").isEmpty());

    // A book id from downloaded letter data cannot add a parameter of its own.
    const QString hostile = _openInBible(previewRef("john&verse=9=x", 3), "kjv");
    const QUrlQuery query(hostile.section(QLatin1Char('?'), 1));
    EXPECT_EQ(query.queryItemValue("book", QUrl::FullyDecoded), QStringLiteral("john&verse=9=x"));
    EXPECT_FALSE(query.hasQueryItem("verse"));
    EXPECT_EQ(query.queryItems().size(), 3);
}
