#pragma once

#include <QString>
#include <QStringList>

// MorphGNT's analysis of a word (part of speech "V-", "RA", parsing "3AAI-S--": person,
// tense, voice, mood, case, number, gender, degree) written as a morphology code of the
// TAGNT scheme that the app's decoder and grammar rules read: "V-AAI-3S", "V-PAP-NSM",
// "V-PAN", "N-GSM-P", "T-NSM", "P-1NS", "CONJ", "PRT-N".
namespace TagntCodes {

// `lemma` is the accented lemma (it tells τίς from τις, ἐγώ from αὐτός and a name from a
// common noun); `strong` the padded number or empty.
QString code(const QString &partOfSpeech, const QString &parsing, const QString &lemma, const QString &strong);

// The lemmas whose nouns are titles or the names of parties and peoples ("-T" rather than
// the "-P" of a name), as the manifest lists them.
QStringList titleLemmas();

// The punctuation the edition prints after a word, as the tagged text keeps it after a
// backslash: the commas, full stops, raised dots and question marks of the printed word's
// end; empty when there are none.
QString trailingPunctuation(const QString &printed);

} // namespace TagntCodes
