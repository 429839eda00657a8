#pragma once

#include "features/bible/domain/marks/mark_draft.h"
#include "models/markup.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The mark editor's choices and the rules around them, free of any view: where the choices
// start, what each tap changes, when the edited mark's motion is previewed on the page and
// which part of the editor is brought into view.

// "Highlight", "Double line", ...: the name every style is shown by.
QString markStyleName(MarkupType type);
// The twelve styles of the style grid, row by row (connection and label are never offered).
const QList<MarkupType> &offeredMarkStyles();
// Every motion in its stored order; each chip reads its identifier.
const QList<MarkupAnimation> &markMotions();
// A scope chip's text: the mark's label trimmed, else its style's name.
QString markScopeChipText(const Markup &mark);
// A swatch is ticked only by the same text: a colour in lower case or off the palette ticks none.
bool isSwatchSelected(const QString &swatchHex, const QString &chosenHex);

// The places the editor scrolls to.
enum class MarkPickerAnchor { styleCell, borderOptions };

class MarkPickerState
{
public:
    static constexpr int kRevealMs = 220;
    static inline const QString kDefaultColor = QStringLiteral("#E0951F");

    struct Hooks
    {
        // Called with the motion the edited mark should show now; empty for a new mark.
        std::function<void(MarkupAnimation)> previewAnimation;
        // Brings a place into view over the duration (0: at once).
        std::function<void(MarkPickerAnchor, int durationMs)> reveal;
    };

    MarkPickerState(std::optional<Markup> edited, Hooks hooks);

    // The first reveal of an edited mark: the border options for a border style, else its
    // style cell; nothing for a new mark.
    void start();

    const std::optional<Markup> &edited() const { return m_edited; }
    bool editing() const { return m_edited.has_value(); }
    MarkupType type() const { return m_type; }
    const QString &colorHex() const { return m_colorHex; }
    MarkupAnimation animation() const { return m_animation; }
    bool fill() const { return m_fill; }
    bool isBorder() const { return isBorderMarkType(m_type); }
    // The motion a save keeps: none for the styles without a border.
    MarkupAnimation effectiveAnimation() const { return isBorder() ? m_animation : MarkupAnimation::none; }
    // The grid cell that carries the style anchor: the edited mark's type when the grid offers it.
    std::optional<MarkupType> anchoredStyle() const;

    // Every tap counts, the chosen one again too.
    void selectStyle(MarkupType type);
    void selectColor(const QString &hex);
    void setFill(bool fill);
    void selectAnimation(MarkupAnimation animation);

    MarkDraft draft() const;

private:
    std::optional<Markup> m_edited;
    Hooks m_hooks;
    MarkupType m_type;
    QString m_colorHex;
    MarkupAnimation m_animation;
    bool m_fill;
};
