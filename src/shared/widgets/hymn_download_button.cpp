/*
 * Keeps one control in step with a hymn's offline state. refresh() is the centre: it gathers facts
 * from the stores and from m_progress, turns them into m_mode, and derives name, size, enabled
 * state and visibility from that. Store signals, a new hymn id and progress reports all lead to
 * it. onTap() picks its action from m_mode, and the two coroutines hold on to what they need
 * because the button can go away while they wait.
 */
#include "shared/widgets/hymn_download_button.h"

#include "services/connectivity/connectivity_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_download_service.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/circular_progress.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPainter>

#include <cmath>

namespace {

// Values the dialog returns for its two actions; remove() acts on the first alone.
constexpr int kHymnRemoveAnswer = 1;
constexpr int kHymnKeepAnswer = 0;

} // namespace

HymnDownloadButton::HymnDownloadButton(QString hymnId, int size, QWidget *parent)
    : HymnDownloadButton(std::move(hymnId), {}, std::nullopt, size, Deps{}, parent)
{ }

HymnDownloadButton::HymnDownloadButton(QString hymnId, int size, Deps deps, QWidget *parent)
    : HymnDownloadButton(std::move(hymnId), {}, std::nullopt, size, deps, parent)
{ }

HymnDownloadButton::HymnDownloadButton(
    QString hymnId, QStringList traditions, std::optional<qint64> catalogVersion, int size, Deps deps, QWidget *parent)
    : QAbstractButton(parent)
    , m_hymnId(std::move(hymnId))
    , m_traditions(std::move(traditions))
    , m_catalogVersion(catalogVersion)
    , m_size(size)
    , m_downloads(deps.downloads ? deps.downloads : &AppStores::instance().downloadedHymns())
    , m_connectivity(deps.connectivity ? deps.connectivity : &AppStores::instance().connectivity())
    , m_service(deps.service ? deps.service : &HymnDownloadService::instance())
    , m_ring(new CircularProgress(size - 4, 2.4, this))
{
    setObjectName(QStringLiteral("HymnDownloadButton"));
    setCursor(Qt::PointingHandCursor);
    m_ring->hide();
    connect(m_downloads, &DownloadedRecordsStore::changed, this, &HymnDownloadButton::refresh);
    connect(m_connectivity, &ConnectivityStore::changed, this, &HymnDownloadButton::refresh);
    connect(this, &QAbstractButton::clicked, this, &HymnDownloadButton::onTap);
    // Gives the button its first mode, size and visibility; it needs m_ring and the stores to be
    // set already.
    refresh();
}

void HymnDownloadButton::setHymnId(const QString &hymnId)
{
    if (hymnId != m_hymnId) {
        // The failure belongs to the former hymn. Setting the same id again keeps it.
        m_failure.reset();
    }
    m_hymnId = hymnId;
    refresh();
}

// Depends on m_mode, so refresh() sets the mode before asking. A size of 24 gives 36 pixels a side
// with the spinner, 32 with an icon and 0 when hidden.
QSize HymnDownloadButton::sizeHint() const
{
    switch (m_mode) {
    case Mode::hidden:
        return QSize(0, 0);
    case Mode::spinner:
        return QSize(m_size + 12, m_size + 12);
    default:
        return QSize(m_size + 8, m_size + 8);
    }
}

void HymnDownloadButton::refresh()
{
    const bool downloaded = m_downloads && !m_hymnId.isEmpty() && m_downloads->isDownloaded(m_hymnId);
    HymnDownloadFacts facts;
    facts.running = m_progress.has_value();
    facts.downloaded = downloaded;
    // `downloaded` is true only with a live store, so the store can be dereferenced here. Without
    // a catalogue version there is no update.
    facts.hasUpdate = downloaded && m_catalogVersion && m_downloads->hasUpdate(m_hymnId, *m_catalogVersion);
    // A missing connectivity store counts as online, and an empty hymn id as offline.
    facts.online = (!m_connectivity || m_connectivity->online()) && !m_hymnId.isEmpty();
    m_mode = hymnDownloadMode(facts);

    QString name;
    switch (m_mode) {
    case Mode::update:
        name = QStringLiteral("Update available · tap to update");
        break;
    case Mode::downloaded:
        name = QStringLiteral("Downloaded · tap to remove");
        break;
    case Mode::offer:
        name = m_failure ? QStringLiteral("Download failed: ") + *m_failure + QStringLiteral(" · tap to try again")
                         : QStringLiteral("Download for offline");
        break;
    case Mode::spinner:
    case Mode::hidden:
        // These modes keep an empty name, which clears the tooltip left by the mode before.
        break;
    }
    setToolTip(name);
    setAccessibleName(name);
    // Disabling the button during a download keeps a second tap from starting another.
    setEnabled(m_mode != Mode::spinner && m_mode != Mode::hidden);
    // Must precede the centring of the ring, which reads the new width and height.
    setFixedSize(sizeHint());
    m_ring->setVisible(m_mode == Mode::spinner);
    if (m_mode == Mode::spinner) {
        m_ring->move((width() - m_ring->width()) / 2, (height() - m_ring->height()) / 2);
        // At 0 the ring gets no fraction and turns freely until the first real progress arrives.
        m_ring->setFraction(m_progress && *m_progress > 0 ? m_progress : std::nullopt);
    }
    setVisible(m_mode != Mode::hidden);
    update();
}

// Having a value is itself the mark of a running download: 0.0 already brings up the spinner, and
// nullopt ends it.
void HymnDownloadButton::setProgress(std::optional<double> progress)
{
    m_progress = progress;
    refresh();
}

void HymnDownloadButton::onTap()
{
    switch (m_mode) {
    case Mode::offer:
    case Mode::update:
        fireAndForget(download(), QStringLiteral("HymnDownloadButton"));
        break;
    case Mode::downloaded:
        fireAndForget(remove(), QStringLiteral("HymnDownloadButton"));
        break;
    case Mode::spinner:
    case Mode::hidden:
        break;
    }
}

// Runs one download, from showing the spinner to storing its outcome. An exception derived from
// std::exception becomes text in `failure`; success leaves that empty.
Task<> HymnDownloadButton::download()
{
    QPointer<HymnDownloadButton> self(this);
    // Kept to name the hymn in the log and to compare with m_hymnId after the wait, when
    // setHymnId() may have changed it.
    const QString hymnId = m_hymnId;
    m_failure.reset();
    // Switches to the spinner before the service is called, so the button is disabled from the
    // start.
    setProgress(0.0);
    std::optional<QString> failure;
    try {
        // The callback holds the guarded pointer, so a report after the button is destroyed does
        // nothing.
        auto downloading = m_service->download(m_hymnId, Clock::system().nowMs(), m_traditions, [self](double fraction) {
            if (self) {
                self->setProgress(fraction);
            }
        });
        co_await downloading;
    } catch (const std::exception &error) {
        failure = errorMessage(error);
    }
    if (failure) {
        debugPrint(QStringLiteral("[HymnDownloadButton] %1 failed: %2").arg(hymnId, *failure));
    }
    if (self) {
        // A row reused for another hymn meanwhile does not take this one's failure.
        if (self->m_hymnId == hymnId) {
            self->m_failure = failure;
        }
        // Comes after m_failure is stored, because the refresh it triggers builds the name from
        // that field.
        self->setProgress(std::nullopt);
    }
}

// Asks first, then removes. It does not refresh the button itself; the look follows the store's
// `changed` signal.
Task<> HymnDownloadButton::remove()
{
    QPointer<HymnDownloadButton> self(this);
    // The id and the service are copied before the dialog opens, since members cannot be read
    // after the wait if the button is gone.
    const QString hymnId = m_hymnId;
    HymnDownloadService *service = m_service;
    AlertDialogSpec spec;
    spec.title = QStringLiteral("Remove download?");
    spec.message = QStringLiteral("This hymn will no longer play offline. You can download it again anytime.");
    spec.actions = {{QStringLiteral("Cancel"), kHymnKeepAnswer}, {QStringLiteral("Remove"), kHymnRemoveAnswer, AlertAction::Tone::primary}};
    spec.objectName = QStringLiteral("RemoveHymnDownloadDialog");
    auto asking = showAlertDialog(this, spec);
    const std::optional<int> answer = co_await asking;
    // An empty optional also differs from the remove answer, so a dialog closed without a choice
    // keeps the download.
    if (answer != kHymnRemoveAnswer) {
        co_return;
    }
    // The removal goes on when the control went away meanwhile: the user confirmed it.
    auto removing = service->remove(hymnId);
    co_await removing;
}

void HymnDownloadButton::paintEvent(QPaintEvent *)
{
    if (m_mode == Mode::spinner || m_mode == Mode::hidden) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Starts from the plain offer look. The failure is tested last, so it shows only when neither
    // of the downloaded modes applies, in line with the names refresh() gives.
    QString icon = QStringLiteral("arrow_circle_down_outlined");
    Color color = AppColors::textMuted();
    if (m_mode == Mode::update) {
        icon = QStringLiteral("sync");
        color = AppColors::primary();
    } else if (m_mode == Mode::downloaded) {
        icon = QStringLiteral("check_circle");
        color = AppColors::primary();
    } else if (m_failure) {
        icon = QStringLiteral("error_outline");
        color = AppColors::warning();
    }
    MaterialIcons::paint(painter, QRectF(rect()), icon, toQColor(color), m_size);
}
