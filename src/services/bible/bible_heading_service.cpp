/*
 * Separates section headings from verse text in one of two ways, chosen by carriesHeadingsApart.
 * For online and licensed translations the headings are recorded by chapter and looked up by
 * verse, so a chapter has to be recorded before splitTitle can return its headings. For other
 * translations UsfmSource::splitSuperscription cuts the heading out of the text itself. The method
 * withoutHeadings makes the same choice for a whole verse list and does not need the recorded
 * headings.
 */
#include "services/bible/bible_heading_service.h"

#include "constants/bible_translations.h"
#include "models/bible_models.h"
#include "services/word_study/usfm_source.h"

namespace {

// Online and licensed text keeps its headings beside the verses, never inside them.
bool carriesHeadingsApart(const QString &translationId)
{
    const auto entry = translationById(translationId);
    // An id outside the table gives false and is treated as text with its headings inside the
    // verses.
    return entry && (entry->onlineBibleId.has_value() || entry->licensed);
}

} // namespace

BibleHeadingService &BibleHeadingService::instance()
{
    static BibleHeadingService service;
    return service;
}

void BibleHeadingService::setOnlineChapter(const QString &bookId, int chapter, const VerseHeadings &headings, const QString &translationId)
{
    m_headings.setChapter(translationId, bookId, chapter, headings);
}

QStringList BibleHeadingService::linesFor(const QString &bookId, int chapter, const QString &translationId, int verse) const
{
    return m_headings.at(translationId, bookId, chapter, verse);
}

BibleHeadingService::TitleSplit BibleHeadingService::splitTitle(
    const QString &bookId, int chapter, const QString &text, const QString &translationId, int verse) const
{
    if (carriesHeadingsApart(translationId)) {
        const QStringList lines = linesFor(bookId, chapter, translationId, verse);
        if (lines.isEmpty()) {
            // A verse without headings is marked by nullopt, not by an empty string.
            return {text, std::nullopt};
        }
        return {text, lines.join(QLatin1Char('\n'))};
    }
    auto split = UsfmSource::splitSuperscription(text);
    return {std::move(split.text), std::move(split.superscription)};
}

VerseTexts BibleHeadingService::withoutHeadings(
    const QString &bookId, int chapter, const QString &translationId, const QList<BibleVerseData> &verses) const
{
    // Text kept apart from its headings needs no per-chapter look-up: splitTitle leaves it whole.
    Q_UNUSED(chapter);
    const bool apart = carriesHeadingsApart(translationId);
    const bool psalms = bookId == QLatin1String("psalms");
    VerseTexts result;
    result.reserve(verses.size());
    // Maps a verse number to its index in the result, so a repeated number overwrites in place:
    // verses 1, 2, 2, 3 give three entries, the second with the later text.
    QHash<int, qsizetype> positions;
    for (const BibleVerseData &verse : verses) {
        QString text;
        // Both cases keep the text whole. For psalms this covers verse 1 alone; later verses are
        // still split.
        if (apart || (psalms && verse.number == 1)) {
            text = verse.text;
        } else {
            text = UsfmSource::splitSuperscription(verse.text).text;
        }
        const auto known = positions.constFind(verse.number);
        if (known != positions.constEnd()) {
            result[*known].second = std::move(text);
        } else {
            // The size is read before the append, so it is the index the new entry is about to
            // get.
            positions.insert(verse.number, result.size());
            result.append({verse.number, std::move(text)});
        }
    }
    return result;
}
