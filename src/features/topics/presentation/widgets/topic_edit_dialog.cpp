/*
 * Builds the popups that edit a topic, pick its colour and confirm its deletion, and runs the work
 * behind their buttons. In the edit dialog the fields write into a form state, and the state's
 * edited signal redraws the colour row and the optional separate-save block. Saving, saving
 * separately and deleting run as coroutines that await the state and hand its outcome to one
 * function, which closes the popup, shows a snack or does nothing. These coroutines hold the
 * dialog through a QPointer, because it can be destroyed while they wait. Answers travel through
 * closePopup to the coroutine that showed the dialog.
 */
#include "features/topics/presentation/widgets/topic_edit_dialog.h"

#include "features/topics/domain/topic_edit_rules.h"
#include "features/topics/presentation/widgets/topic_form_fields.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hsv_color_picker.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Shared by the edit dialog's Delete button and the confirmation's Delete action, so the two stay
// the same red.
constexpr Color kTopicDeleteRed = Color::argb(0xFFC4453B);

// The label doubles as the object name, so rewording a button also changes the name that findChild
// or a style sheet would match.
QPushButton *topicDialogButton(const QString &label, Color color, bool bold, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setObjectName(label);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontPx(14, bold ? QFont::Bold : QFont::DemiBold));
    setButtonTextColor(button, color);
    return button;
}

QLabel *topicDialogTitle(const QString &text, QWidget *parent)
{
    return plainTextLabel(text, fontPx(18, QFont::DemiBold), AppColors::text(), parent, true);
}

} // namespace

// --- colour ------------------------------------------------------------------------------

TopicColorPickerDialog::TopicColorPickerDialog(const QString &current, QWidget *parent)
    : QWidget(parent)
    , m_start(TopicEditRules::topicHexFromColor(TopicEditRules::colorFromTopicHex(current).value_or(AppColors::primary())))
{
    setObjectName(QStringLiteral("TopicColorPickerDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 16);
    column->setSpacing(14);
    column->addWidget(topicDialogTitle(QStringLiteral("Pick a color"), this));
    auto *box = new QWidget(this);
    box->setFixedWidth(320);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(10, 0, 10, 0);
    // The dereference relies on m_start being the output of topicHexFromColor, not the caller's
    // text: an unreadable text has already been replaced by the primary colour.
    m_picker = new HsvColorPicker(toQColor(*TopicEditRules::colorFromTopicHex(m_start)), box);
    // 300 is the 320 px box less its 10 px margin on each side; the height follows from that
    // width, so change the three numbers together.
    m_picker->setFixedSize(300, m_picker->heightForWidth(300));
    boxLayout->addWidget(m_picker);
    column->addWidget(box, 0, Qt::AlignHCenter);
    // m_recorded stays empty until the picker reports a change, which lets selection() tell an
    // untouched picker from a used one. Each report overwrites the last.
    connect(m_picker, &HsvColorPicker::colorChanged, this,
        [this](const QColor &color) { m_recorded = TopicEditRules::topicHexFromComponents(color.redF(), color.greenF(), color.blueF()); });
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton *cancel = topicDialogButton(QStringLiteral("Cancel"), AppColors::textSecondary(), false, this);
    connect(cancel, &QPushButton::clicked, this, [this] { closePopup(this); });
    row->addWidget(cancel);
    QPushButton *select = topicDialogButton(QStringLiteral("Select"), AppColors::primary(), true, this);
    // selection() is read at the click, not when the button is built, so the latest colour is the
    // one answered.
    connect(select, &QPushButton::clicked, this, [this] { closePopup(this, QVariant(selection())); });
    row->addWidget(select);
    column->addLayout(row);
    m_picker->setFocus();
}

QString TopicColorPickerDialog::selection() const
{
    return m_recorded.value_or(m_start);
}

Task<std::optional<QString>> pickTopicColorHex(QWidget *context, QString current)
{
    auto showing = DialogHost::show<QString>(context, new TopicColorPickerDialog(current));
    co_return co_await showing;
}

Task<bool> confirmDeleteTopic(QWidget *context, QString name)
{
    // These values are the ids the alert answers with, compared again at the end.
    enum { cancel = 0, remove = 1 };
    AlertDialogSpec spec;
    spec.title = QStringLiteral("Delete “") + name + QStringLiteral("”?");
    spec.message = QStringLiteral(
        "This removes the topic from every passage, note, and verse note tagged with it. Letters and hymns previously tagged with this "
        "topic remain in their catalogs but lose this tag.");
    // The topic screens' own red, bold.
    spec.actions = {{QStringLiteral("Cancel"), cancel, AlertAction::Tone::plain},
        {QStringLiteral("Delete"), remove, AlertAction::Tone::danger, kTopicDeleteRed, true}};
    spec.objectName = QStringLiteral("TopicDeleteDialog");
    auto asking = showAlertDialog(context, std::move(spec));
    const std::optional<int> answer = co_await asking;
    // An empty optional never equals remove, so an alert closed without an answer counts as a
    // refusal, just like Cancel.
    co_return answer == remove;
}

// --- edit dialog -------------------------------------------------------------------------

EditTopicDialog::EditTopicDialog(Topic topic, EditTopicDialogDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("EditTopicDialog"));
    // Each dependency falls back on its own, so a caller can replace one, such as the colour
    // picker, and keep the app's for the rest.
    if (!m_deps.study) {
        m_deps.study = &AppStores::instance().study();
    }
    if (!m_deps.results) {
        m_deps.results = &AppStores::instance().topicScanResults();
    }
    if (!m_deps.pickColor) {
        m_deps.pickColor = pickTopicColorHex;
    }
    if (!m_deps.confirmDelete) {
        m_deps.confirmDelete = confirmDeleteTopic;
    }
    // Both store pointers are dereferenced here, so the fallbacks above must run first. The dialog
    // is the state's parent and deletes it.
    m_state = new EditTopicFormState(std::move(topic), *m_deps.study, *m_deps.results, this);
    setMinimumWidth(340);
    setMaximumWidth(520);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 16);
    column->setSpacing(6);
    column->addWidget(topicDialogTitle(QStringLiteral("Edit Topic"), this));
    column->addSpacing(10);
    column->addWidget(topicFormFieldLabel(QStringLiteral("Name")));
    m_name = new QLineEdit(m_state->name(), this);
    m_name->setPlaceholderText(QStringLiteral("Topic name"));
    styleTopicFormField(m_name);
    column->addWidget(m_name);
    column->addSpacing(10);
    column->addWidget(topicFormFieldLabel(QStringLiteral("Description")));
    m_description = new QPlainTextEdit(m_state->description(), this);
    m_description->setPlaceholderText(QStringLiteral("Short description"));
    styleTopicFormField(m_description);
    // Room for three lines plus 22 px, rounded up so that no fraction is cut: a line spacing of
    // 17.5 gives 52.5 + 22 = 74.5, hence 75. The font is read after styling, so one set there is
    // the one measured.
    m_description->setFixedHeight(int(std::ceil(QFontMetricsF(m_description->font()).lineSpacing() * 3 + 22)));
    column->addWidget(m_description);
    column->addSpacing(10);
    column->addWidget(topicFormFieldLabel(QStringLiteral("Color")));
    m_color = new TopicColorRow([this] { fireAndForget(runPickColor(this), QStringLiteral("EditTopicDialog")); }, this);
    m_color->setColorText(m_state->color());
    column->addWidget(m_color);
    column->addSpacing(12);

    // An empty layout that holds the place between the colour row and the buttons; rebuildActions
    // fills it or leaves it empty.
    m_block = new QVBoxLayout;
    m_block->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_block);

    auto *row = new QHBoxLayout;
    m_delete = topicDialogButton(QStringLiteral("Delete"), kTopicDeleteRed, false, this);
    connect(m_delete, &QPushButton::clicked, this, [this] { fireAndForget(runDelete(this), QStringLiteral("EditTopicDialog")); });
    row->addWidget(m_delete);
    row->addStretch(1);
    m_cancel = topicDialogButton(QStringLiteral("Cancel"), AppColors::textSecondary(), false, this);
    connect(m_cancel, &QPushButton::clicked, this, [this] { closePopup(this); });
    row->addWidget(m_cancel);
    m_save = topicDialogButton(QStringLiteral("Save"), AppColors::primary(), true, this);
    connect(m_save, &QPushButton::clicked, this, [this] { fireAndForget(runSave(this), QStringLiteral("EditTopicDialog")); });
    row->addWidget(m_save);
    column->addLayout(row);

    // The fields write into the state, and every edit asks for the action block again.
    connect(m_name, &QLineEdit::textChanged, m_state, &TopicFormState::setName);
    // QPlainTextEdit's textChanged carries no text, unlike QLineEdit's, so the lambda fetches it.
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] { m_state->setDescription(m_description->toPlainText()); });
    connect(m_state, &TopicFormState::edited, this, &EditTopicDialog::rebuildActions);
    // The first build needs a direct call, after the colour row and m_block exist, since both are
    // used there.
    rebuildActions();
}

// Throws the block away and builds it anew from the state's current answers. The name and
// description fields are left alone, so typing keeps its cursor.
void EditTopicDialog::rebuildActions()
{
    ++m_builds;
    // runPickColor changes only the state; a picked colour reaches the row through this line.
    m_color->setColorText(m_state->color());
    if (m_blockBox) {
        // deleteLater waits for the event loop, so a button in the block is not destroyed while
        // its own signal is running. Until then hide() keeps the old block off the screen. The
        // pointers are cleared because the children go with the box.
        m_blockBox->deleteLater();
        m_blockBox->hide();
        m_blockBox = nullptr;
        m_separate = nullptr;
        m_note = nullptr;
        m_tip = nullptr;
    }
    // Leaving here keeps the block's pointers null, which is how the accessors report that nothing
    // is offered.
    if (!m_state->offersSeparateSave()) {
        return;
    }
    m_blockBox = new QWidget(this);
    auto *box = new QVBoxLayout(m_blockBox);
    box->setContentsMargins(0, 0, 0, 8);
    box->setSpacing(6);
    // The note and the tip are decided separately, so the block can show both, one or neither; the
    // pointer of an absent one stays null.
    if (m_state->showsRewriteNote()) {
        m_note = plainTextLabel(
            QStringLiteral("This looks like a different definition — 'Save as a separate topic' keeps the original and its data intact."),
            fontPx(12), AppColors::textMuted(), m_blockBox, true);
        box->addWidget(m_note);
    }
    if (m_state->showsNameTip()) {
        m_tip = plainTextLabel(QStringLiteral("Tip: give the separate topic a distinct name so the two are easy to tell apart."),
            fontPx(12), AppColors::warning(), m_blockBox, true);
        box->addWidget(m_tip);
    }
    auto *separate = topicDialogButton(QStringLiteral("Save as a separate topic"), AppColors::primary(), true, m_blockBox);
    connect(separate, &QPushButton::clicked, this, [this] { fireAndForget(runSaveAsNew(this), QStringLiteral("EditTopicDialog")); });
    box->addWidget(separate, 0, Qt::AlignLeft);
    m_separate = separate;
    m_block->addWidget(m_blockBox);
}

// The common end of save, separate save and delete. Only done closes the dialog; after the other
// outcomes it stays open with its fields as they are.
void EditTopicDialog::finish(const TopicFormOutcome &outcome)
{
    switch (outcome.kind) {
    case TopicFormOutcome::Kind::done:
        // Without a result an invalid QVariant is passed, which the caller receives as none.
        closePopup(this, outcome.result ? QVariant(*outcome.result) : QVariant());
        break;
    case TopicFormOutcome::Kind::failed:
        fireAndForget(SnackHost::show(this, SnackSpec{.text = outcome.message}), QStringLiteral("EditTopicDialog"));
        break;
    // Neither outcome shows a message here.
    case TopicFormOutcome::Kind::ignored:
    case TopicFormOutcome::Kind::missingName:
        break;
    }
}

// Static, with the QPointer kept in the coroutine's own frame, so that after the wait it can be
// tested without touching a dialog that may be gone.
Task<> EditTopicDialog::runSave(QPointer<EditTopicDialog> dialog)
{
    auto saving = dialog->m_state->save();
    const TopicFormOutcome outcome = co_await saving;
    if (dialog) {
        dialog->finish(outcome);
    }
}

Task<> EditTopicDialog::runSaveAsNew(QPointer<EditTopicDialog> dialog)
{
    auto saving = dialog->m_state->saveAsNew();
    const TopicFormOutcome outcome = co_await saving;
    if (dialog) {
        dialog->finish(outcome);
    }
}

Task<> EditTopicDialog::runDelete(QPointer<EditTopicDialog> dialog)
{
    // Checked before asking, so the user isn't questioned about a delete while the state is busy.
    if (dialog->m_state->busy()) {
        co_return;
    }
    // The question names the topic by topic().name, not by name(), the value the name field edits.
    auto asking = dialog->m_deps.confirmDelete(dialog, dialog->m_state->topic().name);
    const bool confirmed = co_await asking;
    // The dialog may have gone while the question was open, so it is tested again before remove()
    // is reached through it.
    if (!confirmed || !dialog) {
        co_return;
    }
    auto removing = dialog->m_state->remove();
    const TopicFormOutcome outcome = co_await removing;
    if (dialog) {
        dialog->finish(outcome);
    }
}

Task<> EditTopicDialog::runPickColor(QPointer<EditTopicDialog> dialog)
{
    auto picking = dialog->m_deps.pickColor(dialog, dialog->m_state->color());
    const std::optional<QString> picked = co_await picking;
    // A cancelled picker answers none and the colour stays as it was.
    if (picked && dialog) {
        dialog->m_state->setColor(*picked);
    }
}

// Saving in place and cancelling both answer none, so a caller can't tell them apart by the answer
// alone.
Task<std::optional<QString>> showEditTopicDialog(QWidget *context, Topic topic, EditTopicDialogDeps deps)
{
    auto showing = DialogHost::show<QString>(context, new EditTopicDialog(std::move(topic), std::move(deps)));
    co_return co_await showing;
}
