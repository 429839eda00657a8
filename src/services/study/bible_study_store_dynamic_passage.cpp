// Passage ids of verse ranges, passages built from the Bible text for ids the store does
// not hold, and storing such a passage when a feature starts from a range.

#include "services/study/bible_study_store.h"

#include "services/bible/bible_text_source.h"

#include <QRegularExpression>

namespace {

// The verses of a range's text ("16 For God ... 17 For God sent ..."), cut before each
// verse number; pieces of another form are left out.
QList<BibleVerse> dynamicPassageVerses(const QString &passageId, const QString &bookName, int chapter, const QString &text)
{
    // The lookahead leaves the digits with the piece that follows and uses up just the space
    // before them: "16 For God 17 For" gives "16 For God" and "17 For".
    static const QRegularExpression cut(QStringLiteral("\\s+(?=\\d+\\s)"));
    // The dot has to match line breaks as well; without that option a verse whose words run over
    // two lines would not match and would be left out.
    static const QRegularExpression piece(QStringLiteral("^(\\d+)\\s+(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    QList<BibleVerse> verses;
    for (const QString &part : text.split(cut)) {
        const QRegularExpressionMatch match = piece.match(part.trimmed());
        if (!match.hasMatch()) {
            continue;
        }
        const int number = match.captured(1).toInt();
        // The verse number is added to the id of the whole passage, so verse 17 of "john_3_16-18"
        // gets the id "john_3_16-18-17".
        verses.append(BibleVerse{passageId + QLatin1Char('-') + match.captured(1), BibleReference{bookName, chapter, number, std::nullopt},
            match.captured(2).trimmed()});
    }
    return verses;
}

} // namespace

// For book "john", chapter 3, verses 16 to 16 give "john_3_16" and verses 16 to 18 give
// "john_3_16-18". dynamicPassage takes ids apart at the same two separators, so both methods have
// to change together. The order of the verses is not checked.
QString BibleStudyStore::rangePassageId(const QString &bookId, int chapter, int firstVerse, int lastVerse)
{
    QString id = bookId + QLatin1Char('_') + QString::number(chapter) + QLatin1Char('_') + QString::number(firstVerse);
    if (lastVerse != firstVerse) {
        id += QLatin1Char('-') + QString::number(lastVerse);
    }
    return id;
}

std::optional<QString> BibleStudyStore::passageIdForRange(const QString &bookId, int chapter, int firstVerse, int lastVerse) const
{
    QString id = rangePassageId(bookId, chapter, firstVerse, lastVerse);
    if (getPassageById(id)) {
        return id;
    }
    return std::nullopt;
}

Task<std::optional<BiblePassage>> BibleStudyStore::getDynamicPassageById(QString passageId, QString translationId)
{
    auto building = dynamicPassage(std::move(passageId), std::move(translationId), &text());
    co_return co_await building;
}

// Builds a passage without storing it; ensurePassageForRange does the storing. An id of another
// form, a translation that is not loaded, an unknown book or a failed read all answer nullopt. The
// source is a plain pointer used across a wait, so it must not be null and must outlive the task.
Task<std::optional<BiblePassage>> BibleStudyStore::dynamicPassage(QString passageId, QString translationId, BibleTextSource *source)
{
    // A stored passage is answered as it is; the translation asked for plays no part in that case.
    if (std::optional<BiblePassage> stored = getPassageById(passageId)) {
        co_return stored;
    }
    if (!source->isBibleLoaded(translationId)) {
        co_return std::nullopt;
    }
    // "john_3_16-18" splits into "john", "3" and "16-18". Parts after the third are not looked at
    // here.
    const QStringList parts = passageId.split(QLatin1Char('_'));
    if (parts.size() < 3) {
        co_return std::nullopt;
    }
    bool chapterOk = false;
    const int chapter = parts.at(1).toInt(&chapterOk);
    const QStringList verseParts = parts.at(2).split(QLatin1Char('-'));
    bool firstOk = false;
    // Starts as true because a single verse has no last number to parse and must still pass the
    // check below.
    bool lastOk = true;
    const int first = verseParts.at(0).toInt(&firstOk);
    const bool range = verseParts.size() > 1;
    const int last = range ? verseParts.at(1).toInt(&lastOk) : first;
    if (!chapterOk || !firstOk || !lastOk) {
        co_return std::nullopt;
    }
    BiblePassage passage;
    try {
        const std::optional<BibleBookMeta> book = source->getBookMeta(parts.at(0), translationId);
        if (!book) {
            co_return std::nullopt;
        }
        auto reading = source->getPassageById(passageId, translationId);
        passage.text = co_await reading;
        // The end verse is set just for a range; a single verse leaves it empty.
        passage.reference = BibleReference{book->name, chapter, first, range ? std::optional<int>(last) : std::nullopt};
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    passage.id = passageId;
    passage.translationId = translationId;
    // A range's text is cut at its verse numbers, while a single verse takes the whole text as its
    // words and its number from the id, so that text needs no number in front.
    if (range) {
        passage.verses = dynamicPassageVerses(passageId, passage.reference.book, chapter, passage.text);
    } else {
        passage.verses.append(BibleVerse{passageId + QLatin1Char('-') + QString::number(first),
            BibleReference{passage.reference.book, chapter, first, std::nullopt}, passage.text});
    }
    co_return passage;
}

// Answers the id under which the range is stored, building and storing the passage first when it
// is absent. A null text means the store's own source.
Task<std::optional<QString>> BibleStudyStore::ensurePassageForRange(
    QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId, BibleTextSource *text)
{
    const QString id = rangePassageId(bookId, chapter, firstVerse, lastVerse);
    if (getPassageById(id)) {
        co_return QString(id);
    }
    auto building = dynamicPassage(id, translationId, text ? text : &this->text());
    std::optional<BiblePassage> passage = co_await building;
    // A range the text has no words for is no study: the reader says it could not make one.
    if (!passage || passage->text.trimmed().isEmpty()) {
        co_return std::nullopt;
    }
    // Another call may have stored it while the text loaded.
    if (getPassageById(id)) {
        co_return QString(id);
    }
    // No wait lies between the check above and this assignment, so another coroutine on the same
    // thread cannot add the same id in between. The passage is in memory before the save starts.
    QList<BiblePassage> passages = m_data.passages;
    passages.append(std::move(*passage));
    m_data.passages = std::move(passages);
    auto persisting = persist();
    co_await persisting;
    co_return QString(id);
}
