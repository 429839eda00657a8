/*
 * Builds a keyboard-navigable list of translations in one pass and reports picks through
 * callbacks. The constructor filters and groups the translations, then lays out a caption and rows
 * for each group and a footer at the end. Which row is current or second is fixed at that point,
 * so a different choice needs a new list. Rows and footer also go into m_chain in visual order;
 * rowFor searches it, and eventFilter uses it to move the focus and to turn keys into clicks.
 */
#include "features/bible/presentation/widgets/translation_picker_list.h"

#include "constants/bible_translations.h"
#include "services/backend/backend_config.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <QVBoxLayout>
#include <algorithm>

namespace {

// paintEvent places its texts at fixed offsets for this height: the name from 7 to 29, the detail
// line from 28 to 46.
constexpr int kRowHeight = 52;
constexpr double kListPadX = 16.0;

// Paints a whole row itself from a copy of the translation and two flags that do not change, so it
// needs no child widgets and keeps no tie to the list's options.
class TranslationRow : public QAbstractButton
{
public:
    TranslationRow(const BibleTranslation &translation, bool current, bool second, QWidget *parent)
        : QAbstractButton(parent)
        , m_translation(translation)
        , m_current(current)
        , m_second(second)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kRowHeight);
        // Makes Qt repaint the row when the pointer enters or leaves; the wash in paintEvent
        // depends on underMouse().
        setAttribute(Qt::WA_Hover);
        setCheckable(false);
        // The online tag is painted, not a widget, so a screen reader learns of it only through
        // this name, as in "Name, ABC, Online".
        setAccessibleName(translation.name + QStringLiteral(", ") + translation.label()
            + (isReadOnline(translation) ? QStringLiteral(", Online") : QString()));
        // Without a backend a text read online cannot open at all; the row says why.
        if (isReadOnline(translation) && !isBackendConfigured()) {
            setToolTip(BackendConfig::kNotConfiguredMessage);
            setAccessibleDescription(BackendConfig::kNotConfiguredMessage);
        }
    }

    QSize sizeHint() const override { return {240, kRowHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        if (hasFocus() || underMouse() || isDown()) {
            QColor wash = toQColor(AppColors::primary());
            // Focus wins over hover and press, so the keyboard position stays the stronger mark
            // when the pointer rests on a row.
            wash.setAlphaF(hasFocus() ? 0.14 : 0.08);
            painter.fillRect(box, wash);
        }
        const QColor text = toQColor(AppColors::text());
        const QColor muted = toQColor(AppColors::textMuted());
        const QColor primary = toQColor(AppColors::primary());
        QFont title = fontPx(15);
        title.setWeight(m_current ? QFont::Bold : QFont::Medium);
        QFont small = fontPx(12);
        // Room for the mark is kept on rows without one too, so names end at the same place. In a
        // row 240 wide the text runs from 16 to 200 and the mark from 204 to 224.
        const double right = box.right() - kListPadX - 24;
        painter.setFont(title);
        painter.setPen(m_current ? primary : text);
        // Measured with the painter's current font, so the title font has to be set before this,
        // bold or not.
        const QString name = painter.fontMetrics().elidedText(m_translation.name, Qt::ElideRight, int(right - kListPadX));
        painter.drawText(QRectF(kListPadX, 7, right - kListPadX, 22), Qt::AlignLeft | Qt::AlignVCenter, name);
        painter.setFont(small);
        painter.setPen(muted);
        QString detail = m_translation.label();
        if (m_second) {
            detail += QStringLiteral(" · beside");
        }
        painter.drawText(QRectF(kListPadX, 28, right - kListPadX, 18), Qt::AlignLeft | Qt::AlignVCenter, detail);
        // Has to be measured while the small font is still set. A detail text 30 px wide puts the
        // tag at 16 + 30 + 8 = 54.
        double tagLeft = kListPadX + painter.fontMetrics().horizontalAdvance(detail) + 8;
        if (isReadOnline(m_translation)) {
            QFont tagFont = fontPx(10.5);
            tagFont.setWeight(QFont::Bold);
            // Leaves 6 px on either side of the word. The tag is 15 high with a radius of 7.5,
            // which makes its ends half circles.
            const double width = QFontMetricsF(tagFont).horizontalAdvance(QStringLiteral("Online")) + 12;
            const QRectF tag(tagLeft, 30, width, 15);
            QPainterPath path;
            path.addRoundedRect(tag, 7.5, 7.5);
            QColor fill = primary;
            fill.setAlphaF(0.12);
            painter.fillPath(path, fill);
            painter.setFont(tagFont);
            painter.setPen(primary);
            painter.drawText(tag, Qt::AlignCenter, QStringLiteral("Online"));
        }
        // On a row that is both current and second the check mark is drawn; the detail line still
        // carries the second text's note.
        if (m_current || m_second) {
            const QRectF check(box.right() - kListPadX - 20, (box.height() - 20) / 2, 20, 20);
            MaterialIcons::paint(painter, check, m_current ? QStringLiteral("check") : QStringLiteral("view_agenda"), primary, 20);
        }
    }

private:
    BibleTranslation m_translation;
    bool m_current;
    bool m_second;
};

// The last stop of the list: a plain text button that shares the rows' focus wash, so the keyboard
// position looks the same here.
class FooterButton : public QAbstractButton
{
public:
    explicit FooterButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(QStringLiteral("Translation copyright notices"));
        setAccessibleName(text());
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(44);
    }
    QSize sizeHint() const override { return {240, 44}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (hasFocus()) {
            QColor wash = toQColor(AppColors::primary());
            wash.setAlphaF(0.14);
            painter.fillRect(rect(), wash);
        }
        QFont font = fontPx(13);
        font.setUnderline(underMouse());
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

TranslationPickerList::TranslationPickerList(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(0);

    // These pointers serve only while the constructor runs; each row copies its translation and
    // each click handler its id.
    QList<const BibleTranslation *> shown;
    for (const BibleTranslation &translation : bibleReadingTranslations()) {
        if (!m_options.wholeCanonOnly || translation.wholeCanon) {
            shown.append(&translation);
        }
    }
    // Ids are compared in lower case, so a caller may pass "KJV" or "kjv"; a catalogue id
    // containing capitals would match neither.
    const QString current = m_options.currentId.toLower();
    const QString second = m_options.secondId.value_or(QString()).toLower();
    // Without a callback for the second text no row is marked as second, even when a second id was
    // given.
    const bool offersSecond = bool(m_options.onSelectSecond);
    for (const TranslationGroup &group : groupTranslations(shown)) {
        auto *caption = new QLabel(group.title.toUpper(), this);
        QFont font = fontPx(10.5);
        font.setWeight(QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        caption->setFont(font);
        caption->setContentsMargins(int(kListPadX), 10, int(kListPadX), 4);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, toQColor(AppColors::textMuted()));
        // The caption takes its colour once, here, while the rows ask for theirs at each paint.
        caption->setPalette(palette);
        column->addWidget(caption);
        for (const BibleTranslation *translation : group.translations) {
            const bool isCurrent = translation->id == current;
            auto *row = new TranslationRow(*translation, isCurrent, offersSecond && translation->id == second, this);
            // The object name carries the id and is the key rowFor looks for; changing it breaks
            // that lookup.
            row->setObjectName(translation->id);
            const QString id = translation->id;
            connect(row, &QAbstractButton::clicked, this, [this, id] {
                if (m_options.onSelect) {
                    m_options.onSelect(id);
                }
            });
            // The filter sees a key before the row does, ahead of QAbstractButton's own handling
            // of arrows and Space.
            row->installEventFilter(this);
            column->addWidget(row);
            m_chain.append(row);
        }
    }
    auto *footer = new FooterButton(this);
    connect(footer, &QAbstractButton::clicked, this, [this] {
        if (m_options.onCopyrights) {
            m_options.onCopyrights();
        }
    });
    footer->installEventFilter(this);
    column->addWidget(footer);
    // Appended last, so Down on the final row leads to the footer.
    m_chain.append(footer);
}

QAbstractButton *TranslationPickerList::rowFor(const QString &id) const
{
    for (QAbstractButton *row : m_chain) {
        // The argument is lowered as in the constructor, so the lookup ignores its case.
        if (row->objectName() == id.toLower()) {
            return row;
        }
    }
    return nullptr;
}

bool TranslationPickerList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Gives -1 for an object outside the chain; its keys then pass through untouched.
        const int at = m_chain.indexOf(qobject_cast<QAbstractButton *>(watched));
        int step = 0;
        if (key->key() == Qt::Key_Down) {
            step = 1;
        } else if (key->key() == Qt::Key_Up) {
            step = -1;
        } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
            if (at >= 0) {
                m_chain[at]->click();
                // Consuming the press keeps Space from also pressing the button down, which would
                // bring a second click on release.
                return true;
            }
        }
        if (step != 0 && at >= 0) {
            // The focus stops at the ends and does not wrap. With five rows and the footer, Down
            // on index 5 gives 6, held to 5, and Up on index 0 stays at 0. The key is consumed
            // there as well, so it does not travel on to a parent.
            const int next = std::clamp(at + step, 0, int(m_chain.size()) - 1);
            m_chain[next]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
