/*
 * Turns free-text periods into signed century numbers, words those numbers for display and orders
 * the resulting labels. A named century is tried before a plain year, and both long and short
 * names are built on ordinal(). The comparison reads the number back from the label's start, so it
 * relies on the names beginning with digits and on BC names ending in " BC".
 */
#include "services/commentary/catalog_periods.h"

#include <QRegularExpression>

#include <cstdlib>

namespace {

QRegularExpression catalogPeriodPattern(const QString &text, QRegularExpression::PatternOptions options)
{
    QRegularExpression pattern(text, options);
    pattern.optimize();
    return pattern;
}

std::optional<int> leadingChipNumber(const QString &label)
{
    static const QRegularExpression digits = catalogPeriodPattern(QStringLiteral(R"(^\d+)"), QRegularExpression::NoPatternOption);
    const QRegularExpressionMatch match = digits.match(label);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const int number = match.capturedView(0).toInt(&ok);
    // A run of digits too long for an int makes the label count as one without a number.
    if (!ok) {
        return std::nullopt;
    }
    return label.endsWith(QLatin1String(" BC")) ? -number : number;
}

} // namespace

std::optional<int> catalogPeriodCenturyNumber(const std::optional<QString> &period)
{
    const QString text = period.value_or(QString()).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // The pattern may match anywhere in the text: "4th–5th century" gives 5, because "4th" is not
    // followed by a century word.
    static const QRegularExpression century = catalogPeriodPattern(
        QStringLiteral(R"((\d{1,2})(st|nd|rd|th)\s*c(?:\.|entury)(\s*B\.?C)?)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch named = century.match(text);
    if (named.hasMatch()) {
        const int number = named.capturedView(1).toInt();
        return named.hasCaptured(3) ? -number : number;
    }
    static const QRegularExpression year
        = catalogPeriodPattern(QStringLiteral(R"((?:AD\s*)?(\d{1,4})(\s*B\.?C)?)"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch last;
    QRegularExpressionMatchIterator years = year.globalMatch(text);
    while (years.hasNext()) {
        // Later matches overwrite earlier ones, so "1483–1546" leaves 1546.
        last = years.next();
    }
    if (!last.hasMatch()) {
        return std::nullopt;
    }
    const int value = last.capturedView(1).toInt();
    if (value < 1) {
        return std::nullopt;
    }
    // Subtracting one first keeps year 100 in century 1 and puts 101 in century 2; 1546 gives 1545
    // / 100 + 1 = 16.
    const int number = (value - 1) / 100 + 1;
    return last.hasCaptured(2) ? -number : number;
}

std::optional<QString> catalogPeriodCentury(const std::optional<QString> &period)
{
    const std::optional<int> number = catalogPeriodCenturyNumber(period);
    if (!number) {
        return std::nullopt;
    }
    return centuryName(*number);
}

QString ordinal(int n)
{
    const int lastTwo = n % 100;
    const char *suffix = "th";
    // The last two digits decide the exception: 111 leaves 11 and stays "111th", while 21 goes on
    // to the switch and becomes "21st".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

QString centuryName(int century)
{
    return century < 0 ? ordinal(-century) + QStringLiteral(" century BC") : ordinal(century) + QStringLiteral(" century");
}

QString centuryShortName(int century)
{
    return century < 0 ? ordinal(-century) + QStringLiteral(" c. BC") : ordinal(century) + QStringLiteral(" c.");
}

int compareCatalogChipLabels(const QString &a, const QString &b)
{
    const std::optional<int> first = leadingChipNumber(a);
    const std::optional<int> second = leadingChipNumber(b);
    // As text "16th c." would come before "5th c."; comparing 5 with 16 puts them in time order.
    if (first && second && *first != *second) {
        return *first < *second ? -1 : 1;
    }
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
