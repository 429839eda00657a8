#pragma once

class QWidget;

// What other features show of the councils (features/councils), filled by
// `installFeatureViews`.

// The link to the councils section, placed under a confession's hero.
struct CouncilBacklinkView
{
    static constexpr const char *name = "council backlink";
    using Signature = QWidget *(QWidget *parent);
};
