#pragma once

#include "features/journal/application/journal_references_rules.h"
#include "features/journal/domain/journal_entry.h"
#include "features/journal/domain/journal_references.h"
#include "features/journal/presentation/journal_reference_launchers.h"
#include "features/journal/presentation/widgets/journal_cited_sections.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class ReferenceSelectionBar;

// A mode pill: the label, cut with an ellipsis, then its count a little fainter;
// highlighted in the primary colour (text, light fill, border) for the current mode, the
// change eased over 160 ms.
class _ModePill : public QWidget
{
    Q_OBJECT

public:
    _ModePill(JournalRefsPill pill, bool selected, std::function<void(JournalRefsMode)> onTap, QWidget *parent = nullptr);
    ~_ModePill() override;

    const JournalRefsPill &pill() const { return m_pill; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    JournalRefsPill m_pill;
    bool m_selected;
    std::function<void(JournalRefsMode)> m_onTap;
    std::unique_ptr<AnimationController> m_highlight;
};

// "Passages" and the lists that hold something, two to a row, each half the row.
class JournalRefsModePills : public QWidget
{
    Q_OBJECT

public:
    JournalRefsModePills(JournalRefsMode mode, qsizetype references, qsizetype citations, qsizetype words, qsizetype topics,
        std::function<void(JournalRefsMode)> onSelect, QWidget *parent = nullptr);

    QList<_ModePill *> pills() const { return m_pills; }

private:
    QList<_ModePill *> m_pills;
};

// The row above the list: the count (or the pills), "Select all"/"Clear" while selecting and
// "Select"/"Done" when selecting is possible.
class JournalRefToolbar : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        bool selecting = false;
        int picked = 0;
        qsizetype references = 0;
        bool canSelect = false;
        bool allSelected = false;
        std::function<void()> onToggleSelecting;
        std::function<void()> onSelectAllOrClear;
        // Null: the count shows instead.
        JournalRefsModePills *pills = nullptr;
    };
    explicit JournalRefToolbar(Inputs inputs, QWidget *parent = nullptr);

    // The count (or picked count) label; null while the pills lead.
    QLabel *countLabel() const { return m_count; }
    QToolButton *selectAllButton() const { return m_selectAll; }
    QToolButton *selectButton() const { return m_select; }
    JournalRefsModePills *pills() const { return m_pills; }

private:
    QLabel *m_count = nullptr;
    QToolButton *m_selectAll = nullptr;
    QToolButton *m_select = nullptr;
    JournalRefsModePills *m_pills = nullptr;
};

// The card that runs one analysis over all references (or starts picking them).
class JournalAnalyzeAllCta : public QWidget
{
    Q_OBJECT

public:
    JournalAnalyzeAllCta(const QString &title, std::function<void()> onTap, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_title;
    std::function<void()> m_onTap;
};

// A bordered capsule with an icon before its label.
class JournalRefActionChip : public QWidget
{
    Q_OBJECT

public:
    JournalRefActionChip(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    void tap();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_icon;
    QString m_label;
    std::function<void()> m_onTap;
};

// "No Scripture references were detected in this summary." under a book outline.
class JournalRefEmpty : public QWidget
{
    Q_OBJECT

public:
    explicit JournalRefEmpty(QWidget *parent = nullptr);
};

// One reference on the timeline: the kind dot, the kind label, passage and moment, the
// detail (four lines while collapsed), the action chips while expanded, and a chevron or,
// while selecting, a checkbox.
class JournalReferenceTile : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> onTogglePick;
        std::function<void()> onPreview;
        std::function<void()> onInterpretive;
        std::function<void()> onOpenInBible;
        // Absent where the action does not apply.
        std::function<void()> onReferenceWeight;
        std::function<void()> onListen;
    };
    JournalReferenceTile(JournalReference reference, bool selecting, bool picked, bool isLast, Actions actions, QWidget *parent = nullptr);
    ~JournalReferenceTile() override;

    const JournalReference &reference() const { return m_reference; }
    bool isExpanded() const { return m_expanded; }
    bool selecting() const { return m_selecting; }
    bool picked() const { return m_picked; }
    // The chips shown now (none while collapsed or selecting).
    QList<JournalRefActionChip *> chips() const;
    // The detail's line limit now: 4 while collapsed, 0 (none) while expanded.
    int detailLineLimit() const;
    // Taken again with new selection flags; turning selecting on collapses the tile.
    void update(bool selecting, bool picked, bool isLast);
    void _onTap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutBody();
    // Gives the wrapping chips the height their lines take at the body's width.
    void fitChips();

    JournalReference m_reference;
    bool m_selecting;
    bool m_picked;
    bool m_isLast;
    Actions m_actions;
    bool m_expanded = false;
    QWidget *m_body = nullptr;
    QLabel *m_detail = nullptr;
    QWidget *m_chipsRow = nullptr;
    std::unique_ptr<AnimationController> m_turn;
};

// The references tab of a processed sermon.
class JournalReferencesView : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        QList<JournalReference> references;
        std::optional<JournalReference> main;
        // Given only when there is a recording to play.
        std::optional<JournalEntry> entry;
        QList<JournalCitation> citations;
        QList<JournalLexeme> words;
        QList<JournalTopic> topics;
    };
    JournalReferencesView(Inputs inputs, JournalRefLaunchers launchers = {}, JournalCitedDeps sectionDeps = {}, QWidget *parent = nullptr);

    // New inputs; the mode, selecting and picks stay.
    void setInputs(Inputs inputs);

    const JournalRefsSelection &selection() const { return m_state; }
    JournalRefToolbar *toolbar() const { return m_toolbar; }
    JournalAnalyzeAllCta *analyzeAll() const { return m_cta; }
    ReferenceSelectionBar *selectionBar() const { return m_bar; }
    QList<JournalReferenceTile *> tiles() const { return m_tiles; }
    QWidget *modeSection() const { return m_modeSection; }
    QScrollArea *scroll() const { return m_scroll; }

    void _toggleSelecting();
    void _togglePick(const JournalReference &reference);
    void _selectAllOrClear();
    void _setMode(JournalRefsMode mode);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    JournalReferenceTile *_passageTile(qsizetype index);
    void placeBar();

    Inputs m_inputs;
    JournalRefLaunchers m_launchers;
    JournalCitedDeps m_sectionDeps;
    JournalRefsSelection m_state;
    bool m_inputsChanged = false;
    QVBoxLayout *m_root = nullptr;
    QWidget *m_content = nullptr;
    QScrollArea *m_scroll = nullptr;
    JournalRefToolbar *m_toolbar = nullptr;
    JournalAnalyzeAllCta *m_cta = nullptr;
    ReferenceSelectionBar *m_bar = nullptr;
    QWidget *m_modeSection = nullptr;
    QList<JournalReferenceTile *> m_tiles;
};
