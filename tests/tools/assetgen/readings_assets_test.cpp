// The Old Testament readings made from the Ketiv/Qere notes of an OSHB book, placed where
// the tagged text puts the noted word, and the Hebrew versification inverted from the
// codex-to-KJV verse map.

#include "oshb_text.h"
#include "readings_assets.h"

#include "features/insights/data/book_readings.h"
#include "features/insights/data/versification_maps.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

// Codex 1:1 is cut by the KJV after its atnach (its second half opens KJV 1:2); codex 1:2
// is KJV 1:3.
const char *const kReadingsFixtureBook = R"xml(<osis><osisText><div type="book" osisID="Ruth"><chapter osisID="Ruth.1">
<verse osisID="Ruth.1.1"><w lemma="1">א֑/ב</w><note type="variant"><catchWord>גד</catchWord><rdg type="x-qere"><w lemma="2">גָּ/ד</w><seg type="x-maqqef">־</seg><w lemma="3">הֵ</w> <w lemma="4">וָ</w></rdg></note><w lemma="5">זח</w><note type="variant"><catchWord>ט/י</catchWord><rdg type="x-qere"><w lemma="6">טִ/יּ</w></rdg></note></verse>
<verse osisID="Ruth.1.2"><note type="variant"><rdg type="x-qere"><w lemma="7">כָּ</w></rdg></note><w lemma="8">לם</w><note type="variant"><catchWord>אם</catchWord><rdg type="x-qere"/></note><note type="variant"><rdg type="x-qere"/></note><note type="alternative"><rdg type="x-accent"><w lemma="8">לֽם</w></rdg></note><note n="Q">An editorial note.</note><w lemma="9">נס</w></verse>
</chapter></div></osisText></osis>)xml";

const char *const kReadingsFixtureMap = R"xml(<verseMap xmlns="http://www.APTBibleTools.com/namespace"><book osisID="Ruth">
<verse wlc="Ruth.1.1!b" kjv="Ruth.1.2" type="partial"/><verse wlc="Ruth.1.2" kjv="Ruth.1.3" type="full"/>
</book></verseMap>)xml";

VariationUnit readingsFixtureUnit(const char *base, const char *ketiv)
{
    return VariationUnit{
        QString::fromUtf8(base), {QStringLiteral("Qere")}, {AltReading{QString::fromUtf8(ketiv), {QStringLiteral("Ketiv")}, {}}}};
}

TEST(ReadingsAssets, MakesAUnitPerKetivQereNoteWhereTheTaggedTextPutsItsWord)
{
    const OshbBook book = OshbText::parseBook(kReadingsFixtureBook);
    ASSERT_EQ(book.verses.size(), 2);
    // The reading's own words are no verse words.
    EXPECT_EQ(book.verses[0].words.size(), 2);
    EXPECT_EQ(book.verses[1].words.size(), 2);
    EXPECT_EQ(OshbText::verseText(book.verses[1]), QStringLiteral("לם נס"));

    const ReadingsAssets::BookOutput output
        = ReadingsAssets::bookReadings(book, OshbText::kjvLayout(book, OshbText::parseVerseMap(kReadingsFixtureMap)));
    EXPECT_EQ(output.units, 4);
    ASSERT_EQ(output.leftOut.size(), 1);
    EXPECT_TRUE(output.leftOut[0].contains(QStringLiteral("neither a written nor a read word"))) << output.leftOut[0].toStdString();

    const BookReadings readings = BookReadings::parse(QString::fromUtf8(output.json));
    EXPECT_EQ(readings.source(), QStringLiteral("oshb"));
    EXPECT_FALSE(readings.isNewTestament());
    // Marks removed, words joined by spaces, a maqaf without one; the half after the atnach
    // stands in KJV 1:2.
    EXPECT_EQ(readings.unitsFor(1, 1), QList<VariationUnit>{readingsFixtureUnit("גָּד־הֵ וָ", "גד")});
    EXPECT_EQ(readings.unitsFor(1, 2), QList<VariationUnit>{readingsFixtureUnit("טִיּ", "טי")});
    // Read but not written, before the verse's first word; written but not read.
    EXPECT_EQ(readings.unitsFor(1, 3), (QList<VariationUnit>{readingsFixtureUnit("כָּ", "–"), readingsFixtureUnit("–", "+אם")}));
    EXPECT_EQ(readings.units().value(1).keys(), (QList<int>{1, 2, 3}));

    // The same book makes the same bytes; a book without notes makes no file.
    EXPECT_EQ(
        ReadingsAssets::bookReadings(book, OshbText::kjvLayout(book, OshbText::parseVerseMap(kReadingsFixtureMap))).json, output.json);
    OshbBook plain = book;
    for (OshbVerse &verse : plain.verses) {
        verse.variants.clear();
    }
    EXPECT_TRUE(ReadingsAssets::bookReadings(plain, OshbText::kjvLayout(plain, {})).json.isEmpty());
}

TEST(ReadingsAssets, InvertsTheVerseMapIntoTheHebrewNumbering)
{
    const QList<VerseMapLine> lines = OshbText::parseVerseMapLines(R"xml(<verseMap><book osisID="Ps">
<verse wlc="Ps.51.2" kjv="Ps.51.1" type="full"/><verse wlc="Ps.51.3" kjv="Ps.51.1" type="full"/><verse wlc="Ps.51.4" kjv="Ps.51.2" type="full"/>
<verse wlc="Ps.13.6!a" kjv="Ps.13.5" type="partial"/><verse wlc="Ps.13.6!b" kjv="Ps.13.6" type="partial"/></book>
<book osisID="Isa"><verse wlc="Isa.63.19!b" kjv="Isa.64.1" type="partial"/></book>
<book osisID="1Kgs"><verse wlc="1Kgs.18.34!a" kjv="1Kgs.18.33!b" type="partial"/><verse wlc="1Kgs.22.44" kjv="1Kgs.22.43!b" type="partial"/></book>
<book osisID="Gen"><verse wlc="Gen.32.1" kjv="Gen.31.55" type="full"/><verse wlc="Gen.50.27" kjv="Gen.50.27" type="full"/></book>
<book osisID="Xyz"><verse wlc="Xyz.1.1" kjv="Xyz.1.2" type="full"/></book></verseMap>)xml");
    EXPECT_EQ(lines.size(), 10);
    const QSet<QString> kjvVerses = {"psalms:51:1", "psalms:51:2", "psalms:13:5", "psalms:13:6", "isaiah:64:1", "genesis:31:55"};
    const ReadingsAssets::VersificationOutput output = ReadingsAssets::versification(lines, kjvVerses);

    EXPECT_EQ(QString::fromUtf8(output.json),
        QStringLiteral(R"({"genesis":{"31:55":[32,1]},"psalms":{"13:5":[13,6],"51:1":[51,3],"51:2":[51,4]},"isaiah":{"64:1":[63,19]}})"));
    EXPECT_EQ(output.entries, 5);
    // Genesis 50:27 is no KJV verse: left out with a note.
    EXPECT_TRUE(std::any_of(
        output.notes.cbegin(), output.notes.cend(), [](const QString &note) { return note.contains(QStringLiteral("genesis 50:27")); }));
    EXPECT_EQ(OtVersification::parse(QString::fromUtf8(output.json)).books().value(QStringLiteral("psalms")).value(QStringLiteral("51:1")),
        std::pair(51, 3));
}

} // namespace
