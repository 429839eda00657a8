/*
 * Installs a column on the given row, nests the heading's layout in it and returns both for the
 * caller to fill.
 */
#include "shared/widgets/shelf_row_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ShelfRowLayout shelfRowLayout(QWidget *row)
{
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(20, 10, 20, 8);
    heading->setSpacing(8);
    column->addLayout(heading);
    return {column, heading};
}
