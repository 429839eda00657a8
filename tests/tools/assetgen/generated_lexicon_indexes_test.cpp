// The lexicon indexes as the build generates them, read through the app's own parsers:
// the lemma index keyed by padded numbers and counting the tagged text, the finder index
// finding words by script, transliteration and English, and the honest empty lexeme copy.

#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "utils/json.h"
#include "utils/json_table.h"

#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Reads the generated index files straight from disk, parses them, and holds them against each
// other as well as against fixed figures. The lemma index is checked against a recount of the
// tagged books, and the finder index is then checked against the lemma index word by word. Both
// parsed indexes are kept for the whole process, while the tagged books are parsed again for each
// count.
QString generatedIndexesRoot()
{
    return TestSupport::generatedAssetRoot();
}

// Takes a path relative to the generated root. Throwing on a file that cannot be opened keeps a
// missing asset from reaching a parser as empty bytes.
QByteArray readGeneratedIndexAsset(const QString &path)
{
    QFile file(generatedIndexesRoot() + QLatin1Char('/') + path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing generated asset " + path.toStdString());
    }
    return file.readAll();
}

const LexemeIndex &generatedIndexesLemmaIndex()
{
    // If the read throws, the static stays uninitialized and the next caller tries again, so each
    // test that needs the index reports the missing asset itself.
    static const LexemeIndex index = LexemeIndex::parse(readGeneratedIndexAsset(LexemeIndex::kAssetPath));
    return index;
}

const LexiconFinderIndex &finderIndex()
{
    static const LexiconFinderIndex index = parseFinderIndex(readGeneratedIndexAsset(LexiconFinderIndex::kAssetPath));
    return index;
}

QStringList generatedFinderIds(const QList<FinderLemma> &lemmas)
{
    QStringList ids;
    for (const FinderLemma &lemma : lemmas) {
        ids.append(lemma.id);
    }
    return ids;
}

// Tokens of the generated tagged books of one corpus.
int taggedWords(const QString &corpus)
{
    const QDir folder(generatedIndexesRoot() + QStringLiteral("/assets/tagged_text"));
    int words = 0;
    // The corpus id is the file name prefix, as in TAGNT_*.json. With no matching files the count
    // is 0, which cannot equal the Greek total expected below.
    for (const QString &name : folder.entryList({corpus + QStringLiteral("_*.json")}, QDir::Files)) {
        const JsonTable book = parseJsonTable(readGeneratedIndexAsset(QStringLiteral("assets/tagged_text/") + name));
        for (const JsonTable &chapter : book) {
            for (const JsonTable &verse : chapter) {
                // A book nests chapters, then verses, then tokens, so a verse's size is its number
                // of words.
                words += int(verse.size());
            }
        }
    }
    return words;
}

} // namespace

TEST(GeneratedLexiconIndexes, TheLemmaIndexIsKeyedByPaddedNumbersAndCountsTheTaggedText)
{
    const LexemeIndex &index = generatedIndexesLemmaIndex();
    // Both corpora are dereferenced further down, so a missing one has to end the test here.
    ASSERT_TRUE(index.greek());
    ASSERT_TRUE(index.hebrew());
    for (const LexemeCorpus &corpus : index.corpora()) {
        const QChar letter = corpus.id == QLatin1String("TAHOT") ? QLatin1Char('H') : QLatin1Char('G');
        for (const std::string &id : corpus.lemmas->keys()) {
            const QString key = qs(id);
            // A key must pass through normalizing unchanged; one stored in another spelling would
            // be missed by lookups that use the normalized form.
            ASSERT_EQ(normalizeStrongId(key, letter), key) << ss(corpus.id) << " " << id;
            ASSERT_TRUE(key.startsWith(letter)) << id;
        }
    }
    EXPECT_EQ(index.greek()->totalWords, 137554);
    // The stored total is also recounted from the books, so the index and the tagged text cannot
    // drift apart unnoticed.
    EXPECT_EQ(index.greek()->totalWords, taggedWords(QStringLiteral("TAGNT")));
    EXPECT_EQ(index.hebrew()->totalWords, taggedWords(QStringLiteral("TAHOT")));
    std::printf("[lexicon] Greek corpus %d words, Hebrew corpus %d words\n", index.greek()->totalWords, index.hebrew()->totalWords);
    EXPECT_EQ(index.record("G0025")->count, 143);
    EXPECT_EQ(index.record("G0025")->verseCount, 110);
    EXPECT_EQ(index.record("H0430")->count, 2598);
}

TEST(GeneratedLexiconIndexes, TheFinderFindsWordsByScriptTransliterationAndEnglish)
{
    const LexiconFinderIndex &finder = finderIndex();
    // Every lemma of the lemma index, with its total.
    for (const LexemeCorpus &corpus : generatedIndexesLemmaIndex().corpora()) {
        for (const std::string &id : corpus.lemmas->keys()) {
            const std::optional<LexemeRecord> found = corpus.record(qs(id));
            ASSERT_TRUE(found) << id;
            const LexemeRecord &record = *found;
            const FinderLemma *lemma = finder.lemma(record.strong);
            ASSERT_TRUE(lemma) << ss(record.strong);
            ASSERT_EQ(lemma->count, record.count) << ss(record.strong);
        }
    }
    // The loop shows that each indexed lemma is in the finder; equal sizes then show that the
    // finder holds no extra ones.
    EXPECT_EQ(finder.lemmas().size(),
        generatedIndexesLemmaIndex().greek()->lemmas->size() + generatedIndexesLemmaIndex().hebrew()->lemmas->size());

    const QStringList agape = generatedFinderIds(finder.searchOriginal("agape"));
    // The next two lines index into the list, so a shorter result must stop the test first.
    ASSERT_GE(agape.size(), 2);
    EXPECT_EQ(agape.at(0), "G0026");
    EXPECT_EQ(agape.at(1), "G0027");
    // The verb is close in spelling but "agape" is not a prefix of "agapao": they part at the
    // fifth letter.
    EXPECT_FALSE(agape.contains("G0025"));
    EXPECT_TRUE(generatedFinderIds(finder.searchOriginal("agapao")).contains("G0025"));
    // This startsWith is the list's own: the first id must equal G0026, and an empty result simply
    // fails. The checks using contains accept any position.
    EXPECT_TRUE(generatedFinderIds(finder.searchOriginal(QString::fromUtf8("ἀγάπη"))).startsWith("G0026"));
    EXPECT_TRUE(generatedFinderIds(finder.searchOriginal(QString::fromUtf8("אלהים"))).contains("H0430"));
    EXPECT_TRUE(generatedFinderIds(finder.searchOriginal("Christos")).contains("G5547"));

    const QList<EnglishRendering> love = finder.searchEnglish("love", "kjv");
    QStringList listed;
    bool agapao = false;
    for (const EnglishRendering &rendering : love) {
        listed.append(rendering.strong + QLatin1Char(' ') + QString::number(rendering.count));
        // One row must carry both the number and the count. Sixty is a floor, not an exact figure,
        // out of the word's 143 uses.
        agapao = agapao || (rendering.strong == QLatin1String("G0025") && rendering.count >= 60);
    }
    EXPECT_TRUE(agapao) << ss(listed.join(", "));
    std::printf("[lexicon] kjv \"love\": %s\n", qPrintable(listed.join(", ")));

    const FinderLemma *agapeLemma = finder.lemma("G0026");
    ASSERT_TRUE(agapeLemma);
    EXPECT_EQ(agapeLemma->gloss, "love");
    EXPECT_EQ(agapeLemma->pronunciation, "ag-ah'-pay");
    // The gloss and the top rendering are separate values that happen to agree for this word, so
    // each is checked.
    EXPECT_EQ(finder.topRenderingFor("G0026", "kjv"), "love");
}

TEST(GeneratedLexiconIndexes, TheLexemeCopyIsTheValidEmptyDocument)
{
    const QByteArray bytes = readGeneratedIndexAsset(LexemeCopy::kAssetPath);
    // The raw document is compared too, so a missing entries object or an additional key fails
    // even when the parsed copy comes out empty.
    EXPECT_EQ(parseJsonTable(bytes), JsonTable({{"entries", JsonTable::object()}}));
    EXPECT_TRUE(parseLexemeCopy(bytes).isEmpty());
}

TEST(GeneratedLexiconIndexes, GreekGlossesAreTheFirstSenseOfStrongsWholeDefinition)
{
    // θεός, ἄνθρωπος and ἀξίνη are entries whose definition a copy of the dictionary cuts
    // short (the first sense filed under the derivation); πνεῦμα's definition itself begins
    // with the literal sense.
    const Json backup = parseJsonObject(readGeneratedIndexAsset(QStringLiteral("assets/lexicons/greek-backup.json")));
    const LexiconFinderIndex &finder = finderIndex();
    const std::pair<const char *, const char *> glosses[] = {
        {"G2316", "a deity"}, {"G0444", "man-faced"}, {"G0513", "an axe"}, {"G4151", "a current of air"}, {"G0026", "love"}};
    for (const auto &[id, gloss] : glosses) {
        // Adds the number to any failure message from this pass, since all five entries run
        // through the same checks.
        SCOPED_TRACE(id);
        // The gloss is checked in the dictionary file and again in the finder, which shows on
        // which side a wrong one first appears.
        EXPECT_EQ(backup[id]["gloss"], gloss);
        const FinderLemma *lemma = finder.lemma(QString::fromLatin1(id));
        ASSERT_TRUE(lemma);
        EXPECT_EQ(lemma->gloss, QString::fromUtf8(gloss));
    }
    // The derivation must hold nothing but the derivation, which shows that the first sense was
    // not left behind in it.
    EXPECT_EQ(backup["G2316"]["metadata"]["derivation"], "of uncertain affinity;");
}
