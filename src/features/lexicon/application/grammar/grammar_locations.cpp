/*
 * Builds the grammar screens' routes and the texts they show for books, places, counts and
 * credits. The routes share two encoders, one for path pieces and one for query values, because
 * the two write a space differently. Place labels and the trail take their book names from the
 * same function, so a book reads alike in both.
 */
#include "features/lexicon/application/grammar/grammar_locations.h"

#include "features/lexicon/application/concordance_trail_store.h"
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/source_text/original_text_labels.h"
#include "services/bible_canon.h"

#include <QStringList>
#include <QUrl>

namespace {

// Letters, digits and - _ . ! ~ * ' ( ) pass; everything else is %XX of its UTF-8 bytes.
QString grammarUriComponent(const QString &text)
{
    // The listed characters are added to - . _ ~, which Qt leaves unencoded by default. A "/" in
    // an id becomes %2F and can't split the route.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!~*'()")));
}

// application/x-www-form-urlencoded: letters, digits and * - . _ pass, a space is "+".
QString grammarQueryComponent(const QString &text)
{
    // "~" is named in the last argument because Qt would otherwise let it pass.
    QByteArray encoded = QUrl::toPercentEncoding(text, QByteArrayLiteral("*"), QByteArrayLiteral("~"));
    // Must follow the encoding: by now a literal "+" is %2B and a literal "%" is %25, so a "%20"
    // found here can only be a space.
    encoded.replace("%20", "+");
    return QString::fromLatin1(encoded);
}

// Starts with "?", so it fits only a route that has no query yet; the library route, which already
// has its lang, appends the translation with "&" itself.
QString grammarTranslationQuery(const QString &translationId)
{
    return QStringLiteral("?translation=") + grammarQueryComponent(translationId);
}

} // namespace

QString grammarRuleLocation(const QString &ruleId, const QString &translationId)
{
    return QStringLiteral("/grammar/rule/") + grammarUriComponent(ruleId) + grammarTranslationQuery(translationId);
}

QString grammarPlacesLocation(const QString &ruleId, const QString &translationId)
{
    return QStringLiteral("/grammar/places/") + grammarUriComponent(ruleId) + grammarTranslationQuery(translationId);
}

QString grammarLibraryLocation(bool hebrew, const QString &translationId)
{
    return QStringLiteral("/grammar?lang=") + (hebrew ? QStringLiteral("hebrew") : QStringLiteral("greek")) + QStringLiteral("&translation=")
        + grammarQueryComponent(translationId);
}

QString grammarBookName(const QString &bookId)
{
    const QString known = BibleCanon::instance().nameOf(bookId);
    // Getting the id itself back is taken to mean that the canon has no name for it.
    if (known != bookId) {
        return known;
    }
    QStringList pieces = bookId.split(QLatin1Char('-'));
    for (QString &piece : pieces) {
        // A doubled or trailing hyphen leaves an empty piece, which has no first character to
        // capitalise. A digit is unchanged by toUpper, so "1-john" reads 1 John.
        if (!piece.isEmpty() && piece != QLatin1String("of")) {
            piece[0] = piece.at(0).toUpper();
        }
    }
    return pieces.join(QLatin1Char(' '));
}

QString grammarPlaceLabel(const GrammarPlace &place)
{
    return grammarBookName(place.book) + QLatin1Char(' ') + QString::number(place.chapter) + QLatin1Char(':') + QString::number(place.verse);
}

QString grammarCount(qint64 n)
{
    // The sign is set aside so that it isn't counted as a digit; otherwise -123 would come out as
    // "-,123".
    const bool negative = n < 0;
    const QString digits = QString::number(negative ? -n : n);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234567,
        // before the digits at 1 and 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += QLatin1Char(',');
        }
        out += digits.at(i);
    }
    return negative ? QLatin1Char('-') + out : out;
}

void startGrammarPlacesTrail(
    ConcordanceTrailStore &trail, int index, const GrammarRule &rule, const QString &translationId, const QList<GrammarPlace> &places)
{
    ConcordanceTrail about;
    about.title = rule.name;
    about.returnRoute = grammarRuleLocation(rule.id, translationId);
    about.returnLabel = QStringLiteral("the rule");
    // Equals the number of verses appended below, since no place is skipped; the index therefore
    // means the same position in both lists.
    about.total = int(places.size());
    QList<ConcordanceTrailVerse> verses;
    verses.reserve(places.size());
    for (const GrammarPlace &place : places) {
        verses.append(ConcordanceTrailVerse{place.book, grammarBookName(place.book), place.chapter, place.verse, QString()});
    }
    trail.start(std::move(about), std::move(verses), index);
}

QString grammarRulesCredit(bool hebrew)
{
    // The tagged texts and licences the generator's manifest records for this build.
    const QString text = hebrew ? QStringLiteral("the Open Scriptures Hebrew Bible (CC BY 4.0). ")
                                : QStringLiteral("the SBL Greek New Testament (CC BY 4.0) with the MorphGNT analysis (CC BY-SA 3.0). ");
    // The Hebrew line takes its structure credit from a shared function, while the Greek one is a
    // fixed sentence that doesn't check for data.
    const QString structure = hebrew ? grammarStructureCredit(true) : QStringLiteral("No sentence-structure data is on the device.");
    return QStringLiteral("Found by matching the tagged text: ") + text + structure + QStringLiteral(" No AI is used.");
}
