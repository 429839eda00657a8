/*
 * Shows the Greek or Hebrew grammar rules as a page that is built anew on every change. The
 * constructor, setHebrew() and the signals of the places provider and the structure watch all lead
 * to rebuild(), which fills a column from top to bottom and hands it to the frame. The pointers to
 * the switch, labels and groups lead into that body, so each rebuild sets them again.
 */
#include "features/lexicon/presentation/screens/grammar_library_screen.h"

#include "features/lexicon/application/grammar/grammar_places.h"
#include "features/lexicon/application/grammar/grammar_places_provider.h"
#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/application/source_text/original_text_labels.h"
#include "features/lexicon/domain/grammar_view_texts.h"
#include "features/lexicon/presentation/grammar_navigation.h"
#include "features/lexicon/presentation/screens/grammar_page_parts.h"
#include "features/lexicon/presentation/widgets/grammar_library_views.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/grammar_segmented_switch.h"

#include <QVBoxLayout>

GrammarLibraryScreen::GrammarLibraryScreen(bool hebrew, QString translationId, GrammarScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_hebrew(hebrew)
    , m_translationId(std::move(translationId))
    , m_deps(deps.resolved())
    , m_structure(new GrammarStructureWatch(m_deps.sources.structure, this))
{
    setObjectName(QStringLiteral("GrammarLibraryScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new GrammarPageFrame(QStringLiteral("GRAMMAR RULES"), m_deps.router, this);
    layout->addWidget(m_frame);
    // Connected before rebuild() because slots run in the order of connection: the watch has to
    // forget its answer before the new page asks it again.
    connect(m_deps.places, &GrammarPlacesProvider::changed, m_structure, &GrammarStructureWatch::forget);
    connect(m_deps.places, &GrammarPlacesProvider::changed, this, &GrammarLibraryScreen::rebuild);
    connect(m_structure, &GrammarStructureWatch::answered, this, &GrammarLibraryScreen::rebuild);
    rebuild();
}

void GrammarLibraryScreen::setHebrew(bool hebrew)
{
    if (m_hebrew != hebrew) {
        m_hebrew = hebrew;
        rebuild();
    }
}

QString GrammarLibraryScreen::introText() const
{
    return m_intro ? m_intro->text() : QString();
}

QString GrammarLibraryScreen::creditText() const
{
    return m_credit ? m_credit->text() : QString();
}

void GrammarLibraryScreen::rebuild()
{
    const std::shared_ptr<const GrammarPlaces> index = m_deps.places->value();
    const int lens = grammarLensFor(m_translationId, m_hebrew);
    const std::vector<GrammarRuleDef> &table = m_hebrew ? kHebrewGrammarRules() : kGreekGrammarRules();

    GrammarPageColumn page;
    page.add(new GrammarTitle(QStringLiteral("Grammar rules")), 4);
    m_intro = page.text(QStringLiteral("Every rule the Interlinear marks, and how many places it is found in ")
            + grammarLensName(m_translationId, m_hebrew) + QLatin1Char('.'),
        GrammarPageColumn::body, 16);
    m_switch = new GrammarSegmentedSwitch({QStringLiteral("Greek"), QStringLiteral("Hebrew")}, m_hebrew ? 1 : 0, [this](int i) {
        // After the switch's own click handling: the page it lives on is rebuilt.
        QMetaObject::invokeMethod(
            this, [this, i] { setHebrew(i == 1); }, Qt::QueuedConnection);
    });
    page.add(m_switch, 14);
    page.add(new GrammarStrengthLegend, 18);
    m_missing = nullptr;
    // A null index shows no note; only one that is there but empty does.
    if (index && index->isEmpty()) {
        m_missing = page.text(kIndexMissing, GrammarPageColumn::note, 18);
    }
    // Asked before the answer is read below. One that comes later arrives through answered() and
    // builds the page again.
    m_structure->ask(m_hebrew);
    m_structureMissing = nullptr;
    if (m_structure->onDevice(m_hebrew) == false) {
        m_structureMissing = page.text(kGrammarStructureMissingNote, GrammarPageColumn::note, 18);
    }
    m_groups.clear();
    for (GrammarFamily family : {GrammarFamily::article, GrammarFamily::nouns, GrammarFamily::verbs, GrammarFamily::clauses,
             GrammarFamily::nonfinite, GrammarFamily::emphasis}) {
        QList<GrammarRule> rules;
        for (const GrammarRuleDef &def : table) {
            if (def.rule.family == family) {
                rules.append(def.rule);
            }
        }
        // A family without rules in this language gets no header.
        if (rules.isEmpty()) {
            continue;
        }
        page.add(new GrammarFamilyHeader(family), 8);
        // Captured by value, including a share in the index, so a copy of the function does not
        // depend on the locals of this rebuild.
        const auto countOf = [this, index, lens](const GrammarRule &rule) {
            GrammarLibraryCount count;
            const GrammarRuleDef *def = grammarRuleDefOf(rule.id);
            count.noData = def && m_structure->lacksData(*def, m_hebrew);
            // Missing data takes precedence over a count. Without a filled index the count keeps
            // its initial value, so it is not mistaken for a search that found no places.
            if (!count.noData && index && !index->isEmpty()) {
                count.places = int(index->placesOf(rule.id, lens).size());
            }
            return count;
        };
        const auto open
            = [this](const GrammarRule &rule) { grammarOpen(this, m_deps.router, grammarRuleLocation(rule.id, m_translationId)); };
        auto *group = new GrammarLibraryGroup(rules, countOf, open);
        m_groups.append(group);
        page.add(group, 20);
    }
    m_credit = page.text(grammarRulesCredit(m_hebrew), GrammarPageColumn::credit, 24);
    // The old page stands until here; setBody() deletes it together with its switch and groups.
    m_frame->setBody(page.finish());
}
