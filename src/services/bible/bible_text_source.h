#pragma once

#include "models/bible_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class BibleJsonService;

// What a screen reads of the text service: indexes and chapters. Screens hold this
// rather than the service, so a test can watch which chapters they ask for.
class BibleTextSource
{
public:
    virtual ~BibleTextSource() = default;

    virtual QCoro::Task<> loadBibleData(QString translationId) = 0;
    virtual bool isBibleLoaded(const QString &translationId) const = 0;
    // Throws StateError while the translation's index is not loaded.
    virtual const BibleIndex &getBibleIndex(const QString &translationId) const = 0;
    virtual bool translationHasBook(const QString &bookId, const QString &translationId) const = 0;
    virtual QCoro::Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId) = 0;
    virtual std::optional<QList<BibleVerseData>> getChapterVersesSync(
        const QString &bookId, int chapter, const QString &translationId) const = 0;

    // The app's text service (BibleJsonService::instance()).
    static BibleTextSource &app();
};

// The text service itself as a text source.
class BibleJsonTextSource : public BibleTextSource
{
public:
    explicit BibleJsonTextSource(BibleJsonService &service);

    QCoro::Task<> loadBibleData(QString translationId) override;
    bool isBibleLoaded(const QString &translationId) const override;
    const BibleIndex &getBibleIndex(const QString &translationId) const override;
    bool translationHasBook(const QString &bookId, const QString &translationId) const override;
    QCoro::Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId) override;
    std::optional<QList<BibleVerseData>> getChapterVersesSync(
        const QString &bookId, int chapter, const QString &translationId) const override;

private:
    BibleJsonService &m_service;
};
