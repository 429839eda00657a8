/*
 * Lays out the row above the score once, from the inputs given, and then only refreshes its texts
 * and icons. Optional buttons exist only when their action was passed, so their pointers may be
 * null. The setters store a value and call refresh(); a click merely runs the caller's action, and
 * the icon changes when the owner calls the matching setter.
 */
#include "features/hymns/presentation/widgets/hymn_score_header.h"

#include "features/hymns/presentation/widgets/hymn_sheet_view_switch.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/assistant_circle_button.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

// The action is copied into the connection and called without a test, so it must not be empty; the
// constructor checks that before making a button.
QToolButton *headerIconButton(QWidget *parent, const std::function<void()> &action)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(32, 32);
    QObject::connect(button, &QToolButton::clicked, parent, [action] { action(); });
    return button;
}

// The lyrics icon crossed out while the lyrics are hidden.
QIcon lyricsIcon(bool shown, const QColor &color)
{
    if (shown) {
        return MaterialIcons::icon(QStringLiteral("subtitles"), color, 20);
    }
    // 40 pixels at a ratio of 2 give a 20 unit icon, and the drawing below uses those units.
    QPixmap pixmap(40, 40);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    MaterialIcons::paint(painter, QRectF(0, 0, 20, 20), QStringLiteral("subtitles"), color, 20);
    painter.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3, 2.5), QPointF(17.5, 17.5));
    // Painting must be finished before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

HymnScoreHeader::HymnScoreHeader(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_verse(new QLabel(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(m_inputs.onAsk ? 8 : 14, 4, 6, 4);
    row->setSpacing(6);
    m_verse->setFont(fontPx(12, QFont::Bold));
    setTextColor(m_verse, AppColors::primary());
    m_verse->setTextFormat(Qt::PlainText);
    m_verse->setMinimumWidth(0);
    // The text's width is ignored, so a long label cannot keep the row from narrowing.
    m_verse->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    if (m_inputs.onAsk) {
        m_ask = new AssistantCircleButton(AppColors::background(), 30, QStringLiteral("Ask about this hymn"), this);
        connect(m_ask, &QAbstractButton::clicked, this, [action = m_inputs.onAsk] { action(); });
        row->addWidget(m_ask);
    }
    // Without a transport the label takes the spare width and pushes the buttons to the right.
    if (!m_inputs.transport) {
        row->addWidget(m_verse, 1);
        if (m_inputs.viewSwitch) {
            row->addWidget(m_inputs.viewSwitch, 0, Qt::AlignRight | Qt::AlignVCenter);
        }
    } else {
        // Here the transport takes the spare width, so the label goes back to the width of its
        // text.
        m_verse->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(m_verse);
        row->addWidget(m_inputs.transport, 1);
        if (m_inputs.viewSwitch) {
            row->addWidget(m_inputs.viewSwitch);
        }
    }
    if (m_inputs.onToggleLyrics) {
        m_lyrics = headerIconButton(this, m_inputs.onToggleLyrics);
        row->addWidget(m_lyrics);
    }
    if (m_inputs.onToggleFullscreen) {
        m_fullscreen = headerIconButton(this, m_inputs.onToggleFullscreen);
        row->addWidget(m_fullscreen);
    }
    refresh();
}

QString HymnScoreHeader::verseLabel(int verse, int verseCount)
{
    // Verse 2 of 4 reads "Verse 2 of 4", while a count of 0 or 1 gives an empty string.
    return verseCount >= 2 ? QStringLiteral("Verse %1 of %2").arg(verse).arg(verseCount) : QString();
}

void HymnScoreHeader::setVerse(int verse, int verseCount)
{
    m_inputs.verse = verse;
    m_inputs.verseCount = verseCount;
    refresh();
}

void HymnScoreHeader::setShowLyrics(bool show)
{
    m_inputs.showLyrics = show;
    refresh();
}

void HymnScoreHeader::setFullscreen(bool fullscreen)
{
    m_inputs.fullscreen = fullscreen;
    refresh();
}

void HymnScoreHeader::refresh()
{
    const QString label = verseLabel(m_inputs.verse, m_inputs.verseCount);
    m_verse->setText(label);
    // Without a transport an empty label stays visible, because its stretch holds the buttons at
    // the right edge.
    m_verse->setVisible(!label.isEmpty() || !m_inputs.transport);
    const QColor tone = toQColor(controlToneOn(AppColors::background()));
    if (m_lyrics) {
        m_lyrics->setIcon(lyricsIcon(m_inputs.showLyrics, tone));
        m_lyrics->setToolTip(m_inputs.showLyrics ? QStringLiteral("Hide lyrics") : QStringLiteral("Show lyrics"));
    }
    if (m_fullscreen) {
        m_fullscreen->setIcon(
            MaterialIcons::icon(m_inputs.fullscreen ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen"), tone, 20));
        m_fullscreen->setToolTip(m_inputs.fullscreen ? QStringLiteral("Exit fullscreen") : QStringLiteral("Fullscreen"));
    }
}

void HymnScoreHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    // Half a pixel up from the bottom, the 1 px line fills the last pixel row instead of
    // straddling the edge.
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}
