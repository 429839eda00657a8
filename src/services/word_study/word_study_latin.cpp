// The Vulgate side of word study: the Latin full step and the book scan, over the Latin
// lexicon's statistics and the Vulgate text.

#include "constants/bible_books.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/latin_lexicon_service.h"
#include "services/word_study/word_study_service.h"

#include <QRegularExpression>

namespace {

// Serves both as the translation id that chapters and book names are read under and as the source
// id of the finished result. enrichWithOccurrences compares a result's source id with the same
// text to choose the Latin step.
const QString kVulgate = QStringLiteral("vulgate");

QString testamentOf(const QString &bookId)
{
    // Any group other than 1 counts as "OT", so Latin occurrences never carry "AP".
    return testamentGroup(divisionForBookId(bookId.toLower())) == 1 ? QStringLiteral("NT") : QStringLiteral("OT");
}

// "42" -> 42; anything that is not a whole number -> 0.
int intPart(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// The chapter's verses, or none when they cannot be read.
Task<std::optional<QList<BibleVerseData>>> readVulgateChapter(BibleJsonService *text, QString bookId, int chapter)
{
    // A failed read becomes an empty optional, which both callers treat like a chapter without
    // verses: the occurrence step skips its references, the book scan stops there.
    try {
        auto reading = text->getChapterVerses(bookId, chapter, kVulgate);
        co_return co_await reading;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

} // namespace

LatinLexiconService &WordStudyService::latin() const
{
    return m_deps.latin ? *m_deps.latin : LatinLexiconService::instance();
}

Task<WordStudyService::BookMetaMap> WordStudyService::vulgateBookMeta()
{
    // Book names are not essential here. If they fail to load, the callers get an empty map and
    // show the book id instead.
    try {
        auto loading = loadBookMetaMap(kVulgate);
        co_return co_await loading;
    } catch (const std::exception &) {
        co_return BookMetaMap();
    }
}

Task<WordStudyResult> WordStudyService::enrichLatinOccurrences(WordStudyResult result)
{
    // Stays empty when the result has no lexicon entry. When the lookup then finds no statistics,
    // the result goes back unchanged.
    std::optional<QString> lemma;
    if (result.lexiconEntry) {
        lemma = result.lexiconEntry->lemma;
    }
    auto asking = latin().lookupStats(lemma);
    const std::optional<LatinLemmaStats> stats = co_await asking;
    if (!stats) {
        co_return result;
    }
    QStringList forms;
    for (const LatinLemmaForm &form : stats->forms) {
        // One-letter forms are left out of the list that each occurrence below receives as its
        // renderings.
        if (form.form.size() >= 2) {
            forms.append(form.form);
        }
    }
    auto metaLoad = vulgateBookMeta();
    const BookMetaMap meta = co_await metaLoad;
    BibleJsonService &text = m_deps.text ? *m_deps.text : BibleJsonService::instance();

    // Chapters read within this call: "<book>:<chapter>" -> verse number -> text.
    QHash<QString, QHash<int, QString>> chapters;
    QList<WordStudyOccurrence> occurrences;
    for (const QString &ref : stats->refs) {
        // A reference reads "<book>:<chapter>:<verse>": "john:3:16" gives chapter 3 and verse 16.
        // One with a part missing, or with a number that does not parse (intPart gives 0), is
        // skipped.
        const QStringList parts = ref.split(QLatin1Char(':'));
        if (parts.size() != 3) {
            continue;
        }
        const QString &bookId = parts[0];
        const int chapter = intPart(parts[1]);
        const int verse = intPart(parts[2]);
        if (chapter < 1 || verse < 1) {
            continue;
        }
        const QString chapterKey = bookId + QLatin1Char(':') + QString::number(chapter);
        auto stored = chapters.constFind(chapterKey);
        if (stored == chapters.constEnd()) {
            auto reading = readVulgateChapter(&text, bookId, chapter);
            const std::optional<QList<BibleVerseData>> read = co_await reading;
            // An unreadable chapter is stored as an empty map as well, so further references into
            // it do not read it again.
            QHash<int, QString> verses;
            for (const BibleVerseData &data : read.value_or(QList<BibleVerseData>())) {
                verses.insert(data.number, data.text);
            }
            stored = chapters.insert(chapterKey, verses);
        }
        // A verse number the chapter lacks gives an empty string, and the reference is dropped.
        const QString verseText = stored->value(verse);
        if (verseText.isEmpty()) {
            continue;
        }
        const auto book = meta.constFind(bookId);
        WordStudyOccurrence occurrence;
        occurrence.bookId = bookId;
        occurrence.bookName = book != meta.constEnd() && !book->name.isEmpty() ? book->name : bookId;
        occurrence.chapter = chapter;
        occurrence.verse = verse;
        occurrence.text = verseText;
        occurrence.testament = testamentOf(bookId);
        occurrence.renderings = forms;
        occurrences.append(std::move(occurrence));
    }
    QHash<QString, int> bookCounts;
    for (const LatinLemmaBook &book : stats->books) {
        if (!book.bookId.isEmpty()) {
            bookCounts.insert(book.bookId, book.count);
        }
    }

    // Built field by field: what is not named here, such as the Strong's number, the alignment
    // outcome and the x-src, falls back to its default. A field added to WordStudyResult is lost
    // at this point unless it is copied too.
    WordStudyResult full;
    full.word = result.word;
    full.normalizedWord = result.normalizedWord;
    full.alignment = result.alignment;
    full.lexiconEntry = result.lexiconEntry;
    full.languageLabel = result.languageLabel;
    full.renderings = result.renderings;
    full.sourceId = kVulgate;
    full.hasStrongNumber = false;
    // Taken from the statistics, not from the list, so references skipped above do not lower the
    // total and the two may differ.
    full.totalOccurrences = stats->verseCount;
    full.testamentCounts = {{QStringLiteral("OT"), stats->ot}, {QStringLiteral("NT"), stats->nt}};
    full.occurrences = std::move(occurrences);
    full.bookCounts = std::move(bookCounts);
    co_return full;
}

Task<QList<WordStudyOccurrence>> WordStudyService::scanVulgateBook(QString bookId, QSet<QString> forms, QStringList renderings)
{
    QList<WordStudyOccurrence> occurrences;
    // The forms must already be in the shape normalizeLatin gives, since the words of the text are
    // folded that way before the lookup.
    if (forms.isEmpty()) {
        co_return occurrences;
    }
    auto metaLoad = vulgateBookMeta();
    const BookMetaMap meta = co_await metaLoad;
    const auto book = meta.constFind(bookId);
    const QString bookName = book != meta.constEnd() && !book->name.isEmpty() ? book->name : bookId;
    const QString testament = testamentOf(bookId);
    BibleJsonService &text = m_deps.text ? *m_deps.text : BibleJsonService::instance();
    static const QRegularExpression letterRun(QStringLiteral("[A-Za-zÀ-ÿ]+"));

    // The number of chapters is not looked up: reading goes on from chapter 1 until one comes back
    // empty or unreadable. The limit ends the loop if that never happens.
    for (int chapter = 1; chapter <= kVulgateScanChapterLimit; ++chapter) {
        auto reading = readVulgateChapter(&text, bookId, chapter);
        const QList<BibleVerseData> verses = (co_await reading).value_or(QList<BibleVerseData>());
        if (verses.isEmpty()) {
            break;
        }
        for (const BibleVerseData &verse : verses) {
            for (auto runs = letterRun.globalMatch(verse.text); runs.hasNext();) {
                if (!forms.contains(LatinLexiconService::normalizeLatin(runs.next().capturedView()))) {
                    continue;
                }
                WordStudyOccurrence occurrence;
                occurrence.bookId = bookId;
                occurrence.bookName = bookName;
                occurrence.chapter = chapter;
                occurrence.verse = verse.number;
                occurrence.text = verse.text;
                occurrence.testament = testament;
                occurrence.renderings = renderings;
                occurrences.append(std::move(occurrence));
                // One matching word is enough; without this break a verse would be listed once for
                // each match.
                break;
            }
        }
    }
    co_return occurrences;
}
