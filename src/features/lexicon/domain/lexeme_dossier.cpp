#include "features/lexicon/domain/lexeme_dossier.h"

QString LexemeDossier::headword() const
{
    if (entry && entry->lemma) {
        if (const QString lemma = entry->lemma->trimmed(); !lemma.isEmpty()) {
            return lemma;
        }
    }
    if (stats && !stats->record.forms.isEmpty()) {
        return stats->record.forms.first().form;
    }
    return strongNumber;
}

QStringList LexemeDossier::attestedBookIds() const
{
    QStringList ids;
    if (stats) {
        for (const LexemeBookStat &book : stats->books) {
            if (book.count > 0) {
                ids.append(book.bookId);
            }
        }
    }
    return ids;
}
