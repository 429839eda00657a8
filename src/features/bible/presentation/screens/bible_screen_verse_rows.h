#pragma once

#include "features/bible/presentation/screens/bible_screen_row_builder.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"

#include <QMarginsF>
#include <QPair>

// The rows after a chapter's verses: the attribution, a loading row, a spacer, the
// apocrypha notice.
enum class ReaderTailKind { attribution, loading, spacer, apocrypha };
struct ReaderTailRow
{
    ReaderTailKind kind = ReaderTailKind::spacer;
    double height = 0.0;
    bool operator==(const ReaderTailRow &) const = default;
};

// The centre list's rows: the requested chapter (one tile per verse, or one row per prose
// block), then in continuous reading the chapters loaded below it, then the tail rows.
class BibleScreenVerseRows final : public ReaderRowSource
{
public:
    explicit BibleScreenVerseRows(BibleScreenRowBuilder &builder)
        : m_builder(builder)
    { }

    int centreRows() const { return prose ? int(blocks.size()) : int(verses.size()); }
    int rowCount() const override { return centreRows() + extraRows + int(tail.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override
    {
        const int centre = centreRows();
        if (continuous && !lockToTarget && index >= centre + extraRows - 2 && index < centre + extraRows + int(tail.size())) {
            m_builder.reachedContinuousEdge(true);
        }
        if (index < centre) {
            return prose
                ? m_builder.buildProseBlockRow(index, blocks, bookId, chapter, translationId, verses, targetVerse, true, index, true)
                : m_builder.buildVerseTile(index);
        }
        if (index < centre + extraRows) {
            return m_builder.buildContinuousExtraRow(index - centre);
        }
        return m_builder.buildTailRow(index - centre - extraRows);
    }
    int tailRows() const override { return int(tail.size()); }
    double tailExtent() const override { return tailHeight; }

    QString translationId;
    QString bookId;
    QString bookName;
    int chapter = 0;
    std::optional<int> targetVerse;
    QList<BibleVerseData> verses;
    QList<ReaderTailRow> tail;
    double tailHeight = 0.0;
    std::shared_ptr<const VerseTileStyle> style;
    QString styleKey;
    QMarginsF padding;
    bool desktop = false;
    // The marks' revision the rows were built with.
    int marksRevision = -1;
    // The words' state the rows were built with.
    int wordsRevision = -1;
    // The second text's revision the rows were built with.
    int parallelRevision = -1;
    // The prose layout: the requested chapter's blocks.
    bool prose = false;
    QList<ProseBlock> blocks;
    // Continuous reading: rows of the chapters below, and whether the whole requested
    // chapter is kept built while the route's verse is brought into view.
    bool continuous = false;
    bool lockToTarget = false;
    int extraRows = 0;
    QList<QPair<int, int>> belowShape;
    QList<QPair<int, int>> aboveShape;

private:
    BibleScreenRowBuilder &m_builder;
};

// The upper list's rows: the chapters loaded above the requested one, nearest first.
class BibleScreenAboveRows final : public ReaderRowSource
{
public:
    explicit BibleScreenAboveRows(BibleScreenRowBuilder &builder)
        : m_builder(builder)
    { }

    int rowCount() const override { return rows; }
    std::unique_ptr<ReaderRow> buildRow(int index) override
    {
        if (index >= rows - 2) {
            m_builder.reachedContinuousEdge(false);
        }
        return m_builder.buildContinuousAboveRow(index);
    }

    int rows = 0;

private:
    BibleScreenRowBuilder &m_builder;
};
