/*
 * Tells whether a word id is a stop word by normalising both the shared list and the id.
 */
#include "features/devotional/domain/devotional_stop_words.h"

#include "features/bible/application/word_study/word_study_stop_list.h"
#include "features/lexicon/domain/lexicon_source_selection.h"

#include <QSet>

const QStringList &devotionalStopWords()
{
    return wordStudyStopNumbers();
}

bool isDevotionalStopWord(const QString &strong)
{
    // Filled on the first call only; later calls just look up.
    static const QSet<QString> normalised = [] {
        QSet<QString> set;
        for (const QString &word : devotionalStopWords()) {
            set.insert(normalizeStrongId(word, QLatin1Char('G')));
        }
        return set;
    }();
    const QString id = normalizeStrongId(strong, QLatin1Char('G'));
    // An id that normalises to nothing is no stop word.
    return !id.isEmpty() && normalised.contains(id);
}
