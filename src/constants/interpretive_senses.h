#pragma once

#include <QList>
#include <QString>

// One of the seven senses a passage is read in, by its key and its label.
struct InterpretiveSense
{
    QString key;
    QString label;
};

// "literal", "historical", "poetic", "symbolic", "typological", "allegorical",
// "prophetic", in that order, each labelled with its capitalised name.
const QList<InterpretiveSense> &interpretiveSenses();
