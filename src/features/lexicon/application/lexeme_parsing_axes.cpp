/*
 * Places a decoded word in a two-axis matrix and puts the words along each axis in a stable order.
 * The layout picks two features of the morphology, the pair becomes a cell, and the cell becomes a
 * text key that filters can carry and compare. An axis is ordered by looking up its label in a
 * fixed table, so the labels serve both as display text and as lookup keys. The second half reads
 * a concordance row: it picks out the matched tokens and lists their parsing codes, raw or
 * decoded. Nothing here keeps state beyond the constant tables, which are built on first use.
 */
#include "features/lexicon/application/lexeme_parsing_axes.h"

#include "features/lexicon/application/lexicon_concordance.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

const QStringList &parsingCaseOrder()
{
    static const QStringList order{QStringLiteral("Nominative"), QStringLiteral("Genitive"), QStringLiteral("Dative"),
        QStringLiteral("Accusative"), QStringLiteral("Vocative")};
    return order;
}

const QStringList &parsingSingularPlural()
{
    static const QStringList order{QStringLiteral("Singular"), QStringLiteral("Plural")};
    return order;
}

// Axis name -> its values in display order.
const QHash<QString, QStringList> &parsingCanonicalOrders()
{
    // Each label that rowLabel and columnLabel return is a key here. Renaming a label on one side
    // alone makes orderedAxis miss the entry and fall back to plain sorting. The value words must
    // match the decoder's spelling exactly, or they land in the sorted tail after the known ones.
    static const QHash<QString, QStringList> orders{
        {QStringLiteral("Case"), parsingCaseOrder()},
        {QStringLiteral("Number"), {QStringLiteral("Singular"), QStringLiteral("Dual"), QStringLiteral("Plural")}},
        {QStringLiteral("Gender"),
            {QStringLiteral("Masculine"), QStringLiteral("Feminine"), QStringLiteral("Neuter"), QStringLiteral("Common"),
                QStringLiteral("Both genders")}},
        {QStringLiteral("Tense"),
            {QStringLiteral("Present"), QStringLiteral("Imperfect"), QStringLiteral("Future"), QStringLiteral("Aorist"),
                QStringLiteral("Perfect"), QStringLiteral("Pluperfect")}},
        {QStringLiteral("Voice"),
            {QStringLiteral("Active"), QStringLiteral("Middle"), QStringLiteral("Passive"), QStringLiteral("Middle or passive"),
                QStringLiteral("Middle deponent"), QStringLiteral("Passive deponent"), QStringLiteral("Middle or passive deponent")}},
        {QStringLiteral("Stem"),
            {QStringLiteral("Qal"), QStringLiteral("Niphal"), QStringLiteral("Piel"), QStringLiteral("Pual"), QStringLiteral("Hiphil"),
                QStringLiteral("Hophal"), QStringLiteral("Hithpael")}},
        {QStringLiteral("Aspect"),
            {QStringLiteral("Perfect"), QStringLiteral("Sequential perfect"), QStringLiteral("Imperfect"),
                QStringLiteral("Sequential imperfect"), QStringLiteral("Conjunctive imperfect"), QStringLiteral("Cohortative"),
                QStringLiteral("Jussive"), QStringLiteral("Imperative"), QStringLiteral("Infinitive construct"),
                QStringLiteral("Infinitive absolute"), QStringLiteral("Participle"), QStringLiteral("Passive participle")}},
    };
    return orders;
}

} // namespace

QString rowLabel(ParsingAxes axes)
{
    switch (axes) {
    case ParsingAxes::greekNominal:
        return QStringLiteral("Case");
    case ParsingAxes::greekVerb:
        return QStringLiteral("Tense");
    case ParsingAxes::hebrewNominal:
        return QStringLiteral("Gender");
    case ParsingAxes::hebrewVerb:
        // Leaves the switch for the shared return below, so the function returns a label on each
        // path without a default case; a compiler can then still warn when a new layout is not
        // handled.
        break;
    }
    return QStringLiteral("Stem");
}

QString columnLabel(ParsingAxes axes)
{
    switch (axes) {
    case ParsingAxes::greekVerb:
        return QStringLiteral("Voice");
    case ParsingAxes::hebrewVerb:
        return QStringLiteral("Aspect");
    case ParsingAxes::greekNominal:
    case ParsingAxes::hebrewNominal:
        break;
    }
    return QStringLiteral("Number");
}

QStringList fullRows(ParsingAxes axes)
{
    // An empty list means the axis has no fixed values and shows just those that were seen.
    return axes == ParsingAxes::greekNominal ? parsingCaseOrder() : QStringList();
}

QStringList fullColumns(ParsingAxes axes)
{
    return axes == ParsingAxes::greekNominal || axes == ParsingAxes::hebrewNominal ? parsingSingularPlural() : QStringList();
}

std::optional<ParsingBucket> bucket(ParsingAxes axes, const ParsedMorphology &morphology)
{
    // Pointers to the optional fields let one check and one return serve all four layouts without
    // copying strings. They point into `morphology`, so they are valid only within this call.
    const std::optional<QString> *row = nullptr;
    const std::optional<QString> *column = nullptr;
    switch (axes) {
    case ParsingAxes::greekNominal:
        row = &morphology.grammaticalCase;
        column = &morphology.number;
        break;
    case ParsingAxes::greekVerb:
        row = &morphology.tense;
        column = &morphology.voice;
        break;
    case ParsingAxes::hebrewNominal:
        row = &morphology.gender;
        column = &morphology.number;
        break;
    case ParsingAxes::hebrewVerb:
        row = &morphology.stem;
        // The decoder keeps the Hebrew verb form in the same field as the Greek tense, so the
        // column labelled "Aspect" is read from `tense`.
        column = &morphology.tense;
        break;
    }
    // The first star follows the pointer and the test asks whether the optional is filled; the
    // second star in the return below unwraps the text.
    if (!*row || !*column) {
        return std::nullopt;
    }
    return ParsingBucket{**row, **column};
}

QString parsingCellKey(const QString &row, const QString &column)
{
    // The bar is the separator cellLabel splits at, so neither word may contain one. Spaces are
    // fine: "Aorist" and "Middle or passive" give "Aorist|Middle or passive", shown as "aorist
    // middle or passive".
    return row + QLatin1Char('|') + column;
}

QString cellLabel(const QString &cellKey)
{
    return cellKey.split(QLatin1Char('|')).join(QLatin1Char(' ')).toLower();
}

QStringList orderedAxis(const QStringList &seen, const QString &axisName, const QStringList &full)
{
    // Merges both lists without duplicates. The order of `values` does not reach the result, since
    // both ways out of the function reorder it.
    QStringList values;
    QSet<QString> met;
    for (const QStringList *list : {&seen, &full}) {
        for (const QString &value : *list) {
            if (!met.contains(value)) {
                met.insert(value);
                values.append(value);
            }
        }
    }
    const auto canonical = parsingCanonicalOrders().constFind(axisName);
    if (canonical == parsingCanonicalOrders().cend()) {
        std::sort(values.begin(), values.end());
        return values;
    }
    QStringList ordered;
    for (const QString &value : *canonical) {
        // remove() is true when the value was present, and it also takes the value out of `met`.
        // What is left in `met` after the loop is what the table does not know. With "Plural" and
        // "Collective" seen on the "Number" axis and singular and plural as the full values, this
        // yields "Singular", "Plural", and the tail adds "Collective".
        if (met.remove(value)) {
            ordered.append(value);
        }
    }
    QStringList rest;
    for (const QString &value : values) {
        if (met.contains(value)) {
            rest.append(value);
        }
    }
    std::sort(rest.begin(), rest.end());
    return ordered + rest;
}

// Decodes the token anew on each call and builds its key the same way as any other cell key, so
// matching is plain, case-sensitive text equality. A token that lacks one of the two features
// matches no cell.
bool tokenMatchesCell(const LexemeToken &token, ParsingAxes axes, const QString &cellKey, std::optional<LexicalGender> gender)
{
    const std::optional<ParsingBucket> cell
        = bucket(axes, LexicalGenderLookup::apply(MorphologyDecoder::decode(token.morph), gender));
    return cell && parsingCellKey(cell->first, cell->second) == cellKey;
}

// ---- The parsing read-outs of one concordance row ----

QString LexemeOccurrence::reference() const
{
    return QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

QList<LexemeToken> LexemeOccurrence::matches() const
{
    QList<LexemeToken> tokensMatched;
    tokensMatched.reserve(matchIndexes.size());
    for (const int index : matchIndexes) {
        // Indexes outside the token list are skipped, so the result can be shorter than
        // matchIndexes. Both code lists below rely on this.
        if (index >= 0 && index < tokens.size()) {
            tokensMatched.append(tokens[index]);
        }
    }
    return tokensMatched;
}

QStringList LexemeOccurrence::rawParsingCodes() const
{
    QStringList codes;
    for (const LexemeToken &token : matches()) {
        // The linear search keeps codes in the order they are first met, which a set would lose.
        if (!token.morph.isEmpty() && !codes.contains(token.morph)) {
            codes.append(token.morph);
        }
    }
    return codes;
}

QStringList LexemeOccurrence::parsingCodes() const
{
    QStringList codes;
    for (const LexemeToken &token : matches()) {
        if (token.morph.isEmpty()) {
            continue;
        }
        const ParsedMorphology parsed = MorphologyDecoder::decode(token.morph);
        // A code the decoder cannot classify is shown as it stands. Duplicates are checked on the
        // final text, so two raw codes with the same summary become one entry and this list can be
        // shorter than the raw one.
        const QString code = parsed.pos == MorphPos::other ? token.morph : parsed.summary();
        if (!codes.contains(code)) {
            codes.append(code);
        }
    }
    return codes;
}
