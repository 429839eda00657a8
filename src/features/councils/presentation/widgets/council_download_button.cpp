/*
 * Runs the control that saves or removes a council's documents, showing either a pressable face
 * with an icon or progress ring, or a notice that nothing can be saved. Everything visible comes
 * from build, which gathers the pack's status, the connection and the running job into one state
 * and then creates, swaps or refreshes the child widgets. Taps start a coroutine that marks the
 * button busy, builds, awaits the service, builds again and then tells the owner. The face holds a
 * pointer to that state, so it must be refreshed after each change.
 */
#include "features/councils/presentation/widgets/council_download_button.h"

#include "features/councils/application/council_offline_pack_service.h"
#include "features/councils/presentation/widgets/council_documents.h"
#include "services/connectivity/connectivity_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kDownloadIconGap = 8;

QFont downloadLabelFont()
{
    return fontPx(13, QFont::Bold);
}

struct DownloadLook
{
    QColor background;
    QColor foreground;
    QColor border;
    QColor icon;
};

// The saved state chooses all four colours, then a disabled state overrides just background and
// foreground. A saved pack that can't be acted on therefore keeps its primary border and icon on a
// plain surface with muted text.
DownloadLook downloadLook(const CouncilDownloadState &state)
{
    const QColor primary = toQColor(AppColors::primary());
    DownloadLook look;
    if (state.saved()) {
        look = {toQColor(AppColors::primary().withOpacity(0.16)), primary, toQColor(AppColors::primary().withOpacity(0.5)), primary};
    } else {
        look = {toQColor(AppColors::surfaceLight()), toQColor(AppColors::text()), toQColor(AppColors::border()),
            toQColor(AppColors::textSecondary())};
    }
    if (!state.enabled()) {
        look.background = toQColor(AppColors::surfaceLight());
        look.foreground = toQColor(AppColors::textMuted());
    }
    return look;
}

// The button itself: a full-width rounded box with the icon and the label centred in one row.
class CouncilDownloadFace : public PaintedPressable
{
public:
    CouncilDownloadFace(const CouncilDownloadState *state, CircularProgress *ring, QWidget *parent)
        : PaintedPressable(parent)
        , m_state(state)
        , m_ring(ring)
    {
        setObjectName(QStringLiteral("CouncilDownloadFace"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The ring is made without a parent, so this hands it to the face, which deletes it along
        // with itself.
        m_ring->setParent(this);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(downloadLabelFont());
        // The line is as tall as the larger of text and icon: text 16 px high yields to the icon's
        // 17, giving 17 + 2 * 13 = 43.
        const int line = int(std::ceil(std::max<double>(metrics.height(), CouncilDownloadButton::kIconSize)));
        return QSize(int(std::ceil(contentWidth())), line + 2 * CouncilDownloadButton::kPadY);
    }
    // A zero minimum width lets a narrow column squeeze the button below its label's width; the
    // height stays fixed.
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

    void refresh()
    {
        m_ring->setVisible(m_state->busy);
        // The label and the icon slot may have changed width without any resize event, so the ring
        // has to be placed again here.
        placeRing();
        setCursor(m_state->enabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setAccessibleName(m_state->label());
        updateGeometry();
        update();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        PaintedPressable::resizeEvent(event);
        placeRing();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const DownloadLook look = downloadLook(*m_state);
        QColor fill = look.background;
        // A press shows only while the button is enabled, so a disabled face doesn't look as if it
        // reacted.
        if (pressed() && m_state->enabled()) {
            fill = fill.darker(110);
        }
        painter.setPen(QPen(look.border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CouncilDownloadButton::kRadius, CouncilDownloadButton::kRadius);
        const double left = iconLeft();
        // While busy the ring child widget fills the icon's place, so the icon is left out.
        if (!m_state->busy) {
            const double size = CouncilDownloadButton::kIconSize;
            MaterialIcons::paint(painter, QRectF(left, (height() - size) / 2.0, size, size), m_state->iconName(), look.icon, size);
        }
        painter.setFont(downloadLabelFont());
        painter.setPen(look.foreground);
        const double textLeft = left + iconWidth() + kDownloadIconGap;
        painter.drawText(QRectF(textLeft, 0, width() - textLeft, height()), Qt::AlignLeft | Qt::AlignVCenter, m_state->label());
    }

private:
    // The slot is 15 px wide for the ring and 17 for the icon. Centring and text start both use
    // this value, so the icon or ring and the label stay centred as one group.
    double iconWidth() const { return m_state->busy ? CouncilDownloadButton::kRingSize : CouncilDownloadButton::kIconSize; }
    double contentWidth() const
    {
        return iconWidth() + kDownloadIconGap + QFontMetricsF(downloadLabelFont()).horizontalAdvance(m_state->label());
    }
    // In a width of 300, content of 180 starts at 60. Content wider than the button starts at 0,
    // so the icon stays visible and the label's end is what gets cut.
    double iconLeft() const { return std::max(0.0, (width() - contentWidth()) / 2.0); }

    void placeRing()
    {
        const int size = CouncilDownloadButton::kRingSize;
        m_ring->setGeometry(int(std::round(iconLeft())), (height() - size) / 2, size, size);
    }

    const CouncilDownloadState *m_state;
    CircularProgress *m_ring;
};

} // namespace

CouncilDownloadButton::CouncilDownloadButton(Council council, std::function<void()> onChanged, CouncilDossierDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_council(std::move(council))
    , m_onChanged(std::move(onChanged))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("CouncilDownloadButton"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Passing this as the context ends the connection when the button is destroyed. The store must
    // be the one build reads, which is why both go through m_deps.
    connect(&m_deps.connectivityStore(), &ConnectivityStore::changed, this, [this] { build(); });
    build();
}

void CouncilDownloadButton::build()
{
    const CouncilOfflineStatus status = m_deps.offlineService().statusFor(m_council);
    // Assigned in place: the face keeps the address of m_state and reads the new values through
    // it.
    m_state = {status.available, status.offline, m_deps.connectivityStore().online(), m_busy, m_progress};
    if (m_state.showsNotice()) {
        if (m_face) {
            // Deleted later because the call may come from the face's own tap. The ring is its
            // child and goes with it, so both pointers are cleared together.
            m_face->deleteLater();
            m_face = nullptr;
            m_ring = nullptr;
        }
        // The notice fixes its text when it is made, so a different pending count needs a new one;
        // with the same count the present one stays.
        if (!m_notice || m_notice->count() != status.pending) {
            if (m_notice) {
                m_notice->deleteLater();
            }
            m_notice = new _NothingToSave(status.pending, this);
            layout()->addWidget(m_notice);
        }
        return;
    }
    if (m_notice) {
        m_notice->deleteLater();
        m_notice = nullptr;
    }
    if (!m_face) {
        m_ring = new CircularProgress(kRingSize, 2);
        m_ring->setColor(AppColors::primary());
        auto *face = new CouncilDownloadFace(&m_state, m_ring, this);
        face->setOnTap([this] { tap(); });
        m_face = face;
        layout()->addWidget(m_face);
    }
    // A run starts at 0.0, which is passed on as no fraction, as is a removal, which has no
    // progress. From the first value above zero, say 0.25, the ring gets the real fraction.
    m_ring->setFraction(m_progress && *m_progress > 0 ? m_progress : std::nullopt);
    // The face's class is local to this file, so the header can hold only a QWidget pointer. The
    // cast holds because build assigns nothing else to m_face.
    static_cast<CouncilDownloadFace *>(m_face)->refresh();
}

void CouncilDownloadButton::tap()
{
    // Checked again here because tap is public and can be called without the face. It goes by the
    // state of the last build.
    if (m_state.showsNotice() || !m_state.enabled()) {
        return;
    }
    if (m_state.saved()) {
        fireAndForget(remove(), QStringLiteral("CouncilDownloadButton"));
    } else {
        fireAndForget(download(), QStringLiteral("CouncilDownloadButton"));
    }
}

Task<> CouncilDownloadButton::download()
{
    // The widget can be destroyed while the coroutine is suspended, so from the await on members
    // are reached through this guarded pointer, as they are in the progress callback.
    QPointer<CouncilDownloadButton> self(this);
    m_busy = true;
    m_progress = 0.0;
    // Building before the await turns the face busy at once, which disables it and keeps a second
    // tap from starting another run.
    build();
    std::function<void(double)> onProgress = [self](double fraction) {
        if (self) {
            self->m_progress = fraction;
            self->build();
        }
    };
    CouncilOfflinePackService &service = m_deps.offlineService();
    auto run = service.download(m_council, std::move(onProgress));
    co_await run;
    // A button that went while the run went on has nothing to show it on.
    if (!self) {
        co_return;
    }
    self->m_busy = false;
    self->m_progress.reset();
    self->build();
    // The callback is copied to a local first, since the owner may rebuild its view in it and
    // destroy this button, along with m_onChanged, while it runs. Nothing of the button is touched
    // after the call.
    const std::function<void()> changed = self->m_onChanged;
    if (changed) {
        changed();
    }
}

Task<> CouncilDownloadButton::remove()
{
    QPointer<CouncilDownloadButton> self(this);
    m_busy = true;
    // No progress is reported for a removal, so any old fraction is cleared before the ring shows.
    m_progress.reset();
    build();
    CouncilOfflinePackService &service = m_deps.offlineService();
    auto run = service.remove(m_council);
    co_await run;
    if (!self) {
        co_return;
    }
    self->m_busy = false;
    // The status is read anew here, so the face shows what the service now reports, before the
    // owner is told.
    self->build();
    const std::function<void()> changed = self->m_onChanged;
    if (changed) {
        changed();
    }
}
