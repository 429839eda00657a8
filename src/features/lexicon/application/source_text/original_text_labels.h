#pragma once

#include "features/lexicon/application/source_text/original_text_alignment.h"
// shortPosLabel, the lexicon card's short part-of-speech label ("n.", "adv."), lives with
// the lexicon's other code labels.
#include "features/lexicon/domain/lexicon_source_selection.h"

#include <QSet>
#include <QString>

#include <optional>

// The source-text panel's texts and word lookups over one alignment.
namespace OriginalTextLabels {

// The credit line under the panel: the tagged text this build ships, the edition that
// carries the alignment, and the sentence-structure credit when structure data for the
// verse's language is on the device.
QString attribution(const OriginalTextAlignment &alignment, bool structureOnDevice);

// The English edition that carries the alignment ("BSB"), and when it stands in for the
// reader's translation, why: "Shown in the BSB, which carries the alignment — ESV has no
// tagged edition."
QString sourceLine(const OriginalTextAlignment &alignment, const QString &translationId);

// The index in `english` of the occurrence-th (from 0) word whose normalised form equals
// the word's; none for a word that normalises to nothing or an occurrence not there.
std::optional<int> indexOfWord(const OriginalTextAlignment &alignment, const QString &word, int occurrence);

// The Strong's ids of the verse's Hebrew words where the translation departs from the
// Masoretic Text.
QSet<QString> departingStrongs(const OriginalTextAlignment &alignment);

// The English words carrying the id, joined by single spaces; none when no word does.
std::optional<QString> englishPhraseFor(const OriginalTextAlignment &alignment, const QString &strong);

} // namespace OriginalTextLabels

// The sentence-structure credit of the Hebrew or the Greek text; empty for the Greek,
// which has no structure data in this build.
QString grammarStructureCredit(bool isHebrew);

// The original text a reading stands on: 0 for the Hebrew Bible, else the edition bit of
// the Greek behind the reader's translation (64 the Textus Receptus, 128 the Byzantine
// text, 1 the Nestle-Aland text, also when none is named).
int grammarLensFor(const QString &translationId, bool isHebrew);
// The text the rules ran over: "the Hebrew Bible", or for every Greek lens "the SBL Greek
// New Testament", the only tagged Greek on the device.
QString grammarLensName(const QString &translationId, bool isHebrew);
