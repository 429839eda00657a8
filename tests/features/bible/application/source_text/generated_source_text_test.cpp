// Source-text alignment and text-basis notes over the assets the build generates.

#include "features/bible/application/source_text/original_text_alignment.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"

#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The app's services over the generated assets, each its own instance.
struct GeneratedSourceText
{
    GeneratedSourceText()
        : assets({TestSupport::generatedAssetRoot()})
        , text(BibleJsonService::Deps{&assets, nullptr, nullptr, {}, {}})
        , offline(OfflineTaggedText::Deps{[this](QString path) { return AssetPacks::loadString(std::move(path), &assets); },
              [](QString) -> QCoro::Task<QString> { co_return QString(); }, {}})
        , tagged(TaggedTextService::Deps{
              &offline, [](QString, QString, int) -> QCoro::Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); }})
        , lexicon(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &changes})
        , words(wordStudyDeps())
        , books(LexemeTaggedBook::Deps{&assets, {}})
    { }

    WordStudyServiceDeps wordStudyDeps()
    {
        WordStudyServiceDeps d;
        d.assets = &assets;
        d.text = &text;
        d.taggedText = &tagged;
        d.lexicon = &lexicon;
        d.packChanges = &changes;
        return d;
    }

    OriginalTextAlignmentDeps deps()
    {
        OriginalTextAlignmentDeps d;
        d.chapterVerses = [this](QString book, int chapter, QString edition) { return text.getChapterVerses(book, chapter, edition); };
        d.verseTags = [this](QString book, int chapter, QString edition, int verse) {
            return words.alignVerseTokens(book, chapter, edition, verse);
        };
        d.taggedBook = [this](QString book, QString corpus) { return books.book(book, corpus, std::nullopt); };
        d.textBasis = [this] { return BsbTextBasis::read(&assets); };
        return d;
    }

    std::optional<OriginalTextAlignment> load(const QString &book, int chapter, int verse, const QString &translation)
    {
        return runTask(OriginalTextAlignment::load(book, chapter, verse, translation, deps()), std::chrono::seconds(60));
    }

    FileAssetSource assets;
    AssetPackChanges changes;
    BibleJsonService text;
    OfflineTaggedText offline;
    TaggedTextService tagged;
    LexiconService lexicon;
    WordStudyService words;
    LexemeTaggedBook books;
};

bool generatedSourceTextHas(const char *relative)
{
    return QFile::exists(TestSupport::generatedAssetRoot() + QLatin1Char('/') + QString::fromUtf8(relative));
}

#define REQUIRE_GENERATED_SOURCE_TEXT(relative)                                                                                            \
    if (!generatedSourceTextHas(relative)) {                                                                                               \
        GTEST_SKIP() << relative << " was not generated";                                                                                  \
    }

} // namespace

TEST(GeneratedSourceText, EnglishMeetsTheTaggedOriginal)
{
    REQUIRE_GENERATED_SOURCE_TEXT("assets/tagged_text/TAGNT_john.json");
    REQUIRE_GENERATED_SOURCE_TEXT("assets/word_study/strong_index_kjv.json");
    GeneratedSourceText g;

    // A reader of the ESV sees the BSB's English over the Greek of its edition.
    const std::optional<OriginalTextAlignment> john = g.load("john", 3, 16, "esv");
    ASSERT_TRUE(john);
    EXPECT_EQ(john->source, "bsb");
    EXPECT_TRUE(john->englishIsStandIn());
    EXPECT_FALSE(john->isHebrew);
    ASSERT_FALSE(john->original.isEmpty());
    EXPECT_EQ(john->original.at(0).text, u"Οὕτως"_qs);
    EXPECT_FALSE(john->originalFor("G0025").isEmpty());
    EXPECT_FALSE(john->englishFor("G0025").isEmpty());
    EXPECT_EQ(john->original.at(2).morph, "V-AAI-3S");

    // "God" in the KJV's Genesis 1:1 is Elohim, and lights the Hebrew word.
    const std::optional<OriginalTextAlignment> genesis = g.load("genesis", 1, 1, "kjv");
    ASSERT_TRUE(genesis);
    EXPECT_TRUE(genesis->isHebrew);
    const QList<int> god = genesis->englishFor("H0430");
    ASSERT_EQ(god.size(), 1);
    EXPECT_EQ(genesis->english.at(god.at(0)).text, "God");
    const QList<int> elohim = genesis->originalFor("H0430");
    ASSERT_EQ(elohim.size(), 1);
    EXPECT_EQ(TaggedTextService::normalizeAncient(genesis->original.at(elohim.at(0)).text), u"אלהים"_qs);

    // A reader of the Hebrew's own numbering reads Malachi 3:19 as the English 4:1.
    const std::optional<OriginalTextAlignment> malachi = g.load("malachi", 3, 19, "wlc");
    ASSERT_TRUE(malachi);
    EXPECT_EQ(malachi->chapter, 4);
    EXPECT_EQ(malachi->verse, 1);
    EXPECT_EQ(malachi->english.at(1).text, "For");

    // Words bound by a maqaf show without it.
    const std::optional<OriginalTextAlignment> light = g.load("genesis", 1, 7, "bsb");
    ASSERT_TRUE(light);
    int joined = 0;
    for (const AlignedOriginalToken &word : light->original) {
        EXPECT_FALSE(word.text.contains(QChar(0x05BE)));
        joined += word.joinsNext ? 1 : 0;
    }
    EXPECT_EQ(joined, 2);

    // A verse the edition lacks.
    EXPECT_FALSE(g.load("john", 3, 99, "kjv"));
}

TEST(GeneratedSourceText, GenesisBindsAboutThreeThousandFormsByMaqaf)
{
    REQUIRE_GENERATED_SOURCE_TEXT("assets/tagged_text/TAHOT_genesis.json");
    GeneratedSourceText g;
    const LexemeBookVerses genesis = runTask(g.books.book("genesis", LexemeTaggedBook::kHebrew, std::nullopt), std::chrono::seconds(60));
    int bound = 0;
    int punctuationOnly = 0;
    for (const LexemeVerse &verse : *genesis) {
        for (const LexemeToken &word : verse.tokens) {
            bound += word.text.endsWith(u"\\\u05BE"_qs) ? 1 : 0;
            punctuationOnly += word.displayForm().isEmpty() ? 1 : 0;
        }
    }
    EXPECT_GT(bound, 2800);
    EXPECT_LT(bound, 3100);
    EXPECT_EQ(punctuationOnly, 0);
}

TEST(GeneratedSourceText, TheBsbTextBasisNotes)
{
    REQUIRE_GENERATED_SOURCE_TEXT("assets/readings/bsb_text_basis.json");
    GeneratedSourceText g;
    const BsbTextBasis basis = runTask(BsbTextBasis::read(&g.assets));
    int departs = 0;
    int variants = 0;
    for (const BsbTextBasis::Chapters &chapters : basis.books()) {
        for (const BsbTextBasis::Verses &verses : chapters) {
            for (const QList<TextBasisNote> &notes : verses) {
                for (const TextBasisNote &note : notes) {
                    (note.kind == TextBasisKind::departs ? departs : variants) += 1;
                    EXPECT_FALSE(note.note.isEmpty());
                }
            }
        }
    }
    EXPECT_GT(departs, 150);
    EXPECT_LT(departs, 250);
    EXPECT_GT(variants, 0);
    EXPECT_FALSE(basis.books().contains("matthew"));

    const QList<TextBasisNote> cain = basis.notesFor("genesis", 4, 8);
    ASSERT_FALSE(cain.isEmpty());
    EXPECT_EQ(cain.at(0).kind, TextBasisKind::departs);
    EXPECT_TRUE(cain.at(0).follows.value_or(QString()).startsWith("SP, LXX"));

    // The BSB over the Hebrew carries the notes of its verse.
    const std::optional<OriginalTextAlignment> alignment = g.load("genesis", 4, 8, "bsb");
    ASSERT_TRUE(alignment);
    EXPECT_EQ(alignment->textBasis, cain);
}
