#pragma once

#include "features/bible/domain/mark_draft.h"
#include "models/markup.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// What the mark editor is given by its host.
struct MarkPickerInputs
{
    QString reference;
    QString quote;
    // The mark being edited; none makes a new one.
    std::optional<Markup> mark;
    // The other marks on the same verses, offered beside "New".
    QList<Markup> marksInScope;
    std::function<void(const MarkDraft &)> onSave;
    std::function<void()> onClose;
    // Empty hides "Remove".
    std::function<void()> onRemove;
    // A mark of the scope, or none for "New".
    std::function<void(const std::optional<Markup> &)> onPick;
    // Empty: no preview of motions.
    std::function<void(MarkupAnimation)> onMotionPreview;
};

// The mark editor: the passage and its words at the top, then the marks already on them,
// the six colours, the fourteen styles and, for boxes and circles, the fill and the
// motion; "Remove" when editing and the primary "Mark" (new) or "Save". Its choices start
// from the edited mark (or a highlight in amber) and live until it is saved or closed.
class MarkPickerPanel : public QWidget
{
    Q_OBJECT

public:
    explicit MarkPickerPanel(MarkPickerInputs inputs, QWidget *parent = nullptr);

    static QString styleName(MarkupType type);
    // "Mark" for a new mark, "Edit mark" when editing.
    QString title() const;

    MarkupType type() const { return m_type; }
    QString colorHex() const { return m_colorHex; }
    MarkupAnimation animation() const { return m_animation; }
    bool fill() const { return m_fill; }
    bool isBorder() const { return isBorderMarkType(m_type); }

    void selectStyle(MarkupType type);
    void selectColor(const QString &hex);
    void setFill(bool fill);
    void selectAnimation(MarkupAnimation animation);
    MarkDraft draft() const;
    void save();

    QPushButton *saveButton() const { return m_save; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *styleButton(MarkupType type) const { return m_styles.value(type); }
    QWidget *borderOptions() const { return m_border; }

private:
    void refresh();

    MarkPickerInputs m_inputs;
    MarkupType m_type;
    QString m_colorHex;
    MarkupAnimation m_animation;
    bool m_fill;
    QHash<MarkupType, QPushButton *> m_styles;
    QHash<QString, QPushButton *> m_colors;
    QHash<MarkupAnimation, QPushButton *> m_motions;
    QPushButton *m_fillButton = nullptr;
    QWidget *m_border = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_remove = nullptr;
};

class SnackHost;

// "Mark removed", persistent, with "Undo" and a close control read as "Dismiss"; any snack
// on screen goes first.
void showMarkRemovedSnack(SnackHost &messenger, std::function<void()> onUndo);
