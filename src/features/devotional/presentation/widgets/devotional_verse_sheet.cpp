/*
 * Builds the sheet for one verse, with a title, a button into the Bible and a commentary area, and
 * opens it over the caller's widget. The constructor fills in missing dependencies before it uses
 * them for the title and the commentary. The widget does not close itself: it emits a request,
 * which the opening function turns into a pop of its route. That function is a coroutine and
 * finishes when the popup does.
 */
#include "features/devotional/presentation/widgets/devotional_verse_sheet.h"

#include "features/devotional/application/devotional_commentary_rules.h"
#include "features/devotional/application/devotional_passage_rules.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/presentation/widgets/devotional_commentary_view.h"
#include "features/devotional/presentation/widgets/devotional_sheet_content.h"
#include "l10n/devotional_strings.h"
#include "services/bible/bible_text_source.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/route.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace {

constexpr double kVerseSheetHeightFraction = 0.72;
constexpr double kVerseSheetRadius = 24.0;
// Out of 255, so the page behind is dimmed by about 45 percent.
constexpr int kVerseSheetBarrierAlpha = 115;
// Shared by the top margin and the painting, which have to agree on the handle's size.
constexpr QSize kVerseSheetHandle(36, 4);

// The sheet's content as the sheet helper makes it: the parent last.
class DevotionalVerseSheetBody final : public DevotionalVerseSheet
{
public:
    // Only reorders the arguments, since the public constructor takes the parent before the
    // dependencies.
    DevotionalVerseSheetBody(QString bookId, int chapter, int verse, DevotionalVerseSheetDeps deps, QWidget *parent)
        : DevotionalVerseSheet(std::move(bookId), chapter, verse, parent, std::move(deps))
    { }
};

} // namespace

// The dependencies are settled first because the book lookup and the commentary below call them
// unconditionally.
DevotionalVerseSheet::DevotionalVerseSheet(QString bookId, int chapter, int verse, QWidget *parent, Deps deps)
    : QWidget(parent)
    , m_bookId(std::move(bookId))
    , m_chapter(chapter)
    , m_verse(verse)
    , m_deps(std::move(deps))
{
    if (!m_deps.text) {
        m_deps.text = &BibleTextSource::app();
    }
    if (!m_deps.translation) {
        m_deps.translation = &AppStores::instance().devotionalTranslationIdProvider();
    }
    if (!m_deps.commentary) {
        // The factory receives the sheet as parent, which makes the sheet the owner of the default
        // view.
        m_deps.commentary = [](QString bookId, int chapter, int verse, QWidget *parent) -> QWidget * {
            return new DevotionalCommentaryView(std::move(bookId), chapter, verse, parent);
        };
    }
    const bool spanish = DevotionalStrings::of(parent).isSpanish();
    // The id stands in as the name when the index has no such book or reading it throws, so the
    // title is never without a book.
    QString bookName = m_bookId;
    try {
        if (const std::optional<BibleBookMeta> book
            = devotionalCommentaryBook(m_deps.text->getBibleIndex(m_deps.translation->translationId()), m_bookId)) {
            bookName = book->name;
        }
    } catch (const std::exception &) {
        // Opened only over a loaded passage; an index gone meanwhile leaves the id.
    }

    auto *column = new QVBoxLayout(this);
    // The top margin is 12 + 4 + 14 = 30: the handle's offset, its height and a gap. Changing the
    // handle's position in paintEvent() means changing the 12 here too.
    column->setContentsMargins(20, 12 + kVerseSheetHandle.height() + 14, 20, 8);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_title = plainTextLabel(bookName + QLatin1Char(' ') + QString::number(m_chapter) + QLatin1Char(':') + QString::number(m_verse),
        fontPx(20, QFont::ExtraBold), AppColors::text(), this);
    // Ignoring the label's own width lets a long book name give way, so it cannot widen the sheet
    // or push the button out.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_title, 1);
    auto *open = new QToolButton(this);
    open->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    open->setAutoRaise(true);
    open->setCursor(Qt::PointingHandCursor);
    open->setIcon(MaterialIcons::icon(QStringLiteral("open_in_new"), toQColor(AppColors::primary()), 16));
    open->setIconSize(QSize(16, 16));
    open->setText(spanish ? QStringLiteral("Abrir en la Biblia") : QStringLiteral("Open in Bible"));
    open->setFont(fontPx(14, QFont::DemiBold));
    QPalette palette = open->palette();
    palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
    open->setPalette(palette);
    connect(open, &QToolButton::clicked, this, &DevotionalVerseSheet::openInBible);
    m_open = open;
    row->addWidget(open, 0, Qt::AlignVCenter);
    column->addLayout(row);

    QLabel *caption = plainTextLabel(QStringLiteral("COMMENTARY"), fontPx(10.5, QFont::ExtraBold), AppColors::textMuted(), this);
    QFont captionFont = caption->font();
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    caption->setFont(captionFont);
    column->addSpacing(12);
    column->addWidget(caption);
    column->addSpacing(8);
    m_commentary = m_deps.commentary(m_bookId, m_chapter, m_verse, this);
    // A factory may return null; the stretch then takes the free space and keeps the title and
    // caption at the top.
    if (m_commentary) {
        column->addWidget(m_commentary, 1);
    } else {
        column->addStretch(1);
    }
}

QString DevotionalVerseSheet::titleText() const
{
    return m_title->text();
}

// Everything needed for the navigation is put into locals before the close request, because
// closing may take this widget out of its route or destroy it. Nothing after the signal reads a
// member.
void DevotionalVerseSheet::openInBible()
{
    const QString location = devotionalOpenInBibleLocation(m_bookId, m_chapter, m_verse, verseLandingFlashQuery());
    std::function<void(QString)> go = m_deps.go;
    if (!go) {
        // The router is looked up while the sheet is still in place, and the guarded pointer turns
        // the navigation into nothing if the router has gone by then.
        QPointer<AppRouter> router(routerOf(this));
        go = [router](QString target) {
            if (router) {
                router->go(target);
            }
        };
    }
    // The sheet closes first, so the pop meets the sheet's route before the router changes the
    // page.
    Q_EMIT closeRequested();
    go(location);
}

void DevotionalVerseSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath handle;
    // Centred across the width: in a sheet 400 wide it starts at (400 - 36) / 2 = 182.
    handle.addRoundedRect(
        QRectF((width() - kVerseSheetHandle.width()) / 2.0, 12, kVerseSheetHandle.width(), kVerseSheetHandle.height()), 2, 2);
    painter.fillPath(handle, toQColor(AppColors::border()));
}

// Returns without showing anything if the opener is null or no route could be opened.
Task<> showDevotionalVerseSheet(QWidget *context, QString bookId, int chapter, int verse, DevotionalVerseSheetDeps deps)
{
    QPointer<QWidget> opener(context);
    if (!opener) {
        co_return;
    }
    // The content is made under a holder by the sheet helper, so its deps go first.
    auto *content = makeDevotionalSheetContent<DevotionalVerseSheetBody>(opener.data(), std::move(bookId), chapter, verse, std::move(deps));
    SheetShape shape;
    shape.heightFraction = kVerseSheetHeightFraction;
    shape.radius = kVerseSheetRadius;
    shape.fill = AppColors::background();
    // Tells the sheet's frame that paintEvent() above draws the handle, so the frame need not add
    // one.
    shape.contentDrawsHandle = true;
    PopupRoute::Options options = SheetHost::defaultOptions();
    options.barrierColor = QColor(0, 0, 0, kVerseSheetBarrierAlpha);
    SheetRoute *route = SheetHost::open(opener.data(), content, options, shape);
    if (!route) {
        co_return;
    }
    // Using the content as the context ends the connection with it, so the captured pointer cannot
    // be used after the content is gone.
    QObject::connect(content, &DevotionalVerseSheet::closeRequested, content, [content] { Route::popCurrentOf(content); });
    // The popup's result is dropped; the wait only tells the caller that the sheet has closed.
    co_await awaitPopup<bool>(route);
}
