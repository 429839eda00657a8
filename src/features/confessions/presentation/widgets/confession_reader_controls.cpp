/*
 * Builds the controls of a confession's reading page: the hero with title, origin and date, the
 * backlinks, an optional quiz card, and a row with the search field and the division picker.
 * buildConfessionReaderControls() stacks them in that order and asks confessionControlsPlan() for
 * the search hint and whether the picker shows. The search field and the picker report to the
 * caller through callbacks, which may be empty. The line edit and the hero's backlink are made
 * elsewhere and become children of the widgets that show them.
 */
#include "features/confessions/presentation/widgets/confession_reader_controls.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/domain/confession_reader_helpers.h"
#include "features/confessions/domain/confession_reader_page.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "features/confessions/presentation/widgets/confession_reader_quiz_card.h"
#include "features/confessions/presentation/widgets/confession_related.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/confession_serif.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/history_backlink.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

namespace {

QLabel *serifLabel(const QString &text, const ConfessionTextStyle &style, QWidget *parent)
{
    // The serif style carries a QColor while plainTextLabel() takes the app's own colour type,
    // hence the conversion.
    QLabel *label = plainTextLabel(text, style.font, fromQColor(style.color), parent, true);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

// The short rule above the date.
class HeroRule : public QWidget
{
public:
    explicit HeroRule(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(40, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The colour is read at each paint, so after a change of palette a repaint is enough.
        painter.fillRect(rect(), toQColor(AppColors::primary().withOpacity(0.5)));
    }
};

// A rounded box tinted with the primary colour.
class NoteBox : public QWidget
{
public:
    explicit NoteBox(QWidget *parent)
        : QWidget(parent)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(AppColors::primary().withOpacity(0.25)), 1));
        painter.setBrush(toQColor(AppColors::primary().withOpacity(0.08)));
        // Moved in by half the pen's width, so the 1-pixel border falls on whole pixels and isn't
        // cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

} // namespace

// --- ConfessionReaderHero ---------------------------------------------------------------

ConfessionReaderHero::ConfessionReaderHero(const ConfessionDocument &document, QWidget *backlink, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionReaderHero"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(6);

    auto *emblem = new ConfessionEmblem(document.meta, 68, this);
    column->addWidget(emblem, 0, Qt::AlignHCenter);
    QLabel *title = serifLabel(document.meta.title, confessionSerif(26, {.fontWeight = QFont::DemiBold}), this);
    title->setObjectName(QStringLiteral("title"));
    column->addWidget(title);

    const ConfessionDisplayMeta meta = ConfessionDisplayMeta::forMeta(document.meta);
    // Optional parts are never added when they are missing, rather than added empty, so the column
    // leaves no gap for them.
    if (meta.origin) {
        ConfessionTextStyle style = confessionSerif(15, {.color = toQColor(AppColors::primary()), .fontWeight = QFont::Medium});
        style.font.setItalic(true);
        QLabel *origin = serifLabel(*meta.origin, style, this);
        origin->setObjectName(QStringLiteral("origin"));
        column->addWidget(origin);
    }
    if (!meta.dateLabel.isEmpty()) {
        // The rule belongs to the date: without a date label neither is added.
        column->addWidget(new HeroRule(this), 0, Qt::AlignHCenter);
        QLabel *date = plainTextLabel(meta.dateLabel, fontPx(13, QFont::DemiBold), AppColors::textMuted(), this);
        date->setObjectName(QStringLiteral("date"));
        date->setAlignment(Qt::AlignHCenter);
        column->addWidget(date);
    }
    if (backlink) {
        // Makes the hero the link's owner, so it is deleted with the hero.
        backlink->setParent(this);
        column->addWidget(backlink, 0, Qt::AlignHCenter);
    }
    // A document that has a modern text never gets the note; for the others
    // confessionSpellingNote() decides, and an empty result adds no box.
    const std::optional<QString> note = document.hasModernText() ? std::nullopt : confessionSpellingNote(document);
    if (note) {
        auto *box = new NoteBox(this);
        box->setObjectName(QStringLiteral("spellingNote"));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(8);
        auto *quill = new QLabel(box);
        quill->setPixmap(MaterialIcons::icon(QStringLiteral("history_edu"), toQColor(AppColors::primary()), 16).pixmap(16, 16));
        row->addWidget(quill, 0, Qt::AlignTop);
        // The stretch of 1 gives the text all the width that the icon leaves.
        row->addWidget(plainTextLabel(*note, fontPx(12), AppColors::textSecondary(), box, true), 1);
        column->addSpacing(4);
        column->addWidget(box);
        m_note = box;
    }
}

// --- ConfessionReaderSearchField --------------------------------------------------------

ConfessionReaderSearchField::ConfessionReaderSearchField(
    QLineEdit *field, const QString &hint, std::function<void(const QString &)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_field(field)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("ConfessionReaderSearchField"));
    setMinimumHeight(46);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 6, 0);
    row->setSpacing(8);
    auto *icon = new QLabel(this);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("search"), toQColor(AppColors::textMuted()), 20).pixmap(20, 20));
    row->addWidget(icon);

    // The line edit comes from the caller, so its frame, colours and font are set here to suit the
    // box that paintEvent() draws around it.
    field->setParent(this);
    field->setFrame(false);
    field->setPlaceholderText(hint);
    QPalette palette = field->palette();
    palette.setColor(QPalette::PlaceholderText, toQColor(AppColors::textMuted()));
    palette.setColor(QPalette::Text, toQColor(AppColors::text()));
    // The field's own background would cover the rounded box painted behind it, so it is made
    // transparent.
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    field->setFont(fontPx(15));
    field->disconnect(this);
    // textEdited follows the user's typing but not setText(), so filling the field from code
    // doesn't report a new query.
    connect(field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_onChanged)
            m_onChanged(text);
    });
    // Focus changes happen in the child, while the border that shows them is painted by this
    // widget, so the child's events have to be watched.
    field->installEventFilter(this);
    row->addWidget(field, 1);

    // Clearing a line edit from code sends no textEdited, so the empty query is reported here by
    // hand.
    m_clear = new SearchClearButton(field, [this] {
        if (m_onChanged)
            m_onChanged(QString());
    });
    m_clear->setParent(this);
    row->addWidget(m_clear);
}

bool ConfessionReaderSearchField::eventFilter(QObject *watched, QEvent *event)
{
    // Only asks for a repaint and doesn't consume the event, so the line edit still handles its
    // focus as usual.
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void ConfessionReaderSearchField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = m_field && m_field->hasFocus();
    painter.setPen(QPen(toQColor(focused ? AppColors::primary() : AppColors::border()), focused ? 1.5 : 1));
    painter.setBrush(toQColor(AppColors::surface()));
    // The inset is half the focused pen of 1.5, so the thicker border fits. Using it for the
    // 1-pixel border too keeps the box from moving when the focus changes.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
}

// --- ConfessionReaderDivisionPicker -----------------------------------------------------

ConfessionReaderDivisionPicker::ConfessionReaderDivisionPicker(const ConfessionDocument &document, const ConfessionChapter &chapterInView,
    bool wholeDocument, std::function<void(const ConfessionChapter &)> onChooseChapter, std::function<void()> onChooseAll, QWidget *parent)
    : QComboBox(parent)
    , m_document(document)
    , m_onChooseChapter(std::move(onChooseChapter))
    , m_onChooseAll(std::move(onChooseAll))
{
    setObjectName(QStringLiteral("ConfessionReaderDivisionPicker"));
    // The width hint comes from the minimum of eight characters set below and not from the longest
    // entry, so a long chapter title can't squeeze the search field beside it.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFont(fontPx(14));
    for (const ConfessionPickerItem &item : confessionPickerItems(document))
        addItem(item.text, item.value);
    // findData() gives -1 for a value that isn't in the list; max() turns that into 0, the first
    // entry, so a filled picker never starts without a selection.
    setCurrentIndex(std::max(0, findData(confessionPickerValue(wholeDocument, chapterInView))));
    // activated comes only from the user's choice, so the setCurrentIndex() calls here and in
    // choose() don't call back. It also comes when the current entry is picked again, which
    // reports that choice once more.
    connect(this, &QComboBox::activated, this, [this](int index) { choose(itemData(index).toInt()); });
}

int ConfessionReaderDivisionPicker::value() const
{
    // With no entry selected the data is an invalid QVariant, which toInt() reads as 0, the value
    // that choose() treats as the whole document.
    return currentData().toInt();
}

void ConfessionReaderDivisionPicker::choose(int value)
{
    // Selects the entry before any callback runs, so value() already gives the new choice inside
    // it. A value that isn't in the list selects the first entry.
    setCurrentIndex(std::max(0, findData(value)));
    // 0 means the whole document. Any other value is looked up in the stored document, and one
    // that has no chapter calls nothing.
    if (value == 0) {
        if (m_onChooseAll)
            m_onChooseAll();
        return;
    }
    if (const std::optional<ConfessionChapter> chapter = confessionPickerChoice(m_document, value); chapter && m_onChooseChapter)
        m_onChooseChapter(*chapter);
}

// Paints the closed picker entirely by hand, without the style's own combo box drawing, so text,
// border and arrow all have to be drawn here.
void ConfessionReaderDivisionPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    // Leaves 12 pixels on the left and 34 on the right. At a width of 200 the text runs from 12 to
    // 166 and the arrow from 170 to 192, so a gap of 4 stays between them.
    const QRectF textBox = QRectF(rect()).adjusted(12, 0, -34, 0);
    // The closed text is asked for by value, apart from the entry's text in the list, so the two
    // may differ.
    const QString closed = confessionPickerClosedText(m_document, value());
    painter.setFont(font());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(
        textBox, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font()).elidedText(closed, Qt::ElideRight, int(textBox.width())));
    MaterialIcons::paint(
        painter, QRectF(width() - 30, 0, 22, height()), QStringLiteral("expand_more"), toQColor(AppColors::textSecondary()), 22);
}

// --- buildConfessionReaderControls ------------------------------------------------------

QWidget *buildConfessionReaderControls(const ConfessionReaderControlsInputs &inputs, QWidget *parent)
{
    auto *controls = new QWidget(parent);
    controls->setObjectName(QStringLiteral("ConfessionReaderControls"));
    auto *column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    // The column has no spacing of its own; each gap is added by hand, so leaving out the quiz
    // card also leaves out the 16 pixels after it.
    column->setSpacing(0);

    const ConfessionDocument &document = inputs.document;
    // The hero accepts a null backlink and then leaves it out, so the result is passed on
    // unchecked.
    column->addWidget(new ConfessionReaderHero(document, historyBacklinkFor(HistoryBacklinkSubject::creed, document.meta.id), controls));
    column->addWidget(new ConfessionBacklinks(document.meta.id, controls));
    column->addSpacing(12);
    // An empty callback means that the page has no quiz to open, so no card is made.
    if (inputs.onOpenQuiz) {
        auto *quiz = new ConfessionReaderQuizCard(document, inputs.onOpenQuiz, {}, controls);
        quiz->setObjectName(QStringLiteral("ConfessionReaderQuizCard"));
        column->addWidget(quiz);
        column->addSpacing(16);
    }

    const ConfessionControlsPlan plan = confessionControlsPlan(document, inputs.query);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // The line edit becomes a descendant of these controls and is deleted with them, so a caller
    // that wants to keep it for a rebuild must take it out first. It shares the row with the
    // picker at equal stretch, and either one alone fills the row.
    if (inputs.searchField)
        row->addWidget(new ConfessionReaderSearchField(inputs.searchField, plan.searchHint, inputs.onSearchChanged, controls), 1);
    if (plan.showPicker) {
        row->addWidget(new ConfessionReaderDivisionPicker(
                           document, inputs.chapterInView, inputs.wholeDocument, inputs.onChooseChapter, inputs.onChooseAll, controls),
            1);
    }
    column->addLayout(row);
    column->addSpacing(16);
    return controls;
}
