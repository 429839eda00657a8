#include "services/bible/bible_text_source.h"

#include "services/bible/bible_json_service.h"

BibleTextSource &BibleTextSource::app()
{
    static BibleJsonTextSource source(BibleJsonService::instance());
    return source;
}

BibleJsonTextSource::BibleJsonTextSource(BibleJsonService &service)
    : m_service(service)
{ }

QCoro::Task<> BibleJsonTextSource::loadBibleData(QString translationId)
{
    return m_service.loadBibleData(std::move(translationId));
}

bool BibleJsonTextSource::isBibleLoaded(const QString &translationId) const
{
    return m_service.isBibleLoaded(translationId);
}

const BibleIndex &BibleJsonTextSource::getBibleIndex(const QString &translationId) const
{
    return m_service.getBibleIndex(translationId);
}

bool BibleJsonTextSource::translationHasBook(const QString &bookId, const QString &translationId) const
{
    return m_service.translationHasBook(bookId, translationId);
}

QCoro::Task<QList<BibleVerseData>> BibleJsonTextSource::getChapterVerses(QString bookId, int chapter, QString translationId)
{
    return m_service.getChapterVerses(std::move(bookId), chapter, std::move(translationId));
}

std::optional<QList<BibleVerseData>> BibleJsonTextSource::getChapterVersesSync(
    const QString &bookId, int chapter, const QString &translationId) const
{
    return m_service.getChapterVersesSync(bookId, chapter, translationId);
}
