/*
 * Splits the words into stanzas, builds a row for each with a number label and a text label, and
 * styles the rows by the active verse. New words rebuild the rows, while a new verse restyles the
 * existing ones and then scrolls on a later frame. The block list holds plain pointers into the
 * current column, so the two are replaced together.
 */
#include "features/hymns/presentation/widgets/hymn_lyrics_view.h"

#include "features/hymns/application/hymn_lyric_stanzas.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/scroll_bar_run.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::chrono::milliseconds kLyricsScrollRun{320};
constexpr double kLyricsLeadShare = 0.15;

// Lines are escaped before they are joined with breaks, so a "<" in the words shows as text. All
// four values go into one arg call, which keeps a "%1" inside the words from being taken for a
// placeholder.
QString lyricsLinesHtml(const QStringList &lines, const QColor &color, int weight, bool italic)
{
    QStringList escaped;
    for (const QString &line : lines) {
        escaped.append(line.toHtmlEscaped());
    }
    return QStringLiteral("<div style=\"line-height:155%; color:%1; font-weight:%2;%3\">%4</div>")
        .arg(color.name(QColor::HexArgb), QString::number(weight), italic ? QStringLiteral(" font-style:italic;") : QString(),
            escaped.join(QStringLiteral("<br>")));
}

} // namespace

HymnLyricsView::HymnLyricsView(const QString &lyrics, std::optional<int> activeVerse, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_lyrics(lyrics)
    , m_activeVerse(activeVerse)
    , m_scroll(new QScrollArea(this))
    , m_run(new ScrollBarRun(ticker, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    rebuild();
}

HymnLyricsView::~HymnLyricsView() = default;

void HymnLyricsView::setLyrics(const QString &lyrics)
{
    if (lyrics == m_lyrics) {
        return;
    }
    m_lyrics = lyrics;
    // The active verse is kept and styled in the new words, but no scroll is started.
    rebuild();
}

void HymnLyricsView::setActiveVerse(std::optional<int> verse)
{
    if (verse == m_activeVerse) {
        return;
    }
    m_activeVerse = verse;
    // The active stanza turns heavier, which can wrap its lines differently and move the stanzas
    // below, so positions are read only afterwards.
    restyle();
    // Clearing the verse relights every stanza and leaves the scroll position. The posted call
    // reads the verse when it runs, so after two quick changes it aims at the later one.
    if (verse) {
        // Once the new styles are laid out.
        FrameScheduler::instance().postFrame(this, [this] { scrollToActive(); });
    }
}

bool HymnLyricsView::isScrolling() const
{
    return m_run->isRunning();
}

QWidget *HymnLyricsView::blockFor(int number) const
{
    for (const Block &block : m_blocks) {
        // A refrain's empty number equals no integer, so it never matches. If a number occurs
        // twice, the first block wins.
        if (block.stanza.number == number) {
            return block.widget;
        }
    }
    return nullptr;
}

void HymnLyricsView::rebuild()
{
    m_run->stop();
    // Dropped before setWidget deletes the old column along with the widgets these entries point
    // to.
    m_blocks.clear();
    m_column = new QWidget;
    m_column->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(16, 14, 16, 20);
    column->setSpacing(18);
    for (const HymnStanza &stanza : hymnLyricStanzas(m_lyrics)) {
        Block block;
        block.stanza = stanza;
        block.widget = new QWidget(m_column);
        auto *row = new QHBoxLayout(block.widget);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // A refrain gets an empty label of the same fixed width, so its lines start level with the
        // numbered stanzas.
        block.number = new QLabel(stanza.number ? QString::number(*stanza.number) : QString(), block.widget);
        block.number->setFixedWidth(26);
        block.number->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        block.number->setFont(fontPx(13, QFont::Bold));
        block.lines = new QLabel(block.widget);
        block.lines->setTextFormat(Qt::RichText);
        block.lines->setWordWrap(true);
        block.lines->setFont(fontPx(15));
        block.lines->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row->addWidget(block.number, 0, Qt::AlignTop);
        row->addWidget(block.lines, 1);
        column->addWidget(block.widget);
        m_blocks.append(block);
    }
    // Takes the spare height when the words are shorter than the view, keeping the stanzas at the
    // top.
    column->addStretch(1);
    m_scroll->setWidget(m_column);
    // The line labels are still empty here; restyle gives them their text.
    restyle();
}

void HymnLyricsView::restyle()
{
    const QColor text = toQColor(AppColors::text());
    const QColor muted = toQColor(AppColors::textMuted());
    const QColor activeNumber = toQColor(accentOn(AppColors::background()));
    for (const Block &block : m_blocks) {
        // The first test matters: with no active verse, a refrain's empty number would equal the
        // empty verse and count as active.
        const bool active = m_activeVerse && block.stanza.number == m_activeVerse;
        // With verse 2 active, stanza 1 is muted, stanza 2 is lit at weight 600, and a refrain is
        // lit at 400 in italics.
        const bool lit = !m_activeVerse || !block.stanza.number || active;
        setTextColor(block.number, active ? activeNumber : muted);
        block.lines->setText(lyricsLinesHtml(block.stanza.lines, lit ? text : muted, active ? 600 : 400, !block.stanza.number));
    }
}

void HymnLyricsView::scrollToActive()
{
    if (!m_activeVerse) {
        return;
    }
    QWidget *block = blockFor(*m_activeVerse);
    if (!block || !block->isVisible() || block->height() <= 0) {
        return;
    }
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // Measured within the column, so the result does not depend on how far the view is scrolled
    // now.
    const int top = block->mapTo(m_column, QPoint(0, 0)).y();
    // In a view 400 high, a stanza at 500 gives 500 - 60 = 440. One at 14 gives -46, held at 0;
    // near the end the bar's maximum is the limit.
    const int target = std::clamp(int(std::lround(top - kLyricsLeadShare * m_scroll->viewport()->height())), 0, bar->maximum());
    m_run->run(bar, target, kLyricsScrollRun, Curves::easeOut());
}
