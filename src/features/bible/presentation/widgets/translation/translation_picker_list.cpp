#include "features/bible/presentation/widgets/translation/translation_picker_list.h"

#include "config/online_text_service.h"
#include "constants/bible_translations.h"
#include "features/bible/application/audio/bible_audio_availability.h"
#include "features/bible/application/translation/translation_offers.h"
#include "services/backend/backend_config.h"
#include "services/bible/translation_text_probe.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <QVBoxLayout>
#include <algorithm>

namespace {

// A row's text is painted at fixed offsets, so these heights must leave room for it. In the plain
// row the second line ends at 6 + 21 + 17 = 44 of 50; in the tall row the third line ends at 7 +
// 21 + 17 + 15 = 60 of 64.
constexpr int kPickerRowHeight = 50;
constexpr int kPickerRowTallHeight = 64;
// Shared inset of captions, row text and footer, which keeps their left edges in line.
constexpr double kListPadX = 16.0;

// The check mark on the current translation's row.
class TranslationCheckMark : public QWidget
{
public:
    explicit TranslationCheckMark(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("TranslationCheckMark"));
        setFixedSize(28, TranslationRoundControl::kSide);
        // Presses and hover pass through to the row underneath, so a tap on the mark counts as a
        // tap on the row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        MaterialIcons::paint(painter, QRectF((width() - 20) / 2.0, (height() - 20) / 2.0, 20, 20), QStringLiteral("check"),
            toQColor(AppColors::primary()), 20);
    }
};

// The last entry of the list, painted by hand: a hairline on top, an icon at each end and the
// label between them.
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
        setAttribute(Qt::WA_Hover);
        setFixedHeight(46);
    }
    QSize sizeHint() const override { return {240, 46}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (hasFocus() || underMouse()) {
            QColor wash = toQColor(AppColors::primary());
            // Focus wins over hover when both hold, so the keyboard position stands out from the
            // row under the pointer.
            wash.setAlphaF(hasFocus() ? 0.14 : 0.08);
            painter.fillRect(rect(), wash);
        }
        painter.fillRect(QRectF(0, 0, width(), 1), toQColor(AppColors::border()));
        const QColor muted = toQColor(AppColors::textMuted());
        MaterialIcons::paint(painter, QRectF(kListPadX, (height() - 18) / 2.0, 18, 18), QStringLiteral("copyright"), muted, 18);
        MaterialIcons::paint(
            painter, QRectF(width() - kListPadX - 18, (height() - 18) / 2.0, 18, 18), QStringLiteral("chevron_right"), muted, 18);
        painter.setFont(fontPx(13));
        painter.setPen(muted);
        // The label starts 28 past the inset (18 for the icon, 10 of gap) and gives up the same at
        // the far end. At a width of 240 it spans 44 to 196, and the chevron starts at 206.
        painter.drawText(QRectF(kListPadX + 28, 0, width() - 2 * kListPadX - 56, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

} // namespace

// One translation: its names painted at the start, its controls at the end; a tap
// outside the controls chooses it.
class TranslationPickerRow : public QAbstractButton
{
public:
    // Places the controls behind a stretch, so they gather at the end and leave the start free for
    // paintEvent. The row keeps its own copy of the translation; `options` is read only during
    // construction.
    TranslationPickerRow(
        const BibleTranslation &translation, bool current, bool second, const TranslationPickerList::Options &options, QWidget *parent)
        : QAbstractButton(parent)
        , m_translation(translation)
        , m_current(current)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // The choice must follow the same test as `tall` in paintEvent, or the rights line would
        // have no room.
        setFixedHeight(translation.rightsNotice ? kPickerRowTallHeight : kPickerRowHeight);
        setAttribute(Qt::WA_Hover);
        setCheckable(false);
        // Without a backend a text read online cannot open at all; the row says why.
        if (isReadOnline(translation) && !isBackendConfigured()) {
            setToolTip(BackendConfig::kNotConfiguredMessage);
            setAccessibleDescription(BackendConfig::kNotConfiguredMessage);
        }
        auto *controls = new QHBoxLayout(this);
        controls->setContentsMargins(0, 0, 8, 0);
        controls->setSpacing(2);
        controls->addStretch(1);
        // The current translation gets no chip, since it is already the first text; the check mark
        // stands there instead.
        if (options.onSelectSecond && !current) {
            const QString id = translation.id;
            // The callback and the id are copied into the closure, so a later tap does not reach
            // back to the `options` reference or the `translation` argument.
            std::function<void(const QString &)> onSecond = options.onSelectSecond;
            m_chip = new TranslationSecondChip(
                second, translation.label(), [onSecond, id] { onSecond(id); }, this);
            controls->addWidget(m_chip);
        }
        if (current) {
            controls->addWidget(new TranslationCheckMark(this));
        }
        // Both download controls start without a catalogue entry; setEntry supplies it once the
        // list has loaded the catalogue.
        m_audio = new TranslationAudioDownloadControl(translation.label(), translation.id, std::nullopt, options.downloads, this);
        controls->addWidget(m_audio);
        if (translation.downloadable) {
            m_text = new TranslationTextDownloadControl(translation, std::nullopt, options.downloads, this);
            controls->addWidget(m_text);
        }
        updateAccessibleName();
    }

    // The height comes from setFixedHeight in the constructor, so the hint follows the plain or
    // tall choice.
    QSize sizeHint() const override { return {280, height()}; }

    bool hasAudio() const { return m_hasAudio; }
    // Does nothing when the value is unchanged, so a repeated availability answer causes no
    // repaint and no new accessible name.
    void setHasAudio(bool hasAudio)
    {
        if (hasAudio != m_hasAudio) {
            m_hasAudio = hasAudio;
            updateAccessibleName();
            update();
        }
    }
    const std::optional<BibleAudioCatalogEntry> &entry() const { return m_entry; }
    // Keeps the entry for rowEntry and passes it on to the controls. The move comes last because
    // the member and the audio control need the value first; the text control exists only for a
    // downloadable translation.
    void setEntry(std::optional<BibleAudioCatalogEntry> entry)
    {
        m_entry = entry;
        m_audio->setEntry(entry);
        if (m_text) {
            m_text->setEntry(std::move(entry));
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        if (hasFocus() || underMouse() || isDown()) {
            QColor wash = toQColor(AppColors::primary());
            wash.setAlphaF(hasFocus() ? 0.14 : 0.08);
            painter.fillRect(box, wash);
        }
        const QColor text = toQColor(AppColors::text());
        const QColor muted = toQColor(AppColors::textMuted());
        const QColor primary = toQColor(AppColors::primary());
        double right = box.right() - kListPadX;
        // The text ends 6 short of the leftmost visible control, so hidden controls give their
        // space back. In a row 280 wide the limit is 264; with a control at x = 180 it becomes
        // 174, which leaves a text width of 158. The width never falls below 20.
        for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                right = std::min(right, double(child->x()) - 6);
            }
        }
        const double width = std::max(20.0, right - kListPadX);
        const bool tall = m_translation.rightsNotice.has_value();
        double y = tall ? 7 : 6;

        QFont title = fontPx(15);
        title.setWeight(QFont::Bold);
        painter.setFont(title);
        painter.setPen(m_current ? primary : text);
        const QString abbreviation = m_translation.label();
        painter.drawText(QRectF(kListPadX, y, width, 20), Qt::AlignLeft | Qt::AlignVCenter, abbreviation);
        // The marks follow the abbreviation's measured width, so this must be read while the title
        // font is still set on the painter. The audio icon takes 14 plus a gap of 6, which moves
        // the Online tag by 20.
        double x = kListPadX + painter.fontMetrics().horizontalAdvance(abbreviation) + 6;
        if (m_hasAudio) {
            MaterialIcons::paint(painter, QRectF(x, y + 3, 14, 14), QStringLiteral("volume_up"), muted, 14);
            x += 20;
        }
        if (isReadOnline(m_translation)) {
            QFont tagFont = fontPx(10.5);
            tagFont.setWeight(QFont::Bold);
            // The label gets 6 of padding on each side; a radius of 7.5 on a height of 15 makes
            // the ends fully round.
            const double tagWidth = QFontMetricsF(tagFont).horizontalAdvance(QStringLiteral("Online")) + 12;
            const QRectF tag(x, y + 2.5, tagWidth, 15);
            QPainterPath path;
            path.addRoundedRect(tag, 7.5, 7.5);
            QColor fill = primary;
            fill.setAlphaF(0.12);
            painter.fillPath(path, fill);
            painter.setFont(tagFont);
            painter.setPen(primary);
            painter.drawText(tag, Qt::AlignCenter, QStringLiteral("Online"));
        }
        y += 21;
        painter.setFont(fontPx(12.5));
        painter.setPen(muted);
        painter.drawText(QRectF(kListPadX, y, width, 17), Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(m_translation.name, Qt::ElideRight, int(width)));
        if (tall) {
            y += 17;
            painter.setFont(fontPx(10.5));
            painter.drawText(QRectF(kListPadX, y, width, 15), Qt::AlignLeft | Qt::AlignVCenter,
                painter.fontMetrics().elidedText(rightsLine(), Qt::ElideRight, int(width)));
        }
    }

private:
    // Joins the notice and, for a translation with an online id, the service's name. A notice of
    // "First\nSecond" is returned as "First Second", followed by a dot and the name where that
    // applies.
    QString rightsLine() const
    {
        // One line: a notice of several lines reads as one.
        QString line = m_translation.rightsNotice.value_or(QString()).simplified();
        if (m_translation.onlineBibleId) {
            line += QStringLiteral(" · ") + onlineScriptureServiceName();
        }
        return line;
    }

    // Speaks what the row paints: name, label, then audio and online when they hold. It must run
    // again whenever m_hasAudio changes.
    void updateAccessibleName()
    {
        setAccessibleName(m_translation.name + QStringLiteral(", ") + m_translation.label()
            + (m_hasAudio ? QStringLiteral(", Has audio") : QString())
            + (isReadOnline(m_translation) ? QStringLiteral(", Online") : QString()));
    }

    BibleTranslation m_translation;
    bool m_current;
    bool m_hasAudio = false;
    std::optional<BibleAudioCatalogEntry> m_entry;
    TranslationSecondChip *m_chip = nullptr;
    TranslationAudioDownloadControl *m_audio = nullptr;
    TranslationTextDownloadControl *m_text = nullptr;
};

// A chip for the text already chosen as second drops `onTap` and connects nothing; otherwise a
// click runs it through runGuarded.
TranslationSecondChip::TranslationSecondChip(bool isSecond, const QString &abbreviation, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_second(isSecond)
{
    setObjectName(QStringLiteral("TranslationSecondChip"));
    setText(QStringLiteral("2nd"));
    setFixedSize(sizeHint());
    // The chip stays out of the focus order, so the keyboard moves from row to row.
    setFocusPolicy(Qt::NoFocus);
    if (m_second) {
        setAccessibleName(QStringLiteral("Second text"));
    } else {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Read ") + abbreviation + QStringLiteral(" beneath each verse"));
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
            if (onTap) {
                runGuarded(onTap);
            }
        });
    }
}

QSize TranslationSecondChip::sizeHint() const
{
    return {34, TranslationRoundControl::kSide};
}

void TranslationSecondChip::mousePressEvent(QMouseEvent *event)
{
    // The second text's chip is inert, yet a press on it is not the row's tap either.
    if (m_second) {
        // Returning before the base class means the button never goes down, so no click follows on
        // release.
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void TranslationSecondChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = m_second ? toQColor(AppColors::primary()) : toQColor(AppColors::textMuted());
    // The half-pixel inset puts the one-pixel outline on whole pixels: across a width of 34 the
    // frame runs from 1.5 to 32.5.
    const QRectF chip = QRectF(1, (height() - 18) / 2.0, width() - 2, 18).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_second ? color : toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(chip, 5, 5);
    QFont font = fontPx(10.5);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(chip, Qt::AlignCenter, text());
}

// One instance, built on the first call and shared by the lists that bring no offers of their own,
// so it outlives each of them.
TranslationOffers &appTranslationOffers()
{
    static TranslationOffers offers(&TranslationTextProbe::instance(), &AppStores::instance().downloads());
    return offers;
}

// Asks about all reading translations, including those a whole-canon list would leave out.
void probeReadingTranslations()
{
    QStringList ids;
    for (const BibleTranslation &translation : bibleReadingTranslations()) {
        ids.append(translation.id);
    }
    appTranslationOffers().probe(ids);
}

// Builds captions, rows and footer first, then connects the sources. The order matters:
// applyOffers and askAvailability work on m_groups and m_rows, which must be filled by then.
TranslationPickerList::TranslationPickerList(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(0);

    QList<const BibleTranslation *> shown;
    for (const BibleTranslation &translation : bibleReadingTranslations()) {
        if (!m_options.wholeCanonOnly || translation.wholeCanon) {
            shown.append(&translation);
        }
    }
    // Both ids are lowered before being compared with the table's ids, so "KJV" finds a row whose
    // id is "kjv". applyOffers lowers them the same way.
    const QString current = m_options.currentId.toLower();
    const QString second = m_options.secondId.value_or(QString()).toLower();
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
        QColor band = toQColor(AppColors::background());
        band.setAlphaF(0.6);
        palette.setColor(QPalette::Window, band);
        caption->setPalette(palette);
        // Without this Qt would not fill the caption with the Window colour set above.
        caption->setAutoFillBackground(true);
        column->addWidget(caption);
        // Pairs the caption with the ids below it, so applyOffers can hide a caption whose rows
        // are all hidden.
        m_groups.append(std::make_pair(caption, QStringList()));
        for (const BibleTranslation *translation : group.translations) {
            m_groups.last().second.append(translation->id);
            const bool isCurrent = translation->id == current;
            auto *row = new TranslationPickerRow(*translation, isCurrent, offersSecond && translation->id == second, m_options, this);
            row->setObjectName(translation->id);
            m_rows.insert(translation->id, row);
            const QString id = translation->id;
            connect(row, &QAbstractButton::clicked, this, [this, id] {
                if (m_options.onSelect) {
                    m_options.onSelect(id);
                }
            });
            row->installEventFilter(this);
            column->addWidget(row);
            // The chain is filled in display order, with the footer last; eventFilter relies on
            // that order for Up and Down.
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
    m_chain.append(footer);

    // The fallback must be set before the connect below, which needs a sender.
    if (!m_options.offers) {
        m_options.offers = &appTranslationOffers();
    }
    connect(m_options.offers, &TranslationOffers::changed, this, [this] { applyOffers(); });
    // Shows what is known already, before probing. The signal is connected ahead of both, so a
    // change raised while probe runs is not missed.
    applyOffers();
    QStringList ids;
    for (const auto &group : std::as_const(m_groups)) {
        ids += group.second;
    }
    m_options.offers->probe(ids);

    if (!m_options.availability) {
        m_options.availability = &AppStores::instance().audioAvailability();
    }
    connect(m_options.availability, &BibleAudioAvailability::changed, this, [this] { askAvailability(); });
    askAvailability();
}

// Recomputes visibility from scratch, so it can run any number of times. The current and second
// translations stay listed even when they are not offered; an id missing from the table counts as
// not offered.
void TranslationPickerList::applyOffers()
{
    const QString current = m_options.currentId.toLower();
    const QString second = m_options.secondId.value_or(QString()).toLower();
    for (const auto &[caption, ids] : std::as_const(m_groups)) {
        bool any = false;
        for (const QString &id : ids) {
            TranslationPickerRow *row = m_rows.value(id);
            const BibleTranslation *translation = translationById(id);
            const bool listed = id == current || id == second || (translation && m_options.offers->isOffered(*translation));
            if (row) {
                row->setVisible(listed);
            }
            any = any || listed;
        }
        caption->setVisible(any);
    }
}

// The listed ids in display order. isHidden tells whether a row itself was hidden, so the answer
// does not depend on the list being on screen, as isVisible would.
QStringList TranslationPickerList::listedIds() const
{
    QStringList ids;
    for (const auto &group : m_groups) {
        for (const QString &id : group.second) {
            if (const TranslationPickerRow *row = m_rows.value(id); row && !row->isHidden()) {
                ids.append(id);
            }
        }
    }
    return ids;
}

// Starts one task for the catalogue and one per row, so rows fill in as their answers arrive and
// one failure leaves the others alone. Nothing here waits for the tasks.
void TranslationPickerList::askAvailability()
{
    fireAndForget(loadCatalog(QPointer<TranslationPickerList>(this), m_options.availability), QStringLiteral("TranslationPickerList"));
    for (const QString &id : m_rows.keys()) {
        fireAndForget(
            loadHasAudio(QPointer<TranslationPickerList>(this), m_options.availability, id), QStringLiteral("TranslationPickerList"));
    }
}

// Static with a QPointer, because the list may be destroyed while the task is suspended.
// `availability` is used only to start the wait; afterwards the list is reached through `self`
// alone.
Task<> TranslationPickerList::loadCatalog(QPointer<TranslationPickerList> self, BibleAudioAvailability *availability)
{
    QList<BibleAudioCatalogEntry> catalog;
    try {
        catalog = co_await availability->catalog();
    } catch (const std::exception &error) {
        // After a failure the catalogue stays empty, and the rows are still updated from that
        // empty list.
        debugPrint(QStringLiteral("[TranslationPickerList] catalogue: ") + QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return;
    }
    for (auto it = self->m_rows.cbegin(); it != self->m_rows.cend(); ++it) {
        it.value()->setEntry(BibleAudioCatalogService::entryFor(catalog, it.key()));
    }
}

// `id` is taken by value, so the coroutine keeps its own copy across the wait. A failed query
// counts as no audio and clears a mark that was already shown.
Task<> TranslationPickerList::loadHasAudio(QPointer<TranslationPickerList> self, BibleAudioAvailability *availability, QString id)
{
    bool hasAudio = false;
    try {
        hasAudio = co_await availability->translationHasAudio(id);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TranslationPickerList] audio of %1: %2").arg(id, QString::fromUtf8(error.what())));
    }
    if (self) {
        if (TranslationPickerRow *row = self->m_rows.value(id)) {
            row->setHasAudio(hasAudio);
        }
    }
}

bool TranslationPickerList::rowHasAudio(const QString &id) const
{
    const TranslationPickerRow *row = m_rows.value(id.toLower());
    return row && row->hasAudio();
}

// None both for an unknown id and for a row whose entry has not arrived or does not exist.
std::optional<BibleAudioCatalogEntry> TranslationPickerList::rowEntry(const QString &id) const
{
    const TranslationPickerRow *row = m_rows.value(id.toLower());
    return row ? row->entry() : std::nullopt;
}

// Searches by object name, which the constructor sets to the translation id. Hidden rows are found
// as well.
QAbstractButton *TranslationPickerList::rowFor(const QString &id) const
{
    for (QAbstractButton *row : m_chain) {
        if (row->objectName() == id.toLower()) {
            return row;
        }
    }
    return nullptr;
}

// Handles keys for the rows and the footer, which install this list as their filter. An object
// outside the chain gives an index of -1 and falls through to the base class.
bool TranslationPickerList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int at = m_chain.indexOf(qobject_cast<QAbstractButton *>(watched));
        int step = 0;
        if (key->key() == Qt::Key_Down) {
            step = 1;
        } else if (key->key() == Qt::Key_Up) {
            step = -1;
        } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
            if (at >= 0) {
                // Clicks on the press and consumes it. A Qt button normally goes down on Space and
                // clicks on release; as it never sees this press, the release does not click a
                // second time.
                m_chain[at]->click();
                return true;
            }
        }
        if (step != 0 && at >= 0) {
            // The next row listed; a row left out is passed over.
            int next = at;
            // With A, a hidden B, C and the footer in the chain, Down on A skips index 1 and stops
            // at C.
            for (int i = at + step; i >= 0 && i < int(m_chain.size()); i += step) {
                if (!m_chain[i]->isHidden()) {
                    next = i;
                    break;
                }
            }
            // At either end `next` is still `at`, so focus stays put. The key is consumed even
            // then and does not travel on to a parent.
            m_chain[next]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
