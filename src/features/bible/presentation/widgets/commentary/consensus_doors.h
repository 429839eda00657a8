#pragma once

#include "features/bible/application/commentary/range_consensus_service.h"
#include "features/study/application/passage_picker_rules.h"
#include "features/study/presentation/screens/passage_picker_sheet.h"
#include "models/chapter_summary_records.h"
#include "services/commentary/commentary_voice.h"
#include "shared/widgets/wrap_row.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>
#include <optional>

class ChapterSummaryService;
class RainbowHeaderPill;
class TickerProvider;
class TransformEffect;

// What the range picker closed with: the verses picked, as a range of all commentators.
struct ConsensusRangePick
{
    QString bookId;
    QString bookName;
    int chapter = 0;
    int fromVerse = 0;
    int toVerse = 0;

    ConsensusRange range() const { return ConsensusRange(bookId, bookName, chapter, fromVerse, toVerse); }
};

// Where the doors start ranges and open their sheets; the process's when null. `split`
// forces the sheet's form (tests).
struct ConsensusDoorsDeps
{
    RangeConsensusService *ranges = nullptr;
    std::optional<bool> split;
    // The verse grid's text and ticker; the app's when empty.
    PassagePickerSheetDeps picker;
    // Where the chapter door's commentators' summaries stand; the process's when null.
    ChapterSummaryService *summaries = nullptr;
    TickerProvider *ticker = nullptr;
};

// A door's pill, scaled down (never up) to the width it is given, look and presses alike.
class ConsensusDoorPill : public QWidget
{
    Q_OBJECT

public:
    ConsensusDoorPill(const QString &label, const QString &icon, const QString &semanticLabel, std::function<void()> onTap,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    RainbowHeaderPill *pill() const { return m_pill; }
    double scale() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    RainbowHeaderPill *m_pill;
    TransformEffect *m_effect;
};

// "Compare a range of verses": the verse grid on the chapter, the compared verses chosen.
class ConsensusRangeDoor : public ConsensusDoorPill
{
    Q_OBJECT

public:
    ConsensusRangeDoor(ChapterScope scope, std::optional<int> firstVerse, std::optional<int> lastVerse, QWidget *parent = nullptr,
        ConsensusDoorsDeps deps = {});
};

// "Summarize a commentator on <scope>": the sheet of the comparison's commentators, each
// with where their summary of the whole chapter stands.
class ConsensusChapterDoor : public ConsensusDoorPill
{
    Q_OBJECT

public:
    ConsensusChapterDoor(ChapterScope scope, QList<CommentaryVoice> voices, QWidget *parent = nullptr, ConsensusDoorsDeps deps = {});

    // "Summarize a commentator on Psalms 23".
    static QString labelFor(const ChapterScope &scope);
};

// The two doors under a comparison, centred and wrapping 8 px apart: with voices the
// chapter door, then always the range door.
class ConsensusDoors : public WrapRow
{
    Q_OBJECT

public:
    ConsensusDoors(ChapterScope scope, QList<CommentaryVoice> voices, const QString &reference, QWidget *parent = nullptr,
        ConsensusDoorsDeps deps = {});

    ConsensusRangeDoor *rangeDoor() const { return m_range; }
    ConsensusChapterDoor *chapterDoor() const { return m_chapter; }

private:
    ConsensusRangeDoor *m_range = nullptr;
    ConsensusChapterDoor *m_chapter = nullptr;
};

// The picker's start for a door: the scope's chapter with the verses chosen, or nothing
// chosen without a first verse.
PassagePickerStart consensusPickerStart(const ChapterScope &scope, std::optional<int> firstVerse, std::optional<int> lastVerse);

// The picker's "Compare": the range of all commentators on the picked verses, started at
// once (not awaited) unless the service holds its result already.
ConsensusRangePick consensusRangePicked(RangeConsensusService &ranges, QString bookId, QString bookName, int chapter, int first, int last);

// Opens the verse grid on the chapter; a pick starts the range comparison, and, while
// `context` is still there, its sheet opens. Completes when both are closed.
Task<> openRangePicker(
    QWidget *context, ChapterScope scope, std::optional<int> firstVerse, std::optional<int> lastVerse, ConsensusDoorsDeps deps = {});
