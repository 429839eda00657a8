/*
 * Reads a letter's metadata from JSON, words its year for display and sorts letters into
 * devotional or theological ones. Both public readers go through one helper and differ only in
 * whether the address of the full text must be present. The year and its qualifier are stored
 * apart as optional values and joined only when formattedYear is called.
 */
#include "models/letters/letter.h"

#include <QSet>

#include <array>

namespace {

// The flag changes nothing but the check of "full_text_url"; the remaining keys follow the same
// rules for either caller, so a new field belongs here.
Letter readLetter(const Json &json, bool fullTextUrlRequired)
{
    using namespace JsonRead;
    requireObject(json, "letter");
    Letter letter;
    letter.id = requiredString(json, "id");
    letter.title = requiredString(json, "title");
    letter.shortTitle = optionalString(json, "short_title");
    letter.author = requiredString(json, "author");
    letter.authorDates = optionalString(json, "author_dates");
    letter.recipient = optionalString(json, "recipient");
    // Without a year the field stays empty instead of 0, which is how formattedYear knows to
    // return none.
    if (const std::optional<qint64> year = optionalInt(json, "year_written")) {
        letter.yearWritten = int(*year);
    }
    letter.yearWrittenQualifier = optionalString(json, "year_written_qualifier");
    letter.tradition = requiredString(json, "tradition");
    letter.subcategory = optionalString(json, "subcategory");
    letter.description = optionalString(json, "description");
    letter.source = optionalString(json, "source");
    letter.translator = optionalString(json, "translator");
    letter.isPublicDomain = boolOr(json, "is_public_domain", true);
    // The full text lives in the body; the address is only checked.
    if (fullTextUrlRequired) {
        requiredString(json, "full_text_url");
    } else {
        optionalString(json, "full_text_url");
    }
    return letter;
}

} // namespace

Letter Letter::fromJson(const Json &json)
{
    return readLetter(json, true);
}

Letter Letter::fromDocumentJson(const Json &json)
{
    return readLetter(json, false);
}

std::optional<QString> Letter::formattedYear() const
{
    if (!yearWritten) {
        return std::nullopt;
    }
    const QString year = QString::number(*yearWritten);
    // An empty qualifier must leave here as well, because the code below touches its first
    // character.
    if (!yearWrittenQualifier || yearWrittenQualifier->isEmpty()) {
        return year;
    }
    // Works on a copy, so the stored qualifier keeps its spelling: "circa" with 397 gives "Circa
    // 397".
    QString qualifier = *yearWrittenQualifier;
    qualifier[0] = qualifier[0].toUpper();
    return qualifier + QLatin1Char(' ') + year;
}

LetterKind letterKindFor(const Letter &letter, const QStringList &topicIds)
{
    static const QSet<QString> devotionalTopics = {QStringLiteral("prayer"), QStringLiteral("pastoral-care"), QStringLiteral("suffering"),
        QStringLiteral("affliction"), QStringLiteral("persecution"), QStringLiteral("martyrdom"), QStringLiteral("consolation"),
        QStringLiteral("humility"), QStringLiteral("assurance"), QStringLiteral("repentance"), QStringLiteral("mortification"),
        QStringLiteral("asceticism"), QStringLiteral("marriage")};
    int devotional = 0;
    int other = 0;
    // Every id outside the set votes for the other side, and a repeated id votes again. "prayer",
    // "humility" and "grace" make 2 to 1, hence devotional; "prayer" and "grace" tie, and so does
    // an empty list.
    for (const QString &topic : topicIds) {
        (devotionalTopics.contains(topic) ? devotional : other) += 1;
    }
    if (devotional != other) {
        return devotional > other ? LetterKind::devotional : LetterKind::theology;
    }
    // Lower-cased because the keywords are, and joined with a space so that the end of the
    // subcategory and the start of the title cannot run together into a keyword.
    const QString words = (letter.subcategory.value_or(QString()) + QLatin1Char(' ') + letter.title).toLower();
    static const std::array<QLatin1String, 7> keywords = {QLatin1String("devotion"), QLatin1String("prayer"), QLatin1String("consolation"),
        QLatin1String("comfort"), QLatin1String("encouragement"), QLatin1String("pastoral"), QLatin1String("meditation")};
    for (const QLatin1String keyword : keywords) {
        // Matches inside words too, so "devotion" also finds "devotional". A tie without any
        // keyword ends as theology.
        if (words.contains(keyword)) {
            return LetterKind::devotional;
        }
    }
    return LetterKind::theology;
}
