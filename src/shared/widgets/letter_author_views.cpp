/*
 * Shows whether a letter's text is kept on the device and lets a tap save or remove it. The button
 * holds no downloaded flag of its own: isDownloaded() asks the store, and the change signals of
 * the store and of connectivity run refresh(), which sets visibility and tooltip. A tap starts an
 * asynchronous store operation and does not wait for it. Services come from Deps where given, else
 * from the app's shared instances.
 */
#include "shared/widgets/letter_author_views.h"

#include "services/connectivity/connectivity_store.h"
#include "services/letters/downloaded_letter.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_data_service.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/app_image.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

// The button may be destroyed while the store is writing, hence the QPointer and the check after
// the await. The store is a plain pointer and must outlive the operation. The record is taken by
// value, so it lives in the coroutine.
QCoro::Task<> letterDownloadPut(QPointer<LetterDownloadButton> button, DownloadedLettersStore *store, DownloadedLetter record)
{
    auto putting = store->put(std::move(record));
    co_await putting;
    if (button) {
        button->update();
    }
}

} // namespace

LetterDownloadButton::LetterDownloadButton(QString letterId, QWidget *parent)
    : LetterDownloadButton(std::move(letterId), Deps{}, parent)
{ }

LetterDownloadButton::LetterDownloadButton(QString letterId, Deps deps, QWidget *parent)
    : LetterDownloadButton(std::move(letterId), LetterDownloadPart::text, 20.0, deps, parent)
{ }

LetterDownloadButton::LetterDownloadButton(QString letterId, LetterDownloadPart part, double iconSize, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_letterId(std::move(letterId))
    , m_part(part)
    , m_iconSize(iconSize)
    , m_deps(deps)
{
    // sizeHint() reads m_part and m_iconSize, which are already initialised here.
    setFixedSize(sizeHint());
    if (m_part == LetterDownloadPart::audio) {
        // Narration downloads are not offered yet: nothing to show or to tap.
        hide();
        // Returns before the connections, so no later refresh() can make the narration button
        // visible again.
        return;
    }
    connect(&downloads(), &DownloadedRecordsStore::changed, this, [this] { refresh(); });
    ConnectivityStore &connectivity = m_deps.connectivity ? *m_deps.connectivity : AppStores::instance().connectivity();
    connect(&connectivity, &ConnectivityStore::changed, this, [this] { refresh(); });
    refresh();
}

DownloadedLettersStore &LetterDownloadButton::downloads() const
{
    return m_deps.downloads ? *m_deps.downloads : AppStores::instance().downloadedLetters();
}

bool LetterDownloadButton::isDownloaded() const
{
    return downloads().isDownloaded(m_letterId);
}

QSize LetterDownloadButton::sizeHint() const
{
    if (m_part == LetterDownloadPart::audio) {
        return QSize(0, 0);
    }
    // Rounded up before the 12 is added: an icon of 20 gives a side of 32, one of 20.5 gives 33.
    const int side = int(std::ceil(m_iconSize)) + 12;
    return QSize(side, side);
}

void LetterDownloadButton::refresh()
{
    const bool online = (m_deps.connectivity ? *m_deps.connectivity : AppStores::instance().connectivity()).online();
    const bool downloaded = isDownloaded();
    // Offline, a letter not yet kept has no button, while a kept one still shows its check and can
    // be removed.
    setVisible(downloaded || online || m_busy);
    setToolTip(downloaded ? QStringLiteral("Text downloaded · tap to remove") : QStringLiteral("Download text for offline"));
    setCursor(Qt::PointingHandCursor);
    update();
}

void LetterDownloadButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool downloaded = isDownloaded();
    MaterialIcons::paint(painter, QRectF(rect()), downloaded ? QStringLiteral("check_circle") : QStringLiteral("file_download"),
        toQColor(downloaded ? AppColors::primary() : AppColors::textSecondary()), m_iconSize);
}

void LetterDownloadButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must fall inside the button, so a press dragged off it does nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        return;
    }
    if (isDownloaded()) {
        // Removal ends the tap here; otherwise the code below would save the same letter again.
        fireAndForget(downloads().remove(m_letterId), QStringLiteral("LetterDownload"));
        return;
    }
    LetterDataService &letters = m_deps.letters ? *m_deps.letters : LetterDataService::instance();
    const std::optional<Json> raw = letters.rawLetterFor(m_letterId);
    if (!raw) {
        // Only a letter the catalogue has delivered in this run can be kept.
        return;
    }
    DownloadedLetter record;
    record.raw = *raw;
    record.portraitUrl = letters.portraitUrlFor(m_letterId);
    // The size counted is that of the letter's JSON text as dumped; the portrait is not included.
    record.sizeBytes = qint64(raw->dump().size());
    record.downloadedAtMs = QDateTime::currentMSecsSinceEpoch();
    // The tap handler returns at once. The coroutine gets its own copy of the record, and the
    // QPointer lets the button go away meanwhile.
    fireAndForget(letterDownloadPut(QPointer<LetterDownloadButton>(this), &downloads(), record), QStringLiteral("LetterDownload"));
}
