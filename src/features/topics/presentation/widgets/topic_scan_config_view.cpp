/*
 * Builds the form shown before a scan and keeps it in step with a scope the caller owns. A tap on
 * a switch or chip, or a picked book list, goes through change(), which only reports a changed
 * copy of the scope. The new state comes back through setScope(), and refresh() then hands the
 * cards fresh switches, buttons and chips. These widgets are replaced rather than updated, so an
 * old one has to outlive the click that led to its replacement. The name and definition live in
 * their text fields alone.
 */
#include "features/topics/presentation/widgets/topic_scan_config_view.h"

#include "features/topics/domain/topic_scan_config_rules.h"
#include "features/topics/presentation/widgets/topic_form_fields.h"
#include "features/topics/presentation/widgets/topic_scan_book_picker.h"
#include "features/topics/presentation/widgets/topic_scan_sheet_button.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/task.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The header's muted cross.
class ScanCloseButton : public QAbstractButton
{
public:
    explicit ScanCloseButton(std::function<void()> onTap)
    {
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
        markAsSemanticButton(this, QStringLiteral("Close"));
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
            if (onTap) {
                onTap();
            }
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 20 px icon centred in the 36 px button: (36 - 20) / 2 = 8 on each side.
        MaterialIcons::paint(painter, QRectF(8, 8, 20, 20), QStringLiteral("close"), toQColor(AppColors::textMuted()), 20);
    }
};

} // namespace

// --- Tradition chips ------------------------------------------------------------------

TopicScanTraditionChips::TopicScanTraditionChips(
    const QHash<QString, int> &tally, const QStringList &chosen, std::function<void(QStringList)> onChanged, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    auto *row = new WrapRow(6, 6);
    column->addWidget(row);
    // Each chip keeps its own copy of `chosen` as it was at construction, and a tap does not
    // change that copy. With Reformed and Baptist chosen, tapping Baptist reports Reformed alone,
    // and the row has to be rebuilt from that answer before the next tap can build on it.
    for (const auto &[name, count] : TopicScanConfigRules::chipOrder(tally)) {
        auto *chip = new TopicScanBookChip(TopicScanConfigRules::chipLabel(name, count),
            [chosen, name, onChanged] { onChanged(TopicScanConfigRules::toggled(chosen, name)); });
        chip->setFont(fontPx(11.5));
        chip->setSelected(chosen.contains(name));
        m_chips.append(chip);
        row->add(chip);
    }
    // Without a named tradition the widget hides itself; a hidden widget takes no room in the
    // card's layout, so the 8 px top margin leaves no gap.
    setVisible(!m_chips.isEmpty());
}

// --- Corpus card ----------------------------------------------------------------------

TopicScanCorpusCard::TopicScanCorpusCard(const QString &icon, const QString &title, std::function<void(bool)> onSwitched, QWidget *parent)
    : QWidget(parent)
    , m_onSwitched(std::move(onSwitched))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(14, 12, 12, 12);
    m_column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new MaterialGlyph(icon, AppColors::textSecondary(), 20));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainTextLabel(title, fontPx(15, QFont::Bold), AppColors::text(), nullptr));
    m_subtitle = plainTextLabel(QString(), fontPx(12), AppColors::textMuted(), nullptr, true);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    m_trailingSlot = new QWidget;
    auto *slot = new QHBoxLayout(m_trailingSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_trailingSlot);
    m_column->addLayout(row);
    // Stays empty until the first show(), which finds it by position: the row must remain the
    // first item of m_column and this slot the last item of the row, or the casts there pick up
    // the wrong item.
    auto *switchSlot = new QHBoxLayout;
    switchSlot->setContentsMargins(0, 0, 0, 0);
    row->addLayout(switchSlot);
}

namespace {

// Out of the card at once but deleted later: the widget may be the one whose tap led here.
void retire(QWidget *widget)
{
    if (widget) {
        // Hiding works now, while deleteLater() waits for the event loop; without it the old
        // widget would keep its place beside its replacement until then.
        widget->hide();
        widget->deleteLater();
    }
}

} // namespace

// Expects newly made widgets at each call: the earlier ones are retired before the new ones are
// stored, so passing the same pointer again would hide and delete it. On the first call the stored
// pointers are null and retire() skips them.
void TopicScanCorpusCard::show(const QString &subtitle, bool on, QWidget *trailing, TopicScanTraditionChips *chips)
{
    m_subtitle->setText(subtitle);
    m_on = on;
    // The switch draws the value it was made with, so a new value makes a new switch.
    auto *row = static_cast<QHBoxLayout *>(m_column->itemAt(0)->layout());
    auto *switchSlot = static_cast<QHBoxLayout *>(row->itemAt(row->count() - 1)->layout());
    retire(m_switch);
    m_switch = new SettingsSwitch(on, m_onSwitched);
    switchSlot->addWidget(m_switch, 0, Qt::AlignVCenter);
    retire(m_trailing);
    m_trailing = trailing;
    if (trailing) {
        m_trailingSlot->layout()->addWidget(trailing);
    }
    m_trailingSlot->setVisible(trailing != nullptr);
    retire(m_chips);
    m_chips = chips;
    if (chips) {
        m_column->addWidget(chips);
    }
    update();
}

QString TopicScanCorpusCard::subtitle() const
{
    return m_subtitle->text();
}

void TopicScanCorpusCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so the box shrinks by half its width to keep the whole
    // stroke inside the widget: 0.6 px a side when on, 0.5 px when off.
    const double width = m_on ? 1.2 : 1.0;
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(toQColor(m_on ? AppColors::primary() : AppColors::border()), width));
    painter.setBrush(toQColor(AppColors::background()));
    painter.drawRoundedRect(box, 12, 12);
}

// --- Start footer ---------------------------------------------------------------------

TopicScanStartFooter::TopicScanStartFooter(std::function<void()> onStart, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    m_button = new TopicScanSheetButton(TopicScanSheetButton::Look::filled, QStringLiteral("Start scan"), std::move(onStart));
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AnimatedGradientBorder::Options ring;
    ring.radius = 26;
    ring.width = 2;
    const QList<Color> &colors = TopicScanConfigRules::ringColors();
    ring.colors = std::vector<Color>(colors.begin(), colors.end());
    ring.period = std::chrono::milliseconds(TopicScanConfigRules::kRingTurnMs);
    ring.animate = false;
    m_ring = new AnimatedGradientBorder(m_button, ring);
    column->addWidget(m_ring);
    // Touches both the button and the ring, so it comes after both are made. The footer stays
    // disabled until its owner has checked whether a scan can start.
    setStartEnabled(false);
}

void TopicScanStartFooter::setStartEnabled(bool enabled)
{
    m_button->setEnabled(enabled);
    m_ring->setAnimate(enabled);
}

// --- Configuration view ---------------------------------------------------------------

TopicScanConfigView::TopicScanConfigView(
    const QString &name, const QString &definition, bool scanInPlace, Callbacks callbacks, QWidget *parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
{
    // Filled in when left empty, so refresh() can use chooseBooks without a check; the other
    // callbacks may stay empty and are tested when they are due.
    if (!m_callbacks.chooseBooks) {
        m_callbacks.chooseBooks = [this](QStringList books, std::function<void(std::optional<QStringList>)> done) {
            // The coroutine gets its state as parameters, not captures: the lambda object is gone
            // at the end of this statement, while parameters are kept in the coroutine frame until
            // it finishes.
            [](QPointer<QWidget> context, QStringList books, std::function<void(std::optional<QStringList>)> done) -> Task<> {
                const std::optional<QStringList> chosen = co_await showTopicScanBookPicker(context, std::move(books));
                // The view can be deleted while the sheet is open. The QPointer is then null, and
                // `done`, which refers to the view, must not run.
                if (context) {
                    done(chosen);
                }
            }(QPointer<QWidget>(this), std::move(books), std::move(done));
        };
    }
    fillBackground(this, AppColors::surface());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 32);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new MaterialGlyph(QStringLiteral("auto_awesome"), AppColors::primary(), 22));
    header->addWidget(plainTextLabel(QStringLiteral("Scan with AI"), fontPx(19, QFont::ExtraBold), AppColors::text(), nullptr), 1);
    m_close = new ScanCloseButton([this] {
        if (m_callbacks.close) {
            m_callbacks.close();
        }
    });
    header->addWidget(m_close);
    column->addLayout(header);
    column->addSpacing(6);
    m_mode = plainTextLabel(TopicScanConfigRules::modeLine(scanInPlace), fontPx(12.5), AppColors::textMuted(), nullptr, true);
    column->addWidget(m_mode);
    column->addSpacing(16);

    column->addWidget(topicFormFieldLabel(QStringLiteral("Name")));
    column->addSpacing(6);
    m_name = new QLineEdit(name);
    m_name->setPlaceholderText(QStringLiteral("Topic name"));
    styleTopicFormField(m_name);
    // The slot uses m_footer, which is created further down; that works because the initial text
    // was set before this connection, so nothing fires in between. The cards do not depend on the
    // name and are not rebuilt on a keystroke.
    connect(m_name, &QLineEdit::textChanged, this,
        [this] { m_footer->setStartEnabled(TopicScanConfigRules::startEnabled(m_scope, m_info.has_value(), m_name->text())); });
    column->addWidget(m_name);
    column->addSpacing(14);
    column->addWidget(topicFormFieldLabel(QStringLiteral("Definition — the scan matches against YOUR framing")));
    column->addSpacing(6);
    m_definition = new QPlainTextEdit(definition);
    m_definition->setPlaceholderText(QStringLiteral("e.g., God's unmerited favor toward sinners in Christ…"));
    styleTopicFormField(m_definition);
    // Up to three lines, then it scrolls.
    m_definition->setFixedHeight(int(std::ceil(QFontMetricsF(m_definition->font()).lineSpacing() * 3 + 22)));
    column->addWidget(m_definition);
    column->addSpacing(18);

    // The Bible switch is sent on as a list of books, not as a flag: withBible() works out the
    // list for on or off. It starts from m_scope as it is at the tap, not as it was when the card
    // was made.
    m_bible = new TopicScanCorpusCard(QStringLiteral("menu_book"), QStringLiteral("Bible"),
        [this](bool on) { change({.bibleBookIds = TopicScanConfigRules::withBible(m_scope, on).bibleBookIds()}); });
    m_letters
        = new TopicScanCorpusCard(QStringLiteral("mail"), QStringLiteral("Letters"), [this](bool on) { change({.lettersEnabled = on}); });
    m_hymns
        = new TopicScanCorpusCard(QStringLiteral("music_note"), QStringLiteral("Hymns"), [this](bool on) { change({.hymnsEnabled = on}); });
    for (TopicScanCorpusCard *card : {m_bible, m_letters, m_hymns}) {
        column->addWidget(card);
        column->addSpacing(10);
    }
    m_footer = new TopicScanStartFooter([this] {
        if (m_callbacks.start) {
            m_callbacks.start();
        }
    });
    column->addWidget(m_footer);
    column->addStretch(1);
    // Reads the name field and fills the cards and the footer, so it has to run after all of them
    // exist. It also gives the cards their first switches.
    refresh();
}

// Does not report through scopeChanged, so an owner can answer a change with this call without
// starting a loop.
void TopicScanConfigView::setScope(const TopicScanScope &scope)
{
    m_scope = scope;
    refresh();
}

// With an empty `info` refresh() builds no tradition chips, and startEnabled() is told that the
// figures are absent.
void TopicScanConfigView::setCatalogInfo(const std::optional<TopicScanCatalogInfo> &info)
{
    m_info = info;
    refresh();
}

QString TopicScanConfigView::name() const
{
    return m_name->text();
}

QString TopicScanConfigView::definition() const
{
    return m_definition->toPlainText();
}

QString TopicScanConfigView::modeText() const
{
    return m_mode->text();
}

// Leaves m_scope alone, so a tap takes effect here only once the owner answers with setScope().
// That answer may arrive inside this call, while the tapped widget is still handling its click.
// Without a scopeChanged callback the tap has no effect.
void TopicScanConfigView::change(const TopicScanScope::Changes &changes)
{
    if (m_callbacks.scopeChanged) {
        m_callbacks.scopeChanged(m_scope.copyWith(changes));
    }
}

void TopicScanConfigView::refresh()
{
    TopicScanSheetButton *choose = nullptr;
    if (m_scope.bibleEnabled()) {
        choose = new TopicScanSheetButton(TopicScanSheetButton::Look::link, QStringLiteral("Choose books"), [this] {
            m_callbacks.chooseBooks(m_scope.bibleBookIds(), [this](std::optional<QStringList> chosen) {
                // Tests for an answer, not for books: an empty list is a valid choice and is
                // passed on, while a dismissed picker changes nothing. The list is applied to the
                // scope of this moment, not the one the picker was opened with.
                if (chosen) {
                    change({.bibleBookIds = *chosen});
                }
            });
        });
    }
    m_bible->show(TopicScanConfigRules::bibleSubtitle(m_scope), m_scope.bibleEnabled(), choose, nullptr);

    // Chips need both a corpus that is switched on and the catalogue figures. The cast gives the
    // two returns the same pointer type, which the lambda's deduced return type requires.
    const auto chipsFor = [this](bool on, const QHash<QString, int> &tally, const QStringList &chosen, bool letters) {
        if (!on || !m_info) {
            return static_cast<TopicScanTraditionChips *>(nullptr);
        }
        return new TopicScanTraditionChips(tally, chosen, [this, letters](QStringList next) {
            change(letters ? TopicScanScope::Changes{.letterTraditions = next} : TopicScanScope::Changes{.hymnTraditions = next});
        });
    };
    // The empty tally only avoids reading an absent m_info; chipsFor() returns null in that case
    // before it looks at the tally.
    m_letters->show(TopicScanConfigRules::lettersSubtitle(m_scope, m_info), m_scope.lettersEnabled(), nullptr,
        chipsFor(m_scope.lettersEnabled(), m_info ? m_info->letterCounts : QHash<QString, int>(), m_scope.letterTraditions(), true));
    m_hymns->show(TopicScanConfigRules::hymnsSubtitle(m_scope, m_info), m_scope.hymnsEnabled(), nullptr,
        chipsFor(m_scope.hymnsEnabled(), m_info ? m_info->hymnCounts : QHash<QString, int>(), m_scope.hymnTraditions(), false));
    // Uses the same three inputs as the name field's slot, so a further condition for starting has
    // to reach both calls.
    m_footer->setStartEnabled(TopicScanConfigRules::startEnabled(m_scope, m_info.has_value(), m_name->text()));
}
