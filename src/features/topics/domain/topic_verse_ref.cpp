/*
 * Builds the readable citation of a verse and the text name of an attestation, the name that scan
 * results are stored with.
 */
#include "features/topics/domain/topic_verse_ref.h"

#include "constants/bible_books.h"

QString TopicVerseRef::citation() const
{
    const BibleBookEntry *book = bibleBookEntry(bookId);
    return (book ? book->englishName : bookId) + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

QString topicScanAttestationName(TopicScanAttestation attestation)
{
    switch (attestation) {
    case TopicScanAttestation::word:
        return QStringLiteral("word");
    case TopicScanAttestation::definition:
        return QStringLiteral("definition");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}
