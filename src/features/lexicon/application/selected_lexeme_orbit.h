#pragma once

#include "features/lexicon/application/lexeme_orbit_provider.h"

#include <QObject>

#include <memory>

class LexiconProviders;

// The orbit map of the word the lexicon page shows, for the views that are not given a
// word of their own. Holds nothing itself: a view keeps the value it was handed, and the
// per-word maps keep each one for their time after that.
class SelectedLexemeOrbit : public QObject
{
    Q_OBJECT

public:
    SelectedLexemeOrbit(LexiconProviders &lexicon, LexemeOrbitProvider &orbits, QObject *parent = nullptr);

    // Null when no word is selected (none or empty); else the per-word value, unchanged.
    std::shared_ptr<const LexemeOrbitValue> value();

Q_SIGNALS:
    // Another word was selected, or the translation or sources changed: ask again.
    void changed();

private:
    LexiconProviders &m_lexicon;
    LexemeOrbitProvider &m_orbits;
};
