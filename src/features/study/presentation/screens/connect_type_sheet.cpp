/*
 * Shows a sheet for choosing the type of connection between two passages and hands the choice back
 * to the awaiting caller. The opener awaits the popup, whose result is an int that it turns back
 * into a type. Inside, the sheet holds the loading, suggestion, tone and message state; the AI
 * card and the rows only read it, so a state change must be followed by the sheet's refresh to be
 * seen. A tap on the card either starts the suggestion coroutine or accepts the suggestion it
 * left, while a tap on a row picks that type directly.
 */
#include "features/study/presentation/screens/connect_type_sheet.h"

#include "constants/bible_translations.h"
#include "features/study/application/add_reference_rules.h"
#include "features/study/application/reference_type_suggestion_service.h"
#include "features/study/application/studies_list_rules.h"
#include "features/study/application/study_card_text.h"
#include "features/study/presentation/screens/reference_type_row.h"
#include "shared/state/app_colors.h"
// The route header reads its navigator's type in an inline member: include it first.
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr double kConnectTypeSheetHeight = 0.70;
const QString kConnectTypeUnrelated = QStringLiteral("These passages don't look related \u2014 you may not want this connection at all.");
const QString kConnectTypeFailed = QStringLiteral("Couldn't get a suggestion \u2014 try again.");

// Plain text keeps passage labels and AI reasons from being read as markup, and word wrap lets a
// long reason grow downwards instead of widening the sheet.
QLabel *connectTypeLabel(const QString &text, int px, int weight, Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(fontPx(px, QFont::Weight(weight)));
    label->setWordWrap(true);
    setTextColor(label, color);
    return label;
}

// One type: dot, label (bold when current), "AI pick" when suggested, a check when current;
// the current one filled with its colour at 15 % and bordered in it.
class ConnectTypeRow : public ReferenceTypeRow
{
public:
    ConnectTypeRow(ReferenceType type, bool current, bool suggested, std::function<void()> onTap, QWidget *parent)
        : ReferenceTypeRow(type, QStringLiteral("ConnectTypeRow"), 44, std::move(onTap), parent)
        , m_current(current)
        , m_suggested(suggested)
    { }

protected:
    // Draws everything by hand from the two flags given at construction. They have no setters, so
    // a changed suggestion needs a new row.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color color = connectTypeColor(type());
        const double pen = m_current ? 1.5 : 1.0;
        painter.setPen(QPen(toQColor(m_current ? color : AppColors::border()), pen));
        painter.setBrush(toQColor(m_current ? color.withOpacity(0.15) : AppColors::background()));
        // Insetting by half the pen width keeps the whole stroke inside the widget: the 1.5 pen of
        // the current row moves each edge in by 0.75, the 1.0 pen by 0.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), 12, 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(color));
        painter.drawEllipse(QPointF(20, height() / 2.0), 5, 5);
        const QFont font = fontPx(14, m_current ? QFont::Bold : QFont::Medium);
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::text()));
        const QString label = referenceTypeLabel(type());
        painter.drawText(QRectF(36, 0, width() - 36, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
        // The AI mark follows the measured label, so it needs the same font the label was drawn
        // with. A label 80 wide puts the sparkle at 36 + 80 + 10 = 126 and its text at 143.
        double x = 36 + QFontMetricsF(font).horizontalAdvance(label) + 10;
        if (m_suggested) {
            const QColor primary = toQColor(AppColors::primary());
            MaterialIcons::paint(painter, QRectF(x, (height() - 14) / 2.0, 14, 14), QStringLiteral("auto_awesome"), primary, 14);
            painter.setFont(fontPx(12, QFont::DemiBold));
            painter.setPen(primary);
            painter.drawText(QRectF(x + 17, 0, 80, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("AI pick"));
        }
        if (m_current) {
            MaterialIcons::paint(
                painter, QRectF(width() - 34, (height() - 20) / 2.0, 20, 20), QStringLiteral("check"), toQColor(color), 20);
        }
    }

private:
    bool m_current;
    bool m_suggested;
};

// The AI card: a spinner or a sparkle, the headline, "Use" with a suggestion, the message.
class ConnectAiCard : public PressableBase
{
public:
    // Runs while the sheet's own constructor is still at work, and its refresh already reads the
    // sheet's state. That holds because the sheet's members are initialised before its constructor
    // body creates the card.
    ConnectAiCard(ConnectTypeSheet *sheet, TickerProvider *ticker)
        : PressableBase(sheet)
        , m_sheet(sheet)
        , m_spinner(new CircularProgress(15, 2, this, ticker))
        , m_message(connectTypeLabel(QString(), 12, QFont::Normal, AppColors::textSecondary(), this))
    {
        setObjectName(QStringLiteral("ConnectAiCard"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(44, 12, 14, 12);
        column->setSpacing(4);
        // Reserves the 20-pixel line in which paintEvent draws the headline and "Use", which are
        // not child widgets; without it the message would lie over them.
        column->addSpacing(20);
        column->addWidget(m_message);
        m_spinner->setGeometry(14, 14, 15, 15);
        setOnTap([sheet] { sheet->tapAiCard(); });
        refresh();
    }

    // Copies the sheet's state into the child widgets. The spinner and message are children and
    // need updating here, while the headline and colours are read anew in paintEvent.
    void refresh()
    {
        const bool loading = m_sheet->loading();
        m_spinner->setVisible(loading);
        m_message->setVisible(m_sheet->message().has_value());
        m_message->setText(m_sheet->message().value_or(QString()));
        QPalette palette = m_message->palette();
        palette.setColor(QPalette::WindowText,
            toQColor(m_sheet->tone() == ConnectTypeSheet::Tone::error ? AppColors::textMuted() : AppColors::textSecondary()));
        m_message->setPalette(palette);
        // The headline is painted rather than held in a label, so the button's accessible name has
        // to be renewed whenever the headline can change.
        markAsSemanticButton(this, m_sheet->headline());
        updateGeometry();
        update();
    }

protected:
    bool takesTaps() const override { return !m_sheet->loading(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const std::optional<ReferenceType> suggested = m_sheet->suggested();
        const Color color = suggested ? connectTypeColor(*suggested) : AppColors::primary();
        painter.setPen(QPen(toQColor(color.withOpacity(0.55)), 1));
        painter.setBrush(toQColor(color.withOpacity(suggested ? 0.12 : 0.06)));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        if (!m_sheet->loading()) {
            MaterialIcons::paint(painter, QRectF(12, 12, 20, 20), QStringLiteral("auto_awesome"), toQColor(color), 20);
        }
        painter.setFont(fontPx(13.5, QFont::Bold));
        painter.setPen(toQColor(AppColors::text()));
        // The headline's box ends where "Use" begins: at a width of 320 it spans 44 to 260, and
        // "Use" spans 260 to 306, leaving a 14-pixel margin.
        painter.drawText(QRectF(44, 12, width() - 44 - 60, 20), Qt::AlignVCenter | Qt::AlignLeft, m_sheet->headline());
        if (suggested) {
            painter.setFont(fontPx(12, QFont::Bold));
            painter.setPen(toQColor(color));
            painter.drawText(QRectF(width() - 60, 12, 46, 20), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Use"));
        }
    }

private:
    ConnectTypeSheet *m_sheet;
    CircularProgress *m_spinner;
    QLabel *m_message;
};

} // namespace

// Rows and the AI card both take their colour from here, so a suggested type looks the same in
// both places.
Color connectTypeColor(ReferenceType type)
{
    return referenceTypeColor(type, AppColors::textMuted());
}

// Runs one suggestion and writes its outcome into the sheet. The sheet may be closed while this
// waits, so it is held by a QPointer, which turns null when the widget is destroyed.
Task<> connectTypeSuggest(QPointer<ConnectTypeSheet> sheet)
{
    sheet->m_loading = true;
    sheet->m_message.reset();
    sheet->m_tone = ConnectTypeSheet::Tone::idle;
    sheet->refresh();
    // The request and the sources are taken out of the sheet before the first co_await, because
    // from then on the sheet may no longer exist.
    const ConnectTypeRequest request = sheet->m_request;
    BibleTextSource *text = sheet->m_deps.text;
    ReferenceTypeSuggestionService &service
        = sheet->m_deps.suggestions ? *sheet->m_deps.suggestions : ReferenceTypeSuggestionService::instance();
    const bool eligible = isAiEligibleTranslation(request.translationId);
    QString targetText = request.card.text;
    // The target's wording is looked up in "kjv" when the card has no text or the request's
    // translation is not eligible. In the second case the source text is also left empty, so the
    // source is described by its label alone.
    if (targetText.isEmpty() || !eligible) {
        auto reading = crossRefText(request.card.xref, QStringLiteral("kjv"), text);
        targetText = co_await reading;
    }
    // The study's own wording goes to the AI only for the translations that may be sent.
    const QString sourceText = eligible ? request.sourceText : QString();
    // An empty answer after the try block is what marks a failure. A StateError supplies its own
    // message for the card; other standard exceptions get the general one.
    std::optional<ReferenceTypeSuggestion> answer;
    QString failure;
    try {
        auto asking = service.suggest(request.sourceLabel, sourceText, request.card.label(), targetText);
        answer = co_await asking;
    } catch (const StateError &error) {
        failure = error.message();
    } catch (const std::exception &) {
        failure = kConnectTypeFailed;
    }
    // Must come before any further use of the sheet, which may have been closed during either
    // wait.
    if (!sheet) {
        co_return;
    }
    sheet->m_loading = false;
    if (answer) {
        sheet->m_suggested = answer->type;
        sheet->m_tone = answer->type ? ConnectTypeSheet::Tone::suggestion : ConnectTypeSheet::Tone::unrelated;
        sheet->m_message = answer->reason;
        // The fixed sentence is used only when both type and reason are missing. A reason without
        // a type is shown as it is, and a type without a reason leaves the message empty, so the
        // card shows just its headline.
        if (!answer->reason && !answer->type) {
            sheet->m_message = kConnectTypeUnrelated;
        }
    } else {
        sheet->m_tone = ConnectTypeSheet::Tone::error;
        sheet->m_message = failure;
    }
    sheet->refresh();
}

ConnectTypeSheet::ConnectTypeSheet(ConnectTypeRequest request, ConnectTypeSheetDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_request(std::move(request))
    , m_deps(deps)
{
    setObjectName(QStringLiteral("ConnectTypeSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 12);
    column->setSpacing(10);
    column->addWidget(connectTypeLabel(QStringLiteral("Connection type"), 16, QFont::Bold, AppColors::text(), this));
    column->addWidget(connectTypeLabel(
        m_request.sourceLabel + QStringLiteral(" \u2192 ") + m_request.card.label(), 12, QFont::Normal, AppColors::textMuted(), this));
    m_aiCard = new ConnectAiCard(this, m_deps.ticker);
    column->addWidget(m_aiCard);
    QScrollArea *scroll = plainScrollArea(this);
    m_list = new QWidget;
    auto *rows = new QVBoxLayout(m_list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    setPlainScrollContent(scroll, m_list);
    column->addWidget(scroll, 1);
    // Fills the rows for the first time; it needs both the card and the list's layout, so it stays
    // last.
    refresh();
}

// Loading outranks a suggestion, and a suggestion outranks the tone. The default case thus serves
// the idle state, since the suggestion tone is set only together with a type.
QString ConnectTypeSheet::headline() const
{
    if (m_loading) {
        return QStringLiteral("Reading both passages\u2026");
    }
    if (m_suggested) {
        return QStringLiteral("AI suggests ") + referenceTypeLabel(*m_suggested);
    }
    switch (m_tone) {
    case Tone::unrelated:
        return QStringLiteral("AI found no clear connection");
    case Tone::error:
        return QStringLiteral("Suggestion unavailable");
    default:
        return QStringLiteral("Suggest the best type with AI");
    }
}

// One card, three behaviours: ignored while loading, accepts a suggestion once there is one,
// otherwise asks for one. After an error or an "unrelated" answer there is no suggested type, so
// another tap asks again.
void ConnectTypeSheet::tapAiCard()
{
    if (m_loading) {
        return;
    }
    if (m_suggested) {
        pick(*m_suggested);
        return;
    }
    fireAndForget(connectTypeSuggest(QPointer<ConnectTypeSheet>(this)), QStringLiteral("ConnectSheet"));
}

void ConnectTypeSheet::pick(ReferenceType type)
{
    // The type travels as an int because the opener shows the popup with an int result; both ends
    // must change together.
    closePopup(this, QVariant::fromValue(int(type)));
}

// Rebuilds the whole list instead of updating rows. The cast relies on the constructor having
// stored a ConnectAiCard in m_aiCard.
void ConnectTypeSheet::refresh()
{
    static_cast<ConnectAiCard *>(m_aiCard)->refresh();
    auto *rows = static_cast<QVBoxLayout *>(m_list->layout());
    clearLayoutLater(rows);
    for (ReferenceType type : referenceTypesInOrder()) {
        // Comparing the optional suggestion with a type is false while it is empty, so no row is
        // marked before an answer arrives. A row can be both current and suggested.
        rows->addWidget(new ConnectTypeRow(
            type, type == m_request.current, m_suggested == type, [this, type] { pick(type); }, m_list));
    }
    // Takes up spare height, so that a short list stays at the top with its rows unstretched.
    rows->addStretch(1);
}

Task<std::optional<ReferenceType>> openConnectTypePicker(QWidget *context, ConnectTypeRequest request, ConnectTypeSheetDeps deps)
{
    SheetShape shape;
    shape.heightFraction = kConnectTypeSheetHeight;
    shape.radius = 16;
    auto showing = SheetHost::show<int>(context, new ConnectTypeSheet(std::move(request), deps), SheetHost::defaultOptions(), shape);
    const std::optional<int> answer = co_await showing;
    // A sheet closed without a choice gives no value, and an int outside the range up to disputed
    // is treated the same way. A type numbered above disputed would therefore be dropped here
    // unless this bound moves with it.
    if (!answer || *answer < 0 || *answer > int(ReferenceType::disputed)) {
        co_return std::nullopt;
    }
    co_return ReferenceType(*answer);
}
