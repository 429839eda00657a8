#pragma once

#include <QString>

#include <functional>

class QPushButton;
class QWidget;

// A flat text button in the primary colour, bold, with the pointing hand: the links of the
// study panels ("Refresh", "Try again", "Suggest topics") and the actions of their
// dialogs ("Close", "Not now").
QPushButton *studyTextLink(const QString &text, double px, std::function<void()> onTap, QWidget *parent);
