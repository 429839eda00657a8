#pragma once

#include "utils/color.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// One action of an alert dialog: its label (also the button's object name) and the
// answer it closes the dialog with.
struct AlertAction
{
    enum class Tone {
        plain,
        // Bold in the primary colour: the action the dialog is about.
        primary,
        // In red: an action that removes something.
        danger,
        // A filled pill in the primary colour, its label in the colour legible on it: the
        // one action a confirmation asks for, set apart from a plain way out.
        filled,
    };

    QString label;
    int answer = 0;
    Tone tone = Tone::plain;
    // A colour of the feature's own instead of the tone's, and a bold label.
    std::optional<Color> color = std::nullopt;
    bool bold = false;
};

struct AlertDialogSpec
{
    QString title;
    QString message;
    QList<AlertAction> actions;
    // False: only an action closes it (Esc still does).
    bool barrierDismissible = true;
    QString objectName = QStringLiteral("AlertDialog");
};

// A dialog on the surface colour: the title, the message as plain text and the actions
// in a row at its end. Built apart from showing it so that tests can look at it.
QWidget *makeAlertDialog(const AlertDialogSpec &spec);

// Shows the dialog on the root navigator of `context` and answers the chosen action's
// answer; nullopt when it was dismissed or no navigator holds `context`.
Task<std::optional<int>> showAlertDialog(QWidget *context, AlertDialogSpec spec);
