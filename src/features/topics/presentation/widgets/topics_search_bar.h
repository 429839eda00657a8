#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class CircularProgress;
class QLineEdit;
class SearchClearButton;

// The topics screen's search pill: "Search topics and people...", every change of its
// text sent to `onChanged` (the clear button's too, as ""), and at its end an 18 px
// spinner while the screen is searching, else a search icon. It owns its text; the screen
// only hears what was typed. Painted with its shadow inside `kShadowReach` around the pill.
class TopicsSearchBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPillHeight = 56;
    static constexpr double kRadius = 28;
    static constexpr int kShadowReach = 24;
    inline static const QString kHint = QStringLiteral("Search topics and people...");

    explicit TopicsSearchBar(std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    void setSearching(bool searching);
    bool isSearching() const { return m_searching; }
    QLineEdit *field() const { return m_field; }
    SearchClearButton *clearButton() const { return m_clear; }
    // The spinner while searching, else null.
    CircularProgress *spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_field = nullptr;
    SearchClearButton *m_clear = nullptr;
    CircularProgress *m_spinner = nullptr;
    QWidget *m_icon = nullptr;
    QWidget *m_end = nullptr;
    bool m_searching = false;
};
