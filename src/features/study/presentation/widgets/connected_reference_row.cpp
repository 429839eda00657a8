/*
 * Builds the card for one link between Bible passages, along with the pills, tick box, icon
 * buttons, topic chips and edit dialog it is made of. The card reads its label and topics from the
 * study store, and its button and swipe callbacks write edits and deletions back to that store or
 * push a route. Ticking goes through a selection object shared with the card's owner: a tap
 * toggles it there, and the tick box follows when refreshSelection runs. The widgets take their
 * height from their width, so text may wrap or be cut. The edit dialog changes nothing itself; it
 * closes with a note and a type, and the coroutine that opened it does the saving.
 */
#include "features/study/presentation/widgets/connected_reference_row.h"

#include "features/study/application/add_reference_rules.h"
#include "features/study/application/study_card_text.h"
#include "features/study/domain/reference_diagram_layout.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/route_locations.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/painted_pressable.h"
// The route header reads its navigator's type in an inline member: include it first.
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/swipe_to_delete.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Shared by the card's frame, its press shade and the red band behind a swiped card, so that their
// corners coincide.
constexpr double kRefCardRadius = 12.0;
constexpr int kRefCardPad = 14;
constexpr int kRefHeadGap = 8;
// rebuildGrid works out the chips' wrapping width from this figure and the dialog's side margins,
// so a change to either must be carried over there.
constexpr int kRefEditDialogWidth = 360;
constexpr int kRefTypeGridMaxHeight = 240;
constexpr Color kRefDismissRed = Color::argb(0xFFE74C3C);

// The small caption inside the card: 10 px, extra-bold, letter spacing 0.8, muted.
QLabel *refCardLabel(const QString &text, QWidget *parent)
{
    QLabel *label = pickerLabel(text, 10, QFont::ExtraBold, AppColors::textMuted(), parent);
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    label->setFont(font);
    return label;
}

// The topic's own colour serves twice: at full strength for the outline and at 15% for the fill,
// which keeps the ordinary text colour readable on it.
ConnectedRefPillLook refTopicLook(const Topic &topic)
{
    const Color colour = studyHex(topic.color);
    ConnectedRefPillLook look;
    look.text = topic.name;
    look.font = fontPx(11, QFont::DemiBold);
    look.ink = AppColors::text();
    look.fill = colour.withOpacity(0.15);
    look.outline = colour;
    look.outlineWidth = 1.2;
    return look;
}

// Without an icon this gives the "+3" pill; with one, the "Less" pill.
ConnectedRefPillLook refMoreLessLook(const QString &text, const QString &icon = QString())
{
    ConnectedRefPillLook look;
    look.text = text;
    look.font = fontPx(11, QFont::Bold);
    look.ink = AppColors::textSecondary();
    look.fill = AppColors::background();
    look.outline = AppColors::border();
    look.outlineWidth = 1.2;
    look.icon = icon;
    return look;
}

// The chosen type differs in weight, fill and outline, while the dot keeps the type's colour
// either way. The thicker outline does not change the pill's size, because sizeHint leaves the
// outline out; the bolder font can.
ConnectedRefPillLook refTypeGridLook(ReferenceType type, bool chosen)
{
    const Color colour = referenceTypeDisplayColor(type);
    ConnectedRefPillLook look;
    look.text = referenceTypeLabel(type);
    look.font = fontPx(12, chosen ? QFont::Bold : QFont::Medium);
    look.ink = AppColors::text();
    look.fill = chosen ? colour.withOpacity(0.15) : AppColors::background();
    look.outline = chosen ? colour : AppColors::border();
    look.outlineWidth = chosen ? 1.5 : 1.0;
    look.dot = colour;
    look.dotSize = 8;
    return look;
}

// The card's frame: surface, the stained-glass gradient and overlay, the border, 12 px
// corners, a press shade; a tap anywhere but on its buttons ticks the link.
class ConnectedReferenceCardFrame : public PaintedPressable
{
public:
    explicit ConnectedReferenceCardFrame(QWidget *parent)
        : PaintedPressable(parent)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Half a pixel in on every side, so that a 1 px stroke centred on the box's edge stays
        // inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        paintCardDecoration(painter, box, stainedGlassSurfaceDecoration(kRefCardRadius));
        // Painted over the decoration but beneath the text and buttons, since child widgets draw
        // after their parent.
        if (pressed()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::primary().withOpacity(0.08)));
            painter.drawRoundedRect(box, kRefCardRadius, kRefCardRadius);
        }
    }
};

// The head row: tick box, icon, then the label and the type pill sharing what is left in
// two equal parts; the label always takes its part, the pill at most the other.
class RefHeadRow : public QWidget
{
public:
    RefHeadRow(RefSelectCheckbox *box, QWidget *icon, ElidedTextLabel *label, ConnectedRefPill *pill, QWidget *parent)
        : QWidget(parent)
        , m_box(box)
        , m_icon(icon)
        , m_label(label)
        , m_pill(pill)
    {
        // The parts arrive without a parent; from here on the row owns them and deletes them with
        // itself.
        for (QWidget *child :
            {static_cast<QWidget *>(box), static_cast<QWidget *>(icon), static_cast<QWidget *>(label), static_cast<QWidget *>(pill)}) {
            child->setParent(this);
        }
        // No layout manages this row, so the policy is what tells the card's column that a
        // narrower row may need to be taller.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // Measures the label at the same truncated share that resizeEvent gives it, so the height
    // reserved here fits the lines drawn later. The tick box sets the floor of 22 px.
    int heightForWidth(int width) const override
    {
        const double share = this->share(width);
        return std::max({22, m_label->heightForWidth(int(share)), m_pill->sizeHint().height()});
    }
    QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

protected:
    // Places the parts by hand, each centred vertically. At a width of 320 with a 20 px icon, the
    // share is (320 - 22 - 20 - 24) / 2 = 127: the label runs from 58 to 185 and the pill starts
    // at 193, with room up to 320.
    void resizeEvent(QResizeEvent *) override
    {
        const int h = height();
        m_box->setGeometry(0, (h - 22) / 2, 22, 22);
        m_icon->move(22 + kRefHeadGap, (h - m_icon->height()) / 2);
        const double share = this->share(width());
        const int labelLeft = 22 + kRefHeadGap + m_icon->width() + kRefHeadGap;
        const int labelHeight = m_label->heightForWidth(int(share));
        m_label->setGeometry(labelLeft, (h - labelHeight) / 2, int(share), labelHeight);
        // A short pill keeps its natural width and leaves the rest of its share empty on the
        // right; a long one is held to the share and shows an ellipsis.
        const int pillWidth = std::min(m_pill->sizeHint().width(), int(share));
        const int pillHeight = m_pill->sizeHint().height();
        m_pill->setGeometry(labelLeft + int(share) + kRefHeadGap, (h - pillHeight) / 2, pillWidth, pillHeight);
    }

private:
    // Takes off the tick box, the icon and the three gaps, then halves the rest. Clamped at zero,
    // because a row narrower than its fixed parts would otherwise hand out negative widths.
    double share(int width) const { return std::max(0.0, (width - 22 - m_icon->width() - 3.0 * kRefHeadGap) / 2.0); }

    RefSelectCheckbox *m_box;
    QWidget *m_icon;
    ElidedTextLabel *m_label;
    ConnectedRefPill *m_pill;
};

// Asks for the new note and type, then saves them. The dependencies and the link are taken by
// value, so the coroutine holds its own copies while the dialog is open and does not read the card
// again; the context serves only to open the dialog.
Task<> connectedReferenceEdit(QWidget *context, StudyWorkspaceDeps deps, ReferenceLink link)
{
    auto asking = DialogHost::show<ConnectedReferenceEdit>(context, new ConnectedReferenceEditDialog(link));
    const std::optional<ConnectedReferenceEdit> edit = co_await asking;
    // Cancelling gives no answer at all, which differs from an answer without a note: the first
    // leaves the link untouched, the second saves it with its note removed.
    if (!edit) {
        co_return;
    }
    // Typed text goes through referenceNoteToSave, which decides what is stored; "Remove note"
    // arrives here with no note and stays that way.
    const std::optional<QString> note = edit->note ? referenceNoteToSave(*edit->note) : std::nullopt;
    auto saving = deps.studyStore().updateReference(link.id, edit->type, note);
    co_await saving;
}

// Removes the link once the user has confirmed. As with editing, the id and label are copies, so
// nothing is read from the card after the wait.
Task<> connectedReferenceDelete(QWidget *context, StudyWorkspaceDeps deps, QString linkId, QString label)
{
    auto asking = confirmDeletion(context, QStringLiteral("Delete reference"), connectedReferenceDeleteMessage(label));
    if (!co_await asking) {
        co_return;
    }
    auto removing = deps.studyStore().removeReference(linkId);
    co_await removing;
}

} // namespace

// Pills -------------------------------------------------------------------------------

ConnectedRefPill::ConnectedRefPill(ConnectedRefPillLook look, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_look(std::move(look))
{
    setOnTap(std::move(onTap));
    setAccessibleName(m_look.text);
    // Maximum makes the size hint the widest a layout will go, while still letting it squeeze the
    // pill down to minimumSizeHint, where the text is elided.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// Changes the pill in place. The new text, padding or icons may alter the size hint, so the layout
// has to be told as well as the painter.
void ConnectedRefPill::setLook(ConnectedRefPillLook look)
{
    m_look = std::move(look);
    setAccessibleName(m_look.text);
    updateGeometry();
    update();
}

// The space before the text: padding, then the dot and its 6 px gap, then the 14 px icon and its 4
// px gap. The type picker gets 12 + 10 + 6 = 28. paintEvent advances its x by the same steps, so
// the two must change together.
double ConnectedRefPill::contentLeft() const
{
    double left = m_look.padX;
    if (m_look.dot) {
        left += m_look.dotSize + 6;
    }
    if (!m_look.icon.isEmpty()) {
        left += 14 + 4;
    }
    return left;
}

// The space after the text: the padding, plus a 20 px trailing icon and a 6 px gap when there is
// one, so 12 + 26 = 38 for the type picker.
double ConnectedRefPill::contentRight() const
{
    return m_look.padX + (m_look.trailingIcon.isEmpty() ? 0.0 : 20.0 + 6.0);
}

// Rounded up, because a width even a fraction short of the text would make shownText cut it.
QSize ConnectedRefPill::sizeHint() const
{
    const QFontMetricsF metrics(m_look.font);
    const double width = contentLeft() + metrics.horizontalAdvance(m_look.text) + contentRight();
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height() + 2 * m_look.padY)));
}

// Keeps room for the padding, dot and icons but none for the text, so a tight layout shortens the
// words before it cuts into the rest.
QSize ConnectedRefPill::minimumSizeHint() const
{
    return QSize(int(std::ceil(contentLeft() + contentRight())), sizeHint().height());
}

QString ConnectedRefPill::shownText() const
{
    return QFontMetricsF(m_look.font).elidedText(m_look.text, Qt::ElideRight, std::max(0.0, width() - contentLeft() - contentRight()));
}

void ConnectedRefPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The pen is centred on the path, so moving the box in by half its width keeps the whole
    // outline inside the widget.
    const double inset = m_look.outlineWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(toQColor(m_look.outline), m_look.outlineWidth));
    painter.setBrush(toQColor(m_look.fill));
    // Half the height gives fully round ends; the type picker sets its own radius and so looks
    // like a field instead.
    const double radius = m_look.radius ? *m_look.radius : box.height() / 2;
    painter.drawRoundedRect(box, radius, radius);
    double x = m_look.padX;
    if (m_look.dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(*m_look.dot));
        painter.drawEllipse(QPointF(x + m_look.dotSize / 2, height() / 2.0), m_look.dotSize / 2, m_look.dotSize / 2);
        x += m_look.dotSize + 6;
    }
    if (!m_look.icon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(x, (height() - 14) / 2.0, 14, 14), m_look.icon, toQColor(m_look.ink), 14);
        x += 14 + 4;
    }
    painter.setFont(m_look.font);
    painter.setPen(toQColor(m_look.ink));
    // The rectangle is one pixel wider than the width shownText elides to, which leaves a little
    // slack for fractional text widths.
    painter.drawText(QRectF(x, 0, width() - x - contentRight() + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shownText());
    if (!m_look.trailingIcon.isEmpty()) {
        const QRectF end(width() - m_look.padX - 20, (height() - 20) / 2.0, 20, 20);
        MaterialIcons::paint(painter, end, m_look.trailingIcon, toQColor(AppColors::textMuted()), 20);
    }
}

RefSelectCheckbox::RefSelectCheckbox(bool selected, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent, true)
    , m_selected(selected)
{
    setOnTap(std::move(onTap));
    setFixedSize(22, 22);
    setAccessibleName(QStringLiteral("Select reference"));
}

// The one place the tick changes after construction: a tap merely runs the callback. It does not
// call that callback itself, so refreshing from the selection cannot toggle it again.
void RefSelectCheckbox::setSelected(bool selected)
{
    if (m_selected != selected) {
        m_selected = selected;
        update();
    }
}

void RefSelectCheckbox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Half of the 1.5 px pen, so that the outline is not clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const Color primary = AppColors::primary();
    painter.setPen(QPen(toQColor(m_selected ? primary : AppColors::border()), 1.5));
    painter.setBrush(m_selected ? QBrush(toQColor(primary)) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, 6, 6);
    if (m_selected) {
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("check"), toQColor(AppColors::background()), 15);
    }
}

RefActionButton::RefActionButton(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_icon(icon)
{
    setOnTap(std::move(onTap));
    // The tooltip is also where the label is kept: label() reads it back, and
    // ConnectedReferenceRow::action finds buttons by it. Changing the tooltip later would break
    // that lookup.
    setToolTip(label);
    setAccessibleName(label);
    setFixedSize(32, 32);
}

void RefActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    MaterialIcons::paint(painter, QRectF(rect()), m_icon, toQColor(AppColors::textSecondary()), 20);
}

// Topic chips ---------------------------------------------------------------------------

RefTopicChips::RefTopicChips(QList<Topic> topics, std::function<void(const QString &)> onOpen, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(320), parent)
    , m_topics(std::move(topics))
    , m_onOpen(std::move(onOpen))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Has to run before the first measuring or resizing, as heightForWidth and resizeEvent use the
    // row without checking it for null.
    rebuild();
}

void RefTopicChips::setExpanded(bool expanded)
{
    if (m_expanded != expanded) {
        m_expanded = expanded;
        rebuild();
    }
}

// Includes the "+n" or "Less" pill when there is one, so the list can be longer than the topics
// shown. The cast holds because rebuild adds nothing but ConnectedRefPill to the row.
QList<ConnectedRefPill *> RefTopicChips::chips() const
{
    QList<ConnectedRefPill *> found;
    for (QWidget *item : m_row->items()) {
        found.append(static_cast<ConnectedRefPill *>(item));
    }
    return found;
}

void RefTopicChips::rebuild()
{
    // The tap that leads here may come from a pill inside the old row, whose handler is still
    // running, so the row is hidden at once and deleted later from the event loop.
    if (m_row) {
        m_row->hide();
        m_row->deleteLater();
    }
    m_row = new WrapRow(6, 6, this);
    // With five topics, the collapsed row shows two chips and "+3", the expanded one five chips
    // and "Less". With two or fewer, every topic shows and no extra pill is added.
    const qsizetype shown = m_expanded || m_topics.size() <= 2 ? m_topics.size() : 2;
    for (qsizetype i = 0; i < shown; ++i) {
        // Each chip's callback keeps its own copy of the id and so does not depend on the topic
        // list or the loop index.
        const QString id = m_topics.at(i).id;
        m_row->add(new ConnectedRefPill(refTopicLook(m_topics.at(i)), [this, id] {
            if (m_onOpen) {
                m_onOpen(id);
            }
        }));
    }
    if (m_topics.size() > 2) {
        if (m_expanded) {
            m_row->add(new ConnectedRefPill(
                refMoreLessLook(QStringLiteral("Less"), QStringLiteral("expand_less")), [this] { setExpanded(false); }));
        } else {
            m_row->add(new ConnectedRefPill(
                refMoreLessLook(QStringLiteral("+") + QString::number(m_topics.size() - 2)), [this] { setExpanded(true); }));
        }
    }
    // Swapping the row need not resize this widget, so no resize event can be relied on to place
    // it. The new row must also be shown explicitly, because a child added to a visible parent
    // starts hidden.
    m_row->setGeometry(rect());
    m_row->show();
    // Expanding or collapsing can change the number of lines, so the parent layout has to ask for
    // the height again.
    updateGeometry();
}

int RefTopicChips::heightForWidth(int width) const
{
    return m_row->heightForWidth(width);
}

void RefTopicChips::resizeEvent(QResizeEvent *)
{
    m_row->setGeometry(rect());
}

// Edit dialog ---------------------------------------------------------------------------

ConnectedReferenceEditDialog::ConnectedReferenceEditDialog(const ReferenceLink &link, QWidget *parent)
    : QWidget(parent)
    , m_title(link.note ? QStringLiteral("Edit reference") : QStringLiteral("Add note"))
    , m_type(link.type)
{
    setObjectName(QStringLiteral("ConnectedReferenceEditDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 16);
    column->setSpacing(10);
    column->addWidget(pickerLabel(m_title, 18, QFont::DemiBold, AppColors::text(), this));
    column->addWidget(pickerLabel(QStringLiteral("Reference type"), 12, QFont::DemiBold, AppColors::textSecondary(), this));
    auto *pickerSlot = new QWidget(this);
    // rebuildPicker finds the slot by this name, so the two strings must match and the slot must
    // exist before the constructor calls it.
    pickerSlot->setObjectName(QStringLiteral("TypePickerSlot"));
    auto *pickerColumn = new QVBoxLayout(pickerSlot);
    pickerColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pickerSlot);
    m_grid = plainScrollArea(this);
    m_grid->setMaximumHeight(kRefTypeGridMaxHeight);
    m_grid->hide();
    column->addWidget(m_grid);
    m_field = new QPlainTextEdit(this);
    m_field->setPlaceholderText(QStringLiteral("Why is this a reference?"));
    m_field->setPlainText(link.note.value_or(QString()));
    QPalette fieldPalette = m_field->palette();
    fieldPalette.setColor(QPalette::Base, toQColor(AppColors::background()));
    fieldPalette.setColor(QPalette::Text, toQColor(AppColors::text()));
    fieldPalette.setColor(QPalette::PlaceholderText, toQColor(AppColors::textMuted()));
    m_field->setPalette(fieldPalette);
    const double line = QFontMetricsF(m_field->font()).lineSpacing();
    // Between three and five lines of text plus 12 px: with a line spacing of 17, from 63 to 97
    // px. Longer notes scroll inside the field.
    m_field->setMinimumHeight(int(std::ceil(3 * line + 12)));
    m_field->setMaximumHeight(int(std::ceil(5 * line + 12)));
    column->addWidget(m_field);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto addButton = [&](const QString &label, Color ink, std::function<void()> act) {
        auto *button = new QPushButton(label, this);
        // The label doubles as the object name, so a button can be found by its text.
        button->setObjectName(label);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(fontPx(14, QFont::DemiBold));
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, toQColor(ink));
        button->setPalette(palette);
        connect(button, &QPushButton::clicked, this, std::move(act));
        buttons->addWidget(button);
    };
    // Closes with no note but with the currently chosen type, so a type changed in the same
    // session is saved too, while text typed into the field is dropped.
    if (link.note) {
        addButton(QStringLiteral("Remove note"), AppColors::textSecondary(), [this] {
            closePopup(this, QVariant::fromValue(ConnectedReferenceEdit{std::nullopt, m_type}));
        });
    }
    addButton(QStringLiteral("Cancel"), AppColors::textSecondary(), [this] { closePopup(this); });
    addButton(QStringLiteral("Save"), AppColors::primary(), [this] {
        // An emptied field still answers with a note, an empty string; the caller passes it to
        // referenceNoteToSave rather than treating it as "Remove note".
        closePopup(this, QVariant::fromValue(ConnectedReferenceEdit{m_field->toPlainText().trimmed(), m_type}));
    });
    column->addLayout(buttons);
    setFixedWidth(kRefEditDialogWidth);
    // Comes last because it needs the slot, and it creates the picker pill on this first call.
    rebuildPicker();
}

void ConnectedReferenceEditDialog::rebuildPicker()
{
    // The picker button: a rounded box on the background with the type's dot and label and
    // the grid's state at its end.
    ConnectedRefPillLook look;
    look.text = referenceTypeLabel(m_type);
    look.font = fontPx(14, QFont::DemiBold);
    look.ink = AppColors::text();
    look.fill = AppColors::background();
    look.outline = AppColors::border();
    look.dot = referenceTypeDisplayColor(m_type);
    look.dotSize = 10;
    look.padX = 12;
    look.padY = 12;
    look.trailingIcon = m_gridOpen ? QStringLiteral("expand_less") : QStringLiteral("expand_more");
    look.radius = 10;
    // Later calls restyle the existing pill. Its own tap leads back here through setGridOpen, so
    // replacing it would destroy the widget whose handler is running.
    if (m_picker) {
        m_picker->setLook(look);
        return;
    }
    auto *slot = findChild<QWidget *>(QStringLiteral("TypePickerSlot"));
    m_picker = new ConnectedRefPill(
        look, [this] { setGridOpen(!m_gridOpen); }, slot);
    // Overrides the pill's usual Maximum policy, so the picker fills the dialog's width like a
    // form field.
    m_picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    slot->layout()->addWidget(m_picker);
}

void ConnectedReferenceEditDialog::rebuildGrid()
{
    // These pointers refer to chips in the old content, which setWidget deletes below.
    m_chips.clear();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_gridRow = new WrapRow(8, 8, content);
    // Walks the enum by number, which relies on its values running from zero without gaps and on
    // disputed being the last; a type placed after it would not appear in the grid.
    for (int i = 0; i <= int(ReferenceType::disputed); ++i) {
        const auto type = static_cast<ReferenceType>(i);
        auto *chip = new ConnectedRefPill(refTypeGridLook(type, type == m_type), [this, type] { choose(type); });
        m_chips.append(chip);
        m_gridRow->add(chip);
    }
    column->addWidget(m_gridRow);
    // The scroll area takes ownership of the content, deletes the previous one and turns on
    // background filling, so the filling can be switched off only after this call.
    m_grid->setWidget(content);
    // The box shows the dialog's surface behind the chips.
    content->setAutoFillBackground(false);
    // As tall as the chips need, up to the box's limit; beyond it the box scrolls.
    const int inner = kRefEditDialogWidth - 48 - m_grid->verticalScrollBar()->sizeHint().width();
    // The wrapping width is the dialog's 360 less its two 24 px margins and the scroll bar: with a
    // 16 px bar, 296. Chips needing 180 px get a box of 180; chips needing 400 get 240 and scroll.
    m_grid->setFixedHeight(std::min(kRefTypeGridMaxHeight, m_gridRow->heightForWidth(inner)));
}

// The chips are rebuilt on opening, which marks the current type, and not on closing: a close
// usually comes from a chip's own tap, and rebuilding then would delete that chip in the middle of
// its handler. The flag is set first because rebuildPicker chooses its arrow from it.
void ConnectedReferenceEditDialog::setGridOpen(bool open)
{
    m_gridOpen = open;
    if (open) {
        rebuildGrid();
    }
    m_grid->setVisible(open);
    rebuildPicker();
}

void ConnectedReferenceEditDialog::choose(ReferenceType type)
{
    // Set before the grid closes, since closing redraws the picker with this type. The link keeps
    // its old type until the dialog's answer is saved.
    m_type = type;
    setGridOpen(false);
}

QString connectedReferenceDeleteMessage(const QString &targetLabel)
{
    return QStringLiteral("Remove the link to ") + targetLabel
        + QStringLiteral("? This only deletes the reference, not the passage or its notes.");
}

// The card ------------------------------------------------------------------------------

ConnectedReferenceRow::ConnectedReferenceRow(ReferenceLink link, BiblePassage target, QString passageId, bool desktop,
    const StudyRefSelection &selection, StudyWorkspaceDeps deps, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(360), parent)
    , m_link(std::move(link))
    , m_target(std::move(target))
    , m_passageId(std::move(passageId))
    , m_desktop(desktop)
    , m_selection(selection)
    , m_deps(std::move(deps))
{
    // Must come before cardBody and the swipe wrapper, which both put this label into their text.
    // The selection is held by reference, so it has to outlive the card.
    m_label = referenceTargetLabel(m_passageId, m_link, m_deps.studyStore());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    QWidget *card = cardBody();
    // On the desktop the card sits directly in this widget and has a delete button. Elsewhere it
    // is wrapped twice, by the swipe to delete and then by the zone that opens the drawer. m_outer
    // is whichever widget lies outermost, the one resizeEvent has to size.
    if (m_desktop) {
        card->setParent(this);
        m_outer = card;
    } else {
        const QString id = m_link.id;
        m_swipe = new SwipeToDelete(
            QStringLiteral("connected-ref-") + id, QStringLiteral("Delete reference"), connectedReferenceDeleteMessage(m_label),
            [store = &m_deps.studyStore(), id] {
                fireAndForget(store->removeReference(id), QStringLiteral("[StudyWorkspace] remove reference"));
            },
            card);
        m_swipe->setBandRadius(kRefCardRadius);
        m_swipe->setIconOnlyBand(kRefDismissRed, QStringLiteral("delete_outline"), 22);
        m_outer = new DrawerSwipeOpenZone(m_swipe, nullptr, this);
    }
}

QString ConnectedReferenceRow::iconName() const
{
    // A verse note at either end is enough for the note icon; the condition groups as (from or to)
    // before the choice is made.
    return m_link.fromVerseNoteId || m_link.toVerseNoteId ? QStringLiteral("sticky_note_2_outlined") : QStringLiteral("link");
}

// Builds the card without a parent, as the constructor decides what will hold it. It also sets
// m_card and m_checkbox, which heightForWidth and refreshSelection use without a null check.
QWidget *ConnectedReferenceRow::cardBody()
{
    auto *card = new ConnectedReferenceCardFrame(nullptr);
    m_card = card;
    card->setOnTap([this] { m_selection.toggle(m_link.id); });
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(kRefCardPad, kRefCardPad, kRefCardPad, 8);
    column->setSpacing(6);

    // The box and the card around it toggle the same id, so a tap on either has the same effect.
    // Neither changes the tick directly; refreshSelection has to follow.
    m_checkbox = new RefSelectCheckbox(m_selection.contains(m_link.id), [this] { m_selection.toggle(m_link.id); });
    auto *icon = new MaterialGlyph(iconName(), AppColors::primary(), 20, nullptr);
    auto *label = new ElidedTextLabel(m_label, fontPx(14, QFont::Bold), toQColor(AppColors::text()), 2, 1.25);
    // Lets the mouse through to the card, so a tap on the words ticks the link like a tap on the
    // empty surface.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ConnectedRefPillLook typeLook;
    typeLook.text = referenceTypeLabel(m_link.type);
    typeLook.font = fontPx(11, QFont::Bold);
    typeLook.ink = referenceTypeDisplayColor(m_link.type);
    typeLook.fill = AppColors::background();
    typeLook.outline = typeLook.ink;
    typeLook.outlineWidth = 1.4;
    typeLook.padX = 8;
    typeLook.padY = 3;
    m_typePill = new ConnectedRefPill(typeLook, nullptr);
    // Pills are pressable, so without this the type pill would keep taps for itself although it
    // has no action.
    m_typePill->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(new RefHeadRow(m_checkbox, icon, label, m_typePill, card));

    const auto addText = [&](const QString &caption, const QString &text, double px) {
        column->addSpacing(4);
        column->addWidget(refCardLabel(caption, card));
        auto *body = new ElidedTextLabel(text, fontPx(px), toQColor(AppColors::textSecondary()), 2, 1.4, card);
        body->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(body);
    };
    if (m_link.note) {
        addText(QStringLiteral("NOTE"), *m_link.note, 14);
    }
    // Trimmed first, so a passage holding nothing but white space gets no "SCRIPTURE" caption
    // above an empty line.
    const QString scripture = m_target.text.trimmed();
    if (!scripture.isEmpty()) {
        addText(QStringLiteral("SCRIPTURE"), scripture, 13);
    }
    // Topics are read once, when the card is built. A target without any leaves m_topics null, and
    // topicChips() then returns null.
    const QList<Topic> topics = m_deps.studyStore().getTopicsForPassage(m_target.id);
    if (!topics.isEmpty()) {
        column->addSpacing(4);
        column->addWidget(refCardLabel(QStringLiteral("TOPICS"), card));
        m_topics = new RefTopicChips(
            topics,
            [this](const QString &topicId) {
                // Looked up at the tap rather than when the card is built; with no router the tap
                // does nothing.
                if (AppRouter *router = m_deps.routerFor(this)) {
                    router->push(QStringLiteral("/topics/") + topicId);
                }
            },
            card);
        column->addWidget(m_topics);
    }

    auto *actions = new QHBoxLayout;
    actions->setSpacing(0);
    const auto addAction = [&](const char *icon, const char *label, std::function<void()> act) {
        auto *button = new RefActionButton(QString::fromUtf8(icon), QString::fromUtf8(label), std::move(act), card);
        m_actions.append(button);
        actions->addWidget(button);
    };
    // The action is a task while a button takes a plain callback, so fireAndForget starts it
    // without waiting for its result.
    addAction("edit_outlined", "Edit reference", [this] { fireAndForget(editNote(), QStringLiteral("[StudyWorkspace] edit reference")); });
    // Away from the desktop the swipe takes this button's place, so looking up "Delete reference"
    // with action() gives null there.
    if (m_desktop) {
        addAction("delete_outline", "Delete reference",
            [this] { fireAndForget(deleteWithConfirm(), QStringLiteral("[StudyWorkspace] delete reference")); });
    }
    actions->addStretch(1);
    addAction("balance", "Analyze connection", [this] { fireAndForget(analyze(), QStringLiteral("[StudyWorkspace] analyze")); });
    addAction("hub_outlined", "Open connected passage", [this] { openConnected(); });
    column->addLayout(actions);
    return card;
}

// Matches the exact label text and returns null when this card has no such button.
RefActionButton *ConnectedReferenceRow::action(const QString &label) const
{
    for (RefActionButton *button : m_actions) {
        if (button->label() == label) {
            return button;
        }
    }
    return nullptr;
}

// To be called after the selection changes, from this card or elsewhere; the box repaints only if
// its state really differs.
void ConnectedReferenceRow::refreshSelection()
{
    m_checkbox->setSelected(m_selection.contains(m_link.id));
}

Task<> ConnectedReferenceRow::editNote()
{
    // A plain function that hands on the coroutine's task; the dependencies and the link are
    // copied into that coroutine by the call.
    return connectedReferenceEdit(this, m_deps, m_link);
}

Task<> ConnectedReferenceRow::deleteWithConfirm()
{
    return connectedReferenceDelete(this, m_deps, m_link.id, m_label);
}

Task<> ConnectedReferenceRow::analyze()
{
    const std::optional<BiblePassage> source = m_deps.studyStore().getPassageById(m_passageId);
    // The passage being studied may be absent from the store. The caller still expects a task, so
    // it gets one that finishes without doing anything; the lambda captures nothing, so its
    // coroutine keeps no link to the temporary closure.
    if (!source) {
        return []() -> Task<> { co_return; }();
    }
    return launchStudyPairAnalysis(this, m_deps, *source, m_target, m_link.type);
}

// Opens the far end of the link in the diagram's map view. Without a router it leaves a log line
// and stays where it is.
void ConnectedReferenceRow::openConnected()
{
    AppRouter *router = m_deps.routerFor(this);
    if (!router) {
        debugPrint(QStringLiteral("[StudyWorkspace] no router to open %1").arg(m_target.id));
        return;
    }
    router->push(diagramLocation(m_target.id, QStringLiteral("map"), true));
}

int ConnectedReferenceRow::heightForWidth(int width) const
{
    // Asks the card itself rather than m_outer, so both shells measure alike. This relies on the
    // swipe and drawer wrappers adding no height of their own.
    return m_card->heightForWidth(width);
}

void ConnectedReferenceRow::resizeEvent(QResizeEvent *)
{
    m_outer->setGeometry(rect());
}
