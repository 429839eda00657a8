#pragma once

#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/widgets/verse_tile_row.h"

#include <QMarginsF>

// The rows of the verse list: one tile per verse, then the tail rows.
class BibleScreenState::VerseRows final : public ReaderRowSource
{
public:
    explicit VerseRows(BibleScreenState &state)
        : m_state(state)
    { }

    int rowCount() const override { return int(verses.size() + tail.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override
    {
        return index < verses.size() ? m_state.buildVerseTile(index) : m_state.buildTailRow(index - int(verses.size()));
    }

    QString translationId;
    QString bookId;
    QString bookName;
    int chapter = 0;
    std::optional<int> targetVerse;
    QList<BibleVerseData> verses;
    QList<TailRow> tail;
    std::shared_ptr<const VerseTileStyle> style;
    QString styleKey;
    QMarginsF padding;
    bool desktop = false;
    // The marks' revision the rows were built with.
    int marksRevision = -1;

private:
    BibleScreenState &m_state;
};
