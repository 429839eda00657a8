/*
 * Turns a play route's query into a round to play and back again, and builds the route of a book's
 * journey. Reading is lenient: a value is matched against exact names or parsed as plain digits,
 * and a default stands in when it is absent or unusable, so a request always results. Writing uses
 * the same names and leaves out what reading sets by itself. The lookups by name search through
 * the name functions, so each name is spelled in one place.
 */
#include "features/paths/domain/trivia_play_request.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <array>

namespace {

// The lookup by name tries only these values, so a scope missing here could be written to a route
// but not read back from it.
constexpr std::array kTriviaScopes{TriviaScopeKind::chapter, TriviaScopeKind::bible, TriviaScopeKind::oldTestament,
    TriviaScopeKind::newTestament, TriviaScopeKind::gospels, TriviaScopeKind::missed};
constexpr std::array kTriviaLevels{TriviaLevel::easy, TriviaLevel::medium, TriviaLevel::hard, TriviaLevel::any, TriviaLevel::ramp};

// The first match wins, so "scope=bible&scope=missed" reads as bible. A key with an empty value
// yields empty text, not none, which is why fromQuery tests the book for both.
std::optional<QString> triviaQueryValue(const QList<QPair<QString, QString>> &query, const QString &name)
{
    for (const auto &[key, value] : query) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<int> triviaWholeNumber(const std::optional<QString> &text)
{
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    // toInt alone would accept a sign or surrounding blanks, so the characters are checked first:
    // "+3" and " 3" give none, while "007" gives 7.
    for (const QChar c : *text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const int value = text->toInt(&ok, 10);
    // Digits too large for an int make toInt fail, which gives none here rather than 0.
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString triviaScopeName(TriviaScopeKind scope)
{
    switch (scope) {
    case TriviaScopeKind::chapter:
        return QStringLiteral("chapter");
    case TriviaScopeKind::bible:
        return QStringLiteral("bible");
    case TriviaScopeKind::oldTestament:
        return QStringLiteral("oldTestament");
    case TriviaScopeKind::newTestament:
        return QStringLiteral("newTestament");
    case TriviaScopeKind::gospels:
        return QStringLiteral("gospels");
    case TriviaScopeKind::missed:
        return QStringLiteral("missed");
    }
    return QStringLiteral("bible");
}

QString triviaLevelName(TriviaLevel level)
{
    switch (level) {
    case TriviaLevel::easy:
        return QStringLiteral("easy");
    case TriviaLevel::medium:
        return QStringLiteral("medium");
    case TriviaLevel::hard:
        return QStringLiteral("hard");
    case TriviaLevel::any:
        return QStringLiteral("any");
    case TriviaLevel::ramp:
        return QStringLiteral("ramp");
    }
    return QStringLiteral("ramp");
}

std::optional<TriviaScopeKind> triviaScopeNamed(const QString &name)
{
    for (const TriviaScopeKind scope : kTriviaScopes) {
        if (triviaScopeName(scope) == name) {
            return scope;
        }
    }
    return std::nullopt;
}

std::optional<TriviaLevel> triviaLevelNamed(const QString &name)
{
    for (const TriviaLevel level : kTriviaLevels) {
        if (triviaLevelName(level) == name) {
            return level;
        }
    }
    return std::nullopt;
}

TriviaPlayRequest TriviaPlayRequest::fromQuery(const QList<QPair<QString, QString>> &query)
{
    TriviaPlayRequest request;
    const std::optional<QString> scopeText = triviaQueryValue(query, QStringLiteral("scope"));
    // An absent scope and an unknown one both become the whole Bible. Case counts, so "Gospels" is
    // unknown.
    TriviaScopeKind scope = scopeText ? triviaScopeNamed(*scopeText).value_or(TriviaScopeKind::bible) : TriviaScopeKind::bible;
    if (scope == TriviaScopeKind::chapter) {
        const std::optional<QString> book = triviaQueryValue(query, QStringLiteral("book"));
        const std::optional<int> chapter = triviaWholeNumber(triviaQueryValue(query, QStringLiteral("chapter")));
        if (book && !book->isEmpty() && chapter) {
            request.scope = TriviaScopeKind::chapter;
            request.book = *book;
            request.chapter = *chapter;
            // The query's level and count are not read for a chapter round:
            // "scope=chapter&book=ruth&chapter=3&level=hard" still gives ramp and 0.
            request.level = TriviaLevel::ramp;
            request.count = 0;
            return request;
        }
        // A chapter round without a usable book and chapter plays the whole Bible.
        scope = TriviaScopeKind::bible;
    }
    if (scope == TriviaScopeKind::missed) {
        request.scope = TriviaScopeKind::missed;
        request.level = TriviaLevel::any;
        request.count = 20;
        return request;
    }
    // A chapter request that fell back arrives here as bible and keeps its own level and count, so
    // "scope=chapter&level=hard&count=5" becomes a bible round of 5 hard questions.
    request.scope = scope;
    const std::optional<QString> levelText = triviaQueryValue(query, QStringLiteral("level"));
    request.level = levelText ? triviaLevelNamed(*levelText).value_or(TriviaLevel::ramp) : TriviaLevel::ramp;
    const std::optional<int> count = triviaWholeNumber(triviaQueryValue(query, QStringLiteral("count")));
    request.count = count && (*count == 5 || *count == 10 || *count == 20) ? *count : 10;
    return request;
}

QString TriviaPlayRequest::toLocation() const
{
    QUrlQuery query;
    const auto add = [&query](const QString &key, const QString &value) {
        // Encoding first keeps characters such as "&" or "%" in a book id part of the value.
        query.addQueryItem(key, QString::fromUtf8(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("scope"), triviaScopeName(scope));
    if (scope == TriviaScopeKind::chapter) {
        add(QStringLiteral("book"), book.value_or(QString()));
        add(QStringLiteral("chapter"), QString::number(chapter.value_or(1)));
    } else if (scope != TriviaScopeKind::missed) {
        // Chapter and missed rounds write neither, because fromQuery sets their level and count
        // itself.
        add(QStringLiteral("level"), triviaLevelName(level));
        add(QStringLiteral("count"), QString::number(count));
    }
    return QStringLiteral("/paths/trivia/play?") + query.toString(QUrl::FullyEncoded);
}

// Book and chapter appear only when set, so a default request reads "bible ramp 10".
QString TriviaPlayRequest::describe() const
{
    QStringList parts{triviaScopeName(scope)};
    if (book) {
        parts << *book;
    }
    if (chapter) {
        parts << QString::number(*chapter);
    }
    parts << triviaLevelName(level) << QString::number(count);
    return parts.join(QLatin1Char(' '));
}

QString triviaBookLocation(const QString &bookId)
{
    // Encoding turns a "/" in the id into "%2F", so the id stays one path segment.
    return QStringLiteral("/paths/trivia/book/") + QString::fromUtf8(QUrl::toPercentEncoding(bookId));
}
