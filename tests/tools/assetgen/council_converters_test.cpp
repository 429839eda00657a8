// The councils' converter on small inputs shaped like the staged set: the SPIonic Greek
// table, the page and line-edition readers, the tables, the ids, kinds, titles and authors
// of documents, the documents made from pages, and a run of the whole step that meets two
// documents of one id.

#include "council_assets.h"
#include "council_generator.h"
#include "council_pages.h"
#include "spionic_greek.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The message the step stops with, or "" when it does not.
template<typename Call>
QString councilFailureOf(Call call)
{
    // Only std::runtime_error is turned into a message. An exception of another type passes
    // through to the test framework and fails the test there.
    try {
        call();
    } catch (const std::runtime_error &error) {
        return QString::fromUtf8(error.what());
    }
    // A call that finishes gives an empty string, which neither equals nor starts with an expected
    // message, so a missing refusal fails the test as a wrong one does.
    return QString();
}

// Wraps a body in the parts of a staged page that are not its text: a contents link before the
// title, a note marker inside the title and an editor's note at the foot. The body lands between
// title and note, and nothing is escaped, so callers pass ready markup.
QByteArray councilPageHtml(const QString &body, const QString &title = QStringLiteral("The Canons."))
{
    // The "Mirrored from" comment is where the edition page comes from. The page test expects its
    // address without the "by HTTrack" that follows it.
    return (QStringLiteral("<!DOCTYPE html>\n<!-- Mirrored from www.ccel.org/fathers2/NPNF2-14/Npnf2-14-13.htm by HTTrack -->\n"
                           "<HTML><BODY><P><A HREF=\"#P1\">Contents</A></P><HR>\n<H2 ALIGN=CENTER><A NAME=\"P1\"></A>\n<FONT SIZE=4>")
        + title + QStringLiteral("<SUP><A HREF=\"#P9\">1</A></SUP></FONT></H2>\n") + body
        + QStringLiteral("\n<br><br><sup id=\"P9\">1</sup>: A note of the editor.\n</BODY></HTML>\n"))
        .toUtf8();
}

// The line is bold by layout alone, a paragraph inside UL with an anchor and FONT SIZE=3, and the
// reader is expected to return it as a heading block. With "I" it reads as "Canon I.".
QString councilCanonHeading(const char *numeral)
{
    return QStringLiteral("<UL><P><A NAME=\"P5\"></A>\n<FONT SIZE=3>Canon %1.</FONT></P></UL>\n").arg(QLatin1String(numeral));
}

// Builds an identity by the real ordering step with one council in it. The place number in the
// slug still comes out, "nicaea-i" for the First Council of Nicaea, so it cannot depend on other
// councils of that city being present.
CouncilIdentity councilIdentityOf(const QString &id, const QString &name, int year)
{
    // The loop returns on its first pass. It is a way to take the single entry by value, so the
    // copy outlives the temporary list; an empty list falls through to a default identity.
    for (const CouncilIdentity &identity : CouncilAssets::identities({{id, CouncilFolderMeta{year, name}}})) {
        return identity;
    }
    return {};
}

// An empty heading stands for a line edition, which then gets no edition page either.
CouncilDocumentRow councilRow(const QString &council, const QString &file, const QString &heading, const QString &series = QStringLiteral("NPNF II vol. 14"))
{
    // completeBaseName cuts at the last dot only. "Extracts from the Acts. Session 3.html" keeps
    // "Extracts from the Acts. Session 3", where baseName would stop at "Extracts from the Acts"
    // and change the expected ids.
    return CouncilDocumentRow{council, file, QFileInfo(file).completeBaseName(), heading, series,
        heading.isEmpty() ? QString() : QStringLiteral("www.ccel.org/fathers2/NPNF2-14/Npnf2-14-13.htm"), 2};
}

void writeCouncilFixture(const QString &path, const QByteArray &bytes)
{
    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT_TRUE returns from this helper only. The calling test records the failure but goes on
    // to its next line.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << ss(path);
    file.write(bytes);
}

} // namespace

// In this notation the marks follow their letter: "tu/pw|" puts the acute on the u and the iota
// subscript under the w. A run is read whole or not at all, so one doubtful sign costs the run its
// Greek.
TEST(CouncilSpionicGreek, TheTableReadsTheEditionsWordsAndRefusesWhatItCannotBeSureOf)
{
    // The readings of the edition's own line copy where it prints the same words in Greek.
    const struct
    {
        // Backslashes are doubled for C++; "w\\#risen" is the run w, backslash, hash, risen, where
        // the two signs together give the one letter ὥ.
        const char *spionic;
        // An empty optional means refused, which is not the same as an empty Greek string.
        std::optional<QString> greek;
    } cases[] = {
        {"o9moou/sion", QStringLiteral("ὁμοούσιον")},
        {"gennhqe/nta", QStringLiteral("γεννηθέντα")},
        {"w\\#risen", QStringLiteral("ὥρισεν")},
        {"e\\#nwsin fusikh\\n", QStringLiteral("ἕνωσιν φυσικὴν")},
        {"tu/pw|", QStringLiteral("τύπῳ")},
        {"kata\\ ton i!son e0n au0tw=| tro/pon", QStringLiteral("κατὰ τον ἴσον ἐν αὐτῷ τρόπον")},
        {"par' e9no\\j ei0rh=sqai", QStringLiteral("παρ’ ἑνὸς εἰρῆσθαι")},
        {"ou[toj o9 kanw\\n", QStringLiteral("οὗτος ὁ κανὼν")},
        {"Qeoto/koj", QStringLiteral("Θεοτόκος")},
        {"e0k du/o fu/sewn", QStringLiteral("ἐκ δύο φύσεων")},
        {"k.t.l", QStringLiteral("κ.τ.λ")},
        {"Ui9ou=", QStringLiteral("Υἱοῦ")},
        // What the table cannot read leaves the run out.
        {"qei&gt\\kw=j", std::nullopt}, // an entity typed inside the word
        {"w9j a0k0ou/w", std::nullopt}, // a breathing on a consonant
        {"sugklh/tou3", std::nullopt}, // a digit
        {"/a", std::nullopt}, // a mark before any letter
        {"e//", std::nullopt}, // two accents on one letter
        {"a| h| w| i|", std::nullopt}, // an iota subscript under iota
        {"vb", std::nullopt}, // a letter with no Greek
    };
    for (const auto &c : cases) {
        // The subscript case shows that earlier good letters do not save a run: a|, h| and w| can
        // be read, i| cannot, and the whole result is empty.
        EXPECT_EQ(SpionicGreek::toUnicode(QString::fromUtf8(c.spionic)), c.greek) << c.spionic;
    }
}

TEST(CouncilPages, APageReadsAsItsTitleAndBlocksWithoutNotesOrMarkup)
{
    // The body mixes what must be kept with what must go: inline italics, a note marker, an
    // entity, a double space inside a FONT tag, two Greek runs and a paragraph of blanks.
    const QByteArray html = councilPageHtml(councilCanonHeading("I")
        + QStringLiteral("<P>If any one <I>in sickness</I> be cut,<SUP><A HREF=\"#P9\">1</A></SUP> let him remain (Smith &amp; Cheetham).</P>\n"
                         "<P ALIGN=CENTER><A NAME=\"P6\"></A>\n<FONT  SIZE=3>Notes.</FONT></P>\n"
                         "<P>Not, <FONT FACE='SPIonic'>ou[toj o9 kanw\\n</FONT>, but <FONT FACE='SPIonic'>qei&gt\\kw=j</FONT>.</P>\n"
                         "<P>   </P>\n"));
    const CouncilPage page = CouncilPages::readPage(QStringLiteral("page.html"), html);
    // The title carries a marker of its own, so "The Canons.1" here would mean that the SUP text
    // had leaked in.
    EXPECT_EQ(page.heading, QStringLiteral("The Canons."));
    EXPECT_EQ(page.editionPage, QStringLiteral("www.ccel.org/fathers2/NPNF2-14/Npnf2-14-13.htm"));
    // The title and the first paragraph both point at the one note, and the count is 1.
    EXPECT_EQ(page.footnotes, 1);
    EXPECT_EQ(page.greekConverted, 1);
    // The run is kept as it was typed, with its unfinished entity, so that it can be found again
    // in the source.
    EXPECT_EQ(page.greekLeftOut, QStringList{QStringLiteral("qei&gt\\kw=j")});
    using Kind = CouncilPageBlock::Kind;
    // The contents link, the title and the foot note are not blocks, and the blank paragraph
    // leaves none. The unreadable run becomes "[Greek]" in place, so the sentence shows that a
    // word is absent.
    const QList<CouncilPageBlock> expected{{Kind::heading, QStringLiteral("Canon I.")},
        {Kind::paragraph, QStringLiteral("If any one in sickness be cut, let him remain (Smith & Cheetham).")},
        {Kind::heading, QStringLiteral("Notes.")}, {Kind::paragraph, QStringLiteral("Not, οὗτος ὁ κανὼν, but [Greek].")}};
    EXPECT_EQ(page.blocks, expected);

    // Pages that do not read stop the step with the file named.
    const struct
    {
        const char *what;
        QByteArray html;
        const char *message;
    } broken[] = {
        {"no title", QByteArrayLiteral("<!-- Mirrored from www.ccel.org/x.htm --><P>Text.</P>"), "page.html: the page has no title"},
        {"no edition page", QByteArrayLiteral("<H2>The Canons.</H2><P>Text.</P>"), "page.html: the page does not say"},
        {"a paragraph that does not close", councilPageHtml(QStringLiteral("<P>One.\n<P>Two.</P>")), "page.html: a paragraph does not close"},
        {"nothing under the title", councilPageHtml(QStringLiteral("<P> </P>")), "page.html: the page has no text"},
    };
    for (const auto &c : broken) {
        // Compared by prefix, since a message may go on after the part that matters here. The
        // first two pages each lack just one thing, so the message shows which check stopped them;
        // a paragraph of blanks counts as no text.
        EXPECT_TRUE(councilFailureOf([&] { CouncilPages::readPage(QStringLiteral("page.html"), c.html); }).startsWith(QLatin1String(c.message)))
            << c.what;
    }
}

TEST(CouncilPages, TheLineEditionReadsNumberedSentencesAndStopsAtOneOutOfTurn)
{
    // The marks are [chapter:line]. The title line and the empty lines are passed over, and the
    // double space in "any one  in" closes to one.
    const QByteArray lines = "# Nicaea I\n\n**[1:1]** Canon I.\n\n**[1:2]** If any one  in sickness.\n**[2:1]** Canon II.\n**[2:2]** Forasmuch.\n";
    const QList<CouncilPages::LineChapter> chapters = CouncilPages::readLineEdition(QStringLiteral("nicaea-1.md"), lines);
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(chapters.size(), 2);
    EXPECT_EQ(chapters[0].lines, (QStringList{QStringLiteral("Canon I."), QStringLiteral("If any one in sickness.")}));
    EXPECT_EQ(chapters[1].number, 2);

    const struct
    {
        QByteArray text;
        const char *message;
    } broken[] = {
        {"**[1:1]** One.\n**[1:3]** Three.\n", "nicaea-1.md: line 2: line 3 of chapter 1 where line 2 belongs"},
        {"**[1:1]** One.\n**[3:1]** Three.\n", "nicaea-1.md: line 2: chapter 3 line 1 where chapter 2 line 1 belongs"},
        {"**[1:1]** One.\nA stray line.\n", "nicaea-1.md: line 2: not a numbered sentence"},
        {"# Title only\n", "nicaea-1.md: no numbered sentence"},
    };
    for (const auto &c : broken) {
        EXPECT_EQ(councilFailureOf([&] { CouncilPages::readLineEdition(QStringLiteral("nicaea-1.md"), c.text); }), QLatin1String(c.message));
    }
}

TEST(CouncilAssets, TheTablesStopTheStepOnRowsAndCanonsOutOfPlace)
{
    const QByteArray header = "council\tfile\tfile_title\tedition_heading\tseries\tedition_page\tbytes\n";
    // The row fits the header column for column and is reused below, so a refused table differs
    // from this good one in one respect.
    const QByteArray row = "nicaea-325\thcf/Council of Nicaea of 325/The Canons.html\tThe Canons\tThe Canons.\tNPNF II vol. 14\tp.htm\t10\n";
    EXPECT_EQ(CouncilAssets::readDocumentTable(QStringLiteral("documents.tsv"), header + row).size(), 1);
    const struct
    {
        QByteArray tsv;
        const char *message;
    } tables[] = {
        {"council\tfile\n" + row, "documents.tsv: line 1: the header is not"},
        {header + row + row, "documents.tsv: line 3: no file, no file title or a file listed twice"},
        {header + "nicaea-326\tx.html\tX\tX.\tNPNF II vol. 14\tp.htm\t10\n", "documents.tsv: line 2: unknown council \"nicaea-326\""},
        {header + "nicaea-325\thcf/a.html\tA\tA.\tNPNF II vol. 14\t10\n", "documents.tsv: line 2: 6 columns where 7 belong"},
    };
    for (const auto &c : tables) {
        EXPECT_TRUE(councilFailureOf([&] { CouncilAssets::readDocumentTable(QStringLiteral("documents.tsv"), c.tsv); })
                        .startsWith(QLatin1String(c.message)))
            << c.message;
    }

    // The count is passed apart from the canons so that the two can disagree. arg fills the lowest
    // marker first, so the count must go in before the canon text.
    const auto canons = [](const QByteArray &numbers, int count) {
        return QStringLiteral(R"({"councils": [{"id": "chalcedon-451", "name": "Council of Chalcedon", "year": 451, "canon_count": %1, "canons": [%2]}]})")
            .arg(count)
            .arg(QString::fromUtf8(numbers))
            .toUtf8();
    };
    // The epitome is null in this record, a string in the second and absent from the third; a null
    // reads as no epitome.
    const char *one = R"({"number": 1, "text": ["We have judged."], "text_file": "hcf/c.html", "epitome": null})";
    const char *two = R"({"number": 2, "text": ["If any bishop."], "text_file": "hcf/c.html", "epitome": "Whoso buys."})";
    const char *three = R"({"number": 3, "text": ["It has come."], "text_file": "hcf/c.html"})";
    const QList<CouncilCanonList> read = CouncilAssets::readCanons(QStringLiteral("canons.json"), canons(QByteArray(one) + "," + two, 2));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].canons[1].epitome, QStringLiteral("Whoso buys."));
    EXPECT_FALSE(read[0].canons[0].epitome);
    // Two canons are given and two are claimed, so the count is right and only the jump from 1 to
    // 3 can stop this call.
    EXPECT_EQ(councilFailureOf([&] { CouncilAssets::readCanons(QStringLiteral("canons.json"), canons(QByteArray(one) + "," + three, 2)); }),
        QStringLiteral("canons.json: chalcedon-451: canon 3 out of sequence, where canon 2 belongs"));
    EXPECT_EQ(councilFailureOf([&] { CouncilAssets::readCanons(QStringLiteral("canons.json"), canons(one, 2)); }),
        QStringLiteral("canons.json: chalcedon-451: \"canon_count\" 2 but 1 canons"));
    // A text list that holds only a blank string counts as empty, though the list itself has an
    // entry.
    EXPECT_EQ(councilFailureOf([&] {
        CouncilAssets::readCanons(QStringLiteral("canons.json"), canons(R"({"number": 1, "text": [" "], "text_file": "x"})", 1));
    }),
        QStringLiteral("canons.json: chalcedon-451: canon 1 has no text"));
}

TEST(CouncilAssets, CouncilsAreOrderedByYearAndNamedByTheirPlace)
{
    // Neither the order written here nor the alphabetical order of the ids is the order of years,
    // so the result cannot come out right by chance.
    const QList<CouncilIdentity> identities = CouncilAssets::identities({
        {QStringLiteral("nicaea-787"), {787, QStringLiteral("Second Council of Nicaea")}},
        {QStringLiteral("ephesus-431"), {431, QStringLiteral("Council of Ephesus")}},
        {QStringLiteral("nicaea-325"), {325, QStringLiteral("First Council of Nicaea")}},
    });
    ASSERT_EQ(identities.size(), 3);
    // Two numberings are at work. The ordinal and its numeral give the place among the councils
    // passed in, so Nicaea of 787 is III of these three, while slug and short name carry the
    // number at the city, II. Ephesus has no such number and stays bare.
    const struct
    {
        const char *id;
        int ordinal;
        const char *numeral;
        const char *city;
        const char *slug;
        const char *shortName;
    } expected[] = {
        {"nicaea-325", 1, "I", "Nicaea", "nicaea-i", "Nicaea I"},
        {"ephesus-431", 2, "II", "Ephesus", "ephesus", "Ephesus"},
        {"nicaea-787", 3, "III", "Nicaea", "nicaea-ii", "Nicaea II"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(identities[i].id, QLatin1String(expected[i].id));
        EXPECT_EQ(identities[i].ordinal, expected[i].ordinal);
        EXPECT_EQ(identities[i].numeral, QLatin1String(expected[i].numeral));
        EXPECT_EQ(identities[i].city, QLatin1String(expected[i].city));
        EXPECT_EQ(identities[i].slug, QLatin1String(expected[i].slug));
        EXPECT_EQ(identities[i].shortName, QLatin1String(expected[i].shortName));
    }
    // The name is the last part of the wiki address with its underscores turned to spaces; the
    // file holds no name of its own.
    EXPECT_EQ(CouncilAssets::readFolderMeta(QStringLiteral("metadata.toml"),
                  "default_year=553\nwiki='https://en.wikipedia.org/wiki/Second_Council_of_Constantinople'")
                  .name,
        QStringLiteral("Second Council of Constantinople"));
    // A year without a wiki address is refused, since nothing would then give the council's name.
    EXPECT_TRUE(councilFailureOf([] { CouncilAssets::readFolderMeta(QStringLiteral("metadata.toml"), "default_year=553\n"); })
                    .startsWith(QLatin1String("metadata.toml: no default_year or no wiki address")));
}

TEST(CouncilAssets, DocumentsTakeTheirIdKindTitleAndAuthorFromTheirRow)
{
    // Both identities are built alone, so their ordinals mean nothing here; the cases rest on slug
    // and full name.
    const CouncilIdentity nicaea = councilIdentityOf(QStringLiteral("nicaea-325"), QStringLiteral("First Council of Nicaea"), 325);
    const CouncilIdentity ephesus = councilIdentityOf(QStringLiteral("ephesus-431"), QStringLiteral("Council of Ephesus"), 431);
    const struct
    {
        CouncilIdentity council;
        CouncilDocumentRow row;
        // Passed to documentId only. Kind, title and author are worked out without it.
        bool canonPage;
        // Ids follow the file title, not the heading: the file says "12" where the heading says
        // "XII.", and the id has 12. A leading "The" is dropped and punctuation becomes a hyphen,
        // as in "hadrian-s". The creed from the other series takes "anf" into its id, which keeps
        // the two creeds apart.
        const char *id;
        const char *kind;
        // Titles follow the heading, without its final stop and without a closing remark in
        // brackets. A row with no heading falls back to the file's name with "(line edition)"
        // after it.
        const char *title;
        // A named sender is the author, as in "Letter of Pope Coelestine to the Synod". A person
        // who is only addressed is not, so the letter to Pope Celestine belongs to the council.
        const char *by;
    } cases[] = {
        {nicaea, councilRow(QStringLiteral("nicaea-325"), QStringLiteral("hcf/N/The Canons.html"), QStringLiteral("The Canons of the 318 Holy Fathers.")),
            true, "nicaea-i-canons", "canons", "The Canons of the 318 Holy Fathers", "First Council of Nicaea"},
        {nicaea, councilRow(QStringLiteral("nicaea-325"), QStringLiteral("hcf/N/The Nicene Creed.html"), QStringLiteral("The Nicene Creed")), false,
            "nicaea-i-creed", "definition", "The Nicene Creed", "First Council of Nicaea"},
        {nicaea, councilRow(QStringLiteral("nicaea-325"), QStringLiteral("hcf/N/The Creed.html"), QStringLiteral("The Creed"), QStringLiteral("ANF vol. 7")),
            false, "nicaea-i-anf-creed", "definition", "The Creed", "First Council of Nicaea"},
        {nicaea, councilRow(QStringLiteral("nicaea-325"), QStringLiteral("scrollmapper/nicaea-1.md"), QString()), false, "nicaea-i-line-edition",
            "canons", "nicaea-1 (line edition)", "First Council of Nicaea"},
        {ephesus,
            councilRow(QStringLiteral("ephesus-431"), QStringLiteral("hcf/E/The Letter of Pope Coelestine to the Synod of Ephesus.html"),
                QStringLiteral("The Letter of Pope Coelestine to the Synod of Ephesus.")),
            false, "ephesus-letter-of-pope-coelestine-to-the-synod-of-ephesus", "letter", "The Letter of Pope Coelestine to the Synod of Ephesus",
            "Pope Coelestine"},
        {ephesus,
            councilRow(QStringLiteral("ephesus-431"), QStringLiteral("hcf/E/The Letter of the Synod to Pope Celestine.html"),
                QStringLiteral("The Letter of the Synod to Pope Celestine.")),
            false, "ephesus-letter-of-the-synod-to-pope-celestine", "letter", "The Letter of the Synod to Pope Celestine", "Council of Ephesus"},
        {ephesus,
            councilRow(QStringLiteral("ephesus-431"), QStringLiteral("hcf/E/The 12 Anathematisms of St. Cyril Against Nestorius.html"),
                QStringLiteral("The XII. Anathematisms of St. Cyril Against Nestorius.")),
            false, "ephesus-12-anathematisms-of-st-cyril-against-nestorius", "definition", "The XII. Anathematisms of St. Cyril Against Nestorius",
            "St. Cyril"},
        {ephesus,
            councilRow(QStringLiteral("ephesus-431"), QStringLiteral("hcf/E/Decree of the Council Against Nestorius.html"),
                QStringLiteral("Decree of the Council Against Nestorius. (Found in All the Concilia in Greek with Latin Versions.)")),
            false, "ephesus-decree-of-the-council-against-nestorius", "sentence", "Decree of the Council Against Nestorius", "Council of Ephesus"},
        {ephesus,
            councilRow(QStringLiteral("ephesus-431"), QStringLiteral("hcf/E/Extracts from the Acts. Session 3.html"),
                QStringLiteral("Extracts from the Acts. Session III.")),
            false, "ephesus-extracts-from-the-acts-session-3", "treatise", "Extracts from the Acts. Session III", "Council of Ephesus"},
        {ephesus,
            councilRow(QStringLiteral("ephesus-431"), QStringLiteral("hcf/E/The Divine Sacra Sent by the Emperors Constantine and Irene.html"),
                QStringLiteral("The Divine Sacra Sent by the Emperors Constantine and Irene to the Most Holy Hadrian.")),
            false, "ephesus-divine-sacra-sent-by-the-emperors-constantine-and-irene", "edict",
            "The Divine Sacra Sent by the Emperors Constantine and Irene to the Most Holy Hadrian", "the Emperors Constantine and Irene"},
        {ephesus,
            councilRow(QStringLiteral("ephesus-431"), QStringLiteral("hcf/E/Part of Pope Hadrian's Letter.html"), QStringLiteral("Part of Pope Hadrian's Letter.")),
            false, "ephesus-part-of-pope-hadrian-s-letter", "letter", "Part of Pope Hadrian's Letter", "Pope Hadrian"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CouncilAssets::documentId(c.council, c.row, c.canonPage), QLatin1String(c.id));
        EXPECT_EQ(CouncilAssets::documentKind(c.row), QLatin1String(c.kind));
        // The row is its own only neighbour, so no heading is shared and the heading can serve as
        // the title.
        EXPECT_EQ(CouncilAssets::documentTitle(c.row, {c.row}), QString::fromUtf8(c.title));
        EXPECT_EQ(CouncilAssets::documentBy(c.row, c.council), QString::fromUtf8(c.by));
    }

    // Pages that go on under one heading are told apart by their file titles; a heading
    // of its own stays.
    const QList<CouncilDocumentRow> session{
        councilRow(QStringLiteral("ephesus-431"), QStringLiteral("hcf/E/Extracts from the Acts. Session 1 Part 1.html"),
            QStringLiteral("Extracts from the Acts. Session I.")),
        councilRow(QStringLiteral("ephesus-431"), QStringLiteral("hcf/E/Extracts from the Acts. Session 1 Part 2.html"),
            QStringLiteral("Extracts from the Acts Session I. (Continued).")),
        councilRow(QStringLiteral("ephesus-431"), QStringLiteral("hcf/E/The Holy Creed.html"), QStringLiteral("Introductory Note.")),
    };
    // The first two headings differ by a stop and by "(Continued)", and still count as one
    // heading. Both rows then take their file titles, the first as well as the one that continues
    // it.
    EXPECT_EQ(CouncilAssets::documentTitle(session[0], session), QStringLiteral("Extracts from the Acts. Session 1 Part 1"));
    EXPECT_EQ(CouncilAssets::documentTitle(session[1], session), QStringLiteral("Extracts from the Acts. Session 1 Part 2"));
    // No other row shares "Introductory Note.", yet the file title is taken here too.
    EXPECT_EQ(CouncilAssets::documentTitle(session[2], session), QStringLiteral("The Holy Creed"));
}

TEST(CouncilAssets, APageBecomesChaptersByItsHeadingsWithTheMissingCanonsAfterItsOwn)
{
    CouncilDocumentInput input;
    input.id = QStringLiteral("nicaea-i-canons");
    input.title = QStringLiteral("The Canons");
    input.kind = QStringLiteral("canons");
    input.council = councilIdentityOf(QStringLiteral("nicaea-325"), QStringLiteral("First Council of Nicaea"), 325);
    input.row = councilRow(QStringLiteral("nicaea-325"), QStringLiteral("hcf/N/The Canons.html"), QStringLiteral("The Canons."));
    // The body has a preamble before the first canon, notes under the canon and an excursus after
    // it, so each way of opening or continuing a chapter occurs once.
    const QByteArray html = councilPageHtml(QStringLiteral("<P>The preamble.</P>\n") + councilCanonHeading("I")
        + QStringLiteral("<P>If any one in sickness.</P>\n<P ALIGN=CENTER><A NAME=\"P6\"></A><FONT SIZE=3>Notes.</FONT></P>\n"
                         "<UL><P>Ancient Epitome Of Canon I.</P></UL>\n<P><I>Eunuchs may be received.</I></P>\n<P>Hefele.</P>\n"
                         "<P>We know by the first apology.</P>\n<P ALIGN=CENTER><A NAME=\"P7\"></A><FONT SIZE=3>Excursus on the word.</FONT></P>\n"
                         "<P>The word is old.</P>\n"));
    const CouncilPage page = CouncilPages::readPage(QStringLiteral("The Canons.html"), html);
    // Canon 1 is also on the page and must not appear twice; canons 2 and 3 come from the line
    // edition and are the ones to be added.
    const QList<CouncilCanonRecord> supplied{{1, {QStringLiteral("If any one in sickness.")}, QStringLiteral("hcf/N/The Canons.html"), {}, {}},
        {2, {QStringLiteral("Forasmuch as."), QStringLiteral("For the catechumen.")}, QStringLiteral("scrollmapper/nicaea-1.md"), {}, {}},
        {3, {QStringLiteral("The great Synod.")}, QStringLiteral("scrollmapper/nicaea-1.md"), {}, {}}};
    const ConfessionDocument document = CouncilAssets::pageDocument(input, page, supplied);

    EXPECT_EQ(document.meta.id, QStringLiteral("nicaea-i-canons"));
    // The input's kind "canons" becomes "canon" in the finished document.
    EXPECT_EQ(document.meta.kind, QStringLiteral("canon"));
    EXPECT_EQ(document.meta.abbreviation, QStringLiteral("Nicaea I"));
    EXPECT_EQ(document.meta.period, QStringLiteral("4th century"));
    QStringList titles;
    for (const ConfessionChapter &chapter : document.chapters) {
        titles.append(chapter.label + QStringLiteral(" ") + chapter.title);
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("I The Canons"), QStringLiteral("II Canon I"), QStringLiteral("III Canon II"),
                          QStringLiteral("IV Canon III"), QStringLiteral("V Excursus on the word")}));
    // The preamble at place 0 and the excursus at place 4 are left out. With one chapter before
    // them, the canons' numbers and their places in the list are the same here.
    EXPECT_EQ(CouncilAssets::canonChapters(document), (QList<int>{1, 2, 3}));
    // The notes stay in their canon's chapter, each titled with the line over it.
    const ConfessionChapter &canon = document.chapters[1];
    // The canon's text comes first, then two notes. "Notes." has no text before the next heading,
    // so the two are joined in one title, and the short line "Hefele." becomes the title of the
    // paragraph below it.
    ASSERT_EQ(canon.sections.size(), 3);
    EXPECT_EQ(canon.sections[0].text, QStringLiteral("If any one in sickness."));
    EXPECT_EQ(canon.sections[1].title, QStringLiteral("Notes · Ancient Epitome Of Canon I"));
    EXPECT_EQ(canon.sections[1].text, QStringLiteral("Eunuchs may be received."));
    EXPECT_EQ(canon.sections[2].title, QStringLiteral("Hefele"));
    // Section ids are chapter and section, both from 1: the third section of the second chapter is
    // 2.3, though the list indexes are 1 and 2.
    EXPECT_EQ(canon.sections[2].id, QStringLiteral("2.3"));
    // A supplied canon gives one section for each of its paragraphs, and canon 2 has two.
    EXPECT_EQ(document.chapters[2].sections.size(), 2);
    EXPECT_EQ(document.chapters[2].sections[1].id, QStringLiteral("3.2"));

    // The page's own canons out of turn stop the step.
    const QByteArray skipped = councilPageHtml(councilCanonHeading("I") + QStringLiteral("<P>One.</P>\n") + councilCanonHeading("III")
        + QStringLiteral("<P>Three.</P>\n"));
    // The page itself reads well; the refusal comes from pageDocument. That is why the message
    // names the file of the input's row and not the "x.html" given to readPage.
    EXPECT_EQ(councilFailureOf([&] { CouncilAssets::pageDocument(input, CouncilPages::readPage(QStringLiteral("x.html"), skipped), {}); }),
        QStringLiteral("hcf/N/The Canons.html: canon 3 out of sequence, where canon 2 belongs"));
}

TEST(CouncilAssets, TwoDocumentsOfOneIdStopTheStepNamingBoth)
{
    // The folder and all that the run writes in it are removed when the test ends.
    QTemporaryDir scratch;
    // The generator is given the "data" folder above this one, so the fixture must sit under this
    // exact name.
    const QString set = scratch.filePath(QStringLiteral("data/ecumenical_councils"));
    const QString folder = QStringLiteral("hcf/Council of Nicaea of 787/");
    writeCouncilFixture(set + QStringLiteral("/") + folder + QStringLiteral("metadata.toml"),
        "default_year=787\nwiki='https://en.wikipedia.org/wiki/Second_Council_of_Nicaea'");
    // Both files get the same valid canon page, so neither fails by its content and the run can
    // reach the clash of ids.
    const QByteArray canonPage = councilPageHtml(councilCanonHeading("I") + QStringLiteral("<P>That which was decreed.</P>\n"));
    writeCouncilFixture(set + QStringLiteral("/") + folder + QStringLiteral("The Canons.html"), canonPage);
    writeCouncilFixture(set + QStringLiteral("/") + folder + QStringLiteral("Canons.html"), canonPage);
    writeCouncilFixture(set + QStringLiteral("/documents.tsv"),
        "council\tfile\tfile_title\tedition_heading\tseries\tedition_page\tbytes\n"
        "nicaea-787\thcf/Council of Nicaea of 787/Canons.html\tCanons\tThe Canons.\tNPNF II vol. 14\twww.ccel.org/fathers2/NPNF2-14/Npnf2-14-13.htm\t1\n"
        "nicaea-787\thcf/Council of Nicaea of 787/The Canons.html\tThe Canons\tThe Canons.\tNPNF II vol. 14\twww.ccel.org/fathers2/NPNF2-14/Npnf2-14-13.htm\t1\n");
    writeCouncilFixture(set + QStringLiteral("/canons.json"),
        R"({"councils": [{"id": "nicaea-787", "name": "Second Council of Nicaea", "year": 787, "canon_count": 1, "canons": [
            {"number": 1, "text": ["That which was decreed."], "text_file": "hcf/Council of Nicaea of 787/The Canons.html",
             "epitome": "Keep the canons.", "epitome_file": "hcf/Council of Nicaea of 787/The Canons.html"}]}]})");
    AssetWriter writer(scratch.filePath(QStringLiteral("out")));
    const QString failure = councilFailureOf([&] { generateCouncils({scratch.filePath(QStringLiteral("data")), [](const QString &) {}}, writer); });
    // Compared by its end, because what comes before the table's name may hold the scratch path,
    // which changes from run to run.
    EXPECT_TRUE(failure.endsWith(QLatin1String("documents.tsv: line 3: the document id \"nicaea-ii-canons\" of hcf/Council of Nicaea of "
                                               "787/The Canons.html is that of hcf/Council of Nicaea of 787/Canons.html too")))
        << ss(failure);
    // A stopped step must leave no index behind, or a reader of the output could take a partial
    // set for a finished one.
    EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("out/assets/councils/index.json"))));
}
