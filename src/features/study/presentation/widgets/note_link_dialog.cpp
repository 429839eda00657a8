/*
 * Lets the user edit or remove a link in a small popup and hands the result back to an awaiting
 * caller. The constructor wires the controls to closePopup(), whose QVariant carries the text out.
 * showNoteLinkDialog() creates the widget, shows it through DialogHost and returns that text as an
 * optional string.
 */
#include "features/study/presentation/widgets/note_link_dialog.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The button has no parent yet; the dialog's layout adopts it. Its colour is written into the
// style sheet here and does not follow later palette changes.
QPushButton *noteLinkAction(const QString &text, Color color)
{
    auto *button = new QPushButton(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontPx(14, QFont::DemiBold));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px 12px; }").arg(toQColor(color).name()));
    return button;
}

} // namespace

NoteLinkDialog::NoteLinkDialog(QString initial, QWidget *parent)
    : QWidget(parent)
    , m_c(new QLineEdit(initial))
    , m_remove(noteLinkAction(QStringLiteral("Remove"), AppColors::textMuted()))
    , m_save(noteLinkAction(QStringLiteral("Save"), AppColors::primary()))
{
    setObjectName(QStringLiteral("NoteLinkDialog"));
    setMinimumWidth(300);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 12);
    column->setSpacing(14);
    auto *title = new QLabel(QStringLiteral("Link"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(fontPx(20, QFont::Bold));
    setTextColor(title, AppColors::text());
    column->addWidget(title);
    m_c->setPlaceholderText(QStringLiteral("https://\u2026"));
    m_c->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    column->addWidget(m_c);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(m_remove);
    actions->addWidget(m_save);
    // Adding the filled row to the dialog's column is what makes the dialog the parent of both
    // buttons.
    column->addLayout(actions);
    m_save->setDefault(true);

    // Shared by the button and the Enter key, so both trim the same way. A field of blanks
    // therefore saves as empty text, which is also what Remove sends.
    const auto save = [this] { closePopup(this, QVariant(m_c->text().trimmed())); };
    connect(m_save, &QPushButton::clicked, this, save);
    connect(m_c, &QLineEdit::returnPressed, this, save);
    // Wraps an empty string instead of passing an invalid QVariant, so the result still holds a
    // QString.
    connect(m_remove, &QPushButton::clicked, this, [this] { closePopup(this, QVariant(QString())); });
}

void NoteLinkDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus is requested once control is back in the event loop, after the show event is done.
    // With the field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_c, [field = m_c] { field->setFocus(); });
}

Task<std::optional<QString>> showNoteLinkDialog(QWidget *context, QString initial)
{
    return DialogHost::show<QString>(context, new NoteLinkDialog(std::move(initial)));
}
