/*
 * Answers what to show for a word when its lexicon entry, its statistics or both may be absent.
 * The text getters share one helper that makes a missing value and a blank one the same empty
 * string, so callers need only test for emptiness.
 */
#include "features/lexicon/domain/lexeme_dossier.h"

#include "features/lexicon/domain/lexicon_source_selection.h"

namespace {

QString trimmedEntryText(const std::optional<QString> &value)
{
    return value ? value->trimmed() : QString();
}

} // namespace

QString LexemeDossier::headword() const
{
    if (entry && entry->lemma) {
        if (const QString lemma = entry->lemma->trimmed(); !lemma.isEmpty()) {
            return lemma;
        }
    }
    // Reached when there is no entry or its lemma is blank. The forms are checked before first(),
    // which must not be called on an empty list.
    if (stats && !stats->record.forms.isEmpty()) {
        return stats->record.forms.first().form;
    }
    return strong;
}

QStringList LexemeDossier::attestedBookIds() const
{
    QStringList ids;
    if (stats) {
        for (const LexemeBookStat &book : stats->books) {
            // Books listed with a count of zero are dropped, so the result can be shorter than the
            // statistics' book list.
            if (book.count > 0) {
                ids.append(book.bookId);
            }
        }
    }
    return ids;
}

QString LexemeDossier::gloss() const
{
    return entry ? trimmedEntryText(entry->gloss) : QString();
}

QString LexemeDossier::transliteration() const
{
    return entry ? trimmedEntryText(entry->transliteration) : QString();
}

QString LexemeDossier::pronunciation() const
{
    return entry ? trimmedEntryText(entry->pronunciation) : QString();
}

QString LexemeDossier::languageLabel() const
{
    // Whatever does not start with "H" counts as Greek, including text that is no Strong's number.
    return isHebrew() ? QStringLiteral("Hebrew") : QStringLiteral("Greek");
}

QString LexemeDossier::displayStrong() const
{
    return LexiconExplorerService::displayStrong(strong);
}
