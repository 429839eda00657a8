/*
 * Builds a one-line search field inside a self-painted pill and passes edits and clears out
 * through the callbacks in m_spec. Typing calls onChangeQuery and touches neither m_query nor the
 * cross; both change in setQuery, which the constructor runs once as its last step. Pressing the
 * cross likewise only reports, so the field keeps its text until its owner sets it. Layout
 * margins, size hints and painting share kShadowMargin, so a change to it moves them together.
 */
#include "features/confessions/presentation/widgets/confessions_search_pill.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/bare_line_edit.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr double kSearchPillRadius = ConfessionsSearchPill::kPillHeight / 2.0;
constexpr int kSearchPillClearSize = 28;

// The field whose keyboard action key reads as a search key where the platform offers one.
class ConfessionsSearchField : public QLineEdit
{
public:
    using QLineEdit::inputMethodQuery;
    using QLineEdit::QLineEdit;

    // Answers the one query for the enter key's type and leaves the rest to QLineEdit. Overriding
    // this form would hide the base's two-argument overload, hence the using line above.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        if (query == Qt::ImEnterKeyType) {
            return int(Qt::EnterKeySearch);
        }
        return QLineEdit::inputMethodQuery(query);
    }
};

// The small cross: the muted icon on a faint disc while hovered or pressed.
class ConfessionsSearchClear : public QAbstractButton
{
public:
    explicit ConfessionsSearchClear(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(kSearchPillClearSize, kSearchPillClearSize);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Clear"));
        setAccessibleName(QStringLiteral("Clear"));
        // Tab reaches the cross, but a click does not take the focus, so the caret stays in the
        // field.
        setFocusPolicy(Qt::TabFocus);
        // Repaints on enter and leave; the disc depends on underMouse() and would otherwise lag
        // behind the pointer.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pressed button is usually under the mouse too, so the alpha below tests isDown() first
        // to let the stronger wash win.
        if (isDown() || underMouse()) {
            QColor ink = toQColor(AppColors::textMuted());
            ink.setAlphaF(isDown() ? 0.22 : 0.12);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            // Inset by 2, the disc is 24 across in the 28 square.
            painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("close"), toQColor(AppColors::textMuted()), 18);
    }
};

} // namespace

ConfessionsSearchPill::ConfessionsSearchPill(ConfessionsSearchPillSpec spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
{
    setObjectName(QStringLiteral("ConfessionsSearchPill"));
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_row = new QHBoxLayout(this);
    // Measured from the pill's edge, not the widget's: the field starts 20 inside the pill and the
    // glyph ends 16 before its right edge.
    m_row->setContentsMargins(kShadowMargin + 20, kShadowMargin, kShadowMargin + 16, kShadowMargin);
    m_row->setSpacing(6);

    m_field = new ConfessionsSearchField(this);
    m_field->setObjectName(QStringLiteral("ConfessionsSearchField"));
    makeBareLineEdit(m_field);
    m_field->setPlaceholderText(m_spec.hint);
    m_field->setAccessibleName(m_spec.hint);
    m_field->setFont(fontPx(15));
    QPalette palette = m_field->palette();
    // The field's own background must stay clear, or it would cover the surface that paintEvent
    // draws beneath it.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, toQColor(AppColors::text()));
    palette.setColor(QPalette::PlaceholderText, toQColor(AppColors::textMuted()));
    m_field->setPalette(palette);
    m_field->setText(m_spec.text);
    m_row->addWidget(m_field, 1);
    // Edits only: the screen emptying the field is no edit of the user's.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_spec.onChangeQuery) {
            // Runs a copy, since the callback may delete this pill and m_spec with it.
            const auto onChange = m_spec.onChangeQuery;
            onChange(text);
        }
    });

    m_row->addWidget(new MaterialGlyph(QStringLiteral("search"), AppColors::textMuted(), 20, this), 0, Qt::AlignVCenter);
    // Comes after the field and the glyph are in the row, because setQuery inserts the cross
    // between them by index.
    setQuery(m_spec.query);
}

void ConfessionsSearchPill::setQuery(const QString &query)
{
    m_query = query;
    const bool shown = !query.isEmpty();
    // Acts only when the query turns from empty to non-empty or back. Going from "a" to "ab" keeps
    // the same cross, with its hover and focus.
    if (shown == (m_clear != nullptr)) {
        return;
    }
    if (!shown) {
        m_clear->hide();
        // This may run inside the cross's own clicked signal, so the deletion waits for the event
        // loop. Hiding it first frees its place in the row now, and the null pointer lets a later
        // query make a new one.
        m_clear->deleteLater();
        m_clear = nullptr;
        return;
    }
    m_clear = new ConfessionsSearchClear(this);
    m_clear->setObjectName(QStringLiteral("ConfessionsSearchClear"));
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        if (m_spec.onClearQuery) {
            // The action may rebuild the page around the pill.
            const auto onClear = m_spec.onClearQuery;
            onClear();
        }
    });
    // Index 1 is right after the field and pushes the glyph to index 2.
    m_row->insertWidget(1, m_clear, 0, Qt::AlignVCenter);
    m_clear->show();
}

QRectF ConfessionsSearchPill::pillRect() const
{
    return QRectF(rect()).adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
}

QSize ConfessionsSearchPill::sizeHint() const
{
    return {320 + 2 * kShadowMargin, kPillHeight + 2 * kShadowMargin};
}

QSize ConfessionsSearchPill::minimumSizeHint() const
{
    return {120 + 2 * kShadowMargin, kPillHeight + 2 * kShadowMargin};
}

void ConfessionsSearchPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = pillRect();
    paintBoxShadow(painter, pill, kSearchPillRadius, BoxShadowSpec{Color::argb(0x26000000), QPointF(0, 4), 12, 0});
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    // The half-pixel inset keeps the 1 wide outline within the pill. The height falls from 52 to
    // 51, so the radius drops to 25.5 to keep the ends fully round.
    painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), kSearchPillRadius - 0.5, kSearchPillRadius - 0.5);
}
