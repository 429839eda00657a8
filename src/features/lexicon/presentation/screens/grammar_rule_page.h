#pragma once

#include "features/lexicon/application/grammar/grammar_place_reading.h"
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/presentation/screens/grammar_screens.h"

#include <QWidget>

#include <memory>
#include <optional>

class GrammarStructureWatch;

// What the pages of one grammar rule are made of: the rule (none when the app has no rule
// of that id), whether it reads the sentence structure, its language, the lens the
// translation reads it through, and the readings of its places.
class GrammarRulePage : public QWidget
{
    Q_OBJECT

public:
    ~GrammarRulePage() override;

protected:
    GrammarRulePage(QString ruleId, QString translationId, GrammarScreenDeps deps, QWidget *parent);

    // Shows the page again from the rule's data.
    virtual void rebuild() = 0;
    // For a rule that reads the sentence structure: asks whether its data is here and
    // rebuilds once it answers (asking again after the places changed).
    void watchStructure();

    QString m_ruleId;
    QString m_translationId;
    GrammarScreenDeps m_deps;
    std::optional<GrammarRule> m_rule;
    bool m_readsStructure = false;
    bool m_hebrew = false;
    int m_lens = 0;
    std::unique_ptr<GrammarPlaceReadings> m_readings;
    // Whether a rule that reads the sentence structure has its data here.
    GrammarStructureWatch *m_structure = nullptr;
};
