/*
 * Finds mentions in an analysis's text and turns each into a span plus a target: a verse for
 * passages, a route for the other kinds. The passage and confession scans finish at once. The word
 * and author scans are coroutines that wait on the lexicon finder or the letter catalogue, and
 * they keep what they learn in function-local statics shared by later calls. The confession and
 * author scans search a copy lowered unit by unit, try longer names first and mark the units they
 * take, so their spans never overlap within one scan.
 */
#include "features/study/application/analysis/analysis_links.h"

#include "features/lexicon/application/lexicon_finder_service.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "models/letters/letter_library.h"
#include "services/bible/verse_reference_detection.h"
#include "services/letters/letter_data_service.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// One spelling and the document it stands for; several spellings may share an id. The alias has to
// be lower case, because it is searched for in lowered text.
struct AnalysisConfessionAlias
{
    const char *alias;
    const char *id;
};

// In the order the longest-first walk keeps among aliases of equal length.
const AnalysisConfessionAlias kAnalysisConfessionAliases[] = {
    {"westminster confession of faith", "westminster-confession"},
    {"westminster confession", "westminster-confession"},
    {"wcf", "westminster-confession"},
    {"westminster larger catechism", "westminster-larger-catechism"},
    {"larger catechism", "westminster-larger-catechism"},
    {"westminster shorter catechism", "westminster-shorter-catechism"},
    {"shorter catechism", "westminster-shorter-catechism"},
    {"apostles' creed", "apostles-creed"},
    {"apostles creed", "apostles-creed"},
    {"nicene creed", "nicene-creed"},
    {"niceno-constantinopolitan creed", "nicene-creed"},
    {"athanasian creed", "athanasian-creed"},
    {"definition of chalcedon", "chalcedonian-definition"},
    {"chalcedonian definition", "chalcedonian-definition"},
    {"chalcedonian creed", "chalcedonian-definition"},
    {"council of chalcedon", "chalcedonian-definition"},
    {"augsburg confession", "augsburg-confession"},
    {"belgic confession", "belgic-confession"},
    {"luther's small catechism", "luthers-small-catechism"},
    {"small catechism", "luthers-small-catechism"},
    {"scots confession", "scots-confession"},
    {"thirty-nine articles", "thirty-nine-articles"},
    {"thirty nine articles", "thirty-nine-articles"},
    {"39 articles", "thirty-nine-articles"},
    {"canons of dort", "canons-of-dort"},
    {"synod of dort", "canons-of-dort"},
    {"heidelberg catechism", "heidelberg-catechism"},
    {"geneva catechism", "geneva-catechism"},
    {"catechism of the church of geneva", "geneva-catechism"},
    {"calvin's catechism", "geneva-catechism"},
    {"second helvetic confession", "second-helvetic-confession"},
    {"first helvetic confession", "first-helvetic-confession"},
    {"french confession", "french-confession"},
};

// How a document's section numbers are written after its code: flat takes the first number only
// ("wlc-12"), dotted joins two with a point ("wcf-1.6"), hyphenated joins two with a hyphen
// ("lsc-1-2").
enum class AnalysisSectionShape { flat, dotted, hyphenated };

// The id has to equal the one in the alias table, since that string is what joins the two tables.
struct AnalysisSectionCode
{
    const char *id;
    const char *code;
    AnalysisSectionShape shape;
};

// An alias id without a row here would still link, but to the document as a whole, with any cited
// number dropped.
const AnalysisSectionCode kAnalysisSectionCodes[] = {
    {"westminster-confession", "wcf", AnalysisSectionShape::dotted},
    {"westminster-larger-catechism", "wlc", AnalysisSectionShape::flat},
    {"westminster-shorter-catechism", "wsc", AnalysisSectionShape::flat},
    {"belgic-confession", "belgic", AnalysisSectionShape::flat},
    {"heidelberg-catechism", "heidelberg", AnalysisSectionShape::flat},
    {"geneva-catechism", "gc", AnalysisSectionShape::flat},
    {"scots-confession", "scots", AnalysisSectionShape::flat},
    {"canons-of-dort", "dort", AnalysisSectionShape::dotted},
    {"thirty-nine-articles", "39a", AnalysisSectionShape::flat},
    {"augsburg-confession", "aug", AnalysisSectionShape::flat},
    {"french-confession", "french", AnalysisSectionShape::flat},
    {"second-helvetic-confession", "2hc", AnalysisSectionShape::dotted},
    {"first-helvetic-confession", "1hc", AnalysisSectionShape::flat},
    {"luthers-small-catechism", "lsc", AnalysisSectionShape::hyphenated},
    {"apostles-creed", "apc", AnalysisSectionShape::flat},
    {"nicene-creed", "nc", AnalysisSectionShape::flat},
    {"athanasian-creed", "atc", AnalysisSectionShape::hyphenated},
    {"chalcedonian-definition", "chalc", AnalysisSectionShape::hyphenated},
};

// The aliases longest first; equal lengths keep the table's order.
const std::vector<AnalysisConfessionAlias> &analysisAliasesLongestFirst()
{
    // Sorted on the first call and kept, so later scans reuse the same list and the returned
    // reference stays valid.
    static const std::vector<AnalysisConfessionAlias> sorted = [] {
        std::vector<AnalysisConfessionAlias> list(std::begin(kAnalysisConfessionAliases), std::end(kAnalysisConfessionAliases));
        // Length decides which alias claims a stretch of text. "westminster larger catechism" has
        // to come before "larger catechism", or the shorter one would take the tail and the link
        // would miss the first word.
        std::stable_sort(list.begin(), list.end(),
            [](const AnalysisConfessionAlias &a, const AnalysisConfessionAlias &b) { return std::strlen(a.alias) > std::strlen(b.alias); });
        return list;
    }();
    return sorted;
}

// The pointer leads into the static table, so it may be kept; it is null for an id without a row.
const AnalysisSectionCode *analysisSectionCodeOf(const QString &id)
{
    for (const AnalysisSectionCode &code : kAnalysisSectionCodes) {
        if (id == QLatin1String(code.id)) {
            return &code;
        }
    }
    return nullptr;
}

// Builds the reader's route from an id and the cited numbers. For "westminster-confession" with 1
// and 6 it gives "/confessions/westminster-confession?section=wcf-1.6"; with no first number it
// gives only the part before the question mark.
QString analysisConfessionRoute(const QString &id, const std::optional<int> &first, const std::optional<int> &second)
{
    QString route = QStringLiteral("/confessions/") + id;
    const AnalysisSectionCode *code = analysisSectionCodeOf(id);
    if (!first || !code) {
        return route;
    }
    const QString head = QLatin1String(code->code) + QLatin1Char('-') + QString::number(*first);
    switch (code->shape) {
    case AnalysisSectionShape::flat:
        // A second number is dropped here: "Belgic Confession 7.2" opens belgic-7.
        return route + QStringLiteral("?section=") + head;
    case AnalysisSectionShape::dotted:
        // A chapter cited alone opens at its first section: 3 without a second number becomes
        // "wcf-3.1".
        return route + QStringLiteral("?section=") + head + QLatin1Char('.') + QString::number(second.value_or(1));
    case AnalysisSectionShape::hyphenated:
        break;
    }
    return route + QStringLiteral("?section=") + head + QLatin1Char('-') + QString::number(second.value_or(1));
}

// Strong's numbers by "h:"/"g:" and the lower-cased word, misses as empty, for the run.
QHash<QString, QString> &analysisStrongsCache()
{
    // Handed out by reference so that lookup, insertion and the reset all work on the one table.
    static QHash<QString, QString> cache;
    return cache;
}

// The author index of the run: built once on first use, its build shared.
std::optional<SharedFuture<std::shared_ptr<const QHash<QString, QString>>>> &analysisAuthorIndexBuild()
{
    // Empty means no scan has needed the index yet. Once set it stays set, whatever the build
    // found, until the testing reset.
    static std::optional<SharedFuture<std::shared_ptr<const QHash<QString, QString>>>> build;
    return build;
}

Task<LetterLibrary> analysisAppCatalog()
{
    co_return co_await LetterDataService::instance().loadCatalogFull();
}

// Never fails on a standard exception: an unreadable catalogue leaves the library empty, and the
// result is then an empty index, not a null pointer. The function is taken by value so that the
// coroutine still owns it after it suspends.
Task<std::shared_ptr<const QHash<QString, QString>>> analysisBuildAuthorIndex(std::function<Task<LetterLibrary>()> catalog)
{
    LetterLibrary library;
    try {
        // An empty function selects the app's catalogue.
        auto loading = catalog ? catalog() : analysisAppCatalog();
        library = co_await loading;
    } catch (const std::exception &error) {
        // Logged and not rethrown, because author links are an extra. The index built from the
        // empty library is kept like any other, so a later scan does not read the catalogue again.
        debugPrint(QStringLiteral("[AnalysisLinks] letter catalogue unreadable: ") + QString::fromUtf8(error.what()));
    }
    co_return std::make_shared<const QHash<QString, QString>>(analysisAuthorIndexOf(library));
}

// The Strong's number of a word in one language, from the cache or the finder.
Task<QList<FinderLemma>> analysisAppOriginal(QString word)
{
    co_return co_await LexiconFinderService::instance().original(std::move(word));
}

// Looks in the cache first, then asks the finder and stores its answer. An empty result covers
// both a word with no match and a finder that threw.
Task<QString> analysisStrongsOf(QString word, bool hebrew, std::function<Task<QList<FinderLemma>>(QString)> original)
{
    // The prefix keeps the languages apart, so the same spelling looked up as Greek and as Hebrew
    // gets two entries. Case is folded only in the key; the finder receives the word as written.
    const QString key = (hebrew ? QStringLiteral("h:") : QStringLiteral("g:")) + word.toLower();
    const auto cached = analysisStrongsCache().constFind(key);
    if (cached != analysisStrongsCache().constEnd()) {
        co_return QString(*cached);
    }
    QString number;
    try {
        auto finding = original ? original(word) : analysisAppOriginal(word);
        const QList<FinderLemma> lemmas = co_await finding;
        for (const FinderLemma &lemma : lemmas) {
            // The first lemma of the wanted language wins, in the finder's order. Hebrew needs an
            // id starting with "H"; for Greek an id that starts otherwise is accepted.
            if (lemma.id.startsWith(QLatin1Char('H')) == hebrew) {
                number = lemma.id;
                break;
            }
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AnalysisLinks] finder failed: ") + QString::fromUtf8(error.what()));
    }
    // Reached after a caught failure too, so that word stays a miss for the run and is not asked
    // for again. The table is fetched anew, as other lookups may have changed it during the wait,
    // and an iterator from before it could be stale.
    analysisStrongsCache().insert(key, number);
    co_return number;
}

// Knows lower-case ASCII letters and digits only, so upper-case or accented letters count as word
// boundaries.
bool analysisWordUnit(QChar unit)
{
    return (unit >= QLatin1Char('a') && unit <= QLatin1Char('z')) || (unit >= QLatin1Char('0') && unit <= QLatin1Char('9'));
}

} // namespace

// QString::toLower can change the length of a text: U+0130 becomes two units. Every offset after
// it would then be off against the original, which lowering each unit in place avoids.
QString analysisLowerUnits(const QString &text)
{
    QString lower = text;
    for (QChar &unit : lower) {
        unit = unit.toLower();
    }
    return lower;
}

// Both neighbours are tested, with `end` exclusive: "(wcf)" passes, while the "wcf" in "wcf2"
// fails on the digit after it.
bool analysisIsWholeWord(const QString &text, qsizetype start, qsizetype end)
{
    const QChar before = start > 0 ? text.at(start - 1) : QLatin1Char(' ');
    const QChar after = end < text.size() ? text.at(end) : QLatin1Char(' ');
    return !analysisWordUnit(before) && !analysisWordUnit(after);
}

// The detector's spans are passed on as they come. The verse itself is the target, so the route
// stays empty.
QList<AnalysisLink> analysisPassageLinks(const QString &text)
{
    QList<AnalysisLink> links;
    for (const DetectedVerseSpan &span : detectVerseSpans(text)) {
        links.append(AnalysisLink{span.start, span.end, AnalysisLinkKind::passage, span.verse, QString()});
    }
    return links;
}

// For each alias, walks its occurrences in the lowered text, extends each over a citation that
// follows directly, and keeps it only if the whole span is still free.
QList<AnalysisLink> analysisConfessionLinks(const QString &text)
{
    QList<AnalysisLink> links;
    const QString lower = analysisLowerUnits(text);
    static const QStringList triggers{QStringLiteral("confession"), QStringLiteral("creed"), QStringLiteral("catechism"),
        QStringLiteral("articles"), QStringLiteral("dort"), QStringLiteral("wcf")};
    if (std::none_of(triggers.begin(), triggers.end(), [&](const QString &word) { return lower.contains(word); })) {
        return links;
    }
    // Anchored at the alias's end on the text as given: separators, an optional section
    // word, then one or two numbers of up to three digits.
    static const QRegularExpression cited(
        QStringLiteral("[\\s,]*(?:(?:chapters|chapter|chap|ch|q&a|questions|question|articles|article|arts|art|heads|head)\\.?)?\\s*"
                       "(\\d{1,3})(?![0-9])(?:[.:](\\d{1,3})(?![0-9]))?"),
        QRegularExpression::CaseInsensitiveOption);
    // One flag for each UTF-16 unit of the text, set once a link covers it.
    std::vector<bool> claimed(std::size_t(text.size()), false);
    for (const AnalysisConfessionAlias &entry : analysisAliasesLongestFirst()) {
        const QString alias = QString::fromUtf8(entry.alias);
        qsizetype from = 0;
        while (true) {
            const qsizetype a = lower.indexOf(alias, from);
            if (a < 0) {
                break;
            }
            const qsizetype b = a + alias.size();
            if (!analysisIsWholeWord(lower, a, b)) {
                // Moving past the rejected hit is what lets the loop end.
                from = b;
                continue;
            }
            qsizetype end = b;
            std::optional<int> first;
            std::optional<int> second;
            // Run on the original text at an offset found in the lowered one, which works because
            // both have the same units. In "WCF 1.6" the alias ends at 3 and the match at 7,
            // giving 1 and 6. In "WCF 1646" the four digits cannot match, so a year is not read as
            // a chapter and the link ends with the alias.
            const QRegularExpressionMatch match
                = cited.match(text, b, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (match.hasMatch()) {
                end = match.capturedEnd(0);
                first = match.captured(1).toInt();
                if (match.hasCaptured(2) && !match.captured(2).isEmpty()) {
                    second = match.captured(2).toInt();
                }
            }
            // The test covers the citation as well as the name. In "Westminster Larger Catechism
            // 12" the long alias claims everything up to the number, so "larger catechism" later
            // finds its units taken and adds no second link.
            if (std::any_of(claimed.begin() + a, claimed.begin() + end, [](bool taken) { return taken; })) {
                from = b;
                continue;
            }
            std::fill(claimed.begin() + a, claimed.begin() + end, true);
            const QString id = QString::fromLatin1(entry.id);
            links.append(AnalysisLink{a, end, AnalysisLinkKind::confession, DetectedVerse(), analysisConfessionRoute(id, first, second)});
            from = end;
        }
    }
    // Links were collected alias by alias, so they have to be put back into text order.
    std::stable_sort(links.begin(), links.end(), [](const AnalysisLink &x, const AnalysisLink &y) { return x.start < y.start; });
    return links;
}

// Works in two passes: first it collects the candidate words with their offsets, then it looks
// them up. The text and the dependencies are taken by value because the coroutine outlives the
// call that starts it.
Task<QList<AnalysisLink>> analysisLexemeLinks(QString text, AnalysisLinkDeps deps)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\b(Greek|Hebrew|Aramaic)\\s+(\\S{2,24})"), QRegularExpression::UseUnicodePropertiesOption);
    // Letters, combining marks, apostrophes and hyphens only, so a word with digits or inner
    // punctuation never reaches the finder.
    static const QRegularExpression wordShape(QStringLiteral("^[\\p{L}\\p{M}'\u2019-]+$"), QRegularExpression::UseUnicodePropertiesOption);
    static const QString trailing = QStringLiteral(".,;:!?)]}\"'\u2019");
    struct Candidate
    {
        qsizetype start;
        QString word;
        bool hebrew;
    };
    QList<Candidate> candidates;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QString word = match.captured(2);
        // The pattern takes everything up to the next white space, so closing punctuation comes
        // along. "agape)." is cut back to "agape", and the link then covers those five units only.
        while (!word.isEmpty() && trailing.contains(word.back())) {
            word.chop(1);
        }
        if (word.size() < 2 || !wordShape.match(word).hasMatch()) {
            continue;
        }
        // Aramaic counts as Hebrew here, both for the cache key and for the kind of id accepted.
        candidates.append({match.capturedStart(2), word, match.captured(1) != QLatin1String("Greek")});
    }
    QList<AnalysisLink> links;
    for (const Candidate &candidate : candidates) {
        // Awaited one at a time, so a word that occurs twice finds the first lookup's answer in
        // the cache.
        auto finding = analysisStrongsOf(candidate.word, candidate.hebrew, deps.original);
        const QString number = co_await finding;
        if (!number.isEmpty()) {
            links.append(AnalysisLink{candidate.start, candidate.start + candidate.word.size(), AnalysisLinkKind::lexeme, DetectedVerse(),
                QStringLiteral("/lexicon/") + number});
        }
    }
    co_return links;
}

// A run of other characters becomes one underscore, written only when a further letter or digit
// follows. "St. Basil" gives "st_basil", and leading or trailing punctuation leaves nothing.
// Accented letters count as such gaps too.
QString analysisAuthorSlug(const QString &author)
{
    QString slug;
    bool gap = false;
    for (const QChar unit : author.toLower()) {
        if ((unit >= QLatin1Char('a') && unit <= QLatin1Char('z')) || (unit >= QLatin1Char('0') && unit <= QLatin1Char('9'))) {
            if (gap && !slug.isEmpty()) {
                slug += QLatin1Char('_');
            }
            gap = false;
            slug += unit;
        } else {
            gap = true;
        }
    }
    return slug;
}

QHash<QString, QString> analysisAuthorIndexOf(const LetterLibrary &library)
{
    // Last words that would mostly name a biblical figure in these texts; they get no entry of
    // their own, while the author's full name still does.
    static const QStringList biblical{QStringLiteral("paul"), QStringLiteral("john"), QStringLiteral("peter"), QStringLiteral("james"),
        QStringLiteral("jude"), QStringLiteral("luke"), QStringLiteral("mark"), QStringLiteral("matthew"), QStringLiteral("moses"),
        QStringLiteral("david"), QStringLiteral("solomon"), QStringLiteral("isaiah"), QStringLiteral("jeremiah"), QStringLiteral("daniel"),
        QStringLiteral("timothy"), QStringLiteral("titus"), QStringLiteral("philemon"), QStringLiteral("jesus"), QStringLiteral("christ"),
        QStringLiteral("simon"), QStringLiteral("philip"), QStringLiteral("stephen")};
    QHash<QString, QString> index;
    QSet<QString> seen;
    for (const Letter &letter : library.letters) {
        const QString author = letter.author.trimmed();
        if (author.isEmpty() || seen.contains(author)) {
            continue;
        }
        seen.insert(author);
        const QString route = QStringLiteral("/letters/author/") + analysisAuthorSlug(author);
        const QString lower = author.toLower();
        // A full name replaces an entry already under the same key, so it wins over a last word
        // stored earlier.
        index.insert(lower, route);
        const QStringList words = lower.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // "Clement of Rome" gets only its full name, since "rome" has four letters. "Ignatius of
        // Antioch" also gets "antioch", unless an entry with that key exists already.
        if (words.size() >= 2 && words.last().size() >= 5 && !biblical.contains(words.last()) && !index.contains(words.last())) {
            index.insert(words.last(), route);
        }
    }
    return index;
}

Task<QList<AnalysisLink>> analysisTheologianLinks(QString text, AnalysisLinkDeps deps)
{
    QList<AnalysisLink> links;
    // A capital and four lower-case letters at a word boundary, inside the text and not
    // opening a sentence.
    static const QRegularExpression nameShaped(QStringLiteral("(?<![A-Za-z0-9_])(?<![.!?]\\s)[A-Z][a-z]{4,}"));
    bool named = false;
    QRegularExpressionMatchIterator matches = nameShaped.globalMatch(text);
    while (matches.hasNext()) {
        // A capital at the very start of the text proves nothing, so it does not count as a sign
        // of a name. Once another word does, a name at the start can still be linked.
        if (matches.next().capturedStart() > 0) {
            named = true;
            break;
        }
    }
    if (!named) {
        co_return links;
    }
    auto &build = analysisAuthorIndexBuild();
    // The build is stored before this coroutine first waits, so a scan that starts meanwhile joins
    // it. Only the scan that starts the build has its catalogue function used.
    if (!build) {
        build = share(analysisBuildAuthorIndex(deps.catalog));
    }
    // A copy of its own, so the wait does not depend on the shared slot, which the testing reset
    // may empty.
    const SharedFuture<std::shared_ptr<const QHash<QString, QString>>> waiting = *build;
    const std::shared_ptr<const QHash<QString, QString>> index = co_await waiting;
    if (!index || index->isEmpty()) {
        co_return links;
    }
    // Hash order is not fixed, so names are first sorted alphabetically and then, stably, by
    // length. The order is the same on each run, and "ignatius of antioch" claims its span before
    // "antioch" can.
    QStringList names = index->keys();
    std::sort(names.begin(), names.end());
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    const QString lower = analysisLowerUnits(text);
    std::vector<bool> claimed(std::size_t(text.size()), false);
    for (const QString &name : names) {
        qsizetype from = 0;
        while (true) {
            const qsizetype b = lower.indexOf(name, from);
            if (b < 0) {
                break;
            }
            const qsizetype e = b + name.size();
            // Advanced before the tests, so a rejected hit cannot be found again and the loop
            // ends.
            from = e;
            if (!analysisIsWholeWord(lower, b, e)
                || std::any_of(claimed.begin() + b, claimed.begin() + e, [](bool taken) { return taken; })) {
                continue;
            }
            std::fill(claimed.begin() + b, claimed.begin() + e, true);
            links.append(AnalysisLink{b, e, AnalysisLinkKind::theologian, DetectedVerse(), index->value(name)});
        }
    }
    std::stable_sort(links.begin(), links.end(), [](const AnalysisLink &x, const AnalysisLink &y) { return x.start < y.start; });
    co_return links;
}

// Both have to go: a remembered miss or a finished index would keep the next scan from reading
// through the functions it is given.
void analysisForgetLinkCachesForTesting()
{
    analysisStrongsCache().clear();
    analysisAuthorIndexBuild().reset();
}
