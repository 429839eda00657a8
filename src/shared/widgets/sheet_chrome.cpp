/*
 * Paints two small fixed-size parts of a sheet, a close button and a grab handle. The button
 * leaves presses to PressableBase, while the handle only paints and handles no drags.
 */
#include "shared/widgets/sheet_chrome.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

SheetCloseButton::SheetCloseButton(std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
{
    setOnTap(std::move(onTap));
    setToolTip(QStringLiteral("Close"));
    markAsSemanticButton(this, QStringLiteral("Close"));
    setFixedSize(36, 36);
}

void SheetCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The mark is 22 px inside the 36 px square, so the press area reaches past what is drawn.
    MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("close"), toQColor(AppColors::textMuted()), 22);
}

SheetGrabHandle::SheetGrabHandle(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(36, 4);
}

void SheetGrabHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Radius 2 is half the height, which rounds the ends fully.
    paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::border()), 2);
}
