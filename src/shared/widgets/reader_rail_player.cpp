/*
 * Builds an audio card with two stacked pages, an idle one with a listen button and an active one
 * with artwork, titles, a scrubber and transport buttons. The playback store holds the state: its
 * changed signal runs rebuild, which picks the page and pushes times, section numbers and new
 * callbacks down to the child widgets. Clicks and drags go the other way, through those callbacks
 * into the store, and the card reads the result back at the next rebuild. A page switch animates
 * the card's height, which heightForWidth reports frame by frame. Both pages must exist before the
 * first rebuild, since it writes to their widgets without checking.
 */
#include "shared/widgets/reader_rail_player.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr int kPadding = 14;
constexpr double kPlayerRadius = 16.0;
constexpr double kDisabledOpacity = 0.38;

void setTextColour(QWidget *widget, Color colour)
{
    setTextColor(widget, colour);
}

// The full-width filled "Listen" button with its play icon.
class RailListenButton : public QAbstractButton
{
public:
    explicit RailListenButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(QStringLiteral("Listen"));
        setAccessibleName(QStringLiteral("Listen"));
        setCursor(Qt::PointingHandCursor);
        setFont(fontPx(14, QFont::Bold));
        // Tab reaches the button, but a mouse click does not take the focus from where it was.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return QSize(120, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color fill = AppColors::primary();
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(isDown() ? fill.withOpacity(0.85) : fill));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        // The ink is chosen against the full fill, not the pressed one, so label and icon keep
        // their colour during a press.
        const Color ink = legibleOn(fill);
        painter.setFont(font());
        const QFontMetricsF metrics(font());
        const double textWidth = metrics.horizontalAdvance(text());
        const double iconSize = 20;
        const double total = iconSize + 6 + textWidth;
        // Icon, gap and label are centred as one group: at 200 px wide with a 40 px label the
        // total is 66, left is 67 and the label starts at 93.
        const double left = (width() - total) / 2.0;
        MaterialIcons::paint(
            painter, QRectF(left, (height() - iconSize) / 2.0, iconSize, iconSize), QStringLiteral("play_arrow"), toQColor(ink), iconSize);
        painter.setPen(toQColor(ink));
        painter.drawText(QRectF(left + iconSize + 6, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        // Qt sets this window attribute when the focus moves by keyboard, so the ring stays away
        // for mouse users.
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            painter.setPen(QPen(toQColor(ink.withOpacity(0.6)), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
        }
    }
};

// The fallback for a spec without an artwork factory: an empty label of the right size that keeps
// the layout's space. It has no parent yet; the page builders reparent it, which also gives it an
// owner.
QWidget *placeholderArtwork(int size)
{
    auto *art = new QLabel;
    art->setFixedSize(size, size);
    return art;
}

} // namespace

// A round icon button of fixed size, used for the transport controls and the stop button. The
// filled kind takes the primary colour as its disc, the plain one shows a faint disc on hover or
// press.
RailIconButton::RailIconButton(const QString &icon, int size, bool filled, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_size(size)
    , m_filled(filled)
{
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void RailIconButton::setIconName(const QString &icon)
{
    // An unchanged name costs no repaint, which matters because the transport sets the play icon
    // again at every rebuild.
    if (icon != m_icon) {
        m_icon = icon;
        update();
    }
}

void RailIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        // The painter's opacity covers all that is drawn after it, so disc and icon fade together.
        painter.setOpacity(kDisabledOpacity);
    }
    const QRectF box(rect());
    Color ink = AppColors::text();
    if (m_filled) {
        const Color fill = AppColors::primary();
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(isDown() ? fill.withOpacity(0.85) : fill));
        painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        ink = legibleOn(fill);
    } else if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text().withOpacity(isDown() ? 0.14 : 0.07)));
        painter.drawEllipse(box);
    }
    // Rounded so that the icon gets a whole pixel size: the filled 52 px button gives 28.6, so 29,
    // and a plain 36 px one gives 21.6, so 22.
    const double iconSize = std::round(m_size * (m_filled ? 0.55 : 0.6));
    MaterialIcons::paint(
        painter, QRectF((m_size - iconSize) / 2.0, (m_size - iconSize) / 2.0, iconSize, iconSize), m_icon, toQColor(ink), iconSize);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // Undoes the disabled fade so that the ring is drawn at full strength.
        painter.setOpacity(1.0);
        painter.setPen(QPen(toQColor(AppColors::primary()), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
    }
}

// A wrapping label limited to a number of lines. heightForWidth and paintEvent break the text with
// the same font and the same kind of layout loop; they must stay in step, or the reserved height
// no longer matches the lines painted.
RailTitleText::RailTitleText(const QFont &font, int lines, Qt::Alignment alignment, bool muted, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(200).withMinimum(0, 200), parent)
    , m_lines(lines)
    , m_alignment(alignment)
    , m_muted(muted)
{
    setFont(font);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask for heightForWidth, and wrapped titles would
    // get a height that ignores their width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RailTitleText::setText(const QString &text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    // New text may wrap to another number of lines, so the parent layout has to measure again
    // before the repaint is enough.
    updateGeometry();
    update();
}

// Counts the lines the text really takes, up to the limit, and multiplies by the line spacing. Two
// lines at a spacing of 17.4 make 34.8, rounded up to 35 so that the last line is not cut. Empty
// text takes no height.
int RailTitleText::heightForWidth(int width) const
{
    if (m_text.isEmpty()) {
        return 0;
    }
    QTextLayout layout(m_text, font());
    layout.beginLayout();
    int lines = 0;
    while (lines < m_lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // Layouts may probe with a width of zero; the line is given at least 1 px.
        line.setLineWidth(std::max(1, width));
        ++lines;
    }
    layout.endLayout();
    return static_cast<int>(std::ceil(std::max(1, lines) * QFontMetricsF(font()).lineSpacing()));
}

void RailTitleText::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(toQColor(m_muted ? AppColors::textMuted() : AppColors::text()));
    const QFontMetricsF metrics(font());
    QTextLayout layout(m_text, font());
    layout.beginLayout();
    QStringList shown;
    int start = 0;
    for (int i = 0; i < m_lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width());
        // After the loop this holds where the last shown line begins, which is where the elided
        // text is cut from.
        start = line.textStart();
        shown << m_text.mid(line.textStart(), line.textLength());
    }
    // Asks for one line past the limit: a valid one means that text is left over and the last line
    // needs an ellipsis.
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    if (more && !shown.isEmpty()) {
        // The last line takes the rest of the text and ends in an ellipsis.
        shown.last() = metrics.elidedText(m_text.mid(start), Qt::ElideRight, width());
    }
    double y = 0;
    for (const QString &line : shown) {
        // The mask keeps just the horizontal part of the alignment, as the vertical part is fixed
        // here. Trimming drops the space left at a line break, which would push centred text off
        // its middle.
        painter.drawText(
            QRectF(0, y, width(), metrics.lineSpacing()), (m_alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, line.trimmed());
        y += metrics.lineSpacing();
    }
}

ReaderRailScrubber::ReaderRailScrubber(QWidget *parent)
    : ReaderRailScrubber(Look{}, parent)
{ }

// A slider in milliseconds with the elapsed and total time below it. It holds no playback state:
// setTimes moves it, and the user's moves go out through the seek callback.
ReaderRailScrubber::ReaderRailScrubber(Look look, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_position(new QLabel(this))
    , m_duration(new QLabel(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_slider->setRange(0, 1);
    m_slider->setAccessibleName(QStringLiteral("Position"));
    m_slider->setFocusPolicy(Qt::TabFocus);
    column->addWidget(m_slider);
    auto *times = new QHBoxLayout;
    times->setContentsMargins(m_look.timeInset, 0, m_look.timeInset, 0);
    QFont font = fontPx(m_look.timeSize, m_look.timeSize == 11 ? QFont::Medium : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    for (QLabel *label : {m_position, m_duration}) {
        label->setFont(font);
    }
    times->addWidget(m_position);
    times->addStretch();
    times->addWidget(m_duration);
    column->addLayout(times);
    m_position->setVisible(m_look.times);
    m_duration->setVisible(m_look.times);
    // Qt emits sliderMoved for a drag and not for setValue, so the updates from setTimes do not
    // come back as seeks.
    connect(m_slider, &QSlider::sliderMoved, this, [this](int value) {
        if (m_onSeek) {
            m_onSeek(std::chrono::milliseconds(value));
        }
    });
    // A click on the track or a key moves the slider too.
    connect(m_slider, &QSlider::actionTriggered, this, [this](int action) {
        // A drag also triggers SliderMove, which the handler above has dealt with; leaving it out
        // here avoids seeking twice for one move.
        if (action != QAbstractSlider::SliderMove && m_onSeek) {
            // While actionTriggered runs, sliderPosition already has the new place but value still
            // has the old one.
            m_onSeek(std::chrono::milliseconds(m_slider->sliderPosition()));
        }
    });
}

// Turns a duration into the slider's maximum. A duration of zero, or a negative one, gives 1, so
// the range never collapses; one beyond the int range, some 24.8 days in milliseconds, is held at
// the largest int.
int ReaderRailScrubber::maximumFor(std::chrono::milliseconds duration)
{
    return static_cast<int>(std::clamp<qint64>(duration.count(), 1, std::numeric_limits<int>::max()));
}

QString ReaderRailScrubber::timeLabel(std::chrono::milliseconds time)
{
    // Whole seconds, rounded down, with negative times shown as zero: 125999 ms is 125 seconds and
    // reads 02:05, and -500 ms reads 00:00.
    const qint64 seconds = std::max<qint64>(0, time.count() / 1000);
    return QStringLiteral("%1:%2").arg((seconds / 60) % 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void ReaderRailScrubber::setTimes(std::chrono::milliseconds position, std::chrono::milliseconds duration)
{
    const int maximum = maximumFor(duration);
    const int value = static_cast<int>(std::clamp<qint64>(position.count(), 0, maximum));
    // The maximum goes first, because the slider would clamp the new value to the old range.
    m_slider->setMaximum(maximum);
    // While the user holds the handle, playback must not pull it away. The time labels below still
    // follow the position passed in.
    if (!m_slider->isSliderDown()) {
        m_slider->setValue(value);
    }
    m_position->setText(timeLabel(position));
    m_duration->setText(timeLabel(duration));
    setTextColour(m_position, AppColors::textMuted());
    setTextColour(m_duration, AppColors::textMuted());
    // HexArgb keeps the alpha of the translucent track colour, which the default name format
    // drops.
    const QString groove = toQColor(m_look.borderTrack ? AppColors::border() : AppColors::text().withOpacity(0.16)).name(QColor::HexArgb);
    const QString fill = toQColor(AppColors::primary()).name(QColor::HexArgb);
    const int track = m_look.trackHeight;
    const QString sheet
        = QStringLiteral("QSlider::groove:horizontal { height: %3px; border-radius: %4px; background: %1; }"
                         "QSlider::sub-page:horizontal { height: %3px; border-radius: %4px; background: %2; }"
                         "QSlider::handle:horizontal { width: 12px; height: 12px; margin: -%5px 0; border-radius: 6px; background: %2; }")
              .arg(groove, fill)
              .arg(track)
              .arg(track / 2.0)
              .arg((12 - track) / 2.0);
    // setTimes runs at every rebuild, and setting a style sheet makes Qt restyle the widget, so it
    // is done just when colours or track height have changed.
    if (m_slider->styleSheet() != sheet) {
        m_slider->setStyleSheet(sheet);
    }
}

// Five buttons in a row whose clicks run whatever actions the last setState gave. The connections
// are made once, here, and the actions are swapped behind them.
ReaderRailTransport::ReaderRailTransport(QWidget *parent)
    : QWidget(parent)
    , m_previous(new RailIconButton(QStringLiteral("skip_previous"), 36, false, this))
    , m_back(new RailIconButton(QStringLiteral("replay_10"), 40, false, this))
    , m_play(new RailIconButton(QStringLiteral("play_arrow"), 52, true, this))
    , m_forward(new RailIconButton(QStringLiteral("forward_10"), 40, false, this))
    , m_next(new RailIconButton(QStringLiteral("skip_next"), 36, false, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    const QList<QPair<RailIconButton *, QString>> labels = {
        {m_previous, QStringLiteral("Previous section")},
        {m_back, QStringLiteral("Back 10 seconds")},
        {m_play, QStringLiteral("Play")},
        {m_forward, QStringLiteral("Forward 10 seconds")},
        {m_next, QStringLiteral("Next section")},
    };
    for (int i = 0; i < labels.size(); ++i) {
        row->addWidget(labels[i].first, 0, Qt::AlignVCenter);
        labels[i].first->setToolTip(labels[i].second);
        labels[i].first->setAccessibleName(labels[i].second);
        // Together with the stretches before and after the loop, this spreads the spare width
        // evenly between the buttons and at both ends.
        if (i + 1 < labels.size()) {
            row->addStretch();
        }
    }
    row->addStretch();
    // Makes a click handler from a pointer to a member of Actions. The member is looked up at the
    // click, not now, so the handler sees the current actions; an empty one is skipped, as calling
    // an empty std::function throws.
    const auto run = [this](std::function<void()> Actions::*action) {
        return [this, action] {
            if (m_actions.*action) {
                (m_actions.*action)();
            }
        };
    };
    connect(m_previous, &QAbstractButton::clicked, this, run(&Actions::previousSection));
    connect(m_back, &QAbstractButton::clicked, this, run(&Actions::back));
    connect(m_play, &QAbstractButton::clicked, this, run(&Actions::playPause));
    connect(m_forward, &QAbstractButton::clicked, this, run(&Actions::forward));
    connect(m_next, &QAbstractButton::clicked, this, run(&Actions::nextSection));
}

// An action's presence doubles as the button's enabled state: leaving nextSection empty greys out
// the next button. The play button's icon, tooltip and accessible name change together so that
// screen readers hear what a click will do.
void ReaderRailTransport::setState(bool playing, Actions actions)
{
    m_actions = std::move(actions);
    m_previous->setEnabled(bool(m_actions.previousSection));
    m_back->setEnabled(bool(m_actions.back));
    m_play->setEnabled(bool(m_actions.playPause));
    m_forward->setEnabled(bool(m_actions.forward));
    m_next->setEnabled(bool(m_actions.nextSection));
    const QString label = playing ? QStringLiteral("Pause") : QStringLiteral("Play");
    m_play->setIconName(playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
    m_play->setToolTip(label);
    m_play->setAccessibleName(label);
}

ReaderRailPlayer::Sections ReaderRailPlayer::sectionsOf(const HymnAudioPlaybackStore &store)
{
    Sections sections;
    sections.count = store.currentTrack() ? static_cast<int>(store.currentTrack()->queue.size()) : 0;
    // Clamped into the queue, so a queue of 5 with an index of 7 gives 4, and -1 gives 0. Without
    // a track, or with an empty queue, both fields are 0; callers must check the count before
    // treating the index as a section.
    sections.index = sections.count > 0 ? std::clamp(store.queueIndex(), 0, sections.count - 1) : 0;
    return sections;
}

ReaderRailPlayer::ReaderRailPlayer(HymnAudioPlaybackStore &store, Spec spec, QWidget *parent)
    : ReaderRailPlayer(store, std::move(spec), TickerProvider::system(), parent)
{ }

// The ticker can be passed in, so the resize animation need not run on the system one.
ReaderRailPlayer::ReaderRailPlayer(HymnAudioPlaybackStore &store, Spec spec, TickerProvider &ticker, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(260).withMinimum(160, 240), parent)
    , m_store(store)
    , m_spec(std::move(spec))
    , m_resize(std::make_unique<AnimationController>(ticker, kResizeDuration))
{
    // Must come before the page builders, which call the artwork factory without checking it.
    if (!m_spec.artwork) {
        m_spec.artwork = placeholderArtwork;
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    buildIdle();
    buildActive();
    // Set before the signal is connected, so this resting value does not run the frame handler.
    // 1.0 means that the card stands at its target height.
    m_resize->setValue(1.0);
    // For each frame the parent layout is told to ask for the height again, the pages are placed
    // and the border is repainted.
    connect(m_resize.get(), &AnimationController::valueChanged, this, [this] {
        updateGeometry();
        placeLayouts();
        update();
    });
    connect(&m_store, &HymnAudioPlaybackStore::changed, this, [this] { rebuild(); });
    rebuild();
}

ReaderRailPlayer::~ReaderRailPlayer() = default;

QWidget *ReaderRailPlayer::currentLayout() const
{
    return m_activeShown ? m_active : m_idle;
}

void ReaderRailPlayer::buildIdle()
{
    m_idle = new QWidget(this);
    m_idle->setObjectName(QStringLiteral("reader-rail-player-idle"));
    auto *column = new QVBoxLayout(m_idle);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(12);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    // The factory is called once for each page, with 44 here and 96 in buildActive. It must return
    // a new, non-null widget each time: the page takes ownership through setParent, and a shared
    // widget would be moved out of the first page by the second.
    QWidget *art = m_spec.artwork(44);
    art->setParent(m_idle);
    art->setFixedSize(44, 44);
    top->addWidget(art, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_idleTitle = new RailTitleText(fontPx(13, QFont::ExtraBold), 2, Qt::AlignLeft, false, m_idle);
    m_idleTitle->setText(m_spec.title);
    titles->addWidget(m_idleTitle);
    m_idleSubtitle = new RailTitleText(fontPx(12), 1, Qt::AlignLeft, true, m_idle);
    m_idleSubtitle->setText(m_spec.subtitle);
    // A hidden widget is left out of the layout, so an empty subtitle leaves no spacing behind.
    m_idleSubtitle->setVisible(!m_spec.subtitle.isEmpty());
    titles->addWidget(m_idleSubtitle);
    titles->addStretch();
    top->addLayout(titles, 1);
    column->addLayout(top);
    m_listen = new RailListenButton(m_idle);
    column->addWidget(m_listen);
    connect(m_listen, &QAbstractButton::clicked, this, [this] {
        if (m_spec.listen) {
            m_spec.listen();
        }
    });
}

// Builds the page shown while this card's audio is the current track. Section line, times and
// transport state are left blank here and are filled by rebuild.
void ReaderRailPlayer::buildActive()
{
    m_active = new QWidget(this);
    m_active->setObjectName(QStringLiteral("reader-rail-player-active"));
    auto *column = new QVBoxLayout(m_active);
    column->setContentsMargins(kPadding, 10, kPadding, kPadding);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    m_nowPlaying = new QLabel(QStringLiteral("NOW PLAYING"), m_active);
    QFont caps = fontPx(10.5, QFont::Bold);
    caps.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    m_nowPlaying->setFont(caps);
    header->addWidget(m_nowPlaying, 1, Qt::AlignVCenter);
    m_stop = new RailIconButton(QStringLiteral("close"), 28, false, m_active);
    m_stop->setAccessibleName(QStringLiteral("Stop listening"));
    m_stop->setToolTip(QStringLiteral("Stop listening"));
    header->addWidget(m_stop, 0, Qt::AlignVCenter);
    column->addLayout(header);
    connect(m_stop, &QAbstractButton::clicked, this, [this] { m_store.stopAndClear(); });

    QWidget *art = m_spec.artwork(96);
    art->setParent(m_active);
    art->setFixedSize(96, 96);
    column->addWidget(art, 0, Qt::AlignHCenter);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_activeTitle = new RailTitleText(fontPx(15, QFont::ExtraBold), 2, Qt::AlignHCenter, false, m_active);
    m_activeTitle->setText(m_spec.title);
    titles->addWidget(m_activeTitle);
    m_activeSubtitle = new RailTitleText(fontPx(12), 1, Qt::AlignHCenter, true, m_active);
    m_activeSubtitle->setText(m_spec.subtitle);
    m_activeSubtitle->setVisible(!m_spec.subtitle.isEmpty());
    titles->addWidget(m_activeSubtitle);
    column->addLayout(titles);

    m_sectionLine = new QWidget(m_active);
    auto *section = new QHBoxLayout(m_sectionLine);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(6);
    section->addStretch();
    m_sectionIcon = new QLabel(m_sectionLine);
    m_sectionIcon->setFixedSize(16, 16);
    section->addWidget(m_sectionIcon);
    m_sectionText = new QLabel(m_sectionLine);
    m_sectionText->setFont(fontPx(12, QFont::DemiBold));
    section->addWidget(m_sectionText);
    section->addStretch();
    column->addWidget(m_sectionLine);

    m_scrubber = new ReaderRailScrubber(m_active);
    // The drag goes straight to the store; the card keeps no position of its own.
    m_scrubber->setOnSeek([this](std::chrono::milliseconds position) { m_store.seek(position); });
    column->addWidget(m_scrubber);
    m_transport = new ReaderRailTransport(m_active);
    column->addWidget(m_transport);
}

// Updates both pages, including the hidden one, so that a later switch does not show old titles.
// The spec is kept in step with them.
void ReaderRailPlayer::setTitles(const QString &title, const QString &subtitle)
{
    m_spec.title = title;
    m_spec.subtitle = subtitle;
    for (RailTitleText *text : {m_idleTitle, m_activeTitle}) {
        text->setText(title);
    }
    for (RailTitleText *text : {m_idleSubtitle, m_activeSubtitle}) {
        text->setText(subtitle);
        text->setVisible(!subtitle.isEmpty());
    }
    updateGeometry();
    // A title that wraps differently changes its page's height, so the pages are placed again even
    // if the card keeps its size.
    placeLayouts();
}

void ReaderRailPlayer::rebuild()
{
    const auto &track = m_store.currentTrack();
    // The owner test gets the current track's id, or nullopt when nothing is loaded, and decides
    // which page shows. Without an owner test the card stays idle.
    const bool active = m_spec.owns && m_spec.owns(track ? std::optional<QString>(track->id) : std::nullopt);
    // The first call, from the constructor, has no earlier page to move from, so it sets the page
    // without animating.
    if (m_built && active != m_activeShown) {
        // Taken from the card as it stands, so a switch during a running animation goes on from
        // the height on screen instead of jumping.
        m_fromHeight = height();
        // Set before the animation is touched, because its frame handler leads to heightForWidth,
        // which takes its target from this flag.
        m_activeShown = active;
        m_resize->setValue(0.0);
        MotionPolicy::animate(*m_resize, 1.0, kResizeDuration, Curves::easeOutCubic());
    }
    m_activeShown = active;
    m_built = true;
    m_idle->setVisible(!active);
    m_active->setVisible(active);

    const Sections sections = sectionsOf(m_store);
    m_sectionLine->setVisible(sections.count > 1);
    // The index counts from 0 and the text from 1: index 0 in a queue of 5 reads "Section 1 of 5".
    // With one section or none the line is hidden.
    m_sectionText->setText(QStringLiteral("Section %1 of %2").arg(sections.index + 1).arg(sections.count));
    m_scrubber->setTimes(m_store.position(), m_store.duration());

    ReaderRailTransport::Actions actions;
    actions.back = [this] { m_store.seekBy(-10s); };
    actions.forward = [this] { m_store.seekBy(10s); };
    actions.playPause = [this] { m_store.togglePlayPause(); };
    // Previous and next are given just where such a section exists. Index 2 of 5 gets jumps to 1
    // and 3, index 0 gets no previous, index 4 no next, and an empty queue neither, since 0 < -1
    // is false.
    if (sections.index >= 1) {
        actions.previousSection = [this, index = sections.index] { m_store.seekToQueueIndex(index - 1); };
    }
    if (sections.index < sections.count - 1) {
        actions.nextSection = [this, index = sections.index] { m_store.seekToQueueIndex(index + 1); };
    }
    m_transport->setState(m_store.isPlaying(), std::move(actions));
    refreshColours();
    updateGeometry();
    placeLayouts();
    update();
}

// Sets again the colours that are stored in the labels and the section icon rather than read at
// paint time, so it has to run whenever the palette may have changed.
void ReaderRailPlayer::refreshColours()
{
    setTextColour(m_nowPlaying, AppColors::textMuted());
    setTextColour(m_sectionText, AppColors::textSecondary());
    // The pixmap is sized in device pixels and then marked with the ratio, so painting stays in a
    // 16 by 16 box: a ratio of 2 gives 32 by 32 real pixels and a sharp icon.
    QPixmap icon(16 * devicePixelRatioF(), 16 * devicePixelRatioF());
    icon.setDevicePixelRatio(devicePixelRatioF());
    // A new pixmap has undefined contents and must be cleared before the icon is drawn on it.
    icon.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter painter(&icon);
        MaterialIcons::paint(painter, QRectF(0, 0, 16, 16), QStringLiteral("equalizer"), toQColor(AppColors::primary()), 16);
    }
    m_sectionIcon->setPixmap(icon);
}

// Measures a page's full height at a width, margins included, whether or not it is the one shown.
// Wrapping titles make the height depend on the width; the plain size hint serves a layout without
// such children.
int ReaderRailPlayer::layoutHeight(bool active, int width) const
{
    const QWidget *page = active ? m_active : m_idle;
    return page->layout()->hasHeightForWidth() ? page->layout()->totalHeightForWidth(width) : page->layout()->totalSizeHint().height();
}

// Reports the shown page's height, or a mix with the starting height while the resize runs. From
// 120 to 400 at t = 0.25 it is 120 + 280 * 0.25 = 190. The target is measured on each call, so a
// title or width change during the run is followed.
int ReaderRailPlayer::heightForWidth(int width) const
{
    const int target = layoutHeight(m_activeShown, width);
    if (!m_resize->isAnimating()) {
        return target;
    }
    const double t = m_resize->value();
    return static_cast<int>(std::round(m_fromHeight + (target - m_fromHeight) * t));
}

// The card has no layout of its own, so the pages must be placed by hand after anything that can
// change their height. Each gets its full height rather than the card's, which keeps its content
// from being squeezed during the resize.
void ReaderRailPlayer::placeLayouts()
{
    // Both layouts stand at the top; the card's height clips the one shown while it runs.
    for (QWidget *page : {m_idle, m_active}) {
        const bool active = page == m_active;
        page->setGeometry(0, 0, width(), layoutHeight(active, width()));
    }
}

void ReaderRailPlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can wrap the titles differently, so both pages are measured again.
    placeLayouts();
}

void ReaderRailPlayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts the middle of the 1 px border on pixel centres, so its straight
    // edges stay crisp and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(box, kPlayerRadius, kPlayerRadius);
}

void ReaderRailPlayer::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // These events can mean new colours. The card's own border and surface are read in paintEvent,
    // so just the stored ones need setting here.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        refreshColours();
    }
}
