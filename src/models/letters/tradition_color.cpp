/*
 * Maps tradition names to accent colours and orders them for display. Colours need the whole
 * lower-cased name to match, while the Catholic test accepts the word anywhere in it.
 * lettersTraditionOrder builds on catholicTraditionsLast, which has the final say on position.
 */
#include "models/letters/tradition_color.h"

#include <QSet>

#include <array>
#include <utility>

namespace {

// Matched in this order; the first equal name wins.
constexpr std::array<std::pair<const char *, std::uint32_t>, 9> kTraditionColors{{
    {"reformed", 0xFF3B7DD8},
    {"lutheran", 0xFFC97A2F},
    {"anglican", 0xFF0D7377},
    {"catholic", 0xFFA0344B},
    {"roman catholic", 0xFFA0344B},
    {"patristic", 0xFF9A6B2D},
    {"african american", 0xFF7A3FC9},
    {"african_american", 0xFF7A3FC9},
    {"orthodox", 0xFF5A5FA8},
}};

constexpr std::uint32_t kDefaultTraditionColor = 0xFF2DA66F;

} // namespace

Color traditionColor(const QString &tradition)
{
    const QString name = tradition.toLower();
    for (const auto &[key, argb] : kTraditionColors) {
        // Only the name is lower-cased, so keys in the table must be lower case to be found.
        if (name == QLatin1String(key)) {
            return Color::argb(argb);
        }
    }
    return Color::argb(kDefaultTraditionColor);
}

bool isCatholicTradition(const QString &tradition)
{
    // Wider than the colour table: "Old Catholic" is sorted with the Catholic names but gets the
    // default colour.
    return tradition.toLower().contains(QLatin1String("catholic"));
}

QStringList catholicTraditionsLast(const QStringList &traditions)
{
    QStringList others;
    QStringList catholic;
    for (const QString &name : traditions) {
        (isCatholicTradition(name) ? catholic : others).append(name);
    }
    return others + catholic;
}

QStringList lettersTraditionOrder(const QStringList &firstSeen)
{
    static const QStringList fixed{
        QStringLiteral("Patristic"), QStringLiteral("Reformed"), QStringLiteral("Lutheran"), QStringLiteral("Anglican")};
    QStringList distinct;
    QSet<QString> seen;
    for (const QString &name : firstSeen) {
        if (!seen.contains(name)) {
            seen.insert(name);
            distinct.append(name);
        }
    }
    // For Catholic, Baptist, Reformed, Patristic, Baptist the list becomes Patristic, Reformed,
    // Catholic, Baptist. The last step then moves Catholic behind Baptist.
    QStringList ordered;
    for (const QString &name : fixed) {
        if (seen.contains(name)) {
            ordered.append(name);
        }
    }
    for (const QString &name : std::as_const(distinct)) {
        if (!fixed.contains(name)) {
            ordered.append(name);
        }
    }
    return catholicTraditionsLast(ordered);
}
