#pragma once

#include "features/lexicon/presentation/screens/grammar_rule_page.h"

#include <QWidget>

#include <memory>
#include <optional>

class GrammarPageFrame;
class GrammarRowView;
class GrammarTextButton;
class QLabel;

// A case a rule does not reach, with a place that shows it.
struct GrammarLimit
{
    QString label;
    QString text;
    GrammarPlace place;
};

// The cases each rule does not reach; only Granville Sharp's rule has any.
QList<GrammarLimit> grammarRuleLimits(const QString &ruleId);

// One rule's page: its name, strength and explanation, the example verse with the
// pattern over its words and the checks, the readings the form allows, the cases it
// does not reach, where it is stated, up to four other places and the way to all of them,
// and the way to every rule of the language.
class GrammarRuleScreen : public GrammarRulePage
{
    Q_OBJECT

public:
    static inline const QString kNoRule = QStringLiteral("This grammar rule is not in the app.");

    GrammarRuleScreen(QString ruleId, QString translationId, GrammarScreenDeps deps = {}, QWidget *parent = nullptr);
    ~GrammarRuleScreen() override;

    GrammarPageFrame *frame() const { return m_frame; }
    bool showsExample() const { return m_exampleShown; }
    QList<GrammarRowView *> otherPlaces() const { return m_others; }
    GrammarTextButton *everyPlaceButton() const { return m_everyPlace; }
    GrammarTextButton *libraryButton() const { return m_library; }
    // The texts of the page's labels, in order, for a test that reads what is shown.
    QStringList shownTexts() const;
    // The example's pattern, when shown.
    QWidget *examplePattern() const { return m_pattern; }

private:
    void rebuild() override;
    void open(const QList<GrammarPlace> &places, int index);
    void watchExample(GrammarPlaceReadings::Reading reading);

    std::optional<GrammarPlace> m_example;
    bool m_waitingForExample = false;

    GrammarPageFrame *m_frame = nullptr;
    bool m_exampleShown = false;
    QWidget *m_pattern = nullptr;
    QList<GrammarRowView *> m_others;
    GrammarTextButton *m_everyPlace = nullptr;
    GrammarTextButton *m_library = nullptr;
};
