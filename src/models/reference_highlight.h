#pragma once

#include <QString>

// Stand-in: a phrase an AI passage analysis highlighted, as the highlight finder reads it.
// The AI passage analyses define the record with the rest of their results and replace
// this one.
struct ReferenceHighlight
{
    // The phrase as the analysis quoted it.
    QString text;
    // The dimension key (or an interpretive sense key); empty when the analysis gave none.
    QString dimension;

    bool operator==(const ReferenceHighlight &) const = default;
};
