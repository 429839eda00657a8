/*
 * Draws a slim progress bar and the card that offers, tracks and retries a pack download. The card
 * keeps no download state of its own: every store change runs rebuild, which derives a fresh state
 * and either moves the existing bar or replaces the whole content. A tap only starts work on the
 * store, and the result comes back through that same change signal. The bar runs its sliding
 * animation only while it has no known value, and asks the motion policy again whenever visibility
 * or the policy changes.
 */
#include "shared/widgets/asset_pack_progress_card.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/asset_pack_store.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/icon_label_painter.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// The label is created without a parent; the layout it is added to hands it to the box, which then
// owns it.
QLabel *text(const QString &content, double px, int weight, Color color)
{
    auto *label = new QLabel(content);
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setWordWrap(true);
    setTextColor(label, color);
    return label;
}

// A tonal button: the primary colour at low strength behind a download icon and the label.
class TonalButton : public PressableBase
{
public:
    TonalButton(const QString &label, std::function<void()> onTap)
        : m_label(label)
    {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, label);
        setFixedHeight(40);
    }
    // The 40 added to the width leaves 20 on either side of the centred icon and label. Rounding
    // up keeps a fractional width from clipping the text: 101.3 becomes 102, so the button asks
    // for 142.
    QSize sizeHint() const override { return QSize(int(std::ceil(centredIconLabelWidth(m_label, labelFont()))) + 40, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF box(rect());
        // The label colour below is derived from this blended fill rather than from the plain
        // primary, so it suits what is really behind it.
        const Color fill = lerpColor(AppColors::surface(), AppColors::primary(), 0.22);
        paintFilledBox(painter, box, toQColor(fill), box.height() / 2);
        paintCentredIconLabel(painter, box, QStringLiteral("file_download"), m_label, labelFont(), toQColor(accentOn(fill)));
    }

private:
    static QFont labelFont()
    {
        QFont font = fontPx(14);
        font.setWeight(QFont::DemiBold);
        return font;
    }
    QString m_label;
};

} // namespace

// --- Progress bar ----------------------------------------------------------------

LinearProgressBar::LinearProgressBar(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_slide(new AnimationController(ticker ? *ticker : TickerProvider::system(), 1400ms, this))
{
    setFixedHeight(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_slide, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // A policy change matters only to the endless slide; with a known value the slide stays
    // stopped.
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] {
        if (!m_progress) {
            MotionPolicy::syncEndless(this, *m_slide);
        }
    });
}

LinearProgressBar::~LinearProgressBar() = default;

// Switches between the two looks: a value stops the slide, none hands it back to the motion
// policy. The repaint is asked for here because a stopped slide no longer triggers one.
void LinearProgressBar::setProgress(std::optional<double> progress)
{
    m_progress = progress;
    if (m_progress) {
        m_slide->stop();
    } else {
        MotionPolicy::syncEndless(this, *m_slide);
    }
    update();
}

bool LinearProgressBar::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Runs after the base class has handled the event, and lets the policy decide anew about the
    // slide as the bar appears or disappears.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !m_progress) {
        MotionPolicy::syncEndless(this, *m_slide);
    }
    return handled;
}

void LinearProgressBar::setTrackColor(Color color)
{
    m_track = color;
    update();
}

void LinearProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    QPainterPath path;
    path.addRoundedRect(track, track.height() / 2, track.height() / 2);
    // The clip rounds the ends of the track and of whatever is filled over it, so both fills below
    // can be plain rectangles.
    painter.setClipPath(path);
    painter.fillRect(track, toQColor(m_track.value_or(AppColors::primary().withOpacity(0.18))));
    const QColor fill = toQColor(AppColors::primary());
    if (m_progress) {
        // Values outside 0 to 1 are held at the ends: on a 200 wide bar 0.25 fills 50, and 1.2
        // fills 200 rather than more.
        painter.fillRect(QRectF(0, 0, track.width() * std::clamp(*m_progress, 0.0, 1.0), track.height()), fill);
        return;
    }
    // Unknown progress: a third of the track sliding across it.
    const double segment = track.width() / 3;
    // Starts fully off the left edge and ends fully off the right one, so the jump back to the
    // start is not seen. On a 300 wide track the segment is 100 and x runs from -100 to 300,
    // passing 100 at half time.
    const double x = -segment + (track.width() + segment) * m_slide->value();
    painter.fillRect(QRectF(x, 0, segment, track.height()), fill);
}

// --- Card ------------------------------------------------------------------------

AssetPackProgressCard::AssetPackProgressCard(
    AssetPackStore &store, std::optional<AssetPack> pack, QString explanation, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_store(store)
    , m_pack(std::move(pack))
    , m_explanation(std::move(explanation))
    , m_ticker(ticker)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_store, &AssetPackStore::changed, this, &AssetPackProgressCard::rebuild);
    // Loading waits until after a frame, so the constructor finishes before the store is asked to
    // do anything; the change signal is already connected by then.
    FrameScheduler::instance().postFrame(
        this, [this] { fireAndForget(m_store.ensureLoaded(), QStringLiteral("[AssetPackProgressCard]")); });
    rebuild();
}

// Brings the card in line with the store. Progress steps during a download take the short path;
// any other change throws the content away and builds it again.
void AssetPackProgressCard::rebuild()
{
    const AssetPackCardState state = assetPackCardState(m_store, m_pack, m_explanation);
    // Rebuilding on every progress step would replace the bar each time and restart its slide. The
    // last condition limits the short path to downloads, the only state with a bar to move.
    if (m_content && state.visible == m_state.visible && state.downloading == m_state.downloading && state.failed == m_state.failed
        && state.title == m_state.title && state.body == m_state.body && state.downloading) {
        // Only the progress moved: keep the views, move the bar and its text.
        m_state = state;
        m_bar->setProgress(state.progress);
        if (auto *percent = m_content->findChild<QLabel *>(QStringLiteral("percent"))) {
            percent->setText(state.progressText);
        }
        return;
    }
    m_state = state;
    // Both point into the content about to be dropped, so they are cleared first and the accessors
    // return null until new ones are made.
    m_button = nullptr;
    m_bar = nullptr;
    if (m_content) {
        // Later, not now: the tap that changed the store may still be inside it.
        m_content->hide();
        // Detaching takes the old box out of the card's layout before the new one goes in,
        // although it is deleted later.
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    if (!state.visible) {
        setFixedHeight(0);
        return;
    }
    // Undoes the fixed height of 0 from a hidden spell, which had set both the minimum and the
    // maximum.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    auto *box = new DecoratedBox(gradientCardDecoration(14, std::nullopt, false));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    // A retry under way shows the cloud even if the earlier failure is still flagged; the error
    // look is for a failure with no download running.
    header->addWidget(
        new MaterialGlyph(state.failed && !state.downloading ? QStringLiteral("error_outline") : QStringLiteral("cloud_download"),
            state.failed && !state.downloading ? Color::argb(0xFFE5484D) : AppColors::textMuted(), 20),
        0, Qt::AlignTop);
    auto *title = text(state.title, 15, QFont::Bold, AppColors::text());
    title->setObjectName(QStringLiteral("title"));
    header->addWidget(title, 1);
    column->addLayout(header);
    if (state.downloading) {
        m_bar = new LinearProgressBar(nullptr, m_ticker);
        m_bar->setProgress(state.progress);
        column->addWidget(m_bar);
        auto *percent = text(state.progressText, 12, QFont::Normal, AppColors::textSecondary());
        percent->setObjectName(QStringLiteral("percent"));
        column->addWidget(percent);
    } else {
        auto *body = text(state.body, 13, QFont::Normal, AppColors::textSecondary());
        body->setObjectName(QStringLiteral("body"));
        column->addWidget(body);
        // With a pack the tap fetches that one, without one everything still missing. The store's
        // change may rebuild the card and drop this very button while its tap is being handled.
        m_button = new TonalButton(state.buttonLabel, [this] {
            if (m_pack) {
                fireAndForget(m_store.downloadOne(*m_pack), QStringLiteral("[AssetPackProgressCard]"));
            } else {
                fireAndForget(m_store.downloadMissing(), QStringLiteral("[AssetPackProgressCard]"));
            }
        });
        column->addWidget(m_button, 0, Qt::AlignLeft);
    }
    m_content = box;
    layout()->addWidget(box);
}
