/*
 * Holds the text and rounding helpers that usage cards share, plus the decoder for one day of a
 * usage record. The helpers depend only on their arguments, so they can be called in any order.
 */
#include "features/admin/application/admin_usage_card_model.h"

#include "features/admin/application/admin_json.h"

#include <QStringList>

std::optional<AdminUsageDay> AdminUsageDay::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> day = AdminJson::textOrNone(value, "day");
    if (!day) {
        return std::nullopt;
    }
    return AdminUsageDay{*day, AdminJson::lenientInt(value, "people"), AdminJson::lenientInt(value, "opens")};
}

QString adminUpperFirst(const QString &text)
{
    if (text.isEmpty()) {
        return text;
    }
    return text.left(1).toUpper() + text.mid(1);
}

QString adminKeyLabel(const QString &key)
{
    // Trimming comes after the replacement so that outer underscores vanish too: "_daily_verse_"
    // becomes "Daily verse". The copy is needed because replace() changes the string in place.
    const QString spaced = QString(key).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
    if (spaced.isEmpty()) {
        return key;
    }
    return adminUpperFirst(spaced);
}

QString adminCounted(qint64 count, const QString &word)
{
    return QString::number(count) + QLatin1Char(' ') + word + (count == 1 ? QString() : QStringLiteral("s"));
}

QString adminSecondsPart(qint64 seconds)
{
    // The switch to minutes comes at 90 seconds, which already rounds up to "2m", so "1m" never
    // appears. 149 seconds give "2m" and 150 give "3m".
    if (seconds > 89) {
        // Halves away from zero; seconds above 89 are positive, so adding half a minute
        // and cutting is that rounding.
        return QString::number((seconds / 60) + (seconds % 60 >= 30 ? 1 : 0)) + QLatin1Char('m');
    }
    if (seconds >= 1) {
        return QString::number(seconds) + QLatin1Char('s');
    }
    return {};
}

std::optional<qint64> adminWholeShare(qint64 part, qint64 whole)
{
    if (whole == 0) {
        return std::nullopt;
    }
    // Exact integer arithmetic: a share such as 29 of 200 is 14.5 % and must round up,
    // which a double (0.145 × 100 = 14.4999…) would not.
    const __int128 numerator = __int128(part) * 100;
    const __int128 denominator = whole;
    __int128 quotient = numerator / denominator;
    // The remainder takes the sign of the numerator, so its absolute value is doubled for the
    // comparison with the size of the denominator. The 128-bit type leaves room for multiplying by
    // 100 and by 2 with any 64-bit input.
    const __int128 remainder = numerator % denominator;
    const __int128 twice = remainder < 0 ? -remainder * 2 : remainder * 2;
    const __int128 size = denominator < 0 ? -denominator : denominator;
    // For 29 of 200, 2900 / 200 is 14 with remainder 100; twice that reaches 200, so the result is
    // 15. For -29 the step goes the other way, from -14 to -15.
    if (twice >= size) {
        quotient += ((numerator < 0) != (denominator < 0)) ? -1 : 1;
    }
    return qint64(quotient);
}

QString adminDotJoined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        // An empty part would otherwise leave two separators in a row or one at an end.
        if (!part.isEmpty()) {
            kept.append(part);
        }
    }
    return kept.join(QStringLiteral(" · "));
}
