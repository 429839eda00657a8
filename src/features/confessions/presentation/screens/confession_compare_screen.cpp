/*
 * Lets the reader compare two confession documents, one section of each. The screen's constructor
 * builds a fixed bar and a stack of three pages (spinner, failure message, scroll area), then
 * starts the load. When the load ends, the documents go into the compare state and the page is
 * rebuilt from it. Pickers, section dropdowns and the swap button never alter the widgets
 * themselves: each queues a change to the state, followed by a full rebuild. Resizing the window
 * only turns the direction of the layout that holds the two columns.
 */
#include "features/confessions/presentation/screens/confession_compare_screen.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "services/confessions/confession_library_service.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/confession_serif.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>

namespace {

// Shared by the document pickers and the section dropdowns. The colours are written into the style
// sheet as fixed values at creation, so a box keeps them until a rebuild makes a new one.
QComboBox *compareDropdown(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setFont(fontPx(14));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // One line whatever the entry: the box elides what does not fit its width.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The width hint comes from six characters rather than from the longest entry, so a long title
    // cannot force the page wider than the screen.
    box->setMinimumContentsLength(6);
    box->setMaxVisibleItems(16);
    box->setStyleSheet(
        QStringLiteral("QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 10px; padding: 6px 12px; }"
                       "QComboBox::drop-down { border: none; width: 26px; }"
                       "QComboBox QAbstractItemView { background: %1; color: %2; selection-background-color: %4; }")
            .arg(cssColor(AppColors::surface()), cssColor(AppColors::text()), cssColor(AppColors::border()),
                cssColor(AppColors::primary().withOpacity(0.3))));
    return box;
}

// The plain text format is set before the text, so characters such as "<" in a document appear as
// written instead of being detected as markup.
QLabel *serifLabel(const QString &text, double size, QWidget *parent)
{
    const ConfessionTextStyle style = confessionSerif(size);
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(style.font);
    setTextColor(label, style.color);
    label->setText(text);
    return label;
}

} // namespace

// --- Pickers and columns ---------------------------------------------------------

ConfessionCompareDocPicker::ConfessionCompareDocPicker(
    const QList<ConfessionDocument> &documents, const QString &selectedId, std::function<void(QString)> onSelect, QWidget *parent)
    : QWidget(parent)
    , m_box(compareDropdown(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_box);
    for (const ConfessionDocument &document : documents) {
        m_box->addItem(confessionCompareDocumentLabel(document.meta), document.meta.id);
    }
    // findData gives -1 for an id that is not in the list; the max turns that into 0, so the first
    // document is shown instead of an empty box.
    m_box->setCurrentIndex(std::max(0, m_box->findData(selectedId)));
    m_box->setAccessibleName(QStringLiteral("Document"));
    // activated fires for the user's choice only, not for the setCurrentIndex above, so building a
    // picker never triggers another rebuild. It also fires when the entry already shown is picked
    // again.
    connect(m_box, &QComboBox::activated, this, [this, onSelect](int index) {
        if (onSelect) {
            onSelect(m_box->itemData(index).toString());
        }
    });
}

// Builds one side once and for all; a different document or section means a new column. The
// section asked for is only a wish: confessionCompareShownSection decides which one is shown.
ConfessionCompareColumn::ConfessionCompareColumn(
    const ConfessionDocument &document, const std::optional<QString> &section, std::function<void(QString)> onSection, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionCompareColumn"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new ConfessionEmblem(document.meta, 38, this), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    const ConfessionTextStyle titleStyle = confessionSerif(18);
    auto *title = new ElidedTextLabel(document.meta.title, titleStyle.font, titleStyle.color, 2, 1.2, this);
    title->setObjectName(QStringLiteral("ConfessionCompareTitle"));
    titles->addWidget(title);
    const QString date = ConfessionDisplayMeta::forMeta(document.meta).dateLabel;
    if (!date.isEmpty()) {
        titles->addWidget(plainTextLabel(date, fontPx(12), AppColors::textMuted(), this));
    }
    header->addLayout(titles, 1);
    column->addLayout(header);

    // With nothing to show, the column ends after the message and m_sections stays null, so
    // callers of sections() must allow for null.
    const std::optional<ConfessionSection> shown = confessionCompareShownSection(document, section);
    if (!shown) {
        m_text = plainTextLabel(kNoSections, fontPx(14), AppColors::textMuted(), this, true);
        column->addWidget(m_text);
        column->addStretch(1);
        return;
    }
    m_sections = compareDropdown(this);
    m_sections->setAccessibleName(QStringLiteral("Section"));
    for (const ConfessionSection &each : document.sections()) {
        m_sections->addItem(confessionCompareSectionLabel(each), each.id);
    }
    // Selected by the section really shown, not by the one asked for, so that the dropdown and the
    // text below it always agree.
    m_sections->setCurrentIndex(std::max(0, m_sections->findData(shown->id)));
    connect(m_sections, &QComboBox::activated, this, [this, onSection](int index) {
        if (onSection) {
            onSection(m_sections->itemData(index).toString());
        }
    });
    column->addWidget(m_sections);
    // The original wording: the comparison is of what each document says.
    m_text = serifLabel(shown->text, 16, this);
    m_text->setObjectName(QStringLiteral("ConfessionCompareText"));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_text);
    column->addStretch(1);
}

// For a document without sections this is the kNoSections message, not an empty string.
QString ConfessionCompareColumn::shownText() const
{
    return m_text ? m_text->text() : QString();
}

void ConfessionCompareColumn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The half-pixel inset keeps a one-pixel stroke, centred on the edge, inside the widget: at a
    // width of 300 the edges lie at 0.5 and 299.5, so the stroke covers 0 to 1 and 299 to 300.
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassSurfaceDecoration(12));
}

// --- Screen ----------------------------------------------------------------------

ConfessionCompareScreen::ConfessionCompareScreen(
    std::optional<QString> a, std::optional<QString> b, ConfessionLibraryService *library, AppRouter *router, QWidget *parent)
    : QWidget(parent)
    , m_a(std::move(a))
    , m_b(std::move(b))
    , m_library(library ? library : &ConfessionLibraryService::instance())
{
    setObjectName(QStringLiteral("ConfessionCompareScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 16, 8);
    bar->setSpacing(4);
    bar->addWidget(
        backOrGoButton(new BackIconButton, navigationStateOf(router), router, QStringLiteral("/confessions"), this), 0, Qt::AlignVCenter);
    QLabel *title = serifLabel(QStringLiteral("Compare"), 22, this);
    title->setWordWrap(false);
    bar->addWidget(title, 1, Qt::AlignVCenter);
    column->addLayout(bar);

    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    auto *spinnerBox = new QWidget(body);
    auto *spinnerColumn = new QVBoxLayout(spinnerBox);
    m_spinner = new CircularProgress(36, 3, spinnerBox);
    spinnerColumn->addWidget(m_spinner, 0, Qt::AlignCenter);
    // Must stay the first page added: rebuild() selects the spinner by index 0, while the other
    // two pages are selected by pointer.
    m_stack->addWidget(spinnerBox);
    m_message = plainTextLabel(kFailed, fontPx(15), AppColors::textMuted(), body, true);
    m_message->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_message);
    m_scroll = plainScrollArea(body);
    m_stack->addWidget(m_scroll);
    column->addWidget(body, 1);

    // Started last, because the end of the load calls rebuild(), which needs the stack, the
    // message and the scroll area to exist.
    fireAndForget(load(), QStringLiteral("[ConfessionCompare]"));
}

// Runs once per screen. A thrown error is logged and turned into a flag, so success and failure
// both end in the same rebuild.
Task<> ConfessionCompareScreen::load()
{
    // The screen can be closed while the load is awaited. After the co_await, members are reached
    // only through this pointer, and only once it has been checked.
    QPointer<ConfessionCompareScreen> self(this);
    ConfessionLibraryService *library = m_library;
    QList<ConfessionDocument> documents;
    bool failed = false;
    try {
        auto loading = library->loadCatalog();
        documents = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConfessionCompare] documents unavailable: %1").arg(errorMessage(error)));
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // Cleared before rebuild(), which would otherwise return with the spinner still showing.
    self->m_loading = false;
    // No document at all is as much a failure as a load that threw.
    self->m_failed = failed || documents.isEmpty();
    // The list is moved away here, so its emptiness had to be read first. The wanted ids are
    // passed as they came from the route; settling on the two documents is left to the state.
    self->m_state.hydrate(std::move(documents), self->m_a, self->m_b);
    self->rebuild();
}

// Asks isHidden rather than isVisible: a label whose window is not on screen yet is not visible,
// though it has not been hidden. Before the first full build there is no label and the result is
// empty.
QString ConfessionCompareScreen::headerText() const
{
    return m_header && !m_header->isHidden() ? m_header->text() : QString();
}

// Rebuilds at once, unlike the swap button, which queues its change. It must therefore not be
// called from a signal of a widget inside the content, since the rebuild deletes that widget.
void ConfessionCompareScreen::swapSides()
{
    m_state.swap();
    rebuild();
}

// Picks the stack page for the current state and, once documents are there, replaces the whole
// content. Pointers got earlier from leftPicker(), rightColumn() and the like are dangling
// afterwards.
void ConfessionCompareScreen::rebuild()
{
    if (m_loading) {
        m_stack->setCurrentIndex(0);
        return;
    }
    if (m_failed || !m_state.isHydrated()) {
        m_stack->setCurrentWidget(m_message);
        return;
    }
    // Read before the content is replaced, so that choosing a section far down does not throw the
    // user back to the top. The first build has no old content and starts at 0.
    const int keptScroll = m_content ? m_scroll->verticalScrollBar()->value() : 0;
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(12);

    auto *selectors = new QHBoxLayout;
    selectors->setSpacing(8);
    QPointer<ConfessionCompareScreen> self(this);
    // A choice rebuilds the page: after the dropdown that made it has closed.
    const auto later = [self](std::function<void()> change) {
        // Running the change directly would delete the dropdown or button whose signal is still
        // being handled. The changes capture the bare screen pointer, which is why self is checked
        // before they run.
        QMetaObject::invokeMethod(
            self,
            [self, change] {
                if (self) {
                    change();
                    self->rebuild();
                }
            },
            Qt::QueuedConnection);
    };
    m_leftPicker = new ConfessionCompareDocPicker(
        m_state.documents(), m_state.left().meta.id, [this, later](QString id) { later([this, id] { m_state.chooseLeft(id); }); },
        m_content);
    selectors->addWidget(m_leftPicker, 1);
    // The button is itself part of the content being replaced, so its swap takes the queued way
    // too.
    auto *swap = new RoundIconButton(
        QStringLiteral("swap_horiz"), QStringLiteral("Swap sides"), 22, AppColors::primary(),
        [later, this] { later([this] { m_state.swap(); }); }, m_content);
    swap->setObjectName(QStringLiteral("ConfessionCompareSwap"));
    selectors->addWidget(swap, 0, Qt::AlignVCenter);
    m_rightPicker = new ConfessionCompareDocPicker(
        m_state.documents(), m_state.right().meta.id, [this, later](QString id) { later([this, id] { m_state.chooseRight(id); }); },
        m_content);
    selectors->addWidget(m_rightPicker, 1);
    column->addLayout(selectors);

    m_header = plainTextLabel(m_state.combinedHeader(), fontPx(14, QFont::DemiBold), AppColors::textSecondary(), m_content, true);
    m_header->setObjectName(QStringLiteral("ConfessionCompareHeader"));
    m_header->setAlignment(Qt::AlignCenter);
    // Hiding the label when there is no combined header also makes headerText() return an empty
    // string.
    m_header->setVisible(!m_state.combinedHeader().isEmpty());
    column->addWidget(m_header);

    m_leftColumn = new ConfessionCompareColumn(
        m_state.left(), m_state.leftSection(), [this, later](QString id) { later([this, id] { m_state.chooseLeftSection(id); }); },
        m_content);
    m_rightColumn = new ConfessionCompareColumn(
        m_state.right(), m_state.rightSection(), [this, later](QString id) { later([this, id] { m_state.chooseRightSection(id); }); },
        m_content);
    // The direction given here is provisional; placeColumns() below sets the real one. m_columns
    // already points at the new layout when setWidget deletes the old content, so a resize never
    // reaches a deleted layout.
    m_columns = new QBoxLayout(QBoxLayout::TopToBottom);
    m_columns->setSpacing(12);
    m_columns->addWidget(m_leftColumn, 1);
    m_columns->addWidget(m_rightColumn, 1);
    column->addLayout(m_columns);
    column->addStretch(1);
    placeColumns();

    // The old content goes with the scroll area's new widget.
    m_scroll->setWidget(m_content);
    // Has to follow setWidget, which switches the automatic background fill on; set earlier, it
    // would be overridden.
    m_content->setAutoFillBackground(false);
    // The scroll bar limits the value to its range, so a kept position of 500 becomes 300 if the
    // new content only scrolls that far.
    m_scroll->verticalScrollBar()->setValue(keptScroll);
    m_stack->setCurrentWidget(m_scroll);
}

// Called by each full build and each resize. Until the first build there is no layout, and
// m_sideBySide keeps its initial false. The threshold itself counts as side by side; one pixel
// less stacks the columns.
void ConfessionCompareScreen::placeColumns()
{
    if (!m_columns) {
        return;
    }
    // The width the list is given: the screen's.
    m_sideBySide = width() >= kConfessionCompareSideBySide;
    m_columns->setDirection(m_sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// Only the direction is adjusted, without a rebuild, so an open section and the widgets survive
// the resize.
void ConfessionCompareScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeColumns();
}

void registerConfessionCompareScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("ConfessionCompareScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        // Treats an absent, invalid or empty argument alike: "?a=" gives the same nullopt as
        // leaving out `a`.
        const auto text = [&match](const char *name) -> std::optional<QString> {
            const RouteArgument *argument = match.argument(QString::fromLatin1(name));
            if (!argument || !argument->value.isValid() || argument->value.toString().isEmpty()) {
                return std::nullopt;
            }
            return argument->value.toString();
        };
        // The null library makes the constructor use the shared ConfessionLibraryService instance.
        return new ConfessionCompareScreen(text("a"), text("b"), nullptr, &router);
    });
}
