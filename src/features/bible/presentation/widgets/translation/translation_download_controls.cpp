/*
 * Draws and drives the two round buttons at the end of a translation's row, one for narrated audio
 * and one for offline text. Their download state comes from the stores: a store's changed signal
 * runs refresh, which reads the store anew and chooses ring or icon, and a tap reads it again to
 * decide what to do. Work that waits runs in coroutines, which hold the widget through a QPointer
 * because a dialog or a download can outlast it. The controls resolve their dependencies while
 * they are constructed, before the first refresh uses the store pointers.
 */
#include "features/bible/presentation/widgets/translation/translation_download_controls.h"

#include "constants/bible_translations.h"
#include "features/bible/application/audio/bible_audio_download_store.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/bible/presentation/widgets/translation/translation_download_dialogs.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bible_audio_download_gate.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/swipe_to_delete.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/count_label.h"
#include "utils/log.h"

#include <QPainter>

namespace {

constexpr double kControlIcon = 20;
constexpr double kControlRing = 18;

// Takes the entry by value, so that the coroutine's frame owns it while the question is open.
Task<bool> appAudioDownloadGate(QWidget *context, BibleAudioCatalogEntry entry)
{
    co_return co_await confirmBibleAudioDownload(context, std::move(entry));
}

QColor downloadControlColor(Color color)
{
    return toQColor(color);
}

} // namespace

// Works on a copy and fills only what is empty, so resolving twice changes nothing;
// startTranslationAudioDownload relies on that when a control hands it dependencies already
// resolved. AppStores is asked only for a store that was left out. A null ticker stays null.
TranslationDownloadDeps TranslationDownloadDeps::resolved() const
{
    TranslationDownloadDeps deps = *this;
    if (!deps.text) {
        deps.text = &AppStores::instance().downloads();
    }
    if (!deps.audio) {
        deps.audio = &AppStores::instance().audioDownloads();
    }
    if (!deps.gate) {
        deps.gate = [](QWidget *context, BibleAudioCatalogEntry entry) { return appAudioDownloadGate(context, std::move(entry)); };
    }
    return deps;
}

// The parameters are values because they have to live in the coroutine's frame across the waits
// below.
Task<> startTranslationAudioDownload(
    QWidget *context, TranslationDownloadDeps deps, BibleAudioCatalogEntry entry, QString abbreviation, bool skipConfirm)
{
    deps = deps.resolved();
    const QString id = entry.translation;
    if (deps.audio->progressFor(id)) {
        co_return;
    }
    // `context` may dangle after a wait, so it is used again only once `alive` has been checked.
    QPointer<QWidget> alive(context);
    // Decides the wording of the question: with 3 books installed it asks about finishing the
    // audio, with 0 about downloading it.
    const int installed = deps.audio->installedBookCount(id);
    if (!skipConfirm) {
        auto asking = confirmTranslationAudioDownload(context, entry.fileSizeBytes, installed, abbreviation);
        const bool yes = co_await asking;
        if (!yes || !alive) {
            co_return;
        }
    }
    // `skipConfirm` leaves out only the question above; the gate is asked in either case. It gets
    // a copy of the entry, which the download still needs.
    auto gating = deps.gate(context, entry);
    const bool allowed = co_await gating;
    if (!allowed || !alive) {
        co_return;
    }
    // The message goes to the page that was showing when the download started.
    QPointer<QWidget> page(context->window());
    BibleAudioDownloadStore *audio = deps.audio;
    auto downloading = audio->downloadTranslation(entry);
    co_await downloading;
    if (!page) {
        co_return;
    }
    SnackSpec spec;
    spec.text = audio->errorFor(id).value_or(abbreviation + QStringLiteral(" audio is ready to listen offline."));
    spec.duration = SnackDuration::standard;
    fireAndForget(SnackHost::show(page, std::move(spec)), QStringLiteral("TranslationAudioDownload"));
}

TranslationRoundControl::TranslationRoundControl(TickerProvider *ticker, QWidget *parent)
    : QAbstractButton(parent)
    , m_ring(new CircularProgress(kControlRing, 2.2, this, ticker))
{
    // The ring's geometry below needs this first: rect() is 34 by 34 only from here on, and
    // nothing moves the ring later.
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // The ring covers the whole button and would otherwise take the clicks meant for it.
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ring->setGeometry(rect());
    m_ring->hide();
}

// Icon and ring exclude each other, and m_ringShown tells paintEvent and iconName() which one
// counts. The button has no text, so the tip also serves as its accessible name.
void TranslationRoundControl::showIcon(const QString &icon, QColor color, const QString &tip)
{
    m_icon = icon;
    m_color = color;
    m_ringShown = false;
    m_ring->hide();
    setToolTip(tip);
    setAccessibleName(tip);
    update();
}

// Leaves m_icon as it was; only m_ringShown keeps the old icon from being painted under the ring.
void TranslationRoundControl::showRing(std::optional<double> fraction, const QString &tip)
{
    m_ringShown = true;
    // Indeterminate until the first share above nothing arrives.
    m_ring->setFraction(fraction && *fraction > 0 ? fraction : std::nullopt);
    m_ring->show();
    setToolTip(tip);
    setAccessibleName(tip);
    update();
}

void TranslationRoundControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wash is 16 % strong while pressed and 8 % on mere hover.
    if (underMouse() || isDown()) {
        QColor wash = toQColor(AppColors::primary());
        wash.setAlphaF(isDown() ? 0.16 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    if (!m_ringShown && !m_icon.isEmpty()) {
        // Centres the icon: in a side of 34 the 20 pixel box starts at (34 - 20) / 2 = 7.
        const QRectF box((width() - kControlIcon) / 2, (height() - kControlIcon) / 2, kControlIcon, kControlIcon);
        MaterialIcons::paint(painter, box, m_icon, m_color, kControlIcon);
    }
}

TranslationAudioDownloadControl::TranslationAudioDownloadControl(
    QString abbreviation, QString translationId, std::optional<BibleAudioCatalogEntry> entry, TranslationDownloadDeps deps, QWidget *parent)
    : TranslationRoundControl(deps.ticker, parent)
    , m_abbreviation(std::move(abbreviation))
    , m_id(std::move(translationId))
    , m_entry(std::move(entry))
    , m_deps(deps.resolved())
{
    setObjectName(QStringLiteral("TranslationAudioDownloadControl"));
    // Makes Qt repaint when the pointer enters or leaves; without it the hover wash would lag
    // behind underMouse().
    setAttribute(Qt::WA_Hover);
    connect(m_deps.audio, &BibleAudioDownloadStore::changed, this, [this] { runGuarded([this] { refresh(); }); });
    connect(this, &QAbstractButton::clicked, this, [this] { runGuarded([this] { tapped(); }); });
    refresh();
}

// The entry alone decides whether the control shows while no book is installed and nothing
// downloads, so a changed one needs a refresh.
void TranslationAudioDownloadControl::setEntry(std::optional<BibleAudioCatalogEntry> entry)
{
    if (entry == m_entry) {
        return;
    }
    m_entry = std::move(entry);
    refresh();
}

// The order of the cases matters: a running download comes before books already installed, so the
// ring stays while a half complete translation gets its rest.
void TranslationAudioDownloadControl::refresh()
{
    BibleAudioDownloadStore &audio = *m_deps.audio;
    const int installed = audio.installedBookCount(m_id);
    if (const std::optional<BibleAudioDownloadProgress> progress = audio.progressFor(m_id)) {
        // A cancelled download still has progress until it really ends, so the ring stays and only
        // the tip changes.
        const QString tip = audio.isCancelling(m_id) ? QStringLiteral("Stopping after %1…").arg(progress->bookName)
                                                     : QStringLiteral("Downloading audio — %1 (%2/%3). Tap to stop.")
                                                           .arg(progress->bookName)
                                                           .arg(progress->booksDone)
                                                           .arg(progress->booksTotal);
        showRing(progress->fraction, tip);
        m_offered = true;
    } else if (installed == 0) {
        // Without a catalogue entry there is nothing to fetch or retry, so the control hides even
        // if an error is stored.
        m_offered = m_entry.has_value();
        if (const std::optional<QString> error = audio.errorFor(m_id)) {
            showIcon(QStringLiteral("error"), downloadControlColor(kSwipeDeleteRed), *error + QStringLiteral(" Tap to retry."));
        } else {
            showIcon(QStringLiteral("headphones"), downloadControlColor(AppColors::textMuted()), QStringLiteral("Download audio"));
        }
    } else {
        m_offered = true;
        const std::optional<int> known = audio.knownBookCount(m_id);
        // An unknown total never counts as complete. With 27 known books, 26 installed give the
        // paler symbol and 27 the full one.
        const bool complete = known && installed >= *known;
        QColor primary = downloadControlColor(AppColors::primary());
        if (!complete) {
            // Part of the books: the same symbol, lighter, until every one is in.
            primary.setAlphaF(0.55);
        }
        showIcon(QStringLiteral("headphones"), primary,
            complete ? QStringLiteral("Audio downloaded — tap to manage")
                     : QStringLiteral("Audio: ") + countLabel(installed, QStringLiteral("book"))
                    + QStringLiteral(" downloaded — tap to manage"));
    }
    setVisible(m_offered);
}

// Tests the store in the same order as refresh, so that the tap does what the tooltip says.
void TranslationAudioDownloadControl::tapped()
{
    BibleAudioDownloadStore &audio = *m_deps.audio;
    if (audio.progressFor(m_id)) {
        audio.cancel(m_id);
        return;
    }
    if (audio.installedBookCount(m_id) > 0) {
        fireAndForget(manage(QPointer<TranslationAudioDownloadControl>(this)), QStringLiteral("TranslationAudioDownloadControl"));
        return;
    }
    if (m_entry) {
        // errorFor feeds both the icon and the closing message, so the last attempt's error has to
        // go before a new one starts.
        audio.clearError(m_id);
        fireAndForget(
            startTranslationAudioDownload(this, m_deps, *m_entry, m_abbreviation), QStringLiteral("TranslationAudioDownloadControl"));
    }
}

// Reads `self` unchecked up to the first wait, so it must be called with a live control, as
// tapped() does. Store and id are copied out beforehand, so the removal needs nothing more from
// the control.
Task<> TranslationAudioDownloadControl::manage(QPointer<TranslationAudioDownloadControl> self)
{
    BibleAudioDownloadStore *audio = self->m_deps.audio;
    const QString id = self->m_id;
    auto asking = showTranslationAudioActions(
        self, self->m_entry.has_value(), audio->installedBookCount(id), self->m_abbreviation, audio->knownBookCount(id));
    const TranslationAudioAction action = co_await asking;
    if (!self) {
        co_return;
    }
    // Closing the dialog matches neither branch. m_entry is tested again because setEntry may have
    // changed it meanwhile. The download branch still asks its own confirmation, as `skipConfirm`
    // stays false.
    if (action == TranslationAudioAction::remove) {
        co_await audio->removeTranslation(id);
    } else if (action == TranslationAudioAction::download && self->m_entry) {
        co_await startTranslationAudioDownload(self, self->m_deps, *self->m_entry, self->m_abbreviation);
    }
}

// Label and id are copied; no reference to `translation` is kept.
TranslationTextDownloadControl::TranslationTextDownloadControl(
    const BibleTranslation &translation, std::optional<BibleAudioCatalogEntry> entry, TranslationDownloadDeps deps, QWidget *parent)
    : TranslationRoundControl(deps.ticker, parent)
    , m_abbreviation(translation.label())
    , m_id(translation.id)
    , m_entry(std::move(entry))
    , m_deps(deps.resolved())
{
    setObjectName(QStringLiteral("TranslationTextDownloadControl"));
    setAttribute(Qt::WA_Hover);
    connect(m_deps.text, &BibleDownloadStore::changed, this, [this] { runGuarded([this] { refresh(); }); });
    connect(this, &QAbstractButton::clicked, this, [this] { runGuarded([this] { tapped(); }); });
    refresh();
}

void TranslationTextDownloadControl::refresh()
{
    BibleDownloadStore &text = *m_deps.text;
    // A pack the backend does not hold is not offered at all.
    setVisible(text.isListed(m_id));
    // Tests whether there is progress, not its size: a share of 0 still shows the ring, which then
    // runs without a fraction. An error is looked up only when the text is neither loading nor
    // kept, so a kept copy hides an older error.
    if (const std::optional<double> progress = text.progressFor(m_id)) {
        showRing(progress, QStringLiteral("Downloading for offline"));
    } else if (text.isDownloaded(m_id)) {
        showIcon(QStringLiteral("offline_pin"), downloadControlColor(AppColors::primary()),
            QStringLiteral("Downloaded — tap to remove offline copy"));
    } else if (const std::optional<QString> error = text.errorFor(m_id)) {
        showIcon(QStringLiteral("error"), downloadControlColor(kSwipeDeleteRed), *error + QStringLiteral(" Tap to retry."));
    } else {
        showIcon(
            QStringLiteral("download_for_offline"), downloadControlColor(AppColors::textMuted()), QStringLiteral("Download for offline"));
    }
}

// Unlike the audio control, a tap during the download does nothing.
void TranslationTextDownloadControl::tapped()
{
    BibleDownloadStore &text = *m_deps.text;
    if (text.progressFor(m_id)) {
        return;
    }
    if (text.isDownloaded(m_id)) {
        // Gets the store and the id instead of the control, so the removal does not depend on how
        // long the widget lives.
        fireAndForget(removeText(&text, m_id), QStringLiteral("TranslationTextDownloadControl"));
        return;
    }
    fireAndForget(downloadText(QPointer<TranslationTextDownloadControl>(this)), QStringLiteral("TranslationTextDownloadControl"));
}

// A failure is only logged. The icon is not touched here; it follows the store's next change.
Task<> TranslationTextDownloadControl::removeText(BibleDownloadStore *store, QString translationId)
{
    try {
        co_await store->removeDownload(translationId);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TranslationPickerList] removing %1 failed: %2").arg(translationId, QString::fromUtf8(error.what())));
    }
}

Task<> TranslationTextDownloadControl::downloadText(QPointer<TranslationTextDownloadControl> self)
{
    BibleDownloadStore *text = self->m_deps.text;
    BibleAudioDownloadStore *audio = self->m_deps.audio;
    const QString id = self->m_id;
    // The prompt exists to offer audio, so it is skipped when no entry is known, the audio is
    // loading or at least one book is in. The tap then fetches the text at once.
    if (!self->m_entry || audio->progressFor(id) || audio->installedBookCount(id) > 0) {
        fireAndForget(text->download(id), QStringLiteral("TranslationTextDownloadControl"));
        co_return;
    }
    // Copied before the dialog opens, since setEntry or the control's end could change the
    // original while it waits.
    const BibleAudioCatalogEntry entry = *self->m_entry;
    const QString abbreviation = self->m_abbreviation;
    auto asking = showTranslationDownloadPrompt(self, entry.fileSizeBytes, abbreviation);
    const TranslationDownloadChoice choice = co_await asking;
    if (choice == TranslationDownloadChoice::cancel || !self) {
        co_return;
    }
    // Not awaited, so the audio's gate does not have to wait for the text to finish.
    fireAndForget(text->download(id), QStringLiteral("TranslationTextDownloadControl"));
    if (choice == TranslationDownloadChoice::textAndAudio) {
        // The prompt has already named the size and asked, so a second confirmation is left out.
        co_await startTranslationAudioDownload(self, self->m_deps, entry, abbreviation, /*skipConfirm*/ true);
    }
}
