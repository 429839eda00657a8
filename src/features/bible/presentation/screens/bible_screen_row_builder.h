#pragma once

#include "features/bible/domain/reading_surface/prose_plan.h"
#include "models/bible_models.h"
#include "shared/widgets/reader_row.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// What the verse list's row sources ask of the reader: each row built on demand, and the
// news that the list reached the edge of the chapters loaded in continuous reading. The
// reader's state implements it.
class BibleScreenRowBuilder
{
public:
    // The row source's index reached the last rows of the list below (`below`) or above.
    virtual void reachedContinuousEdge(bool below) = 0;
    virtual std::unique_ptr<ReaderRow> buildVerseTile(int index) = 0;
    virtual std::unique_ptr<ReaderRow> buildProseBlockRow(int blockIndex, const QList<ProseBlock> &blocks, const QString &bookId,
        int chapter, const QString &translationId, const QList<BibleVerseData> &verses, std::optional<int> targetVerse, bool withTarget,
        int frameIndex, bool centre)
        = 0;
    virtual std::unique_ptr<ReaderRow> buildContinuousExtraRow(int index) = 0;
    virtual std::unique_ptr<ReaderRow> buildTailRow(int index) = 0;
    virtual std::unique_ptr<ReaderRow> buildContinuousAboveRow(int index) = 0;

protected:
    ~BibleScreenRowBuilder() = default;
};
