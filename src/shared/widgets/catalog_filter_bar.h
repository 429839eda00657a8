#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class QScrollArea;
class SearchClearButton;

// A filter chip of the catalogue: its label in 13 px, filled with the primary colour (the
// label in the background colour) when selected, else the light surface with a border;
// rounded 20. One button for screen readers, with its selected state.
class CatalogFilterChip : public QAbstractButton
{
    Q_OBJECT

public:
    CatalogFilterChip(const QString &label, bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};

// The catalogue's search field and filter chips. The field ("Search by author, category, or
// period...", a search icon, the shared clear button; its border primary while focused)
// calls `onSearch` on every edit and with "" when cleared; it lives as long as the bar, so
// the screen's rebuilds keep its text and focus. The chip row, 38 px high and scrolling
// sideways, shows only with more than one category or any period: the category chips,
// 8 px, the period chips, each group in the order given (the model's chip order). A tap on
// a chip selects its label in its group; on the selected one, clears the group.
class CatalogFilterBar : public QWidget
{
    Q_OBJECT

public:
    struct Chips
    {
        QStringList categoryLabels;
        std::optional<QString> selectedCategory;
        QStringList periodLabels;
        std::optional<QString> selectedPeriod;

        bool operator==(const Chips &) const = default;
    };

    CatalogFilterBar(std::function<void(const QString &)> onSearch, std::function<void(std::optional<QString>)> onCategory,
        std::function<void(std::optional<QString>)> onPeriod, QWidget *parent = nullptr);

    // The chips of this build; the same chips as shown keep their views.
    void setChips(const Chips &chips);

    QLineEdit *searchField() const { return m_field; }
    SearchClearButton *clearButton() const { return m_clear; }
    bool showsChipRow() const;
    QList<CatalogFilterChip *> categoryChips() const { return m_categoryChips; }
    QList<CatalogFilterChip *> periodChips() const { return m_periodChips; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class SearchBox;

    QList<CatalogFilterChip *> addGroup(const QStringList &labels, const std::optional<QString> &selected,
        const std::function<void(std::optional<QString>)> &onPick);

    std::function<void(std::optional<QString>)> m_onCategory;
    std::function<void(std::optional<QString>)> m_onPeriod;
    SearchBox *m_box = nullptr;
    QLineEdit *m_field = nullptr;
    SearchClearButton *m_clear = nullptr;
    QScrollArea *m_chipScroll = nullptr;
    QWidget *m_chipRow = nullptr;
    QList<CatalogFilterChip *> m_categoryChips;
    QList<CatalogFilterChip *> m_periodChips;
    std::optional<Chips> m_shown;
};
