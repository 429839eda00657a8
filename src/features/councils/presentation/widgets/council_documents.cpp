/*
 * Shows a council's documents as a column of pressable rows, each with a painted state badge, and
 * the notice that stands where nothing can be saved. The list builds one row per document and
 * hands each its own copy of the dependencies. A row asks the offline service whether its document
 * is saved and turns the answer into a badge. Nothing here listens for changes, so after a save or
 * removal the owner has to call the list's refresh, which passes through the rows to their badges.
 * A tap leads either to the document's route or to a snack.
 */
#include "features/councils/presentation/widgets/council_documents.h"

#include "features/councils/application/council_offline_pack_service.h"
#include "features/councils/presentation/widgets/council_panels.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kDocumentBadgeRadius = 4;
constexpr int kDocumentBadgePadX = 6;
constexpr int kDocumentBadgePadY = 3;
constexpr int kDocumentBadgePin = 10;
constexpr int kDocumentBadgePinGap = 3;
constexpr int kDocumentRowPadY = 10;
constexpr int kDocumentRowGap = 10;
constexpr double kDocumentSnackSize = 13;

// Scales the alpha the colour already has instead of replacing it: a colour at alpha 0.5 with
// opacity 0.08 ends at 0.04. The colour comes by value, so the caller's own is unchanged.
QColor documentAt(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

} // namespace

// ---- Badge ----

_DocumentBadge::_DocumentBadge(CouncilDocumentBadge badge, QWidget *parent)
    : QWidget(parent)
    , m_badge(std::move(badge))
{
    setObjectName(QStringLiteral("CouncilDocumentBadge"));
    // Fixed in both directions, so a layout gives the badge exactly its sizeHint and the border
    // hugs the label.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The label is painted, not held by a child label, so assistive tools learn it from this name;
    // setBadge has to keep it in step.
    setAccessibleName(m_badge.label);
}

void _DocumentBadge::setBadge(CouncilDocumentBadge badge)
{
    // An equal badge ends here, so refreshing a whole list lays out and repaints just the badges
    // that changed.
    if (badge == m_badge) {
        return;
    }
    m_badge = std::move(badge);
    setAccessibleName(m_badge.label);
    // The label and the pin both affect the width, so the layout must ask for sizeHint again; a
    // repaint alone would draw the new text in the old box.
    updateGeometry();
    update();
}

// Used for measuring in sizeHint and for drawing in paintEvent. The two must share one font,
// letter spacing included, or the label would be cut off or sit unevenly.
QFont _DocumentBadge::labelFont()
{
    QFont font = fontPx(9, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    return font;
}

QSize _DocumentBadge::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    double width = metrics.horizontalAdvance(m_badge.label) + 2 * kDocumentBadgePadX;
    if (m_badge.offlinePin) {
        width += kDocumentBadgePin + kDocumentBadgePinGap;
    }
    // Rounded up so no fraction of the text is lost. A label 50.4 px wide with a pin gives 50.4 +
    // 12 + 13 = 75.4, so 76; a text height of 11 beats the pin's 10 and gives 11 + 6 = 17.
    return QSize(int(std::ceil(width)), int(std::ceil(std::max<double>(metrics.height(), kDocumentBadgePin))) + 2 * kDocumentBadgePadY);
}

void _DocumentBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = toQColor(m_badge.color);
    painter.setPen(QPen(documentAt(color, 0.45), 1));
    painter.setBrush(Qt::NoBrush);
    // A 1 px pen is centred on its path, so the half-pixel inset puts the stroke on whole pixels
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDocumentBadgeRadius, kDocumentBadgeRadius);
    // The running left edge: the label starts at 6 without a pin and at 6 + 10 + 3 = 19 with one,
    // matching the width added in sizeHint.
    double x = kDocumentBadgePadX;
    if (m_badge.offlinePin) {
        MaterialIcons::paint(painter, QRectF(x, (height() - kDocumentBadgePin) / 2.0, kDocumentBadgePin, kDocumentBadgePin),
            QStringLiteral("offline_pin_outlined"), color, kDocumentBadgePin);
        x += kDocumentBadgePin + kDocumentBadgePinGap;
    }
    painter.setFont(labelFont());
    painter.setPen(color);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_badge.label);
}

// ---- Row ----

_DocumentRow::_DocumentRow(CouncilDocument document, bool isFirst, CouncilDossierDeps deps, QWidget *parent)
    : PaintedPressable(parent, true)
    , m_document(std::move(document))
    , m_isFirst(isFirst)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("CouncilDocumentRow"));
    auto *row = new QHBoxLayout(this);
    // Rows after the first get one more pixel on top, 11 instead of 10, because paintEvent draws
    // their rule in that pixel. The text so keeps the same distance from the rule as the first
    // row's has from its top edge.
    row->setContentsMargins(0, kDocumentRowPadY + (m_isFirst ? 0 : 1), 0, kDocumentRowPadY);
    row->setSpacing(kDocumentRowGap);

    auto *block = new QWidget(this);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QWidget *title = councilText(m_document.title, councilSerif(15.5, {.fontWeight = QFont::Medium}), block);
    title->setObjectName(QStringLiteral("CouncilDocumentTitle"));
    column->addWidget(title);
    // Empty texts keep their lines, so rows of one list line up.
    QLabel *by = plainTextLabel(m_document.by, fontPx(12.5), AppColors::textMuted(), block, true);
    by->setObjectName(QStringLiteral("CouncilDocumentBy"));
    by->setMinimumHeight(QFontMetrics(by->font()).height());
    column->addWidget(by);
    QFont sourceFont = fontPx(11.5);
    sourceFont.setItalic(true);
    QLabel *source = plainTextLabel(m_document.source, sourceFont, AppColors::textMuted().withOpacity(0.8), block, true);
    source->setObjectName(QStringLiteral("CouncilDocumentSource"));
    source->setMinimumHeight(QFontMetrics(sourceFont).height());
    column->addWidget(source);
    // The stretch gives the text block all the spare width, while the badge beside it keeps its
    // own size.
    row->addWidget(block, 1);

    const bool saved = m_deps.offlineService().isDocumentOffline(m_document);
    m_badge = new _DocumentBadge(councilDocumentBadge(m_document, saved), this);
    row->addWidget(m_badge, 0, Qt::AlignTop);

    setAccessibleName(m_document.title);
    setOnTap([this] { tap(); });
}

// The route is worked out from the document at each tap. Without one the row still answers, with a
// snack, so a press is never silent.
void _DocumentRow::tap()
{
    if (const std::optional<QString> location = route()) {
        m_deps.open(this, *location);
        return;
    }
    fireAndForget(SnackHost::show(this, SnackSpec{.text = councilNotIngestedText(m_document), .textSize = kDocumentSnackSize}),
        QStringLiteral("CouncilDocumentRow"));
}

void _DocumentRow::refresh()
{
    m_badge->setBadge(councilDocumentBadge(m_document, m_deps.offlineService().isDocumentOffline(m_document)));
}

void _DocumentRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (pressed()) {
        painter.fillRect(rect(), documentAt(toQColor(AppColors::primary()), 0.08));
    }
    if (!m_isFirst) {
        // Drawn after the pressed tint, so the rule keeps its full colour while the row is held
        // down.
        painter.fillRect(QRect(0, 0, width(), 1), toQColor(AppColors::border()));
    }
}

// ---- List ----

CouncilDocumentList::CouncilDocumentList(const QList<CouncilDocument> &documents, CouncilDossierDeps deps, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CouncilDocumentList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (qsizetype i = 0; i < documents.size(); ++i) {
        // Only index 0 counts as first and goes without a rule. The rows are children of the list,
        // so m_rows merely points at them; an empty list of documents leaves an empty column.
        auto *row = new _DocumentRow(documents[i], i == 0, deps, this);
        column->addWidget(row);
        m_rows.append(row);
    }
}

void CouncilDocumentList::refresh()
{
    for (_DocumentRow *row : m_rows) {
        row->refresh();
    }
}

// ---- Nothing to save ----

_NothingToSave::_NothingToSave(int count, QWidget *parent)
    : QWidget(parent)
    , m_count(std::max(0, count))
{
    setObjectName(QStringLiteral("CouncilNothingToSave"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    // Built from the clamped m_count, not from the argument, so a count of -1 reads like 0.
    m_label = plainTextLabel(councilNothingToSaveText(m_count), fontPx(12.5), AppColors::textMuted(), this, true);
    m_label->setAlignment(Qt::AlignCenter);
    column->addWidget(m_label);
}

QString _NothingToSave::text() const
{
    return m_label->text();
}

void _NothingToSave::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
