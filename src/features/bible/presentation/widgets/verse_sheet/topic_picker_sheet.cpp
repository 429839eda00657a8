/*
 * Shows a modal sheet that filters the store's topics as the user types and reports one choice as
 * a list of two strings. Each edit of the search field runs rebuild(), which takes the rows to
 * show from topicPickerRows() and makes new row widgets for them. A tapped row goes through
 * finish(), which closes the sheet with its result. openTopicPicker() waits for that result and
 * only then runs the caller's callback, so the sheet itself just reads the store. The store is
 * held by reference and must outlive the sheet.
 */
#include "features/bible/presentation/widgets/verse_sheet/topic_picker_sheet.h"

#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Rows have a fixed vertical size policy, so this is their exact height, and the sheet's
// sizeHint() can multiply it by the row count.
constexpr int kTopicRowHeight = 44;
constexpr double kTopicDot = 12;
constexpr double kTopicPickerMaxHeight = 0.7;
// The first string of a result tells openTopicPicker() how to read the second: as a topic id or as
// a new name.
const QString kTopicPick = QStringLiteral("pick");
const QString kTopicCreate = QStringLiteral("create");

// The field's rounded fill on the light surface, without an outline.
class TopicPickerField : public QWidget
{
public:
    explicit TopicPickerField(QLineEdit *field, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedHeight(44);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 0, 2, 0);
        row->setSpacing(4);
        // The caller makes the line edit without a parent; from here on this box owns it, while
        // the sheet keeps its own pointer for reading the text.
        field->setParent(this);
        field->setPlaceholderText(TopicPickerSheet::kHint);
        field->setFrame(false);
        field->setFont(fontPx(15));
        field->setAttribute(Qt::WA_MacShowFocusRect, false);
        setBareFieldColors(field);
        row->addWidget(field, 1);
        row->addWidget(new SearchClearButton(field, {}, 18, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::surfaceLight()), 10);
    }
};

} // namespace

// --- TopicPickerRow --------------------------------------------------------------------

TopicPickerRow::TopicPickerRow(const Topic &topic, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(topic.name)
    , m_create(false)
    , m_dot(toQColor(parseTopicColor(topic.color, AppColors::primary())))
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, m_label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

TopicPickerRow::TopicPickerRow(const QString &query, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(topicCreateLabel(query))
    , m_create(true)
    , m_dot(toQColor(AppColors::primary()))
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, m_label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TopicPickerRow::sizeHint() const
{
    return QSize(int(std::ceil(QFontMetricsF(fontPx(14)).horizontalAdvance(m_label))) + 40, kTopicRowHeight);
}

void TopicPickerRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double mid = height() / 2.0;
    double x = 4;
    if (m_create) {
        MaterialIcons::paint(painter, QRectF(x, mid - 11, 22, 22), QStringLiteral("add_circle_outline"), m_dot, 22);
        x += 22 + 12;
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_dot);
        // The dot is centred where the create row's icon is: the icon spans 4 to 26 and the dot 9
        // to 21, both around 15. Labels in both kinds of row therefore start at 38.
        painter.drawEllipse(QRectF(x + 5, mid - kTopicDot / 2, kTopicDot, kTopicDot));
        x += 22 + 12;
    }
    painter.setFont(fontPx(14, m_create ? QFont::DemiBold : QFont::Normal));
    painter.setPen(toQColor(m_create ? AppColors::primary() : AppColors::text()));
    // The text is shortened to end 4 px before the right edge, so a long topic name gets an
    // ellipsis instead of being cut off.
    const QString text = QFontMetricsF(painter.font()).elidedText(m_label, Qt::ElideRight, width() - x - 4);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
}

// --- TopicPickerSheet ------------------------------------------------------------------

QStringList TopicPickerSheet::pickResult(const QString &topicId)
{
    return {kTopicPick, topicId};
}

QStringList TopicPickerSheet::createResult(const QString &name)
{
    return {kTopicCreate, name};
}

TopicPickerSheet::TopicPickerSheet(BibleStudyStore &store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("TopicPickerSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("Add a topic"), this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(fontPx(16, QFont::Bold));
    setTextColor(title, AppColors::text());
    column->addWidget(title);
    column->addSpacing(12);
    m_field = new QLineEdit;
    column->addWidget(new TopicPickerField(m_field, this));
    column->addSpacing(8);
    QScrollArea *scroll = plainScrollArea(this);
    auto *content = new QWidget;
    m_rowsColumn = new QVBoxLayout(content);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(0);
    setPlainScrollContent(scroll, content);
    column->addWidget(scroll, 1);
    // Connected once the field and m_rowsColumn exist, because rebuild() uses both. The direct
    // call after it fills the sheet for the initial text, for which no change signal comes.
    connect(m_field, &QLineEdit::textChanged, this, &TopicPickerSheet::rebuild);
    rebuild();
}

void TopicPickerSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The picker is opened to type a topic: the search field takes the keyboard once the
    // sheet is on screen, after the route holding it has taken the focus for itself (keys
    // the field leaves, such as Escape, still reach the route).
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(Qt::OtherFocusReason); });
}

QSize TopicPickerSheet::sizeHint() const
{
    const int rows = int(m_shown.matches.size()) + (m_shown.showCreate ? 1 : 0);
    // Title, gaps, field and margins add up to 106 px. At least three rows are counted so that the
    // sheet doesn't collapse when few topics match: one match gives 106 + 132 = 238, five give 106
    // + 220 = 326.
    return QSize(480, 4 + 22 + 12 + 44 + 8 + std::max(rows, 3) * kTopicRowHeight + 16);
}

void TopicPickerSheet::rebuild()
{
    clearLayoutLater(m_rowsColumn);
    // The row pointers are dropped along with the old rows, so topicRows() and createRow() don't
    // return widgets of the previous search.
    m_rows.clear();
    m_createRow = nullptr;
    m_shown = topicPickerRows(m_store.currentSnapshot().topics, m_field->text());
    QPointer<TopicPickerSheet> self(this);
    if (m_shown.showCreate) {
        // Copied for the lambda, because m_shown is replaced at the next edit. The name comes from
        // the query in m_shown, not from the field's raw text.
        const QString name = m_shown.query;
        m_createRow = new TopicPickerRow(name, [self, name] {
            if (self) {
                self->finish(createResult(name));
            }
        });
        m_rowsColumn->addWidget(m_createRow);
    }
    // as_const keeps the loop from detaching the list, which could copy it.
    for (const Topic &topic : std::as_const(m_shown.matches)) {
        const QString id = topic.id;
        auto *row = new TopicPickerRow(topic, [self, id] {
            if (self) {
                self->finish(pickResult(id));
            }
        });
        m_rows.append(row);
        m_rowsColumn->addWidget(row);
    }
    // Takes up the spare height, so that a few rows stay at the top of the scroll area instead of
    // spreading out.
    m_rowsColumn->addStretch(1);
    // sizeHint() depends on the number of rows, so the layout holding the sheet has to ask for it
    // again.
    updateGeometry();
}

void TopicPickerSheet::finish(const QStringList &result)
{
    // The QVariant must hold a QStringList, the type openTopicPicker() names in SheetHost::show().
    closePopup(this, QVariant(result));
}

// The callbacks are taken by value, so they stay alive in the coroutine while the sheet is open.
Task<> openTopicPicker(QWidget *context, BibleStudyStore &store, std::function<Task<>(QString topicId)> pick,
    std::function<Task<>(QString name)> create)
{
    SheetShape shape;
    shape.maxHeightFraction = kTopicPickerMaxHeight;
    shape.radius = 18;
    shape.fill = AppColors::surface();
    auto showing = SheetHost::show<QStringList>(context, new TopicPickerSheet(store), SheetHost::defaultOptions(), shape);
    const std::optional<QStringList> chosen = co_await showing;
    // No value means the sheet closed without a choice. The size check makes the reads of both
    // elements below valid.
    if (!chosen || chosen->size() != 2) {
        co_return;
    }
    // The sheet is gone: the action's outcome shows on the host.
    if (chosen->at(0) == kTopicPick && pick) {
        // Reached only with a callback set, as calling an empty std::function throws. A choice
        // without its callback is dropped.
        auto picking = pick(chosen->at(1));
        co_await picking;
    } else if (chosen->at(0) == kTopicCreate && create) {
        auto creating = create(chosen->at(1));
        co_await creating;
    }
}
