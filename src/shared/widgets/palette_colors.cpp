/*
 * Colours widgets by copying their current palette, replacing the roles concerned and setting the
 * copy back, so the other roles keep their values. Theme colours pass through toQColor on the way,
 * and hairlineRule gets its colour from fillBackground.
 */
#include "shared/widgets/palette_colors.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPalette>
#include <QWidget>

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void setTextColor(QWidget *widget, Color color)
{
    setTextColor(widget, toQColor(color));
}

void setButtonTextColor(QWidget *button, Color color)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, toQColor(color));
    button->setPalette(palette);
}

void setBareFieldColors(QWidget *field)
{
    QPalette palette = field->palette();
    // A transparent base lets the parent's surface show through behind the text.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, toQColor(AppColors::text()));
    palette.setColor(QPalette::PlaceholderText, toQColor(AppColors::textMuted()));
    field->setPalette(palette);
}

void fillBackground(QWidget *widget, Color color)
{
    // A plain child widget does not paint its Window role by itself, so the palette colour would
    // stay invisible without this.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    widget->setPalette(palette);
}

QWidget *hairlineRule(QWidget *parent, Color color)
{
    auto *rule = new QWidget(parent);
    rule->setFixedHeight(1);
    fillBackground(rule, color);
    return rule;
}
