/*
 * Builds the two synthetic rows of the editions matrix, the Qere and the scrolls, and works out
 * which verses are contested. The row builders and notedAsDiffering produce maps from verse to
 * state; once the rows sit in an EditionWitnesses, contestedVerses reads those maps through
 * readingOf, so a verse left out of a map counts as unavailable. The key and the siglum profiles
 * are independent lookups.
 */
#include "features/insights/domain/edition_witness_rows.h"

#include <algorithm>

QList<int> EditionWitnesses::contestedVerses() const
{
    QList<int> contested;
    for (const int verse : verses) {
        const bool rowParts = std::any_of(rows.cbegin(), rows.cend(), [verse](const EditionWitness &row) {
            const WitnessReading state = row.readingOf(verse);
            // Only these two states contest a verse. An edition that cannot be read, or scrolls
            // that do not preserve the verse, say nothing against the base.
            return state == WitnessReading::differs || state == WitnessReading::absent;
        });
        if (rowParts || !readings.unitsFor(chapter, verse).isEmpty()) {
            contested.append(verse);
        }
    }
    return contested;
}

QMap<int, WitnessReading> notedAsDiffering(const QMap<int, WitnessReading> &readings, const QSet<int> &verses)
{
    QMap<int, WitnessReading> noted = readings;
    // Only verses already in the map change, and none are added. With 1 agreeing and 2 absent,
    // noting verses 1, 2 and 3 gives 1 differing, 2 still absent and no entry for 3.
    for (auto it = noted.begin(); it != noted.end(); ++it) {
        if (verses.contains(it.key()) && it.value() != WitnessReading::absent) {
            it.value() = WitnessReading::differs;
        }
    }
    return noted;
}

EditionWitness qereRow(const BookReadings &readings, int chapter, const QList<int> &verses)
{
    // The values follow the field order of EditionWitness, ending with `isSynthetic` and
    // `presenceOnly`; reordering those fields would silently swap the two flags. The id is also
    // the one the "Qere" profile names as its edition.
    EditionWitness row{QStringLiteral("qere"), QStringLiteral("QERE"), QStringLiteral("Masoretic Qere (margin)"), {}, {}, true, false};
    for (const int verse : verses) {
        const QList<VariationUnit> &units = readings.unitsFor(chapter, verse);
        // `witnesses` on a unit are those of its base reading, so a Qere listed only under an
        // alternative does not count here.
        const bool qere = std::any_of(
            units.cbegin(), units.cend(), [](const VariationUnit &unit) { return unit.witnesses.contains(QStringLiteral("Qere")); });
        row.readings.insert(verse, qere ? WitnessReading::differs : WitnessReading::agrees);
    }
    return row;
}

EditionWitness dssRow(const DssCoverage &coverage, const BookReadings &readings, const QString &bookId, int chapter,
    const QList<int> &verses, const QSet<int> &differing)
{
    EditionWitness row{QStringLiteral("dss"), QStringLiteral("DSS"), QStringLiteral("Dead Sea Scrolls"), {}, {}, true, false};
    for (const int verse : verses) {
        const QList<DssScroll> scrolls = coverage.scrollsAt(bookId, chapter, verse);
        // Every scroll is named here, quotations included, so a verse can show sigla and still be
        // marked not extant below. Verses without scrolls get no text entry.
        if (!scrolls.isEmpty()) {
            QStringList shown;
            for (const DssScroll &scroll : scrolls) {
                shown << scroll.display();
            }
            row.texts.insert(verse, shown.join(QStringLiteral(" · ")));
        }
        const QList<VariationUnit> &units = readings.unitsFor(chapter, verse);
        WitnessReading state = WitnessReading::notExtant;
        // The order sets the priority: a recorded difference outranks mere preservation, and it
        // counts even when the coverage lists no scroll for the verse.
        if (differing.contains(verse)
            || std::any_of(units.cbegin(), units.cend(), [](const VariationUnit &unit) { return unit.differsFor(); })) {
            state = WitnessReading::differs;
        } else if (std::any_of(scrolls.cbegin(), scrolls.cend(), [](const DssScroll &scroll) { return scroll.biblical; })) {
            state = WitnessReading::present;
        }
        row.readings.insert(verse, state);
    }
    return row;
}

QString witnessesKey(const QString &bookId, int chapter, const QList<int> &verses, const QString &translationId)
{
    QStringList numbers;
    // The verses are joined in the order given, so 1,2 and 2,1 make different keys. An empty list
    // leaves an empty field, as in "genesis|1||kjv".
    for (const int verse : verses) {
        numbers << QString::number(verse);
    }
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + numbers.join(QLatin1Char(',')) + QLatin1Char('|')
        + translationId;
}

std::optional<ApparatusWitnessProfile> apparatusWitnessProfile(const QString &siglum)
{
    // Built once, on the first call, and then shared. A last value of nullopt means that no
    // edition row is linked to the siglum.
    static const QList<std::pair<QString, ApparatusWitnessProfile>> table = {
        {QStringLiteral("SBL"),
            {QStringLiteral("SBL Greek New Testament"), QStringLiteral("2010"),
                QStringLiteral("The base text of this apparatus, edited by Michael W. Holmes."), QStringLiteral("sblgnt")}},
        {QStringLiteral("WH"),
            {QStringLiteral("Westcott and Hort"), QStringLiteral("1881"),
                QStringLiteral("Follows Vaticanus and Sinaiticus wherever the two agree."), QStringLiteral("wh")}},
        {QStringLiteral("Treg"),
            {QStringLiteral("Tregelles"), QStringLiteral("1857–79"),
                QStringLiteral("Built from the oldest manuscripts, versions and Fathers available to him."), std::nullopt}},
        {QStringLiteral("NA28"),
            {QStringLiteral("Nestle–Aland, 28th edition"), QStringLiteral("2012"),
                QStringLiteral("The standard scholarly text; Treg, WH and NA28 usually read together."), std::nullopt}},
        {QStringLiteral("RP"),
            {QStringLiteral("Robinson–Pierpont Byzantine Textform"), QStringLiteral("2005"),
                QStringLiteral("The reading of the majority of Greek manuscripts."), QStringLiteral("byz")}},
        {QStringLiteral("NIV"),
            {QStringLiteral("New International Version"), QStringLiteral("2011"),
                QStringLiteral("A translation, recorded where the apparatus notes its choice."), std::nullopt}},
        {QStringLiteral("Leningrad"),
            {QStringLiteral("Leningrad Codex"), QStringLiteral("AD 1008"),
                QStringLiteral("The oldest complete Hebrew Bible; the base of BHS and the WLC."), QStringLiteral("wlc")}},
        {QStringLiteral("Aleppo"),
            {QStringLiteral("Aleppo Codex"), QStringLiteral("c. 930"),
                QStringLiteral("The masterpiece of Aaron ben Asher, who pointed it; damaged by fire in 1947."), QStringLiteral("aleppo")}},
        {QStringLiteral("Ben Chayyim 1525"),
            {QStringLiteral("Second Rabbinic Bible"), QStringLiteral("1525"),
                QStringLiteral("Edited by Jacob ben Chayyim; the Hebrew behind the King James Version."), std::nullopt}},
        {QStringLiteral("BHS"),
            {QStringLiteral("Biblia Hebraica Stuttgartensia"), QStringLiteral("1977"),
                QStringLiteral("The Leningrad Codex edited with a critical apparatus."), std::nullopt}},
        {QStringLiteral("Ketiv"),
            {QStringLiteral("Ketiv"), QStringLiteral("written"), QStringLiteral("What stands written in the consonantal text."),
                std::nullopt}},
        {QStringLiteral("Qere"),
            {QStringLiteral("Qere"), QStringLiteral("read"), QStringLiteral("What the scribes direct the reader to say instead."),
                QStringLiteral("qere")}},
    };
    // The comparison is exact and case-sensitive, so "wh" finds nothing. buildEditionVerseOrbit
    // then labels such a witness "witness" in place of a date.
    for (const auto &[key, profile] : table) {
        if (key == siglum) {
            return profile;
        }
    }
    return std::nullopt;
}
