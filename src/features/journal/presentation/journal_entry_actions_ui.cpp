/*
 * Shows the actions of a journal entry in a sheet and carries out the chosen one. A tapped row
 * closes the sheet with its action as an integer, which the sheet's opener turns back into the
 * enum; the runner then takes that action and changes the store, opens a further dialog or shares
 * a PDF. These steps are coroutines that can outlive the widgets and the store they started with,
 * so they hold guarded pointers and test them after a wait. The optional callbacks, folder and
 * clock in the dependencies replace the defaults where they are set.
 */
#include "features/journal/presentation/journal_entry_actions_ui.h"

#include "features/auth/application/biometric_auth.h"
#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/application/journal_pdf_text.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/journal_pdf.h"
#include "features/share_card/application/share_card_export.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/feature_views/share_card_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QDir>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace {

// "#AARRGGBB", a form Qt style sheets read, so the colour keeps its alpha.
QString css(Color color)
{
    return toQColor(color).name(QColor::HexArgb);
}

QPushButton *textButton(const QString &label, Color color, bool bold, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    // The label doubles as the object name, so changing the text also changes the name the button
    // is found by.
    button->setObjectName(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontPx(14, bold ? QFont::Bold : QFont::Normal));
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 8px 12px; }").arg(css(color)));
    return button;
}

} // namespace

// ---- _ActionRow ----

_ActionRow::_ActionRow(JournalEntryActionRow row, QWidget *parent)
    : QWidget(parent)
    , m_row(std::move(row))
{
    setObjectName(QStringLiteral("_ActionRow"));
    setAccessibleName(m_row.text);
    setCursor(Qt::PointingHandCursor);
    // Same height as in sizeHint(); the painting centres icon and text on the actual height, so
    // only these two have to agree.
    setFixedHeight(52);
}

QSize _ActionRow::sizeHint() const
{
    return QSize(320, 52);
}

void _ActionRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
    const QColor ink = toQColor(m_row.destructive ? AppColors::primary() : AppColors::text());
    // The icon covers x 16 to 38 and, in a row 52 high, y 15 to 37.
    MaterialIcons::paint(painter, QRectF(16, (height() - 22) / 2.0, 22, 22), m_row.icon, ink, 22);
    painter.setPen(ink);
    const QFont font = fontPx(15, QFont::DemiBold);
    painter.setFont(font);
    // Text starts 14 past the icon and stops 16 before the right edge: a row 320 wide leaves 252,
    // and a longer text is cut with an ellipsis.
    const QRectF text(52, 0, width() - 52 - 16, height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(font).elidedText(m_row.text, Qt::ElideRight, text.width()));
}

void _ActionRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Acting on release lets the user back out: Qt sends the release to the pressed row even when
    // the pointer has left it, and the rect test then ignores it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // Sent as int because the sheet is opened with show<int>; showJournalEntryActionsSheet()
        // casts it back.
        closePopup(this, QVariant::fromValue(int(m_row.action)));
    }
}

// ---- _ActionsSheet ----

_ActionsSheet::_ActionsSheet(const JournalEntry &entry, QWidget *parent)
    : QWidget(parent)
    , m_heading(journalActionsHeading(entry))
{
    setObjectName(QStringLiteral("JournalActionsSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(0);
    auto *heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("JournalActionsHeading"));
    // Keeps any markup in the heading from being interpreted as rich text; it is shown as typed.
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignHCenter);
    const QFont font = fontPx(14, QFont::DemiBold);
    heading->setFont(font);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(css(AppColors::textSecondary())));
    // One line, cut with an ellipsis at the sheet's width.
    heading->setText(QFontMetricsF(font).elidedText(m_heading, Qt::ElideRight, 560));
    column->addWidget(heading);
    column->addSpacing(12);
    // Rows appear in the order the list gives them, and which actions an entry offers is decided
    // there, not here.
    for (const JournalEntryActionRow &row : journalEntryActionRows(entry)) {
        auto *view = new _ActionRow(row, this);
        m_rows.append(view);
        column->addWidget(view);
        column->addSpacing(8);
    }
}

void _ActionsSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}

// ---- _LabelDialog ----

_LabelDialog::_LabelDialog(JournalStore &store, JournalEntry entry, QStringList suggestions, QWidget *parent)
    : QWidget(parent)
    , m_store(&store)
    , m_entry(std::move(entry))
{
    setObjectName(QStringLiteral("JournalLabelDialog"));
    setMinimumWidth(320);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 16, 12);
    column->setSpacing(10);
    auto *title = new QLabel(QStringLiteral("Label"), this);
    title->setFont(fontPx(20, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(css(AppColors::text())));
    column->addWidget(title);
    m_field = new QLineEdit(m_entry.label, this);
    // Also cuts a stored label that is longer than the limit, so saving such an entry unchanged
    // shortens its label.
    m_field->setMaxLength(kJournalLabelMaxLength);
    m_field->setPlaceholderText(QStringLiteral("e.g. Sermon series"));
    m_field->setFont(fontPx(15));
    m_field->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; border: none; border-bottom: 1px solid %2; "
                                          "padding: 6px 0; }")
                               .arg(css(AppColors::text()), css(AppColors::primary())));
    column->addWidget(m_field);
    auto *counter = new QLabel(this);
    counter->setAlignment(Qt::AlignRight);
    counter->setFont(fontPx(11));
    counter->setStyleSheet(QStringLiteral("color: %1;").arg(css(AppColors::textMuted())));
    // Counts UTF-16 units, the same measure the field's limit uses, so the counter reaches the
    // maximum exactly when typing stops being accepted.
    auto count = [this, counter] { counter->setText(QStringLiteral("%1/%2").arg(m_field->text().size()).arg(kJournalLabelMaxLength)); };
    // Called once by hand, because the field got its text before the signal was connected.
    count();
    // With the counter as context, the connection ends when the label is destroyed.
    connect(m_field, &QLineEdit::textChanged, counter, count);
    column->addWidget(counter);
    if (!suggestions.isEmpty()) {
        auto *chips = new WrapRow(6, 6, this);
        for (const QString &label : suggestions) {
            auto *chip = new QPushButton(label, chips);
            chip->setObjectName(QStringLiteral("JournalLabelSuggestion"));
            chip->setCursor(Qt::PointingHandCursor);
            chip->setFont(fontPx(12, QFont::DemiBold));
            chip->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 13px; "
                                               "padding: 4px 10px; }")
                                    .arg(css(AppColors::textSecondary()), css(AppColors::background()), css(AppColors::border())));
            // Fills the field without saving.
            connect(chip, &QPushButton::clicked, this, [this, label] { m_field->setText(label); });
            chips->add(chip);
            m_chips.append(chip);
        }
        column->addWidget(chips);
    }
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    // An entry without a label has nothing to remove, so the button is left out.
    if (!m_entry.label.isEmpty()) {
        m_remove = textButton(QStringLiteral("Remove"), AppColors::textSecondary(), false, this);
        connect(m_remove, &QPushButton::clicked, this, [this] {
            // Removing is saving an empty field: _save() reads the text, so the field has to be
            // cleared first.
            m_field->clear();
            fireAndForget(_save(), QStringLiteral("[JournalLabelDialog] remove"));
        });
        actions->addWidget(m_remove);
    }
    m_cancel = textButton(QStringLiteral("Cancel"), AppColors::textSecondary(), false, this);
    connect(m_cancel, &QPushButton::clicked, this, [this] { closePopup(this); });
    actions->addWidget(m_cancel);
    m_save = textButton(QStringLiteral("Save"), AppColors::text(), true, this);
    connect(m_save, &QPushButton::clicked, this, [this] { fireAndForget(_save(), QStringLiteral("[JournalLabelDialog] save")); });
    actions->addWidget(m_save);
    column->addLayout(actions);
    // Enter takes the same path as the Save button.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { fireAndForget(_save(), QStringLiteral("[JournalLabelDialog] save")); });
    m_field->setFocus();
}

Task<> _LabelDialog::_save()
{
    // Save, Remove and Enter all lead here; a second one arriving while the update is under way
    // returns without storing again.
    if (m_saving || !m_store) {
        co_return;
    }
    m_saving = true;
    // The dialog can be closed and destroyed while the update is awaited. After the wait only this
    // pointer tells whether members may still be touched, so the popup is closed through it.
    const QPointer<_LabelDialog> self(this);
    // The text is read before the wait, so later typing does not change what is stored.
    const JournalEntry labelled = journalEntryWithLabel(m_entry, m_field->text());
    auto update = m_store->updateEntry(labelled);
    co_await update;
    if (self) {
        closePopup(self, QVariant::fromValue(1));
    }
}

// ---- the runner ----

Task<std::optional<JournalEntryAction>> showJournalEntryActionsSheet(QWidget *context, JournalEntry entry)
{
    auto *sheet = new _ActionsSheet(entry);
    SheetShape shape;
    shape.radius = 20;
    shape.fill = AppColors::scaffold();
    auto shown = SheetHost::show<int>(context, sheet, SheetHost::defaultOptions(), shape);
    const std::optional<int> chosen = co_await shown;
    // No value means the sheet was closed without a choice.
    if (!chosen) {
        co_return std::nullopt;
    }
    co_return static_cast<JournalEntryAction>(*chosen);
}

Task<bool> journalEntryAuthGate(JournalEntryActionDeps deps)
{
    // A callback in deps, where set, takes the place of the platform's authentication, both for
    // this question and for the prompt below.
    auto available = deps.authAvailable ? deps.authAvailable() : BiometricAuth::isAvailable();
    if (!co_await available) {
        // Without local authentication the lock only hides the entry from the list.
        co_return true;
    }
    auto asked = deps.authenticate ? deps.authenticate(kJournalUnlockReason) : BiometricAuth::authenticate(kJournalUnlockReason);
    co_return co_await asked;
}

// Gives true only after the entry has been removed; a missing context, a dismissed dialog, Cancel
// or a store that has gone all give false.
Task<bool> confirmDeleteJournalEntry(QPointer<QWidget> context, JournalStore &store, JournalEntry entry)
{
    if (!context) {
        co_return false;
    }
    // Taken before the dialog opens: the reference would dangle if the store were destroyed
    // meanwhile, while this pointer turns null.
    const QPointer<JournalStore> journal(&store);
    AlertDialogSpec spec;
    spec.title = QStringLiteral("Delete entry");
    spec.message = journalDeleteMessage(entry);
    spec.actions = {AlertAction{QStringLiteral("Cancel"), 0}, AlertAction{QStringLiteral("Delete"), 1, AlertAction::Tone::danger}};
    spec.objectName = QStringLiteral("JournalDeleteDialog");
    auto asked = showAlertDialog(context, spec);
    const std::optional<int> answer = co_await asked;
    // A dismissed dialog gives an empty optional, which differs from 1 just as Cancel's 0 does, so
    // only Delete passes.
    if (answer != 1 || !journal) {
        co_return false;
    }
    auto removing = journal->removeEntry(entry.id);
    co_await removing;
    co_return true;
}

Task<> showJournalLabelDialog(QPointer<QWidget> context, JournalEntry entry, JournalStore &store)
{
    if (!context) {
        co_return;
    }
    // The suggestions are worked out once, from the entries as they stand when the dialog opens.
    auto *dialog = new _LabelDialog(store, entry, journalLabelSuggestions(store.entries(), entry.id));
    auto shown = DialogHost::show<int>(context, dialog);
    // The result is not used, since the dialog stores the label itself; waiting only makes this
    // task end when the dialog does.
    co_await shown;
}

Task<> _share(QPointer<QWidget> context, JournalEntry entry, JournalEntryActionDeps deps)
{
    // Remembered in a flag because C++ does not allow co_await inside a catch handler; the message
    // is shown after it.
    bool failed = false;
    try {
        auto building = buildJournalEntryPdf(entry);
        const QByteArray bytes = co_await building;
        // An empty folder from either source is treated as a failure and ends in the same message
        // as a failed write.
        const QString folder = deps.shareDirectory.isEmpty() ? shareCardShareDirectory() : deps.shareDirectory;
        if (folder.isEmpty()) {
            throw std::runtime_error("no share folder");
        }
        // Only the sanitised name, inside the private share folder.
        const QString name = journalPdfFilename(entry);
        const QString path = QDir(folder).filePath(name);
        // QSaveFile writes to a temporary file and puts it at the path on commit, so a failed
        // write leaves an earlier PDF of that name as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            throw std::runtime_error(file.errorString().toStdString());
        }
        // Asked for before the first byte is written, so the content is not written first and
        // restricted afterwards.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A short write counts as a failure too. The commit has to come before sharing, as nothing
        // stands at the path until then.
        if (file.write(bytes) != bytes.size() || !file.commit()) {
            throw std::runtime_error(file.errorString().toStdString());
        }
        // The widget may have gone while the PDF was being built; the file is then written but no
        // share sheet opens.
        if (context) {
            const QString pdf = QStringLiteral("application/pdf");
            auto sharing = deps.shareFile ? deps.shareFile(context, path, pdf, name, entry.title)
                                          : ViewFactory<FileShareSheetView>::make(context, path, pdf, name, entry.title);
            co_await sharing;
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[JournalShare] ") + QString::fromUtf8(error.what()));
        failed = true;
    }
    // Tested again because the share sheet is awaited too, and the widget may have been destroyed
    // by then.
    if (failed && context) {
        co_await SnackHost::show(context, SnackSpec{kJournalPdfFailedMessage, SnackDuration::standard});
    }
}

// The entry and deps are taken by value, so they live in the coroutine across its waits. The store
// is a reference: it is used directly only before the first wait of a case, and through the
// guarded pointer after it.
Task<> runJournalEntryAction(
    QPointer<QWidget> context, JournalStore &store, JournalEntry entry, JournalEntryAction action, JournalEntryActionDeps deps)
{
    const QPointer<JournalStore> journal(&store);
    switch (action) {
    case JournalEntryAction::pin: {
        JournalEntry pinned = entry;
        // Works on a copy, so the same action pins and unpins: it stores the opposite of what the
        // passed entry held.
        pinned.pinned = !entry.pinned;
        co_await store.updateEntry(pinned);
        break;
    }
    case JournalEntryAction::label:
        co_await showJournalLabelDialog(context, entry, store);
        break;
    case JournalEntryAction::lock: {
        // Locking asks for nothing and is stored at once; only unlocking goes through the gate
        // below.
        if (!entry.locked) {
            JournalEntry locked = entry;
            locked.locked = true;
            co_await store.updateEntry(locked);
            break;
        }
        auto gate = journalEntryAuthGate(deps);
        const bool allowed = co_await gate;
        // Refused, or the store was destroyed while the prompt was open: the entry stays locked.
        if (!allowed || !journal) {
            break;
        }
        JournalEntry unlocked = entry;
        unlocked.locked = false;
        co_await journal->updateEntry(unlocked);
        break;
    }
    case JournalEntryAction::share:
        co_await _share(context, entry, deps);
        break;
    case JournalEntryAction::duplicate: {
        // A clock given in deps replaces the system's, which makes the time used for the copy
        // controllable.
        const JournalEntry copy = _duplicate(entry, deps.clock ? *deps.clock : Clock::system());
        co_await store.addEntry(copy);
        // A copy of an entry still being processed runs its own ingest, so it ends like any
        // other entry instead of spinning for ever.
        if (copy.status == JournalIngestStatus::processing && journal) {
            // Started only after the copy has been added, and not awaited, so this action ends
            // while the ingest goes on.
            fireAndForget(retryJournalIngest(copy, *journal), QStringLiteral("[JournalActions] copy ingest"));
        }
        break;
    }
    case JournalEntryAction::delete_:
        // The answer is dropped: after a refusal there is nothing left to do here.
        co_await confirmDeleteJournalEntry(context, store, entry);
        break;
    }
}
