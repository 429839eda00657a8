#include "features/study/application/analysis/analysis_links.h"

#include "features/ai_chat/application/verse_reference_detection.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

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

enum class AnalysisSectionShape { flat, dotted, hyphenated };

struct AnalysisSectionCode
{
    const char *id;
    const char *code;
    AnalysisSectionShape shape;
};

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
    static const std::vector<AnalysisConfessionAlias> sorted = [] {
        std::vector<AnalysisConfessionAlias> list(std::begin(kAnalysisConfessionAliases), std::end(kAnalysisConfessionAliases));
        std::stable_sort(list.begin(), list.end(),
            [](const AnalysisConfessionAlias &a, const AnalysisConfessionAlias &b) { return std::strlen(a.alias) > std::strlen(b.alias); });
        return list;
    }();
    return sorted;
}

const AnalysisSectionCode *analysisSectionCodeOf(const QString &id)
{
    for (const AnalysisSectionCode &code : kAnalysisSectionCodes) {
        if (id == QLatin1String(code.id)) {
            return &code;
        }
    }
    return nullptr;
}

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
        return route + QStringLiteral("?section=") + head;
    case AnalysisSectionShape::dotted:
        return route + QStringLiteral("?section=") + head + QLatin1Char('.') + QString::number(second.value_or(1));
    case AnalysisSectionShape::hyphenated:
        break;
    }
    return route + QStringLiteral("?section=") + head + QLatin1Char('-') + QString::number(second.value_or(1));
}

bool analysisWordUnit(QChar unit)
{
    return (unit >= QLatin1Char('a') && unit <= QLatin1Char('z')) || (unit >= QLatin1Char('0') && unit <= QLatin1Char('9'));
}

} // namespace

QString analysisLowerUnits(const QString &text)
{
    QString lower = text;
    for (QChar &unit : lower) {
        unit = unit.toLower();
    }
    return lower;
}

bool analysisIsWholeWord(const QString &text, qsizetype start, qsizetype end)
{
    const QChar before = start > 0 ? text.at(start - 1) : QLatin1Char(' ');
    const QChar after = end < text.size() ? text.at(end) : QLatin1Char(' ');
    return !analysisWordUnit(before) && !analysisWordUnit(after);
}

QList<AnalysisLink> analysisPassageLinks(const QString &text)
{
    QList<AnalysisLink> links;
    for (const DetectedVerseSpan &span : detectVerseSpans(text)) {
        links.append(AnalysisLink{span.start, span.end, AnalysisLinkKind::passage, span.verse, QString()});
    }
    return links;
}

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
                from = b;
                continue;
            }
            qsizetype end = b;
            std::optional<int> first;
            std::optional<int> second;
            const QRegularExpressionMatch match
                = cited.match(text, b, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (match.hasMatch()) {
                end = match.capturedEnd(0);
                first = match.captured(1).toInt();
                if (match.hasCaptured(2) && !match.captured(2).isEmpty()) {
                    second = match.captured(2).toInt();
                }
            }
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
    std::stable_sort(links.begin(), links.end(), [](const AnalysisLink &x, const AnalysisLink &y) { return x.start < y.start; });
    return links;
}
