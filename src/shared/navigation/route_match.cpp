/*
 * Splits a location string into its path and decoded query pairs, and answers lookups on an
 * already resolved match. The lookups scan their lists in order, so the first entry of a repeated
 * name wins.
 */
#include "shared/navigation/route_match.h"

#include "shared/navigation/opened_from_menu.h"

#include <QStringList>
#include <QUrl>

std::optional<QString> RouteState::query(const QString &name) const
{
    for (const auto &[key, value] : queryParameters) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

// Points into this match's own list: it is valid only while the match lives and the list is
// unchanged.
const RouteArgument *RouteMatch::argument(const QString &name) const
{
    for (const RouteArgument &argument : arguments) {
        if (argument.name == name) {
            return &argument;
        }
    }
    return nullptr;
}

QString RouteMatch::argumentSummary() const
{
    QStringList parts;
    for (const RouteArgument &argument : arguments) {
        parts << argument.name + QLatin1Char('=') + argument.text;
    }
    return parts.join(QLatin1Char(' '));
}

bool RouteMatch::openedFromMenu() const
{
    return isOpenedFromMenu(state.extra);
}

QString routePathOf(const QString &location)
{
    QString path = location.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
    // The size test keeps the root "/" from being emptied; "/bible//" becomes "/bible".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

QList<QPair<QString, QString>> routeQueryOf(const QString &location)
{
    QList<QPair<QString, QString>> result;
    const qsizetype mark = location.indexOf(QLatin1Char('?'));
    if (mark < 0) {
        return result;
    }
    const QString query = location.mid(mark + 1).section(QLatin1Char('#'), 0, 0);
    const auto decode = [](QString text) {
        // Must run before percent-decoding, so an encoded plus survives: "a%2Bb+c" becomes "a+b
        // c".
        text.replace(QLatin1Char('+'), QLatin1Char(' '));
        return QUrl::fromPercentEncoding(text.toUtf8());
    };
    // Splitting before decoding keeps an encoded "&" or "=" inside its value.
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0) {
            // A bare name still counts as present, with an empty value.
            result.append({decode(pair), QString()});
        } else {
            result.append({decode(pair.left(equals)), decode(pair.mid(equals + 1))});
        }
    }
    return result;
}
