// Passages built from the Bible text for ids the store does not hold.

#include "features/study/application/bible_study_store.h"

#include "services/bible/bible_text_source.h"

#include <QRegularExpression>

namespace {

// The verses of a range's text ("16 For God ... 17 For God sent ..."), cut before each
// verse number; pieces of another form are left out.
QList<BibleVerse> dynamicPassageVerses(const QString &passageId, const QString &bookName, int chapter, const QString &text)
{
    // The lookahead consumes only the blanks, so each number stays at the head of its own piece:
    // "16 For God 17 For" becomes "16 For God" and "17 For".
    static const QRegularExpression cut(QStringLiteral("\\s+(?=\\d+\\s)"));
    // The dot has to match line breaks too, or a verse whose text runs over several lines would
    // not match and would be dropped.
    static const QRegularExpression piece(QStringLiteral("^(\\d+)\\s+(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    QList<BibleVerse> verses;
    for (const QString &part : text.split(cut)) {
        const QRegularExpressionMatch match = piece.match(part);
        if (!match.hasMatch()) {
            continue;
        }
        const int number = match.captured(1).toInt();
        verses.append(BibleVerse{passageId + QLatin1Char('-') + match.captured(1), BibleReference{bookName, chapter, number, std::nullopt},
            match.captured(2).trimmed()});
    }
    return verses;
}

} // namespace

QCoro::Task<std::optional<BiblePassage>> BibleStudyStore::getDynamicPassageById(QString passageId, QString translationId)
{
    // A stored passage is answered first, even when the translation is not loaded.
    if (std::optional<BiblePassage> stored = getPassageById(passageId)) {
        co_return stored;
    }
    BibleTextSource &source = text();
    if (!source.isBibleLoaded(translationId)) {
        co_return std::nullopt;
    }
    // "john_3_16-18" gives "john", "3" and "16-18", so chapter 3, first 16 and last 18.
    // "john_3_16" gives last 16 and no range.
    const QStringList parts = passageId.split(QLatin1Char('_'));
    if (parts.size() < 3) {
        co_return std::nullopt;
    }
    bool chapterOk = false;
    const int chapter = parts.at(1).toInt(&chapterOk);
    const QStringList verseParts = parts.at(2).split(QLatin1Char('-'));
    bool firstOk = false;
    // Starts true because a single verse has no last number to parse; the check below would
    // otherwise refuse it.
    bool lastOk = true;
    const int first = verseParts.at(0).toInt(&firstOk);
    const bool range = verseParts.size() > 1;
    const int last = range ? verseParts.at(1).toInt(&lastOk) : first;
    if (!chapterOk || !firstOk || !lastOk) {
        co_return std::nullopt;
    }
    BiblePassage passage;
    // An exception from the book lookup or from reading the text ends as none, so the caller sees
    // the same answer as for a malformed id.
    try {
        const std::optional<BibleBookMeta> book = source.getBookMeta(parts.at(0), translationId);
        if (!book) {
            co_return std::nullopt;
        }
        auto reading = source.getPassageById(passageId, translationId);
        passage.text = co_await reading;
        passage.reference = BibleReference{book->name, chapter, first, range ? std::optional<int>(last) : std::nullopt};
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    passage.id = passageId;
    passage.translationId = translationId;
    // Only a range's text is cut at its verse numbers. A single verse takes the text whole, and
    // its verse id repeats the number: "john_3_16" holds the verse "john_3_16-16".
    if (range) {
        passage.verses = dynamicPassageVerses(passageId, passage.reference.book, chapter, passage.text);
    } else {
        passage.verses.append(BibleVerse{passageId + QLatin1Char('-') + QString::number(first),
            BibleReference{passage.reference.book, chapter, first, std::nullopt}, passage.text});
    }
    co_return passage;
}
