#pragma once

#include "features/bible/domain/marks/mark_draft.h"
#include "features/bible/domain/marks/mark_picker_state.h"
#include "models/markup.h"
#include "shared/widgets/mark_removed_snack.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class MarkBorderOptions;
class MarkColorSwatches;
class MarkScopeRow;
class MarkStyleGrid;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SnackHost;
class TickerProvider;

// What the mark editor is given by its host.
struct MarkPickerInputs
{
    // "John 3:16", or "John 3:16-18" for a range.
    QString reference;
    // The marked words (the edited mark's selected text, else the selection's).
    QString quote;
    // The mark being edited; none makes a new one.
    std::optional<Markup> markup;
    std::function<void(const MarkDraft &)> onSave;
    std::function<void()> onBack;
    // Empty hides "Remove" (the host gives it only for an existing mark).
    std::function<void()> onRemove;
    // The other marks on the same verses, in the host's order.
    QList<Markup> marksInScope;
    // A mark of the scope, or none for "New".
    std::function<void(const std::optional<Markup> &)> onSelectMark;
    // Empty: no preview of motions (the host gives it only for an existing mark).
    std::function<void(MarkupAnimation)> onPreviewAnimation;
};

// "Back" and the reference, the title, then the quote in its box.
class MarkPickerHeader : public QWidget
{
    Q_OBJECT

public:
    MarkPickerHeader(
        const QString &title, const QString &reference, const QString &quote, std::function<void()> onBack, QWidget *parent = nullptr);
    QPushButton *backButton() const { return m_back; }

private:
    QPushButton *m_back;
};

// "Remove" (rose, outlined) when removal is offered, then the primary "Save" or "Mark".
class MarkPickerActions : public QWidget
{
    Q_OBJECT

public:
    MarkPickerActions(bool editing, std::function<void()> onSave, std::function<void()> onRemove, QWidget *parent = nullptr);
    QPushButton *saveButton() const { return m_save; }
    QPushButton *removeButton() const { return m_remove; }

private:
    QPushButton *m_save;
    QPushButton *m_remove = nullptr;
};

// The mark editor: the passage and its words, the marks already on them, the six colours,
// the twelve styles and, for boxes and circles, the fill and the motion; "Remove" when
// editing and the primary "Mark" (new) or "Save". Its choices start from the edited mark
// (or a highlight in amber) and live until it is saved or left; a host keys one panel to
// one edited mark, so another mark of the scope gets a fresh panel.
class MarkPickerPanel : public QWidget
{
    Q_OBJECT

public:
    explicit MarkPickerPanel(MarkPickerInputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~MarkPickerPanel() override;

    static QString styleName(MarkupType type) { return markStyleName(type); }
    // "Mark" for a new mark, "Edit mark" when editing.
    QString title() const;

    const MarkPickerState &state() const { return m_state; }
    MarkupType type() const { return m_state.type(); }
    QString colorHex() const { return m_state.colorHex(); }
    MarkupAnimation animation() const { return m_state.animation(); }
    bool fill() const { return m_state.fill(); }
    bool isBorder() const { return m_state.isBorder(); }

    void selectStyle(MarkupType type);
    void selectColor(const QString &hex);
    void setFill(bool fill);
    void selectAnimation(MarkupAnimation animation);
    MarkDraft draft() const { return m_state.draft(); }
    void save();

    QPushButton *saveButton() const;
    QPushButton *removeButton() const;
    MarkPickerHeader *header() const { return m_header; }
    // Null when there are no other marks on the text.
    MarkScopeRow *scopeRow() const { return m_scope; }
    MarkColorSwatches *swatches() const { return m_swatches; }
    MarkStyleGrid *styleGrid() const { return m_grid; }
    // Null while the style has no border.
    MarkBorderOptions *borderOptions() const { return m_border; }
    QScrollArea *sectionsScroll() const { return m_scroll; }
    // A reveal still to come or running.
    bool revealPending() const { return m_revealsPending > 0 || isRevealAnimating(); }
    bool isRevealAnimating() const;
    // Tall enough for every section; a host shorter than that scrolls the sections.
    QSize sizeHint() const override;

private:
    void rebuildChoices();
    void reveal(MarkPickerAnchor anchor, int durationMs);
    void runReveal(MarkPickerAnchor anchor, int durationMs);

    MarkPickerInputs m_inputs;
    TickerProvider &m_ticker;
    MarkPickerState m_state;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_sections = nullptr;
    MarkPickerHeader *m_header = nullptr;
    QWidget *m_choices = nullptr;
    MarkScopeRow *m_scope = nullptr;
    MarkColorSwatches *m_swatches = nullptr;
    MarkStyleGrid *m_grid = nullptr;
    MarkBorderOptions *m_border = nullptr;
    MarkPickerActions *m_actions = nullptr;
    std::unique_ptr<AnimationController> m_scrollRun;
    int m_revealsPending = 0;
};
