/*
 * Creates a tool button whose click runs the given callback.
 */
#include "features/study/presentation/widgets/analysis/analysis_back_button.h"

#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QToolButton>

QToolButton *analysisBackButton(const Color &color, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), toQColor(color), 22));
    button->setToolTip(QStringLiteral("Back"));
    button->setAccessibleName(QStringLiteral("Back"));
    button->setAutoRaise(true);
    // Calling an empty std::function throws, so a button given none does nothing on a click. The
    // connection holds the callback and ends with the button.
    QObject::connect(button, &QToolButton::clicked, button, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    return button;
}
