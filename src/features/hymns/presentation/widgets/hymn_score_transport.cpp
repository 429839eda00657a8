/*
 * Lays out a row of playback controls under a seek slider and keeps them in step with one state
 * struct. User input leaves through the Actions callbacks, and none of the handlers here changes
 * the stored state. The controls follow when the owner calls setState, which replaces the whole
 * struct and runs refresh. The constructor ends with the same refresh, so the first display and
 * later updates share one path. Callbacks invoked here are checked first, so those may be left
 * empty.
 */
#include "features/hymns/presentation/widgets/hymn_score_transport.h"

#include "features/hymns/application/hymn_score_player_rules.h"
#include "features/hymns/presentation/widgets/hymn_score_speed_button.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/primary_play_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The slider counts fractions of the duration rather than milliseconds, so its range stays the
// same for every track. In a track of 200 000 ms one step is 20 ms.
constexpr int kSliderSteps = 10000;

// One segment of the instrument toggle.
class HymnInstrumentSegment : public QAbstractButton
{
public:
    HymnInstrumentSegment(const QString &label, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(label);
        // The chosen look comes from m_selected, which refresh sets from the state, so a click
        // alone does not move the selection.
        setCheckable(false);
        setMinimumHeight(30);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }
    bool selected() const { return m_selected; }
    QSize sizeHint() const override { return QSize(60, 30); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_selected) {
            // The fill is inset by 2 px on each side, and the radius is half of what remains: at a
            // height of 30 the fill is 26 high with radius 13, which makes the ends fully round.
            paintFilledBox(painter, QRectF(rect()).adjusted(2, 2, -2, -2), toQColor(AppColors::primary()), height() / 2.0 - 2);
        }
        QColor ink = m_selected ? toQColor(legibleOn(AppColors::primary())) : toQColor(AppColors::textMuted());
        if (!isEnabled()) {
            ink.setAlphaF(0.35f);
        }
        painter.setFont(fontPx(12, m_selected ? QFont::Bold : QFont::DemiBold));
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_selected = false;
};

} // namespace

// The speed button is built from m_state and m_actions, because the parameters have already been
// moved from. This relies on the header declaring those two members before m_speed.
HymnScoreTransport::HymnScoreTransport(State state, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(state))
    , m_actions(std::move(actions))
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_play(new PrimaryPlayButton(44, 26, false, this))
    , m_speed(new HymnScoreSpeedButton(m_state.rate, m_actions.onRate, this))
    , m_time(new QLabel(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 4, 10, 6);
    column->setSpacing(4);
    m_slider->setRange(0, kSliderSteps);
    m_slider->setAccessibleName(QStringLiteral("Position"));
    QPalette sliderPalette = m_slider->palette();
    sliderPalette.setColor(QPalette::Highlight, toQColor(AppColors::primary()));
    sliderPalette.setColor(QPalette::Button, toQColor(AppColors::primary()));
    sliderPalette.setColor(QPalette::Base, toQColor(AppColors::border()));
    m_slider->setPalette(sliderPalette);
    column->addWidget(m_slider);
    // Every move while dragging seeks at once.
    connect(m_slider, &QSlider::sliderMoved, this, [this](int value) {
        // Without a duration a step cannot be turned into a time, so nothing is sent. Otherwise
        // step 2500 in a track of 180 000 ms gives 0.25 * 180 000 = 45 000 ms.
        if (m_actions.onSeek && m_state.duration.count() > 0) {
            m_actions.onSeek(std::chrono::milliseconds(std::llround(double(value) / kSliderSteps * double(m_state.duration.count()))));
        }
    });

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    connect(m_play, &QAbstractButton::clicked, this, [this] {
        if (m_actions.onTogglePlay) {
            m_actions.onTogglePlay();
        }
    });
    row->addWidget(m_play);
    // The bordered pill around the two segments.
    auto *toggle = new OutlinedPanel(Color::transparent, -1, this);
    auto *segments = new QHBoxLayout(toggle);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    for (const QString &label : HymnScorePlayerRules::toggleLabels()) {
        auto *segment = new HymnInstrumentSegment(label, toggle);
        // The label is captured by value, since the loop's reference is gone by the time of a
        // click.
        connect(segment, &QAbstractButton::clicked, this, [this, label] {
            if (m_actions.onSelectInstrument) {
                m_actions.onSelectInstrument(label);
            }
        });
        segments->addWidget(segment, 1);
        // refresh casts the entries of this list back to HymnInstrumentSegment, so no other kind
        // of button may be added to it.
        m_segments.append(segment);
    }
    row->addWidget(toggle, 1);
    row->addWidget(m_speed);
    QFont timeFont = fontPx(12);
    m_time->setFont(timeFont);
    setTextColor(m_time, AppColors::textMuted());
    row->addWidget(m_time);
    column->addLayout(row);
    refresh();
}

void HymnScoreTransport::setState(const State &state)
{
    m_state = state;
    refresh();
}

void HymnScoreTransport::refresh()
{
    // The member has the base type, but the constructor creates a PrimaryPlayButton, which is what
    // makes this cast valid.
    static_cast<PrimaryPlayButton *>(m_play)->setPlaying(m_state.playing);
    m_slider->setEnabled(m_state.duration.count() > 0);
    // While the user holds the handle, playback must not pull it away. The first refresh after the
    // release brings it back in step.
    if (!m_slider->isSliderDown()) {
        // Keeps a position that comes from the state from being signalled as a value change to
        // whoever is connected to the slider.
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(
            int(std::lround(HymnScorePlayerRules::sliderValue(m_state.position.count(), m_state.duration.count()) * kSliderSteps)));
    }
    for (QAbstractButton *button : m_segments) {
        auto *segment = static_cast<HymnInstrumentSegment *>(button);
        // The segment's text is the key for both checks, so the state must spell its instruments
        // exactly as toggleLabels does. An instrument that matches no label leaves both segments
        // unselected.
        segment->setSelected(segment->text() == m_state.instrument);
        segment->setEnabled(m_state.instruments.contains(segment->text()));
        segment->setCursor(segment->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    m_speed->setRate(m_state.rate);
    m_time->setText(HymnScorePlayerRules::clockLabel(m_state.position.count()) + QStringLiteral(" / ")
        + HymnScorePlayerRules::clockLabel(m_state.duration.count()));
}
