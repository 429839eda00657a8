/*
 * Builds the entries that stand in for search results: the idle help, the progress line, and the
 * messages for failed or empty searches. BibleSearchStatusViews reads the controller's status,
 * scope and query and picks texts and actions, while BibleSearchMessage lays them out. The two
 * pill classes paint themselves and leave tap handling to KitChip. Actions reach the controller
 * through a QPointer, so a tap after the controller is gone does nothing.
 */
#include "features/bible/presentation/widgets/bible_search/bible_search_status_views.h"

#include "config/online_text_service.h"
#include "constants/bible_translations.h"
#include "features/bible/application/bible_search/bible_search_controller.h"
#include "features/bible/application/bible_search/bible_search_view_texts.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/wrap_label.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace {

namespace Texts = BibleSearchViewTexts;

constexpr double kStatusChipPadX = 14.0;
constexpr double kStatusButtonPadX = 16.0;
constexpr int kStatusButtonHeight = 36;

// Shared by all the text in these views. Plain text format is set before the text, so characters
// such as "<" in a title or body appear as they are instead of being read as markup.
WrapLabel *statusLabel(const QString &text, const QFont &font, Color color, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new WrapLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    label->setFont(font);
    label->setAlignment(alignment);
    setTextColor(label, color);
    return label;
}

} // namespace

BibleSearchSuggestionChip::BibleSearchSuggestionChip(const QString &text, std::function<void()> onTap, QWidget *parent)
    : KitChip(std::move(onTap), parent)
{
    setText(text);
    setFont(fontPx(13, QFont::DemiBold));
    setAccessibleName(text);
}

QSize BibleSearchSuggestionChip::sizeHint() const
{
    // Padding on both sides plus the text width, rounded up so the last glyph is not clipped: a
    // text 50.3 wide gives 28 + 50.3 = 78.3, so 79. The font must be set before this is asked,
    // which the constructor does.
    return QSize(int(std::ceil(kStatusChipPadX * 2 + QFontMetricsF(font()).horizontalAdvance(text()))), kHeight);
}

void BibleSearchSuggestionChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so a one pixel outline falls on whole pixels and stays within
    // the widget. At the hinted height of 32 the box is 31 high and the radius 15.5, which makes
    // the ends full half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    paintOutlinedBox(painter, box, Qt::NoBrush, radius);
    const QColor ink = toQColor(AppColors::textSecondary());
    // Painted before the text, so the label ends up on top.
    paintInk(painter, box, radius, ink);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(box, Qt::AlignCenter, text());
}

BibleSearchActionButton::BibleSearchActionButton(const QString &label, Look look, std::function<void()> onTap, QWidget *parent)
    : KitChip(std::move(onTap), parent)
    , m_look(look)
{
    setText(label);
    setFont(fontPx(14, QFont::DemiBold));
    setAccessibleName(label);
}

QSize BibleSearchActionButton::sizeHint() const
{
    // Same rule as the suggestion chip with wider padding: a label 60.2 wide gives 32 + 60.2 =
    // 92.2, so 93.
    return QSize(int(std::ceil(kStatusButtonPadX * 2 + QFontMetricsF(font()).horizontalAdvance(text()))), kStatusButtonHeight);
}

void BibleSearchActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    const QColor primary = toQColor(AppColors::primary());
    // The label colour follows the look: primary for outlined and text, but a colour legible on
    // primary once the box is filled with it. The text look takes neither branch below and gets no
    // box at all.
    QColor ink = primary;
    if (m_look == Look::filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(primary);
        painter.drawRoundedRect(box, radius, radius);
        ink = toQColor(legibleOn(AppColors::primary()));
    } else if (m_look == Look::outlined) {
        paintOutlinedBox(painter, box, Qt::NoBrush, radius);
    }
    paintInk(painter, box, radius, ink);
    // Needed after the filled branch, which leaves the painter with no pen; text drawn that way
    // would be invisible.
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(box, Qt::AlignCenter, text());
}

// Stacks the help text, the suggestion chips and the line on where the edition is searched. Both
// texts are kept in members before the labels are made, so helpText() and whereLine() return
// exactly what is on screen.
BibleSearchIdle::BibleSearchIdle(const QString &translationId, bool online, std::function<void(const QString &)> tryText, QWidget *parent)
    : QWidget(parent)
    , m_help(QStringLiteral("Every word, any order, in one verse. Put a phrase in quotes. Type a reference to jump straight there."))
    , m_where(Texts::idleLine(translationId, online))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(12);
    layout->addWidget(statusLabel(m_help, fontPx(14), AppColors::textSecondary(), Qt::AlignLeft, this));
    auto *chips = new WrapRow(8, 8, this);
    for (const QString &suggestion : Texts::suggestions()) {
        auto *chip = new BibleSearchSuggestionChip(suggestion, [tryText, suggestion] {
            // Calling an empty std::function throws, so a view built without a callback gets chips
            // that do nothing.
            if (tryText) {
                tryText(suggestion);
            }
        });
        m_chips.append(chip);
        chips->add(chip);
    }
    layout->addWidget(chips);
    layout->addWidget(statusLabel(m_where, fontPx(12), AppColors::textMuted(), Qt::AlignLeft, this));
}

QString BibleSearchIdle::helpText() const
{
    return m_help;
}

QString BibleSearchIdle::whereLine() const
{
    return m_where;
}

BibleSearchMessage::BibleSearchMessage(
    const QString &icon, const QString &title, const std::optional<QString> &body, QList<QWidget *> actions, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_title(title)
    , m_body(body)
    , m_actions(std::move(actions))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 28, 24, 16);
    layout->setSpacing(8);
    // The stretches on both sides keep the glyph centred at its own size.
    auto *iconRow = new QHBoxLayout;
    iconRow->addStretch(1);
    iconRow->addWidget(new MaterialGlyph(icon, AppColors::textMuted(), 36, this));
    iconRow->addStretch(1);
    layout->addLayout(iconRow);
    layout->addWidget(statusLabel(title, fontPx(16, QFont::DemiBold), AppColors::text(), Qt::AlignHCenter, this));
    // Without a body no label is added, so the layout leaves no empty line or extra spacing under
    // the title.
    if (body) {
        layout->addWidget(statusLabel(*body, fontPx(14), AppColors::textSecondary(), Qt::AlignHCenter, this));
    }
    // The constructor's list was moved into m_actions, so from here on the member is the one to
    // read. With no actions the row and its extra spacing are left out.
    if (!m_actions.isEmpty()) {
        layout->addSpacing(4);
        auto *row = new WrapRow(8, 8, this);
        row->setCentred(true);
        for (QWidget *action : std::as_const(m_actions)) {
            row->add(action);
        }
        layout->addWidget(row);
    }
}

// Makes one button per offered id, in the fixed order of the list below. The buttons have no
// parent yet; the message that receives them adds them to its row. Each button holds its own copy
// of the action and its id.
QList<QWidget *> BibleSearchMessage::searchInstead(std::function<void(const QString &)> action)
{
    QList<QWidget *> buttons;
    for (const char *id : {"kjv", "bsb", "web"}) {
        const QString translationId = QString::fromLatin1(id);
        // An id missing from the translation table is skipped: without "web" the result is two
        // buttons, and with none of the three known the list is empty.
        if (!translationById(translationId)) {
            continue;
        }
        buttons.append(new BibleSearchActionButton(
            QStringLiteral("Search ") + Texts::label(translationId), BibleSearchActionButton::Look::outlined, [action, translationId] {
                if (action) {
                    action(translationId);
                }
            }));
    }
    return buttons;
}

namespace BibleSearchStatusViews {

QWidget *searching(const QString &translationId, QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *row = new QHBoxLayout(view);
    row->setContentsMargins(12, 18, 12, 18);
    row->setSpacing(10);
    // Together with the stretch at the end this centres the spinner and its text as one group.
    row->addStretch(1);
    row->addWidget(new CircularProgress(18, 2, view));
    row->addWidget(statusLabel(Texts::searching(translationId), fontPx(14), AppColors::textSecondary(), Qt::AlignLeft, view));
    row->addStretch(1);
    return view;
}

// Maps the controller's status to a message built without a parent, which the caller has to place.
// The callbacks capture a QPointer and not the reference, because the message may outlive the
// controller.
BibleSearchMessage *message(BibleSearchController &controller)
{
    const QPointer<BibleSearchController> target(&controller);
    const auto setTranslation = [target](const QString &id) {
        if (target) {
            target->setTranslation(id);
        }
    };
    const auto retry = [target] {
        if (target) {
            target->retry();
        }
    };
    const QString abbrev = Texts::abbreviation(controller.translationId());
    switch (controller.status()) {
    case BibleSearchStatus::error:
        return new BibleSearchMessage(QStringLiteral("error_outline"), QStringLiteral("The search didn\u2019t finish"),
            QStringLiteral("Check your connection and try again."),
            {new BibleSearchActionButton(QStringLiteral("Try again"), BibleSearchActionButton::Look::filled, retry)});
    // Offers the other translations first and the retry last, as a bare text button, so the
    // offline searches stand out. The same setTranslation callback serves every "Search ..."
    // button.
    case BibleSearchStatus::offline: {
        QList<QWidget *> actions = BibleSearchMessage::searchInstead(setTranslation);
        actions.append(new BibleSearchActionButton(QStringLiteral("Try again"), BibleSearchActionButton::Look::text, retry));
        return new BibleSearchMessage(QStringLiteral("cloud_off"), abbrev + QStringLiteral(" search needs a connection"),
            QStringLiteral("The ") + abbrev + QStringLiteral(" is searched through ") + onlineScriptureServiceName()
                + QStringLiteral(". The KJV, BSB and WEB are on this device and search offline."),
            actions);
    }
    // No retry here: the actions offered are the switches to other translations.
    case BibleSearchStatus::needsDownload:
        return new BibleSearchMessage(QStringLiteral("file_download"),
            QStringLiteral("The ") + abbrev + QStringLiteral(" isn\u2019t downloaded"),
            QStringLiteral("Download it from the Library to search it here, or search a translation that is already on this device."),
            BibleSearchMessage::searchInstead(setTranslation));
    // Covers idle, loading and ready among others. Callers must check for null before using the
    // result.
    default:
        return nullptr;
    }
}

// Picks the actions by what narrowed the search. A testament scope comes first and offers just the
// way back to the whole Bible, even for a query of several words; under "All" a query of several
// words offers parts of itself to try. A single word under "All" gets a message without actions.
BibleSearchMessage *noResults(BibleSearchController &controller, std::function<void(const QString &)> tryText)
{
    QList<QWidget *> actions;
    if (controller.scope() != BibleSearchScope::all) {
        const QPointer<BibleSearchController> target(&controller);
        actions.append(
            new BibleSearchActionButton(QStringLiteral("Search the whole Bible"), BibleSearchActionButton::Look::outlined, [target] {
                if (target) {
                    target->setScope(BibleSearchScope::all);
                }
            }));
    } else if (controller.query().words().size() >= 2) {
        // The pieces come from the raw query text, while the count above uses the parsed words.
        // Each chip captures its own piece, so a tap passes exactly the text it shows.
        for (const QString &piece : Texts::tryPieces(controller.query().raw())) {
            actions.append(new BibleSearchSuggestionChip(piece, [tryText, piece] {
                if (tryText) {
                    tryText(piece);
                }
            }));
        }
    }
    return new BibleSearchMessage(
        QStringLiteral("search_off"), Texts::noResultsTitle(controller), Texts::noResultsBody(controller), std::move(actions));
}

} // namespace BibleSearchStatusViews
