// The root families asset on small inputs shaped like the packaged Strong's files.

#include "root_families_generator.h"

#include "utils/json.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The attribute keeps the padded number while the strongs element gets it without zeros, so 00025
// gives 25. The derivation goes in as raw markup because it carries child elements. The definition
// has a leading blank and a second item after a comma, both of which the glosses expected below
// lack.
QByteArray greekEntry(const char *number, const char *lemma, const char *derivation)
{
    return QByteArray("<entry strongs=\"") + number + "\"><strongs>" + QByteArray::number(QByteArray(number).toInt()) + "</strongs> <greek BETA=\"x\" unicode=\""
        + lemma + "\" translit=\"" + lemma + "-t\"/><strongs_derivation>" + derivation + "</strongs_derivation><strongs_def> " + lemma
        + " sense, more</strongs_def><kjv_def>:--x.</kjv_def></entry>";
}

// One family and one outsider: 26 and 27 come from 25, and 28 from 26 and 5689, while 25 merely
// compares itself with 5689.
StrongsDictionary greekDictionary()
{
    const QByteArray xml = "<?xml version='1.0' encoding='utf-8'?><strongsdictionary><entries>"
        + greekEntry("00025", "agapao", "perhaps from <greek BETA=\"x\" unicode=\"ἄγαν\"/> (or compare <strongsref language=\"GREEK\" strongs=\"5689\"/>);")
        + greekEntry("00026", "agape", "from <strongsref language=\"GREEK\" strongs=\"25\"/>;")
        + greekEntry("00027", "agapetos", "from <strongsref language=\"GREEK\" strongs=\"25\"/>;")
        + greekEntry("00028", "compound", "from <strongsref language=\"GREEK\" strongs=\"26\"/> and <strongsref language=\"GREEK\" strongs=\"5689\"/>;")
        + greekEntry("05689", "alone", "a primitive word;") + "</entries></strongsdictionary>";
    return StrongsDictionaryReader::parseGreekXml(xml);
}

// The text is a script, not bare JSON, so the reader has to take the object from between the
// variable and the exports line. H160 reaches H157 only through H158, and H9 refers to a number
// that has no entry.
StrongsDictionary hebrewDictionary()
{
    return StrongsDictionaryReader::parseHebrewJson(
        "var strongsHebrewDictionary = {"
        "\"H157\":{\"lemma\":\"אָהַב\",\"xlit\":\"ʼâhab\",\"derivation\":\"a primitive root;\",\"strongs_def\":\"to have affection\"},"
        "\"H158\":{\"lemma\":\"אַהַב\",\"xlit\":\"ʼahab\",\"derivation\":\"from H157;\",\"strongs_def\":\"affection\"},"
        "\"H160\":{\"lemma\":\"אַהֲבָה\",\"xlit\":\"ʼahăbâh\",\"derivation\":\"feminine of H158 and meaning the same\",\"strongs_def\":\"love\"},"
        "\"H2493\":{\"lemma\":\"חֵלֶם\",\"xlit\":\"chêlem\",\"derivation\":\"(Aramaic) from a root corresponding to H2492;\",\"strongs_def\":\"a dream\"},"
        "\"H2472\":{\"lemma\":\"חֲלוֹם\",\"xlit\":\"chălôwm\",\"derivation\":\"from H2492;\",\"strongs_def\":\"a dream\"},"
        "\"H2492\":{\"lemma\":\"חָלַם\",\"xlit\":\"châlam\",\"derivation\":\"a primitive root;\",\"strongs_def\":\"to dream\"},"
        "\"H2495\":{\"lemma\":\"חַלָּמוּת\",\"xlit\":\"challâmûwth\",\"derivation\":\"from H2492 (in the sense of insipidity);\",\"strongs_def\":\"purslain\"},"
        "\"H9\":{\"lemma\":\"x\",\"xlit\":\"x\",\"derivation\":\"see H8\",\"strongs_def\":\"y\"}"
        "};\nmodule.exports = strongsHebrewDictionary;");
}

// The lexical index puts the dream words under the root חלם.
HebrewRoots dreamIndex()
{
    // Entry b names no root itself; its sub etymology points at entry a, which holds the root. The
    // Strong's numbers stand here without letter or padding.
    return HebrewRoots::fromLexicalIndex(R"xml(<index xmlns="http://openscriptures.github.com/morphhb/namespace"><part xml:lang="heb">
<entry id="a"><w>x</w><xref bdb="a" strong="2492"/><etym root="חלם" type="main"/></entry>
<entry id="b"><w>x</w><xref bdb="b" strong="2472"/><etym type="sub">a</etym></entry>
</part></index>)xml");
}

// The index maps a padded number to a position in families, so the members of a family share one
// object. A word without a family gives a null Json, which the tests check with is_null.
Json familyHolding(const Json &asset, const char *id)
{
    const auto position = asset["index"].find(id);
    if (position == asset["index"].end()) {
        return Json();
    }
    return asset["families"][position->get<size_t>()];
}

} // namespace

TEST(RootFamiliesGenerator, ParentIsTheFirstSourceNumberOfTheNotesLanguage)
{
    // The parent is the first number that a from or of phrase names in the language asked for.
    // Numbers after compare or see do not count, nor does H175 when the language is Greek; with no
    // such number the result is empty.
    const QList<std::tuple<const char *, QChar, const char *>> cases{
        {"from G25;", u'G', "G0025"},
        {"from G1 (as a connective particle) and G3;", u'G', "G0001"},
        {"perhaps from ἄγαν (much) (or compare G5689);", u'G', ""},
        {"a primitive word;", u'G', ""},
        {"of Hebrew origin (H175);", u'G', ""},
        {"feminine of H158 and meaning the same", u'H', "H0158"},
        {"see H8", u'H', ""},
    };
    for (const auto &[note, language, parent] : cases) {
        EXPECT_EQ(RootFamiliesGenerator::parentOf(QString::fromUtf8(note), language), parent) << note;
    }
}

TEST(RootFamiliesGenerator, GroupsWordsByDerivationAndHebrewRoot)
{
    // Words missing from these counts, such as G0028 and H2492, enter their families with 0
    // occurrences.
    const QByteArray lemmaIndex = R"({"corpora": {"TAGNT": {"lemmas": {"G0025": {"n": 143}, "G0026": {"n": 116}, "G0027": {"n": 61}}},
        "TAHOT": {"lemmas": {"H0157": {"n": 208}, "H2472": {"n": 65}}}}})";
    const RootFamiliesGenerator::Output out = RootFamiliesGenerator::build(greekDictionary(), hebrewDictionary(), dreamIndex(), lemmaIndex);
    const Json asset = parseJsonObject(out.json);

    const Json love = familyHolding(asset, "G0026");
    ASSERT_TRUE(love.is_object());
    EXPECT_EQ(love["r"], "G0025");
    EXPECT_FALSE(love.contains("k"));
    // Root first, then by occurrences; a compound is filed under its first part.
    EXPECT_EQ(love["m"], Json::parse(R"([["G0025", "agapao", "agapao-t", "agapao sense", 143, 0],
        ["G0026", "agape", "agape-t", "agape sense", 116, 0, "G0025"], ["G0027", "agapetos", "agapetos-t", "agapetos sense", 61, 0, "G0025"],
        ["G0028", "compound", "compound-t", "compound sense", 0, 1, "G0026"]])"));
    EXPECT_EQ(familyHolding(asset, "G0025"), love);
    // Compared with, not derived from: alone, so without a family.
    EXPECT_TRUE(familyHolding(asset, "G5689").is_null());

    const Json affection = familyHolding(asset, "H0160");
    // H0160 climbs through H0158 to H0157, and these three make up the family.
    EXPECT_EQ(affection["r"], "H0157");
    EXPECT_EQ(affection["m"].size(), 3u);

    // The lexical index adds its root as the key; the Aramaic word joins through its note.
    const Json dream = familyHolding(asset, "H2472");
    EXPECT_EQ(dream["r"], "H2492");
    EXPECT_EQ(dream["k"], "חלם");
    EXPECT_EQ(dream["m"].size(), 4u);
    // The root leads although it has no count, then comes H2472 with 65. H2493 and H2495 tie at 0,
    // and the lower number goes first.
    EXPECT_EQ(familyHolding(asset, "H2493")["m"][2], Json::parse(R"(["H2493", "חֵלֶם", "chêlem", "a dream", 0, 2, "H2492"])"))
        << familyHolding(asset, "H2493").dump();
    EXPECT_TRUE(familyHolding(asset, "H0009").is_null());

    EXPECT_EQ(out.details["families"], 3);
    // Two families have four words, those of G0025 and H2492; on this tie the Greek one is
    // reported.
    EXPECT_EQ(out.details["largest_family"], "G0025");
    EXPECT_EQ(out.details["largest_family_words"], 4);
    EXPECT_EQ(out.details["greek_words_without_family"], 1);
    EXPECT_EQ(out.details["hebrew_words_without_family"], 1);
}
