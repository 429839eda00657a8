#pragma once

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

// One letter of a letter collection or of the backend's "letters_catalog"; the metadata
// every letter view shows. Its text is a LetterBody, read apart.
struct Letter
{
    QString id;
    QString title;
    std::optional<QString> shortTitle;
    QString author;
    std::optional<QString> authorDates;
    std::optional<QString> recipient;
    std::optional<int> yearWritten;
    std::optional<QString> yearWrittenQualifier;
    QString tradition;
    std::optional<QString> subcategory;
    std::optional<QString> description;
    std::optional<QString> source;
    std::optional<QString> translator;
    bool isPublicDomain = true;

    // The snake-case keys of the catalogue. "id", "title", "author", "tradition" and
    // "full_text_url" are required (the last is checked, not kept; "text_format" is
    // ignored); a missing "is_public_domain" reads as true. A missing required key or a
    // value of the wrong type throws JsonDecodeError.
    static Letter fromJson(const Json &json);
    // The same for a letter object of a collection document or a downloaded letter,
    // where a missing or null "full_text_url" reads as "".
    static Letter fromDocumentJson(const Json &json);

    // "C. 1540" (the qualifier's first character upper-cased), "1540" without a
    // qualifier, none without a year.
    std::optional<QString> formattedYear() const;

    bool operator==(const Letter &) const = default;
};

enum class LetterKind {
    devotional,
    theology,
};

// The kind by the topic ids' votes (devotional topics against the others); on a tie, by
// devotional keywords in the subcategory and title.
LetterKind letterKindFor(const Letter &letter, const QStringList &topicIds);
