/*
 * Builds the display text for Bible references and for byte counts. The reference functions share
 * one chapter-and-verse formatter and one abbreviation table, and differ in whether the book name
 * goes through that table. The size functions share one formatter that picks the unit, and differ
 * only in the decimals they ask for megabytes. Nothing here fails: a name without an abbreviation
 * or a label without a blank passes through.
 */
#include "services/bible/reference_format.h"

#include <QHash>

namespace {

// The table is built on the first call and kept for the life of the program, so the returned
// reference stays valid. Keys must match the displayed name exactly, which is why both "Psalms"
// and "Psalm" are listed.
const QHash<QString, QString> &abbreviations()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("Genesis"), QStringLiteral("Gen")},
        {QStringLiteral("Exodus"), QStringLiteral("Exod")},
        {QStringLiteral("Leviticus"), QStringLiteral("Lev")},
        {QStringLiteral("Numbers"), QStringLiteral("Num")},
        {QStringLiteral("Deuteronomy"), QStringLiteral("Deut")},
        {QStringLiteral("Joshua"), QStringLiteral("Josh")},
        {QStringLiteral("Judges"), QStringLiteral("Judg")},
        {QStringLiteral("1 Samuel"), QStringLiteral("1 Sam")},
        {QStringLiteral("2 Samuel"), QStringLiteral("2 Sam")},
        {QStringLiteral("1 Kings"), QStringLiteral("1 Kgs")},
        {QStringLiteral("2 Kings"), QStringLiteral("2 Kgs")},
        {QStringLiteral("1 Chronicles"), QStringLiteral("1 Chr")},
        {QStringLiteral("2 Chronicles"), QStringLiteral("2 Chr")},
        {QStringLiteral("Nehemiah"), QStringLiteral("Neh")},
        {QStringLiteral("Esther"), QStringLiteral("Esth")},
        {QStringLiteral("Psalms"), QStringLiteral("Ps")},
        {QStringLiteral("Psalm"), QStringLiteral("Ps")},
        {QStringLiteral("Proverbs"), QStringLiteral("Prov")},
        {QStringLiteral("Ecclesiastes"), QStringLiteral("Eccl")},
        {QStringLiteral("Song of Songs"), QStringLiteral("Song")},
        {QStringLiteral("Isaiah"), QStringLiteral("Isa")},
        {QStringLiteral("Jeremiah"), QStringLiteral("Jer")},
        {QStringLiteral("Lamentations"), QStringLiteral("Lam")},
        {QStringLiteral("Ezekiel"), QStringLiteral("Ezek")},
        {QStringLiteral("Daniel"), QStringLiteral("Dan")},
        {QStringLiteral("Hosea"), QStringLiteral("Hos")},
        {QStringLiteral("Obadiah"), QStringLiteral("Obad")},
        {QStringLiteral("Jonah"), QStringLiteral("Jon")},
        {QStringLiteral("Micah"), QStringLiteral("Mic")},
        {QStringLiteral("Nahum"), QStringLiteral("Nah")},
        {QStringLiteral("Habakkuk"), QStringLiteral("Hab")},
        {QStringLiteral("Zephaniah"), QStringLiteral("Zeph")},
        {QStringLiteral("Haggai"), QStringLiteral("Hag")},
        {QStringLiteral("Zechariah"), QStringLiteral("Zech")},
        {QStringLiteral("Malachi"), QStringLiteral("Mal")},
        {QStringLiteral("Matthew"), QStringLiteral("Matt")},
        {QStringLiteral("Romans"), QStringLiteral("Rom")},
        {QStringLiteral("1 Corinthians"), QStringLiteral("1 Cor")},
        {QStringLiteral("2 Corinthians"), QStringLiteral("2 Cor")},
        {QStringLiteral("Galatians"), QStringLiteral("Gal")},
        {QStringLiteral("Ephesians"), QStringLiteral("Eph")},
        {QStringLiteral("Philippians"), QStringLiteral("Phil")},
        {QStringLiteral("Colossians"), QStringLiteral("Col")},
        {QStringLiteral("1 Thessalonians"), QStringLiteral("1 Thess")},
        {QStringLiteral("2 Thessalonians"), QStringLiteral("2 Thess")},
        {QStringLiteral("1 Timothy"), QStringLiteral("1 Tim")},
        {QStringLiteral("2 Timothy"), QStringLiteral("2 Tim")},
        {QStringLiteral("Philemon"), QStringLiteral("Phlm")},
        {QStringLiteral("Hebrews"), QStringLiteral("Heb")},
        {QStringLiteral("James"), QStringLiteral("Jas")},
        {QStringLiteral("1 Peter"), QStringLiteral("1 Pet")},
        {QStringLiteral("2 Peter"), QStringLiteral("2 Pet")},
        {QStringLiteral("Revelation"), QStringLiteral("Rev")},
        {QStringLiteral("Wisdom of Solomon"), QStringLiteral("Wis")},
        {QStringLiteral("1 Maccabees"), QStringLiteral("1 Macc")},
        {QStringLiteral("2 Maccabees"), QStringLiteral("2 Macc")},
        {QStringLiteral("1 Esdras"), QStringLiteral("1 Esd")},
        {QStringLiteral("2 Esdras"), QStringLiteral("2 Esd")},
        {QStringLiteral("Esther (Greek)"), QStringLiteral("Esth (Gr)")},
        {QStringLiteral("Song of the Three"), QStringLiteral("Sg Three")},
        {QStringLiteral("Susanna"), QStringLiteral("Sus")},
        {QStringLiteral("Bel and the Dragon"), QStringLiteral("Bel")},
        {QStringLiteral("Prayer of Manasseh"), QStringLiteral("Pr Man")},
    };
    return table;
}

// Prints the end verse whenever one is set, without comparing it to the start: chapter 3 with
// verses 16 and 18 gives "3:16-18", and an end equal to the start would give "3:16-16".
QString chapterAndVerses(const BibleReference &reference)
{
    QString text = QString::number(reference.chapter) + QLatin1Char(':') + QString::number(reference.verseStart);
    if (reference.verseEnd) {
        text += QLatin1Char('-') + QString::number(*reference.verseEnd);
    }
    return text;
}

} // namespace

QString formatReference(const BiblePassage &passage)
{
    return passage.reference.book + QLatin1Char(' ') + chapterAndVerses(passage.reference);
}

QString formatReferenceShort(const BiblePassage &passage)
{
    return abbreviateBookName(passage.reference.book) + QLatin1Char(' ') + chapterAndVerses(passage.reference);
}

QString abbreviateBookName(const QString &name)
{
    // The second argument is the fallback for a missing key. The look-up is case-sensitive, so
    // "genesis" comes back as it is.
    return abbreviations().value(name, name);
}

QString abbreviateReferenceLabel(const QString &label)
{
    const QString trimmed = label.trimmed();
    // The last blank is the one to split at because book names can hold blanks themselves. In "1
    // Samuel 17:45" it is at index 8, so the left part is "1 Samuel" and the rest, " 17:45",
    // brings its own blank along.
    const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
    // After trimming, a blank can't come first, so this catches the -1 of a label without one. A
    // bare "1 Samuel" does get past: it splits into "1" and " Samuel", finds no abbreviation for
    // "1" and is put together again unchanged.
    if (blank <= 0) {
        return trimmed;
    }
    return abbreviateBookName(trimmed.left(blank)) + trimmed.mid(blank);
}

namespace {

// Units of 1024, each with one decimal but megabytes, which have `megabyteDecimals`.
QString formatBinarySize(qint64 bytes, int megabyteDecimals)
{
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = kKilo * 1024;
    constexpr qint64 kGiga = kMega * 1024;
    // Each limit belongs to the next unit: 1023 prints as "1023 B" and 1024 as "1.0 KB". A
    // negative count also ends here and prints as bytes.
    if (bytes < kKilo) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < kMega) {
        // The unit is chosen before rounding, so 1048575 bytes, one short of a megabyte, print as
        // "1024.0 KB".
        return QString::number(double(bytes) / double(kKilo), 'f', 1) + QStringLiteral(" KB");
    }
    if (bytes < kGiga) {
        return QString::number(double(bytes) / double(kMega), 'f', megabyteDecimals) + QStringLiteral(" MB");
    }
    return QString::number(double(bytes) / double(kGiga), 'f', 1) + QStringLiteral(" GB");
}

} // namespace

QString formatByteSize(qint64 bytes)
{
    // One decimal for megabytes: 3355443 bytes give "3.2 MB".
    return formatBinarySize(bytes, 1);
}

QString formatDownloadSize(qint64 bytes)
{
    // No decimals for megabytes: the same 3355443 bytes give "3 MB".
    return formatBinarySize(bytes, 0);
}
