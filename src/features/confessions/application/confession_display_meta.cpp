/*
 * Resolves what is shown of a document's date and origin. A constant table of built-in documents
 * is turned once into a hash keyed by document id, and a lookup there comes first. Only when the
 * id is missing is the free-text period parsed, for a year first and then for a century. The
 * parsed century and the public century labels share one ordinal suffix helper, so both are worded
 * alike.
 */
#include "features/confessions/application/confession_display_meta.h"

#include <QHash>
#include <QRegularExpression>

namespace {

struct ConfessionDisplayRow
{
    const char *id;
    std::optional<int> year;
    const char *dateLabel;
    // Where the label spans two centuries this holds the later one: "5th–6th Century" is filed
    // under 6.
    int century;
    const char *origin;
};

// Several ids share one entry's values; the two oldest creeds have a century but no year.
const ConfessionDisplayRow kConfessionDisplayRows[] = {
    {"apostles-creed", std::nullopt, "1st–2nd Century", 2, "Early Church"},
    {"nicene-creed", 325, "325 AD", 4, "Ecumenical Council of Nicaea"},
    {"athanasian-creed", std::nullopt, "5th–6th Century", 6, "Western Church"},
    {"chalcedonian-definition", 451, "451 AD", 5, "Council of Chalcedon"},
    {"augsburg-confession", 1530, "1530", 16, "Philip Melanchthon"},
    {"luthers-small-catechism", 1529, "1529", 16, "Martin Luther"},
    {"french-confession", 1559, "1559", 16, "John Calvin and the Synod of Paris"},
    {"heidelberg-catechism", 1563, "1563", 16, "Zacharias Ursinus and Caspar Olevianus"},
    {"second-helvetic-confession", 1566, "1566", 16, "Heinrich Bullinger"},
    {"canons-of-dort", 1619, "1619", 17, "Synod of Dort"},
    {"scots-confession", 1560, "1560", 16, "John Knox and five fellow ministers"},
    {"belgic-confession", 1561, "1561", 16, "Guido de Brès"},
    {"thirty-nine-articles", 1571, "1571", 16, "Church of England"},
    {"first-london-baptist-confession", 1644, "1644", 17, "Particular Baptists"},
    {"second-london-baptist-confession", 1689, "1689", 17, "Particular Baptists"},
    {"westminster-confession", 1646, "1646", 17, "Westminster Assembly"},
    {"westminster-larger-catechism", 1647, "1647", 17, "Westminster Assembly"},
    {"westminster-shorter-catechism", 1647, "1647", 17, "Westminster Assembly"},
    {"irish-articles", 1615, "1615", 17, "James Ussher"},
    {"savoy-declaration", 1658, "1658", 17, "John Owen and Thomas Goodwin"},
    {"first-helvetic-confession", 1536, "1536", 16, "Heinrich Bullinger, Oswald Myconius and Leo Jud"},
    {"geneva-catechism", 1542, "1542", 16, "John Calvin"},
    {"bcp-1662", 1662, "1662", 17, "Church of England"},
    {"bcp-1662-collects", 1662, "1662", 17, "Church of England"},
    {"directory-public-worship", 1645, "1645", 17, "Westminster Assembly"},
    {"form-presbyterial-government", 1645, "1645", 17, "Westminster Assembly"},
    {"zwingli-67-articles", 1523, "1523", 16, "Huldrych Zwingli"},
    {"consensus-tigurinus", 1549, "1549", 16, "John Calvin and Heinrich Bullinger"},
};

const QHash<QString, ConfessionDisplayMeta> &confessionDisplayTable()
{
    // Built on the first call and kept, so each call returns the same hash. The caller relies on
    // that when it compares an iterator from one call with the end from another.
    static const QHash<QString, ConfessionDisplayMeta> table = [] {
        QHash<QString, ConfessionDisplayMeta> rows;
        for (const ConfessionDisplayRow &row : kConfessionDisplayRows) {
            // The literals hold non-ASCII characters such as the en dash and "è", hence fromUtf8.
            // If an id appeared twice, the later row would replace the earlier one.
            rows.insert(QString::fromUtf8(row.id),
                {row.year, QString::fromUtf8(row.dateLabel), row.century, QString::fromUtf8(row.origin)});
        }
        return rows;
    }();
    return table;
}

QString confessionOrdinalSuffix(int number)
{
    // 11, 12 and 13 take "th" despite their last digit, and so do 111 to 113: 112 % 100 is 12,
    // giving "112th", while 21 falls through to the switch and gives "21st".
    const int lastTwo = number % 100;
    if (lastTwo >= 11 && lastTwo <= 13)
        return QStringLiteral("th");
    switch (number % 10) {
    case 1:
        return QStringLiteral("st");
    case 2:
        return QStringLiteral("nd");
    case 3:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

} // namespace

ConfessionDisplayMeta ConfessionDisplayMeta::forMeta(const ConfessionMeta &meta)
{
    const auto row = confessionDisplayTable().constFind(meta.id);
    if (row != confessionDisplayTable().constEnd())
        return *row;

    // An absent period and a blank one are treated alike: both end in an entry with nothing set.
    const QString period = meta.period.value_or(QString()).trimmed();
    if (period.isEmpty())
        return {};

    // ASCII digits and word boundaries: a period is plain English text, and a Unicode
    // digit class would read other scripts' numerals as years.
    static const QRegularExpression yearPattern(QStringLiteral("\\b(\\d{3,4})\\b"));
    // There is no boundary before the digits, but "century" must follow the suffix. In "5th–6th
    // century" the "5th" is followed by a dash, so the match is "6th century" and the result is 6.
    static const QRegularExpression centuryPattern(
        QStringLiteral("(\\d{1,2})\\s*(st|nd|rd|th)\\s*century"), QRegularExpression::CaseInsensitiveOption);

    // The year goes first because it is more exact: "16th century, 1560" gives 1560. "1500s" does
    // not match, since no word boundary lies between the last digit and the "s".
    const QRegularExpressionMatch yearMatch = yearPattern.match(period);
    if (yearMatch.hasMatch()) {
        const int year = yearMatch.captured(1).toInt();
        // "325 ad" therefore stays as written, while "about 1560" is shortened to "1560 AD".
        const QString label = period.toUpper().contains(QLatin1String("AD"))
            ? period
            : QString::number(year) + QStringLiteral(" AD");
        // Integer division rounds up, so a full hundred closes its century: 1600 gives 1699 / 100
        // = 16, and 1601 gives 1700 / 100 = 17.
        return {year, label, (year + 99) / 100, std::nullopt};
    }
    const QRegularExpressionMatch centuryMatch = centuryPattern.match(period);
    if (centuryMatch.hasMatch()) {
        const int century = centuryMatch.captured(1).toInt();
        // The label is rebuilt from the number, which evens out spelling: "4TH century" becomes
        // "4th Century".
        return {std::nullopt, centuryLabel(century), century, std::nullopt};
    }
    return {std::nullopt, period, std::nullopt, std::nullopt};
}

QString ConfessionDisplayMeta::centuryLabel(int century)
{
    return centuryShort(century) + QStringLiteral(" Century");
}

QString ConfessionDisplayMeta::centuryShort(int century)
{
    return QString::number(century) + confessionOrdinalSuffix(century);
}
