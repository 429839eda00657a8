#pragma once

#include "features/lexicon/presentation/screens/grammar_screens.h"

#include <QWidget>

#include <memory>

class GrammarLibraryGroup;
class GrammarPageFrame;
class GrammarPlaces;
class GrammarSegmentedSwitch;
class GrammarStructureWatch;
class QLabel;

// Every Greek or Hebrew rule by family, with its strength, example place and number of
// places in the text behind the translation. The language is the route's at first and
// afterwards only the switch's; the page rebuilds when the places index arrives.
class GrammarLibraryScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kIndexMissing
        = QStringLiteral("The counts come with the Lexicon indexes (Library → Lexicon), which are not on this device yet.");

    GrammarLibraryScreen(bool hebrew, QString translationId, GrammarScreenDeps deps = {}, QWidget *parent = nullptr);

    bool showsHebrew() const { return m_hebrew; }
    void setHebrew(bool hebrew);

    GrammarPageFrame *frame() const { return m_frame; }
    GrammarSegmentedSwitch *languageSwitch() const { return m_switch; }
    QList<GrammarLibraryGroup *> groups() const { return m_groups; }
    QString introText() const;
    QString creditText() const;
    bool showsIndexMissing() const { return m_missing != nullptr; }
    // The note that the rules reading the sentence structure have no data here.
    bool showsStructureMissing() const { return m_structureMissing != nullptr; }

private:
    void rebuild();

    bool m_hebrew;
    QString m_translationId;
    GrammarScreenDeps m_deps;
    GrammarPageFrame *m_frame;
    GrammarSegmentedSwitch *m_switch = nullptr;
    QLabel *m_intro = nullptr;
    QLabel *m_credit = nullptr;
    QLabel *m_missing = nullptr;
    QLabel *m_structureMissing = nullptr;
    GrammarStructureWatch *m_structure;
    QList<GrammarLibraryGroup *> m_groups;
};
