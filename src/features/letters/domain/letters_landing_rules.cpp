/*
 * Decides how the landing page is laid out and which letters fill its tradition rows, from plain
 * values and without stored state.
 */
#include "features/letters/domain/letters_landing_rules.h"

#include "models/letters/tradition_color.h"

#include <QHash>

LettersHeroArrangement lettersHeroArrangement(bool desktopShell, bool hasLetterOfTheDay)
{
    return desktopShell && hasLetterOfTheDay ? LettersHeroArrangement::row : LettersHeroArrangement::column;
}

bool lettersLandingHeaderShown(bool hasLetterOfTheDay, int featured)
{
    return hasLetterOfTheDay || featured > 0;
}

// Two passes: the first groups the letters and notes each tradition when it first appears, because
// a QHash has no dependable order; the second walks the names as lettersTraditionOrder arranges
// them and fetches each group.
QList<LettersTraditionRow> lettersTraditionRows(const QList<Letter> &letters)
{
    QStringList firstSeen;
    QHash<QString, QList<Letter>> byTradition;
    for (const Letter &letter : letters) {
        auto group = byTradition.find(letter.tradition);
        if (group == byTradition.end()) {
            firstSeen.append(letter.tradition);
            // insert returns the new entry's iterator; the one from find is still end() and cannot
            // be appended through.
            group = byTradition.insert(letter.tradition, {});
        }
        group->append(letter);
    }
    if (firstSeen.size() < 2) {
        return {};
    }
    QList<LettersTraditionRow> rows;
    for (const QString &tradition : lettersTraditionOrder(firstSeen)) {
        rows.append(LettersTraditionRow{tradition, byTradition.value(tradition)});
    }
    return rows;
}

QString lettersDisplayTitle(const Letter &letter)
{
    // A short title that is present but empty also falls back to the full title.
    return letter.shortTitle && !letter.shortTitle->isEmpty() ? *letter.shortTitle : letter.title;
}
