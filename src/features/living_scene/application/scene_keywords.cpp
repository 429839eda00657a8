/*
 * Finds the original-language word to show for a question, and formats the verse reference that
 * goes with it. A question's book and chapter select a table, its verse range selects the rows,
 * and its English answer decides between several rows in one verse. Nothing found at any step is a
 * normal result, given as null or an empty optional.
 */
#include "features/living_scene/application/scene_keywords.h"

#include "models/trivia_question.h"

#include <QStringList>

const ChapterKeywordTable *chapterKeywordsFor(const QString &bookId, int chapter)
{
    const auto &tables = kSceneKeywordTables();
    const auto found = tables.constFind(bookId + QLatin1Char('.') + QString::number(chapter));
    // The table is a static that the caller must not delete; null means that the chapter has no
    // keywords.
    return found == tables.constEnd() ? nullptr : found.value();
}

std::optional<KeywordMatch> keywordForQuestion(const TriviaQuestion &question)
{
    const ChapterKeywordTable *table = chapterKeywordsFor(question.book, question.chapter);
    if (table == nullptr || question.verses.isEmpty()) {
        return std::nullopt;
    }
    const int first = question.verses.first();
    const int last = question.verses.last();
    // Walks the whole range between the two ends, so verses 5 and 8 also cover 6 and 7. The list
    // has to ascend: with the last below the first, the loop never runs.
    for (int verse = first; verse <= last; ++verse) {
        const auto entry = table->constFind(verse);
        if (entry == table->constEnd() || entry->isEmpty()) {
            continue;
        }
        if (entry->size() == 1) {
            // A lone word is taken whatever the answer says.
            return KeywordMatch{entry->first().word, verse};
        }
        // The match words are English, so a translated question matches on the answer it
        // was translated from.
        const TriviaQuestion &english = question.englishOriginal ? *question.englishOriginal : question;
        const QString answer = english.answer.toLower();
        for (const ChapterKeyword &keyword : *entry) {
            // The test is case-sensitive and finds parts of words; rows without a match word are
            // passed over.
            if (keyword.match && answer.contains(*keyword.match)) {
                return KeywordMatch{keyword.word, verse};
            }
        }
        // The first verse with rows settles the matter. For Psalm 23:5-6 and the answer "goodness
        // and mercy", verse 5 has no match, so the result is empty and verse 6 is not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

QString keywordReference(const QString &bookId, int chapter, int verse, const QString &label)
{
    QString book = label;
    if (book.isEmpty()) {
        // A book without an abbreviation falls back to its id.
        book = kKeywordBookAbbreviations().value(bookId, bookId);
    }
    // Only the book is upper-cased: "psalms", 23, 5 and an empty label give "PSA 23:5", while the
    // label "Salmos" gives "SALMOS 23:5".
    return book.toUpper() + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

const QHash<QString, QString> &kKeywordBookAbbreviations()
{
    static const QHash<QString, QString> abbreviations = [] {
        // Book id and abbreviation, alternating.
        const QStringList pairs{"genesis", "Gen", "exodus", "Exo", "leviticus", "Lev", "numbers", "Num", "deuteronomy", "Deu", "joshua",
            "Jos", "judges", "Judg", "ruth", "Rth", "1-samuel", "1Sa", "2-samuel", "2Sa", "1-kings", "1Ki", "2-kings", "2Ki",
            "1-chronicles", "1Ch", "2-chronicles", "2Ch", "ezra", "Eza", "nehemiah", "Neh", "esther", "Est", "job", "Job", "psalms", "Psa",
            "proverbs", "Pro", "ecclesiastes", "Ecc", "song-of-solomon", "SS", "song-of-songs", "SS", "isaiah", "Isa", "jeremiah", "Jer",
            "lamentations", "Lam", "ezekiel", "Ezk", "daniel", "Dan", "hosea", "Hos", "joel", "Joe", "amos", "Amo", "obadiah", "Obd",
            "jonah", "Jon", "micah", "Mic", "nahum", "Nah", "habakkuk", "Hab", "zephaniah", "Zep", "haggai", "Hag", "zechariah", "Zch",
            "malachi", "Mal", "matthew", "Mat", "mark", "Mar", "luke", "Luk", "john", "Jn", "acts", "Act", "romans", "Rom", "1-corinthians",
            "1Co", "2-corinthians", "2Co", "galatians", "Gal", "ephesians", "Eph", "philippians", "Phi", "colossians", "Col",
            "1-thessalonians", "1Th", "2-thessalonians", "2Th", "1-timothy", "1Ti", "2-timothy", "2Ti", "titus", "Tit", "philemon", "Phm",
            "hebrews", "Heb", "james", "Jam", "1-peter", "1Pe", "2-peter", "2Pe", "1-john", "1Jo", "2-john", "2Jo", "3-john", "3Jo", "jude",
            "Jud", "revelation", "Rev"};
        QHash<QString, QString> table;
        // Steps by pairs; the `i + 1` bound keeps the value's index inside the list, so a trailing
        // id without an abbreviation would be ignored. Two ids may share a value, as both names of
        // the Song do with "SS".
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
            table.insert(pairs[i], pairs[i + 1]);
        }
        return table;
    }();
    return abbreviations;
}
