/*
 * Builds the mark editor: a header, a scrolling column of choices and a row of action buttons kept
 * outside the scroll area. A tap on a choice goes through a panel setter into m_state, then
 * rebuildChoices replaces the choice widgets with new ones made from that state. The state reaches
 * back through two hooks, one for the motion preview and one for a reveal. A reveal is queued to
 * the event loop, so it measures the widgets the rebuild made and not the ones being dropped.
 * Saving hands the state's draft to the host's callback and changes nothing in the panel itself.
 */
#include "features/bible/presentation/widgets/marks/mark_picker_panel.h"

#include "features/bible/presentation/widgets/marks/mark_picker_controls.h"
#include "shared/state/app_colors.h"
#include "shared/verse_text/mark_placement.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The quote in its box: italic, at most two lines, the second cut with an ellipsis.
class QuoteBox final : public QWidget
{
public:
    // Line breaks and runs of spaces collapse to single spaces, so the quote is laid out as one
    // paragraph. The accessible name keeps the whole quote even when the drawn text is cut.
    QuoteBox(const QString &text, QWidget *parent)
        : QWidget(parent)
        , m_text(text.simplified())
    {
        m_font = fontPx(13.5);
        m_font.setItalic(true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setAccessibleName(m_text);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The 22 is the 11-px inset on both sides and the 18 is the 9 px above and below the text;
        // paintEvent uses the same figures, so change them together. Two lines with a spacing of
        // 17 px give 34 + 18 = 52 px. A fraction is rounded up so that the last line keeps its
        // full height.
        return int(std::ceil(layLines(width - 22).size() * QFontMetricsF(m_font).lineSpacing() + 18));
    }
    QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
        painter.setBrush(toQColor(AppColors::background()));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.setFont(m_font);
        painter.setPen(toQColor(AppColors::textSecondary()));
        const double line = QFontMetricsF(m_font).lineSpacing();
        double y = 9;
        for (const QString &text : layLines(width() - 22)) {
            painter.drawText(QRectF(11, y, width() - 22, line), Qt::AlignLeft | Qt::AlignVCenter, text);
            y += line;
        }
    }

private:
    // Measuring and painting both take their lines from here, so the height asked for fits the
    // lines drawn as long as both pass the width less 22.
    QStringList layLines(int width) const
    {
        // One empty line instead of none: a box without a quote keeps the height of a single line.
        if (m_text.isEmpty() || width <= 0) {
            return {QString()};
        }
        QTextLayout layout(m_text, m_font);
        layout.beginLayout();
        QStringList lines;
        int consumed = 0;
        while (lines.size() < 2) {
            QTextLine line = layout.createLine();
            // The text ran out, so a short quote ends with one line.
            if (!line.isValid()) {
                break;
            }
            line.setLineWidth(width);
            if (lines.size() == 1) {
                // The second line is given all the remaining text, not just the part that fits,
                // because elidedText adds the ellipsis only when its input is too wide. A
                // remainder that fits comes back whole.
                const QString rest = m_text.mid(line.textStart());
                lines.append(QFontMetricsF(m_font).elidedText(rest, Qt::ElideRight, width));
                consumed = int(m_text.size());
                break;
            }
            lines.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
            consumed = line.textStart() + line.textLength();
        }
        layout.endLayout();
        Q_UNUSED(consumed);
        return lines;
    }

    QString m_text;
    QFont m_font;
};

// Sets only the font and the cursor; the caller's style sheet gives the colours, border and
// padding.
QPushButton *filledButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = fontPx(14);
    font.setWeight(QFont::DemiBold);
    button->setFont(font);
    return button;
}

} // namespace

MarkPickerHeader::MarkPickerHeader(
    const QString &title, const QString &reference, const QString &quote, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = bareLayout(this);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_back = new QPushButton(QStringLiteral("Back"), this);
    m_back->setFlat(true);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setIcon(MaterialIcons::icon(QStringLiteral("chevron_left"), toQColor(AppColors::primary()), 18));
    m_back->setIconSize(QSize(18, 18));
    m_back->setFont(fontPx(14));
    m_back->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 6px 4px 0; text-align: left; }")
                              .arg(toQColor(AppColors::primary()).name()));
    // The callback is copied into the connection, so it outlives the constructor's argument; an
    // empty one makes the tap do nothing.
    connect(m_back, &QPushButton::clicked, this, [onBack] {
        if (onBack) {
            onBack();
        }
    });
    row->addWidget(m_back);
    auto *ref = new QLabel(this);
    // Plain text shows any markup characters in the reference as they are; the title below does
    // the same.
    ref->setTextFormat(Qt::PlainText);
    ref->setFont(fontPx(12));
    ref->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ref->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::textMuted()).name()));
    ref->setText(reference);
    // With no minimum width and an ignored size hint, a long reference cannot widen the panel; it
    // gets whatever "Back" leaves in the row.
    ref->setMinimumWidth(0);
    ref->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ref->setObjectName(QStringLiteral("MarkPickerReference"));
    row->addWidget(ref, 1);
    column->addLayout(row);

    column->addSpacing(6);
    auto *heading = new QLabel(this);
    heading->setTextFormat(Qt::PlainText);
    heading->setText(title);
    QFont titleFont = fontPx(15);
    titleFont.setWeight(QFont::Bold);
    heading->setFont(titleFont);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::text()).name()));
    heading->setObjectName(QStringLiteral("MarkPickerTitle"));
    column->addWidget(heading);
    column->addSpacing(10);
    column->addWidget(new QuoteBox(quote, this));
}

MarkPickerActions::MarkPickerActions(bool editing, std::function<void()> onSave, std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Without a removal callback no button is made and m_remove stays null, so callers of
    // removeButton must expect null. "Save" then fills the row alone.
    if (onRemove) {
        m_remove = filledButton(QStringLiteral("Remove"), this);
        // Qt reads an eight-digit colour with the alpha first: the border is the text's rose at
        // 0x66, or 102 of 255, about 40 percent.
        m_remove->setStyleSheet(QStringLiteral("QPushButton { color: #D9503F; background: transparent; border: 1px solid #66D9503F; "
                                               "border-radius: 12px; padding: 14px 16px; }"));
        connect(m_remove, &QPushButton::clicked, this, [onRemove] { onRemove(); });
        row->addWidget(m_remove);
        row->addSpacing(9);
    }
    m_save = filledButton(editing ? QStringLiteral("Save") : QStringLiteral("Mark"), this);
    m_save->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 12px; padding: 14px 0; }")
                              .arg(toQColor(legibleOn(AppColors::primary())).name(), toQColor(AppColors::primary()).name()));
    connect(m_save, &QPushButton::clicked, this, [onSave] {
        if (onSave) {
            onSave();
        }
    });
    row->addWidget(m_save, 1);
}

MarkPickerPanel::MarkPickerPanel(MarkPickerInputs inputs, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_ticker(ticker ? *ticker : TickerProvider::system())
    , m_state(m_inputs.markup, MarkPickerState::Hooks{})
{
    setObjectName(QStringLiteral("MarkPickerPanel"));
    // The state is first built without hooks in the initialiser list and replaced here by one
    // whose reveal hook points back at this panel. This has to come before start(), so that
    // anything the state asks for there reaches the hooks.
    MarkPickerState::Hooks hooks;
    hooks.previewAnimation = m_inputs.onPreviewAnimation;
    hooks.reveal = [this](MarkPickerAnchor anchor, int ms) { reveal(anchor, ms); };
    m_state = MarkPickerState(m_inputs.markup, std::move(hooks));

    auto *column = new QVBoxLayout(this);
    // The sheet or panel the picker is shown in holds the sides.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_scroll = plainScrollArea(this);
    auto *content = new QWidget(m_scroll);
    m_sections = new QVBoxLayout(content);
    m_sections->setContentsMargins(0, 0, 0, 0);
    m_sections->setSpacing(0);
    m_header = new MarkPickerHeader(
        title(), m_inputs.reference,
        m_inputs.markup && m_inputs.markup->selection && !m_inputs.markup->selection->text.isEmpty() ? m_inputs.markup->selection->text
                                                                                                     : m_inputs.quote,
        [this] {
            if (m_inputs.onBack) {
                m_inputs.onBack();
            }
        },
        content);
    m_sections->addWidget(m_header);
    // The stretch takes the spare height below the sections. rebuildChoices inserts at index 1,
    // between the header and this stretch, so the order of these two matters.
    m_sections->addStretch(1);
    m_scroll->setWidget(content);
    // Set after setWidget, which turns it on: the sections stay on the sheet's surface.
    content->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
    column->addSpacing(16);
    m_actions = new MarkPickerActions(
        m_state.editing(), [this] { save(); }, m_inputs.onRemove, this);
    column->addWidget(m_actions);

    // The choices must exist before the state starts, since a reveal needs an anchor among them.
    rebuildChoices();
    m_state.start();
}

// Defined here because the header only forward-declares AnimationController, and destroying the
// unique_ptr needs the full type.
MarkPickerPanel::~MarkPickerPanel() = default;

// Reads only m_inputs, so the constructor can call it while the header is being built.
QString MarkPickerPanel::title() const
{
    return m_inputs.markup ? QStringLiteral("Edit mark") : QStringLiteral("Mark");
}

QPushButton *MarkPickerPanel::saveButton() const
{
    return m_actions->saveButton();
}

QPushButton *MarkPickerPanel::removeButton() const
{
    return m_actions->removeButton();
}

// Replaces the whole choices section, so pointers taken earlier from scopeRow, swatches, styleGrid
// or borderOptions must not be kept across a call to a setter.
void MarkPickerPanel::rebuildChoices()
{
    // The rebuild usually runs inside a tap on one of these very widgets, so they are deleted
    // later; deleting them at once would destroy the control whose callback is still running.
    // Hiding keeps the old section from showing until then.
    if (m_choices) {
        m_sections->removeWidget(m_choices);
        m_choices->hide();
        m_choices->deleteLater();
    }
    // These two are made only under a condition below, so they are cleared first; otherwise they
    // would still point into the old section.
    m_scope = nullptr;
    m_border = nullptr;
    m_choices = new QWidget(m_sections->parentWidget());
    auto *column = new QVBoxLayout(m_choices);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto label = [this, column](const QString &text) {
        column->addSpacing(14);
        column->addWidget(new MarkPickerLabel(text, m_choices));
        column->addSpacing(8);
    };
    if (!m_inputs.marksInScope.isEmpty()) {
        label(QStringLiteral("On this text"));
        // Without an edited mark the row gets no id and shows "New" as chosen.
        m_scope = new MarkScopeRow(m_inputs.marksInScope, m_inputs.markup ? std::optional<QString>(m_inputs.markup->id) : std::nullopt,
            m_inputs.onSelectMark, m_choices);
        column->addWidget(m_scope);
    }
    const QColor display = toQColor(markColorFromHex(m_state.colorHex()));
    label(QStringLiteral("Colour"));
    m_swatches = new MarkColorSwatches(
        m_state.colorHex(), [this](const MarkColor &colour) { selectColor(colour.hex); }, m_choices);
    column->addWidget(m_swatches);
    label(QStringLiteral("Style"));
    m_grid = new MarkStyleGrid(
        m_state.type(), display, [this](MarkupType type) { selectStyle(type); }, m_state.anchoredStyle(), m_choices);
    column->addWidget(m_grid);
    if (m_state.isBorder()) {
        m_border = new MarkBorderOptions(
            m_state.fill(), display, m_state.animation(), [this](bool fill) { setFill(fill); },
            [this](MarkupAnimation motion) { selectAnimation(motion); }, m_choices);
        column->addWidget(m_border);
    }
    // Removing the old section first put the stretch back at index 1, so the new one lands between
    // header and stretch again.
    m_sections->insertWidget(1, m_choices);
    // A child added to a shown panel would only be shown on a later turn; the reveal that
    // follows this rebuild measures it now.
    m_choices->show();
}

void MarkPickerPanel::selectStyle(MarkupType type)
{
    // The preview and the reveal see the new type; the reveal waits for the rebuilt options.
    m_state.selectStyle(type);
    rebuildChoices();
}

void MarkPickerPanel::selectColor(const QString &hex)
{
    m_state.selectColor(hex);
    rebuildChoices();
}

void MarkPickerPanel::setFill(bool fill)
{
    m_state.setFill(fill);
    rebuildChoices();
}

void MarkPickerPanel::selectAnimation(MarkupAnimation animation)
{
    m_state.selectAnimation(animation);
    rebuildChoices();
}

// Without a callback this does nothing. The panel stays open; leaving it is up to the host.
void MarkPickerPanel::save()
{
    if (m_inputs.onSave) {
        m_inputs.onSave(m_state.draft());
    }
}

QSize MarkPickerPanel::sizeHint() const
{
    const int width = 420;
    QWidget *content = m_scroll->widget();
    // The quote wraps, so the height of the sections depends on the width: they are measured at
    // 420 - 36 = 384 px. The 16 added below is the gap the constructor puts above the buttons and
    // must follow it.
    const int sections = content->hasHeightForWidth() ? content->heightForWidth(width - 36) : content->sizeHint().height();
    return QSize(width, sections + 16 + m_actions->sizeHint().height());
}

bool MarkPickerPanel::isRevealAnimating() const
{
    return m_scrollRun && m_scrollRun->isAnimating();
}

// The count goes up at once, so revealPending is true from the request on. It is a count and not a
// flag because several requests can be queued: two give 2, then 1, then 0.
void MarkPickerPanel::reveal(MarkPickerAnchor anchor, int durationMs)
{
    // After the current frame: the anchor is the one the rebuild made.
    ++m_revealsPending;
    QPointer<MarkPickerPanel> self(this);
    QTimer::singleShot(0, this, [self, anchor, durationMs] {
        if (self) {
            --self->m_revealsPending;
            self->runReveal(anchor, durationMs);
        }
    });
}

void MarkPickerPanel::runReveal(MarkPickerAnchor anchor, int durationMs)
{
    // The anchor may be gone by now: m_border is null for a style without a border, and the grid
    // has no anchor when the anchored type is not offered. Nothing scrolls then.
    QWidget *target = anchor == MarkPickerAnchor::borderOptions ? static_cast<QWidget *>(m_border) : (m_grid ? m_grid->anchor() : nullptr);
    if (!target) {
        return;
    }
    QScrollArea *scroll = nullptr;
    for (QWidget *up = target->parentWidget(); up && !scroll; up = up->parentWidget()) {
        scroll = qobject_cast<QScrollArea *>(up);
    }
    if (!scroll || !scroll->widget()) {
        return;
    }
    if (layout()) {
        layout()->activate();
    }
    // The rebuilt sections may not have reached the scroll area yet: size them now so that
    // the range below is the new one.
    QWidget *content = scroll->widget();
    if (QLayout *inner = content->layout()) {
        inner->activate();
    }
    const int width = scroll->viewport()->width();
    // Content shorter than the viewport still gets the viewport's height. Resizing it makes the
    // scroll area update its bar's range, which the limit below relies on.
    const int wanted = std::max(
        scroll->viewport()->height(), content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height());
    if (content->size() != QSize(width, wanted)) {
        content->resize(width, wanted);
        if (QLayout *inner = content->layout()) {
            inner->activate();
        }
    }
    QScrollBar *bar = scroll->verticalScrollBar();
    // The bottom edge in the content's own coordinates, which do not change with the scroll
    // position.
    const int end = target->mapTo(scroll->widget(), QPoint(0, target->height())).y();
    const int viewport = scroll->viewport()->height();
    // Keep visible at the end: scroll only when the anchor's end lies below the viewport.
    if (end <= bar->value() + viewport) {
        return;
    }
    // Puts the anchor's end on the viewport's lower edge. With an end at 700, a viewport of 500
    // and the bar at 100, 700 lies below 600, so the bar goes to 200, or to its maximum if that is
    // less.
    const int to = std::min(bar->maximum(), end - viewport);
    if (durationMs <= 0) {
        // A run still under way is stopped first, or its next value would move the bar off the
        // target.
        if (m_scrollRun) {
            m_scrollRun->stop();
        }
        bar->setValue(to);
        return;
    }
    // The new run starts from where the bar stands, even in the middle of an earlier run.
    // Replacing the controller destroys the earlier one, so two never drive the bar together.
    const int from = bar->value();
    m_scrollRun = std::make_unique<AnimationController>(m_ticker, std::chrono::milliseconds(durationMs));
    QPointer<QScrollBar> guard(bar);
    connect(m_scrollRun.get(), &AnimationController::valueChanged, this, [guard, from, to](double t) {
        if (guard) {
            // From 100 to 200, a value of 0.25 sets the bar to 125.
            guard->setValue(int(std::lround(from + (to - from) * t)));
        }
    });
    m_scrollRun->animateTo(1.0, std::chrono::milliseconds(durationMs), Curves::easeOutCubic());
}
