// The Hebrew grammar converters on small inputs shaped like the packaged files: the
// ETCBC4 database, its alignment with the Open Scriptures Hebrew Bible, the clause cuts
// and sentence-structure facts, the lexical index's roots, and the book assets in the
// KJV numbering with the words' own glosses.

#include "etcbc_clauses.h"
#include "etcbc_text.h"
#include "hebrew_grammar_assets.h"
#include "hebrew_roots.h"
#include "oshb_text.h"

#include "utils/json.h"

#include "test_support.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestSupport::u;

namespace {

// One ETCBC word; the clause features default to a main clause of narrative.
EtcbcWord etcbcWord(const char *text, const char *gloss, const char *pos, const char *function, const char *phraseType,
    const char *clauseType, const char *relation = "NA", const char *textType = "?N")
{
    // The fields are filled by position, so this order must match the member order of EtcbcWord.
    // Nearly all of them are strings, and two swapped ones would still compile and quietly change
    // what a case tests.
    return EtcbcWord{u(text), QString::fromUtf8(gloss), QString::fromLatin1(pos), QString::fromLatin1(function),
        QString::fromLatin1(phraseType), QString::fromLatin1(clauseType), QString::fromLatin1(relation), QString::fromLatin1(textType)};
}

// A slash in the text parts the morphemes of one tagged word, so "וְ/הָ/אָ֗רֶץ" is a single tagged
// word that stands over three database words. The number matters just where a test looks at roots
// or at H1961, and the atnach where a verse is divided; other cases leave both at their defaults.
OshbWord oshbWord(const char *text, const char *strong = "", bool atnach = false)
{
    OshbWord word;
    word.text = u(text);
    word.strong = QString::fromLatin1(strong);
    word.atnach = atnach;
    return word;
}

// Genesis 1:2 as both databases write it.
QList<EtcbcWord> genesis12Etcbc()
{
    // Twenty database words. The clause type turns from WXQt to NmCl and then to Ptcp, each time
    // at a conjunction, which is what gives the verse its three clauses.
    return {
        etcbcWord("וְ", "and", "conj", "Conj", "CP", "WXQt"),
        etcbcWord("הָ", "the", "art", "Subj", "NP", "WXQt"),
        etcbcWord("אָ֗רֶץ", "earth", "subs", "Subj", "NP", "WXQt"),
        etcbcWord("הָיְתָ֥ה", "be", "verb", "Pred", "VP", "WXQt"),
        etcbcWord("תֹ֨הוּ֙", "emptiness", "subs", "PreC", "NP", "WXQt"),
        etcbcWord("וָ", "and", "conj", "PreC", "NP", "WXQt"),
        etcbcWord("בֹ֔הוּ", "emptiness", "subs", "PreC", "NP", "WXQt"),
        etcbcWord("וְ", "and", "conj", "Conj", "CP", "NmCl"),
        etcbcWord("חֹ֖שֶׁךְ", "darkness", "subs", "Subj", "NP", "NmCl"),
        etcbcWord("עַל־", "upon", "prep", "PreC", "PP", "NmCl"),
        etcbcWord("פְּנֵ֣י", "face", "subs", "PreC", "PP", "NmCl"),
        etcbcWord("תְהֹ֑ום", "primeval ocean", "subs", "PreC", "PP", "NmCl"),
        etcbcWord("וְ", "and", "conj", "Conj", "CP", "Ptcp"),
        etcbcWord("ר֣וּחַ", "wind", "subs", "Subj", "NP", "Ptcp"),
        etcbcWord("אֱלֹהִ֔ים", "god(s)", "subs", "Subj", "NP", "Ptcp"),
        etcbcWord("מְרַחֶ֖פֶת", "shake", "verb", "PreC", "VP", "Ptcp"),
        etcbcWord("עַל־", "upon", "prep", "Cmpl", "PP", "Ptcp"),
        etcbcWord("פְּנֵ֥י", "face", "subs", "Cmpl", "PP", "Ptcp"),
        etcbcWord("הַ", "the", "art", "Cmpl", "PP", "Ptcp"),
        etcbcWord("מָּֽיִם׃", "water", "subs", "Cmpl", "PP", "Ptcp"),
    };
}

// Fourteen tagged words for the same twenty database words, as prefixes are joined to their noun
// here. The spelling differs too: the maqaf after "עַל" and the closing sof pasuq are absent, and
// the vowel point of "תְה֑וֹם" sits on another letter, so the two lists can be matched by
// consonants but not by comparing the strings.
QList<OshbWord> genesis12Oshb()
{
    return {oshbWord("וְ/הָ/אָ֗רֶץ", "H0776"), oshbWord("הָיְתָ֥ה", "H1961"), oshbWord("תֹ֨הוּ֙", "H8414"), oshbWord("וָ/בֹ֔הוּ", "H0922"),
        oshbWord("וְ/חֹ֖שֶׁךְ", "H2822"), oshbWord("עַל", "H5921"), oshbWord("פְּנֵ֣י", "H6440"), oshbWord("תְה֑וֹם", "H8415", true),
        oshbWord("וְ/ר֣וּחַ", "H7307"), oshbWord("אֱלֹהִ֔ים", "H0430"), oshbWord("מְרַחֶ֖פֶת", "H7363"), oshbWord("עַל", "H5921"),
        oshbWord("פְּנֵ֥י", "H6440"), oshbWord("הַ/מָּֽיִם", "H4325")};
}

// A lexical index in which the verb "dream" and the noun "dream" grow from one root, the
// noun through another derived word.
HebrewRoots dreamRoots()
{
    // The noun H2472 reaches its root in three steps: dwd points to dwe, dwe to dxd, and dxd names
    // "חלם" itself. H2492 stands on two entries, dxc and dxd. loop1 and loop2 point at each other
    // and never reach a root, dxe has no parent at all, and ndr gives a second root to compare
    // with. The index writes bare numbers, while the lookups put an H before them.
    return HebrewRoots::fromLexicalIndex(R"xml(<index xmlns="http://openscriptures.github.com/morphhb/namespace"><part xml:lang="heb">
<entry id="dwd"><w xlit="ḥălôm">חֲלוֹם</w> <pos>N</pos> <def>dream</def><xref bdb="h.cv.ab" strong="2472" twot="663a"/><etym type="sub">dwe</etym></entry>
<entry id="dwe"><w>x</w><xref bdb="x"/><etym type="sub">dxd</etym></entry>
<entry id="dxc"><w xlit="ḥālam">חָלַם</w> <pos>V</pos> <def>be healthy</def><xref bdb="h.cu.aa" strong="2492" aug="a"/><etym root="חלם" type="main"/></entry>
<entry id="dxd"><w xlit="ḥālam">חָלַם</w> <pos>V</pos> <def>dream</def><xref bdb="h.cv.aa" strong="2492" aug="b"/><etym root="חלם" type="main">dwd</etym></entry>
<entry id="dxe"><w xlit="ḥallāmût">חַלָּמוּת</w> <pos>N</pos><xref bdb="h.cv.ac" strong="2495"/><etym type="single"/></entry>
<entry id="loop1"><w>y</w><xref bdb="y" strong="9001"/><etym type="sub">loop2</etym></entry>
<entry id="loop2"><w>z</w><xref bdb="z"/><etym type="sub">loop1</etym></entry>
<entry id="ndr"><w>נדר</w><xref bdb="n" strong="5087"/><etym root="נדר" type="main"/></entry>
</part></index>)xml");
}

// One codex verse, Genesis 1:1, through the book converter; no verse map.
HebrewGrammarAssets::Book convertVerse(
    const QList<OshbWord> &words, const QList<EtcbcWord> &etcbc, const HebrewRoots &roots = HebrewRoots(), const OshbVerseMap &map = {})
{
    // Both sides get the number 1:1 whatever passage the words come from, because the converter
    // has to find the database verse that belongs to a codex verse. The layout must be made from
    // the same book that is converted, since it holds a place for each of its words.
    OshbBook book{QStringLiteral("genesis"), {OshbVerse{1, 1, words, true}}};
    return HebrewGrammarAssets::convert(book, OshbText::kjvLayout(book, map), {EtcbcVerse{1, 1, etcbc}}, roots);
}

QString clausesOf(const HebrewGrammarAssets::Book &book, int chapter = 1, int verse = 1)
{
    // The marker keeps a verse that has no entry apart from one whose entry is an empty string.
    const auto it = book.clauses.find({chapter, verse});
    return it == book.clauses.end() ? QStringLiteral("(none)") : it->second;
}

Json structureOf(const HebrewGrammarAssets::Book &book, int chapter = 1, int verse = 1)
{
    // A verse without an entry reads as an empty object, so a case that expects {} passes whether
    // the converter wrote nothing or an empty object.
    const auto it = book.structure.find({chapter, verse});
    return it == book.structure.end() ? Json::object() : it->second;
}

} // namespace

TEST(HebrewGrammarConverters, EtcbcWordsAlignToTheTaggedWordsByTheirConsonants)
{
    // Vowel points, accents, spaces and punctuation fall away before the comparison. The lone pe
    // after the sof pasuq is a real letter, so it has to be dropped as a paragraph mark; kept, it
    // would give "אחדפ" and match no tagged word.
    EXPECT_EQ(EtcbcText::consonants(u("אֶחָֽד׃ פ")), u("אחד")) << "the paragraph mark is no letter of the word";
    // The final mem becomes a plain mem. Without this a letter that ends a word in one text and
    // stands inside a longer word in the other would not compare equal.
    EXPECT_EQ(EtcbcText::consonants(u("אֱלֹהִ֤ים ׀")), u("אלהימ")) << "final letters as their plain forms";
    EXPECT_EQ(EtcbcText::consonants(u("תּ֫וּבַל קַ֔יִן")), u("תובלקינ")) << "a compound name keeps both parts";
    EXPECT_EQ(EtcbcText::consonants(u("֯הוצא")), u("הוצא"));
    EXPECT_EQ(EtcbcText::consonants(u("עַל־")), u("על"));

    const struct
    {
        const char *name;
        QList<OshbWord> oshb;
        QList<EtcbcWord> etcbc;
        // One inner list for each tagged word, holding the indexes of the database words it
        // covers, or nullopt when the verse as a whole cannot be aligned. "בַּ/שָּׁמַ֖יִם" has no
        // he, so the database's separate article is passed over yet still listed: {0, 1, 2}. In
        // "בַּ/הֵיכָ֑ל" the he belongs to the noun; giving it to the article would leave the noun
        // one letter short. An index may appear twice, as the single name over two tagged words
        // shows with {0}, {0}.
        std::optional<QList<QList<int>>> covered;
    } cases[] = {
        {"prefixes and the spelled article", {oshbWord("בְּ/רֵאשִׁ֖ית"), oshbWord("הַ/שָּׁמַ֖יִם")},
            {etcbcWord("בְּ", "in", "prep", "Time", "PP", "xQtX"), etcbcWord("רֵאשִׁ֖ית", "beginning", "subs", "Time", "PP", "xQtX"),
                etcbcWord("הַ", "the", "art", "Objc", "PP", "xQtX"), etcbcWord("שָּׁמַ֖יִם", "heavens", "subs", "Objc", "PP", "xQtX")},
            QList<QList<int>>{{0, 1}, {2, 3}}},
        {"an article the preposition swallows", {oshbWord("בַּ/שָּׁמַ֖יִם")},
            {etcbcWord("בַּ", "in", "prep", "Loca", "PP", "Ptcp"), etcbcWord("הַ", "the", "art", "Loca", "PP", "Ptcp"),
                etcbcWord("שָּׁמַ֖יִם", "heavens", "subs", "Loca", "PP", "Ptcp")},
            QList<QList<int>>{{0, 1, 2}}},
        {"a swallowed article before a word that begins with he", {oshbWord("בַּ/הֵיכָ֑ל")},
            {etcbcWord("בַּ", "in", "prep", "Loca", "PP", "Ptcp"), etcbcWord("הַ", "the", "art", "Loca", "PP", "Ptcp"),
                etcbcWord("הֵיכָ֑ל", "palace", "subs", "Loca", "PP", "Ptcp")},
            QList<QList<int>>{{0, 1, 2}}},
        {"a suffix morpheme inside one ETCBC word, the paragraph mark after the last", {oshbWord("וּ/בָנָ֛י/ו"), oshbWord("אִתּֽ/וֹ")},
            {etcbcWord("וּ", "and", "conj", "Subj", "NP", "WayX"), etcbcWord("בָנָ֛יו", "son", "subs", "Subj", "NP", "WayX"),
                etcbcWord("אִתֹּֽו׃ ס", "together with", "prep", "Cmpl", "PP", "WayX")},
            QList<QList<int>>{{0, 1}, {2}}},
        {"one ETCBC name over two tagged words", {oshbWord("תּ֣וּבַל"), oshbWord("קַ֔יִן")},
            {etcbcWord("תּ֫וּבַל קַ֔יִן", "Tubal-Cain", "nmpr", "Subj", "PrNP", "NmCl")}, QList<QList<int>>{{0}, {0}}},
        {"the two texts read different consonants", {oshbWord("הַיְצֵ֣א")}, {etcbcWord("֯הוצא", "go out", "verb", "Pred", "VP", "ZIm0")},
            std::nullopt},
        {"a he that is no article is never passed over", {oshbWord("בָּ֑ם")},
            {etcbcWord("בָּ", "in", "prep", "Cmpl", "PP", "Way0"), etcbcWord("הֶ֑ם", "they", "prps", "Cmpl", "PP", "Way0")}, std::nullopt},
        {"a tagged word left without an ETCBC word", {oshbWord("אֵ֥ת"), oshbWord("׀")},
            {etcbcWord("אֵ֥ת", "<object marker>", "prep", "Objc", "PP", "xQtX")}, std::nullopt},
    };
    for (const auto &c : cases) {
        // The optionals are compared whole, so a partial alignment where nullopt is expected
        // counts as a failure, and the name tells which row of the table it was.
        EXPECT_EQ(EtcbcText::align(c.oshb, c.etcbc), c.covered) << c.name;
    }
}

TEST(HebrewGrammarConverters, TheDatabaseIsReadBookByBookInTextOrder)
{
    QTemporaryDir folder;
    // The file name matters: the error message checked at the end of this test begins with it.
    const QString path = folder.filePath(QStringLiteral("etcb4.sqlite"));
    // Writes a fresh database holding the given data rows. It is called twice on one path, and the
    // old file goes first because CREATE TABLE would fail on tables that already exist. The ASSERT
    // macros need a function that returns nothing, and a failed one leaves this lambda, not the
    // test.
    auto write = [&](const QStringList &rows) {
        QFile::remove(path);
        {
            // The inner block ends the lives of the query and the connection object before
            // removeDatabase is called. Qt expects no open query or copy of the connection at that
            // point, and the name can then be added again on the second call.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("etcbc-fixture"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            // The data table holds numbers where a text is meant; each number is the row, counted
            // from 1, of the small table named like the column. Word 2 is thus "רֵאשִׁ֖ית" and
            // gloss 2 is "beginning".
            QStringList statements{QStringLiteral(
                "CREATE TABLE data (book int, chapter int, verse int, word int, vocalized_lexeme int, consonantal_lexeme int, gloss int, "
                "pos int, subpos int, gender int, number int, person int, state int, tense int, stem int, phrase_function int, "
                "phrase_type int, phrase_relation int, phrase_a_relation int, clause_text_type int, clause_type int, clause_relation "
                "int)")};
            for (const char *table :
                {"word", "gloss", "pos", "phrase_function", "phrase_type", "clause_type", "clause_relation", "clause_text_type"}) {
                // One argument fills both markers, so each lookup table has a single column with
                // the table's own name.
                statements.append(QStringLiteral("CREATE TABLE %1 (%1 text)").arg(QString::fromLatin1(table)));
            }
            statements << u("INSERT INTO word VALUES ('בְּ'), ('רֵאשִׁ֖ית'), ('אֶחָֽד׃ פ')")
                       << QStringLiteral("INSERT INTO gloss VALUES ('in'), ('beginning'), ('one')")
                       << QStringLiteral("INSERT INTO pos VALUES ('prep'), ('subs')")
                       << QStringLiteral("INSERT INTO phrase_function VALUES ('Time'), ('Subj')")
                       << QStringLiteral("INSERT INTO phrase_type VALUES ('PP'), ('NP')")
                       << QStringLiteral("INSERT INTO clause_type VALUES ('xQtX'), ('NmCl')")
                       << QStringLiteral("INSERT INTO clause_relation VALUES ('NA')")
                       << QStringLiteral("INSERT INTO clause_text_type VALUES ('?'), ('?N')") << rows;
            for (const QString &statement : statements) {
                ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("etcbc-fixture"));
    };
    auto row = [](int book, int chapter, int verse, int word, int gloss, int pos, int function, int type, int clause, int text) {
        // The values must follow the 22 columns of the data table. The text type is %9 and the
        // clause type %10, because clause_text_type stands before clause_type there, though the
        // lambda takes them the other way round. The fixed 1 at the end is the one clause relation
        // in the fixture, "NA"; the zeros fill columns these tests do not look at.
        return QStringLiteral("INSERT INTO data VALUES (%1, %2, %3, %4, 0, 0, %5, %6, 0, 0, 0, 0, 0, 0, 0, %7, %8, 0, 0, %9, %10, 1)")
            .arg(book)
            .arg(chapter)
            .arg(verse)
            .arg(word)
            .arg(gloss)
            .arg(pos)
            .arg(function)
            .arg(type)
            .arg(text)
            .arg(clause);
    };
    // Two words of one verse in book 1 and one word in book 39, the first and the last book
    // expected to be read.
    write({row(1, 1, 1, 1, 1, 1, 1, 1, 1, 1), row(1, 1, 1, 2, 2, 2, 1, 1, 1, 1), row(39, 3, 24, 3, 3, 2, 2, 2, 2, 2)});
    const QHash<QString, EtcbcBook> books = EtcbcText::read(path);
    // The assertions on size come before first() and words[1], which need a list that is not
    // empty.
    ASSERT_EQ(books.keys().size(), 2);
    ASSERT_EQ(books.value(QStringLiteral("genesis")).size(), 1);
    const EtcbcVerse genesis = books.value(QStringLiteral("genesis")).first();
    EXPECT_EQ(genesis.chapter, 1);
    // Two rows with the same book, chapter and verse become one verse with two words, in row
    // order.
    ASSERT_EQ(genesis.words.size(), 2);
    // Text type 1 is "?", which is not the helper's default, so it has to be spelled out here.
    EXPECT_EQ(genesis.words[1], etcbcWord("רֵאשִׁ֖ית", "beginning", "subs", "Time", "PP", "xQtX", "NA", "?"));
    // Malachi keeps the codex's numbering: its fourth chapter of the KJV is 3:19-24.
    const EtcbcVerse malachi = books.value(QStringLiteral("malachi")).first();
    EXPECT_EQ(malachi.chapter, 3);
    EXPECT_EQ(malachi.verse, 24);
    EXPECT_EQ(malachi.words.first().phraseFunction, "Subj");

    // Book 40 is one past Malachi, the last book that may be read.
    write({row(40, 1, 1, 1, 1, 1, 1, 1, 1, 1)});
    try {
        EtcbcText::read(path);
        // Reached just when read returns normally; without this line a reader that accepted the
        // book would pass the test. The message has to name the file without its folder, the row
        // and the verse, so that a bad row can be found.
        ADD_FAILURE() << "a New Testament book was read";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "etcb4.sqlite row 1 (book 40, chapter 1, verse 1): no Old Testament verse");
    }
}

TEST(HebrewGrammarConverters, RootsComeFromTheLexicalIndex)
{
    const HebrewRoots roots = dreamRoots();
    // The result is a set, so the two entries of H2492 with the same root give one element.
    EXPECT_EQ(roots.of(QStringLiteral("H2492")), QSet<QString>{u("חלם")}) << "both homographs name the same root";
    EXPECT_EQ(roots.of(QStringLiteral("H2472")), QSet<QString>{u("חלם")}) << "a derived word of a derived word";
    EXPECT_TRUE(roots.shareRoot(QStringLiteral("H2492"), QStringLiteral("H2472")));
    EXPECT_TRUE(roots.of(QStringLiteral("H2495")).isEmpty()) << "a word on its own";
    // loop1 leads to loop2 and back to loop1. A walk that did not notice the return would not end,
    // so this line also checks that the call comes back.
    EXPECT_TRUE(roots.of(QStringLiteral("H9001")).isEmpty()) << "a loop in the index ends without a root";
    EXPECT_FALSE(roots.shareRoot(QStringLiteral("H2492"), QStringLiteral("H5087")));
    // Sharing is a matter of a common root and not of equal numbers: H2495 has no root, so it does
    // not even share one with itself.
    EXPECT_FALSE(roots.shareRoot(QStringLiteral("H2495"), QStringLiteral("H2495")));
}

TEST(HebrewGrammarConverters, AVerseBecomesClausesStructureAndGlosses)
{
    // The words are those of Genesis 1:2, but the helper files them under 1:1, which is where the
    // checks below look.
    const HebrewGrammarAssets::Book book = convertVerse(genesis12Oshb(), genesis12Etcbc());
    // The linking verb: a form of H1961 with a predicate; the participle is the
    // predicate of its clause; the conjunctions stand inside the words they open.
    EXPECT_EQ(clausesOf(book), "s=0|vc=1|p=2-3;s=4|p=5-7;s=8-9|p=10|adv=11-13");
    // The verbless clause puts subject 4 before predicate 5 to 7. In the first clause the subject,
    // word 0, stands before the verb, word 1. The third clause also has its subject before the
    // participle, but it gives no entry.
    EXPECT_EQ(structureOf(book), Json::parse(R"js({"z": [[[4], [5, 6, 7], "S-P"]], "f": [[1, [0], "s"]]})js"));
    ASSERT_EQ(book.glosses.size(), 1);
    // The glosses of the covered database words are joined with slashes, in step with the
    // morphemes: words 0, 1 and 2 give "and", "the" and "earth". The first index is the codex
    // verse, the second the tagged word.
    EXPECT_EQ(book.glosses[0][0], "and/the/earth");
    EXPECT_EQ(book.glosses[0][7], "primeval ocean");
    EXPECT_EQ(book.glosses[0][13], "the/water");
    EXPECT_EQ(book.alignedVerses, 1);
    EXPECT_EQ(book.clauseCount, 3);
    EXPECT_EQ(book.mergedClauses, 0);
}

TEST(HebrewGrammarConverters, ClauseCutsAndRoles)
{
    // Each row shows one rule for cutting clauses or naming parts. Two Way0 clauses in a row are
    // told apart by the conjunction that follows a predicate; where there is none, both verbs end
    // up in one clause.
    const struct
    {
        const char *name;
        QList<OshbWord> oshb;
        QList<EtcbcWord> etcbc;
        // The expected string, written as for Genesis 1:2 above, with two more signs. In
        // "v=0;^0|p=2|&1" the ^0 says that the second clause leans on clause 0 of the verse,
        // counted from zero, and &1 gives the position of the word that joins it, here "כִּי".
        // Interjections and addresses both become aux, a negative becomes adv, and the pronoun
        // without a role is kept as _ so that its word is not lost.
        const char *clauses;
        // How often the converter met a second clause it could not cut off. "v=0|o=1|o=2|v=3" has
        // two verbs in one clause and counts 1.
        int merged;
    } cases[] = {
        {"a conjunction after the predicate opens a clause of the same type", {oshbWord("וַ/יַּ֥רְא"), oshbWord("וַ/יַּבְדֵּ֣ל")},
            {etcbcWord("וַ", "and", "conj", "Conj", "CP", "Way0"), etcbcWord("יַּ֥רְא", "see", "verb", "Pred", "VP", "Way0"),
                etcbcWord("וַ", "and", "conj", "Conj", "CP", "Way0"), etcbcWord("יַּבְדֵּ֣ל", "separate", "verb", "Pred", "VP", "Way0")},
            "v=0;v=1", 0},
        {"neighbours of one type without a conjunction stay one clause, and are counted",
            {oshbWord("בָּרָ֣א"), oshbWord("אֹת֑/וֹ"), oshbWord("זָכָ֥ר"), oshbWord("בָּרָ֥א")},
            {etcbcWord("בָּרָ֣א", "create", "verb", "Pred", "VP", "xQtX"), etcbcWord("אֹת֑ו", "<object marker>", "prep", "Objc", "PP", "xQtX"),
                etcbcWord("זָכָ֥ר", "male", "subs", "Objc", "NP", "xQtX"), etcbcWord("בָּרָ֥א", "create", "verb", "Pred", "VP", "xQtX")},
            "v=0|o=1|o=2|v=3", 1},
        {"a clause the database relates to another leans on the one before; a relation change cuts",
            {oshbWord("וַ/יַּ֥רְא"), oshbWord("כִּי"), oshbWord("ט֑וֹב")},
            {etcbcWord("וַ", "and", "conj", "Conj", "CP", "Way0"), etcbcWord("יַּ֥רְא", "see", "verb", "Pred", "VP", "Way0"),
                etcbcWord("כִּי־", "that", "conj", "Conj", "CP", "AjCl", "Objc"),
                etcbcWord("ט֑וֹב", "good", "adjv", "PreC", "AdjP", "AjCl", "Objc")},
            "v=0;^0|p=2|&1", 0},
        {"a form of H1961 without a predicate complement is a plain verb", {oshbWord("וַֽ/יְהִי", "H1961"), oshbWord("אֽוֹר")},
            {etcbcWord("וַֽ", "and", "conj", "Conj", "CP", "WayX"), etcbcWord("יְהִי־", "be", "verb", "Pred", "VP", "WayX"),
                etcbcWord("אֹֽור׃", "light", "subs", "Subj", "NP", "WayX")},
            "v=0|s=1", 0},
        {"negatives, addresses, interjections and a pronoun with no role of its own",
            {oshbWord("הִנֵּה"), oshbWord("יִשְׂרָאֵל"), oshbWord("לֹא"), oshbWord("יָדַע"), oshbWord("הוּא")},
            {etcbcWord("הִנֵּה", "behold", "intj", "Intj", "InjP", "xQt0"), etcbcWord("יִשְׂרָאֵל", "Israel", "nmpr", "Voct", "PrNP", "xQt0"),
                etcbcWord("לֹא", "not", "nega", "Nega", "NegP", "xQt0"), etcbcWord("יָדַע", "know", "verb", "Pred", "VP", "xQt0"),
                etcbcWord("הוּא", "he", "prps", "EPPr", "PPrP", "xQt0")},
            "aux=0|aux=1|adv=2|v=3|_=4", 0},
    };
    for (const auto &c : cases) {
        const HebrewGrammarAssets::Book book = convertVerse(c.oshb, c.etcbc);
        EXPECT_EQ(clausesOf(book), c.clauses) << c.name;
        EXPECT_EQ(book.mergedClauses, c.merged) << c.name;
    }

    // A clause the database writes in two pieces around another: the conjunction that
    // opens it is a clause of its own with no part, left out and counted.
    const HebrewGrammarAssets::Book split = convertVerse({oshbWord("כִּי"), oshbWord("אֲשֶׁר"), oshbWord("תֵּלְכִי"), oshbWord("אֵלֵךְ")},
        {etcbcWord("כִּי", "that", "conj", "Conj", "CP", "xYq0"), etcbcWord("אֲשֶׁר", "<relative>", "conj", "Rela", "CP", "xYq0", "Adju"),
            etcbcWord("תֵּלְכִי", "walk", "verb", "Pred", "VP", "xYq0", "Adju"), etcbcWord("אֵלֵךְ", "walk", "verb", "Pred", "VP", "xYq0")});
    // The first word is left out as a clause without parts, so the clause of "אֲשֶׁר" becomes the
    // first. It carries the relation "Adju" but has nothing before it to lean on, and no ^ is
    // written; the relative itself is kept as &1. The positions still count all four words, which
    // is why the verbs stay at 2 and 3.
    EXPECT_EQ(clausesOf(split), "v=2|&1;v=3");
    EXPECT_EQ(split.clausesWithoutParts, 1);
    // The clause that was left out is not part of this count: three were cut, two remain.
    EXPECT_EQ(split.clauseCount, 2);
}

// Checks both what is recorded and what must not be: a phrase counts as set first when it stands
// before the verb of its clause, and an object as cognate when its root is the verb's. The rows
// that expect {} guard against entries for ordinary word order.
TEST(HebrewGrammarConverters, FrontedPhrasesAndCognateObjects)
{
    const struct
    {
        const char *name;
        QList<OshbWord> oshb;
        QList<EtcbcWord> etcbc;
        // An entry under f holds the verb's position, the positions of the phrase before it and a
        // letter for its role. In "וְ/אֶל קַ֥יִן לֹ֣א שָׁעָ֑ה" the verb is word 3 and the phrase
        // words 0 and 1; the negative at 2 stands between them without hindering the entry. The
        // entry under o names verb 0 and object 2, whose numbers H2492 and H2472 share the root
        // "חלם". H5088 is not in the small index, so that object has no root to share.
        const char *structure;
    } cases[] = {
        {"a subject set before its verb", {oshbWord("וְ/נֹ֕חַ", "H5146"), oshbWord("מָ֥צָא", "H4672"), oshbWord("חֵ֖ן", "H2580")},
            {etcbcWord("וְ", "and", "conj", "Conj", "CP", "WXQt"), etcbcWord("נֹ֕חַ", "Noah", "nmpr", "Subj", "PrNP", "WXQt"),
                etcbcWord("מָ֥צָא", "find", "verb", "Pred", "VP", "WXQt"), etcbcWord("חֵ֖ן", "grace", "subs", "Objc", "NP", "WXQt")},
            R"js({"f": [[1, [0], "s"]]})js"},
        {"a phrase before a negative and its verb", {oshbWord("וְ/אֶל"), oshbWord("קַ֥יִן"), oshbWord("לֹ֣א"), oshbWord("שָׁעָ֑ה")},
            {etcbcWord("וְ", "and", "conj", "Conj", "CP", "WxQ0"), etcbcWord("אֶל־", "to", "prep", "Cmpl", "PP", "WxQ0"),
                etcbcWord("קַ֥יִן", "Cain", "nmpr", "Cmpl", "PP", "WxQ0"), etcbcWord("לֹ֣א", "not", "nega", "Nega", "NegP", "WxQ0"),
                etcbcWord("שָׁעָ֑ה", "look", "verb", "Pred", "VP", "WxQ0")},
            R"js({"f": [[3, [0, 1], "p"]]})js"},
        {"an object set first", {oshbWord("אֶת"), oshbWord("קֹלְ/ךָ֥"), oshbWord("שָׁמַ֖עְתִּי")},
            {etcbcWord("אֶת־", "<object marker>", "prep", "Objc", "PP", "xQtX"), etcbcWord("קֹלְךָ֥", "sound", "subs", "Objc", "PP", "xQtX"),
                etcbcWord("שָׁמַ֖עְתִּי", "hear", "verb", "Pred", "VP", "xQtX")},
            R"js({"f": [[2, [0, 1], "o"]]})js"},
        {"a relative before the verb is what the type counted: nothing set first", {oshbWord("אֲשֶׁר"), oshbWord("בָּרָ֥א")},
            {etcbcWord("אֲשֶׁר־", "<relative>", "conj", "Rela", "CP", "xQt0", "Attr"),
                etcbcWord("בָּרָ֥א", "create", "verb", "Pred", "VP", "xQt0", "Attr")},
            "{}"},
        {"a subject after a sequential verb is the usual order", {oshbWord("וַ/יֹּ֥אמֶר"), oshbWord("אֱלֹהִ֖ים")},
            {etcbcWord("וַ", "and", "conj", "Conj", "CP", "WayX"), etcbcWord("יֹּ֥אמֶר", "say", "verb", "Pred", "VP", "WayX"),
                etcbcWord("אֱלֹהִ֖ים", "god(s)", "subs", "Subj", "NP", "WayX")},
            "{}"},
        {"an object of the verb's own root", {oshbWord("וַ/יַּחֲלֹ֤ם", "H2492"), oshbWord("יוֹסֵף֙", "H3130"), oshbWord("חֲל֔וֹם", "H2472")},
            {etcbcWord("וַ", "and", "conj", "Conj", "CP", "WayX"), etcbcWord("יַּחֲלֹ֤ם", "dream", "verb", "Pred", "VP", "WayX"),
                etcbcWord("יֹוסֵף֙", "Joseph", "nmpr", "Subj", "PrNP", "WayX"), etcbcWord("חֲלֹ֔ום", "dream", "subs", "Objc", "NP", "WayX")},
            R"js({"o": [[0, [2], 2]]})js"},
        {"an object of another root", {oshbWord("וַ/יַּחֲלֹ֤ם", "H2492"), oshbWord("נֶ֔דֶר", "H5088")},
            {etcbcWord("וַ", "and", "conj", "Conj", "CP", "Way0"), etcbcWord("יַּחֲלֹ֤ם", "dream", "verb", "Pred", "VP", "Way0"),
                etcbcWord("נֶ֔דֶר", "vow", "subs", "Objc", "NP", "Way0")},
            "{}"},
    };
    const HebrewRoots roots = dreamRoots();
    for (const auto &c : cases) {
        // The expected text is parsed first, so spacing and key order play no part in the
        // comparison.
        EXPECT_EQ(structureOf(convertVerse(c.oshb, c.etcbc, roots)), Json::parse(c.structure)) << c.name;
    }
}

TEST(HebrewGrammarConverters, BooksInTheKjvNumbering)
{
    // The KJV divides codex 1:1 after its atnach and gives its end to 1:2, which codex 1:2
    // closes; codex 1:3 is KJV 1:4.
    const QList<EtcbcWord> first{etcbcWord("וַ", "and", "conj", "Conj", "CP", "Way0"), etcbcWord("יַּ֥רְא", "see", "verb", "Pred", "VP", "Way0"),
        etcbcWord("אֹ֑ור", "light", "subs", "Objc", "NP", "Way0"), etcbcWord("וַ", "and", "conj", "Conj", "CP", "Way0"),
        etcbcWord("יַּבְדֵּ֣ל", "separate", "verb", "Pred", "VP", "Way0")};
    // The atnach is set on the first word, which puts the division right after it: word 0 goes to
    // KJV 1:1, words 1 and 2 to KJV 1:2. It also falls inside the first clause, between the verb
    // and its object, so that the clause has to be divided.
    const QList<OshbWord> firstWords{oshbWord("וַ/יַּ֥רְא", "", true), oshbWord("א֑וֹר"), oshbWord("וַ/יַּבְדֵּ֣ל")};
    const QList<EtcbcWord> second{
        etcbcWord("וַ", "and", "conj", "Conj", "CP", "Way0", "Coor"), etcbcWord("יִּקְרָ֨א", "call", "verb", "Pred", "VP", "Way0", "Coor")};
    const QList<OshbWord> secondWords{oshbWord("וַ/יִּקְרָ֨א")};
    // Codex 1:3 has tagged words but will get no database verse, to show what becomes of a verse
    // that cannot be aligned.
    OshbBook book{QStringLiteral("genesis"),
        {OshbVerse{1, 1, firstWords, true}, OshbVerse{1, 2, secondWords, true}, OshbVerse{1, 3, {oshbWord("וַ/יֹּ֥אמֶר")}, true}}};
    // The !a and !b on the codex side are the two halves of a verse; on the KJV side they are the
    // pieces that make one up. KJV 1:2 is built from the second half of codex 1:1 and the whole of
    // codex 1:2, and no codex verse maps to KJV 1:3.
    const OshbVerseMap map = OshbText::parseVerseMap(R"xml(<verseMap xmlns="http://www.APTBibleTools.com/namespace"><book osisID="Gen">
<verse wlc="Gen.1.1!a" kjv="Gen.1.1" type="partial"/><verse wlc="Gen.1.1!b" kjv="Gen.1.2!a" type="partial"/>
<verse wlc="Gen.1.2" kjv="Gen.1.2!b" type="partial"/><verse wlc="Gen.1.3" kjv="Gen.1.4" type="full"/>
</book></verseMap>)xml");
    const KjvLayout layout = OshbText::kjvLayout(book, map);
    // The layout has one list for each codex verse and in it one place for each word, so it is
    // indexed by the codex even though the places are the KJV's.
    ASSERT_EQ(layout.size(), 3);
    EXPECT_EQ(layout[0][1].place.verse, 2);
    EXPECT_EQ(layout[0][1].position, 0);
    EXPECT_EQ(layout[1][0].place.verse, 2);
    // The two words left over from codex 1:1 hold positions 0 and 1, so the count goes on at 2 and
    // does not start again.
    EXPECT_EQ(layout[1][0].position, 2) << "codex verses that meet in one KJV verse follow each other";

    // The third codex verse is not in the database: it is left out, and keeps its lemma's gloss.
    const HebrewGrammarAssets::Book converted
        = HebrewGrammarAssets::convert(book, layout, {EtcbcVerse{1, 1, first}, EtcbcVerse{1, 2, second}}, HebrewRoots());
    // The first clause stands in both KJV verses, cut where the KJV divides them; the
    // clause of the second codex verse leans on the clause before it in its KJV verse.
    EXPECT_EQ(clausesOf(converted, 1, 1), "v=0");
    // All numbers are positions in the KJV verse. o=0 is the object cut off from its verb, v=1 the
    // second clause of codex 1:1, and v=2 the word from codex 1:2. Its relation "Coor" makes it
    // lean on the clause before it, which is clause 1 of this KJV verse although it comes from
    // another codex verse.
    EXPECT_EQ(clausesOf(converted, 1, 2), "o=0;v=1;^1|v=2");
    // One clause, "see light", crosses the border between the KJV verses; the others lie wholly
    // inside 1:2.
    EXPECT_EQ(converted.dividedClauses, 1);
    EXPECT_EQ(clausesOf(converted, 1, 4), "(none)");
    // The same verse is reported twice, here by its codex number and in leftOut by its KJV number.
    EXPECT_EQ(converted.unaligned, QStringList{"genesis 1:3"});
    EXPECT_EQ(converted.leftOut, QStringList{"genesis 1:4"});
    // The glosses keep one list for each codex verse, the unaligned one included, so their indexes
    // stay in step with the verses of the book.
    ASSERT_EQ(converted.glosses.size(), 3);
    EXPECT_EQ(converted.glosses[0], (QStringList{"and/see", "light", "and/separate"}));
    // An empty list says that the verse has no glosses of its own, and taggedBookJson then turns
    // to the lemma's gloss.
    EXPECT_TRUE(converted.glosses[2].isEmpty());

    const LemmaGlosses lemmas;
    const Json tagged = parseJsonObject(OshbText::taggedBookJson(book, map, lemmas, converted.glosses));
    EXPECT_EQ(tagged["1"]["1"][0][3], "and/see");
    // Word 2 of KJV 1:2 is the single word of codex 1:2. Its gloss is found by the codex place and
    // written at the KJV place.
    EXPECT_EQ(tagged["1"]["2"][2][3], "and/call");
    EXPECT_EQ(tagged["1"]["4"][0][3], "") << "the lemma's gloss, here none";

    // The assembled files are keyed by book and then by chapter and verse in the KJV numbering.
    // KJV 1:4 has no clauses and so no key.
    const HebrewGrammarAssets::Output output = HebrewGrammarAssets::assemble({converted});
    EXPECT_EQ(parseJsonObject(output.clauses), Json::parse(R"js({"books": {"genesis": {"1:1": "v=0", "1:2": "o=0;v=1;^1|v=2"}}})js"));
    // No phrase in these verses comes before its verb, so there is no structure to write, and the
    // book itself is left out rather than given an empty object.
    EXPECT_EQ(parseJsonObject(output.structure), Json::parse(R"js({"books": {}})js"));
    // Two verses aligned out of three: 2 / 3 is 66.67 %.
    EXPECT_EQ(output.details["aligned_share"], "66.67 %");
    EXPECT_EQ(output.details["left_out"], Json::parse(R"js(["genesis 1:4"])js"));
}

TEST(HebrewGrammarConverters, AClauseLeansOnAClauseOfTheVerseBefore)
{
    const QList<EtcbcWord> first{
        etcbcWord("וַ", "and", "conj", "Conj", "CP", "Way0"), etcbcWord("יַּ֥רְא", "see", "verb", "Pred", "VP", "Way0")};
    const QList<EtcbcWord> second{
        etcbcWord("לִ", "to", "prep", "Pred", "VP", "InfC", "Adju"), etcbcWord("רְאֹות", "see", "verb", "Pred", "VP", "InfC", "Adju")};
    OshbBook book{QStringLiteral("genesis"), {OshbVerse{1, 1, {oshbWord("וַ/יַּ֥רְא")}, true}, OshbVerse{1, 2, {oshbWord("לִ/רְאוֹת")}, true}}};
    const HebrewGrammarAssets::Book converted = HebrewGrammarAssets::convert(
        book, OshbText::kjvLayout(book, {}), {EtcbcVerse{1, 1, first}, EtcbcVerse{1, 2, second}}, HebrewRoots());
    // The verse has no earlier clause of its own, so the ^ carries 1:1 and not a bare number like
    // the ^0 used inside one verse. The preposition and the infinitive are two database words but
    // one tagged word, hence the single v=0.
    EXPECT_EQ(clausesOf(converted, 1, 2), "^1:1|v=0");

    // Without the verse before it, the clause leans on nothing.
    OshbBook alone{QStringLiteral("genesis"), {book.verses[1]}};
    // The words and the relation "Adju" are the same as before. Just the neighbour is gone, so the
    // ^ must come from the verses at hand and not from the relation alone.
    EXPECT_EQ(
        clausesOf(HebrewGrammarAssets::convert(alone, OshbText::kjvLayout(alone, {}), {EtcbcVerse{1, 2, second}}, HebrewRoots()), 1, 2),
        "v=0");
}

TEST(HebrewGrammarConverters, PositionListsWriteRuns)
{
    // Neighbouring positions are drawn together with a dash and the rest are parted by commas: 2,
    // 3 and 4 become 2-4, while 0 and 7 stand alone. Two neighbours are enough for a run, as p=2-3
    // in the Genesis verse shows.
    EXPECT_EQ(HebrewGrammarAssets::positionList({0, 2, 3, 4, 7}), "0,2-4,7");
    EXPECT_EQ(HebrewGrammarAssets::positionList({5}), "5");
    // No positions give an empty string, without a stray comma or dash.
    EXPECT_EQ(HebrewGrammarAssets::positionList({}), "");
}
