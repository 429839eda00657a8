#include "shared/widgets/hymn_download_button.h"

#include "services/connectivity/connectivity_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QPainter>

HymnDownloadButton::HymnDownloadButton(QString hymnId, int size, QWidget *parent)
    : HymnDownloadButton(std::move(hymnId), size, Deps{}, parent)
{ }

HymnDownloadButton::HymnDownloadButton(QString hymnId, int size, Deps deps, QWidget *parent)
    : QAbstractButton(parent)
    , m_hymnId(std::move(hymnId))
    , m_size(size)
    , m_downloads(deps.downloads ? deps.downloads : &AppStores::instance().downloadedHymns())
    , m_connectivity(deps.connectivity ? deps.connectivity : &AppStores::instance().connectivity())
{
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    connect(m_downloads, &DownloadedRecordsStore::changed, this, &HymnDownloadButton::refresh);
    connect(m_connectivity, &ConnectivityStore::changed, this, &HymnDownloadButton::refresh);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_mode == Mode::Downloaded && m_downloads) {
            fireAndForget(m_downloads->remove(m_hymnId), QStringLiteral("HymnDownloadButton"));
        }
    });
    refresh();
}

void HymnDownloadButton::setHymnId(const QString &hymnId)
{
    m_hymnId = hymnId;
    refresh();
}

void HymnDownloadButton::refresh()
{
    const bool downloaded = m_downloads && !m_hymnId.isEmpty() && m_downloads->isDownloaded(m_hymnId);
    const bool online = !m_connectivity || m_connectivity->online();
    m_mode = downloaded ? Mode::Downloaded : (online && !m_hymnId.isEmpty() ? Mode::Offer : Mode::Hidden);
    const QString name = m_mode == Mode::Downloaded ? QStringLiteral("Remove download") : QStringLiteral("Download for offline");
    setToolTip(name);
    setAccessibleName(name);
    setEnabled(m_mode == Mode::Downloaded);
    setVisible(m_mode != Mode::Hidden);
    update();
}

void HymnDownloadButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool downloaded = m_mode == Mode::Downloaded;
    MaterialIcons::paint(painter, QRectF(rect()), downloaded ? QStringLiteral("download_done") : QStringLiteral("download_for_offline"),
        toQColor(downloaded ? AppColors::primary() : AppColors::textMuted()), m_size);
}
