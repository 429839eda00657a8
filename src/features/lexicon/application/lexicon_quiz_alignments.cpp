/*
 * Puts a bounded store of recent results in front of an alignment function. A verse found in the
 * store is answered without calling that function, and an asset-pack change empties the store.
 */
#include "features/lexicon/application/lexicon_quiz_alignments.h"

#include "services/asset_packs/asset_packs.h"
#include "services/word_study/word_study_service.h"

LexiconQuizAlignments &LexiconQuizAlignments::instance()
{
    static LexiconQuizAlignments alignments([](QString bookId, int chapter, QString translationId, int verse) {
        return WordStudyService::instance().alignVerseTokens(bookId, chapter, translationId, verse);
    });
    return alignments;
}

LexiconQuizAlignments::LexiconQuizAlignments(Align align, AssetPackChanges *changes)
    : m_align(std::move(align))
{
    connect(changes ? changes : &AssetPackChanges::instance(), &AssetPackChanges::changed, this, [this] { clear(); });
}

Task<VerseAlignmentMap> LexiconQuizAlignments::align(QString bookId, int chapter, QString translationId, int verse)
{
    // All four parts belong to the key, as the same verse aligns differently in another
    // translation; verse 16 of chapter 3 gives "translation:book:3:16".
    const QString key = translationId + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter) + QLatin1Char(':')
        + QString::number(verse);
    if (const VerseAlignmentMap *kept = m_kept.find(key)) {
        co_return VerseAlignmentMap(*kept);
    }
    auto aligning = m_align(bookId, chapter, translationId, verse);
    VerseAlignmentMap map = co_await aligning;
    // Reached only when the alignment did not throw, so a failed verse is tried again on the next
    // request.
    m_kept.remember(key, map);
    co_return map;
}
