/*
 * Holds the mark editor's current choices and decides what a save contains. The constructor seeds
 * them from the edited mark or from defaults, the select methods change them and notify the view
 * through optional hooks, and draft() builds the result. Motion and fill are stored as chosen and
 * filtered by style when read for a save, so switching styles loses nothing.
 */
#include "features/bible/domain/marks/mark_picker_state.h"

QString markStyleName(MarkupType type)
{
    // Having no default label lets the compiler flag a style that is added without a name; the
    // empty string after the switch is for a value outside the enum.
    switch (type) {
    case MarkupType::circle:
        return QStringLiteral("Circle");
    case MarkupType::box:
        return QStringLiteral("Box");
    case MarkupType::underline:
        return QStringLiteral("Underline");
    case MarkupType::highlight:
        return QStringLiteral("Highlight");
    case MarkupType::connection:
        return QStringLiteral("Connection");
    case MarkupType::label:
        return QStringLiteral("Label");
    case MarkupType::ink:
        return QStringLiteral("Ink");
    case MarkupType::bold:
        return QStringLiteral("Bold");
    case MarkupType::smallCaps:
        return QStringLiteral("Small caps");
    case MarkupType::doubleUnderline:
        return QStringLiteral("Double line");
    case MarkupType::strike:
        return QStringLiteral("Strike");
    case MarkupType::doubleBox:
        return QStringLiteral("Double box");
    case MarkupType::italic:
        return QStringLiteral("Italic");
    case MarkupType::large:
        return QStringLiteral("Large");
    }
    return QString();
}

const QList<MarkupType> &offeredMarkStyles()
{
    static const QList<MarkupType> styles = {MarkupType::highlight, MarkupType::underline, MarkupType::doubleUnderline, MarkupType::strike,
        MarkupType::box, MarkupType::doubleBox, MarkupType::circle, MarkupType::ink, MarkupType::bold, MarkupType::italic,
        MarkupType::smallCaps, MarkupType::large};
    return styles;
}

const QList<MarkupAnimation> &markMotions()
{
    static const QList<MarkupAnimation> motions = {MarkupAnimation::none, MarkupAnimation::pulse, MarkupAnimation::glow,
        MarkupAnimation::ants, MarkupAnimation::draw, MarkupAnimation::glowPulse, MarkupAnimation::blink, MarkupAnimation::wobble,
        MarkupAnimation::scan, MarkupAnimation::sweep, MarkupAnimation::doubleAnts, MarkupAnimation::jitter, MarkupAnimation::dots};
    return motions;
}

QString markScopeChipText(const Markup &mark)
{
    // A label of blanks alone counts as missing, so the chip is never left without visible text
    // for a named style.
    const QString label = mark.label.value_or(QString()).trimmed();
    return label.isEmpty() ? markStyleName(mark.type) : label;
}

bool isSwatchSelected(const QString &swatchHex, const QString &chosenHex)
{
    return swatchHex == chosenHex;
}

// The other members read m_edited, not the moved-from parameter. That relies on m_edited being
// declared first in the class, because members are initialised in declaration order.
MarkPickerState::MarkPickerState(std::optional<Markup> edited, Hooks hooks)
    : m_edited(std::move(edited))
    , m_hooks(std::move(hooks))
    , m_type(m_edited ? m_edited->type : MarkupType::highlight)
    , m_colorHex(m_edited ? m_edited->color : kDefaultColor)
    , m_animation(m_edited ? m_edited->animation.value_or(MarkupAnimation::none) : MarkupAnimation::none)
    , m_fill(m_edited ? m_edited->fill : false)
{ }

void MarkPickerState::start()
{
    if (!m_edited || !m_hooks.reveal) {
        return;
    }
    // The duration is 0 because the editor is just opening; a later style tap scrolls over
    // kRevealMs instead.
    m_hooks.reveal(isBorderMarkType(m_edited->type) ? MarkPickerAnchor::borderOptions : MarkPickerAnchor::styleCell, 0);
}

std::optional<MarkupType> MarkPickerState::anchoredStyle() const
{
    // A mark whose type is not in the grid, such as a connection, has no cell to anchor to.
    if (!m_edited || !offeredMarkStyles().contains(m_edited->type)) {
        return std::nullopt;
    }
    return m_edited->type;
}

void MarkPickerState::selectStyle(MarkupType type)
{
    // The type has to be stored before the preview, since effectiveAnimation() reads it.
    // m_animation is kept: going from a pulsing box to highlight previews none, and going on to
    // circle previews pulse again.
    m_type = type;
    // The preview follows the change, so a style without a border stills the mark.
    if (m_hooks.previewAnimation) {
        m_hooks.previewAnimation(effectiveAnimation());
    }
    if (isBorderMarkType(type) && m_hooks.reveal) {
        m_hooks.reveal(MarkPickerAnchor::borderOptions, kRevealMs);
    }
}

void MarkPickerState::selectColor(const QString &hex)
{
    m_colorHex = hex;
}

void MarkPickerState::setFill(bool fill)
{
    m_fill = fill;
}

void MarkPickerState::selectAnimation(MarkupAnimation animation)
{
    m_animation = animation;
    if (m_hooks.previewAnimation) {
        m_hooks.previewAnimation(animation);
    }
}

MarkDraft MarkPickerState::draft() const
{
    const bool border = isBorder();
    // The label comes from the edited mark because the editor has no field for it. A fill chosen
    // under a box is saved as false once the style is highlight.
    return MarkDraft{m_type, m_colorHex, m_edited ? m_edited->label : std::nullopt, effectiveAnimation(), border && m_fill};
}
