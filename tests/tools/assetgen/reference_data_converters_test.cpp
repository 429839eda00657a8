// The dictionary, encyclopedia, Latin and Hebrew converters on small inputs shaped like
// the packaged files.

#include "eastons_encyclopedia.h"
#include "oshb_text.h"
#include "whitakers_latin.h"
#include "wordnet_dictionary.h"

#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

// The verb has two tagged senses and the noun none, which decides the order of the rows; irregular
// forms then add alias rows that lead to those senses.
TEST(ReferenceDataConverters, WordNetRowsSortInSenseOrderWithAliases)
{
    WordNetDictionary::Files files;
    // The licence line opens with blanks, which tells it from an entry; the build has to pass over
    // it or it would read it as a word.
    const QByteArray licence = "  1 This software and database is being provided to you\n";
    // An index line ends with its synset offsets. Here they are plain labels, not byte positions
    // in the data string, so a synset has to be found by the number that opens its line.
    files.index[0] = licence + "go n 3 1 @ 3 0 00000001 00000002 00000003  \nice_cream n 1 0 1 0 00000009  \n";
    files.data[0] = licence
        + "00000001 04 n 01 go 0 000 | a time for working; \"he worked for an hour at a go\"\n"
          "00000002 04 n 01 go 0 000 | street names for methylenedioxymethamphetamine\n"
          "00000003 04 n 02 Go 0 go_game 0 000 | a board game for two players\n"
          "00000009 04 n 01 ice_cream 0 000 | frozen dessert\n";
    files.index[1] = licence + "go v 2 1 @ 2 2 00000011 00000012  \n";
    files.data[1] = licence + "00000011 38 v 01 go 0 000 | change location; move, travel\n00000012 42 v 01 go 0 000 | follow a procedure\n";
    // went_off yields no rows, since go_off heads no sense in these files.
    files.exceptions[1] = "went go\ngone go\nwent_off go_off\n";
    const WordNetDictionary::Output out = WordNetDictionary::build(files);

    QStringList ids;
    for (const Json &row : out.rows) {
        // The joined ids are cut at 59 characters below: five ids of nine, five blanks and the
        // nine of en:gone:a. The rest of an alias id is left open.
        ids << QString::fromStdString(row["id"].get<std::string>());
    }
    // The verb's senses are tagged more often than the noun's: they come first.
    EXPECT_EQ(ids.join(QLatin1Char(' ')).left(59), QStringLiteral("en:go:001 en:go:002 en:go:003 en:go:004 en:go:005 en:gone:a"));
    EXPECT_EQ(out.rows[0]["pos"], "verb");
    EXPECT_EQ(out.rows[0]["body"], "change location; move, travel");
    // Row 4 is the noun's third sense, after two verb and two noun senses. Its synset writes Go
    // with a capital, while the id keeps the lower-case go.
    EXPECT_EQ(out.rows[4]["headword"], "Go") << "the word as its synset writes it";
    // Two verb senses and three noun senses; ice_cream has a synset but adds none. gone and went
    // then point at five senses apiece, which makes the 10 aliases.
    EXPECT_EQ(out.senses, 5);
    EXPECT_EQ(out.aliases, 10) << "each irregular form points at up to six senses";
    const Json &alias = out.rows[out.rows.size() - 1];
    EXPECT_EQ(alias["lookup_key"], "went");
    EXPECT_EQ(alias["alias_of"], "en:go:005");
    EXPECT_EQ(parseJsonObject(out.headwordIndex), Json::parse(R"js({"words": ["go", "gone", "went"]})js")) << "ice_cream has a blank";

    // Curly quotes, outer blanks and the comma inside the quotes go. An apostrophe within a word
    // stays but turns straight, so both spellings of it meet on one key.
    EXPECT_EQ(WordNetDictionary::normalize(QStringLiteral(" \u201cFaith,\u201d ")), QStringLiteral("faith"));
    EXPECT_EQ(WordNetDictionary::normalize(QStringLiteral("Saviour\u2019s")), QStringLiteral("saviour's"));
}

// An article whose whole text is a See sentence becomes a redirect, while a See inside longer text
// becomes a see-also. The index maps word forms to lists of article ids.
TEST(ReferenceDataConverters, EastonsArticlesRedirectsAndNounForms)
{
    const QByteArray a
        = R"js({"ANGEL": {"name": "ANGEL", "slug": "angel", "definitions": [{"source": "EAS", "text": "A word signifying a messenger. (See CHERUBIM.)"}]},
        "ADORAM": {"name": "ADORAM", "slug": "adoram", "definitions": [{"source": "EAS", "text": "See ADONIRAM."}]},
        "ADONIRAM": {"name": "ADONIRAM", "slug": "adoniram", "definitions": [{"source": "EAS", "text": "Over the tribute."}]},
        "BREAD, UNLEAVENED": {"name": "BREAD, UNLEAVENED", "slug": "bread-unleavened", "definitions": [{"source": "EAS", "text": "Bread made without leaven."}]}})js";
    const QByteArray c
        = R"js({"CHERUBIM": {"name": "CHERUBIM", "slug": "cherubim", "definitions": [{"source": "EAS", "text": "Plural of cherub."}]},
        "CITY": {"name": "CITY", "slug": "city", "definitions": [{"source": "EAS", "text": "A town."}]}})js";
    const EastonsEncyclopedia::Output out = EastonsEncyclopedia::build({a, c});
    // BREAD, UNLEAVENED counts among the six even though its name gets no key in the word index.
    EXPECT_EQ(out.articles, 6);
    std::map<std::string, Json> byId;
    for (const Json &row : out.rows) {
        byId[row["id"].get<std::string>()] = row;
    }
    EXPECT_EQ(byId["adoram"]["redirect_to"], "adoniram");
    EXPECT_TRUE(byId["angel"]["redirect_to"].is_null());
    EXPECT_EQ(byId["angel"]["see_also"], Json::array({"cherubim"}));
    EXPECT_EQ(parseJsonObject(out.headwordIndex)["source"], "Easton's Bible Dictionary (1897)") << "the index credits its work";
    const Json words = parseJsonObject(out.headwordIndex)["words"];
    EXPECT_EQ(words["angel"], Json::array({"angel"}));
    EXPECT_EQ(words["angels"], Json::array({"angel"})) << "plural of a headword";
    EXPECT_EQ(words["cities"], Json::array({"city"}));
    EXPECT_FALSE(words.contains("bread, unleavened"));

    // The lower-cased word comes first, then guesses at its singular or plural, and the lists are
    // compared in order. churchs shows that a form is a candidate, not a checked spelling.
    EXPECT_EQ(EastonsEncyclopedia::nounForms(QStringLiteral("church")),
        (QStringList{QStringLiteral("church"), QStringLiteral("churchs"), QStringLiteral("churches")}));
    // Three endings are undone in turn: ies to y gives fly, es off gives fli, s off gives flie.
    EXPECT_EQ(EastonsEncyclopedia::nounForms(QStringLiteral("flies")),
        (QStringList{QStringLiteral("flies"), QStringLiteral("fly"), QStringLiteral("fli"), QStringLiteral("flie")}));
    EXPECT_EQ(EastonsEncyclopedia::nounForms(QStringLiteral("Lamb's")),
        (QStringList{QStringLiteral("lamb's"), QStringLiteral("lamb"), QStringLiteral("lambs")}));
    EXPECT_EQ(EastonsEncyclopedia::normalizeWord(QStringLiteral("Jerusalem,")), QStringLiteral("jerusalem"));
}

// parseOutput turns printed answers into analyses keyed by form, and tables joins those with the
// words of a translation.
TEST(ReferenceDataConverters, WhitakersAnswersBecomeLatinRows)
{
    EXPECT_EQ(WhitakersLatin::normalizeLatin(QStringLiteral("Iēsūs")), QStringLiteral("iesus"));
    // v and u share one key, so a text written with v has to pass through this method before it
    // can match a stored form.
    EXPECT_EQ(WhitakersLatin::normalizeLatin(QStringLiteral("vīvit")), QStringLiteral("uiuit"));
    EXPECT_EQ(WhitakersLatin::normalizeLatin(QStringLiteral("Dóminus,")), QStringLiteral("dominus"));
    EXPECT_EQ(WhitakersLatin::normalizeLatin(QStringLiteral("cælum")), QStringLiteral("caelum"));

    // A block opens with the form itself, then come analysis lines, dictionary lines and the
    // meaning. The pager and exception lines inside principio are noise to skip, and the verb
    // after them still belongs to that form.
    const QString output
        = QStringLiteral("Copyright (c) 1993-2006 - Free for any use\n=>\n"
                         "et\net                   CONJ                               \net  CONJ   [XXXAX]  \n"
                         "and, and even; also, even;  (et ... et = both ... and);\r\n\n\n"
                         "principio\n"
                         "principi.o           N      2 4 DAT S N                 \n"
                         "principium, principi(i)  N (2nd) N   [XXXAX]  \nbeginning;\r\n"
                         "                          MORE - hit RETURN/ENTER to continue\n"
                         "Unexpected exception in PAUSE\n"
                         "principi.o           V      1 1 PRES ACTIVE  IND 1 S    \n"
                         "principio, principiare, principiavi, principiatus  V (1st)   [EXXFS]    Later  veryrare\n"
                         "begin to speak;\r\n*\n\n\n"
                         "aaron\naaron                            ========   UNKNOWN    \n\n\n"
                         "deum\nde.um                N      2 1 ACC S M                 \nDeus, Dei  N (2nd) M   [XEXAO]  \n"
                         "God (Christian text); god;\r\n");
    const QStringList forms = {QStringLiteral("et"), QStringLiteral("principio"), QStringLiteral("aaron"), QStringLiteral("deum")};
    const auto analyses = WhitakersLatin::parseOutput(output, forms);
    EXPECT_EQ(analyses.value(QStringLiteral("principio")).lemmas, (QStringList{QStringLiteral("principium"), QStringLiteral("principio")}));
    EXPECT_TRUE(analyses.value(QStringLiteral("aaron")).lemmas.isEmpty());
    ASSERT_EQ(analyses.value(QStringLiteral("et")).entries.size(), 1);
    EXPECT_EQ(analyses.value(QStringLiteral("et")).entries[0].definition,
        QStringLiteral("and, and even; also, even; (et ... et = both ... and);"));
    EXPECT_EQ(analyses.value(QStringLiteral("principio")).entries[1].definition, QStringLiteral("begin to speak;"));

    GeneratedTranslation vulgate;
    vulgate.id = QStringLiteral("vulgate");
    vulgate.books = {
        {QStringLiteral("genesis"), QStringLiteral("Genesis"), {}, QStringLiteral("OT"), 1,
            {{1, {{1, QStringLiteral("In principio creavit Deus cælum et terram."), {}, false, false, {}, {}}}}}},
        {QStringLiteral("john"), QStringLiteral("Joannes"), {}, QStringLiteral("NT"), 43,
            {{1,
                {{1, QStringLiteral("In principio erat Verbum, et Verbum erat apud Deum, et Deus erat Verbum."), {}, false, false, {},
                    {}}}}}},
    };
    const auto tables = WhitakersLatin::tables(vulgate, analyses);
    // rank runs downward: the first of two lemmas gets 2 and the second 1, and a lone lemma gets
    // 1. Words of the text without an analysis, such as creavit, give no row.
    EXPECT_EQ(tables.lemmaMap, Json::parse(R"js([{"form": "deum", "lemma": "deus", "rank": 1}, {"form": "et", "lemma": "et", "rank": 1},
        {"form": "principio", "lemma": "principium", "rank": 2}, {"form": "principio", "lemma": "principio", "rank": 1}])js"));
    Json et;
    for (const Json &row : tables.stats) {
        if (row["lemma"] == "et") {
            et = row;
        }
    }
    // total and the c under forms count words, 3 here. verse_count, ot, nt and the c under books
    // count verses, which is why John has 1 although et stands in it twice.
    EXPECT_EQ(et, Json::parse(R"js({"lemma": "et", "total": 3, "verse_count": 2, "ot": 1, "nt": 1, "forms": [{"w": "et", "c": 3}],
        "books": [{"b": "genesis", "n": "Genesis", "c": 1}, {"b": "john", "n": "Joannes", "c": 1}], "refs": ["genesis:1:1", "john:1:1"]})js"));
}

TEST(ReferenceDataConverters, OshbTaggedTextInKjvNumbering)
{
    const QByteArray book = R"js(<osis xmlns="http://www.bibletechnologies.net/2003/OSIS/namespace"><osisText><div type="book" osisID="Ps">
<chapter osisID="Ps.13">
<verse osisID="Ps.13.1"><w lemma="l/5329" morph="HR/Vprmsa">לַ/מְנַצֵּ֗חַ</w></verse>
<verse osisID="Ps.13.6"><w lemma="c/589" morph="HC/Pp1bs">וַ/אֲנִ֤י</w> <w lemma="b/2617 a" morph="HR/Ncmsc/Sp2ms">בְּ/חַסְדְּךָ֪</w> <w lemma="982" morph="HVqp1cs">בָטַ֗חְתִּי</w> <w lemma="1523" morph="HVqi3ms">יָ֣גֵֽל</w> <w lemma="3820 a" morph="HNcmsc/Sp1cs">לִ֭בִּי</w><seg type="x-maqqef">־</seg><w lemma="b/3444" morph="HR/Ncfsc/Sp2ms">בִּ/ישׁוּעָתֶ֑ךָ</w> <w lemma="7891" morph="HVqi1cs">אָשִׁ֥ירָה</w> <w lemma="l/3068" morph="HR/Np">לַ/יהוָ֑ה</w> <note type="variant"><w lemma="9999">x</w></note><w lemma="l" morph="HR">לְ</w><seg type="x-sof-pasuq">׃</seg></verse>
</chapter></div></osisText></osis>)js";
    // Hebrew 13:6 is divided: its first part becomes KJV 13:5 and its second part KJV 13:6.
    const QByteArray map = R"js(<verseMap xmlns="http://www.APTBibleTools.com/namespace"><book osisID="Ps">
<verse wlc="Ps.13.6!a" kjv="Ps.13.5" type="partial"/><verse wlc="Ps.13.6!b" kjv="Ps.13.6" type="partial"/>
</book></verseMap>)js";
    const OshbBook parsed = OshbText::parseBook(book);
    EXPECT_EQ(parsed.bookId, QStringLiteral("psalms"));
    // The input has only verses 1 and 6, so a position in this list is not a verse number:
    // verses[1] is 13:6.
    ASSERT_EQ(parsed.verses.size(), 2);
    StrongsDictionary hebrew;
    hebrew["H0589"] = StrongsEntry{"H0589", "אֲנִי", "ʼănîy", "an-ee'", "I", "", ":--I, (as for) me."};
    const LemmaGlosses glosses(
        R"js({"strongs": {"H0589": {"r": [["i", 700], ["me", 40]]}, "H5329": {"r": [["chief musician", 55]]}}})js", nullptr, &hebrew);
    const Json tagged = parseJsonObject(OshbText::taggedBookJson(parsed, OshbText::parseVerseMap(map), glosses));
    // The verse the KJV divides is cut after the word with the atnach.
    ASSERT_EQ(tagged["13"]["5"].size(), 6u);
    // Six values: the gloss is the KJV's most frequent rendering, spelled as the lexicon
    // spells it, the transliteration Strong's.
    EXPECT_EQ(tagged["13"]["5"][0], Json::parse(R"js(["וַ/אֲנִ֤י", "H0589", "HC/Pp1bs", "I", "ʼănîy", 511])js"));
    // A backslash parts the maqaf from the word it follows.
    EXPECT_EQ(tagged["13"]["5"][4][0], "לִ֭בִּי\\־") << "a maqaf pair keeps one joined key";
    ASSERT_EQ(tagged["13"]["6"].size(), 3u) << "the variant note's word is no word of the verse";
    // A lemma that is a bare prefix letter has no number. Number, gloss and transliteration are
    // then empty strings, so the row keeps its six positions.
    EXPECT_EQ(tagged["13"]["6"][2], Json::parse(R"js(["לְ", "", "HR", "", "", 511])js"));
    // 13:1 has no entry in the map and keeps its own number. From l/5329 the prefix goes, and H is
    // put before the digits.
    EXPECT_EQ(tagged["13"]["1"][0][1], "H5329");

    // Plain text drops the slashes between prefix and word but keeps points and accents. A maqaf
    // joins two words without a blank. The parsed verse is still the whole Hebrew one, undivided.
    EXPECT_TRUE(OshbText::verseText(parsed.verses[1]).startsWith(QStringLiteral("וַאֲנִ֤י בְּחַסְדְּךָ֪ ")));
    EXPECT_TRUE(OshbText::verseText(parsed.verses[1]).contains(QStringLiteral("לִ֭בִּי־בִּישׁוּעָתֶ֑ךָ")));
    EXPECT_TRUE(OshbText::verseText(parsed.verses[1]).endsWith(QStringLiteral("לְ׃")));
}

} // namespace
