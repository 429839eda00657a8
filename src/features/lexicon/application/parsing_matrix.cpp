/*
 * Sorts a word's tagged uses into a two-axis grid of parses, tallies its surface forms and words
 * the strongest cell as a sentence. `build` first decodes the tokens and weighs verbs against
 * nominals, which fixes the axes; a second pass puts each token in a cell, and a third tallies
 * forms over all tokens. `parsed` and `forms` run parallel to the tokens, so one index means the
 * same token in every pass. The lists carry first-met order, which settles ties, while the hashes
 * only hold positions in them.
 */
#include "features/lexicon/application/parsing_matrix.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Form counts in first-met order, so that the first of equal counts wins.
struct ParsingFormTally
{
    // Entries are only appended, never moved or removed, so the positions kept in `at` stay valid.
    QList<std::pair<QString, int>> counts;
    QHash<QString, qsizetype> at;

    // The form's place in `counts`.
    qsizetype add(const QString &form)
    {
        const auto it = at.constFind(form);
        if (it != at.cend()) {
            ++counts[*it].second;
            return *it;
        }
        // The size before the append is the new entry's position; the two steps cannot be swapped
        // as they stand.
        at.insert(form, counts.size());
        counts.append({form, 1});
        return counts.size() - 1;
    }

    QString top() const
    {
        const std::pair<QString, int> *best = nullptr;
        for (const auto &entry : counts) {
            // Strictly greater, so an equal later count does not replace the earlier one: counts
            // 2, 3, 3 pick the second entry.
            if (!best || entry.second > best->second) {
                best = &entry;
            }
        }
        return best ? best->first : QString();
    }
};

void appendAxisValueOnce(QStringList &list, const QString &value)
{
    if (!list.contains(value)) {
        list.append(value);
    }
}

} // namespace

const ParsingCell *ParsingMatrix::cell(const QString &key) const
{
    for (const ParsingCell &candidate : cells) {
        if (candidate.key() == key) {
            return &candidate;
        }
    }
    return nullptr;
}

std::optional<ParsingCell> ParsingMatrix::dominant() const
{
    const ParsingCell *best = nullptr;
    for (const ParsingCell &candidate : cells) {
        if (!best || candidate.count > best->count) {
            best = &candidate;
        }
    }
    return best ? std::optional<ParsingCell>(*best) : std::nullopt;
}

int ParsingMatrix::maxCount() const
{
    int most = 0;
    for (const ParsingCell &candidate : cells) {
        most = std::max(most, candidate.count);
    }
    return most;
}

std::optional<QString> ParsingMatrix::finding() const
{
    const std::optional<ParsingCell> top = dominant();
    if (!top || total == 0 || cells.size() < 2) {
        return std::nullopt;
    }
    const double share = double(top->count) / total;
    // The limit itself passes: 7 of 20 is 0.35 and gives a sentence, 6 of 18 (about 0.33) gives
    // none.
    if (share < 0.35) {
        return std::nullopt;
    }
    return QStringLiteral("Most often ") + top->row.toLower() + QLatin1Char(' ') + top->column.toLower() + QStringLiteral(" — ")
        + QString::number(top->count) + QStringLiteral(" of ") + QString::number(total) + QStringLiteral(" (")
        + QString::number(qint64(std::round(share * 100))) + QStringLiteral("%), as ") + top->topForm + QLatin1Char('.');
}

std::optional<ParsingMatrix> ParsingMatrix::build(bool isHebrew, std::optional<LexicalGender> gender, const QList<LexemeToken> &tokens)
{
    if (tokens.isEmpty()) {
        return std::nullopt;
    }
    QList<ParsedMorphology> parsed;
    parsed.reserve(tokens.size());
    int verbs = 0;
    int nominals = 0;
    // A word's uses share a few codes: decode each once.
    QHash<QString, ParsedMorphology> byCode;
    for (const LexemeToken &token : tokens) {
        auto known = byCode.constFind(token.morph);
        if (known == byCode.cend()) {
            // The gender is applied before the result is stored, so the cache holds for this
            // call's gender only.
            known = byCode.insert(token.morph, LexicalGenderLookup::apply(MorphologyDecoder::decode(token.morph), gender));
        }
        parsed.append(*known);
        switch (parsed.last().pos) {
        case MorphPos::verb:
            ++verbs;
            break;
        case MorphPos::noun:
        case MorphPos::adjective:
        case MorphPos::article:
        case MorphPos::pronoun:
            ++nominals;
            break;
        // Other parts of speech have no say in the axes, but their parses stay in the list to keep
        // it aligned with the tokens.
        default:
            break;
        }
    }
    if (verbs == 0 && nominals == 0) {
        return std::nullopt;
    }
    ParsingMatrix matrix;
    // A tie goes to the verb axes: three nominal and three verbal uses are laid out as a verb.
    const bool nominal = nominals > verbs;
    matrix.axes = isHebrew ? (nominal ? ParsingAxes::hebrewNominal : ParsingAxes::hebrewVerb)
                           : (nominal ? ParsingAxes::greekNominal : ParsingAxes::greekVerb);
    matrix.gender = gender;

    QList<std::pair<ParsingBucket, int>> counted;
    QHash<QString, qsizetype> cellAt;
    QList<ParsingFormTally> cellForms;
    QStringList seenRows;
    QStringList seenColumns;
    QList<QString> forms(tokens.size());
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // Filled before the bucket test, so that a word without a cell still reaches the list of
        // forms below.
        forms[i] = tokens[i].displayForm();
        const std::optional<ParsingBucket> place = bucket(matrix.axes, parsed[i]);
        if (!place) {
            ++matrix.unparsed;
            continue;
        }
        const QString key = parsingCellKey(place->first, place->second);
        auto it = cellAt.constFind(key);
        if (it == cellAt.cend()) {
            // `counted` and `cellForms` grow together, so one stored position serves both.
            it = cellAt.insert(key, counted.size());
            counted.append({*place, 0});
            cellForms.append(ParsingFormTally());
        }
        ++counted[*it].second;
        // A word without a surface form still counts in its cell; it just cannot become the cell's
        // top form.
        if (!forms[i].isEmpty()) {
            cellForms[*it].add(forms[i]);
        }
        appendAxisValueOnce(seenRows, place->first);
        appendAxisValueOnce(seenColumns, place->second);
    }
    if (counted.isEmpty()) {
        return std::nullopt;
    }
    for (qsizetype c = 0; c < counted.size(); ++c) {
        matrix.cells.append(ParsingCell{counted[c].first.first, counted[c].first.second, counted[c].second, cellForms[c].top()});
        matrix.total += counted[c].second;
    }

    ParsingFormTally all;
    QList<QString> parses;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (forms[i].isEmpty()) {
            continue;
        }
        // `parses` has one entry per distinct form so far, so the returned place equals its size
        // only for a new form. Forms a, b, a return 0, 1, 0 against sizes 0, 1, 2: the first two
        // add a summary, the third does not.
        if (all.add(forms[i]) == parses.size()) {
            parses.append(parsed[i].summary());
        }
    }
    for (qsizetype f = 0; f < all.counts.size(); ++f) {
        matrix.forms.append(ParsingForm{all.counts[f].second, all.counts[f].first, parses[f]});
    }
    // The sort must be stable to keep equal counts in first-met order. It comes after the pairing
    // above, which relies on `all.counts` and `parses` sharing positions.
    std::stable_sort(matrix.forms.begin(), matrix.forms.end(), [](const ParsingForm &a, const ParsingForm &b) { return a.count > b.count; });

    matrix.rows = orderedAxis(seenRows, rowLabel(matrix.axes), fullRows(matrix.axes));
    matrix.columns = orderedAxis(seenColumns, columnLabel(matrix.axes), fullColumns(matrix.axes));
    return matrix;
}
