/*
 * Translates between book ids and USFM codes from a single table of pairs. The first lookup by id
 * builds a hash from that table, and the first lookup by code builds the reverse hash from the
 * first one, so a pair is written down in one place. Both public functions bring their argument to
 * the table's letter case before they search.
 */
#include "constants/usfm_codes.h"

#include <QHash>

namespace {

struct BookCode
{
    // Must be lower case, because the requested id is lower-cased and then compared exactly.
    const char *bookId;
    // Must be upper case and unique, since the reverse hash keeps one book per code.
    const char *code;
};

// The 66 canonical books in order.
constexpr BookCode kBookCodes[] = {
    {"genesis", "GEN"},
    {"exodus", "EXO"},
    {"leviticus", "LEV"},
    {"numbers", "NUM"},
    {"deuteronomy", "DEU"},
    {"joshua", "JOS"},
    {"judges", "JDG"},
    {"ruth", "RUT"},
    {"1-samuel", "1SA"},
    {"2-samuel", "2SA"},
    {"1-kings", "1KI"},
    {"2-kings", "2KI"},
    {"1-chronicles", "1CH"},
    {"2-chronicles", "2CH"},
    {"ezra", "EZR"},
    {"nehemiah", "NEH"},
    {"esther", "EST"},
    {"job", "JOB"},
    {"psalms", "PSA"},
    {"proverbs", "PRO"},
    {"ecclesiastes", "ECC"},
    {"song-of-solomon", "SNG"},
    {"isaiah", "ISA"},
    {"jeremiah", "JER"},
    {"lamentations", "LAM"},
    {"ezekiel", "EZK"},
    {"daniel", "DAN"},
    {"hosea", "HOS"},
    {"joel", "JOL"},
    {"amos", "AMO"},
    {"obadiah", "OBA"},
    {"jonah", "JON"},
    {"micah", "MIC"},
    {"nahum", "NAM"},
    {"habakkuk", "HAB"},
    {"zephaniah", "ZEP"},
    {"haggai", "HAG"},
    {"zechariah", "ZEC"},
    {"malachi", "MAL"},
    {"matthew", "MAT"},
    {"mark", "MRK"},
    {"luke", "LUK"},
    {"john", "JHN"},
    {"acts", "ACT"},
    {"romans", "ROM"},
    {"1-corinthians", "1CO"},
    {"2-corinthians", "2CO"},
    {"galatians", "GAL"},
    {"ephesians", "EPH"},
    {"philippians", "PHP"},
    {"colossians", "COL"},
    {"1-thessalonians", "1TH"},
    {"2-thessalonians", "2TH"},
    {"1-timothy", "1TI"},
    {"2-timothy", "2TI"},
    {"titus", "TIT"},
    {"philemon", "PHM"},
    {"hebrews", "HEB"},
    {"james", "JAS"},
    {"1-peter", "1PE"},
    {"2-peter", "2PE"},
    {"1-john", "1JN"},
    {"2-john", "2JN"},
    {"3-john", "3JN"},
    {"jude", "JUD"},
    {"revelation", "REV"},
};

const QHash<QString, QString> &codesByBook()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> result;
        for (const BookCode &entry : kBookCodes) {
            result.insert(QString::fromUtf8(entry.bookId), QString::fromUtf8(entry.code));
        }
        return result;
    }();
    return map;
}

const QHash<QString, QString> &booksByCode()
{
    // Filling this map calls codesByBook(), which finishes its own static first; the dependency
    // runs one way only.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> result;
        // The hash is walked in no fixed order, which does not matter while no two books share a
        // code.
        for (auto it = codesByBook().constBegin(); it != codesByBook().constEnd(); ++it) {
            result.insert(it.value(), it.key());
        }
        return result;
    }();
    return map;
}

} // namespace

std::optional<QString> usfmCodeForBookId(const QString &bookId)
{
    // "1-Samuel" becomes "1-samuel" and finds "1SA"; an empty id finds nothing.
    const auto it = codesByBook().constFind(bookId.toLower());
    if (it == codesByBook().constEnd()) {
        return std::nullopt;
    }
    return *it;
}

std::optional<QString> bookIdForUsfmCode(const QString &code)
{
    const auto it = booksByCode().constFind(code.toUpper());
    if (it == booksByCode().constEnd()) {
        return std::nullopt;
    }
    return *it;
}
