/*
 * Lists the verses a grammar rule holds in, as rows that a scroll view asks for one at a time.
 * rebuild() picks between a message, a busy bar and the list; for the list it fills m_verses,
 * derives m_items from it, and gives the view a Rows source that reads both back from the screen.
 * A verse item carries only its position in m_verses, which is also what a tap passes to
 * openPlace(). The view borrows the source and the source borrows the screen, so a body is
 * replaced before the source behind it is freed.
 */
#include "features/lexicon/presentation/screens/grammar_places_screen.h"

#include "features/lexicon/application/grammar/grammar_places.h"
#include "features/lexicon/application/grammar/grammar_places_provider.h"
#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/application/source_text/original_text_labels.h"
#include "features/lexicon/domain/grammar_view_texts.h"
#include "features/lexicon/presentation/grammar_navigation.h"
#include "features/lexicon/presentation/screens/grammar_page_parts.h"
#include "features/lexicon/presentation/widgets/original_text_style.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/reader_scroll_view.h"
#include "theme/color_conversion.h"
#include "utils/count_label.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// "Every place" over the count of places (and verses, where they differ).
class PlacesIntroRow final : public ReaderRow
{
public:
    explicit PlacesIntroRow(const QString &line)
        : m_title(QStringLiteral("Every place"), fontPx(26, QFont::Bold), 1.2)
        , m_line(line, fontPx(15), 1.45)
    { }

    double layout(double width) override
    {
        m_width = width;
        return 8 + m_title.layout(width) + 6 + m_line.layout(width) + 18;
    }
    void paint(QPainter &painter, const QRectF &rect) override
    {
        m_title.paint(painter, rect.topLeft() + QPointF(0, 8), toQColor(AppColors::text()));
        // 14 is the 8 above the title plus the 6 under it, so a title 31 high puts the line at 45;
        // layout(), paint() and accessibleNodes() have to change together.
        m_line.paint(painter, rect.topLeft() + QPointF(0, 14 + m_title.height()), toQColor(AppColors::textSecondary()));
    }
    QList<RowAccessibleNode> accessibleNodes() const override
    {
        return {{m_title.text(), QRectF(0, 8, m_width, m_title.height())},
            {m_line.text(), QRectF(0, 14 + m_title.height(), m_width, m_line.height())}};
    }

private:
    GrammarParagraph m_title;
    GrammarParagraph m_line;
    double m_width = 0;
};

// A book's name over its card of places; a heading for a screen reader.
class PlacesBookRow final : public ReaderRow
{
public:
    explicit PlacesBookRow(const QString &name, bool first)
        : m_name(name, fontPx(16, QFont::Bold), 1.3)
        , m_top(first ? 4 : 20)
    { }

    double layout(double width) override
    {
        m_width = width;
        return m_top + m_name.layout(width) + 8;
    }
    void paint(QPainter &painter, const QRectF &rect) override
    {
        m_name.paint(painter, rect.topLeft() + QPointF(0, m_top), toQColor(AppColors::text()));
    }
    QList<RowAccessibleNode> accessibleNodes() const override { return {{m_name.text(), QRectF(0, m_top, m_width, m_name.height())}}; }

private:
    GrammarParagraph m_name;
    double m_top;
    double m_width = 0;
};

} // namespace

// The intro item opens the list even when `verses` is empty. Only neighbours are compared, so the
// verses must come grouped by book: John, Acts, John would give John two headings.
QList<GrammarPlacesItem> grammarPlacesItems(const QList<GrammarPlace> &verses)
{
    QList<GrammarPlacesItem> items{GrammarPlacesItem{}};
    for (qsizetype i = 0; i < verses.size(); ++i) {
        if (i == 0 || verses.at(i).book != verses.at(i - 1).book) {
            items.append(GrammarPlacesItem{GrammarPlacesItem::book, verses.at(i).book, -1});
        }
        items.append(GrammarPlacesItem{GrammarPlacesItem::verse, QString(), int(i)});
    }
    return items;
}

// The list's rows, built as they come into view.
class GrammarPlacesScreen::Rows final : public ReaderRowSource
{
public:
    Rows(GrammarPlacesScreen &screen, GrammarFormsStyle style)
        : m_screen(screen)
        , m_style(std::move(style))
    { }

    int rowCount() const override { return int(m_screen.m_items.size()); }

    std::unique_ptr<ReaderRow> buildRow(int index) override
    {
        const GrammarPlacesItem &item = m_screen.m_items.at(index);
        switch (item.kind) {
        case GrammarPlacesItem::intro:
            return std::make_unique<PlacesIntroRow>(m_screen.m_introLine);
        case GrammarPlacesItem::book:
            readBooksAfter(index);
            // Item 0 is the intro, so the first book's heading is always item 1.
            return std::make_unique<PlacesBookRow>(grammarBookName(item.bookId), index == 1);
        case GrammarPlacesItem::verse:
            break;
        }
        const QList<GrammarPlace> &verses = m_screen.m_verses;
        const int i = item.position;
        // A book's verses form one card, and these flags mark its ends. With John at positions 0
        // to 2 and Acts at 3, position 2 is last, and 3 is both first and last. The bounds are
        // tested before the neighbour is read.
        const bool first = i == 0 || verses.at(i - 1).book != verses.at(i).book;
        const bool last = i == verses.size() - 1 || verses.at(i + 1).book != verses.at(i).book;
        GrammarPlacesScreen *screen = &m_screen;
        return std::make_unique<GrammarPlaceRow>(
            verses.at(i), m_screen.m_readings->of(verses.at(i)), m_style, [screen, i] { screen->openPlace(i); }, first, last);
    }

private:
    // A book's tagged text is read on a worker when its first row asks; read while the
    // rows of the books before it scroll by, so that a row of it shows its matches at
    // once instead of every waiting row laying out in the frame the book arrives in. The
    // next two books, and every book that starts within the next places (a run of short
    // letters passes in a few steps).
    void readBooksAfter(int bookItem)
    {
        const QList<GrammarPlacesItem> &items = m_screen.m_items;
        int books = 0;
        int places = 0;
        // The loop goes on until both limits are met, and the places of the heading's own book
        // count too. After a book of 10 places, with books of 20, 30, 40 and 60 next, the count
        // reaches 150 inside the fourth, so all four are asked for.
        for (qsizetype i = bookItem + 1; i < items.size() && (books < kBooksReadAhead || places < kPlacesReadAhead); ++i) {
            if (items.at(i).kind == GrammarPlacesItem::book) {
                m_screen.m_readings->readAhead(items.at(i).bookId);
                ++books;
            } else {
                ++places;
            }
        }
    }

    static constexpr int kBooksReadAhead = 2;
    static constexpr int kPlacesReadAhead = 150;

    GrammarPlacesScreen &m_screen;
    GrammarFormsStyle m_style;
};

GrammarPlacesScreen::GrammarPlacesScreen(QString ruleId, QString translationId, GrammarScreenDeps deps, QWidget *parent)
    : GrammarRulePage(std::move(ruleId), std::move(translationId), std::move(deps), parent)
{
    setObjectName(QStringLiteral("GrammarPlacesScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new GrammarPageFrame(m_rule ? m_rule->name.toUpper() : QStringLiteral("GRAMMAR RULE"), m_deps.router, this);
    layout->addWidget(m_frame);
    // This must precede rebuild(), which tests m_structure. It also connects the watch to the
    // places first, so on a change the watch asks again before the page rebuilds.
    watchStructure();
    if (m_rule) {
        connect(m_deps.places, &GrammarPlacesProvider::changed, this, &GrammarPlacesScreen::rebuild);
        connect(m_deps.reading, &ReadingPreferencesStore::changed, this, &GrammarPlacesScreen::rebuild);
    }
    rebuild();
}

// Members are destroyed before QWidget's destructor deletes the children, so left to itself the
// frame, with the list in it, would outlast m_rows.
GrammarPlacesScreen::~GrammarPlacesScreen()
{
    // The list's rows reach into this screen: the list goes before the source it reads.
    delete m_frame;
    m_frame = nullptr;
}

void GrammarPlacesScreen::openPlace(int position)
{
    if (m_rule) {
        openGrammarPlace(this, *m_deps.trail, position, *m_rule, m_translationId, m_verses, m_deps.router);
    }
}

void GrammarPlacesScreen::rebuild()
{
    const std::shared_ptr<const GrammarPlaces> index = m_rule ? m_deps.places->value() : nullptr;
    // The old list is deleted with the old body further down, so the pointer is dropped at once
    // and stays null unless a new list is made.
    m_list = nullptr;
    m_progress = false;
    m_stateText.clear();
    // A rule that reads a sentence structure which is not here has no place to list.
    const bool noData = index && !index->isEmpty() && m_structure && m_structure->onDevice(m_hebrew) == false;
    // The index has three states: null is still loading and gets the busy bar, empty means it is
    // not on the device, filled can be listed unless the structure data is missing.
    if (!m_rule || !index || index->isEmpty() || noData) {
        m_items.clear();
        m_verses.clear();
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(20, 16, 20, 16);
        if (!m_rule || index) {
            m_stateText = !m_rule ? QStringLiteral("This grammar rule is not in the app.")
                : noData          ? kGrammarStructureMissingNote
                                  : kIndexMissing;
            auto *label = new QLabel(m_stateText);
            label->setWordWrap(true);
            label->setFont(fontPx(15));
            setTextColor(label, AppColors::text());
            column->addWidget(label);
        } else {
            m_progress = true;
            auto *busy = new QProgressBar;
            busy->setRange(0, 0);
            busy->setTextVisible(false);
            busy->setMaximumWidth(160);
            column->addWidget(busy, 0, Qt::AlignHCenter);
        }
        column->addStretch(1);
        m_frame->setBody(body);
        // Freed only after setBody() has taken the old list away, since that list holds a bare
        // pointer to it.
        m_rows.reset();
        return;
    }

    m_verses = index->versesOf(m_ruleId, m_lens);
    // One verse can hold several places, so the two counts may differ: 12 and 12 reads “12 places
    // in” the lens name, 15 in 12 reads “15 places in 12 verses of” it.
    const int total = int(index->placesOf(m_ruleId, m_lens).size());
    const QString lensName = grammarLensName(m_translationId, m_hebrew);
    const QString places = grammarCount(total) + QLatin1Char(' ') + countNoun(total, QStringLiteral("place"));
    m_introLine = total == m_verses.size() ? places + QStringLiteral(" in ") + lensName + QLatin1Char('.')
                                           : places + QStringLiteral(" in ") + grammarCount(m_verses.size()) + QLatin1Char(' ')
            + countNoun(m_verses.size(), QStringLiteral("verse")) + QStringLiteral(" of ") + lensName + QLatin1Char('.');
    m_items = grammarPlacesItems(m_verses);

    const OriginalTextStyle script = originalTextScriptStyle(*m_deps.reading, m_hebrew);
    // The new source is held in a local while the old list still stands on the one in m_rows;
    // assigning straight to m_rows would free that one too early.
    auto rows = std::make_unique<Rows>(*this, GrammarFormsStyle::from(script.font, m_hebrew));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 0, 20, 0);
    m_list = new ReaderScrollView(body);
    column->addWidget(m_list);
    // The list gets a bare pointer, which stays valid when `rows` is moved into m_rows below, as
    // the object itself does not move.
    m_list->setSources(nullptr, rows.get());
    // The old list, and with it the rows of the old source, goes with the old body first.
    m_frame->setBody(body);
    m_rows = std::move(rows);
}
