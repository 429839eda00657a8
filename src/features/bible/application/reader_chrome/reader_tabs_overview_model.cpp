/*
 * Plain functions that compute what the tabs overview shows: its count label, each card's preview
 * lines, its column count and the order of books. They share no state and do not call one another;
 * each result depends on the arguments alone. The preview and book-order functions sort copies, so
 * the caller's lists keep their order.
 */
#include "features/bible/application/reader_chrome/reader_tabs_overview_model.h"

#include "features/bible/application/reader_chrome/reader_tab_store.h"
#include "models/bible_models.h"

#include <algorithm>
#include <cmath>

QString readerTabsCount(int count)
{
    QString text = count == 1 ? QStringLiteral("1 Tab") : QString::number(count) + QStringLiteral(" Tabs");
    if (count >= ReaderTabStore::kMaxTabs) {
        text += QStringLiteral(" · max ") + QString::number(ReaderTabStore::kMaxTabs);
    }
    return text;
}

QList<std::pair<int, QString>> readerTabPreviewLines(
    QList<std::pair<int, QString>> verses, int verse, const std::function<QString(const QString &)> &clean)
{
    // Stable, so entries with the same verse number keep their incoming order.
    std::stable_sort(verses.begin(), verses.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    const bool reaches = std::any_of(verses.cbegin(), verses.cend(), [verse](const auto &v) { return v.first >= verse; });
    const int from = reaches ? verse : 1;
    QList<std::pair<int, QString>> lines;
    int characters = 0;
    for (const auto &[number, text] : std::as_const(verses)) {
        if (number < from) {
            continue;
        }
        const QString shown = (clean ? clean(text) : text).trimmed();
        if (shown.isEmpty()) {
            continue;
        }
        lines.append({number, shown});
        characters += int(shown.size());
        // Tested after appending, so a line is never cut: texts of 300, 300 and 200 characters all
        // stay, ending at 800.
        if (characters >= kReaderTabPreviewChars) {
            break;
        }
    }
    return lines;
}

int readerTabsOverviewColumns(double width)
{
    // Width 800 gives 800 / 254 = 3.15, so 4 columns; a zero or negative width still gives 1.
    return std::max(1, int(std::ceil(width / 254.0)));
}

QStringList readerTabsBookOrder(const BibleIndex &index)
{
    QStringList order;
    for (const char *testament : {"OT", "NT"}) {
        QList<BibleBookMeta> books;
        for (const BibleBookMeta &book : index.books) {
            if (book.testament == QLatin1String(testament)) {
                books.append(book);
            }
        }
        std::stable_sort(books.begin(), books.end(), [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
        for (const BibleBookMeta &book : std::as_const(books)) {
            order.append(book.id);
        }
    }
    return order;
}
