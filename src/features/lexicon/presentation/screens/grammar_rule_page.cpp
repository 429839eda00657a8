/*
 * Settles once, in the constructor, what the pages of one rule share, and for rules that read the
 * sentence structure watches whether that data is there, calling the page's own rebuild() when the
 * answer changes.
 */
#include "features/lexicon/presentation/screens/grammar_rule_page.h"

#include "features/lexicon/application/grammar/grammar_places_provider.h"
#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/application/source_text/original_text_labels.h"

GrammarRulePage::GrammarRulePage(QString ruleId, QString translationId, GrammarScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_ruleId(std::move(ruleId))
    , m_translationId(std::move(translationId))
    , m_deps(deps.resolved())
{
    // An unknown id leaves m_rule empty, which the pages test before they use it.
    if (const GrammarRuleDef *def = grammarRuleDefOf(m_ruleId)) {
        m_rule = def->rule;
        m_readsStructure = def->readsStructure;
    }
    m_hebrew = grammarRuleIsHebrew(m_ruleId);
    // The order counts: the lens depends on the language, and the readings on the lens.
    m_lens = grammarLensFor(m_translationId, m_hebrew);
    m_readings = std::make_unique<GrammarPlaceReadings>(m_ruleId, m_lens, m_deps.sources);
}

GrammarRulePage::~GrammarRulePage() = default;

void GrammarRulePage::watchStructure()
{
    if (!m_readsStructure) {
        return;
    }
    m_structure = new GrammarStructureWatch(m_deps.sources.structure, this);
    connect(m_deps.places, &GrammarPlacesProvider::changed, m_structure, &GrammarStructureWatch::forget);
    connect(m_structure, &GrammarStructureWatch::answered, this, &GrammarRulePage::rebuild);
    m_structure->ask(m_hebrew);
}
