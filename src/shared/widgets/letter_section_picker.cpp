/*
 * Lets the user choose what part of a letter to reference: the whole of it, or one section
 * confirmed in a second sheet. `showLetterSectionPicker` opens the picker, which offers the whole
 * letter at once and adds a tile for each section when `letterSectionPickerLoad` delivers them.
 * Tapping a section runs `previewSection`, which awaits the preview's answer and reports a choice
 * only when that is true. The choice is stored in state shared with the opening coroutine before
 * the picker closes, and the coroutine returns it after the close. Both sheets compute their own
 * height from their content, up to a share of the window.
 */
#include "shared/widgets/letter_section_picker.h"

#include "services/letters/letter_data_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/letter_picker_rules.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/filled_icon_button.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Each share is used twice, in the sheet's `heightForWidth` and as its `maxHeightFraction`, so
// that the height asked for and the limit set by the host agree.
constexpr double kPickerMaxShare = 0.7;
constexpr double kPreviewMaxShare = 0.8;
// The drag handle's room: 10 above, 4 high, 4 below.
constexpr int kHandleRoom = 18;

// Centres a handle 36 wide: on a sheet 360 wide it starts at (360 - 36) / 2 = 162. It is painted
// on the sheet itself, so the layouts keep `kHandleRoom` free at the top or their children would
// cover it.
void paintSheetHandle(QWidget *sheet)
{
    QPainter painter(sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::border()));
    painter.drawRoundedRect(QRectF((sheet->width() - 36) / 2.0, 10, 36, 4), 2, 2);
}

// A tile of the picker: the background colour in a 1 px border with corners of 12, a
// hover and press tint that eases over 200 ms.
class SectionTile : public PressableBase
{
public:
    SectionTile(std::function<void()> onTap, const QString &name, QWidget *parent)
        : PressableBase(parent)
        , m_tint(new AnimationController(TickerProvider::system(), 200ms, this))
    {
        setObjectName(QStringLiteral("LetterSectionTile"));
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, name);
        // `QWidget::update` is overloaded; `qOverload<>` picks the version without arguments, and
        // each step of the animation then repaints the tile.
        connect(m_tint, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void hoverChanged(bool hovered) override
    {
        m_hovered = hovered;
        settle();
    }
    void tapDown() override
    {
        m_pressed = true;
        settle();
    }
    void tapReleased() override
    {
        m_pressed = false;
        settle();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 1 px pen is centred on its path, so half a pixel of inset keeps the whole border
        // inside the widget and on full pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(toQColor(AppColors::background()));
        painter.drawRoundedRect(box, 12, 12);
        if (m_tint->value() > 0) {
            painter.setPen(Qt::NoPen);
            // The animation runs from 0 to 1 but the tint stays faint: opacity is 0.05 at the
            // hover value of 0.5 and 0.1 when fully pressed.
            painter.setBrush(toQColor(AppColors::primary().withOpacity(0.1 * m_tint->value())));
            painter.drawRoundedRect(box, 12, 12);
        }
    }

private:
    // Press outranks hover. Because the two flags are kept apart, releasing while the pointer is
    // still over the tile eases back to 0.5 and not to 0.
    void settle()
    {
        const double target = m_pressed ? 1.0 : m_hovered ? 0.5 : 0.0;
        MotionPolicy::animate(*m_tint, target, 200ms);
    }

    AnimationController *m_tint;
    bool m_hovered = false;
    bool m_pressed = false;
};

// The heading takes all the stretch, which pushes `trailing` to the right edge. Adding `trailing`
// to the layout also makes it a child of the row, whatever parent it was created with. Null leaves
// the heading alone.
QWidget *sheetHeadingRow(const QString &text, QWidget *trailing, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel *heading = plainTextLabel(text, fontPx(16, QFont::Bold), AppColors::text(), row, true);
    heading->setObjectName(QStringLiteral("LetterSectionHeading"));
    line->addWidget(heading, 1);
    if (trailing) {
        line->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    return row;
}

int windowShare(const QWidget *widget, double share)
{
    const QWidget *top = widget->window();
    // A widget that is its own window has no surrounding window to measure, so a fixed 600 stands
    // in. Otherwise a share of 0.8 in a window 800 high gives 640.
    return top && top != widget ? int(top->height() * share) : 600;
}

} // namespace

// Mind the argument order: `subtitle` comes before `title`, and as both are strings the compiler
// won't notice a swap. The widget returned is a wrapper around the tile, not the tile itself.
QWidget *letterSectionPickerTile(
    const QString &icon, std::function<void()> onTap, const QString &subtitle, const QString &title, QWidget *parent)
{
    auto *slot = new QWidget(parent);
    auto *slotColumn = new QVBoxLayout(slot);
    // The 8 px gap to the next tile belongs to the wrapper, so it is neither painted nor tappable
    // as part of the tile.
    slotColumn->setContentsMargins(0, 0, 0, 8);
    auto *tile = new SectionTile(std::move(onTap), title, slot);
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 11, 12, 11);
    row->setSpacing(0);
    auto *glyph = new QLabel(tile);
    glyph->setPixmap(MaterialIcons::icon(icon, toQColor(AppColors::primary()), 18).pixmap(18, 18));
    glyph->setFixedSize(18, 18);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *titleLabel = new ElidedTextLabel(title, fontPx(14, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, tile);
    titleLabel->setObjectName(QStringLiteral("LetterSectionTileTitle"));
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        texts->addSpacing(2);
        auto *sub = new ElidedTextLabel(subtitle, fontPx(12), toQColor(AppColors::textMuted()), 1, 1.2, tile);
        sub->setObjectName(QStringLiteral("LetterSectionTileSubtitle"));
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    row->addSpacing(8);
    auto *chevron = new QLabel(tile);
    chevron->setPixmap(MaterialIcons::icon(QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), 18).pixmap(18, 18));
    chevron->setFixedSize(18, 18);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    // Presses on the icon, texts or chevron must reach the tile, which handles the tap. This runs
    // after all children exist; one added later would need the same attribute.
    for (QWidget *child : tile->findChildren<QWidget *>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    slotColumn->addWidget(tile);
    return slot;
}

// --- Picker ----------------------------------------------------------------------

Task<> letterSectionPickerLoad(QPointer<_LetterSectionPicker> picker, LetterDataService *letters, Letter letter)
{
    // An empty list stands for three outcomes alike: no body, a failed load, and a body without
    // sections. The picker answers each with the same sentence.
    QList<LetterSection> sections;
    try {
        auto loading = letters->loadBody(std::move(letter));
        const std::optional<LetterBody> body = co_await loading;
        if (body) {
            sections = body->sections;
        }
    } catch (const std::exception &error) {
        // Without its text the letter is still linked whole.
        debugPrint(QStringLiteral("[LetterSectionPicker] body failed: %1").arg(errorMessage(error)));
    }
    // The picker may have been closed during the await; its QPointer is then null and the result
    // is dropped.
    if (picker) {
        picker->showSections(std::move(sections));
    }
}

_LetterSectionPicker::_LetterSectionPicker(
    Letter letter, LetterDataService &letters, std::function<void(LetterSectionChoice)> onChoose, Preview preview, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::atLeast(360), parent)
    , m_letter(std::move(letter))
    , m_onChoose(std::move(onChoose))
    , m_preview(std::move(preview))
{
    setObjectName(QStringLiteral("LetterSectionPicker"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, kHandleRoom, 20, 12);
    column->setSpacing(0);
    column->addWidget(sheetHeadingRow(QStringLiteral("Reference which part?"), nullptr, this));
    column->addSpacing(2);
    auto *title = new ElidedTextLabel(m_letter.title, fontPx(12.5), toQColor(AppColors::textMuted()), 1, 1.2, this);
    title->setObjectName(QStringLiteral("LetterSectionLetterTitle"));
    column->addWidget(title);
    column->addSpacing(12);

    m_scroll = plainScrollArea(this);
    m_tilesHost = new QWidget;
    m_tilesHost->setAutoFillBackground(false);
    m_tilesColumn = new QVBoxLayout(m_tilesHost);
    m_tilesColumn->setContentsMargins(0, 0, 0, 0);
    m_tilesColumn->setSpacing(0);
    // Added before loading starts, so the whole letter can be chosen while the spinner turns and
    // also when no sections arrive. It reports a default `LetterSectionChoice` straight away, with
    // no preview in between.
    addTile(QStringLiteral("menu_book"), QStringLiteral("Whole letter"), QStringLiteral("Link the entire letter"), [this] {
        if (m_onChoose) {
            m_onChoose(LetterSectionChoice{});
        }
    });
    m_spinnerRow = new QWidget(m_tilesHost);
    auto *spinnerLine = new QHBoxLayout(m_spinnerRow);
    spinnerLine->setContentsMargins(24, 24, 24, 24);
    spinnerLine->addWidget(new CircularProgress(22, 2, m_spinnerRow), 0, Qt::AlignCenter);
    m_tilesColumn->addWidget(m_spinnerRow);
    m_failure = plainTextLabel(kLetterSectionsUnavailable, fontPx(12), AppColors::textMuted(), m_tilesHost, true);
    m_failure->setObjectName(QStringLiteral("LetterSectionFailure"));
    m_failure->hide();
    m_tilesColumn->addWidget(m_failure);
    m_tilesColumn->addStretch(1);
    m_scroll->setWidget(m_tilesHost);
    // The scroll area fills what it holds; the sheet paints the background.
    m_tilesHost->setAutoFillBackground(false);
    // The scroll area has to stay the last item of the column, since `heightForWidth` leaves the
    // last item out and measures the tiles instead.
    column->addWidget(m_scroll, 1);

    fireAndForget(letterSectionPickerLoad(QPointer<_LetterSectionPicker>(this), &letters, m_letter), QStringLiteral("LetterSectionPicker"));
}

void _LetterSectionPicker::addTile(const QString &icon, const QString &title, const QString &subtitle, std::function<void()> onTap)
{
    QWidget *tile = letterSectionPickerTile(icon, std::move(onTap), subtitle, title, m_tilesHost);
    // Tiles go before the spinner, the sentence and the stretch.
    m_tilesColumn->insertWidget(int(m_tiles.size()), tile);
    m_tiles.append(tile);
    m_titles.append(title);
    m_subtitles.append(subtitle);
}

// Tiles are appended and earlier ones are not cleared, so this is meant to run once per picker; a
// second call would list the sections again.
void _LetterSectionPicker::showSections(QList<LetterSection> sections)
{
    m_loading = false;
    m_spinnerRow->hide();
    for (int i = 0; i < sections.size(); ++i) {
        const LetterSection section = sections.at(i);
        // The tap handler keeps its own copy of the section and its index, as `sections` is gone
        // by the time a tile is tapped. The index goes back into `letterSectionLabel`, so the
        // preview's label matches the tile's title.
        addTile(QStringLiteral("notes"), letterSectionLabel(section, i), letterSectionSnippet(section),
            [this, section, i] { fireAndForget(previewSection(section, i), QStringLiteral("LetterSectionPicker")); });
    }
    m_failure->setVisible(sections.isEmpty());
    // Tiles have replaced the spinner, so the cached size is stale; this makes the parent layout
    // ask for the height again.
    updateGeometry();
}

// The section is taken by value because the coroutine outlives the tap that started it. After the
// await, members are reached through `self` and not `this`, since the picker may have been
// destroyed while the preview was open.
Task<> _LetterSectionPicker::previewSection(LetterSection section, int index)
{
    QPointer<_LetterSectionPicker> self(this);
    const QString label = letterSectionLabel(section, index);
    auto previewing = m_preview ? m_preview(this, section.paragraphs, label) : showLetterSectionPreview(this, section.paragraphs, label);
    const std::optional<bool> confirmed = co_await previewing;
    // A preview confirmed after the picker went away chooses nothing.
    if (!self || !confirmed.value_or(false) || !self->m_onChoose) {
        co_return;
    }
    self->m_onChoose(LetterSectionChoice{section.id, label});
}

QStringList _LetterSectionPicker::tileTitles() const
{
    return m_titles;
}

QStringList _LetterSectionPicker::tileSubtitles() const
{
    return m_subtitles;
}

QString _LetterSectionPicker::failureText() const
{
    // Empty while the sentence is hidden, which covers loading as well as a successful load.
    // `isVisibleTo` ignores whether the picker itself is on screen.
    return m_failure->isVisibleTo(this) ? m_failure->text() : QString();
}

bool _LetterSectionPicker::showsSpinner() const
{
    return m_spinnerRow->isVisibleTo(this);
}

// Adds up the margins, everything above the scroll area and the full height of the tiles, then
// caps the sum. A width of 360 leaves 360 - 20 - 20 = 320 for the content. With a cap of 700,
// content of 450 gives a sheet of 450, while content of 900 gives 700 and the tiles scroll.
int _LetterSectionPicker::heightForWidth(int width) const
{
    const QMargins margins = layout()->contentsMargins();
    const int inner = std::max(1, width - margins.left() - margins.right());
    // The heading, the title and the tiles' whole height; the sheet holds it to 70 %.
    int above = 0;
    // Stops before the last item, the scroll area, whose own size hint doesn't tell how tall its
    // tiles are.
    for (int i = 0; i < layout()->count() - 1; ++i) {
        QLayoutItem *item = layout()->itemAt(i);
        above += item->hasHeightForWidth() ? item->heightForWidth(inner) : item->sizeHint().height();
    }
    const int tiles = m_tilesColumn->hasHeightForWidth() ? m_tilesColumn->heightForWidth(inner) : m_tilesColumn->sizeHint().height();
    return std::min(margins.top() + above + tiles + margins.bottom(), windowShare(this, kPickerMaxShare));
}

void _LetterSectionPicker::paintEvent(QPaintEvent *)
{
    paintSheetHandle(this);
}

// --- Preview ---------------------------------------------------------------------

_SectionPreviewSheet::_SectionPreviewSheet(QStringList paragraphs, QString label, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::atLeast(360), parent)
{
    setObjectName(QStringLiteral("LetterSectionPreview"));
    auto *column = new QVBoxLayout(this);
    // No side margins here, so the scroll area spans the full width; heading, text and button each
    // bring their own insets.
    column->setContentsMargins(0, kHandleRoom, 0, 0);
    column->setSpacing(0);
    m_close = new RoundIconButton(
        QStringLiteral("close"), QStringLiteral("Close"), 22, AppColors::textMuted(), [this] { closePopup(this); }, this);
    QWidget *heading = sheetHeadingRow(label, m_close, this);
    heading->setContentsMargins(20, 0, 12, 0);
    column->addWidget(heading);

    const QString text = letterSectionPreviewText(paragraphs);
    m_scroll = plainScrollArea(this);
    auto *host = new QWidget;
    host->setAutoFillBackground(false);
    auto *hostColumn = new QVBoxLayout(host);
    hostColumn->setContentsMargins(20, 4, 20, 12);
    // `INT_MAX` lifts the line limit, so the text wraps in full and scrolls instead of being cut.
    // Paragraphs that yield no text show `kNoSectionText`.
    m_text = new ElidedTextLabel(
        text.isEmpty() ? kNoSectionText : text, fontPx(15), toQColor(AppColors::textSecondary()), INT_MAX, 1.55, host);
    m_text->setObjectName(QStringLiteral("LetterSectionPreviewText"));
    hostColumn->addWidget(m_text);
    hostColumn->addStretch(1);
    m_scroll->setWidget(host);
    // `QScrollArea::setWidget` switches the background fill on, so it has to be turned off again
    // afterwards.
    host->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    FilledIconButtonLook look;
    look.label = QStringLiteral("Reference this section");
    look.icon = QStringLiteral("add_link");
    look.ink = AppColors::background();
    look.fontPx = 15;
    look.weight = QFont::Bold;
    look.verticalPadding = 14;
    look.iconSize = 18;
    auto *button = filledIconButton(
        QStringLiteral("LetterSectionReference"), look, [this] { closePopup(this, QVariant(true)); }, this);
    m_reference = button;
    auto *buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(16, 4, 16, 12);
    buttonRow->addWidget(button);
    column->addLayout(buttonRow);
}

QString _SectionPreviewSheet::text() const
{
    return m_text->text();
}

int _SectionPreviewSheet::heightForWidth(int width) const
{
    // Everything but the text, then the text for its width, held to 80 % of the window.
    const int textWidth = std::max(1, width - 40);
    // Relies on the column holding heading, scroll area and button row in that order, as items 0,
    // 1 and 2. The 16 is the text host's margin of 4 above and 12 below; the 40 taken from the
    // width is its 20 on either side. Changing those margins means changing these numbers.
    const int rest
        = layout()->contentsMargins().top() + layout()->itemAt(0)->sizeHint().height() + 16 + layout()->itemAt(2)->sizeHint().height();
    return std::min(rest + m_text->heightForWidth(textWidth), windowShare(this, kPreviewMaxShare));
}

void _SectionPreviewSheet::paintEvent(QPaintEvent *)
{
    paintSheetHandle(this);
}

// --- Showing ---------------------------------------------------------------------

Task<std::optional<LetterSectionChoice>> showLetterSectionPicker(QWidget *context, Letter letter, LetterDataService *letters)
{
    // The callback has to be passed to the picker's constructor, before there is a picker to point
    // to. Both values therefore live in shared state, and `sheet` is filled in right after
    // construction. It holds a QPointer, so the callback does not keep the picker alive and can
    // tell when it is gone.
    auto sheet = std::make_shared<QPointer<QWidget>>();
    auto chosen = std::make_shared<std::optional<LetterSectionChoice>>();
    auto *content = new _LetterSectionPicker(std::move(letter), letters ? *letters : LetterDataService::instance(),
        [sheet, chosen](LetterSectionChoice choice) {
            // The first choice wins: a second tap while the sheet is closing changes nothing, and
            // neither does a choice made once the picker is destroyed.
            if (*chosen || !*sheet) {
                return;
            }
            *chosen = std::move(choice);
            // Closes after `chosen` is set, because the coroutine waiting on the sheet reads it as
            // soon as it resumes.
            closePopup(*sheet, QVariant(true));
        },
        {});
    *sheet = content;
    SheetShape shape;
    shape.contentDrawsHandle = true;
    shape.maxHeightFraction = kPickerMaxShare;
    auto showing = SheetHost::show<bool>(context, content, SheetHost::defaultOptions(), shape);
    const std::optional<bool> closed = co_await showing;
    // The popup result says only that something was chosen; what was chosen is in `chosen`. A
    // sheet dismissed without a choice gives no value and ends here.
    if (!closed.value_or(false)) {
        co_return std::nullopt;
    }
    co_return *chosen;
}

Task<std::optional<bool>> showLetterSectionPreview(QWidget *context, QStringList paragraphs, QString label)
{
    // True comes from the "Reference this section" button; the close button passes no value, which
    // the caller receives as an empty optional.
    auto *content = new _SectionPreviewSheet(std::move(paragraphs), std::move(label));
    SheetShape shape;
    shape.contentDrawsHandle = true;
    shape.maxHeightFraction = kPreviewMaxShare;
    auto showing = SheetHost::show<bool>(context, content, SheetHost::defaultOptions(), shape);
    co_return co_await showing;
}
