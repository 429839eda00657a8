/*
 * Builds a ready-styled push button whose icon is painted at the screen's pixel density and whose
 * click runs the callback through runGuarded.
 */
#include "shared/widgets/open_in_bible_button.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

QPushButton *openInBibleButton(const QString &objectName, Color ink, std::function<void()> onOpen, QWidget *parent)
{
    auto *open = new QPushButton(QStringLiteral("Open In Bible"), parent);
    open->setObjectName(objectName);
    open->setCursor(Qt::PointingHandCursor);
    open->setMinimumHeight(46);
    open->setFont(fontPx(15, QFont::DemiBold));
    // Without a parent the ratio is 1. At 1.5 the pixmap is 30 by 30 device pixels, still painted
    // in 20 by 20 logical units.
    const qreal ratio = parent ? parent->devicePixelRatioF() : 1.0;
    QPixmap book(int(20 * ratio), int(20 * ratio));
    book.setDevicePixelRatio(ratio);
    book.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is copied into the icon.
        QPainter painter(&book);
        MaterialIcons::paint(painter, QRectF(0, 0, 20, 20), QStringLiteral("menu_book"), toQColor(ink), 20);
    }
    open->setIcon(QIcon(book));
    open->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; }")
                            .arg(toQColor(AppColors::primary()).name(), toQColor(ink).name()));
    // The lambda owns the callback, and an empty one makes the click do nothing.
    QObject::connect(open, &QPushButton::clicked, open, [onOpen = std::move(onOpen)] {
        runGuarded([&] {
            if (onOpen) {
                onOpen();
            }
        });
    });
    return open;
}
