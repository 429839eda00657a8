#pragma once

#include "models/letters/letter.h"

#include <QList>
#include <QString>

#include <optional>

// The letters room's landing page without its widgets: how the hero stands, the rows of
// letters per tradition and the title the cards show.

enum class LettersHeroArrangement {
    // The letter of the day and the recent list side by side, at one height.
    row,
    // The card above the grid (or only the grid without a letter of the day).
    column,
};
LettersHeroArrangement lettersHeroArrangement(bool desktopShell, bool hasLetterOfTheDay);

// Whether the landing header shows at all: a letter of the day or a letter to feature.
bool lettersLandingHeaderShown(bool hasLetterOfTheDay, int featured);

struct LettersTraditionRow
{
    static constexpr int kMaxCards = 10;

    QString tradition;
    // The whole group, in library order; the header counts them all, the row shows the
    // first kMaxCards.
    QList<Letter> letters;

    QList<Letter> cards() const { return letters.mid(0, kMaxCards); }
};
// The letters by tradition in the room's tradition order; none with fewer than two
// traditions.
QList<LettersTraditionRow> lettersTraditionRows(const QList<Letter> &letters);

// The short title when there is one, else the title.
QString lettersDisplayTitle(const Letter &letter);
