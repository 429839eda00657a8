/*
 * Builds, for each of five chapters, a table from verse number to the original-language words of
 * that verse, and one index that finds a table by book and chapter. Each table is a function-local
 * static: it is filled on the first call and then handed out by reference, so its address stays
 * valid until the program exits. The index relies on this, as it stores pointers to the tables. In
 * these rows a match word is given just where a verse has two words to choose from; a verse with a
 * single word needs none.
 */
#include "features/living_scene/application/scene_keywords.h"

#include <QStringList>

#include <optional>

// The keyword tables of the five chapters that have a hand-made scene, verse by verse. The
// lemmas are pointed as printed, and Psalm 23's "ra‘ah" marks its ayin with a left single
// quotation mark.

namespace {

ChapterKeyword keywordHebrew(const char *lemma, const char *transliteration, const char *gloss, QStringList strongs,
    std::optional<const char *> match = std::nullopt)
{
    // The literals are decoded as UTF-8, so this source has to be saved and compiled as UTF-8. The
    // last value marks the word as Hebrew; `keywordGreek` clears it afterwards.
    ChapterKeyword keyword{
        OriginalWord{QString::fromUtf8(lemma), QString::fromUtf8(transliteration), QString::fromUtf8(gloss), std::move(strongs), true}};
    // Without a match word the field stays unset, and `keywordForQuestion` can then choose the row
    // only when it is alone in its verse.
    if (match) {
        keyword.match = QString::fromUtf8(*match);
    }
    return keyword;
}

ChapterKeyword keywordGreek(const char *lemma, const char *transliteration, const char *gloss, QStringList strongs,
    std::optional<const char *> match = std::nullopt)
{
    // Builds the row the Hebrew way and then flips the one flag that differs, so both languages
    // share the same decoding and match handling.
    ChapterKeyword keyword = keywordHebrew(lemma, transliteration, gloss, std::move(strongs), match);
    keyword.word.isHebrew = false;
    return keyword;
}

} // namespace

const ChapterKeywordTable &kEdenKeywords()
{
    static const ChapterKeywordTable table = [] {
        // `rows[n]` creates an empty list for a verse on first use, and further calls for that
        // verse append to it. Verses without a row, such as 1 and 2 here, stay absent and are
        // skipped by the lookup.
        ChapterKeywordTable rows;
        rows[3].append(keywordHebrew("קָדַשׁ", "qadash", "to sanctify, make holy", {"H6942"}));
        rows[5].append(keywordHebrew("שִׂיחַ", "siach", "shrub, plant", {"H7880"}));
        rows[6].append(keywordHebrew("אֵד", "ed", "mist", {"H0108"}));
        // Two words share this verse, and their order matters: the first whose match word occurs
        // in the answer wins. An answer naming both dust and breath gets "afar". Match words must
        // be lower case, because the answer is lower-cased before the test.
        rows[7].append(keywordHebrew("עָפָר", "afar", "dust", {"H6083"}, "dust"));
        // A phrase carries one number for each of its words, in their order. Numbers are a
        // language letter and four digits, padded with zeros as in "H0108".
        rows[7].append(keywordHebrew("נִשְׁמַת חַיִּים", "nishmat chayyim", "breath of life", {"H5397", "H2416"}, "breath"));
        rows[8].append(keywordHebrew("גַּן", "gan", "garden", {"H1588"}));
        rows[9].append(keywordHebrew("עֵץ הַחַיִּים", "ets hachayyim", "tree of life", {"H6086", "H2416"}));
        rows[10].append(keywordHebrew("נָהָר", "nahar", "river", {"H5104"}));
        rows[11].append(keywordHebrew("פִּישׁוֹן", "pishon", "Pishon, the first river", {"H6376"}));
        rows[12].append(keywordHebrew("בְּדֹלַח", "bedolach", "bdellium", {"H0916"}));
        rows[15].append(keywordHebrew("שָׁמַר", "shamar", "to keep, guard", {"H8104"}));
        rows[17].append(keywordHebrew("עֵץ הַדַּעַת", "ets hadaat", "tree of knowledge", {"H6086", "H1847"}));
        rows[18].append(keywordHebrew("עֵזֶר כְּנֶגְדּוֹ", "ezer kenegdo", "a helper fit for him", {"H5828", "H5048"}));
        rows[19].append(keywordHebrew("שֵׁם", "shem", "name", {"H8034"}));
        rows[22].append(keywordHebrew("צֵלָע", "tsela", "rib, side", {"H6763"}));
        rows[23].append(keywordHebrew("אִשָּׁה", "ishshah", "woman", {"H0802"}));
        rows[24].append(keywordHebrew("דָּבַק", "davaq", "to cleave, hold fast", {"H1692"}));
        return rows;
    }();
    return table;
}

const ChapterKeywordTable &kExodusKeywords()
{
    static const ChapterKeywordTable table = [] {
        ChapterKeywordTable rows;
        rows[2].append(keywordHebrew("מִגְדּוֹל", "migdol", "Migdol, a tower", {"H4024"}));
        rows[7].append(keywordHebrew("רֶכֶב", "rekev", "chariot", {"H7393"}));
        rows[11].append(keywordHebrew("קֶבֶר", "qeber", "grave", {"H6913"}));
        rows[13].append(keywordHebrew("יְשׁוּעָה", "yeshuah", "salvation, deliverance", {"H3444"}));
        // One entry of two words, not two rows: a second row in this verse would make match words
        // necessary.
        rows[19].append(keywordHebrew("עַמּוּד הֶעָנָן", "ammud he-anan", "the pillar of cloud", {"H5982", "H6051"}));
        rows[21].append(keywordHebrew("רוּחַ", "ruach", "wind, spirit", {"H7307"}));
        rows[24].append(keywordHebrew("אַשְׁמֻרָה", "ashmurah", "a watch of the night", {"H0821"}));
        rows[25].append(keywordHebrew("אוֹפָן", "ophan", "wheel", {"H0212"}));
        return rows;
    }();
    return table;
}

const ChapterKeywordTable &kPsalm23Keywords()
{
    static const ChapterKeywordTable table = [] {
        ChapterKeywordTable rows;
        rows[1].append(keywordHebrew("רָעָה", "ra‘ah", "to shepherd, to tend", {"H7462"}));
        rows[2].append(keywordHebrew("מְנוּחָה", "menuchah", "rest, still waters", {"H4496"}));
        rows[3].append(keywordHebrew("צֶדֶק", "tsedeq", "righteousness", {"H6664"}));
        rows[4].append(keywordHebrew("צַלְמָוֶת", "tsalmaveth", "the shadow of death", {"H6757"}));
        rows[5].append(keywordHebrew("שֶׁמֶן", "shemen", "oil", {"H8081"}, "oil"));
        // The match word is sought in the English answer, not in the gloss, so it may differ from
        // the gloss: "enemies" here against "adversary".
        rows[5].append(keywordHebrew("צָרַר", "tsarar", "to be an adversary", {"H6887"}, "enemies"));
        // An answer of "goodness and mercy" selects this row; "the house of the Lord" selects the
        // next one.
        rows[6].append(keywordHebrew("חֶסֶד", "chesed", "steadfast love, mercy", {"H2617"}, "mercy"));
        rows[6].append(keywordHebrew("בַּיִת", "bayith", "house", {"H1004"}, "house"));
        return rows;
    }();
    return table;
}

const ChapterKeywordTable &kJonahKeywords()
{
    static const ChapterKeywordTable table = [] {
        ChapterKeywordTable rows;
        rows[1].append(keywordHebrew("אֲמִתַּי", "amittai", "Amittai, \"my truth\"", {"H0573"}));
        rows[2].append(keywordHebrew("נִינְוֵה", "nineveh", "Nineveh", {"H5210"}));
        rows[3].append(keywordHebrew("יָפוֹ", "yapho", "Joppa", {"H3305"}));
        rows[5].append(keywordHebrew("רָדַם", "radam", "to sleep deeply", {"H7290"}));
        rows[7].append(keywordHebrew("גּוֹרָל", "goral", "a lot", {"H1486"}));
        rows[9].append(keywordHebrew("עִבְרִי", "ivri", "a Hebrew", {"H5680"}));
        rows[16].append(keywordHebrew("זֶבַח", "zevach", "a sacrifice", {"H2077"}));
        // Verses follow the numbering of English Bibles, where the fish comes at 1:17; Hebrew
        // editions count it as 2:1.
        rows[17].append(keywordHebrew("דָּג", "dag", "a fish", {"H1709"}));
        return rows;
    }();
    return table;
}

const ChapterKeywordTable &kRevelation22Keywords()
{
    static const ChapterKeywordTable table = [] {
        ChapterKeywordTable rows;
        rows[1].append(keywordGreek("ποταμός", "potamos", "river", {"G4215"}));
        // For a question on verse 2, an answer containing "month" takes this word and one
        // containing "healing" the next; an answer with neither gets no word.
        rows[2].append(keywordGreek("μήν", "mēn", "month", {"G3376"}, "month"));
        rows[2].append(keywordGreek("θεραπεία", "therapeia", "healing", {"G2322"}, "healing"));
        rows[5].append(keywordGreek("φῶς", "phōs", "light", {"G5457"}));
        rows[8].append(keywordGreek("προσκυνέω", "proskyneō", "to worship", {"G4352"}));
        rows[10].append(keywordGreek("σφραγίζω", "sphragizō", "to seal", {"G4972"}));
        rows[16].append(keywordGreek("ῥίζα", "rhiza", "root", {"G4491"}));
        rows[19].append(keywordGreek("βιβλίον", "biblion", "book, scroll", {"G0975"}));
        return rows;
    }();
    return table;
}

const QHash<QString, const ChapterKeywordTable *> &kSceneKeywordTables()
{
    // Keys are the book id, a dot and the chapter without padding, exactly as `chapterKeywordsFor`
    // joins them. Taking the addresses fills all five tables on the first lookup. A new chapter
    // needs both its table and an entry here.
    static const QHash<QString, const ChapterKeywordTable *> tables{
        {QStringLiteral("genesis.2"), &kEdenKeywords()},
        {QStringLiteral("exodus.14"), &kExodusKeywords()},
        {QStringLiteral("psalms.23"), &kPsalm23Keywords()},
        {QStringLiteral("jonah.1"), &kJonahKeywords()},
        {QStringLiteral("revelation.22"), &kRevelation22Keywords()},
    };
    return tables;
}
