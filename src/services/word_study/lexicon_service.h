#pragma once

#include <QList>
#include <QString>

// One lexicon the word study consults: where its rows live at the backend and which
// Strong's prefix ("G" or "H") it serves.
struct LexiconSourceConfig
{
    QString id;
    QString name;
    QString table;
    // Lower comes first where no preferred order decides.
    int rank = 0;
    QString prefix;
};

// The lexicon lookups of word study. So far only the fixed list of sources lives here.
class LexiconService
{
public:
    // The seven sources in their fixed order, which is also the default preferred order.
    static const QList<LexiconSourceConfig> &availableSources();
};
