/*
 * Builds an alert dialog from a spec and shows it as a popup that yields an int. makeAlertDialog()
 * lays out the title, the optional message and a row of buttons, each wired to close the popup
 * with its action's answer. showAlertDialog() hands that widget to DialogHost and awaits the
 * answer.
 */
#include "shared/widgets/alert_dialog.h"

#include "shared/state/app_colors.h"
// The route header reads its navigator's type in an inline member: include it first.
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/literal_button_text.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/swipe_to_delete.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Color alertActionColor(AlertAction::Tone tone)
{
    switch (tone) {
    // Both tones share this colour but use it differently: as the label of a primary action, as
    // the background of a filled one.
    case AlertAction::Tone::primary:
    case AlertAction::Tone::filled:
        return AppColors::primary();
    case AlertAction::Tone::danger:
        return kSwipeDeleteRed;
    case AlertAction::Tone::plain:
        break;
    }
    return AppColors::textSecondary();
}

} // namespace

// The widget is returned without a parent, so the caller has to give it an owner.
QWidget *makeAlertDialog(const AlertDialogSpec &spec)
{
    auto *dialog = new QWidget;
    dialog->setObjectName(spec.objectName);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 16);
    layout->setSpacing(12);
    QLabel *title = plainTextLabel(spec.title, fontPx(18, QFont::DemiBold), AppColors::text(), dialog, true);
    title->setObjectName(QStringLiteral("AlertTitle"));
    layout->addWidget(title);
    // Without a message no label is added, so no empty row and extra spacing is left.
    if (!spec.message.isEmpty()) {
        QLabel *body = plainTextLabel(spec.message, fontPx(14), AppColors::textSecondary(), dialog, true);
        body->setObjectName(QStringLiteral("AlertMessage"));
        layout->addWidget(body);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    // The stretch comes first and pushes the buttons to the row's end.
    buttons->addStretch(1);
    for (const AlertAction &action : spec.actions) {
        auto *button = new QPushButton(literalButtonText(action.label), dialog);
        button->setObjectName(action.label);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        const bool filled = action.tone == AlertAction::Tone::filled;
        button->setFont(fontPx(14, action.tone == AlertAction::Tone::primary || filled || action.bold ? QFont::Bold : QFont::DemiBold));
        // An action's own colour wins over the tone's. On a filled button it becomes the
        // background, and the label colour is worked out from it.
        const Color color = action.color.value_or(alertActionColor(action.tone));
        if (filled) {
            // At the minimum height of 20 plus 8 of padding above and below, the button is 36
            // high, so a radius of 18 rounds its ends fully.
            button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 18px; "
                                                 "padding: 8px 18px; min-height: 20px; }")
                                      .arg(toQColor(color).name(QColor::HexArgb), toQColor(legibleOn(color)).name(QColor::HexArgb)));
        } else {
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, toQColor(color));
            button->setPalette(palette);
        }
        // Copied because the click comes after this loop, when the reference to the action may be
        // gone. It stays an int to match show<int>() below.
        const int answer = action.answer;
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, answer] { closePopup(dialog, QVariant::fromValue(answer)); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    dialog->setMinimumWidth(300);
    dialog->setMaximumWidth(460);
    return dialog;
}

// Takes the spec by value so that the coroutine holds its own copy.
Task<std::optional<int>> showAlertDialog(QWidget *context, AlertDialogSpec spec)
{
    PopupRoute::Options options = DialogHost::defaultOptions();
    options.barrierDismissible = spec.barrierDismissible;
    auto showing = DialogHost::show<int>(context, makeAlertDialog(spec), options);
    co_return co_await showing;
}
