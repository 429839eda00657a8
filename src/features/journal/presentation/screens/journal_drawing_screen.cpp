/*
 * Lets the user draw on a white sheet and saves the picture as a PNG with a journal entry that
 * points to it. The screen owns the strokes; the canvas shares them by reference, adds to them
 * from mouse events and keeps a bitmap of the finished ones, so that a drag repaints only the live
 * stroke. Code that removes strokes must call strokesReplaced() to drop that bitmap, then
 * refresh() to update the buttons. Saving captures the canvas, encodes in the background, writes
 * the file, adds the entry and closes the page.
 */
#include "features/journal/presentation/screens/journal_drawing_screen.h"

#include "features/journal/application/journal_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/raised_action_button.h"
#include "shared/widgets/route.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/app_paths.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QColor drawingInk(const DrawStroke &stroke)
{
    return toQColor(stroke.color);
}

// A bar button: its icon, muted while disabled, and its tooltip.
class DrawingBarButton : public QAbstractButton
{
public:
    DrawingBarButton(const QString &icon, const QString &tooltip, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(icon)
    {
        setToolTip(tooltip);
        // The button shows an icon only, so screen readers get the tooltip as its name.
        setAccessibleName(tooltip);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() && isEnabled()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::text().withOpacity(0.08)));
            painter.drawEllipse(QRectF(rect()));
        }
        const Color ink = isEnabled() ? AppColors::text() : AppColors::textMuted().withOpacity(0.6);
        MaterialIcons::paint(painter, QRectF(rect()).adjusted(8, 8, -8, -8), m_icon, toQColor(ink), 24);
    }

private:
    QString m_icon;
};

// An ink swatch or a width button of the tool row.
class DrawingToolChoice : public QAbstractButton
{
public:
    enum class Kind { ink, width };

    // Each kind uses one of the two values: an ink ignores `width`, a width button ignores
    // `color`.
    DrawingToolChoice(Kind kind, Color color, double width, const QString &name, QWidget *parent)
        : QAbstractButton(parent)
        , m_kind(kind)
        , m_color(color)
        , m_width(width)
    {
        // A click toggles the check by itself, even off for the choice already in use. The
        // screen's refresh() follows each click and sets the checks again from the strokes'
        // current ink and width.
        setCheckable(true);
        setAccessibleName(name);
        setToolTip(name);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset turns the 36 pixel button into a circle of 30, leaving room for the thicker
        // ring of a checked choice, which is drawn half outside the circle.
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        if (m_kind == Kind::ink) {
            painter.setBrush(toQColor(m_color));
            painter.setPen(isChecked() ? QPen(Qt::white, 3) : QPen(toQColor(AppColors::border()), 1));
            painter.drawEllipse(box);
            return;
        }
        painter.setBrush(toQColor(AppColors::surface()));
        painter.setPen(isChecked() ? QPen(toQColor(AppColors::primary()), 2) : QPen(toQColor(AppColors::border()), 1));
        painter.drawEllipse(box);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text()));
        // The dot has the real size of the line: a width of 6 gives a radius of 3.
        painter.drawEllipse(box.center(), m_width / 2, m_width / 2);
    }

private:
    Kind m_kind;
    Color m_color;
    double m_width;
};

// The filled Save button: its label, or a small spinner while a save runs.
class DrawingSaveButton : public RaisedActionButton
{
public:
    explicit DrawingSaveButton(QWidget *parent)
        : RaisedActionButton(QStringLiteral("Save"), Style::raised, parent)
    {
        m_spinner = new CircularProgress(18, 2, this);
        m_spinner->hide();
    }

    // The spinner is not in a layout, so each call centres it again for the button's present size.
    void setBusy(bool busy)
    {
        setText(busy ? QString() : QStringLiteral("Save"));
        m_spinner->setVisible(busy);
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    }

private:
    CircularProgress *m_spinner;
};

} // namespace

// Strokes are painted in list order, so later ones cover earlier ones.
void DrawingPainter::paint(QPainter &painter, const QList<DrawStroke> &strokes)
{
    for (const DrawStroke &stroke : strokes) {
        paintStroke(painter, stroke);
    }
}

void DrawingPainter::paintStroke(QPainter &painter, const DrawStroke &stroke)
{
    if (stroke.points.isEmpty()) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // A dot has no length for a line to follow, so it is drawn as a filled circle as wide as the
    // stroke.
    if (stroke.isDot()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(drawingInk(stroke));
        painter.drawEllipse(stroke.points.first(), stroke.width / 2, stroke.width / 2);
        return;
    }
    QPen pen(drawingInk(stroke), stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(stroke.points.constData(), int(stroke.points.size()));
}

// The strokes are not owned: they must stay alive for as long as the canvas paints or takes input.
JournalDrawingCanvas::JournalDrawingCanvas(DrawingStrokes &strokes, QWidget *parent)
    : QWidget(parent)
    , m_strokes(strokes)
{
    setObjectName(QStringLiteral("JournalDrawingCanvas"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
}

// Strokes can only be added to the bitmap, not taken out of it. Dropping it makes the next paint
// rebuild it from the list.
void JournalDrawingCanvas::strokesReplaced()
{
    m_finished = QImage();
    update();
}

// A canvas of 400 × 500 at ratio 3 gives 1200 × 1500 pixels. Setting the ratio on the image lets
// the widget paint in its usual coordinates.
QImage JournalDrawingCanvas::capture(double ratio) const
{
    QImage image(QSizeF(size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // White under the rounded corners too: the file shows a sheet of paper.
    image.fill(Qt::white);
    // render() is not const, since it runs paintEvent, which may rebuild the bitmap. The flags
    // leave out the window background, so the white fill stays in the corners.
    const_cast<JournalDrawingCanvas *>(this)->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The bitmap is reused while its pixel size and ratio match the widget's. A canvas of 400 × 300
// needs 600 × 450 at ratio 1.5; on a screen with ratio 2 it is rebuilt at 800 × 600.
void JournalDrawingCanvas::ensureFinished()
{
    const double ratio = devicePixelRatioF();
    const QSize pixels = QSizeF(size() * ratio).toSize();
    if (!m_finished.isNull() && m_finished.size() == pixels && qFuzzyCompare(m_finished.devicePixelRatio(), ratio)) {
        return;
    }
    m_finished = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_finished.setDevicePixelRatio(ratio);
    // Transparent, because paintEvent draws the paper underneath.
    m_finished.fill(Qt::transparent);
    QPainter painter(&m_finished);
    // During a drag the last stroke is still growing and is painted live, so five strokes put four
    // in the bitmap. If the list was emptied during the drag, the count is -1 and the loop does
    // not run.
    const qsizetype finishedCount = m_dragging ? m_strokes.strokes().size() - 1 : m_strokes.strokes().size();
    for (qsizetype i = 0; i < finishedCount; ++i) {
        DrawingPainter::paintStroke(painter, m_strokes.strokes()[i]);
    }
}

void JournalDrawingCanvas::finishLive()
{
    // Cleared first, so that a rebuild counts the last stroke as finished.
    m_dragging = false;
    // The bitmap is missing when a resize, undo or clear came during the drag. The repaint then
    // rebuilds it from the whole list, and adding the stroke here is not needed.
    if (m_finished.isNull() || m_strokes.isEmpty()) {
        update();
        return;
    }
    // No repaint is requested: the stroke is already on screen from the live painting, and this
    // only keeps it for later paints.
    QPainter painter(&m_finished);
    DrawingPainter::paintStroke(painter, m_strokes.strokes().last());
}

// The area to repaint for one segment. With width 4 the reach is 4, so (10, 10) to (20, 5) gives x
// from 6 to 24 and y from 1 to 14. normalized() is needed because a drag may go left or up, and
// the 2 extra pixels cover the smoothed edge.
QRectF JournalDrawingCanvas::strokeBounds(QPointF a, QPointF b, double width) const
{
    const double reach = width / 2 + 2;
    return QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach);
}

void JournalDrawingCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(event->rect());
    QPainterPath paper;
    paper.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(paper, Qt::white);
    // Intersecting keeps the clip to the changed area; the default operation would replace it with
    // the whole sheet.
    painter.setClipPath(paper, Qt::IntersectClip);
    ensureFinished();
    painter.drawImage(QPointF(0, 0), m_finished);
    // Painted in full each time, but the clip limits the drawing to the area that changed.
    if (m_dragging && !m_strokes.isEmpty()) {
        DrawingPainter::paintStroke(painter, m_strokes.strokes().last());
    }
}

void JournalDrawingCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_finished = QImage();
}

void JournalDrawingCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Must come before begin(): m_dragging is still false, so the bitmap takes every stroke in the
    // list, and the new one must not be among them yet.
    ensureFinished();
    m_strokes.begin(event->position());
    m_dragging = true;
    // Both ends are the same point, which gives a square around it: 8 pixels wide for a width of
    // 4.
    update(strokeBounds(event->position(), event->position(), m_strokes.width()).toAlignedRect());
    // Sent on the press only. The buttons depend on whether there are strokes at all, which
    // further points do not change.
    Q_EMIT strokesChanged();
}

void JournalDrawingCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // The list can be empty during a drag if the strokes were undone or cleared meanwhile.
    if (!m_dragging || m_strokes.isEmpty()) {
        return;
    }
    const DrawStroke &stroke = m_strokes.strokes().last();
    // Copied before extend() adds the new position, as the area to repaint runs from the old end
    // to the new one.
    const QPointF previous = stroke.points.last();
    m_strokes.extend(event->position());
    update(strokeBounds(previous, event->position(), stroke.width).toAlignedRect());
}

void JournalDrawingCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button does not end the stroke.
    if (event->button() != Qt::LeftButton || !m_dragging) {
        return;
    }
    finishLive();
}

// The save's awaited steps, each checking that the page still lives.
class JournalDrawingSave
{
public:
    // The journal and clock are plain pointers and must outlive the save; the page need not, and
    // is checked through its QPointer after the awaits.
    static Task<> run(QPointer<JournalDrawingScreen> screen, JournalStore *journal, const Clock *clock, QString documents)
    {
        try {
            // Widgets can be rendered on the GUI thread only, so the capture is done here and just
            // the encoding goes to the background, working on its own image.
            const QImage picture = screen->m_canvas->capture(JournalDrawing::kCapturePixelRatio);
            std::function<QByteArray()> encode = [picture] { return encodeJournalDrawingPng(picture); };
            auto encoding = runInBackground(std::move(encode));
            const QByteArray png = co_await encoding;
            // One reading serves both the file's id and the entry, so the two carry the same
            // moment.
            const qint64 micros = clock->nowUs();
            // The file comes before the entry because the entry stores the path returned here.
            const QString path = writeJournalDrawing(documents, journalEntryIdAt(micros), png);
            auto adding = journal->addEntry(journalDrawingEntry(micros, path));
            co_await adding;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[JournalDrawing] save failed: ") + errorMessage(error));
            if (screen) {
                // Lets the user try again with the strokes still on the canvas. After a success
                // the flag stays set, so Save cannot run twice while the page closes.
                screen->m_saving = false;
                screen->refresh();
                // Not awaited, since C++ does not allow co_await inside a catch block.
                fireAndForget(SnackHost::show(screen, SnackSpec{JournalNewEntries::kDrawingSaveFailed, SnackDuration::standard}),
                    QStringLiteral("JournalDrawing snack"));
            }
            co_return;
        }
        if (screen) {
            screen->close();
        }
    }
};

JournalDrawingScreen::JournalDrawingScreen(JournalDrawingDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("JournalDrawingScreen"));
    fillBackground(this, AppColors::background());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(8);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(4);
    m_discard = new DrawingBarButton(QStringLiteral("close"), QStringLiteral("Discard"), this);
    m_undo = new DrawingBarButton(QStringLiteral("undo"), QStringLiteral("Undo"), this);
    m_clear = new DrawingBarButton(QStringLiteral("cleaning_services"), QStringLiteral("Clear"), this);
    m_save = new DrawingSaveButton(this);
    // Keeps room for the spinner when setBusy() empties the label.
    m_save->setMinimumWidth(88);
    bar->addWidget(m_discard);
    bar->addStretch(1);
    bar->addWidget(m_undo);
    bar->addWidget(m_clear);
    bar->addSpacing(8);
    bar->addWidget(m_save);
    column->addLayout(bar);

    m_canvas = new JournalDrawingCanvas(m_strokes, this);
    column->addWidget(m_canvas, 1);

    auto *tools = new QHBoxLayout;
    tools->setSpacing(6);
    tools->addStretch(1);
    for (std::size_t i = 0; i < JournalDrawing::kInks.size(); ++i) {
        const Color ink = Color::rgb(JournalDrawing::kInks[i]);
        auto *choice = new DrawingToolChoice(DrawingToolChoice::Kind::ink, ink, 0, QStringLiteral("Ink %1").arg(i + 1), this);
        // The ink is captured by value, as the loop variable is gone by the time of a click.
        connect(choice, &QAbstractButton::clicked, this, [this, ink] {
            m_strokes.setInk(ink);
            refresh();
        });
        // Choices are appended in the order of the table; refresh() matches them to it by index.
        m_inks.append(choice);
        tools->addWidget(choice);
    }
    auto *divider = new QWidget(this);
    divider->setFixedSize(1, 24);
    fillBackground(divider, AppColors::border());
    tools->addSpacing(6);
    tools->addWidget(divider);
    tools->addSpacing(6);
    for (const double width : JournalDrawing::kWidths) {
        auto *choice = new DrawingToolChoice(DrawingToolChoice::Kind::width, Color(), width, QStringLiteral("Width %1").arg(width), this);
        connect(choice, &QAbstractButton::clicked, this, [this, width] {
            m_strokes.setWidth(width);
            refresh();
        });
        m_widths.append(choice);
        tools->addWidget(choice);
    }
    tools->addStretch(1);
    column->addLayout(tools);

    connect(m_discard, &QAbstractButton::clicked, this, [this] { close(); });
    // The order matters: the list changes first, then the canvas drops the bitmap that still shows
    // the old strokes, then the buttons follow.
    connect(m_undo, &QAbstractButton::clicked, this, [this] {
        m_strokes.undo();
        m_canvas->strokesReplaced();
        refresh();
    });
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        m_strokes.clear();
        m_canvas->strokesReplaced();
        refresh();
    });
    connect(m_save, &QAbstractButton::clicked, this, [this] { _save(); });
    connect(m_canvas, &JournalDrawingCanvas::strokesChanged, this, [this] { refresh(); });
    // Comes last because refresh() touches the buttons and choices created above.
    refresh();
}

// Ignores an empty drawing and a second call while a save runs. The flag is set before the save
// starts, and each dependency left unset falls back to the app's own.
void JournalDrawingScreen::_save()
{
    if (m_strokes.isEmpty() || m_saving) {
        return;
    }
    m_saving = true;
    refresh();
    JournalStore *journal = m_deps.journal ? m_deps.journal : &AppStores::instance().journal();
    const Clock *clock = m_deps.clock ? m_deps.clock : &Clock::system();
    const QString documents = m_deps.documentsDir.isEmpty() ? AppPaths::documents() : m_deps.documentsDir;
    fireAndForget(
        JournalDrawingSave::run(QPointer<JournalDrawingScreen>(this), journal, clock, documents), QStringLiteral("JournalDrawing save"));
}

// Sets the state of the buttons from the strokes and m_saving alone, so it can be called after any
// change and as often as needed.
void JournalDrawingScreen::refresh()
{
    const bool any = !m_strokes.isEmpty();
    m_undo->setEnabled(any);
    m_clear->setEnabled(any);
    m_save->setEnabled(any && !m_saving);
    // The cast holds because the constructor creates m_save as a DrawingSaveButton.
    static_cast<DrawingSaveButton *>(m_save)->setBusy(m_saving);
    for (qsizetype i = 0; i < m_inks.size(); ++i) {
        m_inks[i]->setChecked(Color::rgb(JournalDrawing::kInks[std::size_t(i)]) == m_strokes.ink());
    }
    for (qsizetype i = 0; i < m_widths.size(); ++i) {
        // The comparison is exact, so a width shows as chosen only when it equals a value of the
        // table.
        m_widths[i]->setChecked(JournalDrawing::kWidths[std::size_t(i)] == m_strokes.width());
    }
}

// Pops only while this page is the top route. A save may finish after another page was opened
// above, and popping then would close that one instead.
void JournalDrawingScreen::close()
{
    if (Route *route = Route::of(this); route && route->isCurrent() && route->navigator()) {
        route->navigator()->pop();
    }
}

QByteArray encodeJournalDrawingPng(const QImage &picture)
{
    // Qt's PNG quality is the inverse of zlib's level: 80 is level 2.
    constexpr int kLightCompression = 80;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // RGB32 drops the alpha channel; a captured picture loses nothing by it, as it was filled with
    // white.
    if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG", kLightCompression)) {
        throw StateError(QStringLiteral("The drawing could not be encoded"));
    }
    return png;
}

// Completes when the page is popped, whether by saving or discarding; the route's result is not
// used. Without a root navigator it returns at once.
Task<> showJournalDrawingScreen(QWidget *context, JournalDrawingDeps deps)
{
    Navigator *navigator = Navigator::rootOf(context);
    if (!navigator) {
        co_return;
    }
    // The dependencies are captured by value, so the builder has its own copy whenever the route
    // calls it.
    auto *route = new PageRoute([deps](PageRoute &) { return new JournalDrawingScreen(deps); });
    route->setFullscreenDialog(true);
    const SharedFuture<QVariant> closed = navigator->push(route);
    co_await closed;
}
