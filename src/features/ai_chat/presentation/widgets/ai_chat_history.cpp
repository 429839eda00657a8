/*
 * Builds the list of saved conversations and shows it as a centred dialog or a bottom sheet.
 * showAiChatHistory() picks the form, makes the menu and stays suspended until the popup closes.
 * The menu takes its rows from the store in rebuild(), and each later `changed` signal requests
 * another rebuild through m_rebuild. A press on a row goes through choose() to the store and
 * closes the popup; the bin only asks the store to delete, and its row goes with a following
 * rebuild. sizeHint() measures what rebuild() laid out, so the dialog can be placed to fit.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_history.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/queued_rebuild.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>

namespace {

constexpr double kHistoryRadius = 20;
constexpr int kHistoryMaxWidth = 440;
// Space kept free around the dialog: 40 px at the left and right and 48 px at the top and bottom
// come off the available area before the menu's size is limited to it.
constexpr int kHistorySideInset = 40;
constexpr int kHistoryEndInset = 48;

QWidget *historyDivider(QWidget *parent)
{
    return hairlineRule(parent, AppColors::border());
}

// One saved conversation: its title on one line over "N messages"; a press opens it.
class HistoryRow : public QAbstractButton
{
public:
    // The count is put into words once, for both the accessible name and paintEvent(). The text is
    // painted rather than set on the button, so a screen reader depends on the accessible name,
    // such as "Psalms, 12 messages".
    HistoryRow(const QString &title, int count, QWidget *parent)
        : QAbstractButton(parent)
        , m_title(title)
        , m_count(QString::number(count) + QStringLiteral(" messages"))
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(m_title + QStringLiteral(", ") + m_count);
        setMinimumHeight(56);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return QSize(240, 56); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (isDown()) {
            painter.fillRect(rect(), toQColor(AppColors::surfaceLight()));
        }
        const QFont titleFont = fontPx(14, QFont::DemiBold);
        const QFont countFont = fontPx(12);
        const QFontMetricsF titleMetrics(titleFont);
        const QFontMetricsF countMetrics(countFont);
        // Both lines start 16 px in and may run to the right edge: a 400 px row leaves 384 px, and
        // a longer title ends in an ellipsis. The pair is centred as one block, so line heights of
        // 17 and 15 in a 56 px row give a top of (56 - 17 - 2 - 15) / 2 = 11.
        const double room = width() - 16;
        const double top = (height() - titleMetrics.height() - 2 - countMetrics.height()) / 2;
        painter.setFont(titleFont);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QRectF(16, top, room, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            titleMetrics.elidedText(m_title, Qt::ElideRight, room));
        painter.setFont(countFont);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(
            QRectF(16, top + titleMetrics.height() + 2, room, countMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, m_count);
    }

private:
    QString m_title;
    QString m_count;
};

// The button shows an icon and no words, so the tooltip and the accessible name carry its meaning.
// The caller connects the click.
QToolButton *historyDeleteButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(MaterialIcons::icon(QStringLiteral("delete_outline"), toQColor(AppColors::textMuted()), 20));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(40, 40);
    button->setToolTip(QStringLiteral("Delete"));
    button->setAccessibleName(QStringLiteral("Delete"));
    return button;
}

} // namespace

AiChatConversationMenu::AiChatConversationMenu(AiChatConversationsStore *store, bool roundedBottom, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_roundedBottom(roundedBottom)
    , m_rebuild(std::make_unique<QueuedRebuild>(this, [this] { rebuild(); }))
{
    setObjectName(QStringLiteral("AiChatConversationMenu"));
    // The widget gets no background of its own: paintEvent() fills just the rounded outline and
    // leaves the corners outside it unpainted.
    setAttribute(Qt::WA_NoSystemBackground);
    auto *column = new QVBoxLayout(this);
    // One pixel on each side keeps the children off the border that paintEvent() draws along the
    // edge.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 14, 16, 12);
    header->setSpacing(8);
    auto *glyph = new QLabel(this);
    glyph->setPixmap(MaterialIcons::icon(QStringLiteral("history"), toQColor(AppColors::primary()), 18).pixmap(18, 18));
    header->addWidget(glyph);
    auto *title = new QLabel(QStringLiteral("Past chats"), this);
    title->setFont(fontPx(16, QFont::Bold));
    setTextColor(title, AppColors::text());
    header->addWidget(title, 1);
    column->addLayout(header);
    column->addWidget(historyDivider(this));

    auto *empty = new QLabel(kEmptyText, this);
    empty->setFont(fontPx(14));
    setTextColor(empty, AppColors::textMuted());
    empty->setContentsMargins(32, 32, 32, 32);
    empty->setAlignment(Qt::AlignCenter);
    m_empty = empty;
    column->addWidget(m_empty);

    m_scroll = plainScrollArea(this);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows = new QWidget;
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    setPlainScrollContent(m_scroll, m_rows);
    column->addWidget(m_scroll, 1);
    column->addSpacing(8);

    if (m_store) {
        // Never inside the store's notification: the rows it would delete may be sending it.
        connect(m_store, &AiChatConversationsStore::changed, this, [this] { m_rebuild->request(); });
    }
    // The first fill runs directly instead of through m_rebuild, so the rows and the size hint are
    // ready when the constructor returns. Without a store it leaves the empty text showing.
    rebuild();
}

// Defined here because the header only forward-declares QueuedRebuild, and the unique_ptr needs
// the complete type to delete it.
AiChatConversationMenu::~AiChatConversationMenu() = default;

bool AiChatConversationMenu::showsEmptyText() const
{
    // isHidden() reads the label's own flag. isVisible() would also be false whenever the menu
    // itself is not on screen yet.
    return !m_empty->isHidden();
}

// Null for an index outside the rows, as QList::value() then returns a default pointer. The index
// counts rows, not the store's conversations, because rebuild() skips those without messages.
QWidget *AiChatConversationMenu::rowAt(int index) const
{
    return m_rowWidgets.value(index);
}

QWidget *AiChatConversationMenu::deleteButtonAt(int index) const
{
    return m_deleteButtons.value(index);
}

void AiChatConversationMenu::setWindowHeight(int windowHeight)
{
    m_windowHeight = windowHeight;
    // A window of 800 px allows 480; zero or less lifts the limit. sizeHint() applies the same
    // share itself, since a maximum height does not change the hint that the dialog's placement
    // reads.
    setMaximumHeight(windowHeight > 0 ? int(windowHeight * kMaxHeightShare) : QWIDGETSIZE_MAX);
    updateGeometry();
}

QSize AiChatConversationMenu::sizeHint() const
{
    // Added up by hand from the constructor's layout, so the two must change together: 14 and 12
    // are the header's margins, 22 its line and 1 the rule. Below, 2 stands for the outer margins
    // and 8 for the space under the list. A body of 113 gives 2 + 49 + 113 + 8 = 172.
    const int header = 14 + 22 + 12 + 1;
    const int body = m_rowIds.isEmpty() ? m_empty->sizeHint().height() : m_rows->sizeHint().height();
    int height = 2 + header + body + 8;
    if (m_windowHeight > 0) {
        height = std::min(height, int(m_windowHeight * kMaxHeightShare));
    }
    return QSize(kHistoryMaxWidth, height);
}

void AiChatConversationMenu::rebuild()
{
    m_rebuild->ran();
    // Old rows are hidden now and deleted from the event loop, so a row still handling an event is
    // not destroyed under it. Until then they stay children of m_rows and another rebuild may meet
    // them again; a second deleteLater() does no harm.
    for (QWidget *row : m_rows->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        row->deleteLater();
        row->hide();
    }
    // takeAt() hands over the layout item, which must be deleted here. An item does not own its
    // widget, hence the separate loop above.
    while (m_rowsLayout->count() > 0) {
        delete m_rowsLayout->takeAt(0);
    }
    // The three lists run in parallel: one index means the same conversation in each. The rules
    // between rows are in none of them.
    m_rowIds.clear();
    m_rowWidgets.clear();
    m_deleteButtons.clear();
    const QList<AiChatConversation> conversations = m_store ? m_store->conversations() : QList<AiChatConversation>();
    for (const AiChatConversation &conversation : conversations) {
        if (conversation.messages.isEmpty()) {
            continue;
        }
        // A rule goes before every row but the first. Testing m_rowIds instead of the loop
        // position keeps skipped conversations from leaving a stray rule: 3, 0 and 5 messages give
        // two rows and one rule.
        if (!m_rowIds.isEmpty()) {
            m_rowsLayout->addWidget(historyDivider(m_rows));
        }
        auto *line = new QWidget(m_rows);
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 8, 0);
        layout->setSpacing(0);
        auto *row = new HistoryRow(conversation.title, int(conversation.messages.size()), line);
        layout->addWidget(row, 1);
        QToolButton *remove = historyDeleteButton(line);
        layout->addWidget(remove);
        // Copied for the handlers, which run after this loop's list is gone. They test m_store at
        // the press, because the QPointer turns null if the store is destroyed first.
        const QString id = conversation.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] { choose(id); });
        connect(remove, &QToolButton::clicked, this, [this, id] {
            if (m_store) {
                fireAndForget(m_store->deleteConversation(id), QStringLiteral("AiChatHistory"));
            }
        });
        m_rowsLayout->addWidget(line);
        m_rowIds.append(id);
        m_rowWidgets.append(row);
        m_deleteButtons.append(remove);
    }
    const bool empty = m_rowIds.isEmpty();
    m_empty->setVisible(empty);
    m_scroll->setVisible(!empty);
    m_rows->adjustSize();
    updateGeometry();
}

// The store is told first and the popup closed last, so nothing here uses the menu after
// closePopup(). Without a store the press just closes the list.
void AiChatConversationMenu::choose(const QString &id)
{
    if (m_store) {
        m_store->selectConversation(id);
    }
    closePopup(this);
}

void AiChatConversationMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the centre of the 1 px pen on pixel centres, so the border is
    // sharp and stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    if (m_roundedBottom) {
        path.addRoundedRect(box, kHistoryRadius, kHistoryRadius);
    } else {
        // Rounded at the top only: the sheet's bottom is the window's edge.
        path.moveTo(box.left(), box.bottom());
        path.lineTo(box.left(), box.top() + kHistoryRadius);
        // Angles count anticlockwise from three o'clock, so 180 with a sweep of -90 runs from the
        // left side up to the top, and 90 with -90 from the top down to the right side. Each arc's
        // square is 40 px wide, twice the radius.
        path.arcTo(QRectF(box.left(), box.top(), 2 * kHistoryRadius, 2 * kHistoryRadius), 180, -90);
        path.lineTo(box.right() - kHistoryRadius, box.top());
        path.arcTo(QRectF(box.right() - 2 * kHistoryRadius, box.top(), 2 * kHistoryRadius, 2 * kHistoryRadius), 90, -90);
        path.lineTo(box.right(), box.bottom());
        path.closeSubpath();
    }
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawPath(path);
}

Task<> showAiChatHistory(QPointer<QWidget> context, AiChatConversationsStore *store)
{
    if (!context) {
        co_return;
    }
    // Read once, at opening. The menu's height share keeps to this value, while the placement
    // below works from the area it is handed.
    const int windowHeight = context->window() ? context->window()->height() : 0;
    if (useDesktopShell(context)) {
        Navigator *navigator = popupNavigator(context);
        if (!navigator) {
            co_return;
        }
        PopupRoute::Options options = modalPopupOptions(std::chrono::milliseconds(DialogHost::kTransitionMs));
        options.barrierColor = QColor(0, 0, 0, 102);
        auto *route = new PopupRoute(
            [store, windowHeight](PopupRoute &) {
                auto *menu = new AiChatConversationMenu(store, true);
                menu->setWindowHeight(windowHeight);
                return menu;
            },
            withMotion(options));
        // An area 1000 px wide gives the full 440, one of 500 gives 500 - 80 = 420. The inner
        // max() keeps a tiny area from producing a negative size.
        route->setPlacement([](PopupRoute &, QWidget *content, const QSize &area) {
            const int width = std::min(kHistoryMaxWidth, std::max(0, area.width() - 2 * kHistorySideInset));
            const int height = std::min(content->sizeHint().height(), std::max(0, area.height() - 2 * kHistoryEndInset));
            QRect box(0, 0, width, height);
            box.moveCenter(QRect(QPoint(0, 0), area).center());
            content->setGeometry(box);
        });
        navigator->push(route);
        auto waiting = awaitPopup<bool>(route);
        co_await waiting;
        co_return;
    }
    auto *menu = new AiChatConversationMenu(store, false);
    menu->setWindowHeight(windowHeight);
    // The menu paints its own surface and rounded top, so the sheet adds neither a fill nor a
    // radius. Its height limit is the menu's own share, which keeps the two in step.
    SheetShape shape;
    shape.fill = Color::transparent();
    shape.contentDrawsHandle = true;
    shape.radius = 0;
    shape.maxHeightFraction = AiChatConversationMenu::kMaxHeightShare;
    auto showing = SheetHost::show<bool>(context, menu, SheetHost::defaultOptions(), shape);
    co_await showing;
}
