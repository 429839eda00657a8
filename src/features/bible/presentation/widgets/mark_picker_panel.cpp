/*
 * Builds the panel in which a mark's colour, style, fill and motion are chosen, for a new mark or
 * an existing one. The choice lives in four members seeded from the inputs; a click changes one of
 * them, and refresh then sets the buttons from the members, so the widgets are never the source of
 * the state. Nothing is stored here: draft turns the members into a result and save hands it to
 * the host's callback. A separate function shows the notice with which a removal can be undone.
 */
#include "features/bible/presentation/widgets/mark_picker_panel.h"

#include "features/bible/application/mark_placement.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The order of the style chips, four to a row. A type missing here would have no chip, and a mark
// of that type would show none checked.
constexpr MarkupType kStyleOrder[] = {MarkupType::highlight, MarkupType::underline, MarkupType::doubleUnderline, MarkupType::box,
    MarkupType::doubleBox, MarkupType::circle, MarkupType::strike, MarkupType::ink, MarkupType::bold, MarkupType::italic,
    MarkupType::smallCaps, MarkupType::large, MarkupType::connection, MarkupType::label};

// The order of the motion chips, five to a row; `none` comes first and is labelled "Still".
constexpr MarkupAnimation kMotionOrder[] = {MarkupAnimation::none, MarkupAnimation::pulse, MarkupAnimation::glow, MarkupAnimation::ants,
    MarkupAnimation::draw, MarkupAnimation::glowPulse, MarkupAnimation::blink, MarkupAnimation::wobble, MarkupAnimation::scan,
    MarkupAnimation::sweep, MarkupAnimation::doubleAnts, MarkupAnimation::jitter, MarkupAnimation::dots};

QLabel *sectionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text.toUpper(), parent);
    QFont font = fontPx(11);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    label->setFont(font);
    // The space around a heading comes from these margins, since the panel's column has a spacing
    // of 0. The colour is read once, when the label is built.
    label->setStyleSheet(QStringLiteral("color: %1; margin-top: 14px; margin-bottom: 8px;").arg(toQColor(AppColors::textMuted()).name()));
    return label;
}

QPushButton *chip(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    // A checkable button flips itself on each click, so clicking the chosen chip would uncheck it;
    // for the style and motion chips refresh sets it back.
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontPx(13));
    return button;
}

QString chipSheet(const QColor &accent)
{
    const QString text = toQColor(AppColors::text()).name();
    const QString border = toQColor(AppColors::border()).name();
    return QStringLiteral(
        "QPushButton { color: %1; background: transparent; border: 1px solid %2; border-radius: 10px; padding: 6px 10px; }"
        "QPushButton:checked { border: 2px solid %3; }")
        .arg(text, border, accent.name());
}

} // namespace

// A value without a case falls through to an empty name. The switch has no default, which lets a
// compiler warn when a new type is not handled.
QString MarkPickerPanel::styleName(MarkupType type)
{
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

// The choices are read from m_inputs because `inputs` has been moved from, so m_inputs has to be
// initialised before them. Without a mark the panel starts with a highlight in the default colour,
// still and unfilled; an existing mark without an animation also starts as still.
MarkPickerPanel::MarkPickerPanel(MarkPickerInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_type(m_inputs.mark ? m_inputs.mark->type : MarkupType::highlight)
    , m_colorHex(m_inputs.mark ? m_inputs.mark->color : defaultMarkColor().hex)
    , m_animation(m_inputs.mark ? m_inputs.mark->animation.value_or(MarkupAnimation::none) : MarkupAnimation::none)
    , m_fill(m_inputs.mark ? m_inputs.mark->fill : false)
{
    setObjectName(QStringLiteral("MarkPickerPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 16);
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("‹ Back"), this);
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(toQColor(AppColors::primary()).name()));
    connect(back, &QPushButton::clicked, this, [this] {
        if (m_inputs.onClose) {
            m_inputs.onClose();
        }
    });
    top->addWidget(back);
    top->addStretch(1);
    auto *reference = new QLabel(m_inputs.reference, this);
    reference->setFont(fontPx(12));
    reference->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::textMuted()).name()));
    top->addWidget(reference);
    column->addLayout(top);

    // `this->` is needed: the local variable of the same name is already in scope in its own
    // initialiser and hides the method.
    auto *title = new QLabel(this->title(), this);
    QFont titleFont = fontPx(15);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setObjectName(QStringLiteral("MarkPickerTitle"));
    column->addSpacing(6);
    column->addWidget(title);

    // An edited mark shows the text it was set on, unless that is missing or empty; then the quote
    // from the inputs stands in.
    auto *quote
        = new QLabel(m_inputs.mark && m_inputs.mark->selection && !m_inputs.mark->selection->text.isEmpty() ? m_inputs.mark->selection->text
                                                                                                            : m_inputs.quote,
            this);
    QFont quoteFont = fontPx(13.5);
    quoteFont.setItalic(true);
    quote->setFont(quoteFont);
    quote->setWordWrap(true);
    // Two lines of text plus the 9 px padding above and below from the style sheet: a line spacing
    // of 16 gives 50 px. Longer quotes are cut off there.
    quote->setMaximumHeight(QFontMetrics(quoteFont).lineSpacing() * 2 + 18);
    quote->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 10px; padding: 9px 11px;")
                             .arg(toQColor(AppColors::textSecondary()).name(), toQColor(AppColors::background()).name(),
                                 toQColor(AppColors::border()).name()));
    column->addSpacing(10);
    column->addWidget(quote);

    const QString sheet = chipSheet(toQColor(AppColors::primary()));
    // Lets the user move between the marks already on this text and a new one. The panel does not
    // load the picked mark itself; it only passes it to onPick, with nullopt standing for a new
    // mark.
    if (!m_inputs.marksInScope.isEmpty()) {
        column->addWidget(sectionLabel(QStringLiteral("On this text"), this));
        auto *scope = new QHBoxLayout;
        auto *fresh = chip(QStringLiteral("New"), this);
        fresh->setStyleSheet(sheet);
        fresh->setChecked(!m_inputs.mark);
        connect(fresh, &QPushButton::clicked, this, [this] {
            if (m_inputs.onPick) {
                m_inputs.onPick(std::nullopt);
            }
        });
        scope->addWidget(fresh);
        for (const Markup &mark : std::as_const(m_inputs.marksInScope)) {
            auto *pick = chip(styleName(mark.type), this);
            pick->setStyleSheet(sheet);
            pick->setChecked(m_inputs.mark && m_inputs.mark->id == mark.id);
            // The mark is captured by value, since the loop's reference is gone by the time of the
            // click.
            connect(pick, &QPushButton::clicked, this, [this, mark] {
                if (m_inputs.onPick) {
                    m_inputs.onPick(mark);
                }
            });
            scope->addWidget(pick);
        }
        scope->addStretch(1);
        column->addLayout(scope);
    }

    column->addWidget(sectionLabel(QStringLiteral("Colour"), this));
    auto *swatches = new QHBoxLayout;
    for (const MarkColor &colour : markColors()) {
        auto *swatch = new QPushButton(this);
        swatch->setCheckable(true);
        swatch->setFixedSize(32, 32);
        swatch->setToolTip(colour.label);
        swatch->setAccessibleName(colour.label);
        swatch->setCursor(Qt::PointingHandCursor);
        // A radius of 16 on a button 32 px square makes it a circle.
        swatch->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 2px solid transparent; border-radius: 16px; }"
                                             "QPushButton:checked { border: 3px solid %2; }")
                                  .arg(colour.hex, toQColor(AppColors::text()).name()));
        connect(swatch, &QPushButton::clicked, this, [this, hex = colour.hex] { selectColor(hex); });
        // Keyed by the hex string, which refresh compares with the chosen colour.
        m_colors.insert(colour.hex, swatch);
        swatches->addWidget(swatch);
    }
    swatches->addStretch(1);
    column->addLayout(swatches);

    column->addWidget(sectionLabel(QStringLiteral("Style"), this));
    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    int at = 0;
    for (MarkupType type : kStyleOrder) {
        auto *style = chip(styleName(type), this);
        style->setStyleSheet(sheet);
        connect(style, &QPushButton::clicked, this, [this, type] { selectStyle(type); });
        m_styles.insert(type, style);
        // Fills the grid row by row: circle, at index 5, lands in row 1, column 1.
        grid->addWidget(style, at / 4, at % 4);
        ++at;
    }
    column->addLayout(grid);

    // Fill and motion share one container, so refresh can hide both sections at once for a style
    // that is not a border.
    m_border = new QWidget(this);
    auto *border = new QVBoxLayout(m_border);
    border->setContentsMargins(0, 0, 0, 0);
    border->addWidget(sectionLabel(QStringLiteral("Fill"), m_border));
    m_fillButton = chip(QStringLiteral("Filled"), m_border);
    m_fillButton->setStyleSheet(sheet);
    // Toggles from m_fill rather than from the button's own checked state; refresh then brings the
    // button into line.
    connect(m_fillButton, &QPushButton::clicked, this, [this] { setFill(!m_fill); });
    border->addWidget(m_fillButton, 0, Qt::AlignLeft);
    border->addWidget(sectionLabel(QStringLiteral("Motion"), m_border));
    auto *motions = new QGridLayout;
    motions->setSpacing(6);
    // The counter is shared with the style grid and has to start again. Five to a row puts sweep,
    // at index 9, in row 1, column 4.
    at = 0;
    for (MarkupAnimation motion : kMotionOrder) {
        auto *button = chip(motion == MarkupAnimation::none ? QStringLiteral("Still") : markupAnimationName(motion), m_border);
        button->setStyleSheet(sheet);
        connect(button, &QPushButton::clicked, this, [this, motion] { selectAnimation(motion); });
        m_motions.insert(motion, button);
        motions->addWidget(button, at / 5, at % 5);
        ++at;
    }
    border->addLayout(motions);
    column->addWidget(m_border);

    column->addSpacing(16);
    auto *actions = new QHBoxLayout;
    // The button exists only if there is a callback, which is why its click handler calls onRemove
    // without a check.
    if (m_inputs.onRemove) {
        m_remove = new QPushButton(QStringLiteral("Remove"), this);
        m_remove->setCursor(Qt::PointingHandCursor);
        // Qt reads eight hex digits as alpha first, so the border is the text's red at 0x66, 40 %
        // opaque.
        m_remove->setStyleSheet(QStringLiteral(
            "color: #D9503F; background: transparent; border: 1px solid #66D9503F; border-radius: 10px; padding: 14px 16px;"));
        connect(m_remove, &QPushButton::clicked, this, [this] { m_inputs.onRemove(); });
        actions->addWidget(m_remove);
        actions->addSpacing(9);
    }
    m_save = new QPushButton(m_inputs.mark ? QStringLiteral("Save") : QStringLiteral("Mark"), this);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setStyleSheet(QStringLiteral("color: %1; background: %2; border: none; border-radius: 10px; padding: 14px;")
                              .arg(toQColor(legibleOn(AppColors::primary())).name(), toQColor(AppColors::primary()).name()));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    actions->addWidget(m_save, 1);
    column->addLayout(actions);
    // Has to come last: it uses m_fillButton and m_border and sets the first checked states.
    refresh();
}

QString MarkPickerPanel::title() const
{
    return m_inputs.mark ? QStringLiteral("Edit mark") : QStringLiteral("Mark");
}

// Safe to call from click handlers, because setChecked does not emit clicked. Colours are compared
// without regard to case, so a stored "#ffaa00" matches a swatch "#FFAA00". A colour outside the
// palette leaves the swatches unchecked but stays in m_colorHex and is saved unless another is
// picked.
void MarkPickerPanel::refresh()
{
    for (auto it = m_styles.cbegin(); it != m_styles.cend(); ++it) {
        it.value()->setChecked(it.key() == m_type);
    }
    for (auto it = m_colors.cbegin(); it != m_colors.cend(); ++it) {
        it.value()->setChecked(it.key().compare(m_colorHex, Qt::CaseInsensitive) == 0);
    }
    for (auto it = m_motions.cbegin(); it != m_motions.cend(); ++it) {
        it.value()->setChecked(it.key() == m_animation);
    }
    m_fillButton->setChecked(m_fill);
    m_border->setVisible(isBorder());
}

// The chosen motion is kept when the style cannot show it: going from a border style with pulse to
// a plain style previews `none`, and going back to a border previews pulse again.
void MarkPickerPanel::selectStyle(MarkupType type)
{
    m_type = type;
    refresh();
    if (m_inputs.onMotionPreview) {
        m_inputs.onMotionPreview(isBorder() ? m_animation : MarkupAnimation::none);
    }
}

void MarkPickerPanel::selectColor(const QString &hex)
{
    m_colorHex = hex;
    refresh();
}

void MarkPickerPanel::setFill(bool fill)
{
    m_fill = fill;
    refresh();
}

void MarkPickerPanel::selectAnimation(MarkupAnimation animation)
{
    m_animation = animation;
    refresh();
    if (m_inputs.onMotionPreview) {
        // Passed on unfiltered, since the motion chips are visible only while the style is a
        // border.
        m_inputs.onMotionPreview(animation);
    }
}

// Motion and fill left over from an earlier border style are dropped here, so a plain mark is
// never saved with them. The label has no control in this panel: an edited mark keeps its own, a
// new one gets none.
MarkDraft MarkPickerPanel::draft() const
{
    const bool border = isBorder();
    return MarkDraft{m_type, m_colorHex, m_inputs.mark ? m_inputs.mark->label : std::nullopt, border ? m_animation : MarkupAnimation::none,
        border && m_fill};
}

// Closing the panel after saving is left to the host; onClose is not called here.
void MarkPickerPanel::save()
{
    if (m_inputs.onSave) {
        m_inputs.onSave(draft());
    }
}

// Removes nothing itself; it only offers `onUndo` to the user. The notice on show is hidden first,
// so that this one need not wait behind it in the queue. It is persistent, hence the close button
// for those who do not want to undo.
void showMarkRemovedSnack(SnackHost &messenger, std::function<void()> onUndo)
{
    messenger.hideCurrent();
    SnackSpec spec;
    spec.text = QStringLiteral("Mark removed");
    spec.duration = SnackDuration::persistent;
    spec.actionLabel = QStringLiteral("Undo");
    spec.onAction = std::move(onUndo);
    spec.showClose = true;
    messenger.enqueue(std::move(spec));
}
