/*
 * Joins the lexicon page's current selection to the per-word orbit maps: change signals from both
 * sides leave as one, and value() reads the selection afresh at each call, so a view has to call
 * it again after changed().
 */
#include "features/lexicon/application/selected_lexeme_orbit.h"

#include "features/lexicon/application/lexicon_providers.h"

SelectedLexemeOrbit::SelectedLexemeOrbit(LexiconProviders &lexicon, LexemeOrbitProvider &orbits, QObject *parent)
    : QObject(parent)
    , m_lexicon(lexicon)
    , m_orbits(orbits)
{
    connect(&m_lexicon, &LexiconProviders::selectedStrongChanged, this, &SelectedLexemeOrbit::changed);
    connect(&m_orbits, &LexemeOrbitProvider::changed, this, &SelectedLexemeOrbit::changed);
}

std::shared_ptr<const LexemeOrbitValue> SelectedLexemeOrbit::value()
{
    const std::optional<QString> &selected = m_lexicon.selectedStrong();
    if (!selected || selected->isEmpty()) {
        return nullptr;
    }
    return m_orbits.lexemeOrbitFor(*selected);
}
