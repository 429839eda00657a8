/*
 * Builds the pills under a comparison and the flow behind the range pill. ConsensusDoorPill holds
 * a pill at its natural size and shrinks it by a transform; the two doors add their labels and tap
 * handlers. A tap on the range door runs openRangePicker, which shows the verse grid, lets
 * consensusRangePicked start the run while the grid closes, and then opens the result sheet on the
 * same service. The handlers and the coroutine can outlive the door, so they hold it through a
 * QPointer and take scope and deps by value.
 */
#include "features/bible/presentation/widgets/commentary/consensus_doors.h"

#include "features/bible/presentation/widgets/reading_surface/rainbow_header_pill.h"
#include "features/bible/presentation/widgets/commentary/range_consensus_view.h"
#include "features/study/presentation/screens/passage_picker_sheet.h"
#include "shared/widgets/feature_views/commentary_summary_views.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/transform_effect.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/wrap_row.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>

ConsensusDoorPill::ConsensusDoorPill(const QString &label, const QString &icon, const QString &semanticLabel, std::function<void()> onTap,
    QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_effect(new TransformEffect(this))
{
    RainbowHeaderPill::Options options;
    options.label = label;
    options.leading = new RainbowSweepIcon(icon, 14, nullptr, ticker);
    options.semanticLabel = semanticLabel;
    // Both doors pass an empty callback here and set their own on the pill's bounce afterwards,
    // since their handler needs a guarded pointer to the door itself.
    options.onTap = std::move(onTap);
    options.spinning = true;
    m_pill = new RainbowHeaderPill(options, this, ticker);
    m_pill->resize(m_pill->sizeHint());
    m_effect->setAnchor(QPointF(0.5, 0.5));
    m_pill->setGraphicsEffect(m_effect);
}

double ConsensusDoorPill::scale() const
{
    return m_effect->scale();
}

QSize ConsensusDoorPill::sizeHint() const
{
    return m_pill->sizeHint();
}

QSize ConsensusDoorPill::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the door below the pill's natural width;
    // resizeEvent then makes up the difference by scaling.
    return QSize(0, m_pill->sizeHint().height());
}

void ConsensusDoorPill::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Narrower than the pill: drawn smaller about its centre; never larger.
    const QSize natural = m_pill->sizeHint();
    // A pill 300 px wide in a 240 px door gets 0.8, in a 400 px door 1.0. A natural width of 0
    // also gives 1.0 and avoids the division.
    const double scale = std::min(1.0, natural.width() > 0 ? double(width()) / natural.width() : 1.0);
    // The pill keeps its natural geometry even when it overhangs: at 240 for 300 its left edge is
    // at -30, and scaling by 0.8 about the centre brings it to exactly 0 to 240.
    m_pill->setGeometry((width() - natural.width()) / 2, (height() - natural.height()) / 2, natural.width(), natural.height());
    m_effect->setScale(scale);
}

ConsensusRangeDoor::ConsensusRangeDoor(
    ChapterScope scope, std::optional<int> firstVerse, std::optional<int> lastVerse, QWidget *parent, ConsensusDoorsDeps deps)
    : ConsensusDoorPill(QStringLiteral("Compare a range of verses"), QStringLiteral("grid_view"),
        QStringLiteral("Compare the commentators on a range of verses of ") + scope.label() + QStringLiteral(": pick the verses on a grid"),
        {}, parent, deps.ticker)
{
    setObjectName(QStringLiteral("ConsensusRangeDoor"));
    QPointer<ConsensusRangeDoor> self(this);
    pill()->bounce()->setOnTap([self, scope, firstVerse, lastVerse, deps] {
        if (self) {
            fireAndForget(openRangePicker(self, scope, firstVerse, lastVerse, deps), QStringLiteral("[ConsensusDoors] range"));
        }
    });
}

ConsensusChapterDoor::ConsensusChapterDoor(ChapterScope scope, QList<CommentaryVoice> voices, QWidget *parent, ConsensusDoorsDeps deps)
    : ConsensusDoorPill(labelFor(scope), QStringLiteral("summarize"),
        QStringLiteral("Summarize one of the %1 commentators on all of ").arg(voices.size()) + scope.label()
            + QStringLiteral(", in their own words"),
        {}, parent, deps.ticker)
{
    setObjectName(QStringLiteral("ConsensusChapterDoor"));
    QPointer<ConsensusChapterDoor> self(this);
    pill()->bounce()->setOnTap([self, scope, voices, deps] {
        if (self) {
            fireAndForget(ViewFactory<ChapterVoicesSheetView>::make(self.data(), scope, voices, deps.summaries, deps.ticker),
                QStringLiteral("[ConsensusDoors] chapter"));
        }
    });
}

QString ConsensusChapterDoor::labelFor(const ChapterScope &scope)
{
    return QStringLiteral("Summarize a commentator on ") + scope.label();
}

ConsensusDoors::ConsensusDoors(
    ChapterScope scope, QList<CommentaryVoice> voices, const QString &reference, QWidget *parent, ConsensusDoorsDeps deps)
    : WrapRow(8, 8, parent)
{
    setObjectName(QStringLiteral("ConsensusDoors"));
    setCentred(true);
    setLineAlignment(Qt::AlignVCenter);
    // A reference that yields no verses leaves both ends empty, so the picker opens on the chapter
    // with nothing chosen.
    const std::optional<std::pair<int, int>> verses = RangeConsensusService::versesOfReference(reference);
    // Without voices m_chapter stays null, so a caller of chapterDoor() has to check it.
    if (!voices.isEmpty()) {
        m_chapter = new ConsensusChapterDoor(scope, voices, nullptr, deps);
        add(m_chapter);
    }
    m_range = new ConsensusRangeDoor(scope, verses ? std::optional<int>(verses->first) : std::nullopt,
        verses ? std::optional<int>(verses->second) : std::nullopt, nullptr, deps);
    add(m_range);
}

PassagePickerStart consensusPickerStart(const ChapterScope &scope, std::optional<int> firstVerse, std::optional<int> lastVerse)
{
    PassagePickerStart start;
    start.bookId = scope.bookId;
    start.bookName = scope.bookName;
    start.chapter = scope.chapter;
    start.firstVerse = firstVerse;
    // A last verse without a first one is dropped, so the picker never starts with half a range.
    start.lastVerse = firstVerse ? lastVerse : std::nullopt;
    return start;
}

ConsensusRangePick consensusRangePicked(RangeConsensusService &ranges, QString bookId, QString bookName, int chapter, int first, int last)
{
    ConsensusRangePick pick{std::move(bookId), std::move(bookName), chapter, first, last};
    const ConsensusRange range = pick.range();
    // A range the service already holds is not started a second time.
    if (!ranges.inSession(range)) {
        // Not awaited: the sheet joins the run, and it goes on if no sheet opens.
        ranges.start(range);
    }
    return pick;
}

Task<> openRangePicker(
    QWidget *context, ChapterScope scope, std::optional<int> firstVerse, std::optional<int> lastVerse, ConsensusDoorsDeps deps)
{
    // The door can be destroyed while the coroutine waits for the picker, so it is looked at
    // through this pointer after the wait.
    QPointer<QWidget> door(context);
    // The pick and the sheet must use this same service, or the sheet would not find the run that
    // the pick started.
    RangeConsensusService *ranges = deps.ranges ? deps.ranges : &RangeConsensusService::instance();
    PassagePickerOptions<ConsensusRangePick> options;
    options.primaryLabel = QStringLiteral("Compare");
    options.start = consensusPickerStart(scope, firstVerse, lastVerse);
    options.deps = deps.picker;
    // The lambda is a coroutine and reads `ranges` from its closure; this local keeps a closure
    // alive until the picker has closed.
    PassagePickerSave<ConsensusRangePick> onPick
        = [ranges](QString bookId, QString bookName, int chapter, int first, int last) -> Task<std::optional<ConsensusRangePick>> {
        co_return consensusRangePicked(*ranges, std::move(bookId), std::move(bookName), chapter, first, last);
    };
    auto picking = showPassagePickerSheet<ConsensusRangePick>(context, onPick, options);
    const std::optional<ConsensusRangePick> picked = co_await picking;
    // A cancelled picker, or a door that is gone or hidden by now, ends here without a sheet. A
    // run that the pick started is not stopped.
    if (!picked || !door || !door->isVisible()) {
        co_return;
    }
    auto showing = showRangeConsensusSheet(door, picked->range(), deps.split, ranges);
    co_await showing;
}
