/*
 * Lets the user pick one letter from the installed library, filtered by search text and
 * traditions. fetch() loads the library and hands back a function that installs it in the page;
 * refilter() turns library, query and m_selected into m_filtered, and makeCard() builds cards by
 * index into that list. A tap on a card's main area answers with its letter; a tap on "Read" opens
 * a preview first and answers if the preview says so. The static pick() functions push the page on
 * a navigator and await the result.
 */
#include "shared/widgets/letter_picker_screen.h"

#include "models/letters/tradition_color.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/letter_storage_service.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/letter_picker_rules.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/letter_preview_sheet.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_builders.h"
#include "shared/widgets/picker_page_push.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A tradition's pill: 12 px bold, 12 × 6 inside; chosen, the tradition's colour at 18 %
// inside a 1.5 px line of it and its name in it; else the surface with the border line.
class _TraditionChip : public PressableBase
{
public:
    // The chip does not change its own state on a tap: onTap reports it, and the owner calls
    // setSelected() with the outcome.
    _TraditionChip(QString tradition, bool selected, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_tradition(std::move(tradition))
        , m_selected(selected)
    {
        setObjectName(QStringLiteral("LetterTraditionChip"));
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, m_tradition);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void setSelected(bool selected)
    {
        if (selected != m_selected) {
            m_selected = selected;
            update();
        }
    }
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font12());
        // Text metrics are fractional and are rounded up so that the name is not cut. The 24 and
        // 12 are the padding of both sides together.
        return QSize(int(std::ceil(metrics.horizontalAdvance(m_tradition))) + 24, int(std::ceil(metrics.height())) + 12);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color tint = traditionColor(m_tradition);
        const double line = m_selected ? 1.5 : 1.0;
        // A pen is centred on its path, so the box moves in by half the line: 0.75 for the chosen
        // chip's 1.5 px, 0.5 otherwise. Without it the outer half of the line would be clipped.
        const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
        painter.setPen(QPen(toQColor(m_selected ? tint : AppColors::border()), line));
        painter.setBrush(toQColor(m_selected ? tint.withOpacity(0.18) : AppColors::surface()));
        // A radius of half the height makes the ends full half circles whatever the font's height.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(font12());
        painter.setPen(toQColor(m_selected ? tint : AppColors::textSecondary()));
        painter.drawText(rect(), Qt::AlignCenter, m_tradition);
    }

private:
    static QFont font12() { return fontPx(12, QFont::Bold); }

    QString m_tradition;
    bool m_selected;
};

// The "Read" end of a card: a book icon and "Read" in the primary colour.
class LetterReadArea : public PressableBase
{
public:
    LetterReadArea(std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
    {
        setObjectName(QStringLiteral("LetterPickerRead"));
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, QStringLiteral("Read"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override
    {
        // The width is the text plus 18 for the icon, 4 between them and 28 for a margin of 14 on
        // each side. paintEvent() uses the same numbers, so they must change together.
        return QSize(int(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(QStringLiteral("Read")))) + 18 + 4 + 28, 46);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = toQColor(AppColors::primary());
        // Centred vertically for any height the layout gives: at 46 the icon starts at 14.
        MaterialIcons::paint(painter, QRectF(14, (height() - 18) / 2.0, 18, 18), QStringLiteral("menu_book"), ink, 18);
        painter.setFont(labelFont());
        painter.setPen(ink);
        // The text starts at 14 + 18 + 4 = 36 and its box runs to the right edge, over the margin
        // there, which leaves slack for rounding.
        painter.drawText(QRectF(14 + 18 + 4, 0, width() - 36, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Read"));
    }

private:
    static QFont labelFont() { return fontPx(13, QFont::Bold); }
};

// The main area of a card: a press anywhere on it picks the letter.
class LetterPickArea : public PressableBase
{
public:
    // Paints nothing itself; the card's background and the child labels are what is seen. The name
    // serves as the semantic button's label.
    LetterPickArea(std::function<void()> onTap, const QString &name, QWidget *parent)
        : PressableBase(parent)
    {
        setObjectName(QStringLiteral("LetterPickerPick"));
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, name);
    }
};

} // namespace

// --- Tradition row ---------------------------------------------------------------

LetterPickerTraditionRow::LetterPickerTraditionRow(
    QStringList traditions, QStringList selected, std::function<void(const QString &)> onToggle, QWidget *parent)
    : QScrollArea(parent)
    , m_traditions(std::move(traditions))
{
    setObjectName(QStringLiteral("LetterPickerTraditionRow"));
    setFixedHeight(44);
    setFrameShape(QFrame::NoFrame);
    // The strip grows to the viewport's width when the chips are narrower, and scrolls when they
    // are wider.
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto *strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(8);
    for (const QString &tradition : m_traditions) {
        // Chips are appended in the order of m_traditions, one for each entry; setSelected() and
        // chip() rely on equal indices. The tap handler holds copies of onToggle and the name
        // because it outlives this constructor.
        auto *chip = new _TraditionChip(
            tradition, selected.contains(tradition),
            [onToggle, tradition] {
                if (onToggle) {
                    onToggle(tradition);
                }
            },
            strip);
        m_chips.append(chip);
        row->addWidget(chip, 0, Qt::AlignVCenter);
    }
    // Takes the spare width, so that a few chips stay together at the left.
    row->addStretch(1);
    // The scroll area takes ownership of the strip.
    setWidget(strip);
    // Needed a second time: QScrollArea::setWidget() turns the widget's background fill on, which
    // would hide what lies behind the row.
    strip->setAutoFillBackground(false);
}

void LetterPickerTraditionRow::setSelected(const QStringList &selected)
{
    for (int i = 0; i < m_chips.size(); ++i) {
        // The cast holds because the constructor puts nothing but _TraditionChip objects into
        // m_chips.
        static_cast<_TraditionChip *>(m_chips[i])->setSelected(selected.contains(m_traditions[i]));
    }
}

QWidget *LetterPickerTraditionRow::chip(const QString &tradition) const
{
    const qsizetype at = m_traditions.indexOf(tradition);
    // An unknown tradition gives null rather than an index of -1 into m_chips.
    return at < 0 ? nullptr : m_chips.at(at);
}

// --- Card ------------------------------------------------------------------------

LetterPickerCard::LetterPickerCard(
    Letter letter, std::optional<QString> portrait, std::function<void()> onPick, std::function<void()> onRead, QWidget *parent)
    : QWidget(parent)
    , m_letter(std::move(letter))
{
    setObjectName(QStringLiteral("LetterPickerCard"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The letter has been moved into m_letter, so from here on the member is read, not the
    // parameter.
    m_main = new LetterPickArea(std::move(onPick), m_letter.title, this);
    auto *mainRow = new QHBoxLayout(m_main);
    mainRow->setContentsMargins(12, 12, 4, 12);
    mainRow->setSpacing(12);
    auto *avatar
        = new LetterAuthorAvatar(std::move(portrait), traditionColor(m_letter.tradition), 46, false, nullptr, m_letter.author, m_main);
    // The avatar and both labels lie on top of the pick area; letting the mouse through makes a
    // press on them reach it.
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    mainRow->addWidget(avatar, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new ElidedTextLabel(m_letter.title, fontPx(15, QFont::DemiBold), toQColor(AppColors::text()), 2, 1.2, m_main);
    title->setObjectName(QStringLiteral("LetterPickerTitle"));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    m_subtitle = new ElidedTextLabel(letterPickerSubtitle(m_letter), fontPx(12), toQColor(AppColors::textSecondary()), 1, 1.2, m_main);
    m_subtitle->setObjectName(QStringLiteral("LetterPickerSubtitle"));
    m_subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(m_subtitle);
    mainRow->addLayout(texts, 1);
    // The main area takes the width that "Read" leaves, so long titles shorten and "Read" keeps
    // its place.
    row->addWidget(m_main, 1);

    // A sibling of the pick area, not its child, so a tap on "Read" does not also pick the letter.
    m_read = new LetterReadArea(std::move(onRead), this);
    row->addWidget(m_read);
}

QString LetterPickerCard::subtitle() const
{
    // Worked out from the letter again, so it is the full text even where the label shows it
    // elided.
    return letterPickerSubtitle(m_letter);
}

void LetterPickerCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Half a pixel in on each side, so that a 1 px outline would fall on whole pixels.
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassSurfaceDecoration(12));
}

// --- Screen ----------------------------------------------------------------------

LetterPickerScreen::LetterPickerScreen(QString prompt, Deps deps, QWidget *parent)
    : InstalledPickPage(
        Look{QStringLiteral("LetterPickerScreen"), QStringLiteral("Pick a Letter"), QStringLiteral("Search title or author..."), 18,
            kNoLettersInstalled, kNoLettersMatchFilter, kLetterPickerPaging, kLetterPickerDebounce},
        std::move(prompt), deps.scheduler ? *deps.scheduler : Scheduler::system(), parent)
    , m_letters(deps.letters ? deps.letters : &LetterDataService::instance())
    , m_storage(deps.storage ? deps.storage : &LetterStorageService::instance())
    , m_preview(deps.preview ? std::move(deps.preview)
                             : [](QWidget *context, Letter letter) { return showLetterPreviewSheet(context, std::move(letter)); })
{
    // The data service hears the same change first and forgets its library, so this load
    // reads the new one.
    connect(m_storage, &LetterStorageService::changed, this, &LetterPickerScreen::reload);
    // Started last, when the members that fetch() and the card callbacks use are set.
    startLoading();
}

// Loads first and changes the page later: the coroutine itself leaves the members alone, and the
// function it returns stores the result. That function captures this, so it must run while the
// page still exists.
Task<std::function<bool()>> LetterPickerScreen::fetch()
{
    LetterDataService *letters = m_letters;
    auto loading = letters->loadCatalog();
    LetterLibrary library = co_await loading;
    // Mutable, because the captured library is moved out into m_library; the function is therefore
    // good for one run.
    co_return [this, library = std::move(library)]() mutable {
        // Must come before the move below, which empties library.
        m_traditions = letterPickerTraditions(library.letters);
        m_library = std::move(library);
        // The row lists every tradition of the library, and only when there are two.
        setFilterRow(m_traditions.size() >= 2 ? m_traditionRow = new LetterPickerTraditionRow(
                                                    m_traditions, m_selected, [this](const QString &t) { toggleTradition(t); }, this)
                                              : m_traditionRow = nullptr);
        // True when the library has at least one letter, whatever the filter leaves of it.
        return !m_library->letters.isEmpty();
    };
}

int LetterPickerScreen::refilter()
{
    // Before the first load there is no library and the result is empty. The list is replaced as a
    // whole, so row indices belong to one run of the filter.
    m_filtered = m_library ? filterPickerLetters(m_library->letters, query(), m_selected) : QList<Letter>();
    return int(m_filtered.size());
}

QWidget *LetterPickerScreen::makeCard(int index, QWidget *parent)
{
    const Letter &letter = m_filtered.at(index);
    // The callbacks keep the index, not the letter, and look it up in m_filtered at the tap. A
    // card is thus valid for the filter result it was made from.
    return new LetterPickerCard(
        letter, m_library ? m_library->portraitPathForLetter(letter.id) : std::nullopt, [this, index] { choose(index); },
        [this, index] { fireAndForget(readFirst(index), QStringLiteral("LetterPicker")); }, parent);
}

void LetterPickerScreen::toggleTradition(const QString &tradition)
{
    // refilter() reads m_selected, so it is updated before refresh(). The existing chips are
    // restyled rather than made anew, which leaves the row's scroll position alone.
    m_selected = toggledTradition(m_selected, tradition);
    if (m_traditionRow) {
        m_traditionRow->setSelected(m_selected);
    }
    refresh();
}

// Reads the filtered list, so it does not depend on which cards have been made.
QStringList LetterPickerScreen::shownTitles() const
{
    return shownTitlesOf(m_filtered);
}

QList<LetterPickerCard *> LetterPickerScreen::cards() const
{
    QList<LetterPickerCard *> shown;
    for (LetterPickerCard *card : list()->widget()->findChildren<LetterPickerCard *>()) {
        // isHidden() tells whether a widget was hidden explicitly, so cards count even before the
        // window is shown. The parent is checked too, since a card in a hidden row is not marked
        // hidden itself.
        if (!card->isHidden() && card->parentWidget() && !card->parentWidget()->isHidden()) {
            shown.append(card);
        }
    }
    return shown;
}

void LetterPickerScreen::choose(int row)
{
    answer(m_filtered, row, m_onChosen);
}

Task<> LetterPickerScreen::readFirst(int row)
{
    // The index comes from a card's callback, and the list may have become shorter since that card
    // was made.
    if (row < 0 || row >= m_filtered.size()) {
        co_return;
    }
    QPointer<LetterPickerScreen> self(this);
    // A copy, taken before the await: while the preview is open the list can be filtered or loaded
    // again, and a reference into it would dangle.
    const Letter letter = m_filtered.at(row);
    // The preview gets this picker as its context and a copy of the letter.
    auto previewing = m_preview(this, letter);
    const std::optional<bool> add = co_await previewing;
    // An answer after the picker went away picks nothing.
    if (!self || !add.value_or(false) || !self->m_onChosen) {
        co_return;
    }
    // Reached when the preview answered true; false or no answer leaves the picker as it was. Past
    // the await the page is reached through self, because this may be gone by then.
    self->m_onChosen(letter);
}

Task<std::optional<Letter>> LetterPickerScreen::pick(QWidget *context, QString prompt, LetterDataService *letters)
{
    Deps deps;
    // Null is allowed: the constructor then takes the shared data service, and likewise for the
    // other members left unset.
    deps.letters = letters;
    return pick(context, std::move(prompt), std::move(deps));
}

Task<std::optional<Letter>> LetterPickerScreen::pick(QWidget *context, QString prompt, Deps deps)
{
    Navigator *navigator = popupNavigator(context);
    if (!navigator) {
        // Without a navigator the caller gets the empty result at once. The page is created after
        // this check, so nothing is left over to delete.
        co_return std::nullopt;
    }
    auto picking = pushPickerPage<Letter>(navigator, new LetterPickerScreen(std::move(prompt), std::move(deps)));
    co_return co_await picking;
}
