#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QLineEdit;

struct ConfessionsSearchPillSpec
{
    // The field's text at the start.
    QString text = {};
    // The query the screen holds; the clear button shows while it is not empty.
    QString query = {};
    // Every edit, with the field's text as typed.
    std::function<void(const QString &text)> onChangeQuery = {};
    std::function<void()> onClearQuery = {};
    QString hint = {};
};

// A fully rounded search pill on the surface colour with a border and a soft drop shadow:
// a borderless one-line field (the hint muted, a search key on the keyboard) that reports
// every edit, a compact clear cross while the screen's query is not empty, and a search
// glyph that takes no presses. The clear cross follows the query the screen passes in,
// never the field's own text. The shadow is painted inside `kShadowMargin` around the pill.
class ConfessionsSearchPill : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPillHeight = 52;
    static constexpr int kShadowMargin = 10;

    explicit ConfessionsSearchPill(ConfessionsSearchPillSpec spec, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    // Null while the query is empty.
    QAbstractButton *clearButton() const { return m_clear; }
    void setQuery(const QString &query);
    const QString &query() const { return m_query; }
    // The pill's face inside the widget.
    QRectF pillRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConfessionsSearchPillSpec m_spec;
    QString m_query;
    QHBoxLayout *m_row = nullptr;
    QLineEdit *m_field = nullptr;
    QAbstractButton *m_clear = nullptr;
};
