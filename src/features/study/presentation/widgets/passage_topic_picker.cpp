/*
 * Shows a searchable list of topics in a popup and passes each tap to a callback that changes the
 * selection. The two opening functions at the end differ only in the pair of callbacks they
 * supply, one that reads the selection and one that toggles a topic: either the store or a shared
 * id set stands behind them. A rebuild reads the selection and the filtered topics, then the list
 * asks the row source for rows, which are painted by hand. A tap runs from the row through the
 * source to the picker, awaits the toggle callback and ends in a queued rebuild, so a row changes
 * its look only once the change has been made or has failed.
 */
#include "features/study/presentation/widgets/passage_topic_picker.h"

#include "features/study/application/passage_picker_topics.h"
#include "features/study/domain/workspace_launch_rules.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/log.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kTopicRowRadius = 12.0;
constexpr double kTopicRowPadX = 14.0;
constexpr double kTopicRowPadY = 12.0;
constexpr double kTopicBarWidth = 4.0;
constexpr double kTopicBarHeight = 40.0;
constexpr double kTopicNamePx = 15.0;
constexpr double kTopicDescriptionPx = 12.5;
constexpr double kPickerPillPadX = 10.0;
constexpr double kPickerPillPadY = 5.0;
constexpr double kTopicCountPx = 14.0;
constexpr double kTopicVersesPx = 10.0;
constexpr double kTopicCheckSize = 22.0;
constexpr int kTopicPanelWidth = 420;
constexpr double kTopicSheetShare = 0.85;
constexpr auto kTopicPanelSlide = 280ms;

QFont topicNameFont()
{
    return fontPx(kTopicNamePx, QFont::DemiBold);
}

QFont topicDescriptionFont()
{
    return fontPx(kTopicDescriptionPx);
}

QFont topicCountFont()
{
    return fontPx(kTopicCountPx, QFont::Bold);
}

QFont topicVersesFont()
{
    return fontPx(kTopicVersesPx);
}

QString topicVersesWord()
{
    return QStringLiteral("verses");
}

// Both the row's height and its painting use this size, so the two cannot disagree. The wider of
// the two lines sets the width: if "verses" measures 30 and the number 9, the pill is 30 + 2 * 10
// = 50 wide.
QSizeF topicPillSize(int count)
{
    const QFontMetricsF number(topicCountFont());
    const QFontMetricsF word(topicVersesFont());
    const double width = std::max(number.horizontalAdvance(QString::number(count)), word.horizontalAdvance(topicVersesWord()));
    return QSizeF(width + 2 * kPickerPillPadX, number.height() + word.height() + 2 * kPickerPillPadY);
}

// The search field's box: radius 12 on the background colour, outlined in the border colour.
class TopicSearchBox : public QWidget
{
public:
    explicit TopicSearchBox(QWidget *parent)
        : QWidget(parent)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The box is drawn half a pixel in on every side, because a one-pixel stroke centred on
        // the widget's very edge would lose its outer half to clipping.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::background()), 12);
    }
};

// The desktop panel: the surface colour, a hairline along its left edge.
class TopicPickerPanel : public QWidget
{
public:
    explicit TopicPickerPanel(QWidget *picker)
    {
        setObjectName(QStringLiteral("PassageTopicPanel"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding the picker to the layout makes it a child of the panel, so it is deleted together
        // with the panel.
        layout->addWidget(picker);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(AppColors::surface()));
        painter.fillRect(QRect(0, 0, 1, height()), toQColor(AppColors::border()));
    }
};

// Takes over the picker, which has no parent yet: without a navigator it is deleted here and the
// result is null, so the caller must not touch the picker afterwards.
PopupRoute *openTopicPickerPanel(QWidget *context, QWidget *picker)
{
    Navigator *navigator = popupNavigator(context);
    if (!navigator) {
        delete picker;
        return nullptr;
    }
    PopupRoute::Options options;
    // An alpha of 0x66 is 102 of 255, which gives the 40 % black.
    options.barrierColor = QColor(0, 0, 0, 0x66);
    options.barrierLabel = PassageTopicPicker::kTitle;
    options.barrierDismissible = true;
    options.transitionDuration = kTopicPanelSlide;
    // The builder wraps the one picker it captured, so it suits a single build; a second panel
    // would take the picker away from the first.
    auto *route = new PopupRoute([picker](PopupRoute &) { return new TopicPickerPanel(picker); }, withMotion(options));
    route->setPlacement([](PopupRoute &route, QWidget *panel, const QSize &area) {
        // In an area 1000 wide the panel is 420 wide. Its left edge starts at 1000, just out of
        // sight, stands at 790 when the eased value is 0.5 and comes to rest at 580. An area
        // narrower than 420 is filled completely.
        const int width = std::min(kTopicPanelWidth, area.width());
        // Slides in from one full width to the right.
        const double shown = route.animation() ? Curves::easeOutCubic().transform(route.animation()->value()) : 1.0;
        const int offset = int(std::round((1.0 - shown) * width));
        panel->setGeometry(QRect(area.width() - width + offset, 0, width, area.height()));
    });
    navigator->push(route);
    return route;
}

// The direction follows the state the user saw when tapping, not a fresh look at the store. The id
// and the topic are taken by value, so they live in the coroutine while it waits; the store is a
// bare pointer and has to outlive the call.
Task<> togglePassageTopic(BibleStudyStore *store, QString passageId, Topic topic, bool wasSelected)
{
    if (wasSelected) {
        auto removing = store->removeTopicFromPassage(passageId, topic.id);
        co_await removing;
    } else {
        auto assigning = store->assignTopicToPassage(passageId, topic.id);
        co_await assigning;
    }
}

// Never suspends, so the toggle can be over before the tap handler has returned; this is the case
// for which the picker queues its rebuild. The shared pointer keeps the set alive meanwhile.
Task<> toggleSelectedTopic(std::shared_ptr<TopicIdSet> ids, Topic topic, bool wasSelected)
{
    if (wasSelected) {
        ids->remove(topic.id);
    } else {
        ids->insert(topic.id);
    }
    co_return;
}

} // namespace

// ---- PassageTopicPickerRow -------------------------------------------------------------

PassageTopicPickerRow::PassageTopicPickerRow(Topic topic, int count, bool selected, std::function<void()> onTap)
    : m_topic(std::move(topic))
    , m_count(count)
    , m_selected(selected)
    , m_onTap(std::move(onTap))
{ }

// Must run before painting and before the accessible nodes are read, since both use the sizes
// stored here. The height does not depend on the width, as the texts are cut to one line instead
// of wrapping. With content no taller than the bar, the box is 40 + 2 * 12 = 64 high and the row
// 76 with its gap.
double PassageTopicPickerRow::layout(double width)
{
    m_width = width;
    double text = QFontMetricsF(topicNameFont()).height();
    // A description of nothing but spaces counts as none. Painting makes the same test, and the
    // two must stay alike or the text would not fit the height measured here.
    if (m_topic.description && !m_topic.description->trimmed().isEmpty()) {
        text += 2 + QFontMetricsF(topicDescriptionFont()).height();
    }
    const double inner = std::max({kTopicBarHeight, text, topicPillSize(m_count).height()});
    m_boxHeight = inner + 2 * kTopicRowPadY;
    return m_boxHeight + kGap;
}

void PassageTopicPickerRow::paint(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The topic's hue, lifted where it would vanish into the box (many built-in colours
    // are dark slates), so the selection outline and the check read on either palette.
    const Color accent = readableHueOn(workspaceTopicColor(m_topic.color, AppColors::textMuted()), AppColors::background(), 3.0);
    const QColor accentColor = toQColor(accent);
    // The pen is centred on the path, so the box shrinks by half the line on each side. Both
    // outlines then end at the same outer edge, and selecting a topic thickens the line inwards
    // without moving the row.
    const double line = m_selected ? 2.0 : 1.0;
    const QRectF box(rect.left() + line / 2, rect.top() + line / 2, rect.width() - line, m_boxHeight - line);
    painter.setPen(QPen(m_selected ? accentColor : toQColor(AppColors::border()), line));
    painter.setBrush(m_pressed ? toQColor(lerpColor(AppColors::background(), AppColors::text(), 0.06)) : toQColor(AppColors::background()));
    painter.drawRoundedRect(box, kTopicRowRadius, kTopicRowRadius);

    // Centred on the box and not on the row, whose height also includes the gap below.
    const double middle = rect.top() + m_boxHeight / 2;
    double x = rect.left() + kTopicRowPadX;
    painter.setPen(Qt::NoPen);
    painter.setBrush(accentColor);
    painter.drawRoundedRect(QRectF(x, middle - kTopicBarHeight / 2, kTopicBarWidth, kTopicBarHeight), 2, 2);
    x += kTopicBarWidth + 12;

    // From the right: the check, then the pill.
    double right = rect.right() - kTopicRowPadX;
    if (m_selected) {
        MaterialIcons::paint(painter, QRectF(right - kTopicCheckSize, middle - kTopicCheckSize / 2, kTopicCheckSize, kTopicCheckSize),
            QStringLiteral("check_circle"), accentColor, kTopicCheckSize);
        right -= kTopicCheckSize + 8;
    }
    const QSizeF pill = topicPillSize(m_count);
    const QRectF pillBox(right - pill.width(), middle - pill.height() / 2, pill.width(), pill.height());
    painter.setBrush(toQColor(accent.withOpacity(0.15)));
    painter.setPen(QPen(fadedQColor(accentColor, 0.6), 1));
    // Dividing by 2.4 rather than 2 keeps the ends a little flatter than half circles: a pill 36
    // high gets a radius of 15, not 18.
    painter.drawRoundedRect(pillBox, pill.height() / 2.4, pill.height() / 2.4);
    const QFontMetricsF number(topicCountFont());
    const QFontMetricsF word(topicVersesFont());
    const double numberTop = pillBox.top() + kPickerPillPadY;
    painter.setFont(topicCountFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(pillBox.left(), numberTop, pillBox.width(), number.height()), Qt::AlignCenter, QString::number(m_count));
    painter.setFont(topicVersesFont());
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(
        QRectF(pillBox.left(), numberTop + number.height(), pillBox.width(), word.height()), Qt::AlignCenter, topicVersesWord());
    right = pillBox.left() - 12;

    // The text takes what the bar and the right-hand items leave. In a selected row 380 wide with
    // a pill 50 wide, the check starts at 344, the pill spans 286 to 336 and the text runs from 30
    // to 274, so 244 wide. Without the check it gains 30. In a very narrow row the width stops at
    // zero instead of going negative.
    const double textWidth = std::max(0.0, right - x);
    const QFontMetricsF name(topicNameFont());
    const bool described = m_topic.description && !m_topic.description->trimmed().isEmpty();
    const QFontMetricsF description(topicDescriptionFont());
    const double textHeight = name.height() + (described ? 2 + description.height() : 0);
    double y = middle - textHeight / 2;
    painter.setFont(topicNameFont());
    painter.setPen(toQColor(AppColors::text()));
    // Drawing at a point places the baseline there, hence the ascent added to the top of the line.
    painter.drawText(QPointF(x, y + name.ascent()), name.elidedText(m_topic.name, Qt::ElideRight, textWidth));
    if (described) {
        y += name.height() + 2;
        painter.setFont(topicDescriptionFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        // Line breaks and runs of spaces become single spaces, so a description of several lines
        // reads as one before it is shortened.
        const QString oneLine = m_topic.description->simplified();
        painter.drawText(QPointF(x, y + description.ascent()), description.elidedText(oneLine, Qt::ElideRight, textWidth));
    }
    painter.restore();
}

// The position does not matter: the whole row, its gap included, counts as one target.
void PassageTopicPickerRow::tap(QPointF)
{
    if (m_onTap) {
        m_onTap();
    }
}

// A selected topic named Grace with 12 passages reads "Grace, 12 verses, selected". The rectangle
// is relative to the row and leaves out the gap.
QList<RowAccessibleNode> PassageTopicPickerRow::accessibleNodes() const
{
    QString text = m_topic.name + QStringLiteral(", ") + QString::number(m_count) + QLatin1Char(' ') + topicVersesWord();
    if (m_selected) {
        text += QStringLiteral(", selected");
    }
    return {RowAccessibleNode{text, QRectF(0, 0, m_width, m_boxHeight)}};
}

// ---- PassageTopicPicker ----------------------------------------------------------------

class PassageTopicPicker::Source : public ReaderRowSource
{
public:
    explicit Source(PassageTopicPicker &picker)
        : m_picker(picker)
    { }

    int rowCount() const override { return int(m_picker.m_topics.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override
    {
        const Topic &topic = m_picker.m_topics.at(index);
        const bool selected = selection.contains(topic.id);
        PassageTopicPicker *picker = &m_picker;
        // The row and its tap handler hold copies of the topic, because the picker's list is
        // replaced at the next rebuild. The captured flag is the state this row shows, so a tap
        // always asks for the opposite of what the user sees.
        return std::make_unique<PassageTopicPickerRow>(topic, m_picker.m_store.getPassageCountForTopic(topic.id), selected,
            [picker, topic, selected] { picker->toggle(topic, selected); });
    }

    // The selection as read by the last rebuild.
    QSet<QString> selection;

private:
    // The picker owns this source, so the reference stays valid for the source's whole life.
    PassageTopicPicker &m_picker;
};

PassageTopicPicker::PassageTopicPicker(
    BibleStudyStore &store, std::function<QSet<QString>()> selectedIds, Toggle onToggle, bool desktop, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_selectedIds(std::move(selectedIds))
    , m_onToggle(std::move(onToggle))
    , m_desktop(desktop)
    , m_source(std::make_unique<Source>(*this))
{
    // The source is created before this body runs but only stores a reference to the picker, so it
    // does not matter that the picker is still unfinished. The rebuild has to come last, as it
    // uses both the message label and the list.
    setObjectName(QStringLiteral("PassageTopicPicker"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, desktop ? 20 : 4, 20, 0);
    column->setSpacing(0);

    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->addWidget(plainTextLabel(kTitle, fontPx(18, QFont::Bold), AppColors::text(), this), 1);
    if (desktop) {
        heading->addWidget(new DiagramIconButton(
            QStringLiteral("close"), 22, AppColors::textMuted(), QStringLiteral("Close"), [this] { closePopup(this); }, this));
    }
    column->addLayout(heading);
    column->addSpacing(12);

    auto *search = new TopicSearchBox(this);
    auto *searchRow = new QHBoxLayout(search);
    searchRow->setContentsMargins(12, 2, 4, 2);
    searchRow->setSpacing(8);
    searchRow->addWidget(new MaterialGlyph(QStringLiteral("search"), AppColors::textMuted(), 20, search));
    m_field = new QLineEdit(search);
    m_field->setFrame(false);
    m_field->setPlaceholderText(kHint);
    m_field->setFont(fontPx(15));
    m_field->setMinimumHeight(40);
    QPalette fieldPalette = m_field->palette();
    // A transparent base lets the search box painted behind the field show through.
    fieldPalette.setColor(QPalette::Base, Qt::transparent);
    fieldPalette.setColor(QPalette::Text, toQColor(AppColors::text()));
    fieldPalette.setColor(QPalette::PlaceholderText, toQColor(AppColors::textMuted()));
    m_field->setPalette(fieldPalette);
    searchRow->addWidget(m_field, 1);
    // Clearing resets the query and rebuilds by itself, as the edit signal connected below reports
    // only what the user types and not text set by code.
    searchRow->addWidget(new SearchClearButton(
        m_field,
        [this] {
            m_query.clear();
            rebuild();
        },
        18, search));
    column->addWidget(search);
    column->addSpacing(14);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_query = text;
        rebuild();
    });

    m_noMatch = plainTextLabel(kNoMatch, fontPx(14), AppColors::textMuted(), this);
    m_noMatch->setAlignment(Qt::AlignHCenter);
    m_noMatch->setContentsMargins(0, 24, 0, 0);
    column->addWidget(m_noMatch);
    m_list = new ReaderScrollView(this);
    // Only the second source is given, so all rows belong to the centre list, the one every later
    // call on the list names.
    m_list->setSources(nullptr, m_source.get());
    column->addWidget(m_list, 1);
    rebuild();
}

// Members are destroyed before the base class deletes child widgets. Left to that order, the
// source would be gone while the list and its rows still existed.
PassageTopicPicker::~PassageTopicPicker()
{
    // The rows refer to the source; they go first.
    delete m_list;
}

// The new selection and topics must be in place before the list is told of the change, since rows
// are built from both. The selection is read once for all rows, while each passage count is looked
// up when its row is built. Without a selection callback nothing is selected.
void PassageTopicPicker::rebuild()
{
    m_source->selection = m_selectedIds ? m_selectedIds() : QSet<QString>();
    m_topics = passageTopicPickerTopics(m_store.currentSnapshot().topics, m_query);
    const bool empty = m_topics.isEmpty();
    m_noMatch->setVisible(empty);
    m_list->setVisible(!empty);
    m_list->rowsChanged(RowList::centre, 0);
}

// An id that the current filter hides gives null. The returned row belongs to the list, so it
// should not be kept across a rebuild.
PassageTopicPickerRow *PassageTopicPicker::revealRow(const QString &topicId)
{
    for (int index = 0; index < m_topics.size(); ++index) {
        if (m_topics.at(index).id != topicId) {
            continue;
        }
        m_list->ensureLayout();
        // Rows are measured only as the list reaches them, so the offset of a far row is not known
        // at first. Each jump to the end has more rows measured, which can move the end further;
        // the loop stops once the wanted row is measured or there is nowhere left to scroll.
        while (m_list->measuredRows(RowList::centre) <= index && m_list->pixels() < m_list->maxScrollExtent()) {
            m_list->jumpTo(m_list->maxScrollExtent());
            m_list->ensureLayout();
        }
        if (const auto offset = m_list->revealRowOffset(RowList::centre, index, 0.0)) {
            m_list->jumpTo(*offset);
        }
        m_list->ensureLayout();
        // The cast holds because the source builds no other kind of row.
        return static_cast<PassageTopicPickerRow *>(m_list->builtRow(RowList::centre, index));
    }
    return nullptr;
}

void PassageTopicPicker::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The delayed call is tied to the field, so it is dropped if the picker is deleted before the
    // event loop runs it.
    if (m_desktop) {
        // After the route holding the panel has taken the focus for itself, so that keys the
        // field leaves (Escape) still reach the route.
        QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(Qt::OtherFocusReason); });
    }
}

void PassageTopicPicker::toggle(const Topic &topic, bool wasSelected)
{
    // A second tap while the first is being stored would toggle the topic back (or assign
    // it twice); it is ignored until the first has finished.
    if (m_pending.contains(topic.id) || !m_onToggle) {
        return;
    }
    // Marked before the toggle starts, because a toggle may finish at once, and the mark is what
    // turns away the next tap on this topic. Other topics can still be toggled meanwhile.
    m_pending.insert(topic.id);
    fireAndForget(runToggle(QPointer<PassageTopicPicker>(this), m_onToggle, topic, wasSelected), QStringLiteral("[TopicPicker] toggle"));
}

// Static, and with every argument held by value, because the toggle may outlast the picker. The
// copy of the callback also keeps whatever it captured alive until the toggle is done.
Task<> PassageTopicPicker::runToggle(QPointer<PassageTopicPicker> self, Toggle onToggle, Topic topic, bool wasSelected)
{
    // A failure is logged and goes no further, so the steps below still release the topic and the
    // rebuilt row shows the selection as it really stands.
    try {
        auto toggling = onToggle(topic, wasSelected);
        co_await toggling;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TopicPicker] toggle failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return;
    }
    // Queued: a toggle that finishes at once does so inside the tapped row's own handler,
    // which the rebuild would delete. Until then the row keeps ignoring taps.
    PassageTopicPicker *picker = self.data();
    // Passing the picker as the context drops the queued call if the picker is deleted before it
    // runs, so the bare pointer is not used after that.
    QMetaObject::invokeMethod(
        picker,
        [picker, id = topic.id] {
            picker->m_pending.remove(id);
            picker->rebuild();
        },
        Qt::QueuedConnection);
}

// ---- Opening ---------------------------------------------------------------------------

Task<> showPassageTopicPicker(
    QWidget *context, BibleStudyStore &store, std::function<QSet<QString>()> selectedIds, PassageTopicPicker::Toggle onToggle)
{
    PopupRoute *route = nullptr;
    // A null context skips the desktop test and takes the sheet.
    if (context && useDesktopShell(context)) {
        route = openTopicPickerPanel(context, new PassageTopicPicker(store, std::move(selectedIds), std::move(onToggle), true));
    } else {
        SheetShape shape;
        shape.heightFraction = kTopicSheetShare;
        route = SheetHost::open(
            context, new PassageTopicPicker(store, std::move(selectedIds), std::move(onToggle), false), SheetHost::defaultOptions(), shape);
    }
    // The popup's result is not used: each tap has already taken effect by itself, so there is
    // nothing to confirm or undo however the picker is closed.
    auto showing = awaitPopup<bool>(route);
    co_await showing;
}

Task<> openPassageTopicPicker(QWidget *context, QString passageId, BibleStudyStore &store)
{
    // Both callbacks keep this pointer, so the store has to outlive the picker and any toggle
    // still running.
    BibleStudyStore *held = &store;
    // Asks the store anew at each call, so every rebuild shows the topics the passage has at that
    // moment, even after a failed toggle.
    auto selected = [held, passageId] {
        QSet<QString> ids;
        for (const Topic &topic : held->getTopicsForPassage(passageId)) {
            ids.insert(topic.id);
        }
        return ids;
    };
    // A plain lambda that starts a separate coroutine: the coroutine receives its own copies of
    // the values and does not depend on the lambda's captures while it waits.
    auto toggle
        = [held, passageId](Topic topic, bool wasSelected) { return togglePassageTopic(held, passageId, std::move(topic), wasSelected); };
    auto showing = showPassageTopicPicker(context, store, std::move(selected), std::move(toggle));
    co_await showing;
}

Task<> openTopicSelectionPicker(QWidget *context, std::shared_ptr<TopicIdSet> ids, BibleStudyStore &store)
{
    // Without a set there is nothing to select into, so no popup opens and the task ends at once.
    if (!ids) {
        co_return;
    }
    auto selected = [ids] {
        // The list is bound to a name so that both iterators come from the same list.
        const QStringList &held = ids->ids();
        return QSet<QString>(held.begin(), held.end());
    };
    // Both callbacks share ownership of the set, so it stays alive while the picker is open even
    // if the caller lets go of it.
    auto toggle = [ids](Topic topic, bool wasSelected) { return toggleSelectedTopic(ids, std::move(topic), wasSelected); };
    auto showing = showPassageTopicPicker(context, store, std::move(selected), std::move(toggle));
    co_await showing;
}
