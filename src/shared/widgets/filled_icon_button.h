#pragma once

#include "utils/color.h"

#include <QFont>
#include <QString>

#include <functional>

class QPushButton;
class QWidget;

// How a filled button with an icon before its label looks: both in `ink` on the primary
// colour, the label at `fontPx` in `weight`, `verticalPadding` above and below.
struct FilledIconButtonLook
{
    QString label;
    QString icon;
    Color ink;
    double radius = 12;
    int minHeight = 46;
    double fontPx = 15;
    QFont::Weight weight = QFont::DemiBold;
    int verticalPadding = 0;
    // The icon's size in the button; 0 leaves the style's.
    int iconSize = 0;
};

// A full-width filled button at the foot of a sheet (the preview sheets' "Open In Bible",
// "Add as reference", "Reference this section"). A click runs `onTap` (a throw is caught
// and logged, as everywhere a click runs a callback).
QPushButton *filledIconButton(const QString &objectName, const FilledIconButtonLook &look, std::function<void()> onTap, QWidget *parent);

// The scripture preview sheets' "Open In Bible": the book icon, 46 px tall, corners of 12.
QPushButton *openInBibleButton(const QString &objectName, Color ink, std::function<void()> onOpen, QWidget *parent);
