#pragma once

#include "models/bible_models.h"
#include "utils/task.h"

#include <QMap>
#include <QString>
#include <Qt>

#include <memory>
#include <optional>

class BibleScreenParallelHost;
class ParallelChapterCache;
class ParallelVerseBlock;
struct ParallelVerseStyle;

// The second translation beneath each verse: its chapters loaded on demand and kept for
// the screen's life, the rows rebuilt once per chapter that lands. A chapter that failed
// to load keeps its "…" rows and is asked again when the reader reaches another chapter
// or the device comes back online. A book the second text does not have (the Hebrew Old
// Testament under John) is never fetched: its chapters show the first text alone, with
// one line saying so (noticeFor).
class BibleScreenParallel
{
public:
    explicit BibleScreenParallel(BibleScreenParallelHost &reader);
    ~BibleScreenParallel();

    bool lacksBook(const QString &bookId, const QString &secondId) const;
    std::optional<QString> noticeFor(const QString &bookId, const QString &translationId) const;
    std::shared_ptr<ParallelVerseBlock> blockFor(
        const QString &bookId, int chapter, const QString &secondId, int verse, double gutter, Qt::LayoutDirection page = Qt::LeftToRight);
    bool loadInFlight() const;
    // The reader reached `bookId` `chapter`: chapters that failed are asked again.
    void notePlace(const QString &bookId, int chapter);
    // Asks again for the chapters that failed (the device is back online).
    void retryFailed();
    // Moves on whenever what the second text's rows show can have changed.
    int revision() const { return m_revision; }

private:
    const QMap<int, BibleVerseData> *versesFor(const QString &bookId, int chapter, const QString &secondId);
    Task<> load(QString key, QString bookId, int chapter, QString secondId);
    std::shared_ptr<const ParallelVerseStyle> verseStyle(const QString &secondId);

    BibleScreenParallelHost &m_reader;
    std::shared_ptr<ParallelChapterCache> m_cache;
    std::shared_ptr<const ParallelVerseStyle> m_style;
    QString m_styleKey;
    QString m_place;
    int m_revision = 0;
};
