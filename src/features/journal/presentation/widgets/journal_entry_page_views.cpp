/*
 * Builds the bodies a journal entry's page can show: processing, failed, not found, locked and
 * drawing, and the transcript sheet. Most are fixed columns of labels and buttons filled in their
 * constructor, with taps handed back through callbacks. JournalProcessingStreamView is the live
 * one: it listens to the progress store, picks out its own entry's changes and either updates its
 * status row or replaces its whole body. JournalFailedView reuses JournalMessageView and decides
 * through its arguments whether Retry and the video link exist. JournalDrawingView keeps a zoom
 * and a pan that each input handler changes and clamps before the next paint reads them.
 */
#include "features/journal/presentation/widgets/journal_entry_page_views.h"

#include "features/journal/application/journal_cards.h"
#include "features/journal/application/journal_entry_page_rules.h"
#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/presentation/widgets/journal_youtube_link_bar.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/app_paths.h"
#include "utils/log.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// HexArgb writes the alpha first, so half-transparent black becomes "#80000000"; the default form
// of name() would drop the alpha and make translucent theme colours opaque.
QString pageCss(Color color)
{
    return toQColor(color).name(QColor::HexArgb);
}

} // namespace

// Makes a button whose colours are written into its style sheet when it is made, so a later change
// of theme does not reach an existing button. The caption doubles as the object name, by which the
// button can be found.
QPushButton *journalPageButton(const QString &text, bool filled, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontPx(14, QFont::DemiBold));
    // The style sheet's radius of 20 is half of this height, which makes the ends full half
    // circles; change the two together.
    button->setMinimumHeight(40);
    const Color primary = AppColors::primary();
    button->setStyleSheet(filled ? QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 20px; "
                                                  "padding: 0 18px; }")
                                       .arg(pageCss(legibleOn(primary)), pageCss(primary))
                                 : QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; "
                                                  "border-radius: 20px; padding: 0 18px; }")
                                       .arg(pageCss(AppColors::text()), pageCss(AppColors::border())));
    // The button is the connection's context, so the stored callback goes away with it. Calling an
    // empty std::function throws, hence the check: a button without an action stays clickable and
    // does nothing.
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    return button;
}

namespace {

// Hands back the label it was given, so a call can be nested inside addWidget.
QLabel *centredLine(QLabel *label)
{
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

// ---- JournalMessageView ----

JournalMessageView::JournalMessageView(const QString &icon, const QString &title, const QString &message, std::function<void()> onRetry,
    std::function<void()> onDelete, QWidget *extra, QWidget *parent)
    : QWidget(parent)
    , m_extra(extra)
{
    setObjectName(QStringLiteral("JournalMessageView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    // This stretch and the one at the end share the spare height equally and keep the column in
    // the middle.
    column->addStretch(1);
    column->addWidget(new MaterialGlyph(icon, AppColors::textMuted(), 56, this), 0, Qt::AlignHCenter);
    m_title = centredLine(plainLabel(title, 20, toQColor(AppColors::text()), this, 700));
    column->addWidget(m_title);
    m_message = centredLine(plainLabel(message, 14, toQColor(AppColors::textSecondary()), this));
    column->addWidget(m_message);
    // The extra view may arrive without a parent, as JournalFailedView's does; from here on this
    // view owns it.
    if (m_extra) {
        m_extra->setParent(this);
        column->addWidget(m_extra);
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    // Without a retry action no button is built and m_retry stays null, so users of retryButton()
    // must check it. Delete is built in every case.
    if (onRetry) {
        m_retry = journalPageButton(QStringLiteral("Retry"), true, std::move(onRetry), this);
        m_retry->setIcon(MaterialIcons::icon(QStringLiteral("refresh"), toQColor(legibleOn(AppColors::primary())), 18));
        row->addWidget(m_retry);
    }
    m_delete = journalPageButton(QStringLiteral("Delete"), false, std::move(onDelete), this);
    row->addWidget(m_delete);
    row->addStretch(1);
    column->addSpacing(8);
    column->addLayout(row);
    column->addStretch(1);
}

// ---- JournalProcessingView ----

JournalProcessingView::JournalProcessingView(QWidget *parent)
    : QWidget(parent)
{
    // Holds nothing of the entry and never changes; JournalProcessingStreamView puts it up while
    // the store has no progress and replaces it as a whole afterwards.
    setObjectName(QStringLiteral("JournalProcessingView"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addStretch(1);
    column->addWidget(new CircularProgress(36, 3, this), 0, Qt::AlignHCenter);
    column->addWidget(centredLine(plainLabel(QStringLiteral("Transcribing & summarizing…"), 16, toQColor(AppColors::text()), this, 600)));
    column->addWidget(centredLine(
        plainLabel(QStringLiteral("This can take a minute for longer sermons."), 14, toQColor(AppColors::textSecondary()), this)));
    column->addStretch(1);
}

// ---- JournalIngestStatusRow ----

JournalIngestStatusRow::JournalIngestStatusRow(const JournalIngestProgress &progress, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalIngestStatusRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *spinner = new CircularProgress(18, 2, this);
    spinner->setColor(AppColors::primary());
    row->addWidget(spinner, 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    // Both labels start empty and are filled by setProgress at the end, so the first display and
    // later updates go through the same code. They must exist before that call.
    m_label = plainTextLabel(QString(), fontPx(15, QFont::DemiBold), AppColors::text(), this);
    lines->addWidget(m_label);
    m_words = plainTextLabel(QString(), fontPx(12), AppColors::textSecondary(), this);
    lines->addWidget(m_words);
    row->addLayout(lines, 1);
    setProgress(progress);
}

// Touches the two labels alone, so the spinner beside them runs on undisturbed between events.
void JournalIngestStatusRow::setProgress(const JournalIngestProgress &progress)
{
    m_label->setText(label(progress));
    const std::optional<QString> words = journalWordsTranscribedText(progress.transcriptWords);
    m_words->setText(words.value_or(QString()));
    // A hidden label takes no room in the layout, so without a count the phase stands alone with
    // no blank line under it.
    m_words->setVisible(words.has_value());
}

// ---- JournalKeyPointRow ----

JournalKeyPointRow::JournalKeyPointRow(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setObjectName(QStringLiteral("JournalKeyPointRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *dot = new QWidget(this);
    dot->setFixedSize(6, 6);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(pageCss(AppColors::primary())));
    auto *dotBox = new QVBoxLayout;
    // The top margin of 8 lowers the dot to about the middle of the first text line, and the
    // stretch below holds it there when the text wraps onto more lines.
    dotBox->setContentsMargins(0, 8, 0, 0);
    dotBox->addWidget(dot);
    dotBox->addStretch(1);
    row->addLayout(dotBox);
    row->addWidget(plainLabel(text, 15, toQColor(AppColors::text()), this), 1);
}

// ---- JournalTranscriptPreviewCard ----

namespace {

constexpr int kCardPadding = 16;
constexpr int kKickerHeight = 22;

QFont previewFont()
{
    return fontPx(14);
}

// Measures with the same font and word wrap that paintEvent draws with; if the two differ, the
// card's height no longer fits its text. The width is kept at 1 or more because a card narrower
// than its padding would pass a negative one, and the height of 1e6 leaves the text room to wrap
// freely.
double previewTextHeight(const QString &text, double width)
{
    const QFontMetricsF metrics(previewFont());
    return metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), Qt::TextWordWrap, text).height();
}

} // namespace

JournalTranscriptPreviewCard::JournalTranscriptPreviewCard(const JournalIngestProgress &progress, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(320), parent)
    , m_text(progress.transcriptPreview)
{
    setObjectName(QStringLiteral("JournalTranscriptPreviewCard"));
    // The text is painted and not held by a label, so a screen reader learns it from this name.
    setAccessibleName(m_text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A layout asks for heightForWidth where the item says that its height depends on its width,
    // which this flag does for a widget without a layout of its own.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The inverse of the text box in paintEvent. At width 320 the text is measured in 288; if it is
// 80.4 high the card becomes 81 + 32 + 22 = 135, and painting takes the same 54 off again.
// Rounding up keeps the last line from being cut.
int JournalTranscriptPreviewCard::heightForWidth(int width) const
{
    return int(std::ceil(previewTextHeight(m_text, width - 2 * kCardPadding))) + 2 * kCardPadding + kKickerHeight;
}

void JournalTranscriptPreviewCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintCardDecoration(painter, box, gradientCardDecoration(16, std::nullopt, false));
    painter.setPen(toQColor(AppColors::textMuted()));
    QFont kicker = fontPx(11, QFont::Bold);
    kicker.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    painter.setFont(kicker);
    painter.drawText(QRectF(kCardPadding, kCardPadding, width() - 2 * kCardPadding, kKickerHeight), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("FROM THE TRANSCRIPT"));

    // The text is drawn into its own layer and masked, so that the fade takes the text
    // alone and never the card under it.
    const QRectF textBox(
        kCardPadding, kCardPadding + kKickerHeight, width() - 2 * kCardPadding, height() - 2 * kCardPadding - kKickerHeight);
    // A card smaller than its padding and heading has no room for text, and an image of no size
    // cannot be painted on.
    if (textBox.width() <= 0 || textBox.height() <= 0) {
        return;
    }
    const double ratio = devicePixelRatioF();
    // The layer is sized in device pixels so the text stays sharp: a box of 288 x 81 at ratio 2
    // gives 576 x 162 pixels. With the ratio set on the image, the painter below still works in
    // logical units.
    QImage layer((textBox.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it has to be cleared before text is drawn on it.
    layer.fill(Qt::transparent);
    {
        // This painter lives in its own block so that it has finished with the layer before the
        // layer is drawn onto the card.
        QPainter text(&layer);
        text.setRenderHint(QPainter::TextAntialiasing);
        text.setFont(previewFont());
        text.setPen(toQColor(AppColors::textSecondary()));
        text.drawText(QRectF(QPointF(0, 0), textBox.size()), Qt::TextWordWrap, m_text);
        // DestinationIn keeps what is already drawn, multiplied by the alpha of what is painted
        // next. The gradient's colour therefore does not matter, just its alpha: in a box 100 high
        // the text is whole down to 72, half faded at 86 and gone at 100. The text must be drawn
        // before this mode is set.
        text.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient fade(0, 0, 0, textBox.height());
        fade.setColorAt(0, Qt::black);
        fade.setColorAt(kFadeFrom, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        text.fillRect(QRectF(QPointF(0, 0), textBox.size()), fade);
    }
    painter.drawImage(textBox.topLeft(), layer);
}

// ---- JournalProcessingStreamView ----

JournalProcessingStreamView::JournalProcessingStreamView(QString entryId, JournalIngestProgressStore *progress, QWidget *parent)
    : QWidget(parent)
    , m_entryId(std::move(entryId))
    , m_store(progress ? progress : &JournalIngestProgressStore::instance())
    , m_root(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("JournalProcessingStreamView"));
    m_root->setContentsMargins(0, 0, 0, 0);
    // The store reports changes of all entries by id, so others are passed over here.
    connect(m_store, &JournalIngestProgressStore::changed, this, [this](const QString &id) {
        if (id == m_entryId) {
            rebuild();
        }
    });
    // Shows what the store already holds, since progress made before the connection sends no
    // further signal to this view.
    rebuild();
}

// Brings the body in line with the store, by the short way if the rows can stay and by building a
// new body otherwise. A store that has been destroyed counts as no progress, because m_store is a
// QPointer.
void JournalProcessingStreamView::rebuild()
{
    const std::optional<JournalIngestProgress> progress = m_store ? m_store->progressFor(m_entryId) : std::nullopt;
    if (progress && m_shown && m_status) {
        // The copy takes over the shown phase and word count; if it then equals what is shown,
        // nothing else has changed. Going from 100 to 250 words with the same title stops here and
        // keeps the scroll position, while a new title or key point falls through to a full build.
        // A field added to the progress causes a full build unless it is also copied here and
        // shown by the status row.
        JournalIngestProgress same = *progress;
        same.phase = m_shown->phase;
        same.transcriptWords = m_shown->transcriptWords;
        if (same == *m_shown) {
            m_status->setProgress(*progress);
            m_shown = progress;
            return;
        }
    }
    m_shown = progress;
    // The status row, the plain view and the listed rows belong to the old body, so each pointer
    // to them is cleared before that body goes.
    m_status = nullptr;
    if (m_body) {
        // deleteLater waits for the event loop, so the old body outlives this call; hiding it
        // makes the layout give its room to the new one at once.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = nullptr;
    m_plain = nullptr;
    m_rows.clear();
    if (!progress) {
        // Kept under both names: m_plain tells callers which view is up, and m_body lets the next
        // rebuild remove it like any other body.
        m_plain = new JournalProcessingView(this);
        m_body = m_plain;
        m_root->addWidget(m_body);
        return;
    }
    QScrollArea *scroll = plainScrollArea(this);
    // Made without a parent because setWidget below hands it to the scroll area. The rows are its
    // children, so deleting the body deletes them too.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 24);
    column->setSpacing(14);
    // Each row goes through here so that rows() lists them in the order of the column; spacing
    // added straight to the column is not listed.
    const auto add = [&](QWidget *row) {
        m_rows.append(row);
        column->addWidget(row);
    };
    m_status = new JournalIngestStatusRow(*progress, content);
    add(m_status);
    // The text function decides whether there is anything to say about the count; without a text
    // there is no row.
    if (const auto found = journalReferencesFoundText(progress->referenceCount)) {
        auto *row = new QWidget(content);
        row->setObjectName(QStringLiteral("JournalReferencesFoundRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addWidget(new MaterialGlyph(QStringLiteral("menu_book"), AppColors::primary(), 18, row));
        line->addWidget(plainTextLabel(*found, fontPx(14, QFont::DemiBold), AppColors::text(), row), 1);
        add(row);
    }
    if (!progress->title.isEmpty()) {
        auto *title = plainLabel(progress->title, 24, toQColor(AppColors::text()), content, 700);
        title->setObjectName(QStringLiteral("JournalProgressTitle"));
        add(title);
    }
    if (!progress->overview.isEmpty()) {
        auto *overview = plainLabel(progress->overview, 15, toQColor(AppColors::text()), content);
        overview->setObjectName(QStringLiteral("JournalProgressOverview"));
        add(overview);
    }
    for (const QString &point : progress->keyPoints) {
        add(new JournalKeyPointRow(point, content));
    }
    if (!progress->transcriptPreview.isEmpty()) {
        // The wider gap separates the transcript from a summary above it; right under the status
        // or references row it would be an empty hole.
        if (hasSummary(*progress)) {
            column->addSpacing(12);
        }
        add(new JournalTranscriptPreviewCard(*progress, content));
    }
    column->addStretch(1);
    scroll->setWidget(content);
    m_body = scroll;
    m_root->addWidget(m_body);
}

// ---- JournalWatchInstead ----

JournalWatchInstead::JournalWatchInstead(const QString &link, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalWatchInstead"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    column->addWidget(
        centredLine(plainLabel(QStringLiteral("You can still watch the video."), 13, toQColor(AppColors::textSecondary()), this, 600)));
    column->addWidget(new JournalYoutubeLinkBar(link, this));
}

// ---- JournalFailedView ----

namespace {

// Returns a view without a parent, which JournalMessageView adopts, or null if the message does
// not call for one. An entry without a source address gives the link bar an empty string.
QWidget *watchInsteadFor(const JournalEntry &entry, const JournalMessage &message)
{
    return message.watchInstead ? new JournalWatchInstead(entry.sourceUrl.value_or(QString())) : nullptr;
}

} // namespace

JournalFailedView::JournalFailedView(
    const JournalEntry &entry, std::function<void()> onRetry, std::function<void()> onDelete, QWidget *parent)
    : JournalMessageView(QStringLiteral("error_outline"), journalFailedMessage(entry).title, journalFailedMessage(entry).message,
        journalFailedMessage(entry).retry ? std::move(onRetry) : std::function<void()>(), std::move(onDelete),
        watchInsteadFor(entry, journalFailedMessage(entry)), parent)
{
    // Replaces the name the base constructor has just set. An empty retry function passed to that
    // constructor is what leaves out the Retry button.
    setObjectName(QStringLiteral("JournalFailedView"));
}

// ---- JournalNotFoundView ----

JournalNotFoundView::JournalNotFoundView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalNotFoundView"));
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(centredLine(plainLabel(QStringLiteral("Entry not found."), 15, toQColor(AppColors::textSecondary()), this)));
    column->addStretch(1);
}

// ---- JournalLockedView ----

JournalLockedView::JournalLockedView(std::function<void()> onUnlock, QWidget *parent)
    : QWidget(parent)
{
    // The view is given a callback and no entry, so nothing of the locked content can appear here.
    setObjectName(QStringLiteral("JournalLockedView"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(14);
    column->addStretch(1);
    column->addWidget(new MaterialGlyph(QStringLiteral("lock"), AppColors::textMuted(), 48, this), 0, Qt::AlignHCenter);
    column->addWidget(centredLine(plainLabel(QStringLiteral("This entry is locked."), 16, toQColor(AppColors::text()), this, 600)));
    m_unlock = journalPageButton(QStringLiteral("Unlock"), true, std::move(onUnlock), this);
    column->addWidget(m_unlock, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// ---- JournalDrawingView ----

JournalDrawingView::JournalDrawingView(const QString &path, const QString &documents, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalDrawingView"));
    const QString folder = documents.isEmpty() ? AppPaths::documents() : documents;
    // A synced row may name any path: only this device's drawings are ever opened.
    if (isReadableJournalDrawingPath(path, folder)) {
        // The reader is made after the path check has passed. A refused path and a file that fails
        // to decode both leave m_image null, which the accessible name, the painting and
        // showsDrawing() all go by.
        QImageReader reader(QFileInfo(path).canonicalFilePath());
        m_image = reader.read();
        if (m_image.isNull()) {
            debugPrint(QStringLiteral("[JournalDrawingView] unreadable drawing: %1").arg(reader.errorString()));
        }
    }
    setAccessibleName(m_image.isNull() ? kMissing : QStringLiteral("Drawing"));
    setAttribute(Qt::WA_AcceptTouchEvents);
}

// The white area in widget coordinates. Zoom, pan limits, clipping and painting all start from it,
// so its margins are set in this one place.
QRectF JournalDrawingView::panel() const
{
    return QRectF(rect()).adjusted(16, 12, -16, -16);
}

// Where the drawing lies at zoom 1 without pan, or an empty rectangle if there is no image or no
// room. In an area of 400 x 300, a drawing of 800 x 400 becomes 400 x 200 and is centred; a small
// one is enlarged in the same way.
QRectF JournalDrawingView::fitted() const
{
    const QRectF area = panel().adjusted(8, 8, -8, -8);
    if (m_image.isNull() || area.isEmpty()) {
        return {};
    }
    QSizeF size = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    size.scale(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.center() - QPointF(size.width(), size.height()) / 2, size);
}

// Limits the zoom to between 1 and kMaxZoom first, so the pan is worked out from the zoom that is
// really applied and m_zoom never becomes 0, by which it divides. Going from 1 to 2.5 with the
// anchor 100 to the right of the centre moves the pan by 100 * (1 - 2.5) = -150; the anchored
// point then lies 250 from a centre moved by -150, again at 100.
void JournalDrawingView::setZoom(double zoom, QPointF anchor)
{
    zoom = std::clamp(zoom, 1.0, kMaxZoom);
    const QPointF centre = panel().center() + m_pan;
    // The point under the anchor stays under it.
    m_pan += (anchor - centre) * (1 - zoom / m_zoom);
    // Set after the pan, whose step needs the old zoom.
    m_zoom = zoom;
    // Near an edge the limit wins over the anchor, so the point may slide a little.
    clampPan();
    update();
}

// Lets the drawing move as far as it overhangs the panel on each side. With a panel 400 wide and a
// fit of 384, zoom 2.5 gives (960 - 400) / 2 = 280 either way. At zoom 1 the fit is smaller than
// the panel, so the limit is 0 and the drawing returns to the middle; the same happens without an
// image.
void JournalDrawingView::clampPan()
{
    const QRectF fit = fitted();
    const double maxX = std::max(0.0, (fit.width() * m_zoom - panel().width()) / 2);
    const double maxY = std::max(0.0, (fit.height() * m_zoom - panel().height()) / 2);
    m_pan.setX(std::clamp(m_pan.x(), -maxX, maxX));
    m_pan.setY(std::clamp(m_pan.y(), -maxY, maxY));
}

void JournalDrawingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(panel(), 16, 16);
    // White whatever the theme: the drawing was made on white.
    painter.fillPath(clip, Qt::white);
    // The clip stays on for the rest of the painting, so a zoomed drawing ends at the panel's
    // rounded corners.
    painter.setClipPath(clip);
    if (m_image.isNull()) {
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.setFont(fontPx(14));
        painter.drawText(panel(), Qt::AlignCenter, kMissing);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF fit = fitted();
    // The same centre as in setZoom; the anchor holds still only while both use the same one.
    const QPointF centre = panel().center() + m_pan;
    const QSizeF size = fit.size() * m_zoom;
    painter.drawImage(QRectF(centre - QPointF(size.width(), size.height()) / 2, size), m_image);
}

void JournalDrawingView::wheelEvent(QWheelEvent *event)
{
    if (m_image.isNull()) {
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        // A power makes equal turns multiply equally, and a turn back undoes a turn forward. A
        // usual wheel step of 120 gives 1.0015^120, about 1.2 times.
        setZoom(m_zoom * std::pow(1.0015, event->angleDelta().y()), event->position());
    } else {
        // Without Ctrl the wheel pans, a usual step of 120 by 30 pixels.
        m_pan += QPointF(event->angleDelta()) / 4;
        clampPan();
        update();
    }
    event->accept();
}

void JournalDrawingView::mousePressEvent(QMouseEvent *event)
{
    m_dragFrom = event->position();
}

void JournalDrawingView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    m_pan += event->position() - m_dragFrom;
    // Moving the start along makes each event add its own step alone. It also follows the pointer
    // while the pan is held at its limit, so turning back moves the drawing at once.
    m_dragFrom = event->position();
    clampPan();
    update();
}

void JournalDrawingView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Switches between the whole drawing and 2.5 times at the clicked point. The margin of 0.01
    // lets a zoom left just above 1 by a pinch still count as fitted.
    setZoom(m_zoom > 1.01 ? 1 : 2.5, event->position());
}

bool JournalDrawingView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The value of a zoom gesture is a change relative to the last event, so 0.1 makes the
            // drawing 1.1 times its present size. Other gestures go on to QWidget.
            setZoom(m_zoom * (1 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

// ---- the transcript sheet ----

JournalTranscriptSheet::JournalTranscriptSheet(const QString &transcript, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalTranscriptSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 16);
    column->setSpacing(12);
    column->addWidget(plainTextLabel(QStringLiteral("Transcript"), fontPx(20, QFont::Bold), AppColors::text(), this));
    auto *text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("JournalTranscriptSheetText"));
    text->setFrameShape(QFrame::NoFrame);
    // A click must not make the browser load another document in place of the transcript.
    text->setOpenLinks(false);
    text->setFont(fontPx(15));
    text->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; color: %1; }").arg(pageCss(AppColors::textSecondary())));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Plain text: the transcript came from the backend and is never read as markup.
    text->setPlainText(transcript);
    // One and a half times the line height, merged into the blocks that exist now. It has to
    // follow setPlainText, which replaces the content, and would have to be repeated if the text
    // were set again.
    QTextBlockFormat spacing;
    spacing.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(text->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(spacing);
    column->addWidget(text, 1);
}

// The sheet's share of the height comes from its own constant and is passed on in the shape; the
// widget itself does not set its height.
void showJournalTranscriptSheet(QWidget *context, const QString &transcript)
{
    SheetShape shape;
    shape.heightFraction = JournalTranscriptSheet::kHeightShare;
    SheetHost::open(context, new JournalTranscriptSheet(transcript), SheetHost::defaultOptions(), shape);
}
