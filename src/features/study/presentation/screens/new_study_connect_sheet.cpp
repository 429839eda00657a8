/*
 * Shows cross references as cards to tick and stores the ticked ones as connections. Taps and
 * finished coroutines change the card state, the text cache or the flags, and refresh() rebuilds
 * the cards, button and error line from them, so the views hold no state that must survive.
 * Loading a text, picking a type, picking a passage and committing run as coroutines that hold the
 * sheet through a QPointer and test it after their co_await, because the sheet can be destroyed
 * while they wait. showNewStudyConnectSheet() gets the data first, then waits until the sheet
 * closes.
 */
#include "features/study/presentation/screens/new_study_connect_sheet.h"

#include "features/study/application/add_reference_rules.h"
#include "features/study/presentation/screens/passage_picker_sheet.h"
#include "features/study/presentation/widgets/new_note_picker_primary_button.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr double kConnectSheetHeight = 0.82;
constexpr int kConnectCheckbox = 22;
constexpr int kConnectChipMaxWidth = 118;

// A ticked card's type: dot, label and chevron on the type's colour, at most 118 wide.
class CardTypeDropdown : public PressableBase
{
public:
    // The type is fixed for the life of the chip. A new choice reaches the screen only because the
    // sheet rebuilds its cards, so there is no setter and no repaint to trigger.
    CardTypeDropdown(ReferenceType type, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_type(type)
    {
        setObjectName(QStringLiteral("CardTypeDropdown"));
        markAsSemanticButton(this, referenceTypeLabel(type));
        setOnTap(std::move(onTap));
        setFixedHeight(28);
        // Measured with the same font that paintEvent() draws with. If the two differ, the chip
        // gets the wrong width and labels are cut although there is room.
        const double text = QFontMetricsF(fontPx(12, QFont::Bold)).horizontalAdvance(referenceTypeLabel(type));
        // The sum follows the painted parts: left margin 10, dot 8, gap 6, text, gap 4, chevron
        // 16, right margin 8. A 40 px label gives 92; an 80 px label would give 132 and is held at
        // 118, where the label is elided.
        setFixedWidth(std::min(kConnectChipMaxWidth, int(std::ceil(10 + 8 + 6 + text + 4 + 16 + 8))));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color color = connectTypeColor(m_type);
        painter.setPen(QPen(toQColor(color.withOpacity(0.7)), 1));
        painter.setBrush(toQColor(color.withOpacity(0.15)));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(color));
        // Centre 14 and radius 4 put the dot at 10 to 18, so the label can start at 24 after the 6
        // px gap.
        painter.drawEllipse(QPointF(14, height() / 2.0), 4, 4);
        const QFont font = fontPx(12, QFont::Bold);
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::text()));
        // Takes off the 24 px before the label and 24 px for the chevron side. An uncapped chip
        // leaves at least the text width plus 4, so the label fits; at the 118 cap 70 px remain
        // and the rest is elided.
        const double room = width() - 24 - 24;
        painter.drawText(QRectF(24, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetricsF(font).elidedText(referenceTypeLabel(m_type), Qt::ElideRight, room));
        MaterialIcons::paint(painter, QRectF(width() - 22, (height() - 16) / 2.0, 16, 16), QStringLiteral("expand_more"),
            toQColor(AppColors::textSecondary()), 16);
    }

private:
    ReferenceType m_type;
};

// One cross reference to tick: the checkbox, the label with its votes, the target's text
// and, when ticked, its type chip.
class XrefToggleCard : public PressableBase
{
public:
    // A type means the card is ticked, and no type means it is not; there is no separate flag to
    // keep in step. The card never changes its own tick: a tap only calls onToggle, and the sheet
    // replaces the card with a new one.
    XrefToggleCard(const ResolvedXref &card, std::optional<ReferenceType> type, const QString &text, std::function<void()> onToggle,
        std::function<void()> onType, QWidget *parent)
        : PressableBase(parent)
        , m_ticked(type.has_value())
        , m_votes(card.xref.votes)
    {
        setObjectName(QStringLiteral("XrefToggleCard"));
        markAsSemanticButton(this, card.label());
        setOnTap(std::move(onToggle));
        auto *row = new QHBoxLayout(this);
        // The checkbox is painted, not laid out, so the left margin keeps its place free: 14 + 22
        // + 12 = 48, while the box covers 14 to 36. Change this together with the box in
        // paintEvent().
        row->setContentsMargins(14 + kConnectCheckbox + 12, 12, 12, 12);
        row->setSpacing(8);
        auto *column = new QVBoxLayout;
        column->setSpacing(4);
        auto *top = new QHBoxLayout;
        top->setSpacing(6);
        QLabel *label = plainTextLabel(card.label(), fontPx(15, QFont::Bold), AppColors::primary(), this, false);
        label->setObjectName(QStringLiteral("XrefLabel"));
        // Clicks on the label fall through to the card, so a tap on the words toggles it too. The
        // other passive children are set the same way; the type chip is not, because it has its
        // own tap.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        top->addWidget(label);
        // Without positive votes neither the icon nor the number is made, and m_trend stays null,
        // which paintEvent() tests.
        if (m_votes > 0) {
            // An empty widget that only reserves 14 by 14 px in the row. The card paints the icon
            // at this widget's geometry, so the icon follows the label's width without its own
            // widget class.
            m_trend = new QWidget(this);
            m_trend->setFixedSize(14, 14);
            m_trend->setAttribute(Qt::WA_TransparentForMouseEvents);
            top->addWidget(m_trend);
            QLabel *votes = plainTextLabel(QString::number(m_votes), fontPx(11, QFont::Normal), AppColors::textMuted(), this, false);
            votes->setAttribute(Qt::WA_TransparentForMouseEvents);
            top->addWidget(votes);
        }
        top->addStretch(1);
        column->addLayout(top);
        // The text may still be loading or may have come back empty. The spacer keeps about one
        // line of height, so the card does not collapse and grows less when the text arrives.
        if (text.isEmpty()) {
            auto *space = new QWidget(this);
            space->setFixedHeight(18);
            space->setAttribute(Qt::WA_TransparentForMouseEvents);
            column->addWidget(space);
        } else {
            auto *body = new ElidedTextLabel(text, fontPx(13), toQColor(AppColors::textSecondary()), 3, 1.3, this);
            body->setObjectName(QStringLiteral("XrefText"));
            body->setAttribute(Qt::WA_TransparentForMouseEvents);
            column->addWidget(body);
        }
        row->addLayout(column, 1);
        // Only a ticked card gets a chip, so for an unticked one onType is dropped unused.
        if (type) {
            row->addWidget(new CardTypeDropdown(*type, std::move(onType), this), 0, Qt::AlignTop);
        }
    }

    bool ticked() const { return m_ticked; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The outline is inset by half its pen width below, since a stroke is centred on its path:
        // 1.5 px is inset by 0.75, and the border stays inside the widget instead of being
        // clipped.
        const double pen = m_ticked ? 1.5 : 1.0;
        painter.setPen(QPen(toQColor(m_ticked ? AppColors::primary() : AppColors::border()), pen));
        painter.setBrush(toQColor(AppColors::surface()));
        painter.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), 14, 14);
        // Has to stay within the left margin set in the constructor, or the box would run under
        // the label.
        const QRectF box(14, 13, kConnectCheckbox, kConnectCheckbox);
        if (m_ticked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::primary()));
            painter.drawRoundedRect(box, 6, 6);
            MaterialIcons::paint(painter, box.adjusted(3, 3, -3, -3), QStringLiteral("check"), toQColor(AppColors::background()), 16);
        } else {
            painter.setPen(QPen(toQColor(AppColors::border()), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
        }
        if (m_trend) {
            // Read at paint time, when the layout has already placed the widget.
            MaterialIcons::paint(
                painter, QRectF(m_trend->geometry()), QStringLiteral("trending_up"), toQColor(AppColors::textMuted()), 14);
        }
    }

private:
    bool m_ticked;
    int m_votes;
    QWidget *m_trend = nullptr;
};

// The header's close button: closes without writing anything.
class ConnectSheetCloseButton : public PressableBase
{
public:
    ConnectSheetCloseButton(std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
    {
        setObjectName(QStringLiteral("ConnectSheetClose"));
        setFixedSize(36, 36);
        markAsSemanticButton(this, QStringLiteral("Close"));
        setOnTap(std::move(onTap));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaterialIcons::paint(painter, QRectF(7, 7, 22, 22), QStringLiteral("close"), toQColor(AppColors::textSecondary()), 22);
    }
};

// "Connect another passage" in the primary colour on the surface.
class AddCustomPassageButton : public PressableBase
{
public:
    AddCustomPassageButton(std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
    {
        setObjectName(QStringLiteral("AddCustomPassageButton"));
        markAsSemanticButton(this, QStringLiteral("Connect another passage"));
        setOnTap(std::move(onTap));
        setFixedHeight(44);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(AppColors::primary().withOpacity(0.5)), 1));
        painter.setBrush(toQColor(AppColors::surface()));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const QColor ink = toQColor(AppColors::primary());
        const QFont font = fontPx(14, QFont::DemiBold);
        const QString label = QStringLiteral("Connect another passage");
        // Icon, gap and label are centred as one block. In a 300 px button with a 160 px label the
        // block is 184 wide, starts at 58, and the label starts 24 further on, at 82.
        const double w = 18 + 6 + QFontMetricsF(font).horizontalAdvance(label);
        const double x = (width() - w) / 2;
        MaterialIcons::paint(painter, QRectF(x, (height() - 18) / 2.0, 18, 18), QStringLiteral("add"), ink, 18);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(x + 24, 0, w, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    }
};

// The parameters are taken by value so that they live in the coroutine frame, whatever becomes of
// the caller's strings. The unnamed one is the book name, which the cross reference does not need.
Task<std::optional<CrossReference>> connectSheetPickedXref(
    int sourceVerse, QString bookId, QString, int chapter, int first, int last)
{
    co_return customPassageCrossRef(bookId, chapter, first, last, sourceVerse);
}

Task<std::optional<CrossReference>> connectSheetPickPassage(QWidget *context, int sourceVerse)
{
    // The verse is handed on as an argument, so the returned task does not read the lambda's
    // capture and does not depend on the lambda staying alive.
    PassagePickerSave<CrossReference> save = [sourceVerse](QString bookId, QString bookName, int chapter, int first, int last) {
        return connectSheetPickedXref(sourceVerse, bookId, bookName, chapter, first, last);
    };
    auto picking = showPassagePickerSheet<CrossReference>(context, std::move(save));
    co_return co_await picking;
}

} // namespace

Task<> connectSheetLoadText(QPointer<NewStudyConnectSheet> sheet, QString key, CrossReference xref)
{
    // Read before the first co_await, while the calling member function still guarantees the
    // sheet.
    BibleTextSource *text = sheet->m_deps.load.text;
    auto reading = crossRefText(xref, QStringLiteral("kjv"), text);
    const QString loaded = co_await reading;
    if (!sheet) {
        co_return;
    }
    sheet->m_loading.remove(key);
    // An empty result is stored as well. loadTextFor() looks for the key, not for a text, so a
    // verse without text is asked for once and not again on every refresh. The rebuild below is
    // skipped for it because the card would look the same.
    sheet->m_texts.insert(key, loaded);
    if (!loaded.isEmpty()) {
        // A text already in memory arrives while the cards are being built: the rebuild
        // waits for that one to finish.
        sheet->m_rebuildLater.request();
    }
}

Task<> connectSheetCardType(QPointer<NewStudyConnectSheet> sheet, int index)
{
    // Also protects against an index from outside, since openCardType() is public and passes it on
    // unchecked.
    if (index < 0 || index >= sheet->m_cards.items.size()) {
        co_return;
    }
    // The passage may be absent from the store; the request then goes out with an empty source
    // text and the KJV as translation.
    const std::optional<BiblePassage> passage = sheet->m_store->getPassageById(sheet->m_passageId);
    ConnectTypeRequest request;
    // An unticked card has no type, so the picker starts from "related".
    request.current = sheet->m_cards.selected.typeOf(index).value_or(ReferenceType::related);
    request.sourceLabel = sheet->m_data.sourceLabel;
    request.sourceText = passage ? passage->text : QString();
    request.translationId = passage ? passage->translationId : QStringLiteral("kjv");
    request.card = sheet->m_cards.items[index];
    // The items keep the text they came with, and later loaded texts live only in m_texts. Without
    // this lookup the type sheet would show no text for a card that shows one here.
    if (request.card.text.isEmpty()) {
        request.card.text = sheet->m_texts.value(connectCardKey(request.card));
    }
    std::optional<ReferenceType> chosen;
    if (sheet->m_deps.pickType) {
        auto picking = sheet->m_deps.pickType(sheet, request);
        chosen = co_await picking;
    } else {
        auto picking = openConnectTypePicker(sheet, request, sheet->m_deps.types);
        chosen = co_await picking;
    }
    // No choice means the picker was dismissed, and the card keeps its type.
    if (!sheet || !chosen) {
        co_return;
    }
    sheet->m_cards.selected.set(index, *chosen);
    sheet->refresh();
}

Task<> connectSheetCustom(QPointer<NewStudyConnectSheet> sheet)
{
    const int sourceVerse = sheet->m_data.reference.verseStart;
    std::optional<CrossReference> picked;
    if (sheet->m_deps.pickPassage) {
        auto picking = sheet->m_deps.pickPassage(sheet, sourceVerse);
        picked = co_await picking;
    } else {
        auto picking = connectSheetPickPassage(sheet, sourceVerse);
        picked = co_await picking;
    }
    if (!sheet || !picked) {
        co_return;
    }
    // Naming the passage comes before adding it, so when that throws no card is added; the sheet
    // stays as it was and the failure only reaches the log.
    try {
        sheet->addCard(resolveCrossRefLabel(*picked, sheet->m_deps.load.text));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConnectSheet] the picked passage could not be named: %1").arg(errorMessage(error)));
    }
}

Task<> connectSheetCommit(QPointer<NewStudyConnectSheet> sheet)
{
    // Set before the write starts and before the refresh: commit() returns early while it is true,
    // and refresh() gives the button no tap. Clearing m_failed takes away the line from an earlier
    // try.
    sheet->m_committing = true;
    sheet->m_failed = false;
    sheet->refresh();
    auto committing = commitConnections(
        sheet->m_store, sheet->m_passageId, sheet->m_cards.items, sheet->m_cards.selected.entries(), sheet->m_deps.load.text);
    const bool stored = co_await committing;
    if (!sheet) {
        co_return;
    }
    // m_committing stays true on this path, so nothing can start a second write while the sheet is
    // closing.
    if (stored) {
        sheet->closeSheet();
        co_return;
    }
    // The writes already made stay; another tap adds only what is missing.
    sheet->m_committing = false;
    sheet->m_failed = true;
    // Needs both flags set first, because this refresh gives the button its tap back and shows the
    // error line.
    sheet->refresh();
}

// Builds the fixed frame once. Later changes go through refresh(), which fills the texts, the card
// column and the button.
NewStudyConnectSheet::NewStudyConnectSheet(
    BibleStudyStore *store, QString passageId, NewStudyConnectData data, ConnectSheetDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_passageId(std::move(passageId))
    , m_data(std::move(data))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("NewStudyConnectSheet"));
    // The cards start as the loaded references and can grow by custom passages, while m_data.xrefs
    // keeps the original list for the header line.
    m_cards.items = m_data.xrefs;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 16);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(plainTextLabel(QStringLiteral("Connect related verses"), fontPx(18, QFont::Bold), AppColors::text(), this, true));
    m_header = plainTextLabel(QString(), fontPx(12, QFont::Normal), AppColors::textMuted(), this, true);
    m_header->setObjectName(QStringLiteral("ConnectHeaderLine"));
    titles->addWidget(m_header);
    header->addLayout(titles, 1);
    header->addWidget(new ConnectSheetCloseButton([this] { closeSheet(); }, this), 0, Qt::AlignTop);
    column->addLayout(header);

    QScrollArea *scroll = plainScrollArea(this);
    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 8);
    body->setSpacing(10);
    body->addWidget(plainTextLabel(QStringLiteral("Connect related verses to this study \u2014 each becomes a node on its reference map."), fontPx(14, QFont::Normal), AppColors::textSecondary(), content, true));
    m_topics = plainTextLabel(QString(), fontPx(12, QFont::Normal), AppColors::textMuted(), content, true);
    m_topics->setObjectName(QStringLiteral("ConnectTopicsLine"));
    body->addWidget(m_topics);
    body->addWidget(new AddCustomPassageButton([this] { addCustomPassage(); }, content));
    // A layout of its own, so refresh() can empty and refill the cards without touching the
    // widgets above them or the stretch below.
    m_cardColumn = new QVBoxLayout;
    m_cardColumn->setSpacing(10);
    body->addLayout(m_cardColumn);
    body->addStretch(1);
    setPlainScrollContent(scroll, content);
    column->addWidget(scroll, 1);

    m_error = plainTextLabel(kCommitFailedText, fontPx(13, QFont::Normal), Color::argb(0xFFC0392B), this, true);
    m_error->setObjectName(QStringLiteral("ConnectSheetError"));
    m_error->hide();
    column->addWidget(m_error);
    m_primary = new NewNotePickerPrimaryButton(this, m_deps.ticker);
    column->addWidget(m_primary);
    // Must come last: it uses the labels, the card column and the button made above.
    refresh();
}

QString NewStudyConnectSheet::headerLine() const
{
    return m_header->text();
}

QString NewStudyConnectSheet::errorLine() const
{
    // isHidden() reports the label's own hidden flag. isVisible() would also be false while the
    // sheet itself is not on screen, and the line would then be lost.
    return m_error->isHidden() ? QString() : m_error->text();
}

QList<QWidget *> NewStudyConnectSheet::cardViews() const
{
    QList<QWidget *> views;
    for (const QPointer<QWidget> &view : m_cardViews) {
        // A view can be destroyed from elsewhere, which turns its QPointer null; such entries are
        // left out.
        if (view) {
            views.append(view);
        }
    }
    return views;
}

void NewStudyConnectSheet::toggleCard(int index)
{
    m_cards.selected.toggle(index);
    refresh();
}

void NewStudyConnectSheet::openCardType(int index)
{
    fireAndForget(connectSheetCardType(QPointer<NewStudyConnectSheet>(this), index), QStringLiteral("ConnectSheet"));
}

void NewStudyConnectSheet::addCustomPassage()
{
    fireAndForget(connectSheetCustom(QPointer<NewStudyConnectSheet>(this)), QStringLiteral("ConnectSheet"));
}

void NewStudyConnectSheet::addCard(const ResolvedXref &card)
{
    m_cards.addCard(card);
    refresh();
}

void NewStudyConnectSheet::commit()
{
    // Comes before the count test, so unticking every card during a write does not make this call
    // close the sheet.
    if (m_committing) {
        return;
    }
    // With nothing ticked the button means "Not now": the sheet closes and nothing is stored.
    if (m_cards.selected.count() == 0) {
        closeSheet();
        return;
    }
    fireAndForget(connectSheetCommit(QPointer<NewStudyConnectSheet>(this)), QStringLiteral("ConnectSheet"));
}

void NewStudyConnectSheet::closeSheet()
{
    // The close button and a finished commit can both get here; the flag lets closePopup() run
    // once.
    if (m_closed) {
        return;
    }
    m_closed = true;
    closePopup(this);
}

void NewStudyConnectSheet::loadTextFor(const ResolvedXref &card)
{
    const QString key = connectCardKey(card);
    // A text is loaded only when the card brought none, none is cached under its key, and no load
    // for that key is running. Cards with equal keys therefore share one load.
    if (!card.text.isEmpty() || m_texts.contains(key) || m_loading.contains(key)) {
        return;
    }
    // Has to precede the start. A text already in memory can finish inside the next call and
    // remove the key; inserting it afterwards would leave the key marked as loading for good.
    m_loading.insert(key);
    fireAndForget(connectSheetLoadText(QPointer<NewStudyConnectSheet>(this), key, card.xref), QStringLiteral("ConnectSheet"));
}

// Rebuilds everything that depends on state. It can be called at any time after construction and
// as often as needed, since a text that is cached or loading is not requested again.
void NewStudyConnectSheet::refresh()
{
    m_rebuildLater.ran();
    // Counts the references that were loaded, not the cards: with 5 loaded and 1 custom passage
    // added it still passes 5.
    m_header->setText(connectHeaderLine(int(m_data.xrefs.size()), m_data.sourceLabel));
    const QString topics = m_store ? connectTopicsLine(m_store->getTopicsForPassage(m_passageId)) : QString();
    m_topics->setText(topics);
    m_topics->setVisible(!topics.isEmpty());
    // A card's own tap rebuilds the cards: they go once its event is over.
    for (const QPointer<QWidget> &view : m_cardViews) {
        if (view) {
            // Deletion is deferred, so the old card is taken out of the layout and hidden at once;
            // otherwise it would stay on screen beside its replacement until the event loop runs.
            m_cardColumn->removeWidget(view);
            view->hide();
            view->deleteLater();
        }
    }
    m_cardViews.clear();
    for (int i = 0; i < m_cards.items.size(); ++i) {
        const ResolvedXref &card = m_cards.items[i];
        const QString text = card.text.isEmpty() ? m_texts.value(connectCardKey(card)) : card.text;
        // The index is captured by value and matches the position in m_cards.items at this moment.
        // Any change to the items must therefore be followed by a refresh. The card starts without
        // a parent and gets one when it is added to the layout.
        auto *view = new XrefToggleCard(
            card, m_cards.selected.typeOf(i), text, [this, i] { toggleCard(i); }, [this, i] { openCardType(i); }, nullptr);
        m_cardColumn->addWidget(view);
        m_cardViews.append(view);
    }
    // A separate loop, so loading starts only after every card exists.
    for (const ResolvedXref &card : std::as_const(m_cards.items)) {
        loadTextFor(card);
    }
    const int count = m_cards.selected.count();
    // Stays empty during a write, which leaves the button without an action.
    std::function<void()> tap;
    if (!m_committing) {
        tap = [this] { commit(); };
    }
    m_primary->set(connectButtonLabel(count), true, m_committing, std::move(tap));
    m_error->setVisible(m_failed);
}

Task<> showNewStudyConnectSheet(
    QWidget *context, QString passageId, BibleStudyStore *store, std::optional<NewStudyConnectData> data, ConnectSheetDeps deps)
{
    // The context can be destroyed while the data loads, so it is tracked here and tested before
    // it is used as the sheet's host.
    QPointer<QWidget> where(context);
    BibleStudyStore *studies = store ? store : &AppStores::instance().study();
    if (!data) {
        auto loading = loadNewStudyConnectData(studies, passageId, deps.load);
        data = co_await loading;
    }
    if (!data || !where) {
        co_return;
    }
    SheetShape shape;
    shape.heightFraction = kConnectSheetHeight;
    shape.radius = 16;
    shape.fill = AppColors::background();
    auto showing
        = SheetHost::show<bool>(where, new NewStudyConnectSheet(studies, passageId, *data, deps), SheetHost::defaultOptions(), shape);
    // Only the closing matters; the bool result is not used, so callers cannot tell a commit from
    // a dismissal.
    co_await showing;
}
