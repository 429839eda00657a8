/*
 * Builds the export page and runs an export from confirmation to written file. The constructor
 * lays out format cards, content chips, summary rows and the button, and keeps cards and chips in
 * lists parallel to their values. A tap on a card or chip changes m_format or m_selection and
 * calls rebuild, as does a change in the study store; rebuild pushes counts and selected states
 * into the widgets. The button starts runExport, a coroutine that asks, picks a path, builds the
 * document and writes it, checking after each wait that the page still exists.
 */
#include "features/export/presentation/screens/export_screen.h"

#include "data/bible_study_snapshot.h"
#include "features/export/presentation/study_export_writers.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kExportCardRadius = 12;
constexpr double kExportCardPad = 16;
constexpr double kExportTile = 48;
constexpr double kExportChipPadX = 14;
constexpr double kExportChipPadY = 12;
constexpr double kExportChipIcon = 20;
constexpr double kExportPillPadX = 8;
constexpr double kExportPillPadY = 2;

QFont exportTitleFont()
{
    return fontPx(16, QFont::DemiBold);
}
QFont exportSubtitleFont()
{
    return fontPx(13);
}
QFont exportChipFont()
{
    return fontPx(14, QFont::DemiBold);
}
QFont exportPillFont()
{
    return fontPx(12, QFont::Bold);
}
QFont exportRowFont()
{
    return fontPx(14);
}

// A wrap of chips: each run as wide as fits, `spacing` between chips and between runs.
class ExportChipWrap : public QWidget
{
public:
    explicit ExportChipWrap(int spacing, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_spacing(spacing)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    void add(QWidget *chip)
    {
        chip->setParent(this);
        m_chips << chip;
        updateGeometry();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    // The height depends on the width, so the hint measures at a nominal 400 pixels; a layout that
    // honours heightForWidth asks again with the real width.
    QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }
    // A zero minimum width lets the page squeeze the wrap, while the height, measured at the
    // current width, reserves room for the runs that width needs.
    QSize minimumSizeHint() const override { return QSize(0, heightForWidth(std::max(1, width()))); }

protected:
    void resizeEvent(QResizeEvent *) override { place(width(), true); }

private:
    // One routine both measures and places, so the reported height and the real positions cannot
    // drift apart. With spacing 10, width 300 and chips 100, 120 and 90 wide, the second runs from
    // 110 to 230; the third would run from 240 to 330, so it opens a new run. If the chips are 44
    // high, that run starts at y 54 and the result is 98.
    int place(int width, bool apply) const
    {
        int x = 0;
        int y = 0;
        int runHeight = 0;
        for (QWidget *chip : m_chips) {
            const QSize size = chip->sizeHint();
            // The test for x > 0 keeps the first chip of a run in place even when it is wider than
            // the wrap; without it such a chip would leave an empty run above itself.
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += runHeight + m_spacing;
                runHeight = 0;
            }
            if (apply) {
                chip->setGeometry(x, y, std::min(size.width(), width), size.height());
            }
            x += size.width() + m_spacing;
            runHeight = std::max(runHeight, size.height());
        }
        return y + runHeight;
    }

    int m_spacing;
    QList<QWidget *> m_chips;
};

// The page's filled button: the download icon and "Export Study" on the primary colour.
class ExportStudyButton : public PaintedPressable
{
public:
    explicit ExportStudyButton(std::function<void()> onTap, QWidget *parent = nullptr)
        : PaintedPressable(parent)
    {
        setObjectName(QStringLiteral("Export Study"));
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, QStringLiteral("Export Study"));
    }

    QSize sizeHint() const override { return QSize(240, int(std::ceil(QFontMetricsF(font()).height() + 32))); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintPrimaryButtonBox(painter, QRectF(rect()), pressed(), 12);
        const QFont label = fontPx(16, QFont::DemiBold);
        const QString text = QStringLiteral("Export Study");
        const double textWidth = QFontMetricsF(label).horizontalAdvance(text);
        // Centres icon, gap and label as one group. At width 240 with a label 100 wide the group
        // takes 128, so the icon starts at 56 and the text at 84, which is the left + 28 used
        // below (20 for the icon, 8 for the gap).
        const double left = (width() - (20 + 8 + textWidth)) / 2.0;
        const QColor ink = toQColor(AppColors::background());
        MaterialIcons::paint(painter, QRectF(left, (height() - 20) / 2.0, 20, 20), QStringLiteral("file_download"), ink, 20);
        painter.setFont(label);
        painter.setPen(ink);
        painter.drawText(QRectF(left + 28, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
};

// Goes with studyExportExtension: the pattern has to name the same suffix as the suggested file,
// and both treat an unknown format as pdf.
QString exportFilterFor(const QString &format)
{
    if (format == StudyExportFormat::image) {
        return QStringLiteral("PNG image (*.png)");
    }
    if (format == StudyExportFormat::text) {
        return QStringLiteral("Plain text (*.txt)");
    }
    return QStringLiteral("PDF document (*.pdf)");
}

} // namespace

// ---- _Section ----

_Section::_Section(const QString &title, QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 12);
    column->setSpacing(12);
    auto *heading = new QLabel(title.toUpper());
    heading->setTextFormat(Qt::PlainText);
    QFont font = fontPx(14, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    heading->setFont(font);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::textMuted()).name(QColor::HexArgb)));
    column->addWidget(heading);
    column->addWidget(child);
}

// ---- _FormatOption ----

_FormatOption::_FormatOption(QString title, QString subtitle, QString icon, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_title(std::move(title))
    , m_subtitle(std::move(subtitle))
    , m_icon(std::move(icon))
{
    setObjectName(m_title);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, m_title);
}

void _FormatOption::setSelected(bool selected)
{
    if (m_selected != selected) {
        m_selected = selected;
        update();
    }
}

QSize _FormatOption::sizeHint() const
{
    // Counts both text lines plus the 2 pixel gap that paintEvent leaves between them. While that
    // is at most 48 the icon tile decides, giving 48 + 32 = 80; larger fonts make the card grow
    // instead of clipping.
    const double text = QFontMetricsF(exportTitleFont()).height() + QFontMetricsF(exportSubtitleFont()).height() + 2;
    return QSize(320, int(std::ceil(std::max(kExportTile, text) + 2 * kExportCardPad)));
}

void _FormatOption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    CardDecoration card
        = stainedGlassPanelDecoration(AppColors::surface(), kExportCardRadius, m_selected ? AppColors::primary() : AppColors::border());
    card.borderWidth = 2;
    // Inset by half the border width, so that a stroke centred on the box's edge stays inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    paintCardDecoration(painter, box, card);
    // The press tint goes on before the tile, icon and text are drawn, so those keep their full
    // colours.
    if (pressed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text().withAlpha(20)));
        painter.drawRoundedRect(box, kExportCardRadius, kExportCardRadius);
    }
    const QRectF tile(kExportCardPad, (height() - kExportTile) / 2.0, kExportTile, kExportTile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(tile, 12, 12);
    MaterialIcons::paint(painter, tile.adjusted(12, 12, -12, -12), m_icon, toQColor(AppColors::primary()), 24);
    // Text starts at 16 + 48 + 14 = 78. In a card 320 wide it may run to 304; when selected, the
    // check mark takes 280 to 304 and the text ends at 272, so the title has 194 pixels instead of
    // 226 before it is elided.
    const double textLeft = tile.right() + 14;
    double textRight = width() - kExportCardPad;
    if (m_selected) {
        const QRectF check(textRight - 24, (height() - 24) / 2.0, 24, 24);
        MaterialIcons::paint(painter, check, QStringLiteral("check_circle"), toQColor(AppColors::primary()), 24);
        textRight = check.left() - 8;
    }
    const QFontMetricsF titleMetrics(exportTitleFont());
    const QFontMetricsF subMetrics(exportSubtitleFont());
    const double textWidth = std::max(0.0, textRight - textLeft);
    const double top = (height() - titleMetrics.height() - subMetrics.height() - 2) / 2.0;
    painter.setFont(exportTitleFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(m_title, Qt::ElideRight, textWidth));
    painter.setFont(exportSubtitleFont());
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(textLeft, top + titleMetrics.height() + 2, textWidth, subMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        subMetrics.elidedText(m_subtitle, Qt::ElideRight, textWidth));
}

// ---- _ContentOption ----

_ContentOption::_ContentOption(QString label, QString icon, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_label(std::move(label))
    , m_icon(std::move(icon))
{
    setObjectName(m_label);
    setFocusPolicy(Qt::StrongFocus);
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, m_label);
}

void _ContentOption::setState(int count, bool selected)
{
    if (m_count != count || m_selected != selected) {
        m_count = count;
        m_selected = selected;
        updateGeometry();
        update();
    }
}

// Has to add up the same pieces that paintEvent draws. With a label 40 wide and a count 8 wide, 28
// for the side pads, 20 for the icon, 6, 40, 8 and a pill of 24 make 126. The pill follows the
// digits, so going from 9 to 10 widens the hint.
QSize _ContentOption::sizeHint() const
{
    const QFontMetricsF label(exportChipFont());
    const QFontMetricsF pill(exportPillFont());
    const double pillWidth = pill.horizontalAdvance(QString::number(m_count)) + 2 * kExportPillPadX;
    const double width = kExportChipPadX * 2 + kExportChipIcon + 6 + label.horizontalAdvance(m_label) + 8 + pillWidth;
    const double height = std::max({kExportChipIcon, label.height(), pill.height() + 2 * kExportPillPadY}) + 2 * kExportChipPadY;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void _ContentOption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 pixel pen is centred on the outline; the half pixel inset keeps the whole stroke inside
    // the widget and lined up with the pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = toQColor(m_selected ? AppColors::primary() : AppColors::surface());
    if (pressed()) {
        fill = fill.darker(110);
    }
    painter.setBrush(fill);
    painter.setPen(QPen(toQColor(m_selected ? AppColors::primary() : AppColors::border()), 1));
    painter.drawRoundedRect(box, 12, 12);

    const QColor iconInk = toQColor(m_selected ? AppColors::background() : AppColors::textMuted());
    const QColor labelInk = toQColor(m_selected ? AppColors::background() : AppColors::textSecondary());
    // x walks from left to right: the icon at 14, the label at 14 + 20 + 6 = 40 and, with a label
    // 40 wide, the pill at 88. A gap changed here must change in sizeHint too, or the pill no
    // longer ends at the right pad.
    double x = kExportChipPadX;
    MaterialIcons::paint(
        painter, QRectF(x, (height() - kExportChipIcon) / 2.0, kExportChipIcon, kExportChipIcon), m_icon, iconInk, kExportChipIcon);
    x += kExportChipIcon + 6;
    const QFontMetricsF label(exportChipFont());
    painter.setFont(exportChipFont());
    painter.setPen(labelInk);
    const double labelWidth = label.horizontalAdvance(m_label);
    painter.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    x += labelWidth + 8;

    const QString count = QString::number(m_count);
    const QFontMetricsF pill(exportPillFont());
    const QRectF pillBox(x, (height() - pill.height() - 2 * kExportPillPadY) / 2.0, pill.horizontalAdvance(count) + 2 * kExportPillPadX,
        pill.height() + 2 * kExportPillPadY);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(m_selected ? AppColors::primaryDark() : AppColors::surfaceLight()));
    painter.drawRoundedRect(pillBox, 10, 10);
    painter.setFont(exportPillFont());
    painter.setPen(toQColor(m_selected ? AppColors::text() : AppColors::textMuted()));
    painter.drawText(pillBox, Qt::AlignCenter, count);
}

// ---- _SummaryRow ----

_SummaryRow::_SummaryRow(QString label, QWidget *parent)
    : QWidget(parent)
    , m_label(std::move(label))
{
    setObjectName(m_label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void _SummaryRow::setValue(const QString &value)
{
    if (m_value != value) {
        m_value = value;
        update();
    }
}

QSize _SummaryRow::sizeHint() const
{
    // One text line, 20 pixels of air and 1 for the divider that paintEvent draws along the
    // bottom.
    return QSize(240, int(std::ceil(QFontMetricsF(exportRowFont()).height() + 20 + 1)));
}

void _SummaryRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Leaves out the bottom pixel row, so the text is centred in the space above the divider.
    const QRectF text(0, 0, width(), height() - 1);
    painter.setFont(exportRowFont());
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_label);
    QFont bold = exportRowFont();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(toQColor(AppColors::primary()));
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, m_value);
    painter.fillRect(QRect(0, height() - 1, width(), 1), toQColor(AppColors::border()));
}

// ---- ExportScreen ----

ExportScreen::ExportScreen(ExportScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("ExportScreen"));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ExportPage"));
    page->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);

    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(20, 8, 20, 24);
    headerColumn->setSpacing(4);
    auto *title = new QLabel(QStringLiteral("Export"));
    QFont titleFont = fontPx(32, QFont::Bold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::text()).name(QColor::HexArgb)));
    auto *subtitle = new QLabel(QStringLiteral("Share your Bible study"));
    subtitle->setFont(fontPx(14));
    subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::textSecondary()).name(QColor::HexArgb)));
    headerColumn->addWidget(title);
    headerColumn->addWidget(subtitle);
    column->addWidget(header);

    struct FormatRow
    {
        const char *title;
        const char *subtitle;
        const char *icon;
        QString value;
    };
    const FormatRow formats[] = {
        {"PDF Document", "Best for printing and sharing", "description", StudyExportFormat::pdf},
        {"Image (PNG)", "Perfect for social media", "image", StudyExportFormat::image},
        {"Plain Text", "Easy to copy and paste", "share", StudyExportFormat::text},
    };
    auto *formatColumn = new QWidget;
    auto *formatLayout = new QVBoxLayout(formatColumn);
    formatLayout->setContentsMargins(0, 0, 0, 0);
    formatLayout->setSpacing(10);
    for (const FormatRow &row : formats) {
        // Copied into a local that the lambda then holds by value: the formats array is gone when
        // the constructor returns, long before a tap can come.
        const QString value = row.value;
        auto *option = new _FormatOption(QString::fromUtf8(row.title), QString::fromUtf8(row.subtitle), QString::fromUtf8(row.icon),
            [this, value] { setFormat(value); });
        m_formats << option;
        m_formatValues << value;
        formatLayout->addWidget(option);
    }
    column->addWidget(new _Section(QStringLiteral("Export Format"), formatColumn));

    struct ContentRow
    {
        const char *label;
        const char *icon;
        QString key;
    };
    // The row order is a contract with chipCounts in rebuild: All, Topics, References, Notes. A
    // chip added here needs its count at the same index there, or the numbers land on the wrong
    // chips.
    const ContentRow contents[] = {
        {"All", "check_circle", StudyExportContent::all},
        {"Topics", "sell", StudyExportContent::topics},
        {"References", "link", StudyExportContent::references},
        {"Notes", "message", StudyExportContent::notes},
    };
    auto *wrap = new ExportChipWrap(10);
    for (const ContentRow &row : contents) {
        const QString key = row.key;
        auto *chip = new _ContentOption(QString::fromUtf8(row.label), QString::fromUtf8(row.icon), [this, key] { toggleContent(key); });
        m_contents << chip;
        m_contentKeys << key;
        wrap->add(chip);
    }
    column->addWidget(new _Section(QStringLiteral("Include Content"), wrap));

    // The summary stands on the stained-glass panel.
    auto *summary
        = new DecorationPanel([] { return stainedGlassPanelDecoration(AppColors::surface(), kExportCardRadius, AppColors::border()); });
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(16, 16, 16, 16);
    summaryColumn->setSpacing(0);
    // This order has to match the rows array in rebuild, which fills the labels by index.
    for (const char *label : {"Passages", "Topics tagged", "Cross-references", "Study notes"}) {
        auto *row = new _SummaryRow(QString::fromUtf8(label));
        m_summary << row;
        summaryColumn->addWidget(row);
    }
    column->addWidget(new _Section(QStringLiteral("Summary"), summary));

    auto *buttonBox = new QWidget;
    auto *buttonLayout = new QVBoxLayout(buttonBox);
    buttonLayout->setContentsMargins(20, 16, 20, 16);
    m_exportButton = new ExportStudyButton([this] { handleExport(); });
    buttonLayout->addWidget(m_exportButton);
    column->addWidget(buttonBox);
    column->addStretch(1);
    scroll->setWidget(page);

    // With this as the context object the connection ends when the page is destroyed, so the store
    // cannot call into a dead page. The rebuild that follows fills the widgets at once instead of
    // waiting for the first change.
    connect(&study(), &BibleStudyStore::changed, this, [this] { rebuild(); });
    rebuild();
}

// A store given in the deps wins over the application's. The change signal, the counts and the
// exported data all go through here, so they come from the same source.
BibleStudyStore &ExportScreen::study() const
{
    return m_deps.study ? *m_deps.study : AppStores::instance().study();
}

QString ExportScreen::fontFamily() const
{
    return m_deps.fontFamily ? m_deps.fontFamily() : AppStores::instance().reading().fontFamily();
}

void ExportScreen::setFormat(const QString &format)
{
    m_format = format;
    rebuild();
}

// A tap can alter more than its own key, for example choosing Topics also clears All, so the whole
// page is refreshed rather than one chip.
void ExportScreen::toggleContent(const QString &key)
{
    m_selection.toggle(key);
    rebuild();
}

// Derives everything anew from the store, m_format and m_selection and keeps no state of its own,
// so it may be called again at any time once the constructor has made the widgets.
void ExportScreen::rebuild()
{
    const StudyExportCounts counts = StudyExportCounts::of(study().currentSnapshot());
    for (int i = 0; i < m_formats.size(); ++i) {
        m_formats[i]->setSelected(m_formatValues[i] == m_format);
    }
    // With 3 topics, 5 references and 2 notes the All chip shows 10. Passages are counted only in
    // the summary, although an export of "all" includes them.
    const int chipCounts[] = {counts.allContent(), counts.topics, counts.references, counts.notes};
    for (int i = 0; i < m_contents.size(); ++i) {
        const QString &key = m_contentKeys[i];
        const bool selected = key == StudyExportContent::all ? m_selection.holdsAll() : m_selection.shows(key);
        m_contents[i]->setState(chipCounts[i], selected);
    }
    const int rows[] = {counts.passages, counts.topics, counts.references, counts.notes};
    for (int i = 0; i < m_summary.size(); ++i) {
        m_summary[i]->setValue(QString::number(rows[i]));
    }
}

void ExportScreen::handleExport()
{
    // The flag is set in runExport and stays set through both dialogs and the file chooser. Each
    // return taken there with the page alive clears it first, and a new one must do the same, or
    // the button stays dead.
    if (m_exporting) {
        return;
    }
    fireAndForget(runExport(QPointer<ExportScreen>(this)));
}

// Works through a QPointer instead of this, because the page can be destroyed while a dialog is
// open. After each wait the pointer has to be tested before it is used again.
Task<> ExportScreen::runExport(QPointer<ExportScreen> screen)
{
    screen->m_exporting = true;
    // Format and selection are copied, so the file matches what the confirmation said even if the
    // page's choice changes meanwhile. The study data is not: it is read after the path is chosen,
    // so edits made up to then are exported.
    const QString format = screen->m_format;
    const StudyExportSelection selection = screen->m_selection;
    AlertDialogSpec confirm;
    confirm.title = QStringLiteral("Export Study");
    confirm.message = studyExportConfirmation(format, selection);
    confirm.objectName = QStringLiteral("ExportConfirmDialog");
    confirm.actions = {AlertAction{QStringLiteral("Cancel"), 0, AlertAction::Tone::plain, AppColors::textMuted()},
        AlertAction{QStringLiteral("Export"), 1, AlertAction::Tone::primary}};
    auto confirmTask = showAlertDialog(screen, std::move(confirm));
    const std::optional<int> answer = co_await confirmTask;
    if (!screen) {
        co_return;
    }
    // An empty optional is not equal to 1 either, so no answer is treated like Cancel.
    if (answer != 1) {
        screen->m_exporting = false;
        co_return;
    }

    // Read once, so the suggested file name and the date inside the document agree even if
    // midnight passes while the chooser is open.
    const QDate today = screen->m_deps.today ? screen->m_deps.today() : QDate::currentDate();
    const QString suggested
        = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(studyExportDefaultFileName(format, today));
    const QString filter = exportFilterFor(format);
    const QString path = screen->m_deps.chooseSavePath
        ? screen->m_deps.chooseSavePath(screen, suggested, filter)
        : QFileDialog::getSaveFileName(screen, QStringLiteral("Export Study"), suggested, filter);
    // The system chooser runs its own event loop, in which the page can be destroyed, so the
    // pointer is tested again although nothing was awaited.
    if (!screen) {
        co_return;
    }
    if (path.isEmpty()) {
        screen->m_exporting = false;
        co_return;
    }

    const StudyExportDocument document = buildStudyExportDocument(screen->study().currentSnapshot(), selection, today);
    const StudyExportWriteResult written = writeStudyExport(document, format, path, screen->fontFamily());
    // On failure m_lastWritten is left as it was, so it still names the files of the last export
    // that succeeded.
    if (!written.ok) {
        screen->m_exporting = false;
        SnackHost::show(screen, SnackSpec{ExportScreen::kFailureSnack});
        co_return;
    }
    screen->m_lastWritten = written.files;

    AlertDialogSpec success;
    success.title = QStringLiteral("Success");
    success.message = QStringLiteral("Your study has been prepared for export!");
    success.objectName = QStringLiteral("ExportSuccessDialog");
    success.actions = {AlertAction{QStringLiteral("Close"), 0, AlertAction::Tone::primary}};
    auto successTask = showAlertDialog(screen, std::move(success));
    // The flag is cleared only after this dialog closes, so until then another tap on the button
    // does nothing.
    co_await successTask;
    if (screen) {
        screen->m_exporting = false;
    }
}

void registerExportScreen(ScreenFactory &screens)
{
    // Made without deps, so the page falls back to the application's stores, the system file
    // chooser and the current date.
    screens.registerScreen(QStringLiteral("ExportScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new ExportScreen(); });
}
