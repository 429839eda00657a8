#pragma once

class QLineEdit;

// A text field drawn by its own box (a search pill, a map's field): no frame, no
// background and no padding of the app's field style, so only its text, hint and cursor
// show.
void makeBareLineEdit(QLineEdit *field);
