// The English words of a verse lined up with the tagged Hebrew or Greek words behind it.

#include "features/lexicon/application/source_text/original_text_alignment.h"

#include "test_support.h"

#include <QHash>

#include <gtest/gtest.h>

#include <stdexcept>

using TestSupport::runTask;

namespace {

// Only the form, the number and the editions vary; the other fields are fixed strings that later
// assertions compare with. Without an editions argument the word belongs to every edition, so no
// edition filter drops it.
LexemeToken alignmentWord(const QString &form, const QString &strong, int editions = LexemeToken::kAllEditions)
{
    return LexemeToken{form, strong, QStringLiteral("code"), QStringLiteral("gloss"), QStringLiteral("translit"), editions};
}

// Editions, tags, tagged books and notes held in memory, recording what was asked.
struct AlignmentWorld
{
    // A chapter missing here makes the read throw, while missing tags, books and notes come back
    // empty. A test therefore has to insert a chapter for each edition it expects to be read.
    QHash<QString, QList<BibleVerseData>> chapters; // "<edition>|<book>|<chapter>"
    QHash<QString, VerseAlignmentMap> tags; // "<edition>|<book>|<chapter>|<verse>"
    QHash<QString, QList<LexemeVerse>> books; // "<corpus>|<book>"
    BsbTextBasis notes;
    // Grows over all loads made through one world and is not reset between them, so a test that
    // loads twice sees both runs in order.
    QStringList asked;

    // The callbacks hold a pointer to this world, so it must outlive the returned deps and any
    // task started from them.
    OriginalTextAlignmentDeps deps()
    {
        OriginalTextAlignmentDeps d;
        d.chapterVerses = [this](QString book, int chapter, QString edition) -> Task<QList<BibleVerseData>> {
            const QString key = edition + "|" + book + "|" + QString::number(chapter);
            // Recorded before the lookup, so a read that goes on to fail is still listed.
            asked.append("chapter " + key);
            if (!chapters.contains(key)) {
                throw std::runtime_error("no such chapter");
            }
            co_return chapters.value(key);
        };
        d.verseTags = [this](QString book, int chapter, QString edition, int verse) -> Task<VerseAlignmentMap> {
            const QString key = edition + "|" + book + "|" + QString::number(chapter) + "|" + QString::number(verse);
            asked.append("tags " + key);
            // An unknown key yields an empty map, which is how a test sets up a verse without
            // tags.
            co_return tags.value(key);
        };
        d.taggedBook = [this](QString book, QString corpus) -> Task<LexemeBookVerses> {
            asked.append("book " + corpus + "|" + book);
            // A book that was not inserted gives a pointer to an empty list, not a null pointer.
            co_return std::make_shared<const QList<LexemeVerse>>(books.value(corpus + "|" + book));
        };
        // Reading the notes leaves no entry in the asked list, so the exact lists compared in the
        // tests cover chapters, tags and books only.
        d.textBasis = [this]() -> Task<BsbTextBasis> { co_return notes; };
        return d;
    }

    std::optional<OriginalTextAlignment> load(const QString &book, int chapter, int verse, const QString &translation)
    {
        // The temporary deps live until the end of this full expression. That matters because a
        // coroutine lambda keeps its captures in the lambda object, not in the coroutine frame,
        // and runTask finishes within the same expression.
        return runTask(OriginalTextAlignment::load(book, chapter, verse, translation, deps()));
    }
};

QStringList alignedTexts(const QList<AlignedOriginalToken> &tokens)
{
    QStringList texts;
    for (const AlignedOriginalToken &token : tokens) {
        texts.append(token.text);
    }
    return texts;
}

// John 3:16 with words of single editions: 1 the Nestle-Aland text, 64 the Textus Receptus,
// 128 the Byzantine text.
void addJohnThreeSixteen(AlignmentWorld &world, const QStringList &editions)
{
    // Verse 15 comes first so that the loader has to pick the verse by its number and not by its
    // place in the chapter.
    for (const QString &edition : editions) {
        world.chapters.insert(edition + "|john|3", {{15, "x"}, {16, "For God so loved the world"}});
    }
    // Keys are the lower-case form and its zero-based occurrence. Only the bsb gets tags, so the
    // other editions are untagged here. "g25" is lower case and unpadded on purpose: it must come
    // out as G0025 to meet the number in the Greek book.
    world.tags.insert("bsb|john|3|16", {{"god|0", "G2316"}, {"loved|0", "g25"}});
    // The editions value is a set of bits. The last word has 1 | 64 = 65, so it stays for bsb (1)
    // and kjv (64) but goes for web (128), since 65 & 128 is 0.
    world.books.insert("TAGNT|john",
        {{3, 16,
            {alignmentWord("Οὕτως", "G3779"), alignmentWord("ἠγάπησεν", "G0025"), alignmentWord("ὁ", "G3588", 1),
                alignmentWord("θεὸς", "G2316", 64), alignmentWord("τὸν\\,", "G3588", 128), alignmentWord("κόσμον", "G2889", 1 | 64)}}});
}

} // namespace

TEST(OriginalTextAlignment, ReaderEditionsAndTheGreekBehindThem)
{
    AlignmentWorld world;
    addJohnThreeSixteen(world, {"bsb", "kjv", "web"});
    // Each row gives the edition whose English is used, whether it stands in for the requested
    // one, and the Greek left after filtering. For kjv, bit 64 drops the words at 2 and 4 and
    // keeps 0, 1, 3 and 5.
    const struct
    {
        const char *translation;
        const char *source;
        bool standIn;
        QStringList words;
        // Places in the unfiltered tagged verse, so they have gaps where words of other editions
        // were dropped.
        QList<int> positions;
    } cases[] = {
        {"esv", "bsb", true, {"Οὕτως", "ἠγάπησεν", "ὁ", "κόσμον"}, {0, 1, 2, 5}},
        {"BSB", "bsb", false, {"Οὕτως", "ἠγάπησεν", "ὁ", "κόσμον"}, {0, 1, 2, 5}},
        {"kjv", "kjv", false, {"Οὕτως", "ἠγάπησεν", "θεὸς", "κόσμον"}, {0, 1, 3, 5}},
        {"web", "web", false, {"Οὕτως", "ἠγάπησεν", "τὸν"}, {0, 1, 4}},
        {"nkjv", "bsb", true, {"Οὕτως", "ἠγάπησεν", "ὁ", "κόσμον"}, {0, 1, 2, 5}},
        {"asv", "kjv", true, {"Οὕτως", "ἠγάπησεν", "θεὸς", "κόσμον"}, {0, 1, 3, 5}},
    };
    for (const auto &c : cases) {
        const std::optional<OriginalTextAlignment> alignment = world.load("john", 3, 16, c.translation);
        ASSERT_TRUE(alignment) << c.translation;
        EXPECT_EQ(alignment->source, c.source) << c.translation;
        EXPECT_EQ(alignment->translationId, c.translation);
        EXPECT_EQ(alignment->englishIsStandIn(), c.standIn) << c.translation;
        EXPECT_FALSE(alignment->isHebrew);
        EXPECT_EQ(alignedTexts(alignment->original), c.words) << c.translation;
        QList<int> positions;
        for (const AlignedOriginalToken &token : alignment->original) {
            positions.append(token.position);
        }
        EXPECT_EQ(positions, c.positions) << c.translation;
        EXPECT_TRUE(alignment->textBasis.isEmpty());
    }
}

TEST(OriginalTextAlignment, WordsMeetByTheirNumbersInBothDirections)
{
    AlignmentWorld world;
    addJohnThreeSixteen(world, {"bsb"});
    // Only the carrying edition's tags are asked for, and the English marked Greek reads
    // the Greek corpus alone.
    const std::optional<OriginalTextAlignment> alignment = world.load("john", 3, 16, "bsb");
    ASSERT_TRUE(alignment);
    // The comparison is exact, so an extra read, such as the Hebrew book, or another order fails
    // the test.
    EXPECT_EQ(world.asked, QStringList({"chapter bsb|john|3", "tags bsb|john|3|16", "book TAGNT|john"}));

    QStringList texts;
    for (const AlignedEnglishToken &token : alignment->english) {
        texts.append(token.text);
    }
    // Spaces are tokens of their own, so joining the texts gives the verse back unchanged. In this
    // verse the words sit at even indexes and the spaces at odd ones.
    EXPECT_EQ(texts.join(QString()), "For God so loved the world");
    EXPECT_EQ(alignment->english.at(1).text, " ");
    EXPECT_FALSE(alignment->english.at(1).isWord);
    // "God" keeps its number although the only Greek word with G2316 belongs to edition 64 and is
    // filtered out for the bsb.
    EXPECT_EQ(alignment->english.at(2), (AlignedEnglishToken{"God", true, QStringLiteral("G2316")}));
    // A tag without its letter is normalised like the rest.
    EXPECT_EQ(alignment->english.at(6).strong, "G0025");
    EXPECT_EQ(alignment->english.at(0), (AlignedEnglishToken{"For", true, std::nullopt}));

    // The results are indexes into the token lists. "loved" is the fourth word but has index 6,
    // because the three spaces before it count.
    EXPECT_EQ(alignment->englishFor("G0025"), QList<int>{6});
    EXPECT_EQ(alignment->originalFor("G0025"), QList<int>{1});
    // Two words of the book have G3588, but the second belongs to edition 128 alone, so only the
    // one at index 2 is found.
    EXPECT_EQ(alignment->originalFor("G3588"), QList<int>{2});
    EXPECT_TRUE(alignment->englishFor("G9999").isEmpty());
    // An empty number matches nothing, so words without a number are never paired with each other.
    EXPECT_TRUE(alignment->englishFor("").isEmpty());

    const AlignedOriginalToken &loved = alignment->original.at(1);
    EXPECT_EQ(loved.strong, "G0025");
    EXPECT_EQ(loved.morph, "code");
    EXPECT_EQ(loved.gloss, "gloss");
    EXPECT_EQ(loved.translit, "translit");
    EXPECT_EQ(loved.raw, "ἠγάπησεν");
    EXPECT_FALSE(loved.joinsNext);
}

TEST(OriginalTextAlignment, TheNthOccurrenceTakesTheNthTag)
{
    AlignmentWorld world;
    // A form three times in the verse and twice tagged; "LORD’s" and "lords" are one form.
    world.chapters.insert("kjv|psalms|136", {{3, "O give thanks to the Lord of lords, the LORD’s own, for the lord is good."}});
    // Occurrences are counted per form. "Lord" and the last "lord" take lord|0 and lord|1; "lords"
    // takes lords|0, and "LORD’s", reduced to the same form, takes lords|1, which is H3068.
    world.tags.insert("kjv|psalms|136|3", {{"lord|0", "H0113"}, {"lord|1", "H0136"}, {"lords|0", "H0113"}, {"lords|1", "H3068"}});
    // One word is enough, but the verse must be there: without tagged text the load gives no
    // alignment.
    world.books.insert("TAHOT|psalms", {{136, 3, {alignmentWord("הוֹדוּ", "H3034")}}});
    const std::optional<OriginalTextAlignment> alignment = world.load("psalms", 136, 3, "kjv");
    ASSERT_TRUE(alignment);
    QList<std::pair<QString, QString>> tagged;
    for (const AlignedEnglishToken &token : alignment->english) {
        if (token.isWord && (token.text.startsWith("l") || token.text.startsWith("L"))) {
            // A missing number shows as "-", so an untagged word would fail the comparison instead
            // of vanishing from the list.
            tagged.append({token.text, token.strong.value_or("-")});
        }
    }
    EXPECT_EQ(tagged, (QList<std::pair<QString, QString>>{{"Lord", "H0113"}, {"lords", "H0113"}, {"LORD’s", "H3068"}, {"lord", "H0136"}}));
    // Three times "lord", twice tagged: the third has none.
    world.chapters.insert("kjv|psalms|136", {{3, "lord lord lord"}});
    // Inserting under the same key replaced the verse, while the tags stayed: lord|0 and lord|1
    // exist, lord|2 does not.
    const std::optional<OriginalTextAlignment> thrice = world.load("psalms", 136, 3, "kjv");
    ASSERT_TRUE(thrice);
    EXPECT_EQ(thrice->english.at(0).strong, "H0113");
    EXPECT_EQ(thrice->english.at(2).strong, "H0136");
    EXPECT_EQ(thrice->english.at(4).strong, std::nullopt);
    EXPECT_TRUE(thrice->english.at(4).isWord);
    // Marked Hebrew: the Greek corpus is never asked.
    EXPECT_FALSE(world.asked.contains("book TAGNT|psalms"));
}

TEST(OriginalTextAlignment, HebrewWordsMaqafPunctuationAndNotes)
{
    AlignmentWorld world;
    world.chapters.insert("bsb|genesis|4", {{8, "[A title] Then Cain said to his brother Abel, “Let us go out to the field.”"}});
    world.tags.insert("bsb|genesis|4|8", {{"cain|0", "h7014"}});
    // The forms carry the source's markup: a slash between the parts of a word and a backslash
    // before punctuation. The shown text loses both, along with the punctuation. The second number
    // has stray spaces and a small letter, and must still read H7014.
    world.books.insert("TAHOT|genesis",
        {{4, 8,
            {alignmentWord("וַ/יֹּ֥אמֶר", "H0559"), alignmentWord("קַ֖יִן", " h 7014 "), alignmentWord("אֶל\\־", "H0413"), alignmentWord("׃", ""),
                alignmentWord("הֶ֣בֶל", ""), alignmentWord("אָחִ֑יו\\׃", "H0251")}}});
    world.notes = BsbTextBasis::parse(R"({"books": {"genesis": {"4": {"8": [
        {"kind": "departs", "note": "SP, LXX, Syriac, and Vulgate; Hebrew Then Cain spoke to his brother Abel.", "follows": "SP, LXX, Syriac, and Vulgate"}]}}}})");
    const std::optional<OriginalTextAlignment> alignment = world.load("genesis", 4, 8, "bsb");
    ASSERT_TRUE(alignment);
    EXPECT_TRUE(alignment->isHebrew);
    // The superscription is split off before the words are cut.
    EXPECT_EQ(alignment->english.at(0).text, "Then");
    EXPECT_EQ(alignment->english.at(2).strong, "H7014");
    EXPECT_EQ(alignedTexts(alignment->original), QStringList({"וַיֹּ֥אמֶר", "קַ֖יִן", "אֶל", "הֶ֣בֶל", "אָחִ֑יו"}));
    // The sof pasuq alone makes no token; the positions keep its place.
    EXPECT_EQ(alignment->original.at(3).position, 4);
    // Both sides are normalised to the same spelling, "h7014" in the English tags and " h 7014 "
    // in the Hebrew book; otherwise the two words for Cain would not meet.
    EXPECT_EQ(alignment->original.at(1).strong, "H7014");
    EXPECT_EQ(alignment->original.at(3).strong, "");
    // The maqaf is cut from the text, so this flag is what remains of the link to the next word.
    // The sof pasuq on the last word is cut too but sets no flag.
    EXPECT_TRUE(alignment->original.at(2).joinsNext);
    EXPECT_EQ(alignment->original.at(2).raw, "אֶל\\־");
    EXPECT_FALSE(alignment->original.at(4).joinsNext);
    ASSERT_EQ(alignment->textBasis.size(), 1);
    EXPECT_EQ(alignment->textBasis.at(0).follows, "SP, LXX, Syriac, and Vulgate");

    // The notes belong to the BSB over the Hebrew only.
    world.chapters.insert("kjv|genesis|4", world.chapters.value("bsb|genesis|4"));
    const std::optional<OriginalTextAlignment> kjv = world.load("genesis", 4, 8, "kjv");
    ASSERT_TRUE(kjv);
    EXPECT_TRUE(kjv->textBasis.isEmpty());
    // Tags are stored per edition, so the same English text under kjv has no numbers to find.
    EXPECT_TRUE(kjv->englishFor("H7014").isEmpty());
    // With no tags to show the language, the Hebrew book is tried first. It has the verse, so the
    // Greek one is not read.
    EXPECT_EQ(world.asked.last(), "book TAHOT|genesis");
}

TEST(OriginalTextAlignment, UntaggedEnglishTriesHebrewThenGreek)
{
    AlignmentWorld world;
    addJohnThreeSixteen(world, {"kjv"});
    const std::optional<OriginalTextAlignment> alignment = world.load("john", 3, 16, "kjv");
    ASSERT_TRUE(alignment);
    // The first two entries are the chapter and tag reads. The Hebrew book comes back empty, and
    // only then is the Greek one read.
    EXPECT_EQ(world.asked.mid(2), QStringList({"book TAHOT|john", "book TAGNT|john"}));
    EXPECT_FALSE(alignment->isHebrew);
    for (const AlignedEnglishToken &token : alignment->english) {
        EXPECT_FALSE(token.strong) << token.text.toStdString();
    }
    EXPECT_EQ(alignedTexts(alignment->original).size(), 4);
}

TEST(OriginalTextAlignment, MasoreticNumbersReadTheCanonicalVerse)
{
    AlignmentWorld world;
    // Malachi 3:19 in the Hebrew numbering is 4:1 in the English.
    world.chapters.insert("bsb|malachi|4", {{1, "For behold, the day is coming"}});
    // The tagged book is keyed by the English numbers, so the lookup works only after 3:19 has
    // been turned into 4:1.
    world.books.insert("TAHOT|malachi", {{4, 1, {alignmentWord("כִּֽי\\־", "H3588")}}});
    const std::optional<OriginalTextAlignment> alignment = world.load("malachi", 3, 19, "wlc");
    ASSERT_TRUE(alignment);
    // The alignment reports the converted numbers, not the ones that were asked for.
    EXPECT_EQ(alignment->chapter, 4);
    EXPECT_EQ(alignment->verse, 1);
    EXPECT_EQ(alignment->source, "bsb");
    EXPECT_TRUE(alignment->englishIsStandIn());
    EXPECT_TRUE(world.asked.contains("tags bsb|malachi|4|1"));
    // Other translations keep their numbers.
    EXPECT_FALSE(world.load("malachi", 3, 19, "bsb"));
}

TEST(OriginalTextAlignment, MissingPiecesGiveNone)
{
    AlignmentWorld world;
    addJohnThreeSixteen(world, {"bsb"});
    // The edition lacks the verse, or the chapter cannot be read.
    EXPECT_FALSE(world.load("john", 3, 17, "bsb"));
    // Chapter 4 was never inserted, so the read throws, and the load turns that into an empty
    // result.
    EXPECT_FALSE(world.load("john", 4, 1, "bsb"));
    // No tagged text has the verse.
    world.chapters.insert("bsb|john|3", {{16, "For God so loved"}, {17, "For God sent"}});
    // The English verse now exists, but the Greek book holds only verse 16.
    EXPECT_FALSE(world.load("john", 3, 17, "bsb"));
    // No word of the edition is left.
    world.books.insert("TAGNT|john", {{3, 16, {alignmentWord("θεὸς", "G2316", 64)}}});
    // The bsb reads edition 1, and 64 & 1 is 0, so the verse is found but no word remains.
    EXPECT_FALSE(world.load("john", 3, 16, "bsb"));
    // A failing tag or book read ends in none too, never in an exception.
    OriginalTextAlignmentDeps failing = world.deps();
    failing.taggedBook = [](QString, QString) -> Task<LexemeBookVerses> {
        throw std::runtime_error("broken book");
        // Never reached, but a co_return makes the lambda a coroutine. The exception then comes
        // out when the task is awaited, as with a real failed read, and not from the call itself.
        co_return LexemeBookVerses();
    };
    EXPECT_FALSE(runTask(OriginalTextAlignment::load("john", 3, 16, "bsb", failing)));
}
