// The editor's toolbar: the title, Insert, Image, Expand or Collapse, and the edit toggle.

#include "features/study/presentation/widgets/note_inline_editor_state.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

namespace {

constexpr double kNoteToolIconPx = 16.0;
constexpr double kNoteToolCompactIconPx = 18.0;
constexpr double kNoteToolLabelPx = 13.0;
// Also the width of a compact button, which makes that form a 32 by 32 square.
constexpr int kNoteToolHeight = 32;

QFont noteToolLabelFont()
{
    return fontPx(kNoteToolLabelPx, QFont::DemiBold);
}

// The toolbar row; tells the state its width so the buttons fit it.
class NoteEditorToolbar : public QWidget
{
public:
    // Keeps a reference to the state, so the state must outlive the row's last resize event.
    NoteEditorToolbar(NoteInlineEditorState &state, QWidget *parent)
        : QWidget(parent)
        , m_state(state)
    {
        setObjectName(QStringLiteral("NoteEditorToolbar"));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_state.layoutToolbar(event->size().width());
    }

private:
    NoteInlineEditorState &m_state;
};

// The QPointer is passed by value and so lives in the coroutine's own frame, where a lambda's
// captures would not. If the state is destroyed before the body runs, the pointer reads null and
// the coroutine ends without doing anything. The image and expand wrappers follow the same
// pattern.
Task<> noteEditorInsertViaMenu(QPointer<NoteInlineEditorState> state)
{
    if (state) {
        auto inserting = state->insertViaMenu();
        co_await inserting;
    }
}

Task<> noteEditorInsertImage(QPointer<NoteInlineEditorState> state)
{
    if (state) {
        auto inserting = state->insertImage();
        co_await inserting;
    }
}

Task<> noteEditorExpand(QPointer<NoteInlineEditorState> state)
{
    if (state) {
        auto expanding = state->expand();
        co_await expanding;
    }
}

} // namespace

NoteToolButton::NoteToolButton(QString icon, QString label, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(std::move(icon))
{
    // The label stays the button's text even though the class paints itself: sizeHint() measures
    // it, paintEvent() draws it and the compact form shows it as a tooltip.
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // The caret stays in the note while a button is used.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(label);
}

// Runs on each toolbar resize, so an unchanged mode returns early and costs no new layout pass.
// The size hint depends on the mode, hence updateGeometry() as well as update().
void NoteToolButton::setCompact(bool compact)
{
    if (m_compact == compact) {
        return;
    }
    m_compact = compact;
    setToolTip(compact ? text() : QString());
    updateGeometry();
    update();
}

void NoteToolButton::setIconAndLabel(QString icon, const QString &label)
{
    m_icon = std::move(icon);
    setText(label);
    setAccessibleName(label);
    // Only the compact form has a tooltip; the labelled one already shows the text.
    if (m_compact) {
        setToolTip(label);
    }
    updateGeometry();
    update();
}

// Adds up the same offsets paintEvent() uses: 8 before the icon, 16 for it, 4 between, the label,
// then 8. A label 40.3 px wide gives 76.3, rounded up to 77 so that the text is not cut. Change
// both methods together.
QSize NoteToolButton::sizeHint() const
{
    if (m_compact) {
        return QSize(kNoteToolHeight, kNoteToolHeight);
    }
    const double label = QFontMetricsF(noteToolLabelFont()).horizontalAdvance(text());
    return QSize(int(std::ceil(8 + kNoteToolIconPx + 4 + label + 8)), kNoteToolHeight);
}

void NoteToolButton::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void NoteToolButton::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

void NoteToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tint goes down first so that the icon and label lie on top of it. A pressed button uses
    // alpha 40, a merely hovered one 20.
    if (m_hovered || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withAlpha(isDown() ? 40 : 20)));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    const QColor color = toQColor(AppColors::primary());
    if (m_compact) {
        MaterialIcons::paint(painter, QRectF(rect()), m_icon, color, kNoteToolCompactIconPx);
        return;
    }
    MaterialIcons::paint(painter, QRectF(8, 0, kNoteToolIconPx, height()), m_icon, color, kNoteToolIconPx);
    painter.setFont(noteToolLabelFont());
    painter.setPen(color);
    painter.drawText(QRectF(8 + kNoteToolIconPx + 4, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// Must run before rebuildToolbar(), which uses the row, its layout and the buttons made here. This
// method sets up the fixed parts; whatever depends on the reading mode is left to
// rebuildToolbar().
void NoteInlineEditorState::buildToolbar()
{
    auto *toolbar = new NoteEditorToolbar(*this, &m_view);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *icon = new QLabel(toolbar);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("sticky_note_2"), toQColor(AppColors::primary()), 18).pixmap(18, 18));
    row->addWidget(icon);
    auto *title = new QLabel(QStringLiteral("Notes"), toolbar);
    title->setTextFormat(Qt::PlainText);
    title->setFont(fontPx(15, QFont::Bold));
    setTextColor(title, AppColors::text());
    row->addWidget(title);
    row->addStretch(1);

    m_insertButton = new NoteToolButton(QStringLiteral("link"), QStringLiteral("Insert"), toolbar);
    // The state is the connection's context object, so the lambda is disconnected when the state
    // goes away. The click starts the coroutine and returns without waiting for it.
    connect(m_insertButton, &QAbstractButton::clicked, this,
        [this] { fireAndForget(noteEditorInsertViaMenu(this), QStringLiteral("[NoteInlineEditor] insert")); });
    row->addWidget(m_insertButton);
    m_imageButton = new NoteToolButton(QStringLiteral("image"), QStringLiteral("Image"), toolbar);
    connect(m_imageButton, &QAbstractButton::clicked, this,
        [this] { fireAndForget(noteEditorInsertImage(this), QStringLiteral("[NoteInlineEditor] image")); });
    row->addWidget(m_imageButton);
    // Without an onExpand callback no button is made, which is why other methods test
    // m_expandButton first. The caption is picked once, from the options at build time.
    if (m_options.onExpand) {
        m_expandButton = m_options.expanded ? new NoteToolButton(QStringLiteral("close_fullscreen"), QStringLiteral("Collapse"), toolbar)
                                            : new NoteToolButton(QStringLiteral("open_in_full"), QStringLiteral("Expand"), toolbar);
        connect(m_expandButton, &QAbstractButton::clicked, this,
            [this] { fireAndForget(noteEditorExpand(this), QStringLiteral("[NoteInlineEditor] expand")); });
        row->addWidget(m_expandButton);
    }
    // Only the caption is created here; rebuildToolbar() appends the switch after it.
    if (m_options.showEditToggle) {
        m_editLabel = new QLabel(QStringLiteral("Edit"), toolbar);
        m_editLabel->setTextFormat(Qt::PlainText);
        m_editLabel->setFont(fontPx(13, QFont::DemiBold));
        row->addSpacing(4);
        row->addWidget(m_editLabel);
    }
    m_toolbar = toolbar;
}

// Brings the row in line with m_reading, so it has to run after that flag changes. Reading mode
// hides the tool buttons and leaves the title and the edit toggle.
void NoteInlineEditorState::rebuildToolbar()
{
    m_insertButton->setVisible(!m_reading);
    m_imageButton->setVisible(!m_reading);
    if (m_expandButton) {
        m_expandButton->setVisible(!m_reading);
    }
    if (m_editLabel) {
        setTextColor(m_editLabel, m_reading ? AppColors::textMuted() : AppColors::primary());
        // The switch shows the mode it was made for; a new one follows each switch (the old
        // one may be running the tap that switched).
        if (m_editSwitch) {
            // deleteLater() waits for the event loop, so without hide() the old and new switches
            // would show side by side until then.
            m_editSwitch->hide();
            m_editSwitch->deleteLater();
        }
        // The switch means "editing", the inverse of m_reading. While editing it is made on;
        // tapping it off passes false, which becomes setReading(true).
        m_editSwitch = new SettingsSwitch(
            !m_reading, [this](bool editing) { setReading(!editing); }, m_toolbar);
        // The cast relies on buildToolbar() having given the row a QHBoxLayout.
        static_cast<QHBoxLayout *>(m_toolbar->layout())->addWidget(m_editSwitch);
    }
    // A mode change need not resize the row, so no resize event can be counted on to do this.
    layoutToolbar(m_toolbar->width());
}

void NoteInlineEditorState::layoutToolbar(int width)
{
    // A row exactly at the limit still gets labels; one pixel less makes the buttons compact.
    const bool compact = width < NoteInlineEditor::kLabelledToolbarWidth;
    for (NoteToolButton *button : toolButtons()) {
        button->setCompact(compact);
    }
}

QList<NoteToolButton *> NoteInlineEditorState::toolButtons() const
{
    // Insert and Image must exist by now. Expand is added only when present, because
    // layoutToolbar() dereferences each entry.
    QList<NoteToolButton *> buttons{m_insertButton, m_imageButton};
    if (m_expandButton) {
        buttons.append(m_expandButton);
    }
    return buttons;
}
