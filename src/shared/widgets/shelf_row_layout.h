#pragma once

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// The layout of a shelf row, a heading over a sideways strip of cards (the hymns' categories,
// the letters' traditions): a column without margins or spacing whose first item is the
// heading's row, 20 from the sides, 10 above and 8 below, its parts 8 apart.
struct ShelfRowLayout
{
    QVBoxLayout *column;
    QHBoxLayout *heading;
};
ShelfRowLayout shelfRowLayout(QWidget *row);
