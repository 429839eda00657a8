#pragma once

#include "features/insights/data/book_readings.h"
#include "features/insights/domain/chapter_text_basis.h"
#include "features/insights/domain/edition_witness_rows.h"
#include "services/bible/bsb_text_basis.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What the Editions card says about one comparison: which rows and verses its matrix
// shows, its summary and legend, the scrolls line, the variation units listed and the
// translators' notes.

// The matrix shows at most this many contested verses.
constexpr int kEditionShownVerses = 8;

// The rows with at least one verse that is not unavailable, in row order.
QList<EditionWitness> availableWitnesses(const EditionWitnesses &comparison);
// The first eight contested verses.
QList<int> shownWitnessVerses(const EditionWitnesses &comparison);
// The abbreviation of the first row (of all rows) that carries the base id; none without.
std::optional<QString> editionBaseAbbreviation(const EditionWitnesses &comparison);
// Whether the family map is offered: a verse shown and three or more family candidates.
bool editionFamilyMapOffered(const EditionWitnesses &comparison);

// "Aramaic" (a Targum), "Greek" (the Septuagint), "a scroll", in this order, for the rows
// that read present somewhere.
QStringList presentWitnessKinds(const QList<EditionWitness> &rows);

// "7 of 51 verses read differently, or are lacking, in at least one edition" with
// " · first 8 shown" when fewer are shown than contested, then ".".
QString editionContestSummary(int contested, int inScope, int shown);
// "All 2 editions read these 51 verses alike." ("… read this verse alike." for one verse).
QString editionNoContestSentence(int editions, int inScope);

// The legend's labels in dot order, each with its reading.
QList<std::pair<WitnessReading, QString>> editionLegendEntries(
    const std::optional<QString> &baseAbbreviation, const QList<EditionWitness> &available);

// The scrolls line of the "dss" row over the verses in scope: `names` empty gives the
// "No Dead Sea scroll …" sentence in `lead`.
struct EditionScrollsText
{
    QString lead;
    // The scroll names, each once, sorted, joined by " · ".
    QString names;
};
EditionScrollsText editionScrollsText(const EditionWitness &scrolls, const QList<int> &verses);

// The variation units of the verses listed, verse by verse in stored order.
struct VariationEntry
{
    int verse = 0;
    VariationUnit unit;
};
QList<VariationEntry> variationEntries(const BookReadings &readings, int chapter, const QList<int> &verses);
// How an alternative reads in the list: "omitted", its text, or "reads differently".
QString variationAltText(const AltReading &alt);
// "SBLGNT apparatus · CC BY 4.0" for the New Testament apparatus, else the Hebrew notes'
// credit: what the Old Testament units here are generated from.
QString variationCredit(const BookReadings &readings);
// "+ 3 more in this chapter".
QString moreInChapter(int hidden);

// The translators' notes as the card lists them.
namespace EditionTextBasisTexts {
// The verses of `order` that have notes, then the basis' other verses, in basis order.
QList<int> verseOrder(const ChapterTextBasis &basis, const QList<int> &order);
// (verse, note) for each verse in that order, each note in order.
QList<std::pair<int, TextBasisNote>> pairs(const ChapterTextBasis &basis, const QList<int> &order);
// "the BSB" / "the BSB translators’ notes", Rotherham's, or the translator(s') for both.
QString plainSubject(const QList<TextBasisSource> &sources);
QString possessiveSubject(const QList<TextBasisSource> &sources);
// The opening sentence for `shown` verses. The dots clause ("— the hollow dots on that
// row") is said only of the rows the matrix shows (`septuagintShown`, `scrollsShown`).
QString summary(const ChapterTextBasis &basis, int shown, bool septuagintShown, bool scrollsShown);
// "BSB footnotes · public domain", "BSB · Rotherham 1902 · public domain", ….
QString credit(const ChapterTextBasis &basis);
// "Translators’ notes · 3:16" for one verse, else "Translators’ notes".
QString title(int chapter, const std::optional<int> &single);
// The key's entries for the notes shown: the departing one first, then the other.
struct KeyEntry
{
    bool departs = false;
    QString label;
};
QList<KeyEntry> keyEntries(const QList<TextBasisNote> &shown, const QList<TextBasisSource> &sources);
// "Translators’ note on 3:16. Open the verse in the reader."
QString rowAccessibleName(const std::optional<QString> &label);
} // namespace EditionTextBasisTexts
