/*
 * Reads verse text for AI requests, first mapping the reader's translation through
 * resolveAiTranslation so that the read uses the mapped id. Each read does this mapping itself, so
 * callers pass the reader's id unmapped; textForReference chooses between a single verse and a
 * range and turns their failures into an empty string. The label and the note use the same
 * mapping, which keeps their wording in step with the text that is read.
 */
#include "services/bible/ai_safe_bible_text.h"

#include "constants/bible_translations.h"
#include "services/bible/bible_json_service.h"
#include "utils/log.h"

namespace {

QString abbreviationOf(const QString &translationId)
{
    if (const BibleTranslation *entry = translationById(translationId)) {
        return entry->abbreviation;
    }
    // An id outside the table has no abbreviation, so "xyz" is shown as "XYZ".
    return translationId.toUpper();
}

BibleJsonService &textsOr(BibleJsonService *texts)
{
    return texts ? *texts : BibleJsonService::instance();
}

} // namespace

QString AiSafeBibleText::labelFor(const QString &translationId)
{
    return abbreviationOf(resolveAiTranslation(translationId));
}

QString AiSafeBibleText::provenanceNote(const QString &translationId)
{
    const QString sent = resolveAiTranslation(translationId);
    // Case is ignored so that "KJV" against "kjv" does not count as a substitution.
    if (sent.compare(translationId, Qt::CaseInsensitive) == 0) {
        return QString();
    }
    return QStringLiteral("The reader is in ") + abbreviationOf(translationId)
        + QStringLiteral(", which we may not send; quoted here from ") + abbreviationOf(sent) + QLatin1Char('.');
}

Task<QString> AiSafeBibleText::verse(QString bookId, int chapter, QString translationId, int verse, BibleJsonService *texts)
{
    const QString sent = resolveAiTranslation(translationId);
    auto read = textsOr(texts).getVerse(bookId, chapter, verse, sent);
    co_return co_await read;
}

Task<QString> AiSafeBibleText::verseRange(
    QString bookId, int chapter, QString translationId, int lastVerse, int firstVerse, BibleJsonService *texts)
{
    const QString sent = resolveAiTranslation(translationId);
    // The text service takes the first verse before the last, the reverse of this method's own
    // parameters.
    auto read = textsOr(texts).getVerseRange(bookId, chapter, firstVerse, lastVerse, sent);
    co_return co_await read;
}

std::optional<QList<BibleVerseData>> AiSafeBibleText::chapterVersesSync(
    const QString &bookId, int chapter, const QString &translationId, const BibleJsonService *texts)
{
    const BibleJsonService &source = texts ? *texts : BibleJsonService::instance();
    return source.getChapterVersesSync(bookId, chapter, resolveAiTranslation(translationId));
}

Task<QString> AiSafeBibleText::textForReference(QString bookId, int chapter, QString textAtHand, QString translationId,
    std::optional<int> lastVerse, int verse, BibleJsonService *texts)
{
    // Empty text counts as missing and leads to a read, even when the translation is eligible.
    if (!textAtHand.isEmpty() && isAiEligibleTranslation(translationId)) {
        co_return textAtHand;
    }
    try {
        // Without a last verse, or with one at or before `verse`, a single verse is read: verse 5
        // with last 3 reads 5, with last 7 it reads 5 to 7.
        const int last = lastVerse.value_or(verse);
        if (verse < last) {
            auto range = verseRange(bookId, chapter, translationId, last, verse, texts);
            // The await stays inside the try because a failed read throws at this point.
            co_return co_await range;
        }
        // Qualified because the int parameter `verse` hides the method of the same name.
        auto single = AiSafeBibleText::verse(bookId, chapter, translationId, verse, texts);
        co_return co_await single;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AiSafeBibleText] %1 %2:%3 failed: %4")
                       .arg(bookId, QString::number(chapter), QString::number(verse), errorMessage(error)));
        co_return QString();
    }
}
