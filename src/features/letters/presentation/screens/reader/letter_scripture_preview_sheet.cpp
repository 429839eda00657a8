/*
 * Shows one scripture passage in a sheet while its text loads in the background. The constructor
 * lays out the labels, a spinner and a hidden text box, then starts a coroutine that fetches the
 * text and hands it to showPreview, which swaps the spinner for the box. The sheet may be closed
 * before the text arrives, so the coroutine holds it through a QPointer. The function that opens
 * the sheet also builds the Bible location and gives the button a callback that closes the sheet
 * before it navigates.
 */
#include "features/letters/presentation/screens/reader/letter_scripture_preview_sheet.h"

#include "features/letters/domain/letter_scripture_preview.h"
#include "features/letters/domain/letter_scripture_text.h"
#include "services/bible/bible_text_source.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/filled_icon_button.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr int kPreviewPadLeft = 20;
constexpr int kPreviewPadTop = 12;
constexpr int kPreviewPadRight = 20;
constexpr int kPreviewPadBottom = 24;
constexpr int kPreviewHandleHeight = 4;

// The bordered box the preview text sits in; it scrolls once the text is taller than the
// room the sheet leaves it.
class LetterPreviewBox : public QScrollArea
{
public:
    explicit LetterPreviewBox(QWidget *parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setViewportMargins(16, 16, 16, 16);
        // The box itself: the background colour, a border, radius 10.
        setObjectName(QStringLiteral("letter-scripture-preview-box"));
        setStyleSheet(
            QStringLiteral("QScrollArea#letter-scripture-preview-box { background: %1; border: 1px solid %2; border-radius: 10px; }")
                .arg(toQColor(AppColors::background()).name(), toQColor(AppColors::border()).name()));
    }

    // As tall as the text for the width, up to half the window.
    int heightFor(int width) const
    {
        // The 32 px are the two 16 px side margins of the viewport, so the text is measured at the
        // width it wraps to: a box 360 px wide measures it at 328.
        const int inner = std::max(1, width - 32);
        const int content = widget() ? widget()->heightForWidth(inner) : 0;
        // The room is half the window but at least 120 px. In a window 800 px high, a text of 600
        // px gives 400 + 34 = 434, and one of 100 px gives 134.
        const int room = window() ? std::max(120, window()->height() / 2) : 400;
        // The 16 px padding and the 1 px border on each side.
        return std::min(content, room) + 34;
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return heightFor(width); }
    // A width below 200, as before the first layout, is measured as 200, so that the wrapped text
    // does not ask for a tall, thin column.
    QSize sizeHint() const override { return QSize(width(), heightFor(std::max(width(), 200))); }
    // The small minimum lets a layout make the box shorter than its text, which then scrolls.
    QSize minimumSizeHint() const override { return QSize(0, 48); }
};

} // namespace

// The sheet must be alive when the body starts, since it is read before the first test. `text` is
// borrowed and has to outlive the loading.
Task<> letterLoadScripturePreview(QPointer<_LetterScripturePreviewSheet> sheet, BibleTextSource *text)
{
    // The passage and translation are copied into the coroutine, because the sheet that owns them
    // may be deleted during the await.
    const LetterScriptureRef ref = sheet->m_ref;
    const QString translationId = sheet->m_translationId;
    auto loading = letterScripturePreviewText(*text, ref, translationId);
    const QString preview = co_await loading;
    if (sheet) {
        sheet->showPreview(preview);
    }
}

_LetterScripturePreviewSheet::_LetterScripturePreviewSheet(
    LetterScriptureRef ref, QString translationId, BibleTextSource &text, std::function<void()> onOpenInBible, QWidget *parent)
    : QWidget(parent)
    , m_ref(std::move(ref))
    , m_translationId(std::move(translationId))
{
    setObjectName(QStringLiteral("letter-scripture-preview-sheet"));
    auto *column = new QVBoxLayout(this);
    // The handle is painted, not laid out, so the top margin reserves 12 + 4 = 16 px for it; with
    // the spacing below, the first label starts at 32 px.
    column->setContentsMargins(kPreviewPadLeft, kPreviewPadTop + kPreviewHandleHeight, kPreviewPadRight, kPreviewPadBottom);
    column->setSpacing(0);
    column->addSpacing(16);
    column->addWidget(plainTextLabel(QStringLiteral("Scripture reference"), fontPx(12, QFont::Bold), AppColors::textMuted(), this, true));
    column->addSpacing(8);
    column->addWidget(plainTextLabel(formatScriptureRef(m_ref), fontPx(24, QFont::Bold), AppColors::text(), this, true));
    column->addSpacing(12);
    m_spinner = new CircularProgress(28, 3, this);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);

    m_box = new LetterPreviewBox(this);
    // Made without a parent; setWidget below gives it to the scroll area, which then owns it.
    auto *inner = new QWidget;
    inner->setAutoFillBackground(false);
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    m_preview = plainTextLabel(QString(), fontPx(16, QFont::Normal), AppColors::text(), inner, true);
    m_preview->setObjectName(QStringLiteral("letter-scripture-preview-text"));
    m_preview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    innerColumn->addWidget(m_preview);
    innerColumn->addStretch(1);
    m_box->setWidget(inner);
    // The scroll area fills what it holds; the box paints its own background.
    inner->setAutoFillBackground(false);
    m_box->hide();
    column->addWidget(m_box);

    column->addSpacing(16);
    m_open = openInBibleButton(QStringLiteral("letter-scripture-open-in-bible"), legibleOn(AppColors::primary()), onOpenInBible, this);
    column->addWidget(m_open);

    // The loading starts last: should the text be ready at once, showPreview already finds the
    // spinner, the label and the box in place.
    fireAndForget(
        letterLoadScripturePreview(QPointer<_LetterScripturePreviewSheet>(this), &text), QStringLiteral("[LetterScripturePreview]"));
}

void _LetterScripturePreviewSheet::showPreview(const QString &text)
{
    m_loading = false;
    m_spinner->hide();
    m_preview->setText(text);
    m_box->show();
    // The box is taller than the spinner it replaces or not, depending on the text, so the parent
    // layout is told to ask for the size again.
    updateGeometry();
}

QString _LetterScripturePreviewSheet::previewText() const
{
    return m_loading ? QString() : m_preview->text();
}

void _LetterScripturePreviewSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::border()));
    // Centred across the sheet: at a width of 400 the 36 px handle starts at x = 182.
    painter.drawRoundedRect(QRectF((width() - 36) / 2.0, kPreviewPadTop, 36, kPreviewHandleHeight), 2, 2);
}

Task<> showLetterScripturePreviewSheet(QWidget *host, LetterScriptureRef ref, QString translationId, BibleTextSource *text)
{
    QPointer<QWidget> opener(host);
    // Built before `ref` is moved into the sheet below; after the move there would be no passage
    // left to build it from.
    const QString location = _openInBible(ref, translationId);
    // The callback needs the sheet, which does not exist until its constructor returns. It
    // therefore captures this shared holder, which is filled right after the construction.
    auto sheet = std::make_shared<QPointer<QWidget>>();
    BibleTextSource &source = text ? *text : BibleTextSource::app();
    auto *content = new _LetterScripturePreviewSheet(std::move(ref), translationId, source, [opener, sheet, location] {
        // The sheet closes through its own navigator first; the reader then opens from the
        // page that opened it.
        if (*sheet) {
            closePopup(*sheet);
        }
        // With the opening page gone there is no router to ask, and the tap just closes the sheet.
        if (AppRouter *router = opener ? routerOf(opener) : nullptr) {
            router->go(location);
        }
    });
    *sheet = content;
    SheetShape shape;
    shape.contentDrawsHandle = true;
    auto showing = SheetHost::show<int>(host, content, SheetHost::defaultOptions(), shape);
    co_await showing;
}
