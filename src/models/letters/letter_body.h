#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One section of a letter's text, its paragraphs in order.
struct LetterSection
{
    QString id;
    std::optional<QString> label;
    QStringList paragraphs;

    // "id" is required; each element of "paragraphs" is taken as its text (a number as
    // its decimal text); missing or null "paragraphs" is empty. Throws JsonDecodeError.
    static LetterSection fromJson(const Json &json);

    bool operator==(const LetterSection &) const = default;
};

// The full text of one letter, as a collection document's "body" holds it. Its text is
// the letter writer's, shown as plain text only.
struct LetterBody
{
    QString id;
    QString title;
    std::optional<QString> shortTitle;
    QString author;
    QList<LetterSection> sections;

    // "id", "title" and "author" are required; "translator", "recipient" and
    // "year_written" are type-checked and not kept; every element of "sections" must be an
    // object. Throws JsonDecodeError.
    static LetterBody fromJson(const Json &json);

    bool operator==(const LetterBody &) const = default;
};
