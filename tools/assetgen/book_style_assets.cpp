/*
 * Measures the style of each Bible book from tagged text and writes one JSON file per book plus an
 * index. Words are first counted per chapter and book by word class and Strong's number; each
 * testament is then worked out by itself into rates, medians, neighbours, map positions and
 * chapter shifts. The rounded results feed both the JSON and the records the app should read, and
 * the two are compared before a file joins the output. generate drives this, replaces the asset
 * folder and records the decisions in the manifest. The class order of one enum runs through the
 * counts, rates and tables.
 */
#include "book_style_assets.h"

#include "asset_writer.h"
#include "book_codes.h"
#include "generator_failure.h"

#include "constants/bible_books.h"
#include "services/insights/book_style.h"
#include "utils/json_table.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace BookStyleAssets {

namespace {

// These values index ClassCounts, the rate lists and the rows of styleTable(), so enum and table
// must keep the same order. kClassCount stays last, as it gives the number of classes.
enum StyleClassIndex { kNoun, kName, kVerb, kAdjective, kAdverb, kPronoun, kArticle, kPreposition, kConjunction, kParticle, kClassCount };

using ClassCounts = std::array<int, kClassCount>;

// The greek and hebrew texts only describe the rules for the manifest. The sorting itself is done
// in greekClasses and hebrewClasses, so a change of rule has to be made in both places.
struct StyleTableRow
{
    WordClass wordClass;
    QStringList greek;
    QStringList hebrew;
};

// What each class gathers, in both code schemes; the decisions the manifest records.
const QList<StyleTableRow> &styleTable()
{
    // Rows are found by position: the third row, verb, answers to kVerb = 2. A row inserted here
    // without its enum value would shift the labels of all rates after it.
    static const QList<StyleTableRow> table = {
        {{QStringLiteral("noun"), QStringLiteral("Nouns")}, {QStringLiteral("N- (titles and peoples -T included)")},
            {QStringLiteral("Nc"), QStringLiteral("Ng"), QStringLiteral("Nx")}},
        {{QStringLiteral("name"), QStringLiteral("Names")}, {QStringLiteral("N-...-P"), QStringLiteral("N-...-L")}, {QStringLiteral("Np")}},
        {{QStringLiteral("verb"), QStringLiteral("Verbs")}, {QStringLiteral("V-")}, {QStringLiteral("V")}},
        {{QStringLiteral("adjective"), QStringLiteral("Adjectives")}, {QStringLiteral("A-")},
            {QStringLiteral("A (Aa, Ac cardinal, Ao ordinal, Ag gentilic)")}},
        {{QStringLiteral("adverb"), QStringLiteral("Adverbs")}, {QStringLiteral("ADV")}, {QStringLiteral("D")}},
        {{QStringLiteral("pronoun"), QStringLiteral("Pronouns")},
            {QStringLiteral("P- personal"), QStringLiteral("D- demonstrative"), QStringLiteral("R- relative"),
                QStringLiteral("I- interrogative"), QStringLiteral("X- indefinite"), QStringLiteral("F- reflexive"),
                QStringLiteral("S- possessive"), QStringLiteral("C- reciprocal"), QStringLiteral("K- correlative"),
                QStringLiteral("Q- correlative or interrogative")},
            {QStringLiteral("P"), QStringLiteral("Sp pronominal suffix")}},
        {{QStringLiteral("article"), QStringLiteral("Articles")}, {QStringLiteral("T-")}, {QStringLiteral("Td")}},
        {{QStringLiteral("preposition"), QStringLiteral("Prepositions")}, {QStringLiteral("PREP")},
            {QStringLiteral("R (Rd, the preposition with the article folded in, counts once, here)")}},
        {{QStringLiteral("conjunction"), QStringLiteral("Conjunctions")}, {QStringLiteral("CONJ"), QStringLiteral("COND")},
            {QStringLiteral("C")}},
        {{QStringLiteral("particle"), QStringLiteral("Particles")}, {QStringLiteral("PRT"), QStringLiteral("INJ")},
            {QStringLiteral("T but Td (Ta, Te, Ti, Tj, Tm, Tn, To, Tr)"), QStringLiteral("Sd directional he"),
                QStringLiteral("Sh paragogic he"), QStringLiteral("Sn paragogic nun")}},
    };
    return table;
}

double styleRound(double value)
{
    // Rounds to four decimals, for example 12.34567 to 123456.7, then 123457, then 12.3457. With
    // -0.00001 std::round gives -0.0, which compares equal to 0.0 and so leaves as plain 0.0.
    const double rounded = std::round(value * 10000.0) / 10000.0;
    // A tiny negative value must not be written as -0.0.
    return rounded == 0.0 ? 0.0 : rounded;
}

double styleRate(int count, int tokens)
{
    // Occurrences per 1,000 tokens: 30 in 1,500 tokens give 20. The leading 1000.0 makes the whole
    // sum floating point, and a text without tokens has rate 0 instead of a division by zero.
    return tokens > 0 ? 1000.0 * count / tokens : 0.0;
}

QString styleBookName(const QString &bookId)
{
    // An id missing from the canon table stands in for its own name.
    const BibleBookEntry *entry = bibleBookEntry(bookId);
    return entry ? entry->englishName : bookId;
}

// Raw counts of one chapter. hebrewTokens takes in every token of a TAHOT chapter, the Aramaic
// ones too, as it is the divisor of the Aramaic share; it stays 0 for Greek. The class counts may
// add up to more than tokens, since one Hebrew word can fall in several classes.
struct StyleChapterCount
{
    int n = 0;
    int tokens = 0;
    int verses = 0;
    int hebrewTokens = 0;
    int aramaicTokens = 0;
    int poetryVerses = 0;
    ClassCounts classes{};
};

// Raw counts of one book, with nothing rounded. A book without tagged text keeps tagged false and
// zeros, but still goes through styleTestament and gets its file. The sequence is as long as
// tokens, which the vocabulary windows rely on when they index it.
struct StyleBookCount
{
    QString id;
    QString testament;
    bool tagged = false;
    int tokens = 0;
    int verses = 0;
    ClassCounts classes{};
    // Uses per Strong's number, sorted by key, so that later ties are settled the same way in
    // every run.
    std::map<QString, int> lemmas;
    // One entry per token in reading order, empty for a word without a number.
    std::vector<QString> sequence;
    QList<StyleChapterCount> chapters;
};

// Turns a JSON key into a chapter or verse number. Keys such as "0", "-1" or "3a" fail the
// generation, so the callers deal with positive numbers only.
int styleKeyNumber(const std::string &key, const QString &bookId, const char *what)
{
    bool ok = false;
    const int number = qs(key).toInt(&ok);
    if (!ok || number <= 0) {
        failGeneration(QStringLiteral("book style: %1 has a %2 key \"%3\" that is no number").arg(bookId, QLatin1String(what), qs(key)));
    }
    return number;
}

void styleCountBook(
    StyleBookCount &book, const LexemeIndexBuilder::TaggedBook &tagged, const PoetryFlag &poetry, std::map<QString, int> &unknownCodes)
{
    // The corpus picks the code scheme for the whole book; any corpus but TAHOT is read with the
    // Greek rules.
    const bool hebrew = tagged.corpus == QLatin1String("TAHOT");
    const JsonTable chapters = parseJsonTable(tagged.json);
    if (!chapters.is_object()) {
        failGeneration(QStringLiteral("book style: %1 is not tagged text").arg(tagged.bookId));
    }
    // The table's keys sort as text; chapters and verses are walked in number order.
    std::map<int, const JsonTable *> byChapter;
    // As text "10" comes before "2"; the int keys of the map put 2 first. This order matters
    // because the token sequence is later cut into windows. The map holds pointers into
    // `chapters`, which therefore has to outlive the walk below.
    for (auto chapter = chapters.begin(); chapter != chapters.end(); ++chapter) {
        if (!chapter->is_object()) {
            failGeneration(QStringLiteral("book style: %1 chapter %2 is not an object").arg(tagged.bookId, qs(chapter.key())));
        }
        byChapter[styleKeyNumber(chapter.key(), tagged.bookId, "chapter")] = &*chapter;
    }
    book.tagged = true;
    for (const auto &[chapterNumber, chapterJson] : byChapter) {
        StyleChapterCount chapter;
        chapter.n = chapterNumber;
        std::map<int, const JsonTable *> byVerse;
        for (auto verse = chapterJson->begin(); verse != chapterJson->end(); ++verse) {
            byVerse[styleKeyNumber(verse.key(), tagged.bookId, "verse")] = &*verse;
        }
        for (const auto &[verseNumber, rows] : byVerse) {
            // A verse counts even if its word list is empty, so verses can grow while tokens does
            // not.
            ++chapter.verses;
            // The flag may be an empty function, when no translation supplies a layout; no verse
            // then counts as poetry.
            if (poetry && poetry(book.id, chapterNumber, verseNumber)) {
                ++chapter.poetryVerses;
            }
            if (!rows->is_array()) {
                failGeneration(
                    QStringLiteral("book style: %1 %2:%3 is not a list of words").arg(tagged.bookId).arg(chapterNumber).arg(verseNumber));
            }
            for (const JsonTable &row : *rows) {
                // The lemma index's rule for what a word is, so both count the same tokens.
                if (!row.is_array() || row.size() < 2 || !row[0].is_string()) {
                    // A row passed over here enters no count at all, neither tokens nor the
                    // sequence, which keeps the two the same length.
                    continue;
                }
                ++chapter.tokens;
                // A word without a number is still a token and lowers the rates of the others, but
                // it adds no lemma.
                const QString strong = row[1].is_string() ? qs(row[1].get<std::string>()).trimmed() : QString();
                if (!strong.isEmpty()) {
                    ++book.lemmas[strong];
                }
                // Pushed even when empty, so that position t in the sequence is the book's token
                // t.
                book.sequence.push_back(strong);
                // A missing code becomes an empty string, which both classifiers report as
                // unknown, so such words show up in the manifest under the bare corpus name.
                const QString code = row.size() > 2 && row[2].is_string() ? qs(row[2].get<std::string>()) : QString();
                if (hebrew) {
                    ++chapter.hebrewTokens;
                    // A TAHOT code opens with its language letter, so this looks at the language
                    // and not at a word class.
                    if (code.startsWith(QLatin1Char('A'))) {
                        ++chapter.aramaicTokens;
                    }
                }
                const CodeClasses classes = hebrew ? hebrewClasses(code) : greekClasses(code);
                // One count for each class the code yields: a Hebrew preposition joined to a noun
                // raises two classes but tokens only once.
                for (int index : classes.classes) {
                    ++chapter.classes[index];
                }
                if (!classes.unknown.isEmpty()) {
                    // The whole code is counted once per word, however many of its morphemes were
                    // not recognised. The corpus prefix keeps equal codes of the two schemes
                    // apart.
                    ++unknownCodes[(hebrew ? QStringLiteral("TAHOT ") : QStringLiteral("TAGNT ")) + code];
                }
            }
        }
        // Book totals are the sums of the chapter counts, so a book and its chapters cannot
        // disagree.
        book.tokens += chapter.tokens;
        book.verses += chapter.verses;
        for (int c = 0; c < kClassCount; ++c) {
            book.classes[c] += chapter.classes[c];
        }
        book.chapters.append(chapter);
    }
}

// Unrounded class rates in enum order. For Hebrew they may add up to more than 1,000, because a
// word can count in several classes.
QList<double> styleProfile(const ClassCounts &counts, int tokens)
{
    QList<double> rates;
    for (int c = 0; c < kClassCount; ++c) {
        rates.append(styleRate(counts[c], tokens));
    }
    return rates;
}

// Takes its argument by value, as sorting reorders it. With 2, 4, 10 and 20 the middle is index 2
// and the result (4 + 10) / 2 = 7; an empty list gives 0.
double styleMedian(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

struct StyleNeighbourOut
{
    QString id;
    double delta = 0;
};

// Figures of one chapter, with shares and rates already rounded, ready for both the JSON and the
// record.
struct StyleChapterOut
{
    int n = 0;
    int tokens = 0;
    int verses = 0;
    double shift = 0;
    double aramaic = 0;
    double poetry = 0;
    QList<double> profile;
};

// Rounded results of one book. x and y are set together, for eligible books only; lemmasPer1000
// needs at least one whole window, and farthest a second eligible book. The optionals keep "not
// available" apart from a true 0.
struct StyleBookOut
{
    QString id;
    QString testament;
    bool tagged = false;
    int tokens = 0;
    int verses = 0;
    double wordsPerVerse = 0;
    bool eligible = false;
    QList<double> profile;
    int lemmas = 0;
    int hapax = 0;
    double hapaxShare = 0;
    int windows = 0;
    std::optional<double> lemmasPer1000;
    QList<StyleNeighbourOut> nearest;
    std::optional<StyleNeighbourOut> farthest;
    std::optional<double> x;
    std::optional<double> y;
    QList<StyleChapterOut> chapters;
};

// Results shared by the books of one testament: median and max hold one value per class in enum
// order, and lemmaFeatures lists the chosen lemmas, most frequent first.
struct StyleTestamentOut
{
    QString key;
    QList<double> median;
    QList<double> max;
    QStringList lemmaFeatures;
    QList<StyleBookOut> books;
};

// Euclidean distance; {1, 2} and {4, 6} give the root of 9 + 16, which is 5. The length of `a`
// rules the loop, so `b` must be at least as long.
double styleDistance(const std::vector<double> &a, const std::vector<double> &b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    }
    return std::sqrt(sum);
}

// The principal axis of the rows' covariance by power iteration from a fixed start,
// orthogonal to `against` when given. A zero covariance gives the zero axis.
std::vector<double> stylePrincipalAxis(
    const std::vector<std::vector<double>> &rows, const std::vector<double> &start, const std::vector<double> *against)
{
    // The start vector sets the number of dimensions, and every row must have as many values.
    const size_t dims = start.size();
    std::vector<double> axis = start;
    // Subtracts the part of v that runs along `against`. The formula holds for a vector of length
    // 1; a zero vector takes nothing away.
    const auto orthogonalise = [&](std::vector<double> &v) {
        if (!against) {
            return;
        }
        double dot = 0;
        for (size_t i = 0; i < dims; ++i) {
            dot += v[i] * (*against)[i];
        }
        for (size_t i = 0; i < dims; ++i) {
            v[i] -= dot * (*against)[i];
        }
    };
    // Scales v to length 1, or returns false and leaves it alone if it is all zeros, which has no
    // direction to keep.
    const auto normalise = [&](std::vector<double> &v) {
        double norm = 0;
        for (double value : v) {
            norm += value * value;
        }
        norm = std::sqrt(norm);
        if (norm == 0) {
            return false;
        }
        for (double &value : v) {
            value /= norm;
        }
        return true;
    };
    // A start lying wholly along `against` can vanish here, and the axis is then all zeros.
    orthogonalise(axis);
    if (!normalise(axis)) {
        return std::vector<double>(dims, 0.0);
    }
    // The number of steps is fixed and there is no test for convergence. With rows {1, 0} and {-1,
    // 0} and the start {1, 1}, the first step gives projections 0.707 and -0.707 and sums them
    // back to {1.414, 0}, which normalises to {1, 0}.
    for (int iteration = 0; iteration < kAxisIterations; ++iteration) {
        // Covariance times axis, as the rows' projections summed back (the rows are centred).
        std::vector<double> next(dims, 0.0);
        // Multiplying through the rows avoids building a dims by dims matrix. The covariance's
        // division by the row count is left out, since normalising removes any common factor.
        for (const std::vector<double> &row : rows) {
            double projection = 0;
            for (size_t i = 0; i < dims; ++i) {
                projection += row[i] * axis[i];
            }
            for (size_t i = 0; i < dims; ++i) {
                next[i] += projection * row[i];
            }
        }
        // Rounding brings back a little of the first axis, and each step would enlarge it until it
        // took over, so it is removed every time and not only at the start.
        orthogonalise(next);
        if (!normalise(next)) {
            return std::vector<double>(dims, 0.0);
        }
        axis = std::move(next);
    }
    return axis;
}

// Projections on the axis, scaled so the largest magnitude is 1, turned so the first
// book is not negative.
std::vector<double> styleAxisPositions(const std::vector<std::vector<double>> &rows, const std::vector<double> &axis)
{
    std::vector<double> positions;
    double largest = 0;
    for (const std::vector<double> &row : rows) {
        double projection = 0;
        for (size_t i = 0; i < axis.size(); ++i) {
            projection += row[i] * axis[i];
        }
        positions.push_back(projection);
        largest = std::max(largest, std::abs(projection));
    }
    // An axis is as valid pointing the other way, so the sign is tied to the first row.
    // Projections -2, 1 and 4 have the largest magnitude 4 and sign -1, and become 0.5, -0.25 and
    // -1.
    const double sign = !positions.empty() && positions.front() < 0 ? -1.0 : 1.0;
    for (double &position : positions) {
        // If all projections are 0, as with a zero axis, every position is 0 instead of a division
        // by zero.
        position = largest > 0 ? sign * position / largest : 0.0;
    }
    return positions;
}

// Works out one testament in two passes: first the figures that compare its eligible books, then
// the results of every book, eligible or not. Two indexes are in play: i is a place in `counts`,
// while rows, xs and ys are indexed by a place in `eligible`, which maps back to `counts`.
StyleTestamentOut styleTestament(const QString &key, const QList<StyleBookCount> &counts)
{
    StyleTestamentOut out;
    out.key = key;
    QList<int> eligible;
    for (qsizetype i = 0; i < counts.size(); ++i) {
        // The threshold is inclusive. Shorter books still get a profile, but they do not influence
        // medians, features or the map.
        if (counts[i].tagged && counts[i].tokens >= kMinTokens) {
            eligible.append(int(i));
        }
    }

    // Median and highest rate per class over the eligible books.
    for (int c = 0; c < kClassCount; ++c) {
        std::vector<double> rates;
        for (int i : eligible) {
            rates.push_back(styleRate(counts[i].classes[c], counts[i].tokens));
        }
        out.median.append(styleMedian(rates));
        // std::max_element returns the end iterator for an empty range, which must not be
        // dereferenced; without eligible books the maximum is 0.
        out.max.append(rates.empty() ? 0.0 : *std::max_element(rates.begin(), rates.end()));
    }

    // The testament's most frequent lemmas over its eligible books, ties by number.
    std::map<QString, int> frequency;
    for (int i : eligible) {
        for (const auto &[lemma, count] : counts[i].lemmas) {
            // Plain counts are added, not rates, so a long book has more say in which lemmas are
            // chosen.
            frequency[lemma] += count;
        }
    }
    // The copy comes out of the map in key order and the stable sort keeps that order among
    // equals: counts of 5, 9 and 5 for G1, G2 and G3 rank as G2, G1, G3. An unstable sort could
    // change the features at the cut-off.
    std::vector<std::pair<QString, int>> ranked(frequency.begin(), frequency.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    for (size_t i = 0; i < ranked.size() && int(i) < kLemmaFeatures; ++i) {
        out.lemmaFeatures.append(ranked[i].first);
    }

    // Features: class rates, then the lemma rates; standardised over the eligible books.
    const size_t dims = size_t(kClassCount) + size_t(out.lemmaFeatures.size());
    // rows[k] belongs to the book at eligible[k]. The first kClassCount columns are the classes,
    // which is why the chapter shifts further down can index `spread` by class.
    std::vector<std::vector<double>> rows;
    for (int i : eligible) {
        std::vector<double> row;
        for (int c = 0; c < kClassCount; ++c) {
            row.push_back(styleRate(counts[i].classes[c], counts[i].tokens));
        }
        for (const QString &lemma : out.lemmaFeatures) {
            const auto found = counts[i].lemmas.find(lemma);
            // A lemma the book does not use has rate 0, so all rows keep the same length and
            // column order.
            row.push_back(styleRate(found == counts[i].lemmas.end() ? 0 : found->second, counts[i].tokens));
        }
        rows.push_back(std::move(row));
    }
    // With no eligible book the loops below do not run, so nothing is divided by zero and all
    // spreads stay 0.
    std::vector<double> mean(dims, 0.0);
    std::vector<double> spread(dims, 0.0);
    for (const std::vector<double> &row : rows) {
        for (size_t d = 0; d < dims; ++d) {
            mean[d] += row[d] / double(rows.size());
        }
    }
    for (const std::vector<double> &row : rows) {
        for (size_t d = 0; d < dims; ++d) {
            // Divides by n, not n - 1, as these books are the whole population. Rates of 10 and 20
            // have mean 15 and spread 5, and are standardised to -1 and 1.
            spread[d] += (row[d] - mean[d]) * (row[d] - mean[d]) / double(rows.size());
        }
    }
    for (double &value : spread) {
        value = std::sqrt(value);
    }
    for (std::vector<double> &row : rows) {
        for (size_t d = 0; d < dims; ++d) {
            // Overwrites the raw rates, so `rows` holds standardised values from here on. A column
            // that is equal in all books has no spread and becomes 0, adding nothing to distances
            // or axes.
            row[d] = spread[d] > 0 ? (row[d] - mean[d]) / spread[d] : 0.0;
        }
    }

    // The map: the first two principal axes of the standardised features.
    std::vector<double> firstStart(dims, 1.0);
    std::vector<double> secondStart(dims, 0.0);
    for (size_t d = 0; d < dims; ++d) {
        // Alternates 1 and -1, so that the second search does not set out from the same vector as
        // the first.
        secondStart[d] = d % 2 == 0 ? 1.0 : -1.0;
    }
    // The first axis must be finished before the second, which is kept at right angles to it. Both
    // need the standardised rows, or the features with the highest raw rates would dominate the
    // map.
    const std::vector<double> firstAxis = stylePrincipalAxis(rows, firstStart, nullptr);
    const std::vector<double> secondAxis = stylePrincipalAxis(rows, secondStart, &firstAxis);
    const std::vector<double> xs = styleAxisPositions(rows, firstAxis);
    const std::vector<double> ys = styleAxisPositions(rows, secondAxis);

    for (qsizetype i = 0; i < counts.size(); ++i) {
        const StyleBookCount &count = counts[i];
        StyleBookOut book;
        book.id = count.id;
        book.testament = key;
        book.tagged = count.tagged;
        book.tokens = count.tokens;
        book.verses = count.verses;
        book.wordsPerVerse = count.verses > 0 ? styleRound(double(count.tokens) / count.verses) : 0.0;
        // The book's place among the eligible ones, or -1, which marks it as not eligible. It is
        // used as an index only behind the eligible check.
        const qsizetype row = eligible.indexOf(int(i));
        book.eligible = row >= 0;
        // An untagged book keeps an empty profile, not a row of zeros that would read as measured.
        if (count.tagged) {
            for (double rate : styleProfile(count.classes, count.tokens)) {
                book.profile.append(styleRound(rate));
            }
        }
        book.lemmas = int(count.lemmas.size());
        for (const auto &[lemma, uses] : count.lemmas) {
            // A lemma used once in this book counts as hapax, even if other books use it too.
            book.hapax += uses == 1 ? 1 : 0;
        }
        book.hapaxShare = book.lemmas > 0 ? styleRound(double(book.hapax) / book.lemmas) : 0.0;
        // Integer division keeps whole windows only: a book of twice kMinTokens plus 5 has two
        // windows, and its last 5 tokens fall in neither.
        book.windows = count.tokens / kMinTokens;
        if (book.windows > 0) {
            // Distinct lemmas do not grow in step with length, so a count over the whole book
            // would favour short books. Windows of equal size make books of different length
            // comparable.
            double distinct = 0;
            for (int w = 0; w < book.windows; ++w) {
                QSet<QString> seen;
                for (int t = w * kMinTokens; t < (w + 1) * kMinTokens; ++t) {
                    // Words without a number take up room in the window but are not a lemma. The
                    // index stays in range because the windows cover at most tokens entries, the
                    // length of the sequence.
                    if (!count.sequence[size_t(t)].isEmpty()) {
                        seen.insert(count.sequence[size_t(t)]);
                    }
                }
                distinct += double(seen.size());
            }
            book.lemmasPer1000 = styleRound(distinct / book.windows);
        }
        if (book.eligible) {
            std::vector<std::pair<double, int>> others;
            for (qsizetype other = 0; other < eligible.size(); ++other) {
                if (other != row) {
                    // The distance is taken between standardised rows, so a rare lemma can weigh
                    // as much as a common class. The second value is the index in `counts`, needed
                    // to get back to the id.
                    others.emplace_back(styleDistance(rows[size_t(row)], rows[size_t(other)]), eligible[other]);
                }
            }
            // Eligible books are in canon order, so a stable sort breaks ties by canon order.
            std::stable_sort(others.begin(), others.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            for (size_t n = 0; n < others.size() && int(n) < kNearest; ++n) {
                book.nearest.append({counts[others[n].second].id, styleRound(others[n].first)});
            }
            if (!others.empty()) {
                // On equal distances the comparison ranks the lower index higher: of two books at
                // distance 5 with indexes 2 and 7, index 2 is chosen, the earlier in canon order.
                const auto farthest = std::max_element(others.begin(), others.end(),
                    [](const auto &a, const auto &b) { return a.first < b.first || (a.first == b.first && a.second > b.second); });
                book.farthest = StyleNeighbourOut{counts[farthest->second].id, styleRound(farthest->first)};
            }
            book.x = styleRound(xs[size_t(row)]);
            book.y = styleRound(ys[size_t(row)]);
        }
        // A chapter's shift: its class rates against the book's, each in the testament's
        // spread of that class.
        const QList<double> bookRates = styleProfile(count.classes, count.tokens);
        for (const StyleChapterCount &chapterCount : count.chapters) {
            StyleChapterOut chapter;
            chapter.n = chapterCount.n;
            chapter.tokens = chapterCount.tokens;
            chapter.verses = chapterCount.verses;
            const QList<double> rates = styleProfile(chapterCount.classes, chapterCount.tokens);
            double shift = 0;
            // A chapter without words has only zero rates, which would look like a large departure
            // from the book; its shift stays 0 instead.
            if (chapterCount.tokens > 0) {
                for (int c = 0; c < kClassCount; ++c) {
                    if (spread[size_t(c)] > 0) {
                        // A chapter at 120 in a book at 100, with a spread of 10, gives z = 2. If
                        // one other class gives 1 and the rest 0, the shift is the root of 5,
                        // rounded to 2.2361.
                        const double z = (rates[c] - bookRates[c]) / spread[size_t(c)];
                        shift += z * z;
                    }
                }
            }
            chapter.shift = styleRound(std::sqrt(shift));
            chapter.aramaic
                = chapterCount.hebrewTokens > 0 ? styleRound(double(chapterCount.aramaicTokens) / chapterCount.hebrewTokens) : 0.0;
            chapter.poetry = chapterCount.verses > 0 ? styleRound(double(chapterCount.poetryVerses) / chapterCount.verses) : 0.0;
            for (double rate : rates) {
                chapter.profile.append(styleRound(rate));
            }
            book.chapters.append(chapter);
        }
        out.books.append(book);
    }
    // Rounded in place, so that the JSON and the record it is checked against start from the same
    // figures.
    for (double &value : out.median) {
        value = styleRound(value);
    }
    for (double &value : out.max) {
        value = styleRound(value);
    }
    return out;
}

// Keys each rate by the class id at the same position, so the list may not be longer than
// wordClasses(). The empty profile of an untagged book gives an empty object.
Json styleRatesJson(const QList<double> &rates)
{
    Json object = Json::object();
    for (qsizetype c = 0; c < rates.size(); ++c) {
        object[ss(wordClasses()[c].id)] = rates[c];
    }
    return object;
}

// The counterpart of styleRatesJson for the read-back check; both must pair ids and rates in the
// same way.
StyleRates styleRatesRecord(const QList<double> &rates)
{
    StyleRates record;
    for (qsizetype c = 0; c < rates.size(); ++c) {
        record.append({wordClasses()[c].id, rates[c]});
    }
    return record;
}

Json styleNeighbourJson(const StyleNeighbourOut &neighbour)
{
    return Json{{"book", ss(neighbour.id)}, {"name", ss(styleBookName(neighbour.id))}, {"delta", neighbour.delta}};
}

// Also writes figures that styleBookRecord does not hold, such as verses, hapax, windows and the
// neighbours' delta, so the read-back comparison does not cover those.
Json styleBookJson(const StyleBookOut &book, const StyleTestamentOut &testament)
{
    Json classes = Json::array();
    for (const WordClass &wordClass : wordClasses()) {
        classes.push_back(Json{{"id", ss(wordClass.id)}, {"label", ss(wordClass.label)}});
    }
    Json vocabulary{{"lemmas", book.lemmas}, {"hapax", book.hapax}, {"hapaxShare", book.hapaxShare}, {"windows", book.windows}};
    // Without a whole window the key is left out, whereas a missing farthest book is written as
    // null.
    if (book.lemmasPer1000) {
        vocabulary["lemmasPer1000"] = *book.lemmasPer1000;
    }
    Json nearest = Json::array();
    for (const StyleNeighbourOut &neighbour : book.nearest) {
        nearest.push_back(styleNeighbourJson(neighbour));
    }
    Json chapters = Json::array();
    for (const StyleChapterOut &chapter : book.chapters) {
        chapters.push_back(Json{{"n", chapter.n}, {"tokens", chapter.tokens}, {"verses", chapter.verses}, {"shift", chapter.shift},
            {"aramaic", chapter.aramaic}, {"poetry", chapter.poetry}, {"profile", styleRatesJson(chapter.profile)}});
    }
    return Json{{"book", ss(book.id)}, {"name", ss(styleBookName(book.id))}, {"testament", ss(book.testament)}, {"tokens", book.tokens},
        {"verses", book.verses}, {"wordsPerVerse", book.wordsPerVerse}, {"eligible", book.eligible}, {"minTokens", kMinTokens},
        {"classes", std::move(classes)}, {"profile", styleRatesJson(book.profile)}, {"median", styleRatesJson(testament.median)},
        {"max", styleRatesJson(testament.max)}, {"vocabulary", std::move(vocabulary)}, {"nearest", std::move(nearest)},
        {"farthest", book.farthest ? styleNeighbourJson(*book.farthest) : Json(nullptr)}, {"chapters", std::move(chapters)}};
}

// The record the app must read from the file written for `book`.
BookStyle styleBookRecord(const StyleBookOut &book, const StyleTestamentOut &testament)
{
    // Filled from the same StyleBookOut as the JSON and not from the JSON itself, so the
    // comparison tests the written keys as well. A field added to BookStyle has to be set here
    // too.
    BookStyle style;
    style.book = book.id;
    style.testament = book.testament;
    style.tokens = book.tokens;
    style.wordsPerVerse = book.wordsPerVerse;
    style.eligible = book.eligible;
    style.minTokens = kMinTokens;
    for (const WordClass &wordClass : wordClasses()) {
        style.classes.append(StyleClass{wordClass.id, wordClass.label});
    }
    style.profile = styleRatesRecord(book.profile);
    style.median = styleRatesRecord(testament.median);
    style.max = styleRatesRecord(testament.max);
    style.vocabulary = StyleVocabulary{book.lemmas, book.hapaxShare, book.lemmasPer1000};
    for (const StyleNeighbourOut &neighbour : book.nearest) {
        style.nearest.append(StyleNeighbour{neighbour.id, styleBookName(neighbour.id)});
    }
    if (book.farthest) {
        style.farthest = StyleNeighbour{book.farthest->id, styleBookName(book.farthest->id)};
    }
    for (const StyleChapterOut &chapter : book.chapters) {
        style.chapters.append(StyleChapter{
            chapter.n, chapter.tokens, chapter.verses, chapter.shift, chapter.aramaic, chapter.poetry, styleRatesRecord(chapter.profile)});
    }
    return style;
}

// The division's enumerator name, the same text that keys the groups of the index, so that each
// point finds its group's label.
QString styleGroup(const QString &bookId)
{
    return enumeratorName(divisionForBookId(bookId));
}

Json styleIndexJson(const QList<StyleTestamentOut> &testaments)
{
    Json groups = Json::object();
    for (const BibleBookEntry &entry : bibleBookTable()) {
        const std::string group = ss(enumeratorName(entry.division));
        // Many books share a division, so only the first one met adds the label.
        if (!groups.contains(group)) {
            groups[group] = ss(label(entry.division));
        }
    }
    Json testamentsJson = Json::object();
    for (const StyleTestamentOut &testament : testaments) {
        Json books = Json::array();
        for (const StyleBookOut &book : testament.books) {
            Json point{{"id", ss(book.id)}, {"name", ss(styleBookName(book.id))}, {"group", ss(styleGroup(book.id))},
                {"tokens", book.tokens}, {"eligible", book.eligible}};
            // Books that are not eligible have no place on the map; they are listed without x and
            // y, and not at 0, 0.
            if (book.x && book.y) {
                point["x"] = *book.x;
                point["y"] = *book.y;
            }
            Json nearest = Json::array();
            for (const StyleNeighbourOut &neighbour : book.nearest) {
                nearest.push_back(ss(neighbour.id));
            }
            point["nearest"] = std::move(nearest);
            books.push_back(std::move(point));
        }
        const QString label = testament.key == QLatin1String("nt") ? QStringLiteral("New Testament") : QStringLiteral("Old Testament");
        testamentsJson[ss(testament.key)] = Json{{"label", ss(label)}, {"books", std::move(books)}};
    }
    return Json{{"minTokens", kMinTokens}, {"groups", std::move(groups)}, {"testaments", std::move(testamentsJson)}};
}

// Mirrors styleIndexJson for the read-back check. It has to visit table, testaments and books in
// the same order.
StyleIndex styleIndexRecord(const QList<StyleTestamentOut> &testaments)
{
    StyleIndex index;
    index.minTokens = kMinTokens;
    for (const BibleBookEntry &entry : bibleBookTable()) {
        const QString group = enumeratorName(entry.division);
        // The groups are a list of pairs, so a division already present is found by scanning; they
        // end up in the order of first appearance in the canon table.
        if (std::none_of(index.groups.cbegin(), index.groups.cend(), [&](const auto &pair) { return pair.first == group; })) {
            index.groups.append({group, label(entry.division)});
        }
    }
    for (const StyleTestamentOut &testament : testaments) {
        StyleTestament record;
        record.key = testament.key;
        for (const StyleBookOut &book : testament.books) {
            StyleBookPoint point;
            point.id = book.id;
            point.name = styleBookName(book.id);
            point.group = styleGroup(book.id);
            point.eligible = book.eligible;
            if (book.x && book.y) {
                point.x = book.x;
                point.y = book.y;
            }
            for (const StyleNeighbourOut &neighbour : book.nearest) {
                point.nearest.append(neighbour.id);
            }
            record.books.append(point);
        }
        index.testaments.append(record);
    }
    return index;
}

// Parses the bytes about to be written with the app's own reader and compares the result with the
// expected record. A key renamed on one side only thus stops the generation.
template<typename Record>
void styleReadBack(const QString &path, const QByteArray &bytes, const Record &expected)
{
    std::optional<Record> read;
    try {
        const Json parsed = parseJsonObject(bytes);
        // Any record type but BookStyle is read as a StyleIndex, so a third type would need its
        // own branch.
        if constexpr (std::is_same_v<Record, BookStyle>) {
            read = BookStyle::fromJson(parsed);
        } else {
            read = StyleIndex::fromJson(parsed);
        }
    } catch (const std::exception &error) {
        failGeneration(QStringLiteral("book style: %1 does not read back: %2").arg(path, QString::fromUtf8(error.what())));
    }
    // Reading the optional here relies on failGeneration not returning from the handler above.
    if (!(*read == expected)) {
        failGeneration(QStringLiteral("book style: %1 reads back other than it was written").arg(path));
    }
}

} // namespace

// Built once from styleTable(), so position c is the class with enum value c.
const QList<WordClass> &wordClasses()
{
    static const QList<WordClass> classes = [] {
        QList<WordClass> list;
        for (const StyleTableRow &row : styleTable()) {
            list.append(row.wordClass);
        }
        return list;
    }();
    return classes;
}

// Gives one class or, for an unfamiliar code, none and the code itself as unknown. Nouns are
// decided outside the hash because their class depends on the end of the code as well.
CodeClasses greekClasses(const QString &code)
{
    static const QHash<QString, int> heads = {
        {QStringLiteral("V"), kVerb},
        {QStringLiteral("A"), kAdjective},
        {QStringLiteral("ADV"), kAdverb},
        {QStringLiteral("T"), kArticle},
        {QStringLiteral("PREP"), kPreposition},
        {QStringLiteral("CONJ"), kConjunction},
        {QStringLiteral("COND"), kConjunction},
        {QStringLiteral("PRT"), kParticle},
        {QStringLiteral("INJ"), kParticle},
        {QStringLiteral("P"), kPronoun},
        {QStringLiteral("D"), kPronoun},
        {QStringLiteral("R"), kPronoun},
        {QStringLiteral("I"), kPronoun},
        {QStringLiteral("X"), kPronoun},
        {QStringLiteral("F"), kPronoun},
        {QStringLiteral("S"), kPronoun},
        {QStringLiteral("C"), kPronoun},
        {QStringLiteral("K"), kPronoun},
        {QStringLiteral("Q"), kPronoun},
    };
    // The head is everything before the first hyphen, or the whole code if it has none: "V-PAI-3S"
    // gives "V" and "PREP" gives itself. Matching it whole keeps "A" apart from "ADV" and "P" from
    // "PREP".
    const QString head = code.section(QLatin1Char('-'), 0, 0);
    if (head == QLatin1String("N")) {
        // The suffix counts only as a third part: "N-NSM-P" has two hyphens and is a name,
        // "N-NSM-T" is a noun, and "N-L" with its single hyphen stays a noun too.
        const bool name = code.count(QLatin1Char('-')) >= 2 && (code.endsWith(QLatin1String("-P")) || code.endsWith(QLatin1String("-L")));
        return {{name ? kName : kNoun}, {}};
    }
    const auto found = heads.constFind(head);
    if (found == heads.constEnd()) {
        return {{}, {code}};
    }
    return {{found.value()}, {}};
}

// Gives one class per morpheme, in order, repeats included. "HC/Td/Ncmsa" loses its H and splits
// into C, Td and Ncmsa: conjunction, article and noun.
CodeClasses hebrewClasses(const QString &code)
{
    CodeClasses out;
    // The language letter (H Hebrew, A Aramaic) leads the first morpheme only.
    if (code.isEmpty() || (code[0] != QLatin1Char('H') && code[0] != QLatin1Char('A'))) {
        // Without a language letter the first letter cannot be trusted to name a class, so the
        // whole code is reported and nothing is counted.
        out.unknown.append(code);
        return out;
    }
    for (const QString &morpheme : code.mid(1).split(QLatin1Char('/'))) {
        // An empty morpheme, as in "H" alone or after a trailing slash, gives a null character and
        // ends in the default branch as unknown.
        const QChar letter = morpheme.isEmpty() ? QChar() : morpheme[0];
        const QChar kind = morpheme.size() > 1 ? morpheme[1] : QChar();
        switch (letter.unicode()) {
        case 'N':
            out.classes.append(kind == QLatin1Char('p') ? kName : kNoun);
            break;
        case 'V':
            out.classes.append(kVerb);
            break;
        case 'A':
            out.classes.append(kAdjective);
            break;
        case 'D':
            out.classes.append(kAdverb);
            break;
        case 'P':
            out.classes.append(kPronoun);
            break;
        case 'R':
            // The second letter is not looked at, so "Rd" counts as a preposition only and adds no
            // article.
            out.classes.append(kPreposition);
            break;
        case 'C':
            out.classes.append(kConjunction);
            break;
        case 'S':
            out.classes.append(kind == QLatin1Char('p') ? kPronoun : kParticle);
            break;
        case 'T':
            out.classes.append(kind == QLatin1Char('d') ? kArticle : kParticle);
            break;
        default:
            // The morphemes that were recognised keep their classes, so a word can be counted and
            // reported as unknown at once.
            out.unknown.append(morpheme);
        }
    }
    return out;
}

Json classTable()
{
    Json table = Json::array();
    for (const StyleTableRow &row : styleTable()) {
        table.push_back(Json{{"id", ss(row.wordClass.id)}, {"label", ss(row.wordClass.label)}, {"greek", jsonStringList(row.greek)},
            {"hebrew", jsonStringList(row.hebrew)}});
    }
    return table;
}

PoetryFlag poetryOf(const GeneratedTranslation &translation)
{
    // The returned function holds a share of this set, which therefore outlives the call, and
    // copies of the function do not copy the set.
    auto verses = std::make_shared<QSet<QString>>();
    for (const GeneratedBook &book : translation.books) {
        for (const GeneratedChapter &chapter : book.chapters) {
            for (const GeneratedVerse &verse : chapter.verses) {
                if (verse.poetry) {
                    verses->insert(QStringLiteral("%1 %2:%3").arg(book.id).arg(chapter.number).arg(verse.number));
                }
            }
        }
    }
    return [verses](const QString &bookId, int chapter, int verse) {
        // The key must be put together exactly as above, as in "genesis 1:27"; a different format
        // would find no verse and turn all poetry off without an error.
        return verses->contains(QStringLiteral("%1 %2:%3").arg(bookId).arg(chapter).arg(verse));
    };
}

// Makes all files and the manifest figures in memory and writes nothing, so the caller can hold
// back until everything has passed its checks.
Output build(const QList<LexemeIndexBuilder::TaggedBook> &books, const PoetryFlag &poetry)
{
    std::map<QString, int> unknownCodes;
    QList<StyleBookCount> ot;
    QList<StyleBookCount> nt;
    QStringList untagged;
    // Walking the canon table, and not the input, gives both lists canon order, which the tie
    // rules in styleTestament depend on. Tagged books with an id outside the table are not picked
    // up.
    for (const BibleBookEntry &entry : bibleBookTable()) {
        StyleBookCount count;
        count.id = entry.id;
        const bool newTestament = entry.testament == QLatin1String("NT");
        count.testament = newTestament ? QStringLiteral("nt") : QStringLiteral("ot");
        const QString corpus = newTestament ? QStringLiteral("TAGNT") : QStringLiteral("TAHOT");
        // Id and corpus must both match; a New Testament book tagged under TAHOT would count as
        // untagged.
        const auto tagged = std::find_if(books.cbegin(), books.cend(),
            [&](const LexemeIndexBuilder::TaggedBook &book) { return book.bookId == entry.id && book.corpus == corpus; });
        if (tagged == books.cend()) {
            untagged.append(entry.id);
        } else {
            styleCountBook(count, *tagged, poetry, unknownCodes);
        }
        (newTestament ? nt : ot).append(std::move(count));
    }
    // Features and spreads are worked out per testament, so distances and map positions can be
    // compared within a testament but not between the two.
    const QList<StyleTestamentOut> testaments{styleTestament(QStringLiteral("ot"), ot), styleTestament(QStringLiteral("nt"), nt)};

    Output out;
    Json perBook = Json::array();
    Json lemmaLists = Json::object();
    for (const StyleTestamentOut &testament : testaments) {
        lemmaLists[ss(testament.key)]
            = Json{{"size", int(testament.lemmaFeatures.size())}, {"lemmas", jsonStringList(testament.lemmaFeatures)}};
        for (const StyleBookOut &book : testament.books) {
            const QString path = kFolder + QLatin1Char('/') + book.id + QStringLiteral(".json");
            const QByteArray bytes = toJsonBytes(styleBookJson(book, testament));
            // Checked before it is added, so out.files holds only content that reads back as
            // expected.
            styleReadBack(path, bytes, styleBookRecord(book, testament));
            out.files.append({path, bytes});
            Json figures{{"book", ss(book.id)}, {"tokens", book.tokens}, {"verses", book.verses}, {"chapters", int(book.chapters.size())},
                {"eligible", book.eligible}, {"lemmas", book.lemmas}, {"hapax", book.hapax}, {"windows", book.windows}};
            if (book.x && book.y) {
                figures["x"] = *book.x;
                figures["y"] = *book.y;
            }
            perBook.push_back(std::move(figures));
        }
    }
    const QByteArray index = toJsonBytes(styleIndexJson(testaments));
    styleReadBack(kIndexPath, index, styleIndexRecord(testaments));
    // The index adds one file to those of the books, which the closing message of generate
    // subtracts again.
    out.files.append({kIndexPath, index});

    Json unknown = Json::object();
    for (const auto &[code, count] : unknownCodes) {
        unknown[ss(code)] = count;
    }
    out.manifest = Json{{"classes", classTable()}, {"unknown_codes", std::move(unknown)}, {"lemma_features", std::move(lemmaLists)},
        {"without_tagged_text", jsonStringList(untagged)}, {"books", std::move(perBook)}};
    return out;
}

QStringList generate(
    const QList<GeneratedTranslation> &translations, AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    // Read from the writer's own output folder, so the tagged text has to be written before this
    // runs.
    const QList<LexemeIndexBuilder::TaggedBook> books = LexemeIndexBuilder::readTaggedBooks(writer.root());
    // Returns before removePath, so style files already in the folder stay as they are when there
    // is nothing to count.
    if (books.isEmpty()) {
        print(QStringLiteral("[assetgen] book style: no tagged text written; skipped"));
        return {QStringLiteral("book style: no tagged text")};
    }
    QElapsedTimer timer;
    timer.start();
    // Poetry as the BSB sets it, else as the KJV does (the shared data folder is absent).
    const GeneratedTranslation *layout = nullptr;
    // The outer loop sets the preference: "bsb" wins even if "kjv" comes first in the list. Once
    // layout is set, later matches are ignored.
    for (const QString &id : {QStringLiteral("bsb"), QStringLiteral("kjv")}) {
        for (const GeneratedTranslation &translation : translations) {
            if (!layout && translation.id == id) {
                layout = &translation;
            }
        }
    }
    const Output out = build(books, layout ? poetryOf(*layout) : PoetryFlag());
    // Removed only after build has finished, and before the new files are written, so that files
    // this run no longer makes do not linger.
    writer.removePath(kFolder);
    for (const auto &[path, bytes] : out.files) {
        writer.writeFile(path, bytes);
    }

    Json section{{"outputs", Json::array({ss(kFolder + QStringLiteral("/<book>.json")), ss(kIndexPath)})},
        {"source",
            "counted from assets/tagged_text (TAGNT: SBLGNT with MorphGNT morphology; TAHOT: the Open Scriptures Hebrew Bible), in the "
            "tagged text's own (common English) chapters and verses"},
        {"poetry",
            layout ? Json(ss(QStringLiteral("the verses the generated %1 sets as poetry (%2)").arg(layout->id, layout->source)))
                   : Json("no generated translation in this run: every poetry share is 0")}};
    // The limits are filled in from the constants and follow a change of value, but the wording is
    // fixed text and has to be edited along with the calculations above.
    section["decisions"] = jsonStringList({
        QStringLiteral("tokens: the tagged text's words; a Hebrew word of several morphemes counts once in each morpheme's class"),
        QStringLiteral("rates per 1,000 tokens; a code in no class is counted in none and listed under unknown_codes"),
        QStringLiteral("eligible: at least %1 tokens; median (the mean of the middle two for an even count) and max over the "
                       "testament's eligible books")
            .arg(kMinTokens),
        QStringLiteral("vocabulary: lemmas are distinct Strong's numbers, hapax those used once in the book; lemmasPer1000 the mean "
                       "distinct lemmas of the book's whole %1-token windows, left out without one")
            .arg(kMinTokens),
        QStringLiteral("features: the class rates and the rates of the testament's %1 most frequent lemmas over its eligible books "
                       "(ties by number), each standardised (population spread) over those books; a feature without spread is 0")
            .arg(kLemmaFeatures),
        QStringLiteral("nearest: the %1 eligible books of the same testament at the least Euclidean distance (ties in canon order), "
                       "farthest the greatest, delta the distance; books below the threshold get neither")
            .arg(kNearest),
        QStringLiteral("x, y: projections on the first two principal axes of the standardised features (power iteration, %1 steps, "
                       "from all ones and from alternating ±1 kept orthogonal to the first), scaled to a largest magnitude of 1, "
                       "turned so the testament's first eligible book is not negative")
            .arg(kAxisIterations),
        QStringLiteral("chapters: shift the distance of the chapter's class rates from the book's, each class in the testament's "
                       "spread; aramaic the share of the chapter's Hebrew tokens whose code begins with A; poetry the share of its "
                       "verses set as poetry"),
        QStringLiteral("numbers rounded to four decimals"),
    });
    // Copies the figures from build next to the keys set here. The two sets of names are distinct;
    // a shared name would overwrite the earlier entry.
    for (auto it = out.manifest.begin(); it != out.manifest.end(); ++it) {
        section[it.key()] = *it;
    }
    writer.addManifestSection("style", std::move(section));

    int eligible = 0;
    for (const Json &book : out.manifest.at("books")) {
        eligible += book.at("eligible").get<bool>() ? 1 : 0;
    }
    print(QStringLiteral("[assetgen]   %1: %2 books, %3 eligible, %4 unknown codes, poetry from %5, in %6 s")
              .arg(kFolder)
              .arg(out.files.size() - 1)
              .arg(eligible)
              .arg(out.manifest.at("unknown_codes").size())
              .arg(layout ? layout->id : QStringLiteral("none"))
              .arg(QString::number(double(timer.elapsed()) / 1000.0, 'f', 2)));
    // The untagged books go back to the caller as messages, although each still has its file, with
    // zero counts and an empty profile.
    const QStringList untagged = JsonRead::stringListOr(out.manifest, "without_tagged_text", {});
    QStringList skipped;
    for (const QString &bookId : untagged) {
        skipped.append(QStringLiteral("book style %1: no tagged text, not eligible and no profile").arg(bookId));
    }
    return skipped;
}

} // namespace BookStyleAssets
