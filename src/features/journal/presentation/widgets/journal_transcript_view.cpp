/*
 * Shows a journal entry's transcript as a scrolling list of paragraphs and keeps it in step with
 * the entry's recording. A change in the playback store reaches _onTick, which advances m_cursor
 * over the blocks; applyCursor then updates the rows concerned and _followActive scrolls to the
 * spoken one. The cursor's following flag links the parts: a user scroll clears it and brings up
 * the pill, while the pill or a tap on a timed paragraph sets it again. The row source reads
 * m_blocks, m_style and m_cursor straight from the view, so these must be up to date before the
 * list's rows are reset.
 */
#include "features/journal/presentation/widgets/journal_transcript_view.h"

#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_entry_page_rules.h"
#include "features/journal/presentation/widgets/journal_audio_play_bar.h"
#include "features/journal/presentation/widgets/journal_youtube_link_bar.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/feature_views/letter_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/curves.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kTranscriptRevealAlignment = 0.28;
constexpr int kTranscriptRevealMs = 380;
// The gap is part of the row's own height, below its box, so the highlight, taps and the
// accessible rectangle all end above it.
constexpr double kTranscriptRowGap = 10;
// With timestamps, each row gives up 48 + 8 = 56 px of text width, even a row without a time of
// its own, so all paragraphs share one left edge.
constexpr double kTranscriptStampWidth = 48;
constexpr double kTranscriptStampGap = 8;
constexpr double kTranscriptListTop = 8;
constexpr double kTranscriptListBottom = 84;
constexpr double kTranscriptRowPad = 6;
constexpr double kTranscriptPillTop = 10;

// The opacity, from 0 to 1, replaces the colour's own alpha instead of scaling it.
QColor transcriptAlpha(Color colour, double opacity)
{
    QColor c = toQColor(colour);
    c.setAlphaF(float(opacity));
    return c;
}

} // namespace

// When the list has no offset for the key, nothing moves and the caller is not told.
void revealTranscriptBlock(ReaderScrollView &view, const AnchorKey &key)
{
    const std::optional<double> offset = view.revealOffset(key, kTranscriptRevealAlignment);
    if (!offset)
        return;
    view.animateTo(*offset, kTranscriptRevealMs, Curves::easeOutCubic());
}

// A recording takes precedence over a video link: with an audio entry but no store, the video is
// not tried either. The entry and link are taken by value and the objects by QPointer, because the
// coroutine can still be suspended after its caller has returned.
Task<> playJournalTranscriptFrom(std::optional<JournalEntry> audioEntry, QPointer<QWidget> context, int second,
    QPointer<HymnAudioPlaybackStore> audio, std::optional<QString> youtubeUrl)
{
    if (audioEntry) {
        if (!audio)
            co_return;
        const bool started = co_await playJournalRecording(*audio, *audioEntry, std::chrono::seconds(second));
        // The widget may have been destroyed during the wait, so the context is tested again
        // before the message is shown.
        if (!started && context)
            co_await SnackHost::show(context, SnackSpec{.text = JournalTranscriptView::kPlayFailed, .duration = SnackDuration::standard});
        co_return;
    }
    if (youtubeUrl && context)
        co_await openJournalYoutube(context, *youtubeUrl, second);
}

// Row ---------------------------------------------------------------------------------

JournalTranscriptRow::JournalTranscriptRow(
    const JournalTranscriptBlock &block, std::shared_ptr<const Style> style, bool hasTimestamps, AnchorKey key, std::function<void()> onTap)
    : m_block(block)
    , m_style(std::move(style))
    , m_hasTimestamps(hasTimestamps)
    , m_key(std::move(key))
    , m_onTap(std::move(onTap))
{ }

// The second is dropped for an inactive row, so repeated calls that switch it off compare equal
// and cost neither layout nor repaint.
void JournalTranscriptRow::setActive(bool active, std::optional<int> activeSecond)
{
    if (!active)
        activeSecond = std::nullopt;
    if (active == m_active && activeSecond == m_activeSecond)
        return;
    // mark() reads the two fields assigned next, so the old mark has to be taken first.
    const std::optional<TranscriptMark> before = mark();
    m_active = active;
    m_activeSecond = activeSecond;
    // The marked line is set in a heavier weight, which may wrap the text anew.
    if (mark() != before)
        requestRelayout();
    else
        requestRepaint();
}

std::optional<TranscriptMark> JournalTranscriptRow::mark() const
{
    return m_active ? transcriptSegmentMark(m_block, m_activeSecond) : std::nullopt;
}

// Lines are placed at a fixed step rather than at the font's natural height. With a 17 px font and
// a lineHeight of 1.6, the step is 27.2 px; if the font's height is 20, each line is moved down by
// (27.2 - 20) / 2 = 3.6 px to sit in the middle of its step.
void JournalTranscriptRow::layoutText()
{
    const double textLeft = m_hasTimestamps ? kTranscriptStampWidth + kTranscriptStampGap : 0;
    // At a width of 360 with insets of 16 on both sides and timestamps, 360 - 32 - 56 - 12 leaves
    // 260 px. The floor of 40 keeps the line width positive in a very narrow view.
    const double textWidth = std::max(40.0, m_width - m_style->insetLeft - m_style->insetRight - textLeft - 2 * kTranscriptRowPad);
    m_layout = std::make_unique<QTextLayout>(m_block.text, m_style->font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    if (const std::optional<TranscriptMark> marked = mark()) {
        QTextLayout::FormatRange range;
        range.start = marked->start;
        // The mark's end is exclusive while the format wants a length: 12 to 30 becomes 18
        // characters, 12 through 29.
        range.length = marked->end - marked->start;
        range.format.setBackground(transcriptAlpha(AppColors::primary(), 0.22));
        range.format.setFontWeight(600);
        formats.append(range);
    }
    // The formats must be in place before beginLayout, since the heavier weight of the marked
    // range affects where lines break.
    m_layout->setFormats(formats);
    const double lineStep = fontPxOf(m_style->font) * m_style->lineHeight;
    const double ascentShift = (lineStep - QFontMetricsF(m_style->font).height()) / 2;
    double y = 0;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        // The width has to be set before the next createLine, which starts where this line stopped
        // fitting.
        line.setLineWidth(textWidth);
        line.setPosition(QPointF(0, y + ascentShift));
        y += lineStep;
    }
    m_layout->endLayout();
    m_textHeight = y;
}

// Must run before painting, hit testing or the accessible rectangle, which all use the
// m_textHeight found here. Three lines at 27.2 px give 81.6 + 12 + 10 = 103.6.
double JournalTranscriptRow::layout(double width)
{
    m_width = width;
    layoutText();
    return m_textHeight + 2 * kTranscriptRowPad + kTranscriptRowGap;
}

void JournalTranscriptRow::paint(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(m_style->insetLeft, 0, rect.width() - m_style->insetLeft - m_style->insetRight, m_textHeight + 2 * kTranscriptRowPad);
    if (m_active) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(transcriptAlpha(AppColors::primary(), 0.1));
        painter.drawRoundedRect(box, 10, 10);
    }
    double textLeft = box.left() + kTranscriptRowPad;
    if (m_hasTimestamps) {
        // The play icon appears under the same two conditions that hasActionAt tests, so a row
        // that shows it also responds to a tap.
        const bool tappable = bool(m_onTap) && m_block.startSec;
        const QColor stampColour = toQColor(m_active || tappable ? AppColors::primary() : AppColors::textMuted());
        QFont stampFont = fontPx(12, QFont::Bold);
        const double lineStep = fontPxOf(m_style->font) * m_style->lineHeight;
        const QRectF stampRow(textLeft, box.top() + kTranscriptRowPad, kTranscriptStampWidth, lineStep);
        double stampLeft = stampRow.left();
        if (tappable) {
            const QRectF icon(stampLeft, stampRow.center().y() - 6, 12, 12);
            MaterialIcons::paint(
                painter, icon, m_active ? QStringLiteral("graphic_eq") : QStringLiteral("play_arrow_rounded"), stampColour, 12);
            // The 12 px icon and 1 px of space leave 35 of the column's 48 px for the time.
            stampLeft += 13;
        }
        painter.setFont(stampFont);
        painter.setPen(stampColour);
        const QRectF stampText(stampLeft, stampRow.top(), stampRow.right() - stampLeft, stampRow.height());
        // A long stamp is cut 2 px past its column, before the paragraph that starts 8 px after
        // it. The clip has to be off again before that paragraph is drawn, as it lies outside this
        // rectangle.
        painter.setClipRect(stampText.adjusted(0, 0, 2, 0));
        painter.drawText(stampText, Qt::AlignLeft | Qt::AlignVCenter, timestampLabel(m_block));
        painter.setClipping(false);
        textLeft += kTranscriptStampWidth + kTranscriptStampGap;
    }
    // The marked range sets only a background and a weight, so its letters take this pen too.
    painter.setPen(toQColor(m_active ? AppColors::text() : AppColors::textSecondary()));
    if (m_layout)
        m_layout->draw(&painter, QPointF(textLeft, box.top() + kTranscriptRowPad));
    painter.restore();
}

// The paragraph's only anchor is at the row's top edge, under the key the view uses to scroll to
// it.
QList<RowAnchor> JournalTranscriptRow::anchors() const
{
    return {RowAnchor{m_key, 0.0}};
}

// Only the vertical position counts, so a tap in the side insets works as well. In a row 103.6 px
// high, the last 10 px are the gap and do nothing.
bool JournalTranscriptRow::hasActionAt(QPointF point) const
{
    return m_onTap && m_block.startSec && point.y() < m_textHeight + 2 * kTranscriptRowPad;
}

void JournalTranscriptRow::tap(QPointF point)
{
    if (hasActionAt(point))
        m_onTap();
}

// The time is read before the text; without one, the text stands alone with no leading space.
QList<RowAccessibleNode> JournalTranscriptRow::accessibleNodes() const
{
    const QString stamp = timestampLabel(m_block);
    return {RowAccessibleNode{stamp.isEmpty() ? m_block.text : stamp + QStringLiteral(" ") + m_block.text,
        QRectF(m_style->insetLeft, 0, m_width - m_style->insetLeft - m_style->insetRight, m_textHeight + 2 * kTranscriptRowPad)}};
}

// Pill ----------------------------------------------------------------------------------

TranscriptFollowPill::TranscriptFollowPill(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Jump to playing"));
    setAttribute(Qt::WA_TranslucentBackground);
    resize(sizeHint());
}

QSize TranscriptFollowPill::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(13, QFont::DemiBold));
    // The 56 px are 43 to the left of the text (margin 3, padding 14, icon 18, space 8), 10 px of
    // slack after it and the right margin of 3. A label 90 px wide gives a widget of 146.
    return QSize(int(std::ceil(metrics.horizontalAdvance(QStringLiteral("Jump to playing")))) + 56, 38);
}

void TranscriptFollowPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The uneven margins make room for the shadow: at a height of 38 the pill spans 2 to 34 and
    // its shadow, 2 px lower, ends at 36.
    const QRectF pill = QRectF(rect()).adjusted(3, 2, -3, -4);
    // A soft shadow under the pill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawRoundedRect(pill.translated(0, 2), pill.height() / 2, pill.height() / 2);
    painter.setBrush(toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::primary()), 1.2));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QRectF icon(pill.left() + 14, pill.center().y() - 9, 18, 18);
    MaterialIcons::paint(painter, icon, QStringLiteral("graphic_eq"), toQColor(AppColors::primary()), 18);
    painter.setFont(fontPx(13, QFont::DemiBold));
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(icon.right() + 8, pill.top(), pill.right() - icon.right() - 8, pill.height()), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Jump to playing"));
}

// The release has to land inside the pill, so dragging off it before letting go cancels the tap.
void TranscriptFollowPill::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

// Body ----------------------------------------------------------------------------------

JournalTranscriptBody::JournalTranscriptBody(QWidget *parent)
    : QWidget(parent)
    , m_scroll(new ReaderScrollView(this))
{
    m_scroll->setObjectName(QStringLiteral("journalTranscriptList"));
    // Every row stays built, so each paragraph's key resolves for following and contents.
    m_scroll->setCacheExtent(100'000);
}

JournalTranscriptBody::~JournalTranscriptBody() = default;

// Page aids created by build are newer siblings and would stack above the pill, so it is raised
// each time it is shown.
void JournalTranscriptBody::setPillShown(bool shown)
{
    if (!m_pill)
        return;
    m_pill->setVisible(shown);
    if (shown)
        m_pill->raise();
}

// No layout manages these children: the list and the aids both fill the body, and the pill floats
// centred over them. A 146 px pill in a 360 px body starts at 107.
void JournalTranscriptBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    if (m_aids)
        m_aids->setGeometry(rect());
    if (m_pill) {
        const QSize size = m_pill->sizeHint();
        m_pill->setGeometry((width() - size.width()) / 2, int(kTranscriptPillTop), size.width(), size.height());
    }
}

// View ----------------------------------------------------------------------------------

class JournalTranscriptView::Rows final : public ReaderRowSource
{
public:
    explicit Rows(JournalTranscriptView &view)
        : m_view(view)
    { }

    // The two extra rows are the spacers above and below. Five paragraphs make seven rows: 0 is
    // the top space, 1 to 5 are paragraphs and 6 is the bottom space. An empty transcript has no
    // spacers either.
    int rowCount() const override { return m_view.m_blocks.isEmpty() ? 0 : int(m_view.m_blocks.size()) + 2; }

    std::unique_ptr<ReaderRow> buildRow(int index) override
    {
        const int count = int(m_view.m_blocks.size());
        if (index == 0)
            return std::make_unique<ReaderSpaceRow>(kTranscriptListTop);
        if (index > count)
            return std::make_unique<ReaderSpaceRow>(kTranscriptListBottom);
        const int block = index - 1;
        const JournalTranscriptBlock &paragraph = m_view.m_blocks.at(block);
        std::function<void()> onTap;
        const bool canPlay = m_view._audioEntry() || m_view._youtubeUrl();
        if (canPlay && paragraph.startSec) {
            // The second is copied and the view held by QPointer, so the callback depends neither
            // on the block list staying unchanged nor on the view still being there.
            const int second = *paragraph.startSec;
            QPointer<JournalTranscriptView> view(&m_view);
            onTap = [view, second] {
                if (view)
                    view->_playFrom(second);
            };
        }
        auto row = std::make_unique<JournalTranscriptRow>(
            paragraph, m_view.m_style, m_view.m_hasTimestamps, m_view._keyFor(block), std::move(onTap));
        // A new row starts in the cursor's current state, so the highlight survives a reset of the
        // rows during playback.
        const bool active = m_view.m_cursor.activeIndex == block;
        row->setActive(active, active ? m_view.m_cursor.lastSecond : std::nullopt);
        return row;
    }

private:
    JournalTranscriptView &m_view;
};

JournalTranscriptView::JournalTranscriptView(JournalEntry entry, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_deps(deps)
    , m_style(std::make_shared<JournalTranscriptRow::Style>())
    , m_rows(std::make_unique<Rows>(*this))
{
    setObjectName(QStringLiteral("journalTranscriptView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Without a recording or a store, m_audio stays null, there is no play bar and _positionSec
    // has no position to report.
    if (_audioEntry() && m_deps.audio) {
        m_audio = m_deps.audio;
        auto *barBox = new QWidget(this);
        auto *barRow = new QVBoxLayout(barBox);
        barRow->setContentsMargins(16, 4, 16, 0);
        m_playBar = new JournalAudioPlayBar(m_entry, m_deps.audio, barBox);
        barRow->addWidget(m_playBar);
        column->addWidget(barBox);
        connect(m_audio, &HymnAudioPlaybackStore::changed, this, [this] { _onTick(); });
    }
    m_body = new JournalTranscriptBody(this);
    if (m_deps.ticker)
        m_body->scrollView()->setTickerProvider(m_deps.ticker);
    m_body->m_pill = new TranscriptFollowPill([this] { _resumeFollowing(); }, m_body);
    m_body->m_pill->hide();
    m_body->scrollView()->setSources(nullptr, m_rows.get());
    connect(
        m_body->scrollView(), &ReaderScrollView::scrollStarted, this, [this](ScrollCause cause) { _onScroll(isUserScrollCause(cause)); });
    // The list and the empty label have the same stretch because build shows just one of them at a
    // time.
    column->addWidget(m_body, 1);
    m_empty = new QLabel(kNoTranscript, this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setTextFormat(Qt::PlainText);
    setTextColor(m_empty, AppColors::textMuted());
    column->addWidget(m_empty, 1);
    if (m_deps.reading)
        connect(m_deps.reading, &ReadingPreferencesStore::changed, this, [this] { restyle(); });
    // The order matters: build lays the entry out with the font restyle has set, and _onTick needs
    // the blocks to find the paragraph of a recording that is already playing.
    restyle();
    build();
    _onTick();
}

// Members are destroyed before the QWidget base deletes its children, so the scroll view outlives
// m_rows and has to let go of it here.
JournalTranscriptView::~JournalTranscriptView()
{
    // The rows point into this view; the list goes before they would dangle.
    m_body->scrollView()->setSources(nullptr, nullptr);
}

std::optional<JournalEntry> JournalTranscriptView::_audioEntry() const
{
    if (m_entry.audioObjectPath())
        return m_entry;
    return std::nullopt;
}

std::optional<QString> JournalTranscriptView::_youtubeUrl() const
{
    return journalEntryVideoLink(m_entry);
}

// The store may be playing another track, whose position must not move this cursor. The division
// drops the fraction, so a count of 12999 gives second 12.
std::optional<int> JournalTranscriptView::_positionSec() const
{
    if (!_audioEntry() || !m_audio || !m_audio->isCurrentTrack(journalTrackId(m_entry.id)))
        return std::nullopt;
    return int(m_audio->position().count() / 1000);
}

// A key is made on first request and then reused, so the rows, the page aids and following all
// refer to a paragraph by the same key, even after its row is rebuilt.
AnchorKey JournalTranscriptView::_keyFor(int index)
{
    auto it = m_keys.find(index);
    if (it == m_keys.end())
        it = m_keys.insert(index, AnchorKey());
    return it.value();
}

QStringList JournalTranscriptView::anchorLabels() const
{
    QStringList labels;
    for (int i = 0; i < m_blocks.size(); ++i)
        labels.append(transcriptAnchorLabel(m_blocks.at(i), i, m_hasTimestamps));
    return labels;
}

// The added 1 skips the top spacer. The result is null when no row is built for the index, so
// callers must test it.
JournalTranscriptRow *JournalTranscriptView::rowAt(int index) const
{
    return dynamic_cast<JournalTranscriptRow *>(m_body->scrollView()->builtRow(RowList::centre, index + 1));
}

void JournalTranscriptView::setEntry(JournalEntry entry)
{
    // The comparison has to come before the move, which replaces the old entry.
    const bool transcriptChanged = entry.transcript != m_entry.transcript || entry.timedTranscript != m_entry.timedTranscript;
    m_entry = std::move(entry);
    if (m_playBar)
        m_playBar->setEntry(m_entry);
    if (transcriptChanged) {
        // An index may now stand for a different paragraph, so the old keys go before build hands
        // out new ones. When only other fields change, the keys and rows are kept.
        m_keys.clear();
        build();
    }
}

// The style is overwritten in place because the rows share the object, and the reset then has them
// built again with it. Without a preferences store the text is 17 px in the default font.
void JournalTranscriptView::restyle()
{
    QFont font = fontPx(m_deps.reading ? m_deps.reading->fontSize() : 17);
    if (m_deps.reading)
        font = applyReadingFont(m_deps.reading->fontFamily(), font, m_deps.reading->fontWeight());
    *m_style = JournalTranscriptRow::Style{.font = font};
    m_body->scrollView()->setLayoutKey(QStringLiteral("%1/%2").arg(font.family()).arg(fontPxOf(font)));
    m_body->scrollView()->resetRows();
    // Rows built after the reset take their state from the cursor, so this records what they will
    // show; a stale value would make applyCursor switch off the wrong row.
    m_shownActive = m_cursor.activeIndex;
}

// Runs again for each new transcript. The blocks are replaced before resetRows, because the row
// source reads its count and content from them.
void JournalTranscriptView::build()
{
    m_blocks = buildJournalTranscriptBlocks(m_entry.transcript, m_entry.timedTranscript);
    m_hasTimestamps = hasTranscriptTimestamps(m_blocks);
    m_body->setVisible(!m_blocks.isEmpty());
    m_empty->setVisible(m_blocks.isEmpty());
    m_body->scrollView()->resetRows();
    m_shownActive = m_cursor.activeIndex;
    if (m_body->m_aids)
        m_body->m_aids->deleteLater();
    // The old aids live until the event loop deletes them, so the pointer is cleared at once to
    // keep a resize from reaching them.
    m_body->m_aids = nullptr;
    if (!m_blocks.isEmpty()) {
        std::vector<PageAidAnchor> anchors;
        for (int i = 0; i < m_blocks.size(); ++i)
            anchors.push_back(PageAidAnchor{_keyFor(i), transcriptAnchorLabel(m_blocks.at(i), i, m_hasTimestamps), false, true});
        m_body->m_aids = ViewFactory<LetterPageAidsView>::make(m_body->scrollView(), std::move(anchors), m_body, m_deps.ticker);
        if (m_body->m_aids) {
            // The body may get no resize event after this, so the new aids take its size here;
            // show is needed because a child added to a visible parent stays hidden.
            m_body->m_aids->setGeometry(m_body->rect());
            m_body->m_aids->show();
        }
    }
    // Comes last so that a visible pill is raised above the aids just added.
    updatePill();
}

// The rows are updated before any scrolling, so the reveal works with their new state. A change
// that stays within the same paragraph can move the mark without moving the list.
void JournalTranscriptView::_onTick()
{
    const TranscriptAdvance moved = m_cursor.advance(m_blocks, _positionSec());
    if (moved.changed)
        applyCursor();
    if (moved.blockChanged)
        _followActive();
}

void JournalTranscriptView::applyCursor()
{
    ++m_rebuilds;
    // Only the rows whose spoken state moved are told; the rest stay as laid out.
    if (m_shownActive && m_shownActive != m_cursor.activeIndex) {
        if (JournalTranscriptRow *row = rowAt(*m_shownActive))
            row->setActive(false, std::nullopt);
    }
    // Runs even when the paragraph is the same, to pass on the new second; setActive ignores it if
    // nothing differs. Going from paragraph 3 to 4 switches row 3 off above and row 4 on here.
    if (m_cursor.activeIndex) {
        if (JournalTranscriptRow *row = rowAt(*m_cursor.activeIndex))
            row->setActive(true, m_cursor.lastSecond);
    }
    m_shownActive = m_cursor.activeIndex;
    updatePill();
}

void JournalTranscriptView::_followActive()
{
    if (!m_cursor.following || !m_cursor.activeIndex)
        return;
    if (!m_keys.contains(*m_cursor.activeIndex)) {
        // Its row was never built: the first layout brings it in view.
        m_revealPending = true;
        return;
    }
    // The key is copied for the callback, as setEntry may clear m_keys before the frame comes.
    const AnchorKey key = m_keys.value(*m_cursor.activeIndex);
    QPointer<JournalTranscriptView> self(this);
    // After the frame, so the rows just changed have their positions.
    FrameScheduler::instance().postFrame(this, [self, key] {
        // Both can change while the callback waits: the view may be gone, or the reader may have
        // scrolled away, and then the list must not be pulled back.
        if (!self || !self->m_cursor.following)
            return;
        // Not laid out for the screen yet (the view has not been shown): the next layout
        // reveals it.
        if (!key.isMounted() || !self->isVisible()) {
            self->m_revealPending = true;
            return;
        }
        revealTranscriptBlock(*self->m_body->scrollView(), key);
    });
}

// The scrolling that following itself starts has to arrive with byUser false, or the first reveal
// would end it.
void JournalTranscriptView::_onScroll(bool byUser)
{
    // A drag, wheel, scroll bar or key: the reader takes the list over until asked back.
    if (!byUser || !m_cursor.following)
        return;
    m_cursor.following = false;
    updatePill();
}

// The flag is set first because _followActive returns at once without it. The list then goes
// straight to the spoken paragraph instead of waiting for the next one.
void JournalTranscriptView::_resumeFollowing()
{
    m_cursor.following = true;
    updatePill();
    _followActive();
}

void JournalTranscriptView::_playFrom(int second)
{
    if (!m_cursor.following) {
        m_cursor.following = true;
        updatePill();
    }
    // Nothing scrolls here: once the position moves, _onTick finds the new paragraph and follows
    // it. The task gets its own copies of the entry and link, since nobody waits for it to finish.
    fireAndForget(playJournalTranscriptFrom(_audioEntry(), this, second, m_audio, _youtubeUrl()), QStringLiteral("JournalTranscriptView"));
}

// The pill needs both a spoken paragraph to jump to and a reader who has scrolled away, so it has
// to be worked out again whenever either of them changes.
void JournalTranscriptView::updatePill()
{
    m_body->setPillShown(m_cursor.activeIndex.has_value() && !m_cursor.following);
}
