#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

// Material icons by name ("arrow_back", "menu"), drawn from the Material Icons font that
// the setup script installs. Icons the font does not have, or a missing font, draw
// nothing.
class MaterialIcons
{
public:
    MaterialIcons() = delete;

    // The font at `size` logical pixels; its family is empty when the font is missing.
    static QFont font(double size);
    // The icon's character, or a null QChar for a name the app does not use.
    static QChar codepoint(const QString &name);
    // Draws the icon centred in `box` at `size` logical pixels.
    static void paint(QPainter &painter, const QRectF &box, const QString &name, const QColor &color, double size);
    static bool available();
    // The icon as a toolkit icon for buttons, sharp at pixel ratios 1 and 2.
    static QIcon icon(const QString &name, const QColor &color, double size);
};
