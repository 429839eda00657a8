/*
 * Lets the user tag one place of a letter with study topics from a searchable list. The sheet
 * keeps no tag state of its own: a tap on a row asks the tag store to add or remove the topic, and
 * the store's changed signal brings the sheet to rebuild its rows from the stores. Changes of the
 * study topics and of the search text end in the same rebuild. The opening coroutine initializes
 * the tag store before it creates the sheet, whose constructor reads the tags straight away.
 */
#include "features/letters/presentation/screens/reader/letter_section_topic_sheet.h"

#include "features/letters/domain/letter_annotations_plan.h"
#include "features/study/application/personal_letter_topics_store.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_line_edit.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace {

// The topic's #RRGGBB colour, opaque; the primary colour when it does not read.
Color tagSheetTopicColor(const QString &text)
{
    // The # is optional: "#FF8800" and "FF8800" both read as 0xFF8800. Text that is empty or not
    // hexadecimal, such as "red", fails to parse and takes the fallback.
    QString hex = text;
    hex.remove(QLatin1Char('#'));
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (!ok || hex.isEmpty()) {
        return AppColors::primary();
    }
    // The mask keeps the lowest six digits, so an eight-digit 80FF8800 gives FF8800.
    return Color::rgb(value & 0xFFFFFFu);
}

// The rounded search box around the field.
class TagSearchBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The half-pixel inset puts the middle of the outline inside the widget, where its edge
        // does not cut the line.
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::background()), 12);
        MaterialIcons::paint(
            painter, QRectF(12, (height() - 18) / 2.0, 18, 18), QStringLiteral("search"), toQColor(AppColors::textMuted()), 18);
    }
};

} // namespace

// A row is a snapshot: `linked` is fixed when the row is made, and a changed tag shows through a
// new row, not through an update of this one.
_TopicRow::_TopicRow(Topic topic, bool linked, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_topic(std::move(topic))
    , m_linked(linked)
{
    setOnTap(std::move(onTap));
    // The tagged state is otherwise drawn just as an icon, so it is put into the accessible name
    // for screen readers.
    setAccessibleName(m_topic.name + (m_linked ? QStringLiteral(", tagged") : QString()));
    // A row keeps its height however many topics there are: the list scrolls instead of
    // squeezing hundreds of rows into the sheet.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize _TopicRow::sizeHint() const
{
    // 42 px in all; together with the fixed vertical policy this is the height a row gets.
    return QSize(240, 10 + 22 + 10);
}

void _TopicRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double mid = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(tagSheetTopicColor(m_topic.color)));
    painter.drawEllipse(QRectF(0, mid - 6, 12, 12));
    painter.setFont(fontPx(14, QFont::DemiBold));
    painter.setPen(toQColor(AppColors::text()));
    // The name starts after the 12 px dot and a 12 px gap, and ends 8 px before the 22 px icon. In
    // a row 300 px wide that leaves 246 px, and a longer name is elided.
    const QRectF name(24, 0, width() - 24 - 22 - 8, height());
    painter.drawText(
        name, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(painter.font()).elidedText(m_topic.name, Qt::ElideRight, name.width()));
    const QRectF icon(width() - 22, mid - 11, 22, 22);
    if (m_linked) {
        MaterialIcons::paint(painter, icon, QStringLiteral("check_circle"), toQColor(AppColors::primary()), 22);
    } else {
        MaterialIcons::paint(painter, icon, QStringLiteral("add_circle_outline"), toQColor(AppColors::textMuted()), 22);
    }
}

_LetterSectionTopicSheet::_LetterSectionTopicSheet(
    QString letterId, QString anchorId, QString anchorLabel, LetterAnnotationStores stores, QWidget *parent)
    : QWidget(parent)
    , m_letterId(std::move(letterId))
    , m_anchorId(std::move(anchorId))
    , m_anchorLabel(std::move(anchorLabel))
    , m_stores(stores.resolved())
{
    setObjectName(QStringLiteral("letter-section-topic-sheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 0);
    column->setSpacing(0);
    column->addWidget(plainTextLabel(QStringLiteral("Tag topics"), fontPx(16, QFont::Bold), AppColors::text(), this));
    column->addSpacing(2);
    auto *label = plainTextLabel(m_anchorLabel, fontPx(12, QFont::Normal), AppColors::textMuted(), this);
    label->setObjectName(QStringLiteral("letter-topic-sheet-anchor"));
    // The ignored width keeps a long anchor label from widening the sheet.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(label);
    column->addSpacing(12);

    auto *box = new TagSearchBox(this);
    auto *boxRow = new QHBoxLayout(box);
    // The left margin of 38 px clears the icon that TagSearchBox paints: it starts at 12, is 18
    // wide and has 8 px after it.
    boxRow->setContentsMargins(12 + 18 + 8, 0, 4, 0);
    boxRow->setSpacing(0);
    m_search = new QLineEdit(box);
    makeBareLineEdit(m_search);
    m_search->setPlaceholderText(QStringLiteral("Search topics..."));
    m_search->setFont(fontPx(14, QFont::Normal));
    m_search->setMinimumHeight(14 + 14 + 20);
    boxRow->addWidget(m_search, 1);
    m_clear = new SearchClearButton(
        m_search,
        [this] {
            m_query.clear();
            rebuild();
        },
        18, box);
    boxRow->addWidget(m_clear);
    column->addWidget(box);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_query = text;
        rebuild();
    });
    column->addSpacing(12);

    auto *scroll = plainScrollArea(this);
    m_list = new QWidget;
    m_list->setAutoFillBackground(false);
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 16);
    m_listColumn->setSpacing(0);
    scroll->setWidget(m_list);
    // The scroll area fills what it holds; the list stands on the sheet's surface.
    m_list->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    // Every tag change and every change of the study topics shows at once.
    connect(m_stores.tags, &PersonalLetterTopicsStore::changed, this, &_LetterSectionTopicSheet::rebuild);
    connect(m_stores.study, &BibleStudyStore::changed, this, &_LetterSectionTopicSheet::rebuild);
    // Fills the list for the first time; m_list and m_listColumn have to exist by now.
    rebuild();
}

// Throws the old rows away and makes new ones from the current study snapshot, the search text and
// the tags of this anchor. Nothing is carried over from one pass to the next, so a row cannot
// disagree with the stores it was built from.
void _LetterSectionTopicSheet::rebuild()
{
    while (QLayoutItem *item = m_listColumn->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // A rebuild can start from a tap on one of these very rows, by way of the tag store's
            // signal, so a row must not be deleted on the spot. Hiding it first keeps it from
            // being seen beside the new rows until the event loop deletes it.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the layout item to the caller, and deleting the item does not delete the
        // widget in it.
        delete item;
    }
    // The label it pointed to has just been scheduled for deletion, and emptyLine() must not
    // return it.
    m_empty = nullptr;
    const QList<Topic> topics = letterTagSheetTopics(m_stores.study->currentSnapshot().topics, m_query);
    const QStringList tagged = m_stores.tags->topicIdsForAnchor(m_letterId, m_anchorId);
    // A set keeps the lookup for each topic cheap when there are many topics and tags.
    const QSet<QString> taggedSet(tagged.cbegin(), tagged.cend());
    if (topics.isEmpty()) {
        m_listColumn->addSpacing(8);
        m_empty = plainTextLabel(QStringLiteral("No topics match your search."), fontPx(14, QFont::Normal), AppColors::textMuted(), m_list);
        m_listColumn->addWidget(m_empty);
    }
    for (const Topic &topic : topics) {
        const bool linked = taggedSet.contains(topic.id);
        const QString topicId = topic.id;
        QPointer<_LetterSectionTopicSheet> self(this);
        auto *row = new _TopicRow(
            topic, linked,
            [self, topicId, linked] {
                if (!self) {
                    return;
                }
                // `linked` is the state the row was drawn with, so a tap does what its icon shows:
                // a check mark untags, a plus tags.
                if (linked) {
                    fireAndForget(self->m_stores.tags->remove(self->m_letterId, self->m_anchorId, topicId),
                        QStringLiteral("[LetterTopicSheet] untag"));
                } else {
                    fireAndForget(self->m_stores.tags->add(self->m_letterId, self->m_anchorId, self->m_anchorLabel, topicId),
                        QStringLiteral("[LetterTopicSheet] tag"));
                }
            },
            m_list);
        m_listColumn->addWidget(row);
    }
    // Takes up the spare height, so that a few rows stay together at the top.
    m_listColumn->addStretch(1);
}

QList<_TopicRow *> _LetterSectionTopicSheet::rows() const
{
    QList<_TopicRow *> rows;
    for (int i = 0; i < m_listColumn->count(); ++i) {
        // Spacers have no widget and the empty line is a label; the cast gives null for both,
        // which leaves the topic rows in their order on screen.
        if (auto *row = qobject_cast<_TopicRow *>(m_listColumn->itemAt(i)->widget())) {
            rows.append(row);
        }
    }
    return rows;
}

QSize _LetterSectionTopicSheet::sizeHint() const
{
    // 82 % of the window's height.
    const int height = window() ? int(window()->height() * 0.82) : 600;
    return QSize(400, height);
}

Task<> tagLetterSectionTopic(
    QWidget *context, LetterAnnotationStores stores, QString anchorId, QString anchorLabel, QString letterId)
{
    stores = stores.resolved();
    QPointer<QWidget> view(context);
    // The sheet shows the tags as soon as it is built, so the store has to be ready first.
    auto initializing = stores.tags->initialize();
    co_await initializing;
    // The page went away during the loading; no sheet has been made yet, so there is nothing to
    // clean up.
    if (!view) {
        co_return;
    }
    auto *sheet = new _LetterSectionTopicSheet(letterId, anchorId, anchorLabel, stores);
    SheetShape shape;
    shape.radius = 16;
    auto showing = SheetHost::show<int>(view, sheet, SheetHost::defaultOptions(), shape);
    co_await showing;
}
