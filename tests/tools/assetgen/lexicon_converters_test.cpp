// The lexicon converters on small inputs shaped like the packaged files: keys padded,
// rows with the keys the lexicon service reads, definitions in the markup subset only.

#include "bibledit_lexicons.h"
#include "lexicon_markup.h"
#include "strongs_dictionary.h"

#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

// The first entry mixes text with greek and strongsref elements and breaks a line inside the
// definition; the second is a number that has no headword.
const QByteArray kGreekXml = R"(<?xml version='1.0' encoding='utf-8' standalone='yes'?>
<!DOCTYPE strongsdictionary [ <!ELEMENT strongsdictionary (prologue, entries) > ]>
<strongsdictionary><prologue>Public Domain</prologue><entries><entry strongs="00025">
 <strongs>25</strongs>   <greek BETA="A)GAPA/W" unicode="ἀγαπάω" translit="agapáō"/>   <pronunciation strongs="ag-ap-ah'-o"/>
 <strongs_derivation>perhaps from <greek BETA="A)/GAN" unicode="ἄγαν" translit="ágan"/> (much) (or compare <strongsref language="GREEK" strongs="5689"/>);</strongs_derivation><strongs_def> to love (in a social or
 moral sense) &amp; <i>more</i></strongs_def><kjv_def>:--(be-)love(-ed).</kjv_def> Compare <strongsref language="GREEK" strongs="5368"/>.
</entry><entry strongs="02717">
 <strongs>2717</strongs>  Not Used
</entry></entries></strongsdictionary>
)";

Json rowsOf(const QByteArray &json)
{
    return parseJsonObject(json);
}

TEST(LexiconConverters, StrongsDictionariesGiveBackupRows)
{
    // The reader gives entries keyed by padded number, "00025" becoming G0025, and lexiconJson
    // then turns them into the rows checked here.
    const StrongsDictionary greek = StrongsDictionaryReader::parseGreekXml(kGreekXml);
    ASSERT_EQ(greek.size(), 1u) << "an unused number has no row";
    const Json row = rowsOf(StrongsDictionaryReader::lexiconJson(greek))["G0025"];
    EXPECT_EQ(row["strong_number"], "G0025");
    EXPECT_EQ(row["lemma"], "ἀγαπάω");
    // The aside "(in a social or moral sense)" is dropped from the gloss too, and the ampersand is
    // a bare character here, whereas the definition below has it escaped.
    EXPECT_EQ(row["gloss"], "to love & more") << "plain text, cut before the first comma";
    // The definition comes first and the derivation follows after a break. A strongsref becomes
    // its letter and padded number, G5689, a greek element leaves its Unicode form, and the line
    // break in the source turns into a blank.
    EXPECT_EQ(row["definition"], "to love (in a social or moral sense) &amp; more<br/>perhaps from ἄγαν (much) (or compare G5689);");
    EXPECT_FALSE(row.contains("short_gloss"));
    // The leading ":--" of the KJV definition is gone, and the "Compare" that trails the entry
    // outside its elements appears in none of the fields.
    EXPECT_EQ(row["metadata"], Json::parse(R"({"translit": "agapáō", "pron": "ag-ap-ah'-o", "kjv_def": "(be-)love(-ed).",
        "derivation": "perhaps from ἄγαν (much) (or compare G5689);"})"));

    // The Hebrew dictionary is a script, not plain JSON: the reader has to get the object out from
    // between the assignment and the export line. Its keys are unpadded, so "H1" must come out as
    // H0001.
    const StrongsDictionary hebrew = StrongsDictionaryReader::parseHebrewJson(
        "var strongsHebrewDictionary = {\"H1\":{\"lemma\":\"אָב\",\"xlit\":\"ʼâb\",\"pron\":\"awb\",\"derivation\":\"a primitive word;\","
        "\"strongs_def\":\"father, in a literal <and> immediate application\",\"kjv_def\":\"chief, (fore-) father(-less).\"},\n"
        "\"H2\":{\"lemma\":\"אַב\",\"strongs_def\":\"{father}\"}};\nmodule.exports = strongsHebrewDictionary;");
    const Json rows = rowsOf(StrongsDictionaryReader::lexiconJson(hebrew));
    EXPECT_EQ(rows["H0001"]["gloss"], "father");
    // Angle brackets in the source text are escaped; left as they are, "<and>" would read as a tag
    // outside the markup subset.
    EXPECT_EQ(rows["H0001"]["definition"], "father, in a literal &lt;and&gt; immediate application<br/>a primitive word;");
    EXPECT_EQ(rows["H0002"]["gloss"], "father");
    // Parentheses, hyphens and punctuation separate words, so "(fore-) father(-less)" gives fore,
    // father and less.
    EXPECT_EQ(StrongsDictionaryReader::kjvDefinitionWords(hebrew.at(QStringLiteral("H0001"))),
        (QSet<QString>{QStringLiteral("chief"), QStringLiteral("fore"), QStringLiteral("father"), QStringLiteral("less")}));
}

// What decides is a closing parenthesis in the definition that has no opening one there. The text
// up to it belongs to the aside the derivation left open and moves back; an open derivation alone
// moves nothing.
TEST(LexiconConverters, AGreekDefinitionThatClosesTheDerivationsParenthesisGivesThatPartBack)
{
    // Shaped like entries of the packaged dictionary: the derivation's aside runs on into the
    // definition (513, 32, 1537), or the two are whole (2316; 2819 never closes its aside).
    const QByteArray xml = R"(<?xml version='1.0' encoding='utf-8' standalone='yes'?>
<strongsdictionary><prologue>Public Domain</prologue><entries><entry strongs="00513">
 <greek BETA="A)CI/NH" unicode="ἀξίνη" translit="axínē"/>
 <strongs_derivation>probably from <greek BETA="A)/GNUMI" unicode="ἄγνυμι" translit="ágnymi"/> (to break;</strongs_derivation><strongs_def> compare <strongsref language="GREEK" strongs="4486"/>); an axe</strongs_def><kjv_def>:--axe.</kjv_def>
</entry><entry strongs="00032">
 <greek BETA="A)/GGELOS" unicode="ἄγγελος" translit="ángelos"/>
 <strongs_derivation>from <greek BETA="A)GGE/LLW" unicode="ἀγγέλλω" translit="angéllō"/> (probably derived from <strongsref language="GREEK" strongs="71"/>;</strongs_derivation><strongs_def> compare <strongsref language="GREEK" strongs="34"/>) (to bring tidings); a messenger; especially an "angel"</strongs_def>
</entry><entry strongs="01537">
 <greek BETA="E)K" unicode="ἐκ" translit="ek"/>
 <strongs_derivation>a primary preposition denoting origin, from, out (of place, time, or cause;</strongs_derivation><strongs_def> literal or figurative; direct or remote)</strongs_def>
</entry><entry strongs="02316">
 <greek BETA="QEO/S" unicode="θεός" translit="theós"/>
 <strongs_derivation>of uncertain affinity;</strongs_derivation><strongs_def> a deity, especially (with <strongsref language="GREEK" strongs="3588"/>) the supreme Divinity; figuratively, a magistrate</strongs_def>
</entry><entry strongs="02819">
 <greek BETA="KLH=ROS" unicode="κλῆρος" translit="klēros"/>
 <strongs_derivation>probably from <strongsref language="GREEK" strongs="2806"/> (through the idea of using bits of wood, etc., for the purpose;</strongs_derivation><strongs_def> a die (for drawing chances); by implication, a portion</strongs_def>
</entry></entries></strongsdictionary>
)";
    const StrongsDictionary greek = StrongsDictionaryReader::parseGreekXml(xml);
    struct Case
    {
        const char *number;
        const char *derivation;
        const char *definition;
        const char *gloss;
    };
    // For G0513 the text "compare G4486);" moves and "an axe" remains. For G0032 the second aside,
    // "(to bring tidings);", moves along with the first. G1537 loses its whole definition, which
    // leaves an empty gloss. In G2819 the definition's own parentheses are balanced, so it keeps
    // its text although the derivation stays open.
    const Case cases[] = {
        {"G0513", "probably from ἄγνυμι (to break; compare G4486);", "an axe", "an axe"},
        {"G0032", "from ἀγγέλλω (probably derived from G0071; compare G0034) (to bring tidings);",
            "a messenger; especially an \"angel\"", "a messenger"},
        {"G1537", "a primary preposition denoting origin, from, out (of place, time, or cause; literal or figurative; direct or remote)", "",
            ""},
        {"G2316", "of uncertain affinity;", "a deity, especially (with G3588) the supreme Divinity; figuratively, a magistrate", "a deity"},
        {"G2819", "probably from G2806 (through the idea of using bits of wood, etc., for the purpose;",
            "a die (for drawing chances); by implication, a portion", "a die"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const StrongsEntry &entry = greek.at(QString::fromLatin1(c.number));
        EXPECT_EQ(entry.derivation, QString::fromUtf8(c.derivation));
        EXPECT_EQ(entry.definition, QString::fromUtf8(c.definition));
        // The gloss is taken from the definition after the move; before it, G0513 would have begun
        // with the tail of the derivation.
        EXPECT_EQ(StrongsDictionaryReader::shortGloss(entry.definition), QString::fromUtf8(c.gloss));
    }
}

TEST(LexiconConverters, AShortGlossIsTheFirstSenseAndNotTheWordThatSaysHowItIsMeant)
{
    // Qualifiers such as "properly" and "by implication" are stepped over, also two in a row or
    // before a colon, and the sense then ends at the next comma or semicolon. When nothing else is
    // left the qualifier itself is the gloss, as for "properly, ; more", and an aside that is the
    // whole definition is kept.
    const std::pair<const char *, const char *> cases[] = {
        {"father, in a literal and immediate application", "father"},
        {"properly, to go to market, i.e. (by implication) to purchase", "to go to market"},
        {"figuratively, a magistrate; by Hebraism, very", "a magistrate"},
        {"by implication, properly: a pastor", "a pastor"},
        {"{to love} (in a social sense).", "to love"},
        {"properly", "properly"},
        {"properly, ; more", "properly"},
        {"(an aside only)", "(an aside only)"},
    };
    for (const auto &[definition, gloss] : cases) {
        EXPECT_EQ(StrongsDictionaryReader::shortGloss(QString::fromUtf8(definition)), QString::fromUtf8(gloss)) << definition;
    }
}

TEST(LexiconConverters, AbbottSmithSensesInTheMarkupSubset)
{
    // The first two entries claim the same number, since "G25" and "G0025a" both come down to
    // G0025, and the third has none. The first one also carries parts that must not reach the
    // definition: the occurrence note, the forms, the Septuagint etymology and the synonyms.
    const QByteArray tei = R"(<TEI xmlns="http://www.crosswire.org/2013/TEIOSIS/namespace"><text><body>
<entry lemma="ἀγαπάω" strong="G25">
  <note type="occurrencesNT">143</note>
  <form><orth>ἀγαπάω</orth>, <foreign xml:lang="grc">-ῶ</foreign>, </form>
  <etym><seg type="septuagint">[in LXX chiefly for <foreign xml:lang="heb" n="H157">אהב</foreign>;]</seg></etym>
  <sense><gloss>to love</gloss>, to prize &amp; delight in a thing.<pb n="4"/>
    <sense n="1.">Of human affection: <foreign xml:lang="grc">τ. πλησίον</foreign>, <ref osisRef="Matt.5.43">Mt 5:43</ref>; <emph>cf.</emph> <hi rend="italic">x &lt; y</hi></sense>
  </sense>
  <re><emph>SYN.</emph>: φιλέω</re>
</entry>
<entry lemma="ἀγάπη" strong="G0025a"><sense><gloss>second</gloss></sense></entry>
<entry lemma="Ἀβαδδών"><sense><gloss>Abaddon</gloss></sense></entry>
</body></text></TEI>)";
    StrongsDictionary greek;
    // The TEI text has no transliteration, so the one in the row's metadata has to come from this
    // Strong's entry.
    greek[QStringLiteral("G0025")]
        = {QStringLiteral("G0025"), QStringLiteral("ἀγαπάω"), QStringLiteral("agapáō"), QStringLiteral("ag-ap-ah'-o"), {}, {}, {}};
    const LexiconBuild build = BibledItLexicons::abbottSmith(tei, greek);
    EXPECT_EQ(build.entries, 1) << "one number, taken by its first entry; an entry without a number has no key";
    const Json row = rowsOf(build.json)["G0025"];
    EXPECT_EQ(row["lemma"], "ἀγαπάω");
    EXPECT_EQ(row["gloss"], "to love");
    // The gloss and the sense number turn bold, emph and italic hi both become italics, and
    // foreign and ref leave just their text. A numbered sense starts after a break, while the
    // unnumbered outer sense does not.
    EXPECT_EQ(row["definition"],
        "<b>to love</b>, to prize &amp; delight in a thing.<br/><b>1.</b> Of human affection: τ. πλησίον, Mt 5:43; <i>cf.</i> <i>x &lt; "
        "y</i>");
    EXPECT_EQ(row["metadata"]["translit"], "agapáō");
    // Runs the converter's real output through the subset check, so a source element passed on as
    // a tag would be caught here.
    EXPECT_TRUE(LexiconMarkup::isInSubset(QString::fromStdString(row["definition"].get<std::string>())));
}

TEST(LexiconConverters, BdbDefinitionBeginsWithTheHead)
{
    // The heads vary on purpose: a part of speech, a cross-reference, a variant after a comma, a
    // headword in brackets and one with an optional letter. The lemma must come out right for each
    // of the four that get a row.
    const QByteArray bdb = R"(<lexicon xmlns="http://openscriptures.github.com/morphhb/namespace"><part id="t"><section id="t.ad">
<entry id="t.ad.ag" cite="full"><w>רֵאשִׁית</w> <pos>n.f</pos>. <def>beginning</def>, <def>chief</def>
  <sense n="1"><sense n="a"><def>beginning</def>, <em>Gn</em> <ref r="Gen.1.1">1:1</ref></sense></sense>
  <status p="912">base</status>
</entry>
<entry id="t.ad.ah"><w>רֹאשׁ</w> v. <w src="t.ad.ag">רֵאשִׁית</w>.<status p="1">done</status></entry>
<entry id="p.cs.ar"><w>עַל</w>, <w>עָ֑ל</w><sense n="I">subst. <def>height</def></sense></entry>
<entry id="a.ai.aa">[<w>אַי</w>]<sense n="1">interrog. adv. <def>where?</def></sense></entry>
<entry id="y.aa.aa"><w>יִרְמְיָ֫ה(וּ)</w> 147 n.pr.m.</entry>
</section></part></lexicon>)";
    // The index joins a Strong's number to an entry id of the lexicon. Two entries claim 7225, and
    // number 9 points to an id the lexicon does not have.
    const QByteArray index = R"(<index xmlns="http://openscriptures.github.com/morphhb/namespace"><part xml:lang="heb">
<entry id="aaa"><w xlit="rēʾšît">רֵאשִׁית</w> <pos>N</pos> <def>beginning</def><xref bdb="t.ad.ag" strong="7225" twot="2097e"/></entry>
<entry id="aab"><w xlit="x">x</w><xref bdb="t.ad.ah" strong="7225"/></entry>
<entry id="aac"><w xlit="y">y</w><xref bdb="t.zz.zz" strong="9"/></entry>
<entry id="jkq"><w xlit="ʿal">עַל</w><xref bdb="p.cs.ar" strong="5921"/></entry>
<entry id="abv"><w xlit="ʾay">אַי</w><xref bdb="a.ai.aa" strong="335"/></entry>
<entry id="hkx"><w xlit="yirmĕyāh">יִרְמְיָה</w><xref bdb="y.aa.aa" strong="3414"/></entry>
</part></index>)";
    const LexiconBuild build = BibledItLexicons::brownDriverBriggs(bdb, index, {});
    const Json rows = rowsOf(build.json);
    // Six index entries give four rows: the second claim on 7225 loses to the first, and number 9
    // gets no row because its entry is absent.
    ASSERT_EQ(rows.size(), 4u);
    const Json &row = rows["H7225"];
    // The text before the first sense is the head. Each sense then starts on a new line with its
    // number in bold; the outer sense 1 has no words of its own, so its line holds the number
    // alone. The status element is left out.
    EXPECT_EQ(row["definition"], "רֵאשִׁית n.f. <b>beginning</b>, <b>chief</b><br/><b>1</b><br/><b>a</b> <b>beginning</b>, <i>Gn</i> 1:1");
    EXPECT_EQ(row["lemma"], "רֵאשִׁית");
    EXPECT_EQ(row["gloss"], "beginning");
    // Taken from the xlit attribute of the index; the lexicon entry has no transliteration.
    EXPECT_EQ(row["metadata"]["translit"], "rēʾšît");
    // The lemma is the headword alone, whatever follows it at the head.
    EXPECT_EQ(rows["H5921"]["lemma"], "עַל") << "not the comma before the variant";
    EXPECT_EQ(rows["H0335"]["lemma"], "אַי") << "not the sense number after it";
    EXPECT_EQ(rows["H3414"]["lemma"], "יִרְמְיָ֫הוּ") << "the optional letter kept, its parentheses not";
}

// Where several entries share a number, the letter used most in the Hebrew text wins, then the
// lowest letter, and without letters the order of the index decides.
TEST(LexiconConverters, BdbNumberTakesTheHomographTheHebrewTextUses)
{
    // Shaped like the packaged files under 1254: the index lists "be fat" (b) before
    // "shape, create" (a); under 2004 two index entries without a letter share one entry.
    const QByteArray bdb = R"(<lexicon xmlns="http://openscriptures.github.com/morphhb/namespace"><part id="b"><section id="b.cw">
<entry id="b.cw.aa" type="root" mod="I"><w>בָּרָא</w> 53 <pos>vb</pos>. <def>shape</def>, <def>create</def></entry>
<entry id="b.cx.aa" type="root" mod="II">[<w>בָּרָא</w>] <pos>vb</pos>. <def>be fat</def></entry>
<entry id="e.by.aa"><w>הֵן</w> pron. 3 pl. fem.</entry>
</section></part></lexicon>)";
    const QByteArray index = R"(<index xmlns="http://openscriptures.github.com/morphhb/namespace"><part xml:lang="heb">
<entry id="bxx"><w xlit="bārāʾ">בָּרָא</w> <pos>V</pos> <def>be fat</def><xref bdb="b.cx.aa" strong="1254" aug="b" twot="279"/></entry>
<entry id="bxy"><w xlit="bārāʾ">בָּרָא</w> <pos>V</pos> <def>shape</def><xref bdb="b.cw.aa" strong="1254" aug="a" twot="278"/></entry>
<entry id="dci"><w xlit="hēn">הֵן</w> <pos>Pp</pos><xref bdb="e.by.aa" strong="2004"/></entry>
<entry id="dcm"><w xlit="hēnnâ">הֵנָּה</w> <pos>Pp</pos><xref bdb="e.by.aa" strong="2004"/></entry>
</part></index>)";
    struct Case
    {
        const char *what;
        // Uses by padded number and letter, such as H1254a, in the form countHomographUse
        // produces.
        BibledItLexicons::HomographUse use;
        const char *gloss;
    };
    // The index lists b first, so a result of "shape" can't come from its order. With b at 5 and a
    // at 1 the count beats the letter; at 2 and 2 the letter decides again. The count for H1255b
    // must not spill over to H1254.
    const Case cases[] = {
        {"no counts: the lowest letter, not the index's order", {}, "shape"},
        {"the text's use", {{QStringLiteral("H1254a"), 53}, {QStringLiteral("H1254b"), 1}}, "shape"},
        {"use outranks the letter", {{QStringLiteral("H1254b"), 5}, {QStringLiteral("H1254a"), 1}}, "be fat"},
        {"a tie goes to the lowest letter", {{QStringLiteral("H1254a"), 2}, {QStringLiteral("H1254b"), 2}}, "shape"},
        {"counts of another number do not count", {{QStringLiteral("H1255b"), 9}}, "shape"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LexiconBuild build = BibledItLexicons::brownDriverBriggs(bdb, index, c.use);
        const Json rows = rowsOf(build.json);
        // One row each for H1254 and H2004, although two index entries claim each number.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows["H1254"]["gloss"], c.gloss);
        EXPECT_EQ(rows["H1254"]["metadata"]["translit"], "bārāʾ");
        EXPECT_EQ(rows["H2004"]["metadata"]["translit"], "hēn") << "without letters the index's first entry";
    }

    // An entry the lexicon lacks does not take the number from one it has.
    QByteArray dangling = index;
    // Letter a now points to an id the lexicon lacks. Its 53 uses would win, so entries that can't
    // be found must drop out before the counts are compared; otherwise H1254 would lose its row or
    // its text.
    dangling.replace("b.cw.aa", "b.zz.zz");
    const Json rows = rowsOf(BibledItLexicons::brownDriverBriggs(bdb, dangling, {{QStringLiteral("H1254a"), 53}}).json);
    EXPECT_EQ(rows["H1254"]["gloss"], "be fat");
}

TEST(LexiconConverters, HomographUseCountsTheLettersOfTheLemmas)
{
    // Prefixes before the slash are ignored, so "1254 a" and "c/1254 a" count together. Lemmas
    // with a number but no letter, 7225 and 430, and the bare prefix "l" are not counted.
    const QByteArray book = R"(<osis xmlns="http://www.bibletechnologies.net/2003/OSIS/namespace"><osisText><div type="book" osisID="Gen">
<verse osisID="Gen.1.1"><w lemma="b/7225" morph="HR/Ncfsa">בְּ/רֵאשִׁ֖ית</w> <w lemma="1254 a" morph="HVqp3ms">בָּרָ֣א</w>
<w lemma="430" morph="HNcmpa">אֱלֹהִ֑ים</w> <w lemma="c/1254 a">וּ/בָרָא</w> <w lemma="l">לְ</w> <w lemma="1254 b">בָּרָא</w>
<w lemma="k/3651 c">כֵן</w></verse></div></osisText></osis>)";
    BibledItLexicons::HomographUse use;
    // The counts are added to the map passed in, so one map can gather several books. Running the
    // same book twice proves it: one pass gives 2, 1 and 1, and the expectation is 4, 2 and 2.
    BibledItLexicons::countHomographUse(book, use);
    BibledItLexicons::countHomographUse(book, use);
    EXPECT_EQ(
        use, (BibledItLexicons::HomographUse{{QStringLiteral("H1254a"), 4}, {QStringLiteral("H1254b"), 2}, {QStringLiteral("H3651c"), 2}}));
}

TEST(LexiconConverters, SubsetCheck)
{
    // The subset is b, i and the self-closed br, along with the named entities for ampersand,
    // angle brackets, quote and apostrophe; text without markup passes too.
    for (const char *ok : {"<b>a</b> &amp; <i>b</i><br/>c &lt; d &quot;e&quot; &apos;", "plain text"}) {
        EXPECT_TRUE(LexiconMarkup::isInSubset(QString::fromUtf8(ok))) << ok;
    }
    // Each string breaks one rule: an unknown element, a br that is not self-closed, an entity
    // outside the list, an attribute on an allowed tag, an unescaped angle bracket and a numeric
    // entity.
    for (const char *bad : {"<def>x</def>", "<br>", "&nbsp;", "<b onclick=\"x\">y</b>", "a < b", "&#60;"}) {
        EXPECT_FALSE(LexiconMarkup::isInSubset(QString::fromUtf8(bad))) << bad;
    }
}

} // namespace
