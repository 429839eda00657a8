/*
 * Builds the small widgets that accompany lexicon entries: the notice with its retry link, the
 * wrapping source pills, the full-page button, the divider row and the icon. Wording and pill
 * labels come from LexiconNoticeText, while colours are read from AppColors, for the painted parts
 * at each paint. The painted controls extend PressableBase, which receives their tap callback, and
 * they compute their own size from font metrics, so the numbers in a sizeHint and in the matching
 * paintEvent have to change together. The pills are placed by hand instead of by a layout, with
 * one routine serving both measuring and moving.
 */
#include "shared/widgets/lexicon_online_notice.h"

#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/lexicon_notice_text.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/tinted_svg.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The label is made without a parent; adding it to a layout already installed on a widget hands it
// to that widget. `weight` is cast straight to QFont::Weight, so callers pass one of that enum's
// values.
QLabel *smallText(const QString &text, Color color, int weight, double px = 12)
{
    auto *label = new QLabel(text);
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

// "Retry": bold primary text whose padded area takes the taps.
class RetryLink : public PressableBase
{
public:
    explicit RetryLink(std::function<void()> onRetry)
    {
        setOnTap(std::move(onRetry));
        // The spoken name says what is retried, since the painted word alone gives no context.
        markAsSemanticButton(this, QStringLiteral("Retry the online lexicons"));
    }
    QSize sizeHint() const override
    {
        return QSize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(QStringLiteral("Retry")))) + 16, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QFont bold = fontPx(12);
        bold.setWeight(QFont::Bold);
        painter.setFont(bold);
        painter.setPen(toQColor(AppColors::primary()));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Retry"));
    }
};

// Shared by the pill's sizeHint and paintEvent, so the text is measured in the same font it is
// drawn in.
QFont noticePillFont()
{
    QFont font = fontPx(12);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

// --- Notice ----------------------------------------------------------------------

LexiconOnlineNotice::LexiconOnlineNotice(const LexiconSources &sources, std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // With nothing to report the widget shrinks to zero size and returns early: the message stays
    // empty, the retry button stays null and `onRetry` is dropped.
    if (!isNeeded(sources)) {
        setFixedSize(0, 0);
        return;
    }
    m_message = message(sources);
    row->setSpacing(8);
    row->addWidget(new MaterialGlyph(QStringLiteral("cloud_off"), AppColors::textMuted(), 16));
    auto *text = smallText(m_message, AppColors::textMuted(), QFont::Normal);
    text->setWordWrap(true);
    // The stretch gives the text all width left over by the glyph and the link, and word wrap lets
    // it grow downwards there.
    row->addWidget(text, 1);
    m_retry = new RetryLink(std::move(onRetry));
    row->addWidget(m_retry);
}

bool LexiconOnlineNotice::isNeeded(const LexiconSources &sources)
{
    return LexiconNoticeText::isNeeded(sources);
}

QString LexiconOnlineNotice::message(const LexiconSources &sources)
{
    return LexiconNoticeText::message(sources);
}

QString LexiconOnlineNotice::shortLabel(const LexiconSourceConfig &source)
{
    return LexiconNoticeText::shortLabel(source);
}

// --- Pills -----------------------------------------------------------------------

LexiconPill::LexiconPill(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(label)
    , m_selected(selected)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, label);
    // Gives the pill its natural size at once, before a parent has placed it.
    resize(sizeHint());
}

QSize LexiconPill::sizeHint() const
{
    const QFontMetricsF metrics(noticePillFont());
    // 28 leaves 14 on each side of the text. The height is 32 until the font needs more: a line
    // height of 15 gives 27 and stays at 32, one of 24 gives 36.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_label))) + 28, std::max(32, int(std::ceil(metrics.height())) + 12));
}

void LexiconPill::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void LexiconPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget, where it would otherwise be cut at the edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    const Color primary = AppColors::primary();
    // Hovering only tints an unselected pill; a selected one keeps the full primary colour,
    // because this value is then ignored.
    const Color idle = m_hovered ? lerpColor(AppColors::surfaceLight(), primary, 0.12) : AppColors::surfaceLight();
    painter.fillPath(path, toQColor(m_selected ? primary : idle));
    painter.setPen(QPen(toQColor(m_selected ? primary : AppColors::border()), 1));
    painter.drawPath(path);
    painter.setFont(noticePillFont());
    painter.setPen(toQColor(m_selected ? AppColors::background() : AppColors::textSecondary()));
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

// Pill indexes follow the order of the returned labels, so a caller must read the reported index
// against that same order. An index outside the list, such as -1, selects no pill. Selection is
// fixed when a pill is made: a tap only reports through `onSelect` and doesn't move the highlight.
LexiconSourcePills::LexiconSourcePills(const QList<LexiconEntryRecord> &entries, int selectedIndex, std::function<void(int)> onSelect,
    const QStringList &extraLabels, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::natural(), parent)
{
    const QStringList labels = LexiconNoticeText::pillLabels(entries, extraLabels);
    for (int i = 0; i < labels.size(); ++i) {
        m_pills.append(new LexiconPill(
            labels.at(i), i == selectedIndex,
            [onSelect, i] {
                // Calling an empty std::function throws, so pills without a handler ignore the tap
                // here.
                if (onSelect) {
                    onSelect(i);
                }
            },
            this));
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Walks the pills left to right, breaking lines as needed, and returns the total height; only with
// `apply` does it move them. Pills 90, 80 and 60 wide and 32 high in a width of 200: the second
// ends at 176 and fits, the third would end at 242 and starts a line at y 38, so the result is 70.
// Without pills it is 0.
double LexiconSourcePills::place(double width, bool apply) const
{
    double x = 0;
    double y = 0;
    double line = 0;
    for (LexiconPill *pill : m_pills) {
        const QSize size = pill->sizeHint();
        // The `x > 0` test keeps a pill wider than the whole row at the start of its line; without
        // it an empty line would be added above.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += line + 6;
            line = 0;
        }
        if (apply) {
            pill->setGeometry(QRect(QPoint(int(x), int(y)), size));
        }
        x += size.width() + 6;
        line = std::max<double>(line, size.height());
    }
    return y + line;
}

int LexiconSourcePills::heightForWidth(int width) const
{
    return int(std::ceil(place(width, false)));
}

int LexiconSourcePills::hintWidth() const
{
    int width = 0;
    for (LexiconPill *pill : m_pills) {
        width += pill->sizeHint().width() + 6;
    }
    // Every pill added a gap, so the last one comes off again; the lower bound keeps an empty row
    // at 0 instead of -6.
    width = std::max(0, width - 6);
    return width;
}

void LexiconSourcePills::resizeEvent(QResizeEvent *)
{
    // No layout manages the pills, so their positions have to be worked out again for each new
    // width.
    place(width(), true);
}

// --- Full page button ------------------------------------------------------------

namespace {

QFont pageButtonFont()
{
    QFont font = fontPx(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

OpenLexiconPageButton::OpenLexiconPageButton(const QString &strongNumber, AppRouter *router, QWidget *parent)
    : PressableBase(parent)
    , m_strong(strongNumber)
    , m_router(router)
{
    setOnTap([this] { open(); });
    setToolTip(QStringLiteral("Open the full Lexicon page for this word"));
    markAsSemanticButton(this, QStringLiteral("Full page"));
    setFixedSize(sizeHint());
}

QSize OpenLexiconPageButton::sizeHint() const
{
    const QFontMetricsF metrics(pageButtonFont());
    // Left to right: padding 10, icon 14, gap 5, text, gap 4, arrow 14, padding 10. A text 50.3
    // wide gives 107.3, rounded up to 108. The paint code repeats these offsets, its 29 being 10 +
    // 14 + 5.
    return QSize(int(std::ceil(10 + 14 + 5 + metrics.horizontalAdvance(QStringLiteral("Full page")) + 4 + 14 + 10)), 28);
}

void OpenLexiconPageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color primary = AppColors::primary();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(path, toQColor(primary.withOpacity(0.18)));
    painter.setPen(QPen(toQColor(primary), 1));
    painter.drawPath(path);
    const QColor ink = toQColor(primary);
    MaterialIcons::paint(painter, QRectF(10, (height() - 14) / 2.0, 14, 14), QStringLiteral("menu_book"), ink, 14);
    painter.setFont(pageButtonFont());
    painter.setPen(ink);
    const double textWidth = QFontMetricsF(pageButtonFont()).horizontalAdvance(QStringLiteral("Full page"));
    painter.drawText(QRectF(29, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Full page"));
    MaterialIcons::paint(painter, QRectF(29 + textWidth + 4, (height() - 14) / 2.0, 14, 14), QStringLiteral("arrow_forward"), ink, 14);
}

void OpenLexiconPageButton::open()
{
    // A router given at construction wins; otherwise it is looked up from the button's place in
    // the widget tree at the moment of the tap. With neither, the tap does nothing.
    AppRouter *router = m_router ? m_router : routerOf(this);
    if (!router) {
        return;
    }
    const std::optional<QRectF> origin = pushOriginRect(this);
    // Without an origin rectangle an invalid QVariant goes along, so the push still happens.
    router->push(route(), origin ? QVariant(*origin) : QVariant());
}

// --- Divider row -----------------------------------------------------------------

LexiconDividerRow::LexiconDividerRow(std::optional<QString> strongNumber, AppRouter *router, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *label = smallText(QStringLiteral("LEXICON"), AppColors::textMuted(), QFont::Bold, 11);
    QFont font = label->font();
    // Letter spacing is not something smallText sets, so the label's font is copied, changed and
    // set again.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    label->setFont(font);
    m_label = label;
    row->addWidget(label);
    // The stretch keeps open the gap in which paintEvent draws the line.
    row->addStretch(1);
    if (strongNumber) {
        m_button = new OpenLexiconPageButton(*strongNumber, router);
        row->addWidget(m_button);
    }
    setMinimumHeight(28);
}

void LexiconDividerRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The line is derived from where the layout put the children: a label whose right edge is 60
    // and a button starting at 200 give a line from 70 to 190. Without a button it runs to the
    // row's edge, and when no room is left nothing is drawn.
    const double left = m_label->geometry().right() + 10;
    const double right = m_button ? m_button->geometry().left() - 10 : width();
    if (right > left) {
        painter.fillRect(QRectF(left, height() / 2.0, right - left, 1), toQColor(AppColors::border()));
    }
}

// --- Icon ------------------------------------------------------------------------

LexiconIcon::LexiconIcon(Color color, double size, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    // A fractional size is rounded up, so 17.2 becomes a square of 18.
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
    // Lets presses through to whatever widget the icon sits on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LexiconIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTintedSvgAsset(painter, QRectF(rect()), QStringLiteral("assets/icons/alephalphasans.svg"), toQColor(m_color));
}
