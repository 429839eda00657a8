/*
 * Shows a searchable list and pops the page with the index of the chosen row. Every change of the
 * rows or of the search text rebuilds the visible list, together with a table that leads from each
 * visible line back to its place in the full set. The awaiting caller therefore receives an index
 * into the rows it passed in, whatever was searched for.
 */
#include "shared/widgets/search_pick_page.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_builders.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/popup_result.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

SearchPickPage::SearchPickPage(const QString &title, const QString &line, QWidget *parent)
    : QWidget(parent)
    , m_search(new QLineEdit)
    , m_list(new QListWidget)
    , m_empty(new QLabel)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::background()));
    palette.setColor(QPalette::WindowText, toQColor(AppColors::text()));
    setPalette(palette);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(10);
    column->addWidget(new PageHeader(title, 22));
    m_search->setPlaceholderText(QStringLiteral("Search"));
    m_search->setClearButtonEnabled(true);
    column->addWidget(m_search);
    auto *lineLabel = new QLabel(line);
    lineLabel->setTextFormat(Qt::PlainText);
    lineLabel->setFont(fontPx(13));
    column->addWidget(lineLabel);
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    column->addWidget(m_empty);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setWordWrap(true);
    column->addWidget(m_list, 1);

    connect(m_search, &QLineEdit::textChanged, this, [this] { refilter(); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
}

void SearchPickPage::setRows(QList<SearchPickRow> rows, const QString &emptyText)
{
    m_rows = std::move(rows);
    m_empty->setText(emptyText);
    // The text already in the search field stays and applies to the new rows at once.
    refilter();
}

void SearchPickPage::refilter()
{
    // Runs of spaces collapse, so "  red   fox " gives the two words "red" and "fox". A blank
    // search gives no words, and all_of over an empty list is true, so all rows show.
    const QStringList words = m_search->text().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    m_list->clear();
    m_shown.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        const SearchPickRow &row = m_rows.at(i);
        const bool matches = std::all_of(words.begin(), words.end(), [&](const QString &word) {
            return row.title.contains(word, Qt::CaseInsensitive) || row.subtitle.contains(word, Qt::CaseInsensitive);
        });
        if (!matches) {
            continue;
        }
        auto *item = new QListWidgetItem(row.subtitle.isEmpty() ? row.title : row.title + QLatin1Char('\n') + row.subtitle);
        m_list->addItem(item);
        m_shown.append(i);
    }
    // This looks at the full set, not at the matches: a search without hits leaves the list
    // visible but blank.
    m_empty->setVisible(m_rows.isEmpty());
    m_list->setVisible(!m_rows.isEmpty());
}

void SearchPickPage::choose(int shownRow)
{
    if (shownRow < 0 || shownRow >= m_shown.size()) {
        return;
    }
    if (Navigator *navigator = Navigator::of(this)) {
        navigator->pop(QVariant(m_shown.at(shownRow)));
    }
}

Task<std::optional<int>> pushSearchPickPage(QWidget *context, SearchPickPage *page)
{
    Navigator *navigator = popupNavigator(context);
    if (!navigator) {
        // The page was handed over and no navigator takes it, so it is deleted here.
        delete page;
        co_return std::nullopt;
    }
    const SharedFuture<QVariant> result = navigator->push(buildPlainPage(page));
    const QVariant value = co_await result;
    co_return popupValue<int>(value);
}
