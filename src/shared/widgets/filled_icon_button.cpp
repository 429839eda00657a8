/*
 * Builds push buttons that show a painted icon before their label. One builder turns a look into a
 * pixmap, a font and a style sheet and wires the click; the other fills in a look and delegates to
 * it. Colours are read during the build, so a finished button keeps them.
 */
#include "shared/widgets/filled_icon_button.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

QPushButton *filledIconButton(const QString &objectName, const FilledIconButtonLook &look, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new QPushButton(look.label, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(look.minHeight);
    button->setFont(fontPx(look.fontPx, look.weight));
    const qreal ratio = parent ? parent->devicePixelRatioF() : 1.0;
    // Sized in device pixels: at a ratio of 1.5 the pixmap is 30 by 30, while the painting below
    // still works in a 20 by 20 logical box.
    QPixmap icon(int(20 * ratio), int(20 * ratio));
    icon.setDevicePixelRatio(ratio);
    icon.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is copied into the icon.
        QPainter painter(&icon);
        MaterialIcons::paint(painter, QRectF(0, 0, 20, 20), look.icon, toQColor(look.ink), 20);
    }
    button->setIcon(QIcon(icon));
    if (look.iconSize > 0) {
        button->setIconSize(QSize(look.iconSize, look.iconSize));
    }
    QString style = QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px;")
                        .arg(toQColor(AppColors::primary()).name(), toQColor(look.ink).name())
                        .arg(look.radius);
    if (look.verticalPadding > 0) {
        style += QStringLiteral(" padding: %1px 0;").arg(look.verticalPadding);
    }
    button->setStyleSheet(style + QStringLiteral(" }"));
    // With the button as context, the connection ends with it; an empty onTap makes the click do
    // nothing.
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] {
        runGuarded([&] {
            if (onTap) {
                onTap();
            }
        });
    });
    return button;
}

QPushButton *openInBibleButton(const QString &objectName, Color ink, std::function<void()> onOpen, QWidget *parent)
{
    FilledIconButtonLook look;
    look.label = QStringLiteral("Open In Bible");
    look.icon = QStringLiteral("menu_book");
    look.ink = ink;
    return filledIconButton(objectName, look, std::move(onOpen), parent);
}
