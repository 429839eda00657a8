// What the Editions card says of a comparison: the rows and verses it shows, its summary,
// legend and scrolls line, the units it lists, and the translators' notes' sentence,
// order, key and credit.

#include "features/insights/domain/edition_witnesses_texts.h"

#include <gtest/gtest.h>

namespace {

using W = WitnessReading;

// Builds one row of the comparison from ids in plain ASCII. The name simply repeats the id.
// Readings and texts are both keyed by verse number, and texts may be left out, so a row can say
// how it reads a verse without holding any wording for it.
EditionWitness witnessTextRow(const char *id, const char *abbreviation, QMap<int, W> readings, QMap<int, QString> texts = {})
{
    EditionWitness row;
    row.id = QString::fromLatin1(id);
    row.abbreviation = QString::fromLatin1(abbreviation);
    row.name = row.id;
    row.readings = std::move(readings);
    row.texts = std::move(texts);
    return row;
}

// Two readable rows are enough to contest verses: one agrees throughout, the other departs in the
// first twenty. The same comparison is then changed step by step, so the order of the checks
// matters: those on two candidates must run before the third row is appended.
TEST(EditionWitnessesTexts, ShowsTheReadableRowsAndTheFirstEightContestedVerses)
{
    EditionWitnesses comparison;
    comparison.chapter = 1;
    comparison.baseEdition = QStringLiteral("tr");
    QMap<int, W> alike;
    QMap<int, W> apart;
    for (int verse = 1; verse <= 30; ++verse) {
        comparison.verses << verse;
        alike.insert(verse, W::agrees);
        // Verses 1 to 20 differ and 21 to 30 agree, which leaves 20 contested verses, well over
        // the eight that are shown.
        apart.insert(verse, verse <= 20 ? W::differs : W::agrees);
    }
    // The base row itself could not be read: it is left out, but still names the base.
    comparison.rows = {
        witnessTextRow("tr", "TR", {{1, W::unavailable}}), witnessTextRow("sblgnt", "SBLGNT", alike), witnessTextRow("byz", "Byz", apart)};
    EXPECT_EQ(availableWitnesses(comparison).size(), 2);
    EXPECT_EQ(availableWitnesses(comparison).first().id, QStringLiteral("sblgnt"));
    EXPECT_EQ(shownWitnessVerses(comparison), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(editionBaseAbbreviation(comparison), QStringLiteral("TR"));
    // The offer is refused here with two readable rows that hold no wording, and accepted below
    // once a third readable row has joined and the rows have a text for all thirty verses.
    EXPECT_FALSE(editionFamilyMapOffered(comparison)) << "two candidates";
    comparison.rows.append(witnessTextRow("wh", "WH", alike));
    // The rows are taken by reference because the texts must land in the comparison itself; a copy
    // would leave it unchanged.
    for (EditionWitness &row : comparison.rows) {
        for (int verse = 1; verse <= 30; ++verse) {
            row.texts.insert(verse, QStringLiteral("λογος"));
        }
    }
    EXPECT_TRUE(editionFamilyMapOffered(comparison));
    // No row has this id, so the base has no abbreviation to give. The legend takes that missing
    // value and falls back to "your text" in place of a name.
    comparison.baseEdition = QStringLiteral("na28");
    EXPECT_EQ(editionBaseAbbreviation(comparison), std::nullopt);
    EXPECT_EQ(editionLegendEntries(std::nullopt, {}).first().second, QStringLiteral("reads with your text"));

    // The arguments are contested verses, verses in all and verses shown. With 20 contested and 8
    // shown the closing "first 8 shown" is added; with 7 contested and 7 shown, as in the next
    // check, nothing is held back and it is dropped.
    EXPECT_EQ(editionContestSummary(20, 30, 8),
        QStringLiteral("20 of 30 verses read differently, or are lacking, in at least one edition · first 8 shown."));
    EXPECT_EQ(editionContestSummary(7, 51, 7), QStringLiteral("7 of 51 verses read differently, or are lacking, in at least one edition."));
    // The second number chooses the wording: 51 gives "these 51 verses", 1 gives "this verse"
    // without a figure.
    EXPECT_EQ(editionNoContestSentence(2, 51), QStringLiteral("All 2 editions read these 51 verses alike."));
    EXPECT_EQ(editionNoContestSentence(3, 1), QStringLiteral("All 3 editions read this verse alike."));
}

TEST(EditionWitnessesTexts, TheLegendNamesThePresenceKindsAndTheScrollsOnlyWhereTheyOccur)
{
    // The WLC row only agrees, so it adds no presence kind. The scrolls row carries both a verse
    // that is not extant and one that is present, and so accounts for two different legend
    // entries.
    const QList<EditionWitness> rows{witnessTextRow("wlc", "WLC", {{1, W::agrees}}), witnessTextRow("swete", "LXX", {{1, W::present}}),
        witnessTextRow("onkelos", "ONK", {{1, W::present}}), witnessTextRow("dss", "DSS", {{1, W::notExtant}, {2, W::present}})};
    // The Greek row stands before the Aramaic one in the input, yet Aramaic comes first here: the
    // kinds do not follow the order of the rows.
    EXPECT_EQ(presentWitnessKinds(rows), (QStringList{"Aramaic", "Greek", "a scroll"}));
    EXPECT_EQ(presentWitnessKinds({rows[0], rows[1]}), QStringList{"Greek"});
    QStringList labels;
    for (const auto &[reading, label] : editionLegendEntries(QStringLiteral("WLC"), rows)) {
        labels << label;
    }
    // "absent" is listed although no row has such a reading, so it is a fixed entry like the first
    // two. The "has the verse" entry comes from the present readings and the last one from the
    // verse that is not extant; both vanish below when only the WLC row is passed.
    EXPECT_EQ(labels,
        (QStringList{
            "reads with WLC", "different reading", "has the verse (Aramaic · Greek · a scroll)", "absent", "no scroll preserves it"}));
    labels.clear();
    for (const auto &[reading, label] : editionLegendEntries(QStringLiteral("WLC"), {rows[0]})) {
        labels << label;
    }
    EXPECT_EQ(labels, (QStringList{"reads with WLC", "different reading", "absent"}));
}

TEST(EditionWitnessesTexts, TheScrollsLineListsEachScrollOnceSorted)
{
    // A verse's text is a list of scroll names parted by middle dots. Verse 2 is untidy on
    // purpose: a leading space, an empty part between two dots, and two names already given by
    // verse 1. None of that may reach the names shown.
    const EditionWitness scrolls = witnessTextRow("dss", "DSS", {{1, W::present}, {2, W::differs}, {3, W::notExtant}},
        {{1, QStringLiteral("4QRuth a · 2QRuth b")}, {2, QStringLiteral(" 2QRuth b ·  · 4QRuth a")}});
    const EditionScrollsText many = editionScrollsText(scrolls, {1, 2, 3});
    // A scroll that differs still preserves the verse, so verses 1 and 2 count and only verse 3
    // does not: 2 of 3.
    EXPECT_EQ(many.lead, QStringLiteral("Scrolls preserve 2 of 3 verses here: "));
    EXPECT_EQ(many.names, QStringLiteral("2QRuth b · 4QRuth a"));
    // When a single verse is asked for and it is preserved, the lead drops the count.
    EXPECT_EQ(editionScrollsText(scrolls, {1}).lead, QStringLiteral("Preserved in "));
    EXPECT_EQ(editionScrollsText(scrolls, {3}).lead, QStringLiteral("No Dead Sea scroll preserves this verse."));
    // Verse 4 has no reading at all in the row and is treated like verse 3, which is marked as not
    // extant. Two verses asked for give the plural wording.
    EXPECT_EQ(editionScrollsText(scrolls, {3, 4}).lead, QStringLiteral("No Dead Sea scroll preserves these verses."));
    EXPECT_TRUE(editionScrollsText(scrolls, {3, 4}).names.isEmpty());
}

// A lone dash, whether the long or the short one, means the words are omitted, while real wording
// is passed through untouched, its leading plus sign included.
TEST(EditionWitnessesTexts, AnAlternativeReadsOmittedItsTextOrReadsDifferently)
{
    const struct
    {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("–"), QStringLiteral("omitted")},
        {QStringLiteral("-"), QStringLiteral("omitted")},
        {QString(), QStringLiteral("reads differently")},
        {QStringLiteral("+ και"), QStringLiteral("+ και")},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(variationAltText(AltReading{testCase.text, {}, std::nullopt}), testCase.shown) << testCase.text.toStdString();
    }
    EXPECT_EQ(moreInChapter(3), QStringLiteral("+ 3 more in this chapter"));
}

// Makes a note directly, without going through JSON, for the checks on the key. Only the kind,
// source and text are set.
TextBasisNote keyNote(TextBasisKind kind, const char *note, TextBasisSource source = TextBasisSource::bsb)
{
    TextBasisNote made;
    made.kind = kind;
    made.source = source;
    made.note = QString::fromUtf8(note);
    return made;
}

// Parses the notes the way the summary needs them, with the BSB set first. The Rotherham set joins
// only when its JSON is not empty, which keeps it out of the sources that the credit and subject
// lines name. Book and chapter are fixed, so the JSON passed in must sit under "ruth" and "1" to
// be found.
ChapterTextBasis notesBasisOf(const QString &bsbJson, const QString &rotherhamJson, const QList<int> &verses)
{
    QList<BsbTextBasis> sets{BsbTextBasis::parse(bsbJson)};
    if (!rotherhamJson.isEmpty()) {
        sets.append(BsbTextBasis::parse(rotherhamJson, TextBasisSource::rotherham));
    }
    return ChapterTextBasis::of(sets, QStringLiteral("ruth"), 1, verses);
}

TEST(EditionTextBasisTexts, TheSummaryCountsTheWitnessesAgainstTheMasoreticText)
{
    namespace T = EditionTextBasisTexts;
    QList<int> ten;
    for (int verse = 1; verse <= 10; ++verse) {
        ten << verse;
    }
    // Verse 2 names the Septuagint in its "follows" field as well as in its note, verse 7 in the
    // note's wording alone. Both are counted, hence 2 of 10.
    const ChapterTextBasis lxx = notesBasisOf(QStringLiteral(R"({"books":{"ruth":{"1":{
        "2":[{"kind":"departs","follows":"LXX","note":"LXX; MT reads otherwise"}],
        "7":[{"kind":"variant","note":"LXX adds the words"}]}}}})"),
        QString(), ten);
    EXPECT_EQ(T::summary(lxx, 10, true, false),
        QStringLiteral("The Septuagint reads against the Masoretic Text in 2 of 10 verses here — the hollow dots on that row, per the BSB "
                       "translators’ notes."));
    // No Septuagint row in the matrix: nothing to point at.
    EXPECT_EQ(T::summary(lxx, 10, false, false),
        QStringLiteral("The Septuagint reads against the Masoretic Text in 2 of 10 verses here, per the BSB translators’ notes."));

    // Each set names a different witness for the same verse: "DSS" in one and "Sep." in the other.
    // The summary must join the witnesses and the sources, and with one verse in view it says
    // "here" without a count.
    const ChapterTextBasis both = notesBasisOf(QStringLiteral(R"({"books":{"ruth":{"1":{
        "4":[{"kind":"variant","note":"DSS reads a name"}]}}}})"),
        QStringLiteral(R"({"books":{"ruth":{"1":{"4":[{"kind":"variant","note":"Sep. reads otherwise"}]}}}})"), {4});
    EXPECT_EQ(T::summary(both, 1, true, true),
        QStringLiteral("The Septuagint and the Dead Sea Scrolls read against the Masoretic Text here — the hollow dots on those rows, per "
                       "the BSB translators’ and Rotherham’s (1902) notes."));
    EXPECT_EQ(T::credit(both), QStringLiteral("BSB · Rotherham 1902 · public domain"));
    EXPECT_EQ(T::credit(lxx), QStringLiteral("BSB footnotes · public domain"));
    // With two sources no single name fits, so the subject becomes general; one source alone is
    // named.
    EXPECT_EQ(T::plainSubject(both.sources()), QStringLiteral("the translator"));
    EXPECT_EQ(T::plainSubject({TextBasisSource::rotherham}), QStringLiteral("Rotherham"));
    EXPECT_EQ(T::possessiveSubject({TextBasisSource::rotherham}), QStringLiteral("Rotherham’s notes (1902)"));

    // The note names neither the Septuagint nor the scrolls, so the summary gives no count and
    // mentions no dots, even though both row flags are true.
    const ChapterTextBasis neither = notesBasisOf(QStringLiteral(R"({"books":{"ruth":{"1":{
        "3":[{"kind":"variant","note":"Syriac reads otherwise"}]}}}})"),
        QString(), ten);
    EXPECT_EQ(T::summary(neither, 10, true, true),
        QStringLiteral("The BSB translators note other witnesses reading against the Masoretic Text here."));
    EXPECT_EQ(T::title(1, 4), QStringLiteral("Translators’ notes · 1:4"));
    EXPECT_EQ(T::title(1, std::nullopt), QStringLiteral("Translators’ notes"));
}

TEST(EditionTextBasisTexts, ListsTheOrderedVersesFirstAndKeysTheKindsShown)
{
    namespace T = EditionTextBasisTexts;
    // Verses 2, 5 and 9 have notes, and verse 5 has two of different kinds, so the order of verses
    // and the order within a verse can both be checked.
    const ChapterTextBasis basis = notesBasisOf(QStringLiteral(R"({"books":{"ruth":{"1":{
        "2":[{"kind":"variant","note":"a"}],
        "5":[{"kind":"variant","note":"b"},{"kind":"departs","follows":"LXX","note":"c"}],
        "9":[{"kind":"variant","note":"d"}]}}}})"),
        QString(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The given order leads: 9, then 5. Verse 4 is skipped because it has no note, and verse 2,
    // which was not asked for, follows at the end.
    EXPECT_EQ(T::verseOrder(basis, {9, 4, 5}), (QList<int>{9, 5, 2}));
    QStringList notes;
    // Each verse is repeated for every note it has, and notes of one verse keep their order in the
    // JSON: "5b" before "5c".
    for (const auto &[verse, note] : T::pairs(basis, {9, 4, 5})) {
        notes << QStringLiteral("%1%2").arg(verse).arg(note.note);
    }
    EXPECT_EQ(notes, (QStringList{"9d", "5b", "5c", "2a"}));

    const QList<TextBasisSource> bsb{TextBasisSource::bsb};
    const QList<T::KeyEntry> variantsOnly = T::keyEntries({keyNote(TextBasisKind::variant, "x")}, bsb);
    ASSERT_EQ(variantsOnly.size(), 1);
    EXPECT_EQ(variantsOnly[0].label, QStringLiteral("the BSB reads with the MT"));
    // The variant note is passed first, yet the entry for departures heads the key. A kind gets an
    // entry only if some note has it, which is why the list above has just one.
    const QList<T::KeyEntry> mixed = T::keyEntries({keyNote(TextBasisKind::variant, "x"), keyNote(TextBasisKind::departs, "y")}, bsb);
    ASSERT_EQ(mixed.size(), 2);
    EXPECT_TRUE(mixed[0].departs);
    EXPECT_EQ(mixed[0].label, QStringLiteral("the BSB follows that witness, not the MT"));
    EXPECT_EQ(T::rowAccessibleName(QStringLiteral("1:5")), QStringLiteral("Translators’ note on 1:5. Open the verse in the reader."));
    EXPECT_EQ(T::rowAccessibleName(std::nullopt), QStringLiteral("Translators’ note. Open the verse in the reader."));
}

} // namespace
