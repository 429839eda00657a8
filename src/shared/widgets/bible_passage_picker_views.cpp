/*
 * Builds and paints the small parts of the passage picker and supplies the styles and labels of
 * its number grids. The widgets take their texts and callbacks at construction and keep no
 * selection of their own: a tap goes straight to the callback. Painted parts read AppColors on
 * every paint, while grid styles and labels take their colours when they are made. The verse card
 * draws its number list and style from the free functions at the end.
 */
#include "shared/widgets/bible_passage_picker_views.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/book_picker_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

PickerCloseButton::PickerCloseButton(std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
{
    setOnTap(std::move(onTap));
    setToolTip(QStringLiteral("Close"));
    markAsSemanticButton(this, QStringLiteral("Close"));
    setFixedSize(36, 36);
}

void PickerCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The circle is 27 px across inside the 36 px widget, so the area that takes the tap is larger
    // than what is drawn. The half pixel puts the 1 px border on whole pixels.
    const QRectF circle = QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(underMouse() ? AppColors::surfaceLight() : AppColors::surface()));
    painter.drawEllipse(circle);
    MaterialIcons::paint(painter, QRectF(9, 9, 18, 18), QStringLiteral("close"), toQColor(AppColors::textSecondary()), 18);
}

PickerSearchEntry::PickerSearchEntry(std::function<void()> open, QWidget *parent)
    : KitChip(std::move(open), parent)
{
    setText(QStringLiteral("Search words or a reference"));
    // The spoken name says what the control is for, since the visible text is only a hint like
    // that of a real field.
    setAccessibleName(QStringLiteral("Search the Bible"));
    setFont(fontPx(14));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PickerSearchEntry::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, toQColor(AppColors::background()), 12);
    const QColor muted = toQColor(AppColors::textMuted());
    paintInk(painter, box, 12, muted);
    MaterialIcons::paint(painter, QRectF(12, 0, 20, height()), QStringLiteral("search"), muted, 20);
    painter.setFont(font());
    painter.setPen(muted);
    // The text starts at 40, which is 12 of margin, 20 of icon and 8 of gap; taking 52 off the
    // width leaves 12 free on the right. The hint is shortened to this box when the widget is
    // narrow.
    const QRectF textBox(40, 0, width() - 52, height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, textBox.width()));
}

// Shows the place it is given and has no setter for it, so a new place needs a new header. A
// missing chapter is shown as a dash, while the verse is a plain number and is always shown. Each
// field opens its own stage through its callback.
PickerLocationHeader::PickerLocationHeader(const QString &bookName, std::optional<int> chapter, int verse,
    std::function<void()> openChapters, std::function<void()> openVerses, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    auto *name = pickerLabel(bookName, 17, QFont::DemiBold, AppColors::text(), this);
    column->addWidget(name);
    auto *fields = new QHBoxLayout;
    fields->setSpacing(10);
    m_chapter = new PassageLocationField(
        QStringLiteral("Chapter"), chapter ? QString::number(*chapter) : QStringLiteral("—"), std::move(openChapters), false, this);
    m_verse = new PassageLocationField(QStringLiteral("Verse"), QString::number(verse), std::move(openVerses), false, this);
    // Equal stretch keeps both fields the same width whatever their values are.
    fields->addWidget(m_chapter, 1);
    fields->addWidget(m_verse, 1);
    column->addLayout(fields);
    setObjectName(QStringLiteral("picker-location-header"));
}

void PickerLocationHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::primary().withOpacity(0.25)), 1));
    painter.setBrush(toQColor(AppColors::primary().withOpacity(0.08)));
    painter.drawRoundedRect(box, 16, 16);
}

PickerVerseCard::PickerVerseCard(int verses, std::function<void(int verse)> onTap, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto *title = pickerLabel(QStringLiteral("Select a verse"), 13, QFont::DemiBold, AppColors::primary(), this);
    column->addWidget(title);
    // Cells are counted from 0 and verses from 1, so a tap on cell 0 reports verse 1 and cell 15
    // reports verse 16. This holds only while pickerNumbers() starts at 1 and leaves no gaps. The
    // check lets the card be made with an empty callback, which would throw if called.
    m_grid = new CellGrid(
        pickerNumbers(verses), pickerVerseGridStyle(),
        [onTap = std::move(onTap)](int index, QPointF) {
            if (onTap) {
                onTap(index + 1);
            }
        },
        this);
    column->addWidget(m_grid);
}

void PickerVerseCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surfaceLight()), 14);
}

PickerBookInsightsRow::PickerBookInsightsRow(const QString &bookName, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_bookName(bookName)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markAsSemanticButton(this, QStringLiteral("Overview of ") + bookName);
}

void PickerBookInsightsRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The fill follows the pointer, so the row lightens while the mouse is over it.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
        toQColor(underMouse() ? AppColors::surfaceLight() : AppColors::surface()), 14);
    MaterialIcons::paint(
        painter, QRectF(14, (height() - 22) / 2.0, 22, 22), QStringLiteral("insights"), toQColor(AppColors::primary()), 22);
    // Both lines share this one box, the title aligned to its top and the muted line to its
    // bottom. At the hinted height of 60 it is 40 high, and a lower row would push the lines into
    // each other. The 48 on the left clears the icon, which ends at 36, and the 40 on the right
    // clears the chevron, which starts 34 from the edge.
    const QRectF text(48, 10, width() - 48 - 40, height() - 20);
    painter.setFont(fontPx(15, QFont::DemiBold));
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QStringLiteral("Overview of ") + m_bookName);
    painter.setFont(fontPx(12));
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, QStringLiteral("Key terms, topics and where they cluster"));
    MaterialIcons::paint(painter, QRectF(width() - 34, (height() - 20) / 2.0, 20, 20), QStringLiteral("chevron_right"),
        toQColor(AppColors::textMuted()), 20);
}

QLabel *pickerLabel(const QString &text, int px, int weight, Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // QLabel otherwise detects rich text by itself, and a name containing markup would be rendered
    // instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setFont(fontPx(px, QFont::Weight(weight)));
    setTextColor(label, color);
    return label;
}

QWidget *pickerProgress(int padding, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, padding, 0, padding);
    auto *spinner = new QProgressBar(box);
    // An equal minimum and maximum of 0 puts QProgressBar in its busy state, which shows activity
    // without a known amount.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(120, 4);
    spinner->setAccessibleName(QStringLiteral("Loading"));
    // The stretches on both sides keep the fixed-size bar in the middle of any width.
    row->addStretch(1);
    row->addWidget(spinner);
    row->addStretch(1);
    box->setObjectName(QStringLiteral("picker-progress"));
    return box;
}

// Also the base of pickerVerseGridStyle(), so a change to the columns, spacing, font or chosen
// colours here changes the verse grid too.
CellGridStyle pickerChapterGridStyle()
{
    CellGridStyle style;
    style.columns = 8;
    style.cellHeight = 38;
    style.spacing = 6;
    style.fontPx = 13;
    style.weight = QFont::DemiBold;
    style.fill = AppColors::surfaceLight();
    style.ink = AppColors::text();
    style.chosenFill = AppColors::primary();
    style.chosenInk = AppColors::background();
    return style;
}

CellGridStyle pickerVerseGridStyle()
{
    // Only the height, fill and ink differ from the chapter grid. The fill is the plain surface
    // because the verse card behind the cells is already painted in surfaceLight.
    CellGridStyle style = pickerChapterGridStyle();
    style.cellHeight = 32;
    style.fill = AppColors::surface();
    style.ink = AppColors::primary();
    return style;
}

// Built from scratch and not from the chapter style, so the larger stage cells can be changed
// without touching the inline grids.
CellGridStyle pickerStageGridStyle()
{
    CellGridStyle style;
    style.columns = 8;
    style.cellHeight = 48;
    style.spacing = 4;
    style.radius = 10;
    style.fontPx = 16;
    style.weight = QFont::Medium;
    style.fill = AppColors::surfaceLight();
    style.ink = AppColors::text().withOpacity(0.85);
    style.chosenFill = AppColors::primary();
    style.chosenInk = AppColors::background();
    return style;
}

QStringList pickerNumbers(int count)
{
    QStringList numbers;
    // A negative count is raised to 0 for the reservation; the loop then adds nothing, so zero and
    // negative counts both give an empty list.
    numbers.reserve(std::max(0, count));
    for (int n = 1; n <= count; ++n) {
        numbers.append(QString::number(n));
    }
    return numbers;
}
