/*
 * Lets the user save or discard the copies of values that were kept aside, and puts up the snack
 * that tells of them. The two announce functions decide whether there is something to tell; the
 * snack's action opens the dialog, which lists the copies of one user namespace. Saving and
 * discarding work on the preference store and then call rebuild, which reads the list from the
 * store again. Questions to the user go through m_deps, so a caller can replace the file chooser
 * and the confirmation. The store is held as a plain pointer and has to outlive the dialog and the
 * snack.
 */
#include "shared/widgets/kept_aside_dialog.h"

#include "services/bible/reference_format.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "shared/state/app_colors.h"
// The route header reads its navigator's type in an inline member: include it first.
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/swipe_to_delete.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

QPushButton *keptAsideButton(const QString &label, Color color, bool bold, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontPx(14, bold ? QFont::Bold : QFont::DemiBold));
    setButtonTextColor(button, color);
    return button;
}

// Starts in the documents folder, or in the home folder where the system names none. Cancelling
// gives an empty path, which askToSave takes as a no.
QString chooseKeptAsideFile(QWidget *parent, const QString &suggestedName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        folder = QDir::homePath();
    }
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save a copy"), QDir(folder).filePath(suggestedName));
}

// Takes `what` by value: a coroutine outlives the full expression that called it, so a reference
// could dangle by the time it is used.
Task<bool> confirmKeptAsideDiscard(QWidget *context, QString what)
{
    AlertDialogSpec spec;
    spec.title = QStringLiteral("Discard this copy?");
    spec.message = QStringLiteral("The copy of %1 is deleted for good.").arg(what);
    spec.actions = {AlertAction{QStringLiteral("Cancel"), 0}, AlertAction{KeptAsideDialog::kDiscard, 1, AlertAction::Tone::danger}};
    spec.objectName = QStringLiteral("KeptAsideDiscard");
    auto asking = showAlertDialog(context, spec);
    const std::optional<int> answer = co_await asking;
    // Only the value 1 of the discard action counts. Cancel answers 0, and a dialog closed without
    // an answer gives an empty optional, which is not equal to 1 either.
    co_return answer == 1;
}

} // namespace

KeptAsideDialog::KeptAsideDialog(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    Q_ASSERT(m_deps.prefs);
    // Hooks left empty get the real dialogs here, so the methods below call them without checking.
    if (!m_deps.chooseFile) {
        m_deps.chooseFile = &chooseKeptAsideFile;
    }
    if (!m_deps.confirmDiscard) {
        m_deps.confirmDiscard = &confirmKeptAsideDiscard;
    }
    setObjectName(QStringLiteral("KeptAsideDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(plainTextLabel(kTitle, fontPx(18, QFont::DemiBold), AppColors::text(), this, true));
    layout->addWidget(plainTextLabel(kMessage, fontPx(14), AppColors::textSecondary(), this, true));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_rowsHost = new QWidget(scroll);
    m_rowsHost->setAutoFillBackground(false);
    m_rows = new QVBoxLayout(m_rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(10);
    scroll->setWidget(m_rowsHost);
    layout->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *close = keptAsideButton(kClose, AppColors::primary(), true, this);
    close->setObjectName(kClose);
    connect(close, &QPushButton::clicked, this, [this] { closePopup(this, QVariant::fromValue(true)); });
    buttons->addWidget(close);
    layout->addLayout(buttons);
    setMinimumWidth(380);
    setMaximumWidth(520);
    // Needs m_rowsHost and m_rows, so it comes after the layout is built.
    rebuild();
}

QString KeptAsideDialog::titleOf(const KeptAsideCopy &copy)
{
    return KeptAsideValues::describe(copy.key);
}

// A copy without a time is described as kept by an earlier version. Otherwise the time is turned
// from UTC milliseconds into local time: 86400000 reads "2 Jan 1970, 00:00" where local time is
// UTC. kSavedMark is added at the end in both cases.
QString KeptAsideDialog::detailOf(const KeptAsideCopy &copy)
{
    const QString size = formatByteSize(copy.size);
    QString detail;
    if (!copy.keptAtMs) {
        detail = QStringLiteral("%1 \u00b7 kept by an earlier version").arg(size);
    } else {
        const QDateTime kept = QDateTime::fromMSecsSinceEpoch(*copy.keptAtMs).toLocalTime();
        detail = QStringLiteral("%1 \u00b7 kept %2").arg(size, kept.toString(QStringLiteral("d MMM yyyy, HH:mm")));
    }
    return copy.saved ? detail + kSavedMark : detail;
}

// The ending follows the stored type: strings and string lists get .json, any other type .bin.
// Only the suggested name depends on it; saveCopy writes the same bytes either way.
QString KeptAsideDialog::suggestedFileName(const KeptAsideCopy &copy)
{
    const bool text = copy.storedType == int(PreferenceType::String) || copy.storedType == int(PreferenceType::StringList);
    return copy.copyKey + (text ? QStringLiteral(".json") : QStringLiteral(".bin"));
}

// Relies on the object names rebuild gives the buttons, "save:" or "discard:" followed by the
// copy's key. Both places have to change together.
QWidget *KeptAsideDialog::saveButton(const QString &copyKey) const
{
    return m_rowsHost->findChild<QWidget *>(QStringLiteral("save:") + copyKey);
}

QWidget *KeptAsideDialog::discardButton(const QString &copyKey) const
{
    return m_rowsHost->findChild<QWidget *>(QStringLiteral("discard:") + copyKey);
}

// Throws the rows away and builds them from what the store holds now, so the list also shows
// changes made by saving and discarding.
void KeptAsideDialog::rebuild()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deferred, because askToSave calls rebuild from within the click of a button that
            // sits in one of these rows.
            widget->deleteLater();
        }
        delete item;
    }
    try {
        m_copies = KeptAsideValues::copiesFor(*m_deps.prefs, m_deps.userNamespace);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[KeptAsideDialog] the copies could not be listed: %1").arg(QString::fromUtf8(error.what())));
        // A list that could not be read counts as empty, so the dialog stays usable and shows
        // kEmpty.
        m_copies.clear();
    }
    if (m_copies.isEmpty()) {
        m_rows->addWidget(plainTextLabel(kEmpty, fontPx(14), AppColors::textMuted(), m_rowsHost, true));
    }
    for (const KeptAsideCopy &copy : std::as_const(m_copies)) {
        auto *row = new QWidget(m_rowsHost);
        row->setObjectName(QStringLiteral("copy:") + copy.copyKey);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(plainTextLabel(titleOf(copy), fontPx(15, QFont::DemiBold), AppColors::text(), row));
        texts->addWidget(plainTextLabel(detailOf(copy), fontPx(12), AppColors::textMuted(), row));
        line->addLayout(texts, 1);
        QPushButton *save = keptAsideButton(kSave, AppColors::primary(), false, row);
        save->setObjectName(QStringLiteral("save:") + copy.copyKey);
        // The copy is captured by value, since the next rebuild replaces m_copies.
        connect(save, &QPushButton::clicked, this, [this, copy] { askToSave(copy); });
        line->addWidget(save);
        QPushButton *discard = keptAsideButton(kDiscard, kSwipeDeleteRed, false, row);
        discard->setObjectName(QStringLiteral("discard:") + copy.copyKey);
        connect(
            discard, &QPushButton::clicked, this, [this, copy] { fireAndForget(askToDiscard(copy), QStringLiteral("KeptAsideDialog")); });
        line->addWidget(discard);
        m_rows->addWidget(row);
    }
    // Keeps a short list at the top. Like the rows it is a layout item, so the loop at the start
    // of rebuild takes it away again.
    m_rows->addStretch(1);
}

bool KeptAsideDialog::saveCopy(const QString &copyKey, const QString &path)
{
    // Read from the store at the moment of saving, not from the list: the copy may have been
    // removed since the list was built, and then no file is written.
    const std::optional<StoredRow> row = m_deps.prefs->storedRow(copyKey);
    if (!row) {
        debugPrint(QStringLiteral("[KeptAsideDialog] %1 is gone; nothing saved").arg(copyKey));
        return false;
    }
    QSaveFile file(path);
    // The order matters. QSaveFile collects the bytes in a temporary file and replaces the target
    // only in commit, so a failed open or a short write leaves a file already at that path as it
    // was. A failed write returns -1, which differs from the size too.
    if (!file.open(QIODevice::WriteOnly) || file.write(row->bytes) != row->bytes.size() || !file.commit()) {
        debugPrint(QStringLiteral("[KeptAsideDialog] %1 could not be saved to %2: %3").arg(copyKey, path, file.errorString()));
        return false;
    }
    return true;
}

void KeptAsideDialog::askToSave(const KeptAsideCopy &copy)
{
    const QPointer<KeptAsideDialog> self(this);
    const QString path = m_deps.chooseFile(this, suggestedFileName(copy));
    // The chooser runs its own event loop, in which the dialog may be closed and destroyed, so
    // self is checked before any member is used. A cancelled choice ends here without a snack.
    if (!self || path.isEmpty()) {
        return;
    }
    const bool saved = saveCopy(copy.copyKey, path);
    if (saved) {
        // Failing to note the copy as saved does not undo the saving: the file exists, so the
        // snack still reports success and only the mark is missing from the list.
        try {
            KeptAsideValues::markSaved(*m_deps.prefs, copy.copyKey);
        } catch (const std::exception &error) {
            debugPrint(
                QStringLiteral("[KeptAsideDialog] %1 could not be noted as saved: %2").arg(copy.copyKey, QString::fromUtf8(error.what())));
        }
        rebuild();
    }
    SnackSpec spec;
    spec.text = saved ? QStringLiteral("Saved the copy of %1").arg(titleOf(copy)) : QStringLiteral("Couldn't save the copy");
    spec.duration = SnackDuration::brief;
    fireAndForget(SnackHost::show(this, spec), QStringLiteral("KeptAsideDialog"));
}

// The copy is taken by value so that it lives in the coroutine while the question is open; a
// rebuild in that time may delete the button whose connection held the original.
Task<> KeptAsideDialog::askToDiscard(KeptAsideCopy copy)
{
    const QPointer<KeptAsideDialog> self(this);
    auto asking = m_deps.confirmDiscard(this, titleOf(copy) + QStringLiteral(" (") + formatByteSize(copy.size) + QStringLiteral(")"));
    const bool discard = co_await asking;
    // After the wait the dialog may be gone. Nothing below suspends again, so this one check
    // covers the member uses that follow.
    if (!self || !discard) {
        co_return;
    }
    try {
        KeptAsideValues::discard(*m_deps.prefs, copy.copyKey);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[KeptAsideDialog] %1 could not be discarded: %2").arg(copy.copyKey, QString::fromUtf8(error.what())));
    }
    // Runs after a failed discard as well; the copy is then still in the store and its row comes
    // back.
    rebuild();
}

Task<> showKeptAsideDialog(QWidget *context, PreferenceStore *prefs)
{
    KeptAsideDialog::Deps deps;
    deps.prefs = prefs;
    // Fixed when the dialog opens: it goes on listing this namespace until it is closed.
    deps.userNamespace = UserSession::currentNamespace();
    auto showing = DialogHost::show<bool>(context, new KeptAsideDialog(std::move(deps)));
    co_await showing;
}

namespace {

// Where a kept-aside snack shows or waits to show: while it does, another would only repeat
// it (its dialog lists every copy, the later ones too). Null once it closed or its page went.
QPointer<QWidget> g_keptAsideSnackContext;

// Marks the snack's context for as long as the snack is awaited, which is what showKeptAsideSnack
// tests. The QPointer clears itself if the context is destroyed first.
Task<> keptAsideSnackUntilClosed(QWidget *context, SnackSpec spec)
{
    g_keptAsideSnackContext = context;
    auto showing = SnackHost::show(context, std::move(spec));
    co_await showing;
    g_keptAsideSnackContext = nullptr;
}

void showKeptAsideSnack(QWidget *context, PreferenceStore *prefs)
{
    // Done even when a snack is already up: the dialog reads the store when it opens, so that
    // snack covers the new copies, and they should not bring up a second one later.
    KeptAsideValues::instance().markAnnounced();
    if (g_keptAsideSnackContext) {
        return;
    }
    const QPointer<QWidget> alive(context);
    SnackSpec spec;
    spec.text = kKeptAsideSnackText;
    // Stays until it is answered: what it tells of is the user's own data.
    spec.duration = SnackDuration::persistent;
    spec.actionLabel = kKeptAsideSnackAction;
    // The snack has no time limit, so its context may be destroyed before the action is used; the
    // guarded pointer then turns the action into nothing.
    spec.onAction = [alive, prefs] {
        if (alive) {
            fireAndForget(showKeptAsideDialog(alive, prefs), QStringLiteral("KeptAsideDialog"));
        }
    };
    spec.showClose = true;
    spec.closeLabel = QStringLiteral("Dismiss");
    fireAndForget(keptAsideSnackUntilClosed(context, std::move(spec)), QStringLiteral("kept aside snack"));
}

} // namespace

// Without a context the copies stay unannounced, as markAnnounced is not reached, and a later call
// can still tell of them. prefs is not checked here but has to be valid, since KeptAsideDialog
// asserts it.
void announceKeptAside(QWidget *context, PreferenceStore *prefs)
{
    if (KeptAsideValues::instance().unannounced() == 0 || !context) {
        return;
    }
    showKeptAsideSnack(context, prefs);
}

void announceKeptAsideAtStart(QWidget *context, PreferenceStore *prefs)
{
    if (!context || !prefs) {
        return;
    }
    // Copies not yet announced in this run are enough for a snack. Only without them is the store
    // searched for copies of the current user that were never saved, so one unsaved copy is told
    // of again at the next start, while three saved ones bring up nothing.
    bool waiting = KeptAsideValues::instance().unannounced() > 0;
    if (!waiting) {
        try {
            waiting = !KeptAsideValues::unsavedCopiesFor(*prefs, UserSession::currentNamespace()).isEmpty();
        } catch (const std::exception &error) {
            // If the store cannot be read, waiting stays false and the start goes on without a
            // snack.
            debugPrint(QStringLiteral("[KeptAsideDialog] the copies could not be listed: %1").arg(QString::fromUtf8(error.what())));
        }
    }
    if (waiting) {
        showKeptAsideSnack(context, prefs);
    }
}
