#include "features/devotional/domain/devotional_stop_words.h"

#include "features/lexicon/domain/lexicon_source_selection.h"

#include <QSet>

const QStringList &devotionalStopWords()
{
    static const QStringList words = {
        QStringLiteral("G3588"),
        QStringLiteral("G2532"),
        QStringLiteral("G1722"),
        QStringLiteral("G1519"),
        QStringLiteral("G1537"),
        QStringLiteral("G1909"),
        QStringLiteral("G3754"),
        QStringLiteral("G3756"),
        QStringLiteral("G3361"),
        QStringLiteral("G1161"),
        QStringLiteral("G1063"),
        QStringLiteral("G3739"),
        QStringLiteral("G846"),
        QStringLiteral("G0846"),
        QStringLiteral("G1473"),
        QStringLiteral("G4771"),
        QStringLiteral("H853"),
        QStringLiteral("H0853"),
        QStringLiteral("H834"),
        QStringLiteral("H0834"),
        QStringLiteral("H3605"),
        QStringLiteral("H4480"),
        QStringLiteral("H5921"),
        QStringLiteral("H413"),
        QStringLiteral("H0413"),
        QStringLiteral("H3808"),
    };
    return words;
}

bool isDevotionalStopWord(const QString &strong)
{
    static const QSet<QString> normalised = [] {
        QSet<QString> set;
        for (const QString &word : devotionalStopWords()) {
            set.insert(normalizeStrongId(word, QLatin1Char('G')));
        }
        return set;
    }();
    const QString id = normalizeStrongId(strong, QLatin1Char('G'));
    return !id.isEmpty() && normalised.contains(id);
}
