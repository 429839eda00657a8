#pragma once

#include <QString>

class QWidget;

// What other features show of the councils (features/councils), filled by
// `installFeatureViews`.

// The link from a text to the councils it came from, placed under a confession's hero and
// a letter's masthead: the page's confession document id or letter id, the other empty.
struct CouncilBacklinkView
{
    static constexpr const char *name = "council backlink";
    using Signature = QWidget *(QString documentId, QString letterId, QWidget *parent);
};
