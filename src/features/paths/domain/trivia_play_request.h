#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

#include <optional>

// What a trivia round draws from: one chapter, the whole Bible, a testament, the four
// Gospels or the questions missed before. The declared order is relied on.
enum class TriviaScopeKind { chapter, bible, oldTestament, newTestament, gospels, missed };

// How a round picks difficulties: one of them, any (shuffled), or easy first and hard last.
// The declared order is relied on.
enum class TriviaLevel { easy, medium, hard, any, ramp };

// The enumerations' names, as the play route's query writes them ("oldTestament", "ramp").
QString triviaScopeName(TriviaScopeKind scope);
QString triviaLevelName(TriviaLevel level);
// The value of that name; none for any other text (compared exactly).
std::optional<TriviaScopeKind> triviaScopeNamed(const QString &name);
std::optional<TriviaLevel> triviaLevelNamed(const QString &name);

// A round to play, as "/paths/trivia/play" carries it. Chapter rounds have a book and a
// chapter and count 0 (every question of the chapter, cut by the round settings).
struct TriviaPlayRequest
{
    TriviaScopeKind scope = TriviaScopeKind::bible;
    std::optional<QString> book;
    std::optional<int> chapter;
    TriviaLevel level = TriviaLevel::ramp;
    int count = 10;

    // The request of a play route's query (first value of each key): a chapter round needs
    // a book and a whole-number chapter, else it is a bible round; the missed round is
    // always level any and 20 questions; other rounds take "level" by its exact name (ramp
    // otherwise) and "count" when it is 5, 10 or 20 (10 otherwise).
    static TriviaPlayRequest fromQuery(const QList<QPair<QString, QString>> &query);
    // "/paths/trivia/play?scope=…": book and chapter (1 when none) for a chapter round,
    // the scope alone for the missed round, scope, level and count for the others.
    QString toLocation() const;
    // The request in one line, for placeholders and tests ("chapter ruth 3 ramp 0").
    QString describe() const;

    bool operator==(const TriviaPlayRequest &) const = default;
};

// The book journey of a book: "/paths/trivia/book/<book id>".
QString triviaBookLocation(const QString &bookId);

Q_DECLARE_METATYPE(TriviaPlayRequest)
