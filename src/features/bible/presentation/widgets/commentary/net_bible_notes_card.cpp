/*
 * Shows a card that names a verse, lists the kinds of notes found on a website and offers a button
 * that opens the verse there. The constructor builds all of it once from the inputs, while resize
 * and show events only decide whether the badge fits. A tap goes through open() to the coroutine
 * runOpen(), which awaits the launcher and shows a short message if the page did not open.
 */
#include "features/bible/presentation/widgets/commentary/net_bible_notes_card.h"

#include "config/build_config.h"
#include "features/bible/application/verse_sheet/verse_sheet_texts.h"
#include "features/bible/presentation/widgets/commentary/commentary_voice_card.h"
#include "features/bible/presentation/widgets/commentary/press_surface.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/scroll_more_hint.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The launcher used when the inputs bring none. It is a coroutine so that it has the same
// signature as an injected one, and it takes the address by value so that its frame owns it.
Task<bool> netNotesPlatformLaunch(QUrl address)
{
    co_return openExternalLinkReporting(address);
}

// Plain text is the default, so markup characters in a host or book name appear as typed. A caller
// that passes Qt::RichText must escape its text first.
QLabel *netNotesLabel(const QString &text, double px, QColor color, int weight, QWidget *parent, Qt::TextFormat format = Qt::PlainText)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(format);
    label->setText(text);
    label->setFont(fontPx(px, QFont::Weight(weight)));
    setTextColor(label, color);
    return label;
}

// The "NET" disc of the site's badge.
class NetNotesDisc : public QWidget
{
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return QSize(40, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor fill = toQColor(AppColors::primary());
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // The inset of 1 on each side keeps the antialiased edge inside the widget: at 40 by 40
        // the disc is 38 across.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        painter.setPen(toQColor(legibleOn(AppColors::primary())));
        painter.setFont(fontPx(12, QFont::ExtraBold));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("NET"));
    }
};

// The pill that opens the verse on the site, in the legible colour on the primary fill.
class NetNotesOpenButton : public PaintedPressable
{
public:
    // The label is painted by hand, so screen readers get the separate `accessible` text, which
    // can say more than the pill has room for.
    NetNotesOpenButton(QString label, QString accessible, std::function<void()> onTap, QWidget *parent)
        : PaintedPressable(parent)
        , m_label(std::move(label))
    {
        setFont(fontPx(13.5, QFont::Bold));
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, accessible);
        setAccessibleDescription(QStringLiteral("link"));
        setFixedHeight(40);
    }
    // The 60 beyond the text is 24 for the icon and its gap plus 18 of padding at either end.
    QSize sizeHint() const override { return QSize(QFontMetrics(font()).horizontalAdvance(m_label) + 60, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor fill = toQColor(AppColors::primary());
        const QColor ink = toQColor(legibleOn(AppColors::primary()));
        QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (pressed()) {
            // Shrunk to 0.97 while pressed.
            const QPointF centre = box.center();
            // setSize keeps the top left corner, so the centre saved above has to be restored or
            // the pill would shrink toward that corner. A box 200 wide becomes 194, losing 3 on
            // each side.
            box.setSize(box.size() * 0.97);
            box.moveCenter(centre);
        }
        QPainterPath pill;
        pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(pill, fill);
        // The ink colour at 0.16 over the fill tints the pressed pill; it reuses the path so that
        // it covers exactly the shrunken shape.
        if (pressed()) {
            QColor wash = ink;
            wash.setAlphaF(0.16);
            painter.fillPath(pill, wash);
        }
        const QFontMetrics metrics(font());
        const double textWidth = metrics.horizontalAdvance(m_label);
        // Centres icon and text as one group: the icon takes 18 and the gap 6, hence 24. With a
        // centre at 90 and text 100 wide, the group starts at 28, the icon ends at 46 and the text
        // starts at 52.
        const double start = box.center().x() - (textWidth + 24) / 2;
        MaterialIcons::paint(painter, QRectF(start, box.top(), 18, box.height()), QStringLiteral("open_in_new"), ink, 18);
        painter.setPen(ink);
        painter.setFont(font());
        painter.drawText(QRectF(start + 24, box.top(), textWidth + 2, box.height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    }

private:
    QString m_label;
};

// One kind of note: its icon, then the title in bold and the description.
QWidget *netNotesKindRow(const QString &icon, const QString &title, const QString &description, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *glyph = new QLabel(row);
    glyph->setPixmap(MaterialIcons::icon(icon, toQColor(AppColors::primary()), 20).pixmap(20, 20));
    glyph->setFixedSize(20, 20);
    layout->addWidget(glyph, 0, Qt::AlignTop);
    // The label parses this as HTML, so title and description are escaped. Passing all four values
    // to a single arg() call fills the places in one pass, so a percent sign and digit inside a
    // value are not taken for a place marker. The colours are written into the text and stay as
    // they were when the row was built.
    const QString html = QStringLiteral("<span style=\"color:%1; font-weight:700\">%2&nbsp;&nbsp;</span><span style=\"color:%3\">%4</span>")
                             .arg(toQColor(AppColors::text()).name(), title.toHtmlEscaped(), toQColor(AppColors::textSecondary()).name(),
                                 description.toHtmlEscaped());
    auto *text = netNotesLabel(html, 13.5, toQColor(AppColors::text()), 400, row, Qt::RichText);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    return row;
}

} // namespace

// Builds the content first and hands it to the CommentaryVoiceCard at the end, which is the only
// widget in this one's own layout.
NetBibleNotesCard::NetBibleNotesCard(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("NetBibleNotesCard"));
    // The defaults are settled before any widget is made, because the badge, the button's texts
    // and address() all read m_inputs.host.
    if (m_inputs.host.isEmpty()) {
        m_inputs.host = BuildConfig::netNotesHost();
    }
    if (!m_inputs.launch) {
        m_inputs.launch = netNotesPlatformLaunch;
    }

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    m_badge = new QWidget(content);
    m_badge->setObjectName(QStringLiteral("NetIdentity"));
    auto *badgeRow = new QHBoxLayout(m_badge);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->setSpacing(10);
    badgeRow->addWidget(new NetNotesDisc(m_badge));
    auto *names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(netNotesLabel(QStringLiteral("NET Bible notes"), 15, toQColor(AppColors::text()), 700, m_badge));
    names->addWidget(netNotesLabel(m_inputs.host, 12, toQColor(AppColors::textMuted()), 400, m_badge));
    badgeRow->addLayout(names, 1);
    column->addWidget(m_badge);

    auto *scroll = plainScrollArea(nullptr);
    // With no scroll bar shown, the ScrollMoreHint wrapped around the area below is what
    // accompanies the scrolling.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *kinds = new QWidget;
    kinds->setAutoFillBackground(false);
    auto *kindColumn = new QVBoxLayout(kinds);
    kindColumn->setContentsMargins(0, 0, 4, 0);
    kindColumn->setSpacing(12);
    auto *intro = netNotesLabel(
        QStringLiteral("The button below takes you to %1 on the NET Bible\u2019s website, where you can read:").arg(reference()), 13.5,
        toQColor(AppColors::textSecondary()), 400, kinds);
    intro->setWordWrap(true);
    kindColumn->addWidget(intro);
    kindColumn->addWidget(netNotesKindRow(QStringLiteral("translate"), QStringLiteral("Translators\u2019 notes"),
        QStringLiteral("Why the Hebrew or Greek is rendered as it is, and how else it could read."), kinds));
    kindColumn->addWidget(netNotesKindRow(QStringLiteral("school"), QStringLiteral("Study notes"),
        QStringLiteral("The history, culture and theology behind the verse."), kinds));
    kindColumn->addWidget(netNotesKindRow(QStringLiteral("history_edu"), QStringLiteral("Text-critical notes"),
        QStringLiteral("Where the ancient manuscripts differ, and which reading the NET follows."), kinds));
    kindColumn->addWidget(netNotesKindRow(QStringLiteral("local_library"), QStringLiteral("Other NET references"),
        QStringLiteral("Tollander\u2019s notes, maps, word studies and parallel Bibles."), kinds));
    // Takes up spare height, so the rows stay together at the top when the card is taller than the
    // list.
    kindColumn->addStretch(1);
    scroll->setWidget(kinds);
    // The scroll area makes its widget opaque; the card paints the fill.
    kinds->setAutoFillBackground(false);
    // The stretch of 1 gives the list all the spare height; the badge above and the button below
    // have none.
    column->addWidget(new ScrollMoreHint(scroll, 28, content), 1);

    // The tap callback holds a guarded pointer and not `this`, so a call that comes after the card
    // is gone does nothing.
    QPointer<NetBibleNotesCard> self(this);
    m_open = new NetNotesOpenButton(
        QStringLiteral("Open on %1").arg(m_inputs.host),
        QStringLiteral("Open %1 on %2, the NET Bible\u2019s website").arg(reference(), m_inputs.host),
        [self] {
            if (self) {
                self->open();
            }
        },
        content);
    new CommentaryCardTapOwner(m_open);
    column->addWidget(m_open);

    m_card = new CommentaryVoiceCard(content, m_inputs.onToggleExpanded, m_inputs.expanded, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}

// Gives the form "Genesis 1:3", used in the intro and in the button's accessible name.
QString NetBibleNotesCard::reference() const
{
    return QStringLiteral("%1 %2:%3").arg(m_inputs.bookName).arg(m_inputs.chapter).arg(m_inputs.verse);
}

QUrl NetBibleNotesCard::address() const
{
    return netBibleNotesUri(m_inputs.host, m_inputs.bookName, m_inputs.chapter, m_inputs.verse);
}

// Shows the badge from kBadgeMinHeight upward, that height included; on a shorter card its room
// goes to the list. It compares the whole card's height, not that of the content.
void NetBibleNotesCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_badge->setVisible(height() >= kBadgeMinHeight);
}

void NetBibleNotesCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A page sized while out of view learns its height when it is shown.
    m_badge->setVisible(height() >= kBadgeMinHeight);
}

// Hands over the launcher, address and host as values, so the running task does not need the card
// to stay alive.
void NetBibleNotesCard::open()
{
    fireAndForget(runOpen(QPointer<NetBibleNotesCard>(this), m_inputs.launch, address(), m_inputs.host), QStringLiteral("NetBibleNotes"));
}

// The card may be destroyed while this waits for the launcher. After the wait the code therefore
// uses only its own parameters and local variables, and checks `self` before touching the card.
Task<> NetBibleNotesCard::runOpen(
    QPointer<NetBibleNotesCard> self, std::function<Task<bool>(QUrl)> launch, QUrl address, QString host)
{
    bool opened = false;
    try {
        // The call sits inside the try as well, so a launcher that throws before it returns a task
        // is handled like one that fails while awaited. Both count as not opened and lead to the
        // same message.
        auto launching = launch(address);
        opened = co_await launching;
    } catch (const std::exception &) {
        opened = false;
    }
    // Only the card still on screen tells the user: after paging away it says nothing.
    if (!opened && self && self->isVisible()) {
        // The message is shown by a task of its own, so runOpen finishes without waiting for it to
        // disappear.
        fireAndForget(SnackHost::show(self, SnackSpec{QStringLiteral("Couldn't open %1.").arg(host), SnackDuration::standard}),
            QStringLiteral("NetBibleNotes"));
    }
}
