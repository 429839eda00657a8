#pragma once

#include "services/bible/bsb_text_basis.h"

#include <QList>
#include <QString>

#include <optional>

// The wording of the text-basis notes: where the BSB translates a reading other than the
// Masoretic Text, or where manuscripts differ.

// A stretch of a note's text, italic where the note marks it with <i>…</i>.
struct ItalicSpan
{
    QString text;
    bool italic = false;

    bool operator==(const ItalicSpan &) const = default;
};
// The note's text cut at every <i>…</i> pair (which may span lines); empty stretches left
// out, any other markup kept as text.
QList<ItalicSpan> italicSpans(const QString &text);

namespace OriginalTextBasisTexts {
// Any note of kind departs.
bool departs(const QList<TextBasisNote> &notes);
// "The BSB follows a different manuscript here" or "Other manuscripts read differently here".
QString title(bool departs);
// Under departing notes: why the word a tap lights up is the Masoretic one.
QString masoreticSentence();
// "MT Masoretic Text · LXX Septuagint": the abbreviations that stand as whole words in the
// notes, in the key's order; empty when none does.
QString abbreviationKey(const QList<TextBasisNote> &notes);
} // namespace OriginalTextBasisTexts

namespace WordStudyTextBasis {
// The departing note of the verse that names the Strong's id (read as Hebrew without its
// letter); none for any translation but the BSB.
std::optional<TextBasisNote> noteFor(
    const BsbTextBasis &basis, const QString &bookId, int chapter, const QString &translationId, const QString &strongId, int verse);
// "BSB follows the Septuagint here — the Masoretic Text reads “w”, so the Hebrew above is
// the MT’s word."
QString sentence(const TextBasisNote &note);
// The witness in words: "the Septuagint", "the Masoretic manuscripts", "some manuscripts".
QString witness(const QString &follows);
} // namespace WordStudyTextBasis
