#pragma once

#include "services/bible/bsb_text_basis.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

// The translators' text-basis notes of the verses in view of one chapter, and which of the
// Septuagint ("LXX") and the Dead Sea Scrolls ("DSS") each note records against the
// Masoretic Text.
class ChapterTextBasis
{
public:
    // For each verse asked, in order, the notes of every set in order (the BSB's first,
    // then Rotherham's); a verse without notes is left out.
    static ChapterTextBasis of(const QList<BsbTextBasis> &sets, const QString &bookId, int chapter, const QList<int> &verses);

    // Verse -> its notes, in the order the verses were asked.
    const QList<std::pair<int, QList<TextBasisNote>>> &notes() const { return m_notes; }
    bool isEmpty() const { return m_notes.isEmpty(); }
    int count() const;
    // The notes' sources in order of first occurrence.
    QList<TextBasisSource> sources() const;
    // The verses with a note that records `witness` ("LXX" or "DSS") against the
    // Masoretic Text, in order.
    QList<int> versesAgainstMt(const QString &witness) const;

private:
    QList<std::pair<int, QList<TextBasisNote>>> m_notes;
};

// Which of "LXX" and "DSS" a note records against the Masoretic Text: every Rotherham note
// is about the Septuagint; a BSB note names them by abbreviation, as whole upper-case words,
// in what it follows (when it departs) and in its clauses, leaving out italic quotations,
// parenthesised asides and the clauses that name the Masoretic or Hebrew text itself.
QSet<QString> witnessesAgainstMt(const TextBasisNote &note);
