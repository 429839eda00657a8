/*
 * Builds the shared chrome of the verse sheet's tabs: the tab buttons in their two arrangements,
 * the tab headers with their actions, the selection bar pinned to a tab's bottom edge and the host
 * of the references switcher. The widgets decide nothing about navigation: a press is passed to a
 * callback given by the caller, and a new state comes back through a setter or a fresh build.
 * Since such a callback may delete the button that was pressed, tab selection and the bar's
 * actions are queued to run after the press has returned, guarded by QPointers. The factory
 * functions return widgets that are partly unparented, which the caller must place.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"

#include "features/bible/presentation/widgets/reading_surface/panel_top_row_reserve.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_views.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/tinted_svg.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A glyph of the sheet's chrome: a Material icon, or a one-colour SVG asset.
class VerseSheetGlyph : public QWidget
{
public:
    // The asset wins: the icon name is used only when the asset path is empty. The widget's side
    // is the size cut to whole pixels, so 18.5 would give an 18 pixel widget.
    VerseSheetGlyph(QString icon, QString asset, QColor color, double size, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_icon(std::move(icon))
        , m_asset(std::move(asset))
        , m_color(color)
        , m_size(size)
    {
        setFixedSize(int(size), int(size));
        // Presses fall through to the widget behind, so the glyph never swallows a click meant for
        // its row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!m_asset.isEmpty()) {
            paintTintedSvgAsset(painter, QRectF(rect()), m_asset, m_color);
        } else {
            MaterialIcons::paint(painter, QRectF(rect()), m_icon, m_color, m_size);
        }
    }

private:
    QString m_icon;
    QString m_asset;
    QColor m_color;
    double m_size;
};

// The header's expand control: open-in-full, or close-full-screen while expanded.
class VerseTabExpandControl : public PressableBase
{
public:
    // The field starts as the opposite of the wanted state so that the setExpanded call below does
    // not return early. Starting it at the real value would leave the control without tooltip and
    // accessible label until the first toggle.
    VerseTabExpandControl(bool expanded, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_expanded(!expanded)
    {
        setFixedSize(22, 22);
        setOnTap(std::move(onTap));
        setExpanded(expanded);
    }

    // Changes tooltip, semantic label and icon together, so what is announced matches what is
    // drawn. The label names what a press will do, not the present state: an expanded sheet shows
    // "Collapse".
    void setExpanded(bool expanded)
    {
        if (expanded == m_expanded) {
            return;
        }
        m_expanded = expanded;
        const QString label = expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand");
        setToolTip(label);
        markAsSemanticButton(this, label);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        MaterialIcons::paint(painter, QRectF(rect()), m_expanded ? QStringLiteral("close_fullscreen") : QStringLiteral("open_in_full"),
            toQColor(AppColors::primary()), 18);
    }

private:
    bool m_expanded;
};

// The box is pulled in by half a pixel on each side so that an outline centred on its edge is not
// cut off by the widget's bounds.
void paintSheetTabBox(QWidget *widget)
{
    QPainter painter(widget);
    paintOutlinedBox(painter, QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), Qt::NoBrush, 10);
}

QFont sheetTabFont(bool compact)
{
    return fontPx(compact ? 11 : 12, QFont::Bold);
}

// Shared by sizeHint and paintEvent of the compact button, which must agree: the label starts at
// 10 + 14 + 5 = 29 pixels, and the hint reserves the same 29 before the text and 10 after it.
constexpr double kCompactPadX = 10;
constexpr double kCompactPadY = 5;
constexpr double kCompactIcon = 14;
constexpr double kCompactGap = 5;

} // namespace

void SheetTabBox::paintEvent(QPaintEvent *)
{
    paintSheetTabBox(this);
}

// ---- compact source button ---------------------------------------------------------------

CompactSourceButton::CompactSourceButton(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent)
    : KitChip(std::move(onTap), parent)
    , m_icon(icon)
{
    setText(label);
    setAccessibleName(label);
    setFont(fontPx(12, QFont::Bold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Rounds up so that a fractional text width is not clipped. A label 50.2 wide gives 39 + 50.2 =
// 89.2, hence 90; a font 16.5 high beats the 14 pixel icon and gives 26.5, hence 27.
QSize CompactSourceButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const double width = kCompactPadX + kCompactIcon + kCompactGap + metrics.horizontalAdvance(text()) + kCompactPadX;
    const double height = kCompactPadY + std::max(kCompactIcon, metrics.height()) + kCompactPadY;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void CompactSourceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one pixel pen is centred on the path, so on a widget 100 wide the box runs from 0.5 to
    // 99.5 and the stroke fills exactly 0 to 100. Half the height as radius makes the ends full
    // half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    const QColor primary = toQColor(AppColors::primary());
    // Painted first so that the outline, icon and label stay on top of the press feedback.
    paintInk(painter, box, radius, primary);
    QColor outline = primary;
    outline.setAlphaF(0.5);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, radius, radius);
    MaterialIcons::paint(painter, QRectF(kCompactPadX, 0, kCompactIcon, height()), m_icon, primary, kCompactIcon);
    painter.setFont(font());
    painter.setPen(primary);
    // The rectangle reaches past the right edge, which does no harm: the text is left aligned and
    // its room comes from sizeHint.
    painter.drawText(QRectF(kCompactPadX + kCompactIcon + kCompactGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

InspectorSwitcher *referencesTabSwitcher(QWidget *parent, TickerProvider *ticker)
{
    return new InspectorSwitcher(parent, ticker, InspectorSwitcher::Motion::zoom);
}

ReferenceSelectionBar *makeVerseSheetWeighBar(QWidget *tab, int selectedCount, const QString &hint, const QString &actionLabel,
    std::function<void()> onCancel, std::function<void()> onAction, TickerProvider *ticker)
{
    const QPointer<QWidget> host(tab);
    // Wraps a callback so that it runs from the event loop, after the bar's own press handler has
    // returned; the work may then delete the bar. The tab is both the guard and the timer's
    // context, so work still pending when the tab is destroyed is dropped.
    const auto later = [host](std::function<void()> work) -> std::function<void()> {
        return [host, work = std::move(work)] {
            if (host) {
                QTimer::singleShot(0, host, work);
            }
        };
    };
    ReferenceSelectionBar::Options options;
    options.selectedCount = selectedCount;
    options.hint = hint;
    options.actionLabel = actionLabel;
    options.onCancel = later(std::move(onCancel));
    options.onAction = later(std::move(onAction));
    options.topBorderWidth = 3;
    options.bottomSafeArea = false;
    options.bottomPadding = 14;
    options.highlight = true;
    auto *bar = new ReferenceSelectionBar(options, tab, ticker);
    // A child created under a parent that is already visible stays hidden until it is shown
    // explicitly.
    bar->show();
    pinVerseSheetWeighBar(bar, tab);
    return bar;
}

// Places the bar by hand, outside any layout, so it has to be called again whenever the tab's size
// or the bar's height hint changes. In a tab 600 high, a bar with a hint of 80 lands at y 520 over
// the full width. A null bar is accepted, so callers need not check whether one is shown.
void pinVerseSheetWeighBar(ReferenceSelectionBar *bar, QWidget *tab)
{
    if (!bar) {
        return;
    }
    const int height = bar->sizeHint().height();
    bar->setGeometry(0, tab->height() - height, tab->width(), height);
    // Keeps the bar above siblings it overlaps, including those added after it.
    bar->raise();
}

CommentarySheetTabButton::CommentarySheetTabButton(QString label, bool active, std::function<void()> onTap, bool compact, QWidget *parent)
    : PressableBase(parent)
    , m_label(std::move(label))
    , m_active(active)
    , m_compact(compact)
{
    setOnTap(std::move(onTap));
    setFont(sheetTabFont(compact));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markAsSemanticButton(this, m_label);
    // Gives assistive tools the state that is otherwise shown only by the box and the text colour.
    // It is set once, as the active flag is fixed for the button's life.
    setAccessibleDescription(active ? QStringLiteral("selected") : QString());
}

// The 12 extra pixels are the 6 on each side that paintEvent keeps free of text; change both
// together. With a font 13 high, a compact button is 19 high and a normal one 25.
QSize CommentarySheetTabButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int vertical = m_compact ? 3 : 6;
    return QSize(metrics.horizontalAdvance(m_label) + 12, metrics.height() + 2 * vertical);
}

// Lets a crowded row squeeze its buttons far below their label's width instead of forcing the
// sheet wider. At 24 pixels, 12 are left for the text, and the label is elided to fit.
QSize CommentarySheetTabButton::minimumSizeHint() const
{
    return QSize(24, sizeHint().height());
}

void CommentarySheetTabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Only the active button has a fill and outline; the others show the surrounding box through
    // and differ in their muted text.
    if (m_active) {
        painter.setPen(QPen(toQColor(AppColors::primary()), 1));
        painter.setBrush(toQColor(AppColors::background()));
        painter.drawRoundedRect(box, 8, 8);
    }
    painter.setFont(font());
    painter.setPen(toQColor(m_active ? AppColors::text() : AppColors::textMuted()));
    const QRect textBox = rect().adjusted(6, 0, -6, 0);
    painter.drawText(textBox, Qt::AlignCenter, QFontMetrics(font()).elidedText(m_label, Qt::ElideRight, textBox.width()));
}

CommentarySheetTabBars::CommentarySheetTabBars(CommentarySheetTab shown, std::function<void(CommentarySheetTab)> onSelect, QWidget *parent)
    : QWidget(parent)
    , m_shown(shown)
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("VerseSheetTabBars"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    rebuild();
}

// Selecting the tab already shown keeps the existing buttons. Any other value deletes them at once
// through rebuild, so this must not be called directly from inside one of their press handlers.
void CommentarySheetTabBars::setShown(CommentarySheetTab shown)
{
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    rebuild();
}

// Throws away all buttons and makes new ones, because the grid and the strip both depend on the
// shown tab. Everything hangs under one content widget, so a single delete clears it.
void CommentarySheetTabBars::rebuild()
{
    // The delete also takes the widget out of the outer layout. The button lists are emptied right
    // after, since their entries died with it.
    delete m_content;
    m_grid.clear();
    m_strip.clear();
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QPointer<CommentarySheetTabBars> self(this);
    const auto button = [self](const SheetTabButton &model, QWidget *parent) {
        std::function<void()> tap;
        if (model.target) {
            // Copied out of the model, which is a reference to a list element that no longer
            // exists when the press happens.
            const CommentarySheetTab target = *model.target;
            tap = [self, target] {
                if (self && self->m_onSelect) {
                    // The bars are rebuilt by the selection: leave this button's tap first.
                    QMetaObject::invokeMethod(
                        self,
                        [self, target] {
                            if (self) {
                                self->m_onSelect(target);
                            }
                        },
                        Qt::QueuedConnection);
                }
            };
        } else {
            // The group shown: a tap changes nothing.
            tap = [] {};
        }
        return new CommentarySheetTabButton(model.label, model.active, std::move(tap), model.compact, parent);
    };

    auto *grid = new SheetTabBox(m_content);
    auto *rows = new QVBoxLayout(grid);
    rows->setContentsMargins(3, 3, 3, 3);
    rows->setSpacing(4);
    for (const QList<SheetTabButton> &models : commentarySheetTabGrid(m_shown)) {
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        for (const SheetTabButton &model : models) {
            auto *made = button(model, grid);
            m_grid.append(made);
            // Equal stretch shares the row's width between its buttons regardless of label length.
            row->addWidget(made, 1);
        }
        rows->addLayout(row);
    }
    column->addWidget(grid);

    const QList<SheetTabButton> members = commentarySheetGroupStrip(m_shown);
    // Without members no strip is made, so the column holds the grid alone, with no empty box or
    // spacing below it.
    if (!members.isEmpty()) {
        auto *strip = new SheetTabBox(m_content);
        strip->setObjectName(QStringLiteral("VerseSheetGroupStrip"));
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(3, 3, 3, 3);
        row->setSpacing(4);
        for (const SheetTabButton &model : members) {
            auto *made = button(model, strip);
            m_strip.append(made);
            row->addWidget(made, 1);
        }
        column->addWidget(strip);
    }
    m_column->addWidget(m_content);
}

DuoSheetColumnFrame::DuoSheetColumnFrame(const QList<QWidget *> &views, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("verse-sheet-side-tabs"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A column of 120 has no room for a bar: it scrolls by wheel when its views do not fit.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The inner widget grows to the viewport's height, which gives the stretches below spare room
    // to share; when the views need more, it keeps its minimum height and scrolls.
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    auto *inner = new QWidget;
    inner->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(0);
    // Stretches before, between and after the views spread them evenly over spare height. When
    // there is none, the 2 pixels on either side of each view still keep neighbours 4 apart.
    column->addStretch(1);
    for (QWidget *view : views) {
        column->addSpacing(2);
        column->addWidget(view);
        column->addSpacing(2);
        column->addStretch(1);
    }
    setWidget(inner);
    // The scroll area makes its widget opaque; the card paints the fill.
    inner->setAutoFillBackground(false);
}

// A scroll area gets its viewport's paint events here, so the painter has to be opened on the
// viewport and not on this widget. The outline therefore stays in place while the views scroll.
void DuoSheetColumnFrame::paintEvent(QPaintEvent *event)
{
    QScrollArea::paintEvent(event);
    paintSheetTabBox(viewport());
}

// Reads the shown tab once and builds a fixed column for it. Each button's closure holds its own
// copy of the callback, and selection is queued so that the owner may replace this widget in
// response.
CommentarySheetSideTabs::CommentarySheetSideTabs(
    CommentarySheetTab shown, std::function<void(CommentarySheetTab)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    QList<QWidget *> views;
    QPointer<CommentarySheetSideTabs> self(this);
    for (const SheetTabButton &model : commentarySheetSideTabs(shown)) {
        // Stays in use for models without a target, whose press does nothing.
        std::function<void()> tap = [] {};
        if (model.target) {
            const CommentarySheetTab target = *model.target;
            tap = [self, onSelect, target] {
                QMetaObject::invokeMethod(
                    self,
                    [self, onSelect, target] {
                        if (self && onSelect) {
                            onSelect(target);
                        }
                    },
                    Qt::QueuedConnection);
            };
        }
        // Made without a parent; the layout it is added to, here or in the frame, adopts it.
        auto *button = new CommentarySheetTabButton(model.label, model.active, std::move(tap), model.compact);
        m_buttons.append(button);
        if (model.compact) {
            // Members sit indented under their group's header.
            auto *indent = new QWidget;
            auto *row = new QHBoxLayout(indent);
            row->setContentsMargins(12, 3, 0, 0);
            row->addWidget(button);
            views.append(indent);
        } else {
            views.append(button);
        }
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DuoSheetColumnFrame(views, this));
}

VerseTabHeader::VerseTabHeader(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_title(inputs.title)
{
    setObjectName(QStringLiteral("VerseTabHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 18, 0, 12);
    row->setSpacing(0);
    row->addWidget(new VerseSheetGlyph(inputs.icon, inputs.assetIcon, toQColor(AppColors::textMuted()), 18, this));
    row->addSpacing(8);
    auto *title = new QLabel(this);
    // Keeps markup characters in a title literal instead of letting the label guess at rich text.
    title->setTextFormat(Qt::PlainText);
    title->setText(inputs.title);
    title->setFont(fontPx(16, QFont::Bold));
    setTextColor(title, AppColors::text());
    // The title's own width is ignored, so it takes what the other items leave and a long one
    // cannot push the expand control out of the row.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(title, 1);
    // The header takes ownership of the trailing widget. Its 12 pixel gap is added only with it,
    // so a header without actions has no hole before the expand control.
    if (inputs.trailing) {
        m_trailing = inputs.trailing;
        m_trailing->setParent(this);
        row->addWidget(m_trailing);
        row->addSpacing(12);
    }
    m_expand = new VerseTabExpandControl(inputs.expanded, inputs.onToggleExpanded, this);
    row->addWidget(m_expand);
    row->addWidget(new PanelTopRowGap(this));
}

void VerseTabHeader::setExpanded(bool expanded)
{
    // The cast holds because the constructor stores exactly this type, which is local to this
    // source file and so cannot be named by users of the header.
    static_cast<VerseTabExpandControl *>(m_expand)->setExpanded(expanded);
}

// Returns the trailing row unparented: it belongs to the caller until a VerseTabHeader takes it.
// An empty analyze label leaves that button out. The owner is only watched, not made a parent, and
// once it is gone presses do nothing.
VerseTabHeaderActions makeVerseTabHeaderActions(QObject *owner, const QString &analyzeLabel, std::function<void()> onAnalyze,
    VerseTabHeaderActions::Action action, TickerProvider *ticker)
{
    QPointer<QObject> guard(owner);
    VerseTabHeaderActions out;
    out.trailing = new QWidget;
    auto *row = new QHBoxLayout(out.trailing);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (!analyzeLabel.isEmpty()) {
        out.analyze = new AiSynthButton(
            analyzeLabel, true,
            [guard, onAnalyze = std::move(onAnalyze)] {
                if (guard) {
                    // Handed to verseTabLater, whereas the other action below runs straight from
                    // the press.
                    verseTabLater(guard, onAnalyze);
                }
            },
            out.trailing, ticker);
        row->addWidget(out.analyze);
    }
    out.action = new CompactSourceButton(
        action.icon, action.label,
        [guard, onTap = std::move(action.onTap)] {
            if (guard) {
                // Called without a check for emptiness, so the action must come with a callable
                // onTap.
                onTap();
            }
        },
        out.trailing);
    row->addWidget(out.action);
    return out;
}

ReferencesSwitcherTab::ReferencesSwitcherTab(TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_switcher(referencesTabSwitcher(this, ticker))
{
    // The constructor only mounts the switcher. Filling it is left to the subclass, since a
    // virtual refresh called from here would not reach the override.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_switcher);
}

QString ReferencesSwitcherTab::shownKey() const
{
    return m_switcher->key();
}

void ReferencesSwitcherTab::scheduleRefresh()
{
    // Goes through the queue instead of calling refresh directly, so that a change notice does not
    // rebuild the view from within its caller.
    m_refreshQueue.request();
}

// Makes the top block of a references list, with the header as its first row; the caller can add
// rows to the returned column, 10 pixels apart. The top widget has no parent yet and must be
// placed by the caller. The actions are built first because the header adopts their row.
ReferenceListHead makeReferenceListHead(QObject *owner, const QString &title, const QString &analyzeLabel, bool expanded,
    std::function<void()> onToggleExpanded, std::function<void()> onAnalyze, std::function<void()> onConnect, TickerProvider *ticker)
{
    ReferenceListHead head;
    head.top = new QWidget;
    head.column = new QVBoxLayout(head.top);
    head.column->setContentsMargins(0, 0, 0, 0);
    head.column->setSpacing(10);
    const VerseTabHeaderActions actions = makeVerseTabHeaderActions(
        owner, analyzeLabel, std::move(onAnalyze), {QStringLiteral("add_link"), QStringLiteral("Connect"), std::move(onConnect)}, ticker);
    head.analyze = actions.analyze;
    head.connect = actions.action;
    head.header = new VerseTabHeader(
        VerseTabHeader::Inputs{QStringLiteral("hub"), title, expanded, std::move(onToggleExpanded), actions.trailing, {}});
    head.column->addWidget(head.header);
    return head;
}
