/*
 * Paints and drives a small button that downloads or removes one part of a confession, its text or
 * its narration. refresh() works out the face from the running progress, the stores and the pack
 * service; that face then decides the icon, the size, the tooltip and whether a click counts.
 * tapped() turns the face into one of two coroutines, which report back through setProgress() or
 * refresh(). Both coroutines hold a QPointer to the button, because it may be destroyed while they
 * wait.
 */
#include "features/confessions/presentation/widgets/confession_offline_download_button.h"

#include "services/confessions/downloaded_confession_audio_store.h"
#include "services/connectivity/connectivity_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPainter>

#include <cmath>

namespace {

const QString kOfflineButtonTag = QStringLiteral("[ConfessionOfflinePack] ");
constexpr double kOfflineRingStroke = 2.4;
// What the ring and the empty square add to the icon; the icon faces add a little more
// room for the pointer unless compact.
constexpr double kOfflineSquareMargin = 12;
constexpr double kOfflineIconMargin = 16;

QString offlinePartName(ConfessionDownloadPart part)
{
    return part == ConfessionDownloadPart::audio ? QStringLiteral("narration") : QStringLiteral("text");
}

} // namespace

// A service or store left null falls back to the app's shared one. The button keeps its own copy
// of the document, so it doesn't depend on the caller's.
ConfessionOfflineDownloadButton::ConfessionOfflineDownloadButton(ConfessionDocument document, ConfessionDownloadPart part, double iconSize,
    bool compact, ConfessionOfflineDownloadButtonDeps deps, QWidget *parent)
    : QAbstractButton(parent)
    , m_document(std::move(document))
    , m_part(part)
    , m_iconSize(iconSize)
    , m_compact(compact)
    , m_pack(deps.pack ? deps.pack : &ConfessionOfflinePackService::instance())
    , m_narration(deps.narration ? deps.narration : &AppStores::instance().downloadedConfessionAudio())
    , m_connectivity(deps.connectivity ? deps.connectivity : &AppStores::instance().connectivity())
    , m_ring(new CircularProgress(iconSize, kOfflineRingStroke, this, deps.ticker))
{
    setObjectName(QStringLiteral("ConfessionOfflineDownloadButton"));
    // Makes Qt repaint when the pointer enters or leaves, which the hover wash in paintEvent()
    // relies on.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    // The ring is a child laid over the button, so it has to let mouse events through instead of
    // taking them itself.
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ring->hide();
    // Either store can change the face while the button is idle, so each change works it out
    // again. With `this` as the context, Qt drops these connections when the button is destroyed.
    connect(m_narration, &DownloadedRecordsStore::changed, this, [this] { runGuarded([this] { refresh(); }, kOfflineButtonTag); });
    connect(m_connectivity, &ConnectivityStore::changed, this, [this] { runGuarded([this] { refresh(); }, kOfflineButtonTag); });
    connect(this, &QAbstractButton::clicked, this, [this] { runGuarded([this] { tapped(); }, kOfflineButtonTag); });
    refresh();
}

AlertDialogSpec ConfessionOfflineDownloadButton::removalQuestion(ConfessionDownloadPart part)
{
    AlertDialogSpec spec;
    spec.title = QStringLiteral("Remove offline download?");
    spec.message = part == ConfessionDownloadPart::audio
        ? QStringLiteral("The narration will be removed. The text stays readable offline, and you can download the audio again anytime.")
        : QStringLiteral("The text will no longer be available offline. The narration stays on this device.");
    // remove() compares the answer with the 1 given here, so the two must change together.
    spec.actions = {AlertAction{QStringLiteral("Cancel"), 0}, AlertAction{QStringLiteral("Remove"), 1, AlertAction::Tone::danger}};
    return spec;
}

QString ConfessionOfflineDownloadButton::failureMessage(ConfessionDownloadPart part)
{
    return QStringLiteral("Couldn't download the ") + offlinePartName(part) + QStringLiteral(". Try again.");
}

// The two faces without an icon give an empty name, which paintEvent() takes as nothing to draw.
QString ConfessionOfflineDownloadButton::iconName() const
{
    switch (m_face) {
    case Face::downloaded:
    case Face::builtIn:
        return isAudio() ? QStringLiteral("headphones") : QStringLiteral("check_circle");
    case Face::offer:
        return isAudio() ? QStringLiteral("headphones_outlined") : QStringLiteral("arrow_circle_down_outlined");
    case Face::progress:
    case Face::blank:
        break;
    }
    return {};
}

QSize ConfessionOfflineDownloadButton::sizeHint() const
{
    const bool square = m_face == Face::progress || m_face == Face::blank || m_compact;
    // Rounded up, so a fractional icon size never loses room. An icon of 24 gives 24 + 16 = 40
    // pixels, or 24 + 12 = 36 when compact, blank or downloading.
    const int side = int(std::ceil(m_iconSize + (square ? kOfflineSquareMargin : kOfflineIconMargin)));
    return {side, side};
}

// Works out everything the button shows from the current state, in order of priority: a running
// download, then what is on the device, then the connection. Calling it again with nothing changed
// gives the same result.
void ConfessionOfflineDownloadButton::refresh()
{
    QString tip;
    // Tested first, so a store change in the middle of a download can't replace the ring with
    // another face.
    if (m_progress) {
        m_face = Face::progress;
    } else if (isAudio() ? (m_narration && m_narration->isDownloaded(docId())) : m_pack->isTextOffline(docId())) {
        // Downloaded narration can always be removed. A text can be removed only if it was
        // installed; one that is offline without that came with the app.
        const bool removable = isAudio() || m_pack->isTextInstalled(docId());
        m_face = removable ? Face::downloaded : Face::builtIn;
        tip = removable ? (isAudio() ? QStringLiteral("Narration") : QStringLiteral("Text")) + QStringLiteral(" downloaded · tap to remove")
                        : QStringLiteral("Included with the app");
    } else if (!m_connectivity || m_connectivity->online()) {
        // A connectivity store that no longer exists counts as online, so the offer still shows.
        m_face = Face::offer;
        tip = isAudio() ? QStringLiteral("Download narration for offline") : QStringLiteral("Download text for offline");
    } else {
        m_face = Face::blank;
    }
    setToolTip(tip);
    setAccessibleName(tip);
    // Only the two faces that tapped() handles are enabled, so a click can't start a second
    // download while the ring shows.
    setEnabled(m_face == Face::downloaded || m_face == Face::offer);
    setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The size depends on the face, so it is set before the ring takes over the button's
    // rectangle.
    setFixedSize(sizeHint());
    m_ring->setGeometry(rect());
    m_ring->setVisible(m_face == Face::progress);
    update();
}

// An empty value means that no download is running. The ring then keeps its last fraction, since
// refresh() hides it anyway.
void ConfessionOfflineDownloadButton::setProgress(std::optional<double> progress)
{
    m_progress = progress;
    if (progress) {
        // Turning until the first share above nothing arrives.
        m_ring->setFraction(*progress > 0 ? progress : std::nullopt);
    }
    refresh();
}

void ConfessionOfflineDownloadButton::tapped()
{
    if (m_face == Face::offer) {
        fireAndForget(download(this), kOfflineButtonTag);
    } else if (m_face == Face::downloaded) {
        fireAndForget(remove(this), kOfflineButtonTag);
    }
}

// The button must exist on entry; part, id and service are copied before the first wait because
// `self` may be null afterwards. An exception and a plain false end alike: `done` stays false and
// the snack bar tells the user.
Task<> ConfessionOfflineDownloadButton::download(QPointer<ConfessionOfflineDownloadButton> self)
{
    const ConfessionDownloadPart part = self->m_part;
    const QString id = self->docId();
    ConfessionOfflinePackService *pack = self->m_pack;
    // Zero shows the turning ring and disables the button before anything is awaited.
    self->setProgress(0.0);
    bool done = false;
    try {
        if (part == ConfessionDownloadPart::audio) {
            // The button can be gone by the time a share is reported, so the pointer is checked on
            // each call.
            std::function<void(double)> onProgress = [self](double share) {
                if (self) {
                    self->setProgress(share);
                }
            };
            auto downloading = pack->downloadAudioOnly(id, std::move(onProgress));
            done = co_await downloading;
        } else {
            // No progress callback is passed for a text, so the ring keeps turning until the
            // install ends.
            auto installing = pack->ensureTextInstalled(id);
            done = co_await installing;
        }
    } catch (const std::exception &error) {
        debugPrint(
            kOfflineButtonTag + QStringLiteral("download of the %1 of %2 failed: %3").arg(offlinePartName(part), id, errorMessage(error)));
    }
    // Without the button there is no face to update and no widget to show the message from.
    if (!self) {
        co_return;
    }
    // Ends the ring before any message; refresh() then takes the face from what the stores and the
    // service report now.
    self->setProgress(std::nullopt);
    if (!done) {
        SnackSpec spec;
        spec.text = failureMessage(part);
        fireAndForget(SnackHost::show(self, std::move(spec)), kOfflineButtonTag);
    }
}

// Part, id and service are copied first, so the removal doesn't need the button to outlive the
// dialog.
Task<> ConfessionOfflineDownloadButton::remove(QPointer<ConfessionOfflineDownloadButton> self)
{
    const ConfessionDownloadPart part = self->m_part;
    const QString id = self->docId();
    ConfessionOfflinePackService *pack = self->m_pack;
    auto asking = showAlertDialog(self, removalQuestion(part));
    const std::optional<int> answer = co_await asking;
    // An empty answer differs from 1 just as Cancel's 0 does, so both leave the part in place.
    if (answer != 1) {
        co_return;
    }
    try {
        auto removing = part == ConfessionDownloadPart::audio ? pack->removeAudio(id) : pack->removeText(id);
        co_await removing;
    } catch (const std::exception &error) {
        debugPrint(
            kOfflineButtonTag + QStringLiteral("removal of the %1 of %2 failed: %3").arg(offlinePartName(part), id, errorMessage(error)));
    }
    // No signal connected here reports a removed text, so the button refreshes itself. This runs
    // after a failed removal too.
    if (self) {
        self->refresh();
    }
}

void ConfessionOfflineDownloadButton::paintEvent(QPaintEvent *)
{
    const QString icon = iconName();
    if (icon.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isEnabled() && (underMouse() || isDown())) {
        QColor wash = toQColor(AppColors::primary());
        wash.setAlphaF(isDown() ? 0.16 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    const QColor color = toQColor(m_face == Face::offer ? AppColors::textSecondary() : AppColors::primary());
    MaterialIcons::paint(painter, QRectF(rect()), icon, color, m_iconSize);
}
