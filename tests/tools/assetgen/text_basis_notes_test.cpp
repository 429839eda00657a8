// The BSB's text-basis notes from its USFM footnotes, on a small book shaped like the
// publisher's files.

#include "text_basis_notes.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kTextBasisGenesis = QByteArrayLiteral(
    "\\id GEN - Berean Standard Bible\n"
    "\\c 1\n"
    "\\v 3 And God said, \xE2\x80\x9CLet there be light,\xE2\x80\x9D \\f + \\fr 1:3 \\ft Cited in 2 Corinthians 4:6\\f* and there "
    "was light.\n"
    "\\v 26 over all the earth itself \\f + \\fr 1:26 \\ft MT; Syriac and over all the beasts of the earth\\f* and every creature.\n"
    "\\c 4\n"
    "\\v 8 Then Cain said to his brother Abel, \xE2\x80\x9CLet us go out to the field.\xE2\x80\x9D \\f + \\fr 4:8 \\ft SP, LXX, "
    "Syriac, and Vulgate; Hebrew Then Cain spoke to his brother Abel.\\f* And while they were in the field, Cain killed him.\n"
    "\\q1 the Lord\\f + \\fr 4:9 \\ft Or the master\\f* and the Lord \\f + \\fr 4:9 \\ft DSS and LXX; MT lacks and the Lord\\f*\n"
    "\\v 10 the Second \\f + \\fr 4:10 \\ft Or the Second Quarter; Hebrew Mishneh\\f* a walk \\f + \\fr 4:10 \\ft Probable "
    "reading; MT\xE2\x80\x94"
    "and Dan\\f*\n");

} // namespace

TEST(TextBasisNotes, FootnotesBecomeDepartsAndVariantNotes)
{
    QList<TextBasisNotes::Note> notes = TextBasisNotes::fromUsfmBook(kTextBasisGenesis);
    QStringList seen;
    for (const TextBasisNotes::Note &note : notes) {
        seen.append(note.note);
    }
    ASSERT_EQ(notes.size(), 4) << seen.join(" | ").toStdString();

    const TextBasisNotes::Note &variant = notes.at(0);
    EXPECT_EQ(variant.chapter, 1);
    EXPECT_EQ(variant.verse, 26);
    EXPECT_FALSE(variant.departs);
    EXPECT_EQ(variant.english, "itself");
    EXPECT_TRUE(variant.follows.isEmpty());

    const TextBasisNotes::Note &cain = notes.at(1);
    EXPECT_EQ(cain.bookId, "genesis");
    EXPECT_EQ(cain.verse, 8);
    EXPECT_TRUE(cain.departs);
    EXPECT_EQ(cain.follows, "SP, LXX, Syriac, and Vulgate");
    EXPECT_EQ(cain.mt, "Then Cain spoke to his brother Abel.");
    EXPECT_FALSE(cain.mtLacks);
    // The word the mark follows, after the closing quotation mark.
    EXPECT_EQ(cain.english, "field");

    // The second note of a line follows its own word; "lacks" is a lack.
    const TextBasisNotes::Note &lord = notes.at(2);
    EXPECT_EQ(lord.english, "Lord");
    EXPECT_TRUE(lord.mtLacks);
    EXPECT_EQ(lord.mt, "lacks and the Lord");
    // A rendering before the semicolon is no witness; a dash may follow "MT".
    EXPECT_EQ(notes.at(3).follows, "Probable reading");
    EXPECT_EQ(notes.at(3).mt, "and Dan");

    // The number of the word when every occurrence in the verse has the same one.
    QHash<QString, QList<TaggedWord>> words;
    words.insert("genesis:4:8", {{"field", "H7704"}, {"Cain", "H7014"}, {"the", ""}, {"field", "H7704"}});
    words.insert("genesis:4:9", {{"Lord", "H0113"}, {"Lord", "H3068"}});
    TextBasisNotes::attachStrongs(notes, words);
    EXPECT_EQ(notes.at(1).strong, "H7704");
    EXPECT_TRUE(notes.at(2).strong.isEmpty());
    EXPECT_TRUE(notes.at(0).strong.isEmpty());

    const Json json = TextBasisNotes::toJson(notes);
    const Json &cainJson = json["books"]["genesis"]["4"]["8"][0];
    EXPECT_EQ(cainJson,
        (Json{{"kind", "departs"}, {"note", "SP, LXX, Syriac, and Vulgate; Hebrew Then Cain spoke to his brother Abel."},
            {"english", "field"}, {"strong", "H7704"}, {"follows", "SP, LXX, Syriac, and Vulgate"},
            {"mt", "Then Cain spoke to his brother Abel."}, {"mtLacks", false}}));
    EXPECT_EQ(json["books"]["genesis"]["1"]["26"][0]["follows"], Json());
    EXPECT_EQ(json["books"]["genesis"]["4"].size(), 3u);

    // New Testament footnotes are no text-basis notes.
    EXPECT_TRUE(TextBasisNotes::fromUsfmBook("\\id MAT\n\\v 1 a \\f + \\fr 1:1 \\ft LXX; Hebrew b\\f*\n").isEmpty());
}
