/*
 * Shows and runs the offline copies of letters: a small button for one letter's text or narration,
 * and a wide button that fetches narration in bulk. Both derive what they show from the record
 * stores and the run state, and redraw on those objects' changed signals instead of keeping a
 * downloaded flag. A tap starts a coroutine that may outlast its widget, so what is needed after a
 * wait is held in locals or behind a QPointer. Stores, services and dialogs can be passed in
 * through the deps; the app's own are used otherwise.
 */
#include "features/letters/presentation/widgets/letter_download_buttons.h"

#include "features/letters/application/letter_download_service.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/letters/domain/letter_collection_card_rules.h"
#include "services/connectivity/connectivity_store.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/downloaded_letters_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

// Must differ from 0, the answer of "Cancel". The two constants may share a value because they
// belong to different dialogs.
constexpr int kLetterRemoveAnswer = 1;
constexpr int kLetterNarrationAnswer = 1;

Task<bool> askRemoveDownload(QWidget *context, QString message)
{
    AlertDialogSpec spec;
    spec.title = QStringLiteral("Remove download?");
    spec.message = std::move(message);
    spec.actions
        = {{QStringLiteral("Cancel"), 0}, {QStringLiteral("Remove"), kLetterRemoveAnswer, AlertAction::Tone::plain, AppColors::primary()}};
    spec.objectName = QStringLiteral("RemoveDownloadDialog");
    auto asking = showAlertDialog(context, std::move(spec));
    // Just the "Remove" answer confirms; any other result counts as a no.
    co_return co_await asking == kLetterRemoveAnswer;
}

// The outlined narration button: icon and bold label in the primary colour inside a
// primary outline at half strength, muted while disabled.
class NarrationOutlinedButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    void setIconName(const QString &name)
    {
        m_icon = name;
        update();
    }
    // Leaves 12 px above and below the label's line, whatever the style's own height would be.
    QSize sizeHint() const override { return QSize(QPushButton::sizeHint().width(), fontMetrics().height() + 24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ink = toQColor(isEnabled() ? AppColors::primary() : AppColors::textMuted());
        QColor border = ink;
        border.setAlphaF(0.5);
        QColor fill = ink;
        // Pressed gives 12%, hovered 6%, otherwise nothing; the hover tint is left out while a run
        // has the button disabled.
        fill.setAlphaF(isDown() ? 0.12 : (underMouse() && isEnabled() ? 0.06 : 0.0));
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.setFont(font());
        const QFontMetricsF metrics(font());
        const double textWidth = metrics.horizontalAdvance(text());
        // The icon (20) and its gap (8) make the 28 that is centred together with the label. At
        // width 300 and a 132 px label, left is (300 - 132 - 28) / 2 = 70, so the icon spans 70 to
        // 90 and the text starts at 98. A label too wide for that starts from the 8 px margin and
        // runs out on the right.
        const double left = std::max(8.0, (width() - textWidth - 28) / 2.0);
        MaterialIcons::paint(painter, QRectF(left, (height() - 20) / 2.0, 20, 20), m_icon, ink, 20);
        painter.setPen(ink);
        painter.drawText(QRectF(left + 28, 0, width() - left - 28, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QString m_icon = QStringLiteral("headphones_outlined");
};

} // namespace

// ---- LetterDownloadButton ------------------------------------------------------------

LetterDownloadButton::LetterDownloadButton(QString letterId, LetterDownloadPart part, double iconSize, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_letterId(std::move(letterId))
    , m_part(part)
    , m_iconSize(iconSize)
    , m_deps(std::move(deps))
{
    setObjectName(m_part == LetterDownloadPart::text ? QStringLiteral("LetterTextDownload") : QStringLiteral("LetterAudioDownload"));
    setCursor(Qt::PointingHandCursor);
    m_spinner = new CircularProgress(kSpinner, kSpinnerStroke, this);
    m_spinner->hide();
    // With this as the context object, Qt drops the connections when the button is destroyed. Both
    // stores are watched whichever part the button stands for; a refresh without a change of state
    // is harmless.
    connect(&downloads(), &DownloadedRecordsStore::changed, this, [this] { refresh(); });
    connect(&audio(), &DownloadedRecordsStore::changed, this, [this] { refresh(); });
    ConnectivityStore &connectivity = m_deps.connectivity ? *m_deps.connectivity : AppStores::instance().connectivity();
    connect(&connectivity, &ConnectivityStore::changed, this, [this] { refresh(); });
    refresh();
}

// A store passed in wins over the app's, looked up at each call; the three accessors below follow
// the same rule.
DownloadedLettersStore &LetterDownloadButton::downloads() const
{
    return m_deps.downloads ? *m_deps.downloads : AppStores::instance().downloadedLetters();
}

DownloadedLetterAudioStore &LetterDownloadButton::audio() const
{
    return m_deps.audio ? *m_deps.audio : AppStores::instance().downloadedLetterAudio();
}

LetterDownloadService &LetterDownloadButton::service() const
{
    return m_deps.service ? *m_deps.service : LetterDownloadService::instance();
}

bool LetterDownloadButton::online() const
{
    return (m_deps.connectivity ? *m_deps.connectivity : AppStores::instance().connectivity()).online();
}

bool LetterDownloadButton::isDownloaded() const
{
    if (m_part == LetterDownloadPart::text) {
        return downloads().isDownloaded(m_letterId);
    }
    // Narration records are looked up by the body id, not the letter id, so the id has to be
    // mapped first.
    return audio().isDownloaded(service().bodyIdFor(m_letterId));
}

// An empty name means there is no icon to draw: either the spinner has the place, or the part is
// neither stored nor reachable offline. The downloaded check comes before the online one, so a
// stored part keeps its icon, and with it the way to remove it, without a connection.
QString LetterDownloadButton::iconName() const
{
    if (m_busy) {
        return {};
    }
    const bool text = m_part == LetterDownloadPart::text;
    if (isDownloaded()) {
        return text ? QStringLiteral("check_circle") : QStringLiteral("headphones");
    }
    if (!online()) {
        return {};
    }
    return text ? QStringLiteral("arrow_circle_down_outlined") : QStringLiteral("headphones_outlined");
}

QSize LetterDownloadButton::sizeHint() const
{
    // Has to come before the icon check: the icon name is empty while busy too, and the button
    // would collapse under its spinner.
    if (m_busy) {
        return QSize(kBusyBox, kBusyBox);
    }
    if (iconName().isEmpty()) {
        return QSize(0, 0);
    }
    // Room of 6 px on each side of the icon: an icon size of 18 gives a 30 px square, 18.5 rounds
    // up to 31.
    const int side = int(std::ceil(m_iconSize)) + 12;
    return QSize(side, side);
}

QString LetterDownloadButton::removalMessage(LetterDownloadPart part)
{
    return part == LetterDownloadPart::audio
        ? QStringLiteral("The narration will be removed. The letter stays readable offline, and you can download the audio again anytime.")
        : QStringLiteral("This letter will no longer be available offline. You can download it again anytime.");
}

// Brings tooltip, size, visibility and spinner in line with the current state. It is the one place
// that does so, called from the constructor, the store signals and setBusy.
void LetterDownloadButton::refresh()
{
    const bool text = m_part == LetterDownloadPart::text;
    const bool downloaded = isDownloaded();
    if (m_busy) {
        setToolTip({});
    } else if (downloaded) {
        setToolTip(text ? QStringLiteral("Text downloaded · tap to remove") : QStringLiteral("Narration downloaded · tap to remove"));
    } else {
        setToolTip(text ? QStringLiteral("Download text for offline") : QStringLiteral("Download narration"));
    }
    const QSize size = sizeHint();
    // Compared before setFixedSize, which resizes the widget at once and would make the two sizes
    // equal. Losing the connection without a stored copy, for example, takes a 30 px button to 0 x
    // 0, which hides it.
    const bool resized = size != this->size();
    setFixedSize(size);
    setVisible(!size.isEmpty());
    if (m_busy) {
        m_spinner->setGeometry((kBusyBox - int(kSpinner)) / 2, (kBusyBox - int(kSpinner)) / 2, int(kSpinner), int(kSpinner));
    }
    m_spinner->setVisible(m_busy);
    update();
    if (resized) {
        // Sent last, so a listener that lays itself out again finds the new size and visibility in
        // place.
        Q_EMIT sizeChanged();
    }
}

void LetterDownloadButton::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

void LetterDownloadButton::paintEvent(QPaintEvent *)
{
    const QString icon = iconName();
    // Also the case while busy, when the spinner child does the drawing.
    if (icon.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    MaterialIcons::paint(
        painter, QRectF(rect()), icon, toQColor(isDownloaded() ? AppColors::primary() : AppColors::textMuted()), m_iconSize);
}

void LetterDownloadButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the button does nothing, so a press can be called off by sliding away.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || m_busy) {
        return;
    }
    fireAndForget(press(), QStringLiteral("LetterDownload"));
}

// Picks the action from the state at the moment of the tap: remove what is stored, otherwise
// download if online, otherwise nothing. Removal is tested first because it needs no connection.
// The work is handed a QPointer, since the button may be gone before it ends.
Task<> LetterDownloadButton::press()
{
    if (m_busy) {
        // An already finished task for callers that await the result. The lambda captures nothing,
        // so its coroutine does not depend on the temporary closure.
        return []() -> Task<> { co_return; }();
    }
    if (isDownloaded()) {
        return remove(QPointer<LetterDownloadButton>(this));
    }
    if (!online()) {
        return []() -> Task<> { co_return; }();
    }
    return download(QPointer<LetterDownloadButton>(this));
}

Task<> LetterDownloadButton::download(QPointer<LetterDownloadButton> self)
{
    // Nothing has been awaited yet, so self can be used unchecked here and in the lines that copy
    // its fields; after the fetch it has to be tested.
    self->setBusy(true);
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    LetterDownloadService &service = self->service();
    const QString letterId = self->m_letterId;
    const LetterDownloadPart part = self->m_part;
    std::exception_ptr failure;
    // Stays true for text, so the "no narration" message can follow just an audio download that
    // reported false.
    bool narrated = true;
    try {
        if (part == LetterDownloadPart::audio) {
            auto fetching = service.downloadAudio(letterId, nowMs);
            narrated = co_await fetching;
        } else {
            // An unknown letter stores nothing and shows nothing.
            auto fetching = service.downloadText(letterId, nowMs);
            co_await fetching;
        }
    } catch (...) {
        // Kept rather than rethrown at once, so the button leaves its busy state after a failure
        // as well and can be tapped again.
        failure = std::current_exception();
    }
    if (self) {
        self->setBusy(false);
    }
    if (failure) {
        // Not the user's business: the app's log of uncaught errors takes it.
        std::rethrow_exception(failure);
    }
    if (!narrated && self) {
        // Not awaited, so the download's task ends without waiting for the message to go.
        fireAndForget(
            SnackHost::show(self, SnackSpec{QStringLiteral("No narration has been recorded for this letter."), SnackDuration::standard}),
            QStringLiteral("LetterDownload"));
    }
}

Task<> LetterDownloadButton::remove(QPointer<LetterDownloadButton> self)
{
    // Everything the deletion needs is taken before the question is asked, because the button may
    // be destroyed while the dialog is open. Nothing reads self after the answer, so a confirmed
    // removal goes ahead without it. The button's look is not touched here; that is left to the
    // store signals connected in the constructor.
    const LetterDownloadPart part = self->m_part;
    const QString letterId = self->m_letterId;
    LetterDownloadService &service = self->service();
    auto confirm = self->m_deps.confirmRemoval ? self->m_deps.confirmRemoval : askRemoveDownload;
    auto asking = confirm(self, removalMessage(part));
    if (!co_await asking) {
        co_return;
    }
    if (part == LetterDownloadPart::audio) {
        auto deleting = service.deleteAudio(letterId);
        co_await deleting;
    } else {
        auto deleting = service.deleteText(letterId);
        co_await deleting;
    }
}

// ---- LetterNarrationDownloadButton ---------------------------------------------------

LetterNarrationDownloadButton::LetterNarrationDownloadButton(int totalLetters, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_totalLetters(totalLetters)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("LetterNarrationDownloadButton"));
    // Filled in before the connections and the first sync, since the rest of the class
    // dereferences both without a check.
    if (!m_deps.audio) {
        m_deps.audio = &AppStores::instance().downloadedLetterAudio();
    }
    if (!m_deps.controller) {
        m_deps.controller = &AppStores::instance().letterNarrationInstall();
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 12);
    column->setSpacing(8);
    m_button = new NarrationOutlinedButton(this);
    m_button->setObjectName(QStringLiteral("DownloadNarration"));
    m_button->setFont(fontPx(14, QFont::Bold));
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QPushButton::clicked, this, [this] { fireAndForget(confirmThenRun(), QStringLiteral("[Letters] narration run")); });
    column->addWidget(m_button);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("DownloadNarrationProgress"));
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(4);
    QColor track = toQColor(AppColors::primary());
    track.setAlphaF(0.12);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar { border: none; border-radius: 2px; background: %1; }"
                                        "QProgressBar::chunk { border-radius: 2px; background: %2; }")
                             .arg(track.name(QColor::HexArgb), toQColor(AppColors::primary()).name()));
    column->addWidget(m_bar);
    connect(m_deps.audio, &DownloadedRecordsStore::changed, this, &LetterNarrationDownloadButton::sync);
    connect(m_deps.controller, &LetterNarrationInstallController::changed, this, &LetterNarrationDownloadButton::sync);
    // Started after the connections are made, so a change reported while the records load reaches
    // sync. The call to sync below does not wait for it and shows the count known so far.
    fireAndForget(m_deps.audio->initialize(), QStringLiteral("[Letters] narration records"));
    sync();
}

LetterNarrationDownloadButton::~LetterNarrationDownloadButton() = default;

void LetterNarrationDownloadButton::setTotalLetters(int totalLetters)
{
    if (totalLetters != m_totalLetters) {
        m_totalLetters = totalLetters;
        sync();
    }
}

bool LetterNarrationDownloadButton::downloading() const
{
    return m_deps.controller->state() == BulkInstallState::downloading;
}

// An empty string stands for the rule's "no label", and sync takes it as the order to hide the
// whole widget.
QString LetterNarrationDownloadButton::label() const
{
    const LetterNarrationInstallController &run = *m_deps.controller;
    return letterNarrationButtonLabel(downloading(), run.completed(), run.total(), m_totalLetters, m_deps.audio->count())
        .value_or(QString());
}

void LetterNarrationDownloadButton::sync()
{
    const bool running = downloading();
    const QString text = label();
    setVisible(!text.isEmpty());
    // Button and bar keep their old contents while hidden; the next sync with a label sets them
    // again before they matter.
    if (text.isEmpty()) {
        return;
    }
    // Valid because the constructor creates m_button as this type; it must change along with that
    // line.
    auto *button = static_cast<NarrationOutlinedButton *>(m_button);
    button->setText(text);
    // Disabled during a run, so a second click cannot ask for another one.
    button->setEnabled(!running);
    button->setIconName(running ? QStringLiteral("downloading") : QStringLiteral("headphones_outlined"));
    m_bar->setVisible(running);
    if (!running) {
        return;
    }
    if (m_deps.controller->total() == 0) {
        // An equal minimum and maximum is Qt's busy indicator, used until the run knows its total.
        m_bar->setRange(0, 0);
    } else {
        m_bar->setRange(0, 1000);
        // Thousandths give the bar finer steps than percent: a progress of 0.256 becomes 256.
        m_bar->setValue(int(std::round(m_deps.controller->progress() * 1000)));
    }
}

QString LetterNarrationDownloadButton::confirmationMessage()
{
    return QStringLiteral(
        "This fetches the spoken narration for every letter you have installed — several clips per letter, so it is a much larger "
        "download than the text and is best done on Wi-Fi. You can leave this screen; it keeps running, and stopping early keeps "
        "whatever has already downloaded.");
}

Task<bool> LetterNarrationDownloadButton::confirmDownload(QWidget *context)
{
    AlertDialogSpec spec;
    spec.title = QStringLiteral("Download narration?");
    spec.message = confirmationMessage();
    spec.actions = {{QStringLiteral("Cancel"), 0},
        {QStringLiteral("Download"), kLetterNarrationAnswer, AlertAction::Tone::plain, AppColors::primary(), true}};
    spec.objectName = QStringLiteral("DownloadNarrationDialog");
    auto asking = showAlertDialog(context, std::move(spec));
    co_return co_await asking == kLetterNarrationAnswer;
}

// Runs as a member coroutine, so this may dangle once the dialog has been awaited. What is used
// later therefore lives in locals: the confirm function is copied, and button and controller are
// watched by QPointers.
Task<> LetterNarrationDownloadButton::confirmThenRun()
{
    QPointer<LetterNarrationDownloadButton> self(this);
    auto confirm = m_deps.confirm ? m_deps.confirm : confirmDownload;
    QPointer<LetterNarrationInstallController> controller = m_deps.controller;
    auto asking = confirm(this);
    // The answer is awaited first and the pointers tested after it, as either object can vanish
    // while the dialog is open. A gone button cancels the start even if the user agreed.
    if (!co_await asking || !self || !controller) {
        co_return;
    }
    auto running = controller->run();
    co_await running;
}
