/*
 * Turns a finished comparison of editions, a book's variation units and a chapter's translators'
 * notes into the rows, verse lists and English wording that a card displays. The functions keep no
 * state: they read their arguments and return new values, so they can be called in any order. The
 * comparison half narrows rows and verses first and words the summary, legend and scrolls line
 * from such lists and counts. The notes half builds on one verse order and on two matching ways of
 * naming the sources, one for the key and one for the summary.
 */
#include "features/insights/domain/edition_witnesses_texts.h"

#include "features/insights/domain/edition_family_orbit.h"
#include "features/lexicon/domain/text_basis_texts.h"

#include <QSet>

#include <algorithm>

// A row without any readings is dropped too, since any_of over an empty range is false. The rows
// kept are whole copies, unavailable readings included.
QList<EditionWitness> availableWitnesses(const EditionWitnesses &comparison)
{
    QList<EditionWitness> available;
    for (const EditionWitness &row : comparison.rows) {
        const bool readable = std::any_of(
            row.readings.cbegin(), row.readings.cend(), [](WitnessReading state) { return state != WitnessReading::unavailable; });
        if (readable) {
            available.append(row);
        }
    }
    return available;
}

QList<int> shownWitnessVerses(const EditionWitnesses &comparison)
{
    // mid stops at the end of the list, so three contested verses give three, and none gives an
    // empty list, which also withholds the family map.
    return comparison.contestedVerses().mid(0, kEditionShownVerses);
}

std::optional<QString> editionBaseAbbreviation(const EditionWitnesses &comparison)
{
    // Searches the unfiltered rows, so a base edition that availableWitnesses would drop still
    // yields its abbreviation.
    for (const EditionWitness &row : comparison.rows) {
        if (row.id == comparison.baseEdition) {
            return row.abbreviation;
        }
    }
    return std::nullopt;
}

bool editionFamilyMapOffered(const EditionWitnesses &comparison)
{
    // The candidates are worked out only once a contested verse is known to exist, because &&
    // stops at the first false operand.
    return !shownWitnessVerses(comparison).isEmpty() && editionFamilyCandidates(comparison).size() >= 3;
}

QStringList presentWitnessKinds(const QList<EditionWitness> &rows)
{
    // One and the same row must both carry a listed id and read present somewhere; a listed row
    // that merely differs or is absent does not count. Aramaic passes two ids in one call, so both
    // Targums together still add the word once.
    const auto presentIn = [&rows](const QStringList &ids) {
        return std::any_of(rows.cbegin(), rows.cend(), [&ids](const EditionWitness &row) {
            return ids.contains(row.id) && std::any_of(row.readings.cbegin(), row.readings.cend(), [](WitnessReading state) {
                return state == WitnessReading::present;
            });
        });
    };
    QStringList kinds;
    if (presentIn({QStringLiteral("onkelos"), QStringLiteral("targum-jonathan")})) {
        kinds << QStringLiteral("Aramaic");
    }
    if (presentIn({QStringLiteral("swete")})) {
        kinds << QStringLiteral("Greek");
    }
    if (presentIn({QStringLiteral("dss")})) {
        kinds << QStringLiteral("a scroll");
    }
    return kinds;
}

QString editionContestSummary(int contested, int inScope, int shown)
{
    QString sentence
        = QStringLiteral("%1 of %2 verses read differently, or are lacking, in at least one edition").arg(contested).arg(inScope);
    // With 12 contested of 51 and 8 shown the clause reads " · first 8 shown"; with equal counts
    // it is left out. The full stop is added last so that it closes the sentence in both cases.
    if (shown < contested) {
        sentence += QStringLiteral(" · first %1 shown").arg(shown);
    }
    return sentence + QLatin1Char('.');
}

QString editionNoContestSentence(int editions, int inScope)
{
    if (inScope == 1) {
        return QStringLiteral("All %1 editions read this verse alike.").arg(editions);
    }
    return QStringLiteral("All %1 editions read these %2 verses alike.").arg(editions).arg(inScope);
}

// The agrees, differs and absent entries appear whatever the rows hold, while present and
// notExtant need a row with that reading. The order of the appends is the order of the legend.
QList<std::pair<WitnessReading, QString>> editionLegendEntries(
    const std::optional<QString> &baseAbbreviation, const QList<EditionWitness> &available)
{
    QList<std::pair<WitnessReading, QString>> entries;
    entries.append({WitnessReading::agrees, QStringLiteral("reads with ") + baseAbbreviation.value_or(QStringLiteral("your text"))});
    entries.append({WitnessReading::differs, QStringLiteral("different reading")});
    const QStringList kinds = presentWitnessKinds(available);
    if (!kinds.isEmpty()) {
        // With a Targum and the "swete" row both reading present, this gives "has the verse
        // (Aramaic · Greek)".
        entries.append({WitnessReading::present, QStringLiteral("has the verse (") + kinds.join(QStringLiteral(" · ")) + QLatin1Char(')')});
    }
    entries.append({WitnessReading::absent, QStringLiteral("absent")});
    const bool notExtant = std::any_of(available.cbegin(), available.cend(), [](const EditionWitness &row) {
        return std::any_of(
            row.readings.cbegin(), row.readings.cend(), [](WitnessReading state) { return state == WitnessReading::notExtant; });
    });
    if (notExtant) {
        entries.append({WitnessReading::notExtant, QStringLiteral("no scroll preserves it")});
    }
    return entries;
}

EditionScrollsText editionScrollsText(const EditionWitness &scrolls, const QList<int> &verses)
{
    const bool single = verses.size() == 1;
    int preserving = 0;
    QSet<QString> names;
    for (const int verse : verses) {
        const WitnessReading state = scrolls.readingOf(verse);
        // A scroll that differs still preserves the verse, so both states count towards the "%1 of
        // %2" figure.
        if (state == WitnessReading::present || state == WitnessReading::differs) {
            ++preserving;
        }
        // A verse without an entry yields an empty string, which split returns as one empty piece;
        // the isEmpty check below keeps it out of the names.
        for (const QString &piece : scrolls.texts.value(verse).split(QStringLiteral(" · "))) {
            const QString name = piece.trimmed();
            if (!name.isEmpty()) {
                names.insert(name);
            }
        }
    }
    // An empty verse list also ends here, with the plural sentence, because single is true for
    // exactly one verse.
    if (names.isEmpty()) {
        return {single ? QStringLiteral("No Dead Sea scroll preserves this verse.")
                       : QStringLiteral("No Dead Sea scroll preserves these verses."),
            QString()};
    }
    // QSet iterates in no fixed order, so without the sort the same verses could list their
    // scrolls differently from run to run. The comparison goes by character code, not by number:
    // "11Q5" comes before "1QIsa".
    QStringList sorted(names.cbegin(), names.cend());
    std::sort(sorted.begin(), sorted.end());
    const QString lead = single ? QStringLiteral("Preserved in ")
                                : QStringLiteral("Scrolls preserve %1 of %2 verses here: ").arg(preserving).arg(verses.size());
    return {lead, sorted.join(QStringLiteral(" · "))};
}

QList<VariationEntry> variationEntries(const BookReadings &readings, int chapter, const QList<int> &verses)
{
    QList<VariationEntry> entries;
    // A verse listed twice contributes its units twice; nothing here removes duplicates.
    for (const int verse : verses) {
        for (const VariationUnit &unit : readings.unitsFor(chapter, verse)) {
            entries.append({verse, unit});
        }
    }
    return entries;
}

QString variationAltText(const AltReading &alt)
{
    // Omission is tested before the text, so an omitted reading never falls through to "reads
    // differently", which is left for an alternative with empty text that is not an omission.
    if (alt.isOmission()) {
        return QStringLiteral("omitted");
    }
    return alt.text.isEmpty() ? QStringLiteral("reads differently") : alt.text;
}

QString variationCredit(const BookReadings &readings)
{
    return readings.isNewTestament() ? QStringLiteral("SBLGNT apparatus · CC BY 4.0")
                                     : QStringLiteral("Open Scriptures Hebrew Bible · CC BY 4.0");
}

QString moreInChapter(int hidden)
{
    return QStringLiteral("+ %1 more in this chapter").arg(hidden);
}

namespace EditionTextBasisTexts {

// Works in two passes: the first follows the caller's order, the second adds what it left out.
// With notes on 2, 5 and 7, the order 5, 2, 5, 9 gives 5, 2, 7: the second 5 is a repeat, 9 has no
// notes, and 7 comes from the basis.
QList<int> verseOrder(const ChapterTextBasis &basis, const QList<int> &order)
{
    QSet<int> withNotes;
    for (const auto &[verse, notes] : basis.notes()) {
        withNotes.insert(verse);
    }
    QList<int> verses;
    for (const int verse : order) {
        if (withNotes.contains(verse) && !verses.contains(verse)) {
            verses.append(verse);
        }
    }
    for (const auto &[verse, notes] : basis.notes()) {
        if (!verses.contains(verse)) {
            verses.append(verse);
        }
    }
    return verses;
}

QList<std::pair<int, TextBasisNote>> pairs(const ChapterTextBasis &basis, const QList<int> &order)
{
    QList<std::pair<int, TextBasisNote>> out;
    // verseOrder returns no verse twice, which pairs relies on: a repeated verse would list its
    // notes again.
    for (const int verse : verseOrder(basis, order)) {
        for (const auto &[held, notes] : basis.notes()) {
            if (held == verse) {
                for (const TextBasisNote &note : notes) {
                    out.append({verse, note});
                }
            }
        }
    }
    return out;
}

QString plainSubject(const QList<TextBasisSource> &sources)
{
    if (sources.size() > 1) {
        return QStringLiteral("the translator");
    }
    // An empty source list falls back to the BSB through the default given to value.
    // possessiveSubject makes the same choice, so the key and the summary name the same source as
    // long as the two change together.
    return sources.value(0, TextBasisSource::bsb) == TextBasisSource::rotherham ? QStringLiteral("Rotherham") : QStringLiteral("the BSB");
}

QString possessiveSubject(const QList<TextBasisSource> &sources)
{
    if (sources.size() > 1) {
        return QStringLiteral("the BSB translators’ and Rotherham’s (1902) notes");
    }
    return sources.value(0, TextBasisSource::bsb) == TextBasisSource::rotherham ? QStringLiteral("Rotherham’s notes (1902)")
                                                                                : QStringLiteral("the BSB translators’ notes");
}

QString summary(const ChapterTextBasis &basis, int shown, bool septuagintShown, bool scrollsShown)
{
    // One witness that reads against the Masoretic Text: its name in mid-sentence form, its number
    // of verses, and whether the matrix shows its row.
    struct Taken
    {
        QString label;
        int count;
        bool rowShown;
    };
    QList<Taken> taken;
    const QList<int> lxx = basis.versesAgainstMt(QStringLiteral("LXX"));
    if (!lxx.isEmpty()) {
        taken.append({QStringLiteral("the Septuagint"), int(lxx.size()), septuagintShown});
    }
    const QList<int> dss = basis.versesAgainstMt(QStringLiteral("DSS"));
    if (!dss.isEmpty()) {
        taken.append({QStringLiteral("the Dead Sea Scrolls"), int(dss.size()), scrollsShown});
    }
    // Past this return taken holds one or two entries, the Septuagint first, which is what makes
    // the fixed indexes 0 and 1 below valid.
    if (taken.isEmpty()) {
        return QStringLiteral("The BSB translators note other witnesses reading against the Masoretic Text here.");
    }
    QString text;
    if (shown == 1) {
        QStringList labels;
        for (const Taken &witness : taken) {
            labels << witness.label;
        }
        text = labels.join(QStringLiteral(" and ")) + (taken.size() == 1 ? QStringLiteral(" reads") : QStringLiteral(" read"))
            + QStringLiteral(" against the Masoretic Text here");
    } else {
        // Counts of 3 and 1 over 8 verses give "the Septuagint reads against the Masoretic Text in
        // 3 of 8 verses here, and the Dead Sea Scrolls in 1".
        text = QStringLiteral("%1 reads against the Masoretic Text in %2 of %3 verses here")
                   .arg(taken[0].label)
                   .arg(taken[0].count)
                   .arg(shown);
        if (taken.size() > 1) {
            text += QStringLiteral(", and %1 in %2").arg(taken[1].label).arg(taken[1].count);
        }
    }
    // The labels start in lower case so that they can also stand inside the sentence; the capital
    // is set once here, after either branch has filled the text.
    text[0] = text[0].toUpper();
    // The hollow dots are pointed at only where their rows are in the matrix.
    const int rows = int(std::count_if(taken.cbegin(), taken.cend(), [](const Taken &witness) { return witness.rowShown; }));
    // Stays empty when no witness has its row shown, and the sentence then goes straight on to ",
    // per …".
    QString dots;
    if (rows == 1) {
        dots = QStringLiteral(" — the hollow dot") + (shown == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" on that row");
    } else if (rows == 2) {
        dots = QStringLiteral(" — the hollow dots on those rows");
    }
    return text + dots + QStringLiteral(", per ") + possessiveSubject(basis.sources()) + QLatin1Char('.');
}

QString credit(const ChapterTextBasis &basis)
{
    const QList<TextBasisSource> sources = basis.sources();
    QStringList parts;
    if (sources.contains(TextBasisSource::bsb)) {
        // The longer "BSB footnotes" is used when the BSB stands alone; beside Rotherham it
        // shrinks to "BSB".
        parts << (sources.size() > 1 ? QStringLiteral("BSB") : QStringLiteral("BSB footnotes"));
    }
    if (sources.contains(TextBasisSource::rotherham)) {
        parts << QStringLiteral("Rotherham 1902");
    }
    parts << QStringLiteral("public domain");
    return parts.join(QStringLiteral(" · "));
}

QString title(int chapter, const std::optional<int> &single)
{
    return single ? QStringLiteral("Translators’ notes · %1:%2").arg(chapter).arg(*single) : QStringLiteral("Translators’ notes");
}

// Yields at most one entry per group, however many notes share it, and none for an empty list.
// Every kind other than departs falls into the second group, so a new kind would be described as
// reading with the MT. The subject follows the sources passed in, not the notes shown.
QList<KeyEntry> keyEntries(const QList<TextBasisNote> &shown, const QList<TextBasisSource> &sources)
{
    const QString subject = plainSubject(sources);
    QList<KeyEntry> entries;
    if (std::any_of(shown.cbegin(), shown.cend(), [](const TextBasisNote &note) { return note.kind == TextBasisKind::departs; })) {
        entries.append({true, subject + QStringLiteral(" follows that witness, not the MT")});
    }
    if (std::any_of(shown.cbegin(), shown.cend(), [](const TextBasisNote &note) { return note.kind != TextBasisKind::departs; })) {
        entries.append({false, subject + QStringLiteral(" reads with the MT")});
    }
    return entries;
}

QString rowAccessibleName(const std::optional<QString> &label)
{
    return QStringLiteral("Translators’ note") + (label ? QStringLiteral(" on ") + *label : QString())
        + QStringLiteral(". Open the verse in the reader.");
}

} // namespace EditionTextBasisTexts
