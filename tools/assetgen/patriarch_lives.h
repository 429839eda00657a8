#pragma once

#include "features/chronology/application/patriarch_index.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AssetWriter;
struct GeneratedBook;
struct GeneratedTranslation;

// The patriarchs' lives of "assets/chronology/patriarchs.json", computed from the KJV text
// of Genesis 5:3–32, 7:6, 9:29, 11:10–32, 12:4 and 25:7: every name and number is read from
// those verses (the display text, italics markers gone), none is typed here.
//
// The rules:
// - Years count from creation. Adam's bar runs from year 1 to the age the text gives him
//   (930); every other birth year is the sum of the fathers' ages at begetting (Seth 130,
//   Enos 235, …).
// - The flood: Noah's birth + his age "when the flood of waters was upon the earth" (7:6),
//   stored as the mark "flood".
// - Shem's birth comes from 11:10 (his age when he begat Arphaxad "two years after the
//   flood"), not from Noah's five hundredth year of 5:32; Genesis 11's sons follow by the
//   same sums.
// - A death year is birth + the total the text states ("all the days of … were": Genesis 5,
//   9:29 for Noah, 11:32 for Terah, 25:7 for Abraham) and `lived` that total; else birth +
//   the age at begetting + the years lived after, with no `lived`.
// - Abram's second reading: Terah died in Haran (11:32) and Abram left it at seventy-five
//   (12:4), which Acts 7:4 reads as after his father's death, so `bornTo` = Terah's death −
//   75 and `diedTo` = `bornTo` + the years of his life.
// - Lanes "genesis5" for Adam … Noah and "genesis11" for Shem … Abram; "ref" the verse the
//   life's birth year is read from (Adam: his own verses).
// A verse the rules expect that is missing or does not read as they expect (another
// versification or wording) stops the run naming the verse; so does a read-back through
// the app's `PatriarchIndex` that does not give the figures written.
namespace PatriarchLives {

inline const QString kOutput = QStringLiteral("assets/chronology/patriarchs.json");
inline const QString kSource = QStringLiteral("Ages as the King James Version gives them: Genesis 5, 7, 9, 11, 12 and 25");

// The value of a KJV number ("an hundred and thirty", "nine hundred sixty and nine", "five
// and thirty", "threescore", "fourscore and seven"), or none for words that are no number.
std::optional<int> numberOf(const QString &words);

// The display text of Genesis <chapter>:<verse>, or none when the text lacks the verse.
using GenesisVerse = std::function<std::optional<QString>(int chapter, int verse)>;

struct Output
{
    QByteArray json;
    QList<Patriarch> figures;
    int flood = 0;
};

// Computes the lives, writes the file's bytes and reads them back through `PatriarchIndex`;
// throws std::runtime_error naming the verse or the figure that does not come out right.
Output build(const GenesisVerse &genesis);
// The same over the converted book.
Output build(const GeneratedBook &genesis);

// Writes the file and the manifest section "patriarchs" from the converted KJV; without it
// the file is not written (an earlier one is removed) and the manifest says so. Answers the
// skipped lines.
QStringList generate(const GeneratedTranslation *kjv, AssetWriter &writer, const std::function<void(const QString &)> &print);

} // namespace PatriarchLives
